/*
 * Checks the time lords, Gulika, Mandi and Arudha against values rebuilt independently: Paris
 * sunrises from SunriseRecord, and ascendants from the Campanus house-cusp computation at the
 * moment each point stands for. The fixture binds the low-precision module before each test and
 * unloads it after. The Arudha test runs without the fixture and feeds a hand-built position
 * table. Failure cases expect plus infinity with error 1.
 */
#include "chart/special_points.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/house_systems.h"
#include "chart/sidereal_time.h"
#include "chart/testdata/bound_module.h"
#include "util/precession.h"

namespace kv {
namespace {

using testing::BindReal;
using testing::Module;

const AngleValue kParisLon(2.3522, AngleUnit::Degrees, AngleKind::EastWest);
const AngleValue kParisLat(48.8566, AngleUnit::Degrees, AngleKind::NorthSouth);

// A failed computation is recorded as a test failure, but the record is still returned, so later
// checks see its undefined dates.
SunriseRecord SunriseAt(const DateTime& date) {
    SunriseRecord r;
    EXPECT_TRUE(r.Compute(u"SUN", date, kParisLon, kParisLat));
    return r;
}

// The ascendant at a moment through the house-cusp computation.
double AscendantThroughCusps(const DateTime& m) {
    AngleValue lst;
    // The local sidereal time at Paris feeds the cusp computation, together with the latitude and
    // the mean obliquity at the moment's dynamical-time Julian day.
    LocalSiderealTime(lst, m, kParisLon);
    HouseCuspTable cusps;
    const AngleValue obliquity(MeanObliquity(m.GetJdTT()), AngleUnit::Radians);
    EXPECT_TRUE(ComputeHouseCusps(static_cast<uint8_t>(HouseSystem::Campanus), cusps, lst,
                                  kParisLat, obliquity));
    return cusps.Get(kAscendantCusp).longitude.GetRadians();
}

struct Lords {
    uint8_t year, month, weekday, hour;
};

Lords LordsOf(const SunriseRecord& r) {
    Lords l{};
    ComputeTimeLords(l.year, l.month, l.weekday, l.hour, kParisLon, r);
    return l;
}

class SpecialPointsTest : public ::testing::Test {
  protected:
    // Each test starts bound, and TearDown unloads the module, so no test inherits another's
    // binding.
    void SetUp() override { ASSERT_TRUE(BindReal(Module::Dunvale)); }
    void TearDown() override { UnloadEphemerisModule(); }
};

TEST_F(SpecialPointsTest, TimeLordsOfDayMonthYearAndHour) {
    // Thursday 4 August 2022: August began on a Monday, 2022 on a Saturday.
    const Lords thursday = LordsOf(SunriseAt(DateTime(2022, 8, 4, 10, 0, 0.0)));
    EXPECT_EQ(thursday.weekday, kJupiter);
    EXPECT_EQ(thursday.month, kMoon);
    EXPECT_EQ(thursday.year, kSaturn);

    // Sunday 7 August 2022: the first hour belongs to the Sun, the second to Venus.
    const SunriseRecord sunday = SunriseAt(DateTime(2022, 8, 7, 12, 0, 0.0));
    const DateTime rise = sunday.GetSunrise();
    const double hourLength = sunday.GetSunset().DaysSince(rise) / 12.0;
    // One minute past sunrise gives hour floor(12 × elapsed / day length) + 1 = 1, the first
    // planetary hour.
    const Lords first = LordsOf(SunriseAt(rise.AddDays(1.0 / 1440.0)));
    EXPECT_EQ(first.weekday, kSun);
    EXPECT_EQ(first.hour, kSun);
    const Lords second = LordsOf(SunriseAt(rise.AddDays(hourLength + 1.0 / 1440.0)));
    EXPECT_EQ(second.hour, kVenus);
    // Seven hour lengths after sunrise falls in hour 8, which the test expects to return to the
    // first hour's lord.
    const Lords eighth = LordsOf(SunriseAt(rise.AddDays(7.0 * hourLength + 1.0 / 1440.0)));
    EXPECT_EQ(eighth.hour, kSun);

    // A default record has hour -1, outside 1..24, so all four lords must come back kNoBody.
    const Lords none = LordsOf(SunriseRecord());
    EXPECT_EQ(none.year, kNoBody);
    EXPECT_EQ(none.month, kNoBody);
    EXPECT_EQ(none.weekday, kNoBody);
    EXPECT_EQ(none.hour, kNoBody);
}

TEST_F(SpecialPointsTest, GulikaCountsFromTheRightSaturdaySunrise) {
    const DateTime saturdaySunrise = SunriseAt(DateTime(2022, 8, 6, 12, 0, 0.0)).GetSunrise();
    const DateTime previousSunrise = SunriseAt(DateTime(2022, 7, 30, 12, 0, 0.0)).GetSunrise();
    struct Case {
        DateTime birth;
        DateTime sunrise;
    } cases[] = {{DateTime(2022, 8, 6, 10, 0, 0.0), saturdaySunrise},    // Saturday after sunrise
                 {DateTime(2022, 8, 6, 2, 0, 0.0), previousSunrise},     // Saturday before it
                 {DateTime(2022, 8, 10, 15, 0, 0.0), saturdaySunrise}};  // Wednesday
    for (const Case& c : cases) {
        uint8_t error = 9;
        const double gulika = ComputeGulika(c.birth, kParisLon, kParisLat, error);
        EXPECT_EQ(error, 0);
        const double d = c.birth.DaysSince(c.sunrise);
        // The expected moment is sunrise plus (4d − 2) × 0.4 hours, with d the days since the
        // Saturday sunrise; a birth half a day after it gives (2 − 2) × 0.4 = 0, the sunrise
        // itself.
        const DateTime m = c.sunrise.AddDays((4.0 * d - 2.0) * 0.4 / 24.0);
        // Mod2Pi folds Gulika into the cusp's range; 5e-3 radians is about 0.29 degrees.
        EXPECT_NEAR(Mod2Pi(gulika), AscendantThroughCusps(m), 5e-3) << c.birth.GetDay();
    }
    // Unbinding mid-test makes the position lookup fail, so Gulika must come back plus infinity
    // with error 1.
    UnloadEphemerisModule();
    uint8_t error = 0;
    EXPECT_EQ(ComputeGulika(DateTime(2022, 8, 6, 10, 0, 0.0), kParisLon, kParisLat, error),
              kUndefined);
    EXPECT_EQ(error, 1);
}

TEST_F(SpecialPointsTest, MandiFromTheDayPartOfTheWeekday) {
    const SunriseRecord sunday = SunriseAt(DateTime(2022, 8, 7, 12, 0, 0.0));
    uint8_t error = 9;
    const double mandi = ComputeMandi(sunday, kParisLon, kParisLat, error);
    EXPECT_EQ(error, 0);
    const DateTime rise = sunday.GetSunrise();
    // Mandi's moment is sunrise plus 24/30 of the daytime; for example, a 15-hour day puts it 12
    // hours after sunrise.
    const DateTime m = rise.AddDays(24.0 * sunday.GetSunset().DaysSince(rise) / 30.0);
    EXPECT_NEAR(Mod2Pi(mandi), AscendantThroughCusps(m), 5e-3);

    // The previous call left error 0, so this checks that a record without sunrise sets it to 1.
    EXPECT_EQ(ComputeMandi(SunriseRecord(), kParisLon, kParisLat, error), kUndefined);
    EXPECT_EQ(error, 1);
}

// The ascendant at 29.9 degrees is in Aries, whose lord is Mars. Mars at 65 degrees is in Gemini,
// the third sign from Aries. The third sign from Gemini is Leo, whose middle is 120 + 15 = 135
// degrees.
TEST(ArudhaTest, SignAsFarFromTheLordAsTheLordFromTheAscendant) {
    BodyPositionTable d;
    const AngleValue zero(0.0, AngleUnit::Radians);
    AngleValue missing;
    missing.MakeMissing();
    // Ascendant at 29.9 Aries, Mars at 5 Gemini: the middle of Leo.
    d.Set(kAscendant, BodyPosition(kAscendant, AngleValue(29.9 * kDegToRad, AngleUnit::Radians),
                                   zero, missing, 0));
    d.Set(kMars, BodyPosition(kMars, AngleValue(65.0 * kDegToRad, AngleUnit::Radians), zero,
                              AngleValue(1.5, AngleUnit::None), 0));
    const DateTime birth(1985, 3, 2, 6, 0, 0.0);
    // With the zero date equal to the birth there is no ayanamsa to add.
    EXPECT_NEAR(ComputeArudha(birth, birth, d), 135.0 * kDegToRad, 1e-12);

    // Moved to the equinox of the birth by the ayanamsa of the zero date.
    const DateTime zeroDate(285, 3, 21, 0, 0, 0.0);
    AngleValue ayanamsa;
    AyanamsaBetween(birth, zeroDate, ayanamsa);
    EXPECT_NEAR(ComputeArudha(birth, zeroDate, d), (135.0 + ayanamsa.GetDegrees()) * kDegToRad,
                1e-7);

    // An undefined ascendant, then a lord with an undefined longitude, must each give plus
    // infinity.
    BodyPositionTable noAscendant = d;
    noAscendant.Set(kAscendant, BodyPosition());
    EXPECT_EQ(ComputeArudha(birth, birth, noAscendant), kUndefined);
    BodyPositionTable noLord = d;
    noLord.Set(kMars, BodyPosition(kMars, AngleValue(), zero, missing, 0));
    EXPECT_EQ(ComputeArudha(birth, birth, noLord), kUndefined);
}

}  // namespace
}  // namespace kv
