/*
 * Checks SunriseRecord against a reference table of Paris sunrises and sunsets over a year, with
 * two ephemeris modules. It then checks the planetary hour at its bounds, the ignored body name,
 * and the state left after failures. Each test binds its own module, and TearDown unloads it. The
 * failure test first runs unbound.
 */
#include "chart/sunrise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/testdata/bound_module.h"

namespace kv {
namespace {

using testing::BindReal;
using testing::Module;

// This allowance is about twice kRiseSetToleranceDays (roughly one minute).
constexpr double kTwoMinutes = 2.0 / 1440.0;
const AngleValue kParisLon(2.3522, AngleUnit::Degrees, AngleKind::EastWest);
const AngleValue kParisLat(48.8566, AngleUnit::Degrees, AngleKind::NorthSouth);

struct Day {
    // All three fields are Julian days in universal time, compared against GetJd of the computed
    // dates.
    double noonJd;  // 12:00 UT of the day
    double rise;
    double set;
};

// astronomy-engine's rising and setting of the Sun's centre at -0.61 degrees in Paris.
std::vector<Day> ParisDays() {
    std::vector<Day> days;
    for (const auto& row : testing::ReadTable("sunrise_paris_reference.txt")) {
        // The first column is a date laid out as YYYY-MM-DD; the next two are the rise and set
        // Julian days.
        const int y = std::stoi(row[0].substr(0, 4));
        const int m = std::stoi(row[0].substr(5, 2));
        const int d = std::stoi(row[0].substr(8, 2));
        days.push_back(
            {DateTime(y, m, d, 12, 0, 0.0).GetJd(), std::stod(row[1]), std::stod(row[2])});
    }
    return days;
}

DateTime AtJd(double jdUT) {
    DateTime t;
    t.SetFromJd(jdUT);
    return t;
}

class SunriseTest : public ::testing::Test {
  protected:
    void TearDown() override { UnloadEphemerisModule(); }
};

// Noon of every day of a year (every 15th with the series module), and 02:00 UT, before any
// sunrise in Paris, which belongs to the previous day's night.
void CheckParisYear(int stride) {
    const std::vector<Day> days = ParisDays();
    // The 365 tested days plus one row on either side, which are needed for the previous night and
    // the next sunrise.
    ASSERT_EQ(days.size(), 367u);
    for (size_t i = 1; i + 1 < days.size(); i += stride) {
        SunriseRecord r;
        ASSERT_TRUE(r.Compute(u"SUN", AtJd(days[i].noonJd), kParisLon, kParisLat)) << i;
        EXPECT_NEAR(r.GetSunrise().GetJd(), days[i].rise, kTwoMinutes) << i;
        EXPECT_NEAR(r.GetSunset().GetJd(), days[i].set, kTwoMinutes) << i;
        EXPECT_NEAR(r.GetNextSunrise().GetJd(), days[i + 1].rise, kTwoMinutes) << i;
        EXPECT_GE(r.GetHourNumber(), 1);
        EXPECT_LE(r.GetHourNumber(), 12);

        SunriseRecord night;
        // Noon minus 10 hours is 02:00 UT, before a Paris sunrise. The record then belongs to day
        // i−1: its sunrise and sunset are that day's, its next sunrise is day i's, and its hour
        // falls in 13..24.
        ASSERT_TRUE(night.Compute(u"SUN", AtJd(days[i].noonJd - 10.0 / 24.0), kParisLon, kParisLat))
            << i;
        EXPECT_NEAR(night.GetSunrise().GetJd(), days[i - 1].rise, kTwoMinutes) << i;
        EXPECT_NEAR(night.GetSunset().GetJd(), days[i - 1].set, kTwoMinutes) << i;
        EXPECT_NEAR(night.GetNextSunrise().GetJd(), days[i].rise, kTwoMinutes) << i;
        EXPECT_GE(night.GetHourNumber(), 13);
        EXPECT_LE(night.GetHourNumber(), 24);
    }
}

TEST_F(SunriseTest, ParisYearAgainstReferenceWithDunvale) {
    ASSERT_TRUE(BindReal(Module::Dunvale));
    CheckParisYear(1);
}

TEST_F(SunriseTest, ParisYearAgainstReferenceWithQuiralt) {
    ASSERT_TRUE(BindReal(Module::Quiralt));
    CheckParisYear(15);
}

TEST_F(SunriseTest, PlanetaryHoursAtTheirBounds) {
    ASSERT_TRUE(BindReal(Module::Dunvale));
    SunriseRecord day;
    ASSERT_TRUE(day.Compute(u"SUN", DateTime(2023, 5, 10, 12, 0, 0.0), kParisLon, kParisLat));
    const double rise = day.GetSunrise().GetJd();
    const double set = day.GetSunset().GetJd();
    const double minute = 1.0 / 1440.0;
    struct Case {
        double jd;
        int hour;
    } cases[] = {{rise, 1},
                 {set - minute, 12},
                 {set + minute, 13},
                 {day.GetNextSunrise().GetJd() - minute, 24}};
    for (const Case& c : cases) {
        SunriseRecord r;
        ASSERT_TRUE(r.Compute(u"SUN", AtJd(c.jd), kParisLon, kParisLat)) << c.hour;
        EXPECT_EQ(r.GetHourNumber(), c.hour);
    }
}

TEST_F(SunriseTest, TheNameArgumentIsIgnored) {
    ASSERT_TRUE(BindReal(Module::Dunvale));
    const DateTime date(2023, 5, 10, 12, 0, 0.0);
    SunriseRecord sun;
    SunriseRecord moon;
    ASSERT_TRUE(sun.Compute(u"SUN", date, kParisLon, kParisLat));
    // The record is computed as for the Sun whatever name is passed, and a copy through Assign
    // keeps that name and the dates.
    ASSERT_TRUE(moon.Compute(u"MOON", date, kParisLon, kParisLat));
    EXPECT_EQ(std::u16string(moon.GetName()), u"SUN");
    EXPECT_EQ(moon.GetSunrise(), sun.GetSunrise());
    EXPECT_EQ(moon.GetSunset(), sun.GetSunset());
    EXPECT_EQ(moon.GetHourNumber(), sun.GetHourNumber());
    SunriseRecord copy(moon);
    EXPECT_EQ(std::u16string(copy.GetName()), u"SUN");
    EXPECT_EQ(copy.GetNextSunrise(), sun.GetNextSunrise());
}

TEST_F(SunriseTest, FailuresLeaveNoDates) {
    SunriseRecord unbound;
    // With no module bound, Compute fails but still leaves "SUN" and hour -1.
    EXPECT_FALSE(unbound.Compute(u"SUN", DateTime(2023, 5, 10, 12, 0, 0.0), kParisLon, kParisLat));
    EXPECT_EQ(std::u16string(unbound.GetName()), u"SUN");
    EXPECT_FALSE(unbound.GetSunrise().IsValid());
    EXPECT_EQ(unbound.GetHourNumber(), -1);

    ASSERT_TRUE(BindReal(Module::Dunvale));
    // Polar days and nights: no sunrise within a day of the date.
    for (double latitude : {78.2, -78.2, 89.9}) {
        for (int month : {6, 12}) {
            SunriseRecord polar;
            EXPECT_FALSE(
                polar.Compute(u"SUN", DateTime(2023, month, 21, 12, 0, 0.0),
                              AngleValue(15.6, AngleUnit::Degrees, AngleKind::EastWest),
                              AngleValue(latitude, AngleUnit::Degrees, AngleKind::NorthSouth)))
                << latitude << " " << month;
            EXPECT_EQ(std::u16string(polar.GetName()), u"SUN");
            EXPECT_FALSE(polar.GetSunrise().IsValid());
            EXPECT_FALSE(polar.GetNextSunrise().IsValid());
            EXPECT_EQ(polar.GetHourNumber(), -1);
        }
    }
    SunriseRecord invalid;
    // A default DateTime is invalid, so the rise-set search rejects it and the hour stays -1.
    EXPECT_FALSE(invalid.Compute(u"SUN", DateTime(), kParisLon, kParisLat));
    EXPECT_EQ(invalid.GetHourNumber(), -1);
}

}  // namespace
}  // namespace kv
