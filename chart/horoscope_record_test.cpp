/*
 * Tests HoroscopeRecord and the chart rules that read it. A new record starts reset: sentinel
 * values in every table, empty texts, invalid dates, default options, and both the valid and
 * forced flags set. Fill builds a record with a distinct value in each member. It calls
 * CommitComputation before changing place, date and options, so the last-computed snapshot differs
 * from the current values, and it ends with FailComputation. The Assign, Reset and flag tests
 * compare copies against those values, and the ChartRules test works out house lords and houses
 * from Fill's cusps and positions.
 */
#include <gtest/gtest.h>

#include <string>

#include "chart/chart_rules.h"
#include "chart/horoscope_record.h"

namespace kv {
namespace {

// Multiplying degrees by this factor gives radians, as in b * 10 * kRad for the body longitudes
// and 350 * kRad for the sidereal cusp, which reads back as 350 degrees.
constexpr double kRad = 0.017453292519943295;

// EXPECT_TRUE is used here rather than ASSERT_TRUE because gtest's ASSERT macros can only be used
// in functions returning void. A failed Create is therefore reported but not stopped, and the
// pointer is still returned.
std::unique_ptr<HoroscopeRecord> NewRecord() {
    auto r = HoroscopeRecord::Create();
    EXPECT_TRUE(r);
    return r;
}

bool Undefined(const AngleValue& a) { return !a.IsDefined(); }

// A new record must match the reset state. Unfilled table entries hold sentinels: -1 for body,
// index and angle fields, 255 for unsigned fields, 99 for qualities and relationships. The Rodden
// rating is 8 and the time zone index is -1.
TEST(HoroscopeRecord, NewRecordIsResetAndValid) {
    auto r = NewRecord();
    EXPECT_TRUE(r->IsValid());
    EXPECT_TRUE(r->IsForced());
    EXPECT_EQ(r->GetRodden().GetValue(), 8);
    EXPECT_TRUE(r->GetCountry().IsEmpty());
    EXPECT_TRUE(r->GetState().IsEmpty());
    EXPECT_TRUE(r->GetChartId().IsEmpty());
    EXPECT_FALSE(r->GetDateUt().IsValid());
    EXPECT_FALSE(r->GetDateLocal().IsValid());
    EXPECT_FALSE(r->GetInitialDateUt().IsValid());
    EXPECT_EQ(r->GetBirthPlace().GetTimeZoneIndex(), -1);
    EXPECT_TRUE(Undefined(r->GetBirthPlace().GetLongitude()));
    EXPECT_TRUE(Undefined(r->GetSiderealTime()));
    EXPECT_EQ(r->GetPerson().GetSex(), 0);
    auto defaults = std::make_unique<OptionsRecord>();
    // Both the current options and the last-used options must equal a default-constructed
    // OptionsRecord.
    EXPECT_TRUE(r->GetOptions().Equals(*defaults));
    EXPECT_TRUE(r->GetLastOptions().Equals(*defaults));

    // The loop covers 18 bodies. Column 18 of the quality table and the pairs (b, 17 - b) of the
    // relationship table are sampled with the same index.
    for (int b = 0; b < 18; ++b) {
        // The braced list copies each of the four position tables into an initializer_list, and
        // every copy is checked for the same sentinels.
        for (const BodyPositionTable& t :
             {r->GetHeliocentricOfDate(), r->GetHeliocentricReferred(), r->GetTropicalPositions(),
              r->GetSiderealPositions()}) {
            EXPECT_EQ(t.Get(b).body, -1);
            EXPECT_TRUE(Undefined(t.Get(b).longitude));
            EXPECT_EQ(t.Get(b).retrograde, 0);
        }
        EXPECT_EQ(r->GetHorizontalTable().Get(b).body, -1);
        EXPECT_EQ(r->GetEquatorialTable().Get(b).body, -1);
        EXPECT_EQ(r->GetVargas().GetRasiSign(b), 255);
        EXPECT_EQ(r->GetQualities().Get(b, 18), 99);
        EXPECT_EQ(r->GetRelationships().Get(b, 17 - b, 1), 99);
        EXPECT_EQ(r->GetPlanetDrishti().Get(b, 3).strength, -1.0);
        EXPECT_EQ(r->GetHouseDrishti().Get(3, b).angle, -1.0);
    }
    // The loop covers the 12 houses of both cusp tables, bhava bala and ashtakavarga.
    for (int h = 0; h < 12; ++h) {
        EXPECT_EQ(r->GetTropicalCusps().Get(h).index, -1);
        EXPECT_EQ(r->GetSiderealCusps().Get(h).index, -1);
        EXPECT_EQ(r->GetBhavaBala().Get(h).house, 255);
        EXPECT_EQ(r->GetAshtakavarga().Get(h, 7, false), 255);
    }
    // Shadbala has 7 planet rows, and component 15 of each is checked for kUndefined.
    for (int p = 0; p < 7; ++p) {
        EXPECT_EQ(r->GetShadbala().Get(p).planet, 255);
        EXPECT_EQ(r->GetShadbala().Get(p).GetComponent(15), kUndefined);
    }
    EXPECT_EQ(r->GetSunrise().GetHourNumber(), -1);
    EXPECT_EQ(r->GetLunation().GetTithi(), kIntegerError);

    // The array is filled with 0 first, so reading 255 back shows that GetTimeLords wrote all four
    // outputs.
    uint8_t lords[4] = {0, 0, 0, 0};
    r->GetTimeLords(&lords[0], &lords[1], &lords[2], &lords[3]);
    for (uint8_t l : lords) EXPECT_EQ(l, 255);
}

// Country, state and chart id are capped at 254 characters. A 300-character input and a
// 255-character input, one over the cap, both come back with length 254. A short text is stored
// unchanged, and nullptr clears the field.
TEST(HoroscopeRecord, TextsStayBoundedAndTerminated) {
    auto r = NewRecord();
    const std::u16string longText(300, u'x');
    r->SetCountry(longText.c_str());
    r->SetState(longText.c_str());
    r->SetChartId(longText.c_str());
    EXPECT_EQ(r->GetCountry().GetLength(), 254);
    EXPECT_EQ(r->GetState().GetLength(), 254);
    EXPECT_EQ(r->GetChartId().GetLength(), 254);
    r->SetChartId(std::u16string(255, u'y').c_str());
    EXPECT_EQ(r->GetChartId().GetLength(), 254);
    r->SetChartId(u"court");
    EXPECT_EQ(r->GetChartId(), TextString(u"court"));
    r->SetCountry(nullptr);
    EXPECT_TRUE(r->GetCountry().IsEmpty());
}

// A record with a distinct value in every member.
void Fill(HoroscopeRecord& r) {
    BirthPlace place;
    place.SetCity(u"Lyon");
    place.SetLongitude(AngleValue(4.83, AngleUnit::Degrees));
    place.SetLatitude(AngleValue(45.76, AngleUnit::Degrees));
    place.SetTimeZoneIndex(3);
    r.SetBirthPlace(place);
    r.SetDateUt(DateTime(1990, 6, 1, 10, 30, 0));
    auto options = std::make_unique<OptionsRecord>();
    options->astrology.houseSystem = 2;
    r.SetOptions(*options);
    r.CommitComputation();  // last place, date and options
    // After the commit, the city, date and options change, so the current values differ from the
    // last place, date and options snapshot.
    BirthPlace moved = place;
    moved.SetCity(u"Grenoble");
    r.SetBirthPlace(moved);
    r.SetDateUt(DateTime(1990, 6, 2, 10, 30, 0));
    // The same options object is changed again. The snapshot keeps houseSystem 2 with zodiac 0,
    // while the current options have both houseSystem 2 and zodiac 1.
    options->astrology.zodiac = 1;
    r.SetOptions(*options);
    Person p;
    p.SetLastName(u"Martin");
    p.SetSex(Person::kMale);
    r.SetPerson(p);
    r.SetRodden(RoddenRating(1));
    r.SetDateLocal(DateTime(1990, 6, 2, 12, 30, 0));
    r.SetCountry(u"France");
    r.SetState(u"Isère");
    r.SetInitialDates(DateTime(1990, 6, 1, 0, 0, 0), DateTime(1990, 6, 1, 2, 0, 0));
    r.SetChartId(u"id");
    r.SetSiderealTime(AngleValue(1.25, AngleUnit::Radians));
    BodyPositionTable t;
    // Body b sits at b * 10 degrees with latitude 0, and only body 4 is flagged retrograde.
    for (int b = 0; b < 18; ++b)
        t.Set(b, BodyPosition(b, AngleValue(b * 10 * kRad, AngleUnit::Radians),
                              AngleValue(0.0, AngleUnit::Radians), AngleValue(1.0, AngleUnit::None),
                              b == 4));
    r.SetHeliocentricOfDate(t);
    // The table t is reused, so each later table keeps the earlier changes. The
    // heliocentric-referred table has body 0 at 0.1 rad, the tropical table adds body 1 at 0.2
    // rad, and the sidereal table adds body 2 at 0.3 rad.
    t.Set(0, BodyPosition(0, AngleValue(0.1, AngleUnit::Radians), AngleValue(), AngleValue(), 0));
    r.SetHeliocentricReferred(t);
    t.Set(1, BodyPosition(1, AngleValue(0.2, AngleUnit::Radians), AngleValue(), AngleValue(), 0));
    r.SetTropicalPositions(t);
    t.Set(2, BodyPosition(2, AngleValue(0.3, AngleUnit::Radians), AngleValue(), AngleValue(), 0));
    r.SetSiderealPositions(t);
    HorizontalTable h;
    h.Set(5, HorizontalEntry{5, AngleValue(1.0, AngleUnit::Radians), AngleValue()});
    r.SetHorizontalTable(h);
    EquatorialTable e;
    e.Set(6, EquatorialEntry{AngleValue(2.0, AngleUnit::Radians), AngleValue(), 6});
    r.SetEquatorialTable(e);
    HouseCuspTable c;
    // The tropical cusps run 5, 35, ..., 335 degrees, so each house spans 30 degrees starting 5
    // degrees into a sign.
    for (int i = 0; i < 12; ++i)
        c.Set(i, CuspEntry{i, AngleValue((i * 30 + 5) * kRad, AngleUnit::Radians), AngleValue()});
    r.SetTropicalCusps(c);
    // Only cusp 0 moves, to 350 degrees, for the sidereal table. The other sidereal cusps stay at
    // 35, 65 and so on.
    c.Set(0, CuspEntry{0, AngleValue(350 * kRad, AngleUnit::Radians), AngleValue()});
    r.SetSiderealCusps(c);
    CompoundRelationshipTable rel;
    rel.Set(2, 3, 1, -2);
    r.SetRelationships(rel);
    VargaTable v;
    VargaSignsOfLongitude(v, 9, AngleValue(100.0, AngleUnit::Degrees));
    r.SetVargas(v);
    r.SetTimeLords(TimeLords{1, 2, 3, 4});
    DrishtiTable d;
    d.Set(4, 5, DrishtiCell{120.0, 45.0});
    r.SetPlanetDrishti(d);
    // The reused DrishtiTable still holds the (4, 5) cell, so the house table has two filled
    // cells.
    d.Set(0, 1, DrishtiCell{90.0, 15.0});
    r.SetHouseDrishti(d);
    ShadbalaTable s;
    ShadbalaEntry se;
    se.planet = 3;
    se.components[7] = 12.5;
    s.Set(3, se);
    r.SetShadbala(s);
    BhavaBalaTable bb;
    bb.Set(10, BhavaBalaEntry{10, 1.0, 2.0, 3.0, 6.0});
    r.SetBhavaBala(bb);
    QualityTable q;
    q.Set(7, 18, -1);
    r.SetQualities(q);
    AshtakavargaTable a;
    a.Set(11, 7, true, 28);
    r.SetAshtakavarga(a);
    // Failing last leaves the record invalid and forced, and the copy must carry both flags.
    r.FailComputation();
}

TEST(HoroscopeRecord, AssignCopiesEveryMember) {
    auto source = NewRecord();
    Fill(*source);
    auto target = NewRecord();
    target->Assign(*source);

    EXPECT_TRUE(target->GetBirthPlace().Equals(source->GetBirthPlace()));
    EXPECT_EQ(target->GetBirthPlace().GetCity(), TextString(u"Grenoble"));
    EXPECT_EQ(target->GetLastPlace().GetCity(), TextString(u"Lyon"));
    EXPECT_EQ(target->GetDateUt(), DateTime(1990, 6, 2, 10, 30, 0));
    EXPECT_EQ(target->GetLastDateUt(), DateTime(1990, 6, 1, 10, 30, 0));
    EXPECT_EQ(target->GetOptions().astrology.zodiac, 1);
    // The last options hold the values from before the second SetOptions: zodiac 0 and houseSystem
    // 2.
    EXPECT_EQ(target->GetLastOptions().astrology.zodiac, 0);
    EXPECT_EQ(target->GetLastOptions().astrology.houseSystem, 2);
    EXPECT_TRUE(target->GetOptions().Equals(source->GetOptions()));
    EXPECT_TRUE(target->GetPerson().Equals(source->GetPerson()));
    EXPECT_EQ(target->GetRodden().GetValue(), 1);
    EXPECT_EQ(target->GetDateLocal(), DateTime(1990, 6, 2, 12, 30, 0));
    EXPECT_EQ(target->GetCountry(), TextString(u"France"));
    EXPECT_EQ(target->GetState(), TextString(u"Isère"));
    EXPECT_EQ(target->GetInitialDateUt(), DateTime(1990, 6, 1, 0, 0, 0));
    EXPECT_EQ(target->GetInitialDateLocal(), DateTime(1990, 6, 1, 2, 0, 0));
    EXPECT_EQ(target->GetChartId(), TextString(u"id"));
    EXPECT_EQ(target->GetSiderealTime(), AngleValue(1.25, AngleUnit::Radians));
    EXPECT_EQ(target->GetHeliocentricOfDate().Get(4).retrograde, 1);
    EXPECT_EQ(target->GetHeliocentricOfDate().Get(17).body, 17);
    EXPECT_EQ(target->GetHeliocentricReferred().Get(0).longitude.GetValue(), 0.1);
    EXPECT_EQ(target->GetTropicalPositions().Get(1).longitude.GetValue(), 0.2);
    EXPECT_EQ(target->GetSiderealPositions().Get(2).longitude.GetValue(), 0.3);
    EXPECT_EQ(target->GetHorizontalTable().Get(5).azimuth.GetValue(), 1.0);
    EXPECT_EQ(target->GetEquatorialTable().Get(6).rightAscension.GetValue(), 2.0);
    EXPECT_EQ(target->GetTropicalCusps().Get(0).index, 0);
    EXPECT_NEAR(target->GetSiderealCusps().Get(0).longitude.GetDegrees(), 350.0, 1e-9);
    EXPECT_EQ(target->GetRelationships().Get(2, 3, 1), -2);
    EXPECT_EQ(target->GetVargas().GetRasiSign(9), 3);
    uint8_t lords[4];
    target->GetTimeLords(&lords[0], &lords[1], &lords[2], &lords[3]);
    // The four lords are packed into one number so that the single comparison with 1234 checks
    // both their values and their order.
    EXPECT_EQ(lords[0] * 1000 + lords[1] * 100 + lords[2] * 10 + lords[3], 1234);
    EXPECT_EQ(target->GetPlanetDrishti().Get(4, 5).strength, 45.0);
    EXPECT_EQ(target->GetHouseDrishti().Get(0, 1).angle, 90.0);
    EXPECT_EQ(target->GetShadbala().Get(3).GetComponent(7), 12.5);
    EXPECT_EQ(target->GetBhavaBala().Get(10).total, 6.0);
    EXPECT_EQ(target->GetQualities().Get(7, 18), -1);
    EXPECT_EQ(target->GetAshtakavarga().Get(11, 7, true), 28);
    EXPECT_FALSE(target->IsValid());
    EXPECT_TRUE(target->IsForced());

    // Assigning a record to itself changes nothing.
    target->Assign(*target);
    EXPECT_EQ(target->GetState(), TextString(u"Isère"));
    EXPECT_EQ(target->GetAshtakavarga().Get(11, 7, true), 28);

    // Reset clears everything Fill set. The ashtakavarga cell returns to 255, and the last options
    // return to a houseSystem of 5 instead of Fill's 2.
    target->Reset();
    EXPECT_TRUE(target->IsValid());
    EXPECT_TRUE(target->GetCountry().IsEmpty());
    EXPECT_EQ(target->GetAshtakavarga().Get(11, 7, true), 255);
    EXPECT_EQ(target->GetLastOptions().astrology.houseSystem, 5);
}

// CommitComputation sets valid and clears forced, and FailComputation does the reverse. SetForced
// raises forced on its own, and Reset sets both flags as in a new record.
TEST(HoroscopeRecord, FlagsFollowTheComputations) {
    auto r = NewRecord();
    r->CommitComputation();
    EXPECT_TRUE(r->IsValid());
    EXPECT_FALSE(r->IsForced());
    r->FailComputation();
    EXPECT_FALSE(r->IsValid());
    EXPECT_TRUE(r->IsForced());
    // A later success (a time move, without reset) makes the chart valid again.
    r->CommitComputation();
    EXPECT_TRUE(r->IsValid());
    EXPECT_FALSE(r->IsForced());
    r->SetForced();
    EXPECT_TRUE(r->IsForced());
    r->Reset();
    EXPECT_TRUE(r->IsValid());
    EXPECT_TRUE(r->IsForced());
}

TEST(ChartRules, ReadTheChartsTables) {
    auto r = NewRecord();
    Fill(*r);
    // Sidereal cusp 0 at 350 (Pisces), tropical cusp 0 at 5 (Aries).
    EXPECT_EQ(LordOfHouseFix(1, 0, false, r.get()), kJupiter);
    EXPECT_EQ(LordOfHouseMov(1, 0, false, r.get()), kMars);
    EXPECT_EQ(LordOfHouseFix(1, 0, false, nullptr), kNoBody);
    EXPECT_EQ(LordOfHouseMov(1, 0, false, nullptr), kNoBody);

    uint8_t house = 0;
    // 0 degrees lies in sidereal house 1 (350 to 35) but in tropical house 12 (335 to 5). The
    // fifth argument set to true gives 1 and false gives 12. A null record makes the call return
    // false and stores kNoHouse.
    EXPECT_TRUE(HouseOfLongitude(r.get(), &house, false, false, true, AngleValue(0.0, AngleUnit::Degrees)));
    EXPECT_EQ(house, 1);
    EXPECT_TRUE(HouseOfLongitude(r.get(), &house, false, false, false, AngleValue(0.0, AngleUnit::Degrees)));
    EXPECT_EQ(house, 12);
    EXPECT_FALSE(HouseOfLongitude(nullptr, &house, false, false, true, AngleValue(0.0, AngleUnit::Degrees)));
    EXPECT_EQ(house, kNoHouse);

    // Sidereal Mercury at 0.3 rad = 17.2 degrees: house 1 runs from 350 to 35.
    EXPECT_TRUE(HouseOfBody(kMercury, r.get(), &house, false, false));
    EXPECT_EQ(house, 1);
    // Rahu at 90 degrees: cusp 2 at 65, cusp 3 at 95: house 3.
    EXPECT_TRUE(HouseOfBody(kRahu, r.get(), &house, false, false));
    EXPECT_EQ(house, 3);
    // The earth and kNoEntry have no house. The output is preset to 0 so the test can see that
    // kNoHouse is written on failure.
    for (int body : {int{kEarth}, kNoEntry}) {
        house = 0;
        EXPECT_FALSE(HouseOfBody(body, r.get(), &house, false, false));
        EXPECT_EQ(house, kNoHouse);
    }
    // A null record makes HouseOfBody return false.
    EXPECT_FALSE(HouseOfBody(0, nullptr, &house, false, false));
}

}  // namespace
}  // namespace kv
