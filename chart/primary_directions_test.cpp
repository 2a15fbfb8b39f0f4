/*
 * Tests primary directions on a fixed chart with the Sun at 10, the Moon at 130 and Mars at 250
 * degrees, all on the ecliptic, a birth latitude of 45 degrees and a sidereal time of 0. The
 * fixture's Compute wraps ComputePrimaryDirections with a filter that admits all three bodies and
 * all five default aspects, so only arc-0 directions are dropped by it. Keys reduces a list to
 * (significator, promissor, aspect, converse) tuples so that order and content can be compared in
 * one assertion. The tests cover the unsorted order, sorting within an age range, the converse
 * pass, the solar key, the Campanus method, bad arguments, the chart-record path with a bound
 * ephemeris module, the filter and the aspect points.
 */
#include "chart/primary_directions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "chart/body_positions.h"
#include "chart/direction_arcs.h"
#include "chart/horoscope_record.h"
#include "chart/testdata/bound_module.h"
#include "util/precession.h"

namespace kv {
namespace {

// The fixture stores every angle in radians, so longitudes written in degrees go through Rad.
constexpr double kPi = 3.141592653589793;
double Rad(double degrees) {
    return degrees * kPi / 180;
}

// Indexes into the list MakeDefaultAspects builds; the aspect-point test bears out their angles,
// e.g. a sextile of the Sun at 10 lies at 70 and a square at 100.
enum : int32_t { kConj = 0, kSextile = 1, kSquare = 2, kTrine = 3, kOpposition = 4 };

// A constant Sun speed of 0.9856 degrees per day, in radians; with the solar key every Placidus
// arc is divided by it, so a plain arc of 30 becomes about 30.44.
AngleValue Speed(const DateTime&) {
    return AngleValue(Rad(0.9856), AngleUnit::Radians);
}
// A default AngleValue, which the tests treat as a speed that cannot be computed: keyed arcs then
// stay equal to the plain ones.
AngleValue NoSpeed(const DateTime&) {
    return AngleValue();
}

class DirectionsTest : public ::testing::Test {
  protected:
    // Positions 120 degrees apart, so that no aspect point of one body lands on another body's
    // place.
    void SetUp() override {
        MakeDefaultAspects(&aspects_);
        chart_.birthDateUT = DateTime(1990, 4, 12, 6, 30, 0);
        chart_.geographicLatitude = AngleValue(45.0, AngleUnit::Degrees);
        chart_.siderealTime = AngleValue(0.0, AngleUnit::Hours);
        SetBody(kSun, 10, 0);
        SetBody(kMoon, 130, 0);
        SetBody(kMars, 250, 0);
    }
    // Overwrites the body's entry in table C; tests call it again later to move a body, e.g. to
    // the pole.
    void SetBody(uint8_t body, double lonDeg, double latDeg) {
        chart_.geocentric.Set(body, BodyPosition(body, AngleValue(Rad(lonDeg), AngleUnit::Radians),
                                                 AngleValue(Rad(latDeg), AngleUnit::Radians),
                                                 AngleValue(1.0, AngleUnit::None), 0));
    }
    // Defaults to ages 0 to 360, unsorted, Placidus, no solar key and no latitudes. The flag
    // parameters run sort, solarKey, campanus, withLatitude, not the field order of
    // DirectionOptions. The selection holds raw pointers into the by-value vectors, which live
    // until the call returns.
    std::unique_ptr<PrimaryDirectionList> Compute(std::vector<uint8_t> bodies,
                                                  std::vector<int32_t> aspects, float start = 0,
                                                  float end = 360, uint8_t sort = 0,
                                                  uint8_t solarKey = 0, uint8_t campanus = 0,
                                                  uint8_t withLatitude = 0) {
        const std::vector<uint8_t> filterBodies = {kSun, kMoon, kMars};
        const std::vector<int32_t> filterAspects = {kConj, kSextile, kSquare, kTrine, kOpposition};
        return ComputePrimaryDirections(
            &chart_, &aspects_,
            {bodies.data(), static_cast<int8_t>(bodies.size()), aspects.data(),
             static_cast<int32_t>(aspects.size())},
            {filterBodies.data(), 3, filterAspects.data(), 5},
            {start, end, withLatitude != 0, sort != 0, solarKey != 0, campanus != 0});
    }
    // Leaves out arc and date so that order can be checked apart from the numbers.
    static std::vector<std::tuple<int, int, int, int>> Keys(const PrimaryDirectionList& list) {
        std::vector<std::tuple<int, int, int, int>> out;
        for (int i = 0; i < list.GetCount(); ++i) {
            const PrimaryDirection* d = list.GetAt(i);
            out.emplace_back(d->significator, d->promissor, d->aspect, d->converse);
        }
        return out;
    }

    AspectList aspects_;
    // meanRaSunSpeed stays null until a test sets it, so plain lists never read a speed.
    DirectionChartData chart_;
};

// Sun at 10 and Moon at 130 degrees with the conjunction and the square: the points, in
// zodiacal order, are 10 Sun conj, 40 Moon square, 100 Sun square, 130 Moon conj, 220 Moon
// square, 280 Sun square. Each body's own conjunction gives arc 0, which is never listed; the
// converse pass leaves conjunctions out.
TEST_F(DirectionsTest, UnsortedListFollowsTheBodiesAndTheZodiacalOrderOfThePoints) {
    auto list = Compute({kSun, kMoon}, {kConj, kSquare});
    ASSERT_NE(list, nullptr);
    const std::vector<std::tuple<int, int, int, int>> expected = {
        // Direct, Sun: from the first point after 10 degrees.
        {kSun, kMoon, kSquare, 0},
        {kSun, kSun, kSquare, 0},
        {kSun, kMoon, kConj, 0},
        {kSun, kMoon, kSquare, 0},
        {kSun, kSun, kSquare, 0},
        // Direct, Moon: from 220 round to 100.
        {kMoon, kMoon, kSquare, 0},
        {kMoon, kSun, kSquare, 0},
        {kMoon, kSun, kConj, 0},
        {kMoon, kMoon, kSquare, 0},
        {kMoon, kSun, kSquare, 0},
        // Converse, Sun: backwards from 10 (280, 220, 100, 40).
        {kSun, kSun, kSquare, 1},
        {kSun, kMoon, kSquare, 1},
        {kSun, kSun, kSquare, 1},
        {kSun, kMoon, kSquare, 1},
        // Converse, Moon: backwards from 130 (100, 40, 280, 220).
        {kMoon, kSun, kSquare, 1},
        {kMoon, kMoon, kSquare, 1},
        {kMoon, kSun, kSquare, 1},
        {kMoon, kMoon, kSquare, 1},
    };
    // Six points per pass minus the significator's own conjunction give 5 direct entries per body;
    // the converse pass keeps only the four squares, so 5 + 5 + 4 + 4 = 18.
    EXPECT_EQ(Keys(*list), expected);
    // The sort flag is 0, so the list keeps its pass order.
    EXPECT_FALSE(list->IsSorted());

    // Arcs by the Placidus method with the obliquity of the birth date; direct: the point
    // carried to the body, converse: the body carried to the point. Without the solar key
    // the arc is the age in years.
    const double eps = MeanObliquity(chart_.birthDateUT.GetJdTT());
    double arc = 0;
    // Entry 0 is the Sun's first direct direction: the Moon's square at 40 carried to the Sun's
    // place at 10.
    ASSERT_TRUE(PrimaryDirectionArc(&arc, {Rad(10), 0}, {Rad(40), 0}, {0, Rad(45), eps}, 0));
    EXPECT_NEAR(list->GetAt(0)->arc, arc, 1e-9);
    // The date lies arc x 365.25 days after the birth, e.g. an arc of 20 gives 7305 days.
    EXPECT_NEAR(list->GetAt(0)->date.GetJd() - chart_.birthDateUT.GetJd(), arc * 365.25, 1e-6);
    // Entry 10 is the first converse entry, after ten direct ones: here the Sun at 10 is the
    // moving point and the square at 280 the place, the reverse of the direct order of arguments.
    ASSERT_TRUE(PrimaryDirectionArc(&arc, {Rad(280), 0}, {Rad(10), 0}, {0, Rad(45), eps}, 0));
    EXPECT_NEAR(list->GetAt(10)->arc, arc, 1e-9);
}

// A pass ends early at a point equal to the one it started from: a body given twice doubles
// its points, so each pass meets the twin of its first point at once.
TEST_F(DirectionsTest, PassEndsAtTheTwinOfItsFirstPoint) {
    // The squares at 100 and 280 appear twice; the expected list still holds only two direct and
    // two converse entries.
    auto list = Compute({kSun, kSun}, {kSquare});
    ASSERT_NE(list, nullptr);
    const std::vector<std::tuple<int, int, int, int>> expected = {{kSun, kSun, kSquare, 0},
                                                                  {kSun, kSun, kSquare, 0},
                                                                  {kSun, kSun, kSquare, 1},
                                                                  {kSun, kSun, kSquare, 1}};
    EXPECT_EQ(Keys(*list), expected);
}

TEST_F(DirectionsTest, SortedListRunsByIncreasingArcWithinTheAgeRange) {
    // Ages 20 to 90 with sorting on; the five aspects give enough directions for the loop below to
    // check more than a handful.
    auto list =
        Compute({kSun, kMoon, kMars}, {kConj, kSextile, kSquare, kTrine, kOpposition}, 20, 90, 1);
    ASSERT_NE(list, nullptr);
    // Guards against an empty or tiny list passing the loop checks without testing anything.
    ASSERT_GT(list->GetCount(), 5);
    EXPECT_TRUE(list->IsSorted());
    for (int i = 0; i < list->GetCount(); ++i) {
        EXPECT_GE(list->GetAt(i)->arc, 20);
        EXPECT_LE(list->GetAt(i)->arc, 90);
        if (i > 0) {
            EXPECT_LE(list->GetAt(i - 1)->arc, list->GetAt(i)->arc);
        }
    }
}

TEST_F(DirectionsTest, ConversePassLeavesOutOnlyTheConjunctionAndOppositionOfTheList) {
    // Conjunctions and oppositions must appear in the direct pass but never in the converse one.
    auto list = Compute({kSun, kMoon, kMars}, {kConj, kSextile, kOpposition});
    ASSERT_NE(list, nullptr);
    int directByConjOrOpp = 0, converseSextiles = 0;
    for (int i = 0; i < list->GetCount(); ++i) {
        const PrimaryDirection& d = *list->GetAt(i);
        const bool conjOrOpp = d.aspect == kConj || d.aspect == kOpposition;
        if (d.converse) {
            EXPECT_FALSE(conjOrOpp);
            converseSextiles += d.aspect == kSextile;
        } else {
            directByConjOrOpp += conjOrOpp;
        }
    }
    EXPECT_GT(directByConjOrOpp, 0);
    // Three bodies, six sextile points, none of them a body's own place.
    EXPECT_EQ(converseSextiles, 18);

    // Without a conjunction or an opposition in the list nothing is left out: the converse
    // pass then holds as many directions as the direct one.
    AspectList sextileOnly;
    // A list holding only the sextile, at index 0, so no aspect of the list is left out of the
    // converse pass.
    AspectDef sextile;
    ASSERT_TRUE(aspects_.GetAt(kSextile, &sextile));
    sextileOnly.Append(sextile);
    const uint8_t bodies[] = {kSun, kMoon};
    const int32_t aspects[] = {0};
    // The braced options run startAge, endAge, withLatitude, sort, solarKey, campanus.
    auto other = ComputePrimaryDirections(&chart_, &sextileOnly, {bodies, 2, aspects, 1},
                                          {bodies, 2, aspects, 1}, {0, 360, 0, 0, 0, 0});
    ASSERT_NE(other, nullptr);
    int converse = 0;
    for (int i = 0; i < other->GetCount(); ++i) converse += other->GetAt(i)->converse;
    // Sun and Moon give four sextile points (70, 310, 190, 70); each body meets all four in each
    // pass: 2 x 4 direct plus 2 x 4 converse.
    EXPECT_EQ(other->GetCount(), 16);
    EXPECT_EQ(converse, 8);
}

TEST_F(DirectionsTest, SolarKeyScalesPlacidusArcsOnly) {
    // Computed before a speed is bound, so these arcs are unkeyed.
    auto plain = Compute({kSun, kMoon}, {kSquare, kTrine});
    chart_.meanRaSunSpeed = &Speed;
    // The end age is raised to 400 because keyed arcs are about 1.5 percent larger: a plain arc of
    // 360 becomes about 365.3 and must still be kept for the counts to match.
    auto keyed = Compute({kSun, kMoon}, {kSquare, kTrine}, 0, 400, 0, 1);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(keyed, nullptr);
    ASSERT_EQ(keyed->GetCount(), plain->GetCount());
    for (int i = 0; i < plain->GetCount(); ++i)
        EXPECT_NEAR(keyed->GetAt(i)->arc, plain->GetAt(i)->arc / 0.9856, 1e-9);

    auto campanus = Compute({kSun, kMoon}, {kSquare, kTrine}, 0, 360, 0, 0, 1);
    // The speed is still bound here, yet Campanus arcs must come out bit for bit the same.
    auto campanusKeyed = Compute({kSun, kMoon}, {kSquare, kTrine}, 0, 360, 0, 1, 1);
    ASSERT_EQ(Keys(*campanus), Keys(*campanusKeyed));
    for (int i = 0; i < campanus->GetCount(); ++i)
        EXPECT_EQ(campanus->GetAt(i)->arc, campanusKeyed->GetAt(i)->arc);

    // A speed that cannot be computed leaves the arcs in degrees.
    chart_.meanRaSunSpeed = &NoSpeed;
    auto undefinedKey = Compute({kSun, kMoon}, {kSquare, kTrine}, 0, 360, 0, 1);
    ASSERT_EQ(undefinedKey->GetCount(), plain->GetCount());
    for (int i = 0; i < plain->GetCount(); ++i)
        EXPECT_EQ(undefinedKey->GetAt(i)->arc, plain->GetAt(i)->arc);
}

TEST_F(DirectionsTest, CampanusOnTheEquatorGivesAnEmptyList) {
    // On the equator the Campanus method yields no direction, but the result is an empty list, not
    // null.
    chart_.geographicLatitude = AngleValue(0.0, AngleUnit::Degrees);
    auto list = Compute({kSun, kMoon}, {kSquare, kTrine}, 0, 360, 0, 0, 1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(DirectionsTest, BadArgumentsGiveNull) {
    const uint8_t bodies[] = {kSun};
    const int32_t aspects[] = {kSquare};
    // Index 5 is past the five default aspects, which run 0 to 4.
    const int32_t badAspect[] = {5};
    // A start age equal to the end age is refused just as one above it.
    EXPECT_EQ(Compute({kSun}, {kSquare}, 30, 30), nullptr);
    EXPECT_EQ(Compute({kSun}, {kSquare}, 40, 30), nullptr);
    EXPECT_EQ(ComputePrimaryDirections(static_cast<const DirectionChartData*>(nullptr), &aspects_,
                                       {bodies, 1, aspects, 1}, {bodies, 1, aspects, 1},
                                       {0, 90, 0, 0, 0, 0}),
              nullptr);
    EXPECT_EQ(ComputePrimaryDirections(static_cast<const HoroscopeRecord*>(nullptr), &aspects_,
                                       {bodies, 1, aspects, 1}, {bodies, 1, aspects, 1},
                                       {0, 90, 0, 0, 0, 0}),
              nullptr);
    EXPECT_EQ(ComputePrimaryDirections(&chart_, nullptr, {bodies, 1, aspects, 1},
                                       {bodies, 1, aspects, 1}, {0, 90, 0, 0, 0, 0}),
              nullptr);
    EXPECT_EQ(ComputePrimaryDirections(&chart_, &aspects_, {nullptr, 1, aspects, 1},
                                       {bodies, 1, aspects, 1}, {0, 90, 0, 0, 0, 0}),
              nullptr);
    EXPECT_EQ(ComputePrimaryDirections(&chart_, &aspects_, {bodies, 0, aspects, 1},
                                       {bodies, 1, aspects, 1}, {0, 90, 0, 0, 0, 0}),
              nullptr);
    EXPECT_EQ(ComputePrimaryDirections(&chart_, &aspects_, {bodies, -3, aspects, 1},
                                       {bodies, 1, aspects, 1}, {0, 90, 0, 0, 0, 0}),
              nullptr);
    EXPECT_EQ(ComputePrimaryDirections(&chart_, &aspects_, {bodies, 1, aspects, 0},
                                       {bodies, 1, aspects, 1}, {0, 90, 0, 0, 0, 0}),
              nullptr);
    EXPECT_EQ(ComputePrimaryDirections(&chart_, &aspects_, {bodies, 1, badAspect, 1},
                                       {bodies, 1, aspects, 1}, {0, 90, 0, 0, 0, 0}),
              nullptr);
    // A latitude at the pole, with the latitude flag, cannot give aspect points.
    SetBody(kSun, 10, 90);
    EXPECT_EQ(Compute({kSun}, {kSquare}, 0, 90, 0, 0, 0, 1), nullptr);
    EXPECT_NE(Compute({kSun}, {kSquare}, 0, 90, 0, 0, 0, 0), nullptr);
}

// A chart record gives its birth date UT, birth latitude, sidereal time and table C. The solar
// key comes from the bound module; with none, the Sun's speed cannot be had and the arcs stay
// in degrees.
TEST_F(DirectionsTest, ChartRecordGivesTheSameDirectionsAndTheSolarKeyOfTheModule) {
    // The record is filled with the fixture's own data so that both overloads must agree.
    std::unique_ptr<HoroscopeRecord> record = HoroscopeRecord::Create();
    ASSERT_NE(record, nullptr);
    record->SetDateUt(chart_.birthDateUT);
    BirthPlace place = record->GetBirthPlace();
    ASSERT_TRUE(place.SetLatitude(chart_.geographicLatitude));
    record->SetBirthPlace(place);
    record->SetSiderealTime(chart_.siderealTime);
    record->SetTropicalPositions(chart_.geocentric);

    const uint8_t bodies[] = {kSun, kMoon, kMars};
    const int32_t aspects[] = {kConj, kSextile, kSquare, kTrine, kOpposition};
    auto fromRecord = [&](uint8_t solarKey, uint8_t campanus) {
        return ComputePrimaryDirections(record.get(), &aspects_, {bodies, 3, aspects, 5},
                                        {bodies, 3, aspects, 5},
                                        {0, 400, 0, 0, solarKey != 0, campanus != 0});
    };
    // With no module bound the record's solar key has no speed, so keyed arcs must equal the
    // fixture's unkeyed ones for both methods.
    UnloadEphemerisModule();
    for (uint8_t campanus : {0, 1}) {
        auto expected =
            Compute({kSun, kMoon, kMars}, {kConj, kSextile, kSquare, kTrine, kOpposition}, 0, 400,
                    0, 0, campanus);
        auto got = fromRecord(1, campanus);
        ASSERT_NE(got, nullptr);
        ASSERT_EQ(Keys(*got), Keys(*expected));
        for (int i = 0; i < got->GetCount(); ++i) {
            EXPECT_EQ(got->GetAt(i)->arc, expected->GetAt(i)->arc);
            EXPECT_EQ(got->GetAt(i)->date, expected->GetAt(i)->date);
        }
    }

    // The real Sun's daily motion in right ascension lies near one degree.
    ASSERT_TRUE(testing::BindReal(testing::Module::Dunvale));
    const double speed = ComputeMeanRaSunSpeed(chart_.birthDateUT).GetDegrees();
    UnloadEphemerisModule();
    EXPECT_GT(speed, 0.9);
    EXPECT_LT(speed, 1.1);
    // The module is bound again for the computations because the record overload takes its solar
    // key from the bound module.
    ASSERT_TRUE(testing::BindReal(testing::Module::Dunvale));
    auto plain = fromRecord(0, 0);
    auto keyed = fromRecord(1, 0);
    UnloadEphemerisModule();
    ASSERT_EQ(Keys(*keyed), Keys(*plain));
    for (int i = 0; i < plain->GetCount(); ++i)
        EXPECT_NEAR(keyed->GetAt(i)->arc, plain->GetAt(i)->arc / speed, 1e-9);
}

// Missing filter arrays count as empty filters: nothing passes, nothing is read.
TEST_F(DirectionsTest, MissingFilterArraysPassNothing) {
    const uint8_t bodies[] = {kSun, kMoon};
    const int32_t aspects[] = {kSquare, kTrine};
    // Null arrays with nonzero counts must pass nothing and not be read; sorting is on to cover
    // the sorted path on an empty result.
    auto list = ComputePrimaryDirections(&chart_, &aspects_, {bodies, 2, aspects, 2},
                                         {nullptr, 5, nullptr, 5}, {0, 360, 0, 1, 0, 0});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 0);
}

// Either the significator or the promissor may match the filter bodies; the aspect must match too,
// and an arc of 0 fails even then.
TEST(DirectionFilterTest, BodiesAndAspectMustBothBeInTheFilter) {
    PrimaryDirection d;
    d.significator = kSun;
    d.promissor = kMoon;
    d.aspect = kTrine;
    d.arc = 12.5;
    const uint8_t sun[] = {kSun}, moon[] = {kMoon}, mars[] = {kMars};
    const int32_t trine[] = {kSextile, kTrine}, square[] = {kSquare};
    EXPECT_TRUE(PassesDirectionFilter(d, sun, 1, trine, 2));
    EXPECT_TRUE(PassesDirectionFilter(d, moon, 1, trine, 2));
    EXPECT_FALSE(PassesDirectionFilter(d, mars, 1, trine, 2));
    EXPECT_FALSE(PassesDirectionFilter(d, sun, 1, square, 1));
    EXPECT_FALSE(PassesDirectionFilter(d, sun, 0, trine, 2));
    EXPECT_FALSE(PassesDirectionFilter(d, sun, 1, trine, 0));
    EXPECT_FALSE(PassesDirectionFilter(d, nullptr, 1, trine, 2));
    EXPECT_FALSE(PassesDirectionFilter(d, sun, 1, nullptr, 2));
    d.arc = 0;
    EXPECT_FALSE(PassesDirectionFilter(d, sun, 1, trine, 2));
}

TEST_F(DirectionsTest, AspectPointsOnePerConjunctionOrOppositionTwoOtherwise) {
    const uint8_t bodies[] = {kSun, kMoon};
    const int32_t aspects[] = {kConj, kSextile, kOpposition, kSquare};
    // Points come per body in the given aspect order, +A before -A: the Moon's sextiles are 130 +
    // 60 = 190, then 130 - 60 = 70.
    auto points = BuildAspectPoints(&chart_, &aspects_, bodies, 2, aspects, 4, 0);
    ASSERT_NE(points, nullptr);
    std::vector<std::tuple<int, int, double>> got;
    for (int i = 0; i < points->GetCount(); ++i) {
        const AspectPoint& p = *points->GetAt(i);
        // Rounded to a millionth of a degree so that the radian round trip compares exactly.
        got.emplace_back(p.body, p.aspect, std::round(p.longitude * 180 / kPi * 1e6) / 1e6);
    }
    const std::vector<std::tuple<int, int, double>> expected = {
        {kSun, kConj, 10},         {kSun, kSextile, 70},   {kSun, kSextile, 310},
        {kSun, kOpposition, 190},  {kSun, kSquare, 100},   {kSun, kSquare, 280},
        {kMoon, kConj, 130},       {kMoon, kSextile, 190}, {kMoon, kSextile, 70},
        {kMoon, kOpposition, 310}, {kMoon, kSquare, 220},  {kMoon, kSquare, 40},
    };
    EXPECT_EQ(got, expected);

    // Sorted on the longitude, then the aspect index for equal longitudes.
    AspectPointList list;
    for (const auto& [body, aspect, lon] : expected)
        list.Append({Rad(lon), 0, aspect, static_cast<uint8_t>(body)});
    // The Mars conjunction at 70 ties on longitude with two sextiles, so the tie-break by aspect
    // index is exercised: index 0 must come before index 1.
    list.Append({Rad(70), 0, kConj, kMars});
    list.Sort();
    for (int i = 1; i < list.GetCount(); ++i) {
        const AspectPoint &a = *list.GetAt(i - 1), &b = *list.GetAt(i);
        EXPECT_TRUE(a.longitude < b.longitude ||
                    (a.longitude == b.longitude && a.aspect <= b.aspect));
    }
}

}  // namespace
}  // namespace kv
