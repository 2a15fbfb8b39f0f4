#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/star_conjunction.h"
#include "chart/transit_cancellation.h"

namespace kv {
namespace {

constexpr double kRad = 0.017453292519943295;

BodyPosition Entry(int body, double degrees) {
    return BodyPosition(body, AngleValue(degrees * kRad, AngleUnit::Radians),
                        AngleValue(0.0, AngleUnit::Radians), AngleValue(1.0, AngleUnit::None), 0);
}

BodyPositionTable Table(const double (&degrees)[7]) {
    BodyPositionTable t;
    for (int i = 0; i < 7; ++i) t.Set(i, Entry(i, degrees[i]));
    return t;
}

std::vector<uint16_t> Pairs(const BodyPairList& list) {
    std::vector<uint16_t> out;
    uint16_t p;
    for (int i = 0; list.GetAt(i, &p); ++i) out.push_back(p);
    return out;
}

// Natal Moon in Leo, so Leo is house 1. Transits: Sun in Libra (3), Moon in Leo (1),
// Mercury and Mars in Sagittarius (5), Venus in Cancer (12), Jupiter and Saturn in Aries (9).
// Sun in 3 is obstructed from 9: by Jupiter, not by Saturn (exempt pair). Moon in 1 is
// obstructed from 5: by Mars, not by Mercury (exempt). Venus in 12 is obstructed from 3: by
// the Sun. Mercury in 5, Mars in 5, Jupiter and Saturn in 9 have no obstruction.
const double kNatal[7] = {10, 130, 20, 30, 40, 50, 60};
const double kTransit[7] = {185, 125, 250, 100, 260, 10, 20};

TEST(TransitCancellations, WorkedChart) {
    std::unique_ptr<BodyPairList> pairs;
    ASSERT_TRUE(FindTransitCancellations(Table(kNatal), Table(kTransit), pairs));
    ASSERT_TRUE(pairs);
    EXPECT_EQ(Pairs(*pairs), (std::vector<uint16_t>{0x0500, 0x0401, 0x0003}));

    // A list given is emptied first and filled again.
    ASSERT_TRUE(FindTransitCancellations(Table(kNatal), Table(kTransit), pairs));
    EXPECT_EQ(pairs->GetCount(), 3);

    // Natal Moon in Aries: the Sun moves to house 7, Jupiter and Saturn to house 1, Venus
    // to house 4, Mercury and Mars to house 9, the Moon to house 5. Venus in 4 is obstructed
    // from 10 (nobody there); Jupiter in 1 and Saturn in 1 have no rule: nothing at all.
    double natal[7];
    std::memcpy(natal, kNatal, sizeof natal);
    natal[1] = 5;
    ASSERT_TRUE(FindTransitCancellations(Table(natal), Table(kTransit), pairs));
    EXPECT_EQ(pairs->GetCount(), 0);
}

TEST(TransitCancellations, InvalidEntriesFailWithAnEmptyList) {
    std::unique_ptr<BodyPairList> pairs = std::make_unique<BodyPairList>();
    pairs->Append(0x0102);
    BodyPositionTable transit = Table(kTransit);
    transit.Set(6, BodyPosition());
    EXPECT_FALSE(FindTransitCancellations(Table(kNatal), transit, pairs));
    EXPECT_EQ(pairs->GetCount(), 0);

    const auto fails = [&pairs](BodyPositionTable natal, BodyPositionTable tr) {
        return !FindTransitCancellations(natal, tr, pairs) && pairs->GetCount() == 0;
    };
    BodyPosition e = Entry(3, 30);
    e.body = -1;
    BodyPositionTable natal = Table(kNatal);
    natal.Set(3, e);
    EXPECT_TRUE(fails(natal, Table(kTransit)));
    e = Entry(2, 30);
    e.latitude = AngleValue();
    natal = Table(kNatal);
    natal.Set(2, e);
    EXPECT_TRUE(fails(natal, Table(kTransit)));
    e = Entry(5, 30);
    e.distance = AngleValue();
    transit = Table(kTransit);
    transit.Set(5, e);
    EXPECT_TRUE(fails(Table(kNatal), transit));
    // Defined but outside the zodiac: no sign, so no house.
    transit = Table(kTransit);
    transit.Set(0, Entry(0, 400));
    EXPECT_TRUE(fails(Table(kNatal), transit));
    // Entries above Saturn are not read.
    natal = Table(kNatal);
    natal.Set(7, BodyPosition());
    EXPECT_TRUE(FindTransitCancellations(natal, Table(kTransit), pairs));
}

FixedStar Star(int number, double raHours, double decDegrees) {
    FixedStar s;
    s.number = number;
    s.rightAscension = AngleValue(raHours, AngleUnit::Hours);
    s.declination = AngleValue(decDegrees, AngleUnit::Degrees);
    s.properMotionRa = AngleValue(0.0, AngleUnit::Hours);
    s.properMotionDec = AngleValue(0.0, AngleUnit::Degrees);
    s.epoch = DateTime(2000, 1, 1, 12, 0, 0);
    return s;
}

class StarConjunction : public ::testing::Test {
protected:
    void SetUp() override {
        list = std::make_unique<StarList>();
        // On the equator at the equinoxes: ecliptic longitudes 0 and 180 at J2000.
        list->Append(Star(10, 0.0, 0.0));
        list->Append(Star(20, 12.0, 0.0));
        list->Append(Star(30, 0.0, 0.0));
        FixedStar bad = Star(40, 6.0, 0.0);
        bad.epoch = DateTime();
        list->Append(bad);
    }
    std::unique_ptr<StarList> list;
    DateTime date{2000, 1, 1, 12, 0, 0};
    AngleValue Deg(double d) { return AngleValue(d, AngleUnit::Degrees); }
};

TEST_F(StarConjunction, NearestWithinOrbEarlierOnTies) {
    int32_t number = 0;
    uint8_t error = 0;
    EXPECT_TRUE(FindStarConjunction(date, date, &list, &number, &error, Deg(359), Deg(2)));
    EXPECT_EQ(number, 10);  // star 30 is as near
    EXPECT_EQ(error, 1);    // star 40 has no position
    EXPECT_TRUE(FindStarConjunction(date, date, &list, &number, &error, Deg(181.5), Deg(2)));
    EXPECT_EQ(number, 20);
    EXPECT_FALSE(FindStarConjunction(date, date, &list, &number, &error, Deg(90), Deg(10)));
    EXPECT_EQ(number, -1);
    // The orb is strict.
    EXPECT_FALSE(FindStarConjunction(date, date, &list, &number, &error, Deg(183), Deg(3)));
    // Radians are read as degrees of the same angle.
    EXPECT_TRUE(FindStarConjunction(date, date, &list, &number, &error,
                                    AngleValue(3.13, AngleUnit::Radians), Deg(2)));  // 179.3 degrees
    EXPECT_EQ(number, 20);

    // The list's records keep what they held.
    const FixedStar before = *list->GetAt(0);
    FindStarConjunction(date, date, &list, &number, &error, Deg(1), Deg(2));
    EXPECT_EQ(std::memcmp(&before, list->GetAt(0), sizeof before), 0);

    list->RemoveAt(3);
    EXPECT_TRUE(FindStarConjunction(date, date, &list, &number, &error, Deg(1), Deg(2)));
    EXPECT_EQ(error, 0);
}

TEST_F(StarConjunction, MissingListAndUndefinedQuery) {
    int32_t number = 0;
    uint8_t error = 0;
    std::unique_ptr<StarList> none;
    EXPECT_FALSE(FindStarConjunction(date, date, &none, &number, &error, Deg(1), Deg(2)));
    EXPECT_EQ(error, 1);
    EXPECT_EQ(number, -1);
    EXPECT_FALSE(FindStarConjunction(date, date, nullptr, &number, &error, Deg(1), Deg(2)));
    EXPECT_EQ(error, 1);
    // An undefined longitude must not count as conjunct with every star.
    AngleValue missing;
    missing.MakeMissing();
    for (const AngleValue& bad : {AngleValue(), missing}) {
        error = 0;
        EXPECT_FALSE(FindStarConjunction(date, date, &list, &number, &error, bad, Deg(2)));
        EXPECT_EQ(number, -1);
        EXPECT_EQ(error, 1);
        EXPECT_EQ(IsStarConjunct(date, date, &list, 0, &error, bad, Deg(2)), -1);
        EXPECT_FALSE(FindStarConjunction(date, date, &list, &number, &error, Deg(0), bad));
    }
}

TEST_F(StarConjunction, OneStarByIndex) {
    uint8_t error = 7;
    EXPECT_EQ(IsStarConjunct(date, date, &list, 1, &error, Deg(179), Deg(2)), 20);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(IsStarConjunct(date, date, &list, 0, &error, Deg(179), Deg(2)), -1);
    EXPECT_EQ(error, 0);
    for (int index : {3, 4, -1}) {
        error = 0;
        EXPECT_EQ(IsStarConjunct(date, date, &list, index, &error, Deg(179), Deg(200)), -1);
        EXPECT_EQ(error, 1) << index;
    }
    std::unique_ptr<StarList> none;
    EXPECT_EQ(IsStarConjunct(date, date, &none, 0, &error, Deg(0), Deg(2)), -1);
    EXPECT_EQ(error, 1);
}

}  // namespace
}  // namespace kv
