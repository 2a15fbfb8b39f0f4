/*
 * Tests ComputeBodyPositions, the worker wrapper and the Sun's right-ascension speed, against both
 * a bound real module and a scripted one. Each test builds a Positions fixture holding one chart's
 * inputs and its four output tables. The scripted modules place bodies at chosen longitudes, so
 * Fortune, Arudha and the speed can be checked against worked numbers. TearDown unloads the module
 * so that no binding carries over into the next test.
 */
#include "chart/body_positions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chart/testdata/bound_module.h"
#include "runtime/manual_reset_event.h"

namespace kv {
namespace {

using testing::BindReal;
using testing::Module;

const AngleValue kParisLon(2.3522, AngleUnit::Degrees, AngleKind::EastWest);
const AngleValue kParisLat(48.8566, AngleUnit::Degrees, AngleKind::NorthSouth);

// Given in degrees and stored in radians with zero latitude.
CuspEntry Cusp(int index, double degrees) {
    CuspEntry c;
    c.index = index;
    c.longitude = AngleValue(degrees * kDegToRad, AngleUnit::Radians);
    c.latitude = AngleValue(0.0, AngleUnit::Radians);
    return c;
}

// One chart's inputs and outputs, with the request the computation hands to the worker.
struct Positions {
    // The zero date equals the birth instant by default; tests that need an ayanamsa replace it.
    DateTime birth{2022, 8, 4, 10, 0, 0.0};
    DateTime zeroDate{2022, 8, 4, 10, 0, 0.0};
    SunriseRecord sunrise;
    AngleValue longitude = kParisLon;
    AngleValue latitude = kParisLat;
    CuspEntry tropicalAs = Cusp(0, 350.0);
    CuspEntry siderealAs = Cusp(0, 350.0);
    CuspEntry tropicalMh = Cusp(9, 260.0);
    CuspEntry siderealMh = Cusp(9, 255.0);
    BodyPositionTable a, b, c, d;
    // Starts at 7, which the code never writes, so a test can tell that the byte was set.
    uint8_t failed = 7;
    char16_t error[kPositionsErrorUnits] = {};

    // dayNight becomes fortuneDayAndNight; 0 keeps the day formula for Fortune.
    PositionsInputs Inputs(uint8_t dayNight = 0) {
        return {&birth,      &zeroDate,   &sunrise,    &longitude,  &latitude,
                &tropicalAs, &siderealAs, &tropicalMh, &siderealMh, dayNight};
    }
    bool Compute(uint8_t dayNight = 0) {
        return ComputeBodyPositions(Inputs(dayNight),
                                    {&a, &b, &c, &d, &failed, error, kPositionsErrorUnits});
    }
    PositionsRequest Request() {
        return PositionsRequest{Inputs(), {&a, &b, &c, &d, &failed, error, kPositionsErrorUnits}};
    }
};

// Matches what a reset entry holds: the id kept, all three values missing and no retrograde flag.
bool AllMissing(const BodyPosition& p, int body) {
    return p.body == body && p.longitude.IsMissing() && p.latitude.IsMissing() &&
           p.distance.IsMissing() && p.retrograde == 0;
}

double Degrees(const BodyPositionTable& t, int body) { return t.Get(body).longitude.GetDegrees(); }

class BodyPositionsTest : public ::testing::Test {
protected:
    void TearDown() override { UnloadEphemerisModule(); }
};

TEST_F(BodyPositionsTest, WithoutAModuleEveryEntryIsMissing) {
    Positions p;
    EXPECT_FALSE(p.Compute());
    EXPECT_EQ(p.failed, 1);
    EXPECT_EQ(std::u16string(p.error), u"computePositions function not found.");
    for (int i = 0; i < kBodyTableSize; ++i) {
        EXPECT_TRUE(AllMissing(p.a.Get(i), i)) << i;
        EXPECT_TRUE(AllMissing(p.b.Get(i), i)) << i;
        EXPECT_TRUE(AllMissing(p.c.Get(i), i)) << i;
        EXPECT_TRUE(AllMissing(p.d.Get(i), i)) << i;
    }
    // Without an error buffer the call fails at once and sets only the failure byte.
    BodyPositionTable t;
    uint8_t failed = 0;
    EXPECT_FALSE(ComputeBodyPositions(p.Inputs(), {&t, &t, &t, &t, &failed, nullptr, 0}));
    EXPECT_EQ(failed, 1);
}

// A zero date from a damaged options file (its stored dynamical-time day far out of range,
// or not a number) fails the step before the module sees it.
TEST_F(BodyPositionsTest, ADamagedZeroDateFailsTheStep) {
    ASSERT_TRUE(BindReal(Module::Dunvale));
    // 1e300 and -1e300 lie far outside the 2e7-day window and J2000 plus 3e7 days just past it.
    // NaN fails because every comparison with it is false.
    for (double day : {1e300, -1e300, 2451545.0 + 3e7, std::nan("")}) {
        SCOPED_TRACE(day);
        Positions p;
        // Writes straight into the stored dynamical-time day at byte offset 32, so this test
        // depends on the DateTime layout.
        std::memcpy(reinterpret_cast<char*>(&p.zeroDate) + 32, &day, sizeof day);  // jdTT
        EXPECT_FALSE(p.Compute());
        EXPECT_EQ(p.failed, 1);
        EXPECT_EQ(std::u16string(p.error), u"invalid ayanamsa zero date.");
        EXPECT_TRUE(AllMissing(p.a.Get(0), 0));
    }
}

TEST_F(BodyPositionsTest, TablesOfARealChart) {
    ASSERT_TRUE(BindReal(Module::Dunvale));
    Positions p;
    ASSERT_TRUE(p.sunrise.Compute(u"SUN", p.birth, kParisLon, kParisLat));
    p.zeroDate = DateTime(285, 3, 21, 0, 0, 0.0);
    ASSERT_TRUE(p.Compute());
    EXPECT_EQ(p.failed, 0);
    EXPECT_EQ(std::u16string(p.error), u"");
    // These ids have no module name or are skipped for heliocentric values, so A and B keep them
    // missing.
    for (int i : {0, 1, 9, 10, 7, 8, 14, 15, 16, 17}) {
        EXPECT_TRUE(AllMissing(p.a.Get(i), i)) << i;
        EXPECT_TRUE(AllMissing(p.b.Get(i), i)) << i;
    }
    for (int i : {kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune, kPluto}) {
        EXPECT_TRUE(p.a.Get(i).longitude.IsDefined()) << i;
        EXPECT_TRUE(p.b.Get(i).longitude.IsDefined()) << i;
    }
    for (int i = 0; i < kBodyTableSize; ++i) {
        EXPECT_EQ(p.c.Get(i).body, i);
        EXPECT_TRUE(p.c.Get(i).longitude.IsDefined()) << i;
        EXPECT_TRUE(p.d.Get(i).longitude.IsDefined()) << i;
    }
    // The zero date of 285 puts the sidereal bodies about 24 degrees behind the tropical.
    const double shift = Mod360(Degrees(p.c, kSun) - Degrees(p.d, kSun));
    EXPECT_NEAR(shift, 24.0, 1.0);
    // Gulika and Arudha are precessed by the same shift as the Sun, to within 0.01 degree.
    EXPECT_NEAR(Mod360(Degrees(p.c, kGulika) - Degrees(p.d, kGulika)), shift, 0.01);
    EXPECT_NEAR(Mod360(Degrees(p.c, kArudha) - Degrees(p.d, kArudha)), shift, 0.01);
    // Arudha sits in the middle of a sidereal sign.
    EXPECT_NEAR(std::fmod(Degrees(p.d, kArudha), 30.0), 15.0, 0.01);
    EXPECT_TRUE(p.c.Get(kRahu).retrograde);  // Rahu moves backwards
    EXPECT_DOUBLE_EQ(Degrees(p.c, kAscendant), 350.0);
    EXPECT_DOUBLE_EQ(Degrees(p.d, kMidheaven), 255.0);
    EXPECT_TRUE(p.c.Get(kAscendant).distance.IsMissing());
}

TEST_F(BodyPositionsTest, FortuneByDayAndNight) {
    ASSERT_TRUE(BindReal(Module::Dunvale));
    Positions p;
    SunriseRecord day;
    SunriseRecord night;
    ASSERT_TRUE(day.Compute(u"SUN", DateTime(2022, 8, 4, 10, 0, 0.0), kParisLon, kParisLat));
    ASSERT_TRUE(night.Compute(u"SUN", DateTime(2022, 8, 4, 23, 0, 0.0), kParisLon, kParisLat));
    ASSERT_GE(night.GetHourNumber(), 13);

    testing::ScriptedModule module;  // replaces the binding
    ASSERT_TRUE(module.Ready());
    const double jd = p.birth.GetJdTT();
    module.Move(u"SUN", 10.0, 0.0, jd);
    module.Move(u"MOON", 20.0, 0.0, jd);
    struct Case {
        const SunriseRecord& sunrise;
        uint8_t dayNight;
        double fortune;
    } cases[] = {{day, 0, 0.0}, {day, 1, 0.0}, {night, 0, 0.0}, {night, 1, 340.0}};
    for (const Case& c : cases) {
        p.sunrise = c.sunrise;
        ASSERT_TRUE(p.Compute(c.dayNight));
        EXPECT_NEAR(Degrees(p.c, kFortune), c.fortune, 1e-9) << int(c.dayNight);
        EXPECT_NEAR(Degrees(p.d, kFortune), c.fortune, 1e-9) << int(c.dayNight);
        EXPECT_EQ(p.c.Get(kFortune).longitude.GetUnit(), AngleUnit::Degrees);
    }
    // Without a Moon there is no Fortune.
    module.Unavailable(u"MOON");
    // An unusable Moon leaves Fortune undefined in both tables.
    ASSERT_TRUE(p.Compute(0));
    EXPECT_EQ(p.c.Get(kFortune).longitude.GetValue(), kUndefined);
}

// A body the module cannot give keeps its id and missing values instead of the previous
// body's.
TEST_F(BodyPositionsTest, ABodyTheModuleLacksStaysMissing) {
    testing::ScriptedModule module;
    ASSERT_TRUE(module.Ready());
    Positions p;
    const double jd = p.birth.GetJdTT();
    for (const char16_t* body : {u"SUN", u"MOON", u"MERCURY", u"VENUS", u"JUPITER", u"SATURN",
                                 u"RAHU", u"KETHU", u"URANUS", u"NEPTUNE", u"PLUTO"}) {
        module.Move(body, 40.0, 0.0, jd);
    }
    // Mars is never placed, so the module lacks it; every other body sits at 40 degrees except
    // Jupiter at 45.
    module.Move(u"JUPITER", 45.0, 0.0, jd);  // Taurus, lord of the Pisces ascendant
    ASSERT_TRUE(p.Compute());
    for (const BodyPositionTable* t : {&p.a, &p.b, &p.c, &p.d}) {
        EXPECT_TRUE(AllMissing(t->Get(kMars), kMars));
    }
    EXPECT_NEAR(Degrees(p.c, kVenus), 40.0, 1e-9);
    // Arudha: ascendant in Pisces (11), Jupiter in Taurus (1): sign Mod12(2 - 11) = Cancer.
    EXPECT_NEAR(Degrees(p.d, kArudha), 105.0, 1e-9);
    EXPECT_NEAR(Degrees(p.c, kArudha), 105.0, 1e-9);
}

TEST_F(BodyPositionsTest, TheWorkerFillsTheTablesAndFreesItsSlot) {
    ASSERT_TRUE(BindReal(Module::Dunvale));
    ThreadTable table;
    Positions p;
    PositionsRequest request = p.Request();
    // The worker writes through the request into p's tables and byte; afterwards no slot is busy
    // and slot 0 holds no done event.
    EXPECT_TRUE(RunPositionsWorker(&table, request));
    EXPECT_EQ(p.failed, 0);
    EXPECT_TRUE(p.c.Get(kSun).longitude.IsDefined());
    EXPECT_FALSE(table.AnyBusy());
    EXPECT_EQ(table.DoneEvent(0), nullptr);

    // With the module unloaded the same request fails inside the worker, and its text reaches
    // p.error.
    UnloadEphemerisModule();
    EXPECT_FALSE(RunPositionsWorker(&table, request));
    EXPECT_EQ(p.failed, 1);
    EXPECT_EQ(std::u16string(p.error), u"computePositions function not found.");
}

// With every slot busy the step fails with its text instead of going on silently.
TEST_F(BodyPositionsTest, NoFreeSlotFailsTheStep) {
    ASSERT_TRUE(BindReal(Module::Dunvale));
    ThreadTable table;
    ManualResetEvent gate;
    std::vector<int> slots;
    // Fills every slot with a thread blocked on gate, so the positions worker cannot start.
    for (int i = 0; i < ThreadTable::kSlotCount; ++i) {
        slots.push_back(StartWorkerThread(
            &table, [](void* g) { static_cast<ManualResetEvent*>(g)->Wait(); }, &gate));
        ASSERT_GE(slots.back(), 0);
    }
    Positions p;
    PositionsRequest request = p.Request();
    EXPECT_FALSE(RunPositionsWorker(&table, request));
    EXPECT_EQ(p.failed, 1);
    EXPECT_EQ(std::u16string(p.error), u"No worker thread available to compute the positions.");
    // A null thread table yields no done event either, so it fails the same way.
    EXPECT_FALSE(RunPositionsWorker(nullptr, request));

    // Opening the gate lets the blocked threads finish; once their slots are released, the request
    // succeeds.
    gate.Set();
    for (int slot : slots) table.WaitAndRelease(slot);
    EXPECT_TRUE(RunPositionsWorker(&table, request));
}

TEST_F(BodyPositionsTest, MeanRaSunSpeedAcrossZeroHours) {
    // No module is bound yet, so the speed is undefined.
    EXPECT_FALSE(ComputeMeanRaSunSpeed(DateTime(2024, 3, 19, 12, 0, 0.0)).IsDefined());

    testing::ScriptedModule module;
    ASSERT_TRUE(module.Ready());
    const DateTime date(2024, 3, 19, 12, 0, 0.0);
    // Half a degree before 0 h, so the two days fall on either side of the wrap in right
    // ascension.
    module.Move(u"SUN", 359.5, 1.0, date.GetJdTT());
    const AngleValue speed = ComputeMeanRaSunSpeed(date);
    ASSERT_TRUE(speed.IsDefined());
    EXPECT_EQ(speed.GetUnit(), AngleUnit::Radians);
    // At the equinox the right ascension runs at cos(obliquity) times the longitude's rate.
    EXPECT_NEAR(speed.GetRadians(), kDegToRad * std::cos(23.44 * kDegToRad), 2e-5);
    EXPECT_FALSE(ComputeMeanRaSunSpeed(DateTime()).IsDefined());

    // The second day cannot be computed: the first day's position is not taken for it.
    module.FailFrom(date.GetJdTT() + 0.5);
    EXPECT_FALSE(ComputeMeanRaSunSpeed(date).IsDefined());
    // Lets every date succeed again before the next case.
    module.FailFrom(INFINITY);

    module.Unavailable(u"SUN");
    EXPECT_FALSE(ComputeMeanRaSunSpeed(date).IsDefined());
}

}  // namespace
}  // namespace kv
