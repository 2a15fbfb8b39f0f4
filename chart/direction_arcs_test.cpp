#include "chart/direction_arcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kv {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kEps = 23.44 * kPi / 180;

double Rad(double degrees) {
    return degrees * kPi / 180;
}
double Deg(double radians) {
    return radians * 180 / kPi;
}
double Reduce(double x, double turn) {
    return x - turn * std::floor(x / turn);
}

// Right ascension and declination of an ecliptic point of latitude 0, written out here so
// that the arcs are checked against the textbook relations rather than our transform.
double RightAscension(double lon) {
    return Reduce(std::atan2(std::cos(kEps) * std::sin(lon), std::cos(lon)), 2 * kPi);
}
double Declination(double lon) {
    return std::asin(std::sin(kEps) * std::sin(lon));
}

TEST(DirectionArcTest, WorkedExampleOfBothMethods) {
    double arc = 0;
    ASSERT_TRUE(PrimaryDirectionArc(&arc, {Rad(30), 0}, {Rad(60), 0}, {0, Rad(45), kEps}, 0));
    EXPECT_NEAR(arc, 27.214, 0.001);
    ASSERT_TRUE(PrimaryDirectionArcCampanus(&arc, {Rad(30), 0}, {Rad(60), 0}, {0, Rad(45), kEps}));
    EXPECT_NEAR(arc, 26.166, 0.001);
}

// A significator on the upper meridian is reached when the promissor culminates: the arc is
// the difference of right ascensions, whichever method.
TEST(DirectionArcTest, CulminatingSignificatorGivesTheDifferenceOfRightAscensions) {
    const struct {
        double lonA, lonB, phi;
    } cases[] = {{30, 60, 45}, {100, 200, 30}, {250, 10, -35}, {200, 330, 52}, {350, 5, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lonA << " " << c.lonB << " " << c.phi);
        const double ramc = RightAscension(Rad(c.lonA));
        const double expected = Deg(Reduce(RightAscension(Rad(c.lonB)) - ramc, 2 * kPi));
        double arc = -5;
        ASSERT_TRUE(PrimaryDirectionArc(&arc, {Rad(c.lonA), 0}, {Rad(c.lonB), 0},
                                        {ramc, Rad(c.phi), kEps}, 0));
        EXPECT_NEAR(arc, expected, 1e-9);
        ASSERT_TRUE(PrimaryDirectionArcCampanus(&arc, {Rad(c.lonA), 0}, {Rad(c.lonB), 0},
                                                {ramc, Rad(c.phi), kEps}));
        EXPECT_NEAR(arc, expected, 1e-9);
    }
}

// After the sky turns by the Placidus arc, the promissor stands at the same fraction of its
// semi-arc (diurnal above the horizon, nocturnal below, from the corresponding meridian) as
// the significator did at birth.
TEST(DirectionArcTest, PlacidusArcBringsThePromissorToTheSignificatorsSemiArcFraction) {
    int below = 0;
    for (double phi : {-50.0, -20.0, 15.0, 40.0, 58.0})
        for (double ramcDeg = 0; ramcDeg < 360; ramcDeg += 45)
            for (double lonA = 5; lonA < 360; lonA += 70)
                for (double lonB = 20; lonB < 360; lonB += 85) {
                    SCOPED_TRACE(testing::Message()
                                 << phi << " " << ramcDeg << " " << lonA << " " << lonB);
                    const double p = Rad(phi), ramc = Rad(ramcDeg);
                    const double aA = RightAscension(Rad(lonA)), dA = Declination(Rad(lonA));
                    const double aB = RightAscension(Rad(lonB)), dB = Declination(Rad(lonB));
                    const double altitude = std::sin(p) * std::sin(dA) +
                                            std::cos(p) * std::cos(dA) * std::cos(ramc - aA);
                    const bool day = altitude >= 0;
                    below += day ? 0 : 1;
                    const double meridian = day ? ramc : ramc + kPi;
                    auto fraction = [&](double ra, double dec, double m) {
                        double md = Reduce(ra - m + kPi, 2 * kPi) - kPi;
                        const double ad = std::asin(std::tan(dec) * std::tan(p));
                        return md / (kPi / 2 + (day ? ad : -ad));
                    };
                    double arc = 0;
                    ASSERT_TRUE(PrimaryDirectionArc(&arc, {Rad(lonA), 0}, {Rad(lonB), 0},
                                                    {ramc, p, kEps}, 0));
                    ASSERT_GE(arc, 0);
                    ASSERT_LT(arc, 360);
                    const double target = fraction(aA, dA, meridian);
                    const double moved = fraction(aB, dB, meridian + Rad(arc));
                    EXPECT_NEAR(moved, target, 1e-9);
                }
    EXPECT_GT(below, 0);
}

TEST(DirectionArcTest, KeyTurnsPlacidusDegreesIntoYearsButNotCampanus) {
    const double key = Rad(0.9856);
    double plain = 0, keyed = 0;
    ASSERT_TRUE(PrimaryDirectionArc(&plain, {Rad(30), 0}, {Rad(60), 0}, {0, Rad(45), kEps}, 0));
    ASSERT_TRUE(PrimaryDirectionArc(&keyed, {Rad(30), 0}, {Rad(60), 0}, {0, Rad(45), kEps}, key));
    EXPECT_NEAR(keyed, plain / 0.9856, 1e-9);
    ASSERT_TRUE(PrimaryDirectionArc(&keyed, {Rad(30), 0}, {Rad(60), 0}, {0, Rad(45), kEps}, -key));
    EXPECT_DOUBLE_EQ(keyed, plain);
}

TEST(DirectionArcTest, FailuresAndDegenerateCases) {
    double arc = 7;
    // The same point: arc 0 at once, whatever the sky.
    EXPECT_TRUE(
        PrimaryDirectionArc(&arc, {Rad(40), Rad(2)}, {Rad(40), Rad(2)}, {1e300, 0, kEps}, 0));
    EXPECT_EQ(arc, 0);
    arc = 7;
    EXPECT_TRUE(PrimaryDirectionArcCampanus(&arc, {Rad(40), 0}, {Rad(40), 0}, {0, Rad(45), kEps}));
    EXPECT_EQ(arc, 0);

    // At 70 degrees north, the summer solstice point never sets: no semi-arc, as significator
    // or as promissor.
    EXPECT_FALSE(PrimaryDirectionArc(&arc, {Rad(90), 0}, {Rad(200), 0}, {0, Rad(70), kEps}, 0));
    EXPECT_EQ(arc, -1);
    arc = 7;
    EXPECT_FALSE(PrimaryDirectionArc(&arc, {Rad(200), 0}, {Rad(90), 0}, {0, Rad(70), kEps}, 0));
    EXPECT_EQ(arc, -1);

    // Undefined positions.
    const double inf = std::numeric_limits<double>::infinity();
    arc = 7;
    EXPECT_FALSE(PrimaryDirectionArc(&arc, {inf, 0}, {Rad(10), 0}, {0, Rad(45), kEps}, 0));
    EXPECT_EQ(arc, -1);
    arc = 7;
    EXPECT_FALSE(
        PrimaryDirectionArcCampanus(&arc, {Rad(10), 0}, {Rad(20), inf}, {0, Rad(45), kEps}));
    EXPECT_EQ(arc, -1);
    EXPECT_FALSE(PrimaryDirectionArc(nullptr, {Rad(10), 0}, {Rad(20), 0}, {0, Rad(45), kEps}, 0));
    EXPECT_FALSE(
        PrimaryDirectionArcCampanus(nullptr, {Rad(10), 0}, {Rad(20), 0}, {0, Rad(45), kEps}));

    // On the equator the Campanus pole ratio is 0/0: true, but with an arc no age range holds.
    for (double ramc : {0.0, 1.0, 4.0}) {
        ASSERT_TRUE(PrimaryDirectionArcCampanus(&arc, {Rad(30), 0}, {Rad(60), 0}, {ramc, 0, kEps}));
        EXPECT_FALSE(arc >= 0 && arc <= 360) << arc;
    }
}

TEST(DirectionArcTest, AspectPoints) {
    double lon = 0, lat = 0;
    // Without latitude: the body's longitude plus the aspect, on the ecliptic.
    ASSERT_TRUE(ComputeAspectPoint(false, &lon, Rad(350), Rad(4), Rad(60), &lat));
    EXPECT_NEAR(lon, Rad(50), 1e-12);
    EXPECT_EQ(lat, 0);
    ASSERT_TRUE(ComputeAspectPoint(false, &lon, Rad(10), 0, Rad(-90), &lat));
    EXPECT_NEAR(lon, Rad(280), 1e-12);

    // With latitude: the conjunction is the body's own place; any other aspect is the point
    // of the ecliptic at that great-circle distance, on the aspect's side.
    ASSERT_TRUE(ComputeAspectPoint(true, &lon, Rad(100), Rad(5), 0, &lat));
    EXPECT_EQ(lon, Rad(100));
    EXPECT_EQ(lat, Rad(5));
    for (double aspect : {60.0, -60.0, 90.0, 120.0, -150.0}) {
        SCOPED_TRACE(aspect);
        const double bodyLon = Rad(100), bodyLat = Rad(5);
        ASSERT_TRUE(ComputeAspectPoint(true, &lon, bodyLon, bodyLat, Rad(aspect), &lat));
        EXPECT_EQ(lat, 0);
        const double distance = std::acos(std::cos(bodyLat) * std::cos(lon - bodyLon));
        EXPECT_NEAR(Deg(distance), std::fabs(aspect), 1e-9);
        EXPECT_EQ(std::sin(lon - bodyLon) > 0, aspect > 0);
    }

    // No ecliptic point lies 180 degrees from a body off the ecliptic: the farthest is taken.
    ASSERT_TRUE(ComputeAspectPoint(true, &lon, Rad(100), Rad(5), Rad(180), &lat));
    EXPECT_NEAR(lon, Rad(280), 1e-12);

    lon = lat = 3;
    EXPECT_FALSE(ComputeAspectPoint(true, &lon, 0, kPi / 2, Rad(60), &lat));
    EXPECT_FALSE(ComputeAspectPoint(false, &lon, 0, -kPi / 2, Rad(60), &lat));
    EXPECT_FALSE(ComputeAspectPoint(true, &lon, 0, std::nan(""), Rad(60), &lat));
    EXPECT_EQ(lon, 3);
    EXPECT_FALSE(ComputeAspectPoint(true, nullptr, 0, 0, Rad(60), &lat));
    EXPECT_FALSE(ComputeAspectPoint(true, &lon, 0, 0, Rad(60), nullptr));
}

}  // namespace
}  // namespace kv
