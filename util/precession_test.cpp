#include "util/precession.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "util/coordinates.h"
#include "util/guarded_math.h"
#include "util/precession_reference_rows.h"

namespace kv {
namespace {

constexpr double kArcsec = kPi / 180.0 / 3600.0;
constexpr double kJ2000 = 2451545.0;

using kv::testing::AngleDiff;

std::vector<std::vector<double>> Reference(const std::string& kind) {
    return kv::testing::PrecessionReference(kind);
}

TEST(MeanObliquity, MatchesIau1980) {
    EXPECT_NEAR(MeanObliquity(kJ2000), 84381.448 * kArcsec, 1e-15);
    EXPECT_NEAR(RadiansToDegrees(MeanObliquity(kJ2000)), 23.439291111, 1e-9);
    // The coefficients are the IAU 1980 ones rescaled to millennia: no difference but
    // rounding. The two-epoch form gives the obliquity at jd1 from any jd0, but its
    // printed -0.117 T t stands for the exact -0.118 T t: 0.001 T t" apart.
    auto twoEpochTolerance = [](double jd0, double jd1) {
        const double T = (jd0 - kJ2000) / 365250.0, t = (jd1 - jd0) / 365250.0;
        return (0.001 * std::fabs(T * t) + 1e-6) * kArcsec;
    };
    for (const auto& row : Reference("obl")) {
        EXPECT_NEAR(MeanObliquity(row[0]), row[1], 1e-6 * kArcsec) << row[0];
        EXPECT_NEAR(MeanObliquityBetween(2305447.5, row[0]), row[1],
                    twoEpochTolerance(2305447.5, row[0]));
        EXPECT_NEAR(MeanObliquityBetween(row[0], kJ2000), MeanObliquity(kJ2000),
                    twoEpochTolerance(row[0], kJ2000));
        EXPECT_EQ(MeanObliquityBetween(row[0], row[0]), MeanObliquity(row[0]));
    }
}

TEST(EquatorialPrecession, MatchesIau1976WithinThePrintedZetaCoefficient) {
    for (const auto& row : Reference("prec")) {
        const double jd0 = row[0], jd1 = row[1];
        double theta, zeta, z;
        ASSERT_TRUE(GetChangeEquatorialReferenceCoeff(jd0, jd1, &theta, &zeta, &z));
        const double T = (jd0 - kJ2000) / 365250.0, t = (jd1 - jd0) / 365250.0;
        // zeta carries -0.345 T t^2 where IAU 1976 has -0.344 T t^2 (in millennia).
        const double zetaTolerance = (0.001 * std::fabs(T) * t * t + 1e-6) * kArcsec;
        SCOPED_TRACE(std::to_string(jd0) + " -> " + std::to_string(jd1));
        EXPECT_NEAR(zeta, row[2], zetaTolerance);
        EXPECT_NEAR(z, row[3], 1e-6 * kArcsec);
        EXPECT_NEAR(theta, row[4], 1e-6 * kArcsec);
        EXPECT_EQ(PrecessionAngleZeta(jd0, jd1), zeta);
        EXPECT_EQ(PrecessionAngleZ(jd0, jd1), z);
        EXPECT_EQ(PrecessionAngleTheta(jd0, jd1), theta);
    }
}

TEST(EclipticPrecession, AgreesWithTheEquatorialRoute) {
    // ERFA has no Lieske ecliptic quantities: the reference goes ecliptic -> equator
    // (IAU 1980 obliquity) -> IAU 1976 rotation -> ecliptic. Both are Lieske's, so
    // within 500 years of J2000 they agree to the rounding of the printed coefficients
    // (0.0005" each): a few milliarcseconds. Over a millennium and more the two sets,
    // each cut after t^3, part by the omitted higher-order terms: up to half an arcsecond.
    for (const auto& row : Reference("eclp")) {
        const double jd0 = row[0], jd1 = row[1];
        const bool nearJ2000 = std::fabs(jd0 - kJ2000) <= 182625.0 &&
                               std::fabs(jd1 - kJ2000) <= 182625.0;
        const double tolerance = (nearJ2000 ? 5e-3 : 1.0) * kArcsec;
        const double lon = row[2], lat = row[3], dist = 2.5;
        EclipticPosition out;
        ASSERT_TRUE(PrecessEclipticCoordinates(jd0, jd1, {lon, lat, dist}, &out));
        const double lonOut = out.lon, latOut = out.lat, distOut = out.dist;
        SCOPED_TRACE(std::to_string(jd0) + " -> " + std::to_string(jd1));
        EXPECT_NEAR(AngleDiff(lonOut, row[4]) * std::cos(lat), 0.0, tolerance);
        EXPECT_NEAR(latOut, row[5], tolerance);
        EXPECT_GE(lonOut, 0.0);
        EXPECT_LT(lonOut, kTwoPi);
        EXPECT_EQ(distOut, dist);
        // Angles given by the caller are used as they are.
        double bigPi, smallPi, p;
        ASSERT_TRUE(EclipticPrecessionAngles(jd0, jd1, &bigPi, &smallPi, &p));
        const EclipticPrecession angles{bigPi, smallPi, p};
        EclipticPosition given;
        PrecessEclipticCoordinates(0.0, 0.0, {lon, lat, dist}, &given, &angles);
        EXPECT_EQ(given.lon, lonOut);
        EXPECT_EQ(given.lat, latOut);
    }
}

TEST(EclipticPrecession, SameEpochIsIdentity) {
    double bigPi, smallPi, p;
    EclipticPrecessionAngles(2460000.5, 2460000.5, &bigPi, &smallPi, &p);
    EXPECT_EQ(smallPi, 0.0);
    EXPECT_EQ(p, 0.0);
    EXPECT_NEAR(PrecessionAngleBigPi(kJ2000, kJ2000), 629554.982 * kArcsec, 1e-15);
    const double lon = -0.25, lat = 0.3, dist = 1.0;
    EclipticPosition out;
    PrecessEclipticCoordinates(2460000.5, 2460000.5, {lon, lat, dist}, &out);
    EXPECT_NEAR(out.lon, kTwoPi - 0.25, 1e-14);
    EXPECT_NEAR(out.lat, 0.3, 1e-14);
}

TEST(EquatorialPrecession, RotatesPositionAndVelocity) {
    const double jd0 = 2415020.0, jd1 = 2469807.5;
    double zeta = 0, z = 0, theta = 0;
    for (const auto& row : Reference("prec"))
        if (row[0] == jd0 && row[1] == jd1) zeta = row[2], z = row[3], theta = row[4];
    const double x = 0.3, y = -0.8, zz = 0.52, vx = 0.01, vy = 0.002, vz = -0.003;
    const auto values = [](const RectangularState& s) {
        return std::array<double, 6>{s.x, s.y, s.z, s.vx, s.vy, s.vz};
    };
    RectangularState out;
    ASSERT_TRUE(changeEquatorialCoordinateReference(jd0, jd1, {x, y, zz, vx, vy, vz}, &out));
    std::array<double, 6> o = values(out);
    // The same rotation from the reference angles, with the standard matrix
    // Rz(-z) Ry(theta) Rz(-zeta).
    const EquatorialPrecession angles{theta, zeta, z};
    changeEquatorialCoordinateReference(jd0, jd1, {x, y, zz, vx, vy, vz}, &out, &angles);
    const std::array<double, 6> withAngles = values(out);
    const double cz = std::cos(z), sz = std::sin(z), ct = std::cos(theta), st = std::sin(theta),
                 ce = std::cos(zeta), se = std::sin(zeta);
    const double a1 = ce * x - se * y, b1 = se * x + ce * y;
    const double a2 = ct * a1 - st * zz, c2 = st * a1 + ct * zz;
    EXPECT_NEAR(withAngles[0], cz * a2 - sz * b1, 1e-15);
    EXPECT_NEAR(withAngles[1], sz * a2 + cz * b1, 1e-15);
    EXPECT_NEAR(withAngles[2], c2, 1e-15);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(o[i], withAngles[i], 1e-11);
    EXPECT_NEAR(std::hypot(o[3], o[4], o[5]), std::hypot(vx, vy, vz), 1e-15);

    const double undefined = kUndefined;
    EXPECT_FALSE(
        changeEquatorialCoordinateReference(jd0, jd1, {x, undefined, zz, vx, vy, vz}, &out));
    o = values(out);
    for (double v : o) EXPECT_EQ(v, kUndefined);
}

}  // namespace
}  // namespace kv
