/*
 * Checks sidereal time against a reference table and fixed values, and the equation of time
 * against almanac extremes. It checks the ayanamsa against a precession table and for symmetry,
 * and the date search by round trips and refusals. Tables are whitespace-separated numbers from
 * the test-data directory, with blank and # lines skipped. FromJd and FromJdTT build dates in
 * universal and dynamical time, and AngleDiff compares angles across the wrap.
 */
#include "chart/sidereal_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "util/guarded_math.h"

namespace kv {
namespace {

std::vector<std::vector<double>> ReadTable(const char* name) {
    // A missing file is reported but is not fatal. It yields no rows, which the row-count
    // assertions then catch.
    std::ifstream in(std::string(KV_TESTDATA_DIR) + "/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<double> row;
        double v = 0.0;
        while (fields >> v) row.push_back(v);
        rows.push_back(row);
    }
    return rows;
}

DateTime FromJd(double jdUT) {
    DateTime d;
    d.SetFromJd(jdUT);
    return d;
}

DateTime FromJdTT(double jdTT) {
    DateTime d;
    d.SetFromJdTT(jdTT);
    return d;
}

double AngleDiff(double a, double b) {
    // fmod keeps the sign of a - b, so d starts within (-2 pi, 2 pi), and the two steps bring it
    // to [-pi, pi]. For example, 6.2 minus 0.1 radians gives about -0.183.
    double d = std::fmod(a - b, kTwoPi);
    if (d > kPi) d -= kTwoPi;
    if (d < -kPi) d += kTwoPi;
    return d;
}

const AngleValue kGreenwich(0.0, AngleUnit::Degrees, AngleKind::EastWest);

// erfa's gmst82 evaluates the polynomial at the instant, ours at the preceding 0 h with the
// sidereal rate for the time of day: the two agree to well under a millisecond of time.
TEST(LocalSiderealTime, MatchesErfaGmst82) {
    const auto rows = ReadTable("gmst82_reference.txt");
    ASSERT_GT(rows.size(), 40u);
    for (const auto& row : rows) {
        AngleValue lst;
        LocalSiderealTime(lst, FromJd(row[0]), kGreenwich);
        // 2e-8 radians is about 0.28 ms of time, since a radian of hour angle is 86400 / 2 pi,
        // about 13751 seconds.
        EXPECT_NEAR(AngleDiff(lst.GetRadians(), row[1]), 0.0, 2e-8) << "jd " << row[0];
    }
}

TEST(LocalSiderealTime, J2000MidnightAndLongitudes) {
    // This is 0 h UT, half a day before JD 2451545.0, so the cubic is evaluated with no time of
    // day added.
    const DateTime date = FromJd(2451544.5);
    AngleValue lst;
    LocalSiderealTime(lst, date, kGreenwich);
    EXPECT_NEAR(lst.GetDegrees(), 99.96779, 1e-5);
    // The result comes back in radians whatever the unit of the longitude.
    EXPECT_EQ(lst.GetUnit(), AngleUnit::Radians);
    AngleValue east;
    // Fifteen degrees east and one hour west must shift the result by plus and minus pi/12, so
    // both units must convert to the same angle.
    LocalSiderealTime(east, date, AngleValue(15.0, AngleUnit::Degrees, AngleKind::EastWest));
    EXPECT_NEAR(AngleDiff(east.GetRadians(), lst.GetRadians()), kPi / 12.0, 1e-12);
    AngleValue west;
    LocalSiderealTime(west, date, AngleValue(-1.0, AngleUnit::Hours, AngleKind::EastWest));
    EXPECT_NEAR(AngleDiff(west.GetRadians(), lst.GetRadians()), -kPi / 12.0, 1e-12);
}

TEST(LocalSiderealTime, UndefinedInputsGiveUndefined) {
    AngleValue lst;
    // Default-constructed dates and angles are undefined, and either one as input makes the output
    // undefined.
    LocalSiderealTime(lst, DateTime(), kGreenwich);
    EXPECT_TRUE(lst.IsUndefined());
    LocalSiderealTime(lst, FromJd(2451544.5), AngleValue());
    EXPECT_TRUE(lst.IsUndefined());
}

// Almanac values of apparent minus mean solar time: +16 min 25 s on November 3, -14 min 13 s
// on February 11 (2001); ours has the opposite sign.
TEST(EquationOfTime, ExtremesOfTheYear) {
    AngleValue eot;
    EquationOfTime(eot, DateTime(2001, 11, 3, 12, 0, 0.0));
    // Radians times 86400 / 2 pi gives seconds of time. 16 min 25 s is 985 s, allowed 15 s either
    // way.
    EXPECT_NEAR(eot.GetRadians() * 86400.0 / kTwoPi, -(16 * 60 + 25), 15.0);
    EquationOfTime(eot, DateTime(2001, 2, 11, 12, 0, 0.0));
    EXPECT_NEAR(eot.GetRadians() * 86400.0 / kTwoPi, 14 * 60 + 13, 15.0);
}

TEST(EquationOfTime, InvalidDateLeavesTheOutputAlone) {
    AngleValue eot;
    // A default AngleValue already starts undefined, so this first check cannot show that the
    // output was left alone. The second call starts from 1 degree to show it.
    EquationOfTime(eot, DateTime());
    EXPECT_TRUE(eot.IsUndefined());
    eot.SetDegrees(1.0);
    EquationOfTime(eot, DateTime());
    EXPECT_EQ(eot.GetDegrees(), 1.0);
}

double Ayanamsa(const DateTime& date, const DateTime& reference) {
    AngleValue a;
    // Every call must return true, as the header promises.
    EXPECT_TRUE(AyanamsaBetween(date, reference, a));
    return a.GetDegrees();
}

// Our Lieske ecliptic route against erfa's IAU 1976 matrices through J2000: within half an
// arc second from 1600 to 2400 (they drift apart further out, about 4" by 4000).
TEST(Ayanamsa, MatchesErfaPrecessionWithinHalfAnArcSecond) {
    const auto rows = ReadTable("ayanamsa_reference.txt");
    ASSERT_GT(rows.size(), 10u);
    for (const auto& row : rows) {
        // The row columns are the date and the zero date, both as JD in dynamical time, and the
        // expected ayanamsa in degrees.
        EXPECT_NEAR(Ayanamsa(FromJdTT(row[0]), FromJdTT(row[1])), row[2], 0.5 / 3600.0)
            << "jd " << row[0] << " zero " << row[1];
    }
}

TEST(Ayanamsa, DefaultZeroDateAtJ2000AndSymmetry) {
    const DateTime zero(u"-134-02-03 12:00:00.00 JD");
    const DateTime j2000 = FromJdTT(2451545.0);
    const double a = Ayanamsa(j2000, zero);
    EXPECT_NEAR(a, 29.66912, 0.5 / 3600.0);  // erfa's value for these two dates
    // The two-epoch polynomials are not exactly inverse over 2134 years: about one arc second.
    EXPECT_NEAR(Ayanamsa(zero, j2000), -a, 1.5 / 3600.0);
    for (const DateTime& d : {zero, j2000, DateTime(1850, 6, 1, 0, 0, 0.0)}) {
        // Precessing from a date to itself must give exactly zero, not merely a small value.
        EXPECT_EQ(Ayanamsa(d, d), 0.0);
    }
}

TEST(Ayanamsa, UndefinedDateGivesUndefined) {
    AngleValue a;
    // The return is true even here; the undefined date shows only in the angle.
    EXPECT_TRUE(AyanamsaBetween(DateTime(), FromJdTT(2451545.0), a));
    EXPECT_TRUE(a.IsUndefined());
}

TEST(DateForAyanamsa, FindsTheDateBack) {
    const DateTime zero(u"-134-02-03 12:00:00.00 JD");
    DateTime found;
    ASSERT_TRUE(DateForAyanamsa(AngleValue(0.0, AngleUnit::Degrees), zero, found));
    // Half a day is a loose check. At about 50 arc seconds a year, the 2.8e-6 degree search
    // tolerance is about 0.07 day.
    EXPECT_NEAR(found.GetJdTT(), zero.GetJdTT(), 0.5);

    const DateTime target(1987, 3, 21, 6, 30, 0.0);
    AngleValue a;
    AyanamsaBetween(target, zero, a);
    ASSERT_TRUE(DateForAyanamsa(a, zero, found));
    EXPECT_NEAR(found.GetJdTT(), target.GetJdTT(), 0.5);
    EXPECT_NEAR(Ayanamsa(found, zero), a.GetDegrees(), 2.8e-6);

    ASSERT_TRUE(DateForAyanamsa(AngleValue(-12.5, AngleUnit::Degrees), zero, found));
    EXPECT_NEAR(Ayanamsa(found, zero), -12.5, 2.8e-6);
    // A negative ayanamsa lies before the zero date.
    EXPECT_LT(found, zero);
}

TEST(DateForAyanamsa, RefusesHalfTurnsAndUndefinedTargets) {
    const DateTime zero(u"-134-02-03 12:00:00.00 JD");
    // found starts valid so that the check below shows a refusal makes it undefined.
    DateTime found = zero;
    EXPECT_FALSE(DateForAyanamsa(AngleValue(180.0, AngleUnit::Degrees), zero, found));
    EXPECT_FALSE(found.IsValid());
    EXPECT_FALSE(DateForAyanamsa(AngleValue(-180.0, AngleUnit::Degrees), zero, found));
    // Pi radians is the same half turn as 180 degrees, so it is refused as well.
    EXPECT_FALSE(DateForAyanamsa(AngleValue(kPi, AngleUnit::Radians), zero, found));
    EXPECT_FALSE(DateForAyanamsa(AngleValue(), zero, found));
    EXPECT_FALSE(DateForAyanamsa(AngleValue(10.0, AngleUnit::Degrees), DateTime(), found));
}

}  // namespace
}  // namespace kv
