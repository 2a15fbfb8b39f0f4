/*
 * Tests the coordinate conversions against reference rows from precession_reference_rows.h,
 * against finite differences, and against cases whose answers follow from geometry. Those cases
 * are opposition and conjunction, a body on the meridian and an outer planet's retrograde motion.
 * Longitudes, right ascensions and azimuths are compared through AngleDiff, latitudes and
 * distances directly.
 */
#include "util/precession_reference_rows.h"
#include "util/coordinates.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "util/angle_value.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

using kv::testing::AngleDiff;

// Returns the reference rows of one kind; each test fixes the meaning of the columns.
std::vector<std::vector<double>> Reference(const std::string& kind) {
    return kv::testing::PrecessionReference(kind);
}

TEST(EclipticEquatorial, MatchesErfaRotationBothWays) {
    // An "e2q" row holds λ, β, ε, then α and δ, and one row serves both directions.
    for (const auto& row : Reference("e2q")) {
        double ra, dec;
        ASSERT_TRUE(EclipticToEquatorial(row[0], row[1], row[2], &ra, &dec));
        EXPECT_NEAR(AngleDiff(ra, row[3]), 0.0, 1e-12);
        EXPECT_NEAR(dec, row[4], 1e-12);
        double lon, lat;
        ASSERT_TRUE(EquatorialToEcliptic(row[3], row[4], row[2], &lon, &lat));
        EXPECT_NEAR(AngleDiff(lon, row[0]), 0.0, 1e-12);
        EXPECT_NEAR(lat, row[1], 1e-12);
        // Returned longitudes must already lie in [0, 2π).
        EXPECT_GE(lon, 0.0);
        EXPECT_LT(lon, kTwoPi);
    }
    const double eps = 0.409;
    double ra, dec;
    // At λ = 90° and β = 0, sin δ = sin ε and the atan2 gets x = 0, so α = 90° and δ = ε.
    ASSERT_TRUE(EclipticToEquatorial(kPi / 2, 0.0, eps, &ra, &dec));
    EXPECT_NEAR(ra, kPi / 2, 1e-15);
    EXPECT_NEAR(dec, eps, 1e-15);
    // An undefined input fails and leaves both outputs at the undefined marker.
    EXPECT_FALSE(EclipticToEquatorial(kUndefined, 0.0, eps, &ra, &dec));
    EXPECT_EQ(ra, kUndefined);
    EXPECT_EQ(dec, kUndefined);
    double lon = 0, lat = 0;
    EXPECT_FALSE(EquatorialToEcliptic(1.0, kUndefined, eps, &lon, &lat));
    EXPECT_EQ(lon, kUndefined);
}

// Equator2Ecliptic against finite differences of its own position output: the rates
// must be the time derivatives of the coordinates, including at X = 0 where the
// longitude rate used to divide by zero.
TEST(Equator2Ecliptic, RatesAreDerivativesAlsoAtNinetyDegrees) {
    const double eps = 0.40909;
    struct Case {
        double x, y, z, vx, vy, vz;
    };
    // The second case lies exactly at ecliptic longitude 90 degrees (X = 0).
    const Case cases[] = {{0.9, -0.4, 0.15, 0.004, 0.015, 0.006},
                          {0.0, 0.6 * std::cos(eps), 0.6 * std::sin(eps), 0.01, 0.002, -0.001},
                          {-1.2, 0.3, -0.2, -0.003, -0.011, 0.002}};
    // In the second case Y = 0.6 (sin²ε + cos²ε) = 0.6 and Z = 0, so the body lies on the ecliptic
    // at λ = 90° with X = 0. Each case is moved ±h days along its constant velocity, and (f(+h) −
    // f(−h)) / 2h must match the analytic rate.
    for (const Case& c : cases) {
        SphericalMotion m;
        ASSERT_TRUE(Equator2Ecliptic(eps, {c.x, c.y, c.z, c.vx, c.vy, c.vz}, &m));
        const double dLon = m.lonRate, dLat = m.latRate, dR = m.distRate, r = m.dist;
        ASSERT_TRUE(std::isfinite(dLon));
        const double h = 1e-3;
        double at[2][3];
        for (int s = 0; s < 2; ++s) {
            const double k = s == 0 ? -h : h;
            const double x = c.x + k * c.vx, y = c.y + k * c.vy, z = c.z + k * c.vz;
            SphericalMotion v;
            Equator2Ecliptic(eps, {x, y, z, c.vx, c.vy, c.vz}, &v);
            at[s][0] = v.lon;
            at[s][1] = v.lat;
            at[s][2] = v.dist;
        }
        EXPECT_NEAR(dLon, AngleDiff(at[1][0], at[0][0]) / (2 * h), 1e-7);
        EXPECT_NEAR(dLat, (at[1][1] - at[0][1]) / (2 * h), 1e-7);
        EXPECT_NEAR(dR, (at[1][2] - at[0][2]) / (2 * h), 1e-7);
        EXPECT_NEAR(r, std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z), 1e-15);
    }
}

TEST(HeliocentricToGeocentric, OppositionAndConjunction) {
    const double earthL = 1.2, earthB = 0.0, earthR = 1.0;
    const double r = 5.2, b = 0.0;
    EclipticPosition geo;
    double l = earthL;
    ASSERT_TRUE(HeliocentricToGeocentric({l, b, r}, {earthL, earthB, earthR}, &geo));
    EXPECT_NEAR(geo.lon, earthL, 1e-14);
    EXPECT_NEAR(geo.dist, r - earthR, 1e-14);
    l = earthL + kPi;
    ASSERT_TRUE(HeliocentricToGeocentric({l, b, r}, {earthL, earthB, earthR}, &geo));
    EXPECT_NEAR(AngleDiff(geo.lon, earthL + kPi), 0.0, 1e-14);
    EXPECT_NEAR(geo.dist, r + earthR, 1e-14);
    const double undefined = kUndefined;
    // An undefined Earth latitude makes the call fail and set every output to undefined.
    EXPECT_FALSE(HeliocentricToGeocentric({l, b, r}, {earthL, undefined, earthR}, &geo));
    EXPECT_EQ(geo.lon, kUndefined);
    EXPECT_EQ(geo.dist, kUndefined);
}

TEST(HeliocentricToGeocentric, MatchesVectorDifference) {
    // The Earth's latitude counts: Venus near inferior conjunction magnifies it 2.5 times.
    struct Case {
        double l, b, r, earthL, earthB, earthR;
    } cases[] = {{2.1, 0.05, 1.52, 5.0, 0.0, 0.99},
                 {2.1, 0.05, 1.52, 5.0, 4.8e-6, 0.99},
                 {1.0, -0.02, 0.72, 1.0, -4.8e-6, 1.01},
                 {4.0, 0.001, 0.39, 0.9, 3e-6, 0.98}};
    // The expected value is the plain rectangular difference of the two heliocentric vectors. The
    // first two cases differ only in the Earth's latitude, so the result must follow it.
    for (const Case& c : cases) {
        EclipticPosition geo;
        ASSERT_TRUE(
            HeliocentricToGeocentric({c.l, c.b, c.r}, {c.earthL, c.earthB, c.earthR}, &geo));
        const double lon = geo.lon, lat = geo.lat, dist = geo.dist;
        const double x = c.r * std::cos(c.b) * std::cos(c.l) -
                         c.earthR * std::cos(c.earthB) * std::cos(c.earthL);
        const double y = c.r * std::cos(c.b) * std::sin(c.l) -
                         c.earthR * std::cos(c.earthB) * std::sin(c.earthL);
        const double z = c.r * std::sin(c.b) - c.earthR * std::sin(c.earthB);
        SCOPED_TRACE(c.earthB);
        EXPECT_NEAR(AngleDiff(lon, std::atan2(y, x)), 0.0, 1e-14);
        EXPECT_NEAR(lat, std::atan2(z, std::hypot(x, y)), 1e-14);
        EXPECT_NEAR(dist, std::sqrt(x * x + y * y + z * z), 1e-14);
    }
}

TEST(IsRetrogradeMotion, OuterPlanetAtOppositionAndConjunction) {
    // Circular orbits: Earth 1 au at 0.0172 rad/day, Mars 1.52 au at 0.00914 rad/day.
    const double earthL = 0.3, earthDl = 0.0172, zero = 0.0, earthR = 1.0;
    const double dl = 0.00914, r = 1.52;
    // At opposition Mars moves 1.52 · 0.00914 ≈ 0.0139 au/day against the Earth's 0.0172 in the
    // same direction, so the Earth overtakes it and its longitude decreases. At conjunction the
    // two move in opposite directions across the line of sight, and the motion is direct.
    double l = earthL;  // opposition: retrograde
    EXPECT_TRUE(IsRetrogradeMotion({l, dl, zero, zero, r, zero},
                                   {earthL, earthDl, zero, zero, earthR, zero}));
    l = earthL + kPi;  // conjunction: direct
    EXPECT_FALSE(IsRetrogradeMotion({l, dl, zero, zero, r, zero},
                                    {earthL, earthDl, zero, zero, earthR, zero}));
}

// An "hor" row holds latitude, sidereal time, α and δ, then azimuth and altitude, all in radians.
// The results must come back in hours and degrees, with the Plain kind.
TEST(EquatorialToHorizontal, MatchesErfaHd2ae) {
    for (const auto& row : Reference("hor")) {
        AngleValue az, alt;
        ASSERT_TRUE(EquatorialToHorizontal(AngleValue(row[0], AngleUnit::Radians),
                                           AngleValue(row[1], AngleUnit::Radians),
                                           AngleValue(row[2], AngleUnit::Radians),
                                           AngleValue(row[3], AngleUnit::Radians), &az, &alt));
        EXPECT_EQ(az.GetUnit(), AngleUnit::Hours);
        EXPECT_EQ(alt.GetUnit(), AngleUnit::Degrees);
        EXPECT_EQ(az.GetKind(), AngleKind::Plain);
        EXPECT_NEAR(AngleDiff(az.GetRadians(), row[4]), 0.0, 1e-11);
        EXPECT_NEAR(alt.GetRadians(), row[5], 1e-11);
    }
}

TEST(EquatorialToHorizontal, MeridianSouthOfZenithAndUndefinedInput) {
    AngleValue az, alt;
    // A sidereal time of 3 h equals α = 45°, so h = 0 and the body is on the meridian. It stands
    // 48° − 10° = 38° from the zenith, due south at 12 h.
    ASSERT_TRUE(EquatorialToHorizontal(AngleValue(48.0, AngleUnit::Degrees),
                                       AngleValue(3.0, AngleUnit::Hours),
                                       AngleValue(45.0, AngleUnit::Degrees),
                                       AngleValue(10.0, AngleUnit::Degrees), &az, &alt));
    EXPECT_NEAR(az.GetHours(), 12.0, 1e-12);
    EXPECT_NEAR(alt.GetDegrees(), 90.0 - (48.0 - 10.0), 1e-12);
    // A default AngleValue counts as undefined, so the call fails and both outputs are reset.
    EXPECT_FALSE(EquatorialToHorizontal(AngleValue(), AngleValue(3.0, AngleUnit::Hours),
                                        AngleValue(45.0, AngleUnit::Degrees),
                                        AngleValue(10.0, AngleUnit::Degrees), &az, &alt));
    EXPECT_TRUE(az.IsUndefined());
    EXPECT_TRUE(alt.IsUndefined());
}

}  // namespace
}  // namespace kv
