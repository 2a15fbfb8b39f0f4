/*
 * Checks the rules in astro_rules against a sample of twelve unequal cusps whose first lies at 350
 * degrees, so that house 1 crosses 0. It covers sign lords by rank, house lords read either way
 * round, and the house holding a longitude in plain and centred houses. It also covers undefined
 * longitudes and cusps, the body and sign masks, the required rupas and the functional quality
 * table. A last test checks how BodyPairList grows, packs pairs and shifts on removal.
 */
#include <gtest/gtest.h>

#include "chart/astro_rules.h"
#include "chart/body_pair_list.h"

namespace kv {
namespace {

AngleValue Deg(double d) { return AngleValue(d, AngleUnit::Degrees); }

// Unequal houses whose first cusp lies before 0 degrees, in radians as the chart keeps them.
HouseCuspTable Cusps(std::initializer_list<double> degrees) {
    HouseCuspTable t;
    int i = 0;
    for (double d : degrees) {
        CuspEntry c;
        c.index = i;
        c.longitude = AngleValue(d * 0.017453292519943295, AngleUnit::Radians);
        c.latitude = AngleValue(0.0, AngleUnit::Radians);
        t.Set(i++, c);
    }
    return t;
}

HouseCuspTable Sample() {
    // Cusp signs by longitude: 350 is Pisces, 15 Aries, 45 Taurus and 320 Aquarius, so house 1
    // spans 350 to 15.
    return Cusps({350, 15, 45, 80, 110, 140, 170, 195, 225, 260, 290, 320});
}

TEST(SignLord, RanksAndGaps) {
    // Co-lords come from the rank 1 and rank 2 columns. Taurus has no rank 1 lord, and signs or
    // ranks out of range give kNoBody.
    EXPECT_EQ(SignLord(kAquarius, 2), kKethu);
    EXPECT_EQ(SignLord(kLeo, 1), kRahu);
    EXPECT_EQ(SignLord(kTaurus, 1), kNoBody);
    EXPECT_EQ(SignLord(kAries, 0), kMars);
    EXPECT_EQ(SignLord(kAries, 1), kPluto);
    EXPECT_EQ(SignLord(kPisces, 1), kNeptune);
    EXPECT_EQ(SignLord(12, 0), kNoBody);
    EXPECT_EQ(SignLord(-1, 0), kNoBody);
    EXPECT_EQ(SignLord(kAries, 3), kNoBody);
    EXPECT_EQ(SignLord(kAries, -1), kNoBody);
}

// Rank 0 is the classical ruler, Aries to Pisces: Mars, Venus, Mercury, Moon, Sun, Mercury,
// Venus, Mars, Jupiter, Saturn, Saturn, Jupiter (BodyIds 4, 3, 2, 1, 0, 2, 3, 4, 5, 6, 6, 5).
TEST(SignLord, ClassicalRulers) {
    const uint8_t rulers[12] = {4, 3, 2, 1, 0, 2, 3, 4, 5, 6, 6, 5};
    for (int s = 0; s < 12; ++s) {
        EXPECT_EQ(SignRuler(s), rulers[s]) << s;
        EXPECT_EQ(SignLord(s, 0), rulers[s]) << s;
    }
    EXPECT_EQ(SignRuler(255), kNoBody);
    EXPECT_EQ(SignRuler(-1), kNoBody);
}

TEST(LordOfHouse, CuspReadInEitherDirection) {
    // Cusp signs: 0 Pisces, 1 Aries, 11 Aquarius, 2 Taurus.
    const HouseCuspTable c = Sample();
    // Opposite house 1 reads cusp (13 - 1) mod 12 = 0, the same cusp as plain house 1.
    EXPECT_EQ(LordOfHouseFix(1, 0, true, c), kJupiter);   // cusp 0, Pisces
    EXPECT_EQ(LordOfHouseFix(1, 0, false, c), kJupiter);
    EXPECT_EQ(LordOfHouseFix(2, 0, true, c), kSaturn);    // cusp 11, Aquarius
    EXPECT_EQ(LordOfHouseFix(2, 2, true, c), kKethu);     // .. and Kethu
    EXPECT_EQ(LordOfHouseFix(2, 0, false, c), kMars);     // cusp 1, Aries
    EXPECT_EQ(LordOfHouseFix(12, 0, true, c), kMars);     // cusp 1
    EXPECT_EQ(LordOfHouseFix(12, 0, false, c), kSaturn);
    // Mov divides the tropical degrees by 30. Cusp 1 at 15 gives Aries, whose rank 1 lord is
    // Pluto; house 3 reads cusp 2 at 45, Taurus, ruled by Venus.
    EXPECT_EQ(LordOfHouseMov(2, 1, false, c), kPluto);
    EXPECT_EQ(LordOfHouseMov(3, 0, false, c), kVenus);
    for (int house : {0, 13, -1}) {
        EXPECT_EQ(LordOfHouseFix(house, 0, false, c), kNoBody);
        EXPECT_EQ(LordOfHouseMov(house, 0, true, c), kNoBody);
    }
    // With cusp 1 undefined, both plain house 2 and opposite house 12 fail, since both read that
    // cusp.
    HouseCuspTable broken = c;
    CuspEntry undefined;
    broken.Set(1, undefined);
    EXPECT_EQ(LordOfHouseFix(2, 0, false, broken), kNoBody);
    EXPECT_EQ(LordOfHouseMov(2, 0, false, broken), kNoBody);
    EXPECT_EQ(LordOfHouseMov(12, 0, true, broken), kNoBody);
}

TEST(HouseOfLongitude, PlainAndCentredHouses) {
    const HouseCuspTable c = Sample();
    // Each row gives a longitude, the opposite and centred flags and the expected house. In the
    // opposite rows, 20 falls in plain arc 1 (15 to 45), giving 12 - 1 = 11, and in centred arc 1
    // (2.5 to 30), giving 12. Likewise 325 falls in plain arc 11, giving 1, and in centred arc 11
    // (305 to 335), giving 2.
    const struct {
        double longitude;
        bool opposite, centred;
        int house;
    } cases[] = {
        // A cusp belongs to the house it starts; the end of a house to the next one.
        {350, false, false, 1},
        {5, false, false, 1},
        {15, false, false, 2},
        {349.999, false, false, 12},
        {330, false, false, 12},
        // Centred: house 1 runs from 335 (half-way back to 320) to 2.5 (half-way to 15).
        {335, false, true, 1},
        {334.999, false, true, 12},
        {2.499, false, true, 1},
        {2.5, false, true, 2},
        // The other direction: just after cusp 0 is house 12, or 1 when centred.
        {0.5, true, false, 12},
        {0.5, true, true, 1},
        {20, true, false, 11},
        {20, true, true, 12},
        {325, true, false, 1},
        {325, true, true, 2},
    };
    // The house byte starts at 0, which no case expects, so every case must write it.
    for (const auto& t : cases) {
        uint8_t house = 0;
        EXPECT_TRUE(HouseOfLongitudeInCusps(c, t.opposite, t.centred, &house, Deg(t.longitude)))
            << t.longitude;
        EXPECT_EQ(house, t.house) << t.longitude << " opposite " << t.opposite << " centred "
                                  << t.centred;
    }
}

TEST(HouseOfLongitude, UndefinedValuesGiveNoHouse) {
    HouseCuspTable c = Sample();
    uint8_t house = 0;
    // Neither a default nor a missing longitude finds a house, and the byte is set to kNoHouse.
    EXPECT_FALSE(HouseOfLongitudeInCusps(c, false, false, &house, AngleValue()));
    EXPECT_EQ(house, kNoHouse);
    AngleValue missing;
    missing.MakeMissing();
    house = 0;
    EXPECT_FALSE(HouseOfLongitudeInCusps(c, false, false, &house, missing));
    EXPECT_EQ(house, kNoHouse);

    // An undefined cusp 5 rules out every house that reads it, as own, next or previous
    // cusp, even the plain house 7 (170 to 195).
    c.Set(5, CuspEntry());
    house = 0;
    // 175 lies only in arc 6 (170 to 195), whose previous cusp is cusp 5, so that arc is skipped
    // and no house is found.
    EXPECT_FALSE(HouseOfLongitudeInCusps(c, false, false, &house, Deg(175)));
    EXPECT_EQ(house, kNoHouse);
    // 200 lies in arc 7 (195 to 225), which reads only cusps 6 to 8.
    EXPECT_TRUE(HouseOfLongitudeInCusps(c, false, false, &house, Deg(200)));
    EXPECT_EQ(house, 8);
    // A default table has no finite cusp, so no house is found even when centred.
    EXPECT_FALSE(HouseOfLongitudeInCusps(HouseCuspTable(), false, true, &house, Deg(10)));
}

TEST(Masks, BodiesAndSigns) {
    // Mask bits follow body numbers: 0x4000 is bit 14 for kFortune, 0x0200 is bit 9 for kRahu, and
    // 0xFFF7 clears bit 3, Venus.
    EXPECT_TRUE(BodyInMask(kSun, 0x0001));
    EXPECT_TRUE(BodyInMask(kFortune, 0x4000));
    EXPECT_TRUE(BodyInMask(kRahu, 0x0200));
    for (int body : {int{kAscendant}, int{kMidheaven}, int{kGulika}, int{kMandi}, kNoEntry})
        EXPECT_FALSE(BodyInMask(body, 0xFFFF)) << body;
    EXPECT_FALSE(BodyInMask(kVenus, 0xFFF7));

    // A clear direction flag mirrors the bits: sign 1 reads bit 11 and sign 11 reads bit 1, while
    // signs 0 and 6 map onto themselves.
    EXPECT_TRUE(SignInMask(1, 1u << 11, false));
    EXPECT_FALSE(SignInMask(1, 1u << 1, false));
    EXPECT_TRUE(SignInMask(1, 1u << 1, true));
    EXPECT_TRUE(SignInMask(0, 1u, false));
    EXPECT_TRUE(SignInMask(6, 1u << 6, false));
    EXPECT_TRUE(SignInMask(11, 1u << 1, false));
    EXPECT_FALSE(SignInMask(12, 0xFFFF, true));
    EXPECT_FALSE(SignInMask(-1, 0xFFFF, false));
}

TEST(RequiredStrength, Rupas) {
    const double expected[] = {5.0, 6.0, 7.0, 5.5, 5.0, 6.5, 5.0};
    for (int b = 0; b < 7; ++b) EXPECT_EQ(RequiredStrengthRupas(b), expected[b]);
    // kAscendant and kGulika bound the range that requires 0.0; kMandi lies beyond it and gets
    // -1.0.
    EXPECT_EQ(RequiredStrengthRupas(kAscendant), 0.0);
    EXPECT_EQ(RequiredStrengthRupas(kGulika), 0.0);
    EXPECT_EQ(RequiredStrengthRupas(kMandi), -1.0);
    EXPECT_EQ(RequiredStrengthRupas(-1), -1.0);
}

TEST(FunctionalQuality, MarksAndRanges) {
    uint8_t mark = 7;
    // Table rows are ascendants and columns are planets: Aries with Saturn holds -1 and 1, read
    // back as 255 and mark 1.
    EXPECT_EQ(FunctionalQualityForAscendant(kSaturn, kAries, &mark), 255);
    EXPECT_EQ(mark, 1);
    EXPECT_EQ(FunctionalQualityForAscendant(kVenus, kAries, &mark), 255);
    EXPECT_EQ(mark, 255);
    EXPECT_EQ(FunctionalQualityForAscendant(kMars, kPisces, &mark), 2);
    EXPECT_EQ(mark, 255);
    EXPECT_EQ(FunctionalQualityForAscendant(kVenus, kSagittarius, &mark), 255);
    EXPECT_EQ(mark, 1);
    EXPECT_EQ(FunctionalQualityForAscendant(kMoon, kPisces, &mark), 1);
    EXPECT_EQ(mark, 0);
    EXPECT_EQ(FunctionalQualityForAscendant(kSaturn, kTaurus, &mark), 2);
    mark = 7;
    // A body outside the seven planets, or sign 12, gives 0 and resets the mark to 0.
    EXPECT_EQ(FunctionalQualityForAscendant(kAscendant, kAries, &mark), 0);
    EXPECT_EQ(mark, 0);
    mark = 7;
    EXPECT_EQ(FunctionalQualityForAscendant(kSun, 12, &mark), 0);
    EXPECT_EQ(mark, 0);
}

// Expects capacity to grow by five, so six appends give 10, and each Append to reset the scan
// position to 0. MakePair must put the first body in the low byte (0 and 1 give 0x0100), and
// RemoveFirst must shift the rest down.
TEST(BodyPairList, AppendGrowsByFiveAndRemoveFirstShifts) {
    BodyPairList list;
    EXPECT_FALSE(list.RemoveFirst());
    EXPECT_EQ(list.GetCapacity(), 0);
    for (uint8_t i = 0; i < 6; ++i) {
        list.SetScanPosition(3);
        list.Append(BodyPairList::MakePair(i, static_cast<uint8_t>(i + 1)));
        EXPECT_EQ(list.GetScanPosition(), 0);
    }
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.GetCapacity(), 10);
    uint16_t pair = 0;
    ASSERT_TRUE(list.GetAt(0, &pair));
    EXPECT_EQ(pair, 0x0100);
    EXPECT_TRUE(list.RemoveFirst());
    EXPECT_EQ(list.GetCount(), 5);
    ASSERT_TRUE(list.GetAt(0, &pair));
    EXPECT_EQ(pair, 0x0201);
    ASSERT_TRUE(list.GetAt(4, &pair));
    EXPECT_EQ(pair, 0x0605);
    EXPECT_FALSE(list.GetAt(5, &pair));
    EXPECT_FALSE(list.GetAt(-1, &pair));
}

}  // namespace
}  // namespace kv
