#pragma once

// Frame helpers for the accuracy tests: ecliptic precession (Lieske 1977) and the published
// rotations from each theory's J2000 ecliptic to the FK5 equator.

#include <cmath>
#include <fstream>
#include <utility>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/series/series_arrays.h"

namespace kv::test {

// The positions of the multiples whose product a node is, first factor first (a term's node is
// given as a pair offset, see series_arrays.h).
inline std::vector<int> NodeFactors(const SeriesNodes& nodes, int pairOffset) {
    const int node = pairOffset / 2;
    for (int r = 0; r < nodes.runCount; ++r) {
        const SeriesNodeRun& run = nodes.runs[r];
        if (node < run.start || node >= run.start + run.count) continue;
        std::vector<int> factors;
        if (!run.leaf) factors = NodeFactors(nodes, nodes.parent[node]);
        factors.push_back(nodes.factor[node] / 2);
        return factors;
    }
    return {};
}


constexpr double kArcsecond = std::numbers::pi / 648000.0;

struct Vec3 {
    double x, y, z;
};

inline Vec3 SphericalToRectangular(double lon, double lat, double r) {
    return {r * std::cos(lat) * std::cos(lon), r * std::cos(lat) * std::sin(lon), r * std::sin(lat)};
}

// Ecliptic longitude and latitude from the mean ecliptic and equinox of jd0 to those of jd1.
inline void PrecessEcliptic(double jd0, double jd1, double& lon, double& lat) {
    const double T = (jd0 - 2451545.0) / 365250.0;
    const double t = (jd1 - jd0) / 365250.0;
    const double bigPi = (629554.982 + 32894.789 * T + 60.622 * T * T +
                          (-8698.089 - 50.491 * T) * t + 3.536 * t * t) * kArcsecond;
    const double smallPi = ((470.029 - 6.603 * T + 0.598 * T * T) * t +
                            (-3.302 + 0.598 * T) * t * t + 0.060 * t * t * t) * kArcsecond;
    const double p = ((50290.966 + 222.226 * T - 0.042 * T * T) * t +
                      (111.113 - 0.042 * T) * t * t - 0.006 * t * t * t) * kArcsecond;
    const double d = bigPi - lon;
    const double sinLat = std::sin(smallPi) * std::cos(lat) * std::sin(d) +
                          std::cos(smallPi) * std::sin(lat);
    const double a = std::atan2(std::cos(smallPi) * std::cos(lat) * std::sin(d) -
                                    std::sin(smallPi) * std::sin(lat),
                                std::cos(d) * std::cos(lat));
    lon = bigPi + p - a;
    lat = std::asin(sinLat);
}

// VSOP87 J2000 ecliptic to FK5 equator (the VSOP87 notice).
inline Vec3 VsopToFk5(const Vec3& v) {
    return {v.x + 0.000000440360 * v.y - 0.000000190919 * v.z,
            -0.000000479966 * v.x + 0.917482137087 * v.y - 0.397776982902 * v.z,
            0.397776982902 * v.y + 0.917482137087 * v.z};
}

// ELP2000-82B J2000 ecliptic to FK5 equator (section 8 of its notice).
inline Vec3 ElpToFk5(const Vec3& v) {
    return {v.x + 0.000000437913 * v.y - 0.000000189859 * v.z,
            -0.000000477299 * v.x + 0.917482137607 * v.y - 0.397776981701 * v.z,
            0.397776981701 * v.y + 0.917482137607 * v.z};
}

// The notice's rotation from the ecliptic of date and departure point of J2000 to the inertial
// mean ecliptic and equinox of J2000 (Laskar's P and Q; T in Julian centuries).
inline Vec3 DeparturePointToJ2000(const Vec3& v, double T) {
    const double p = (((((0.463486e-14 * T - 0.2507948e-11) * T - 0.5417367e-9) * T +
                        0.47020439e-6) * T + 0.10180391e-4) * T);
    const double q = (((((-0.320334e-14 * T - 0.1371808e-11) * T + 0.1265417e-8) * T +
                        0.12372674e-6) * T - 0.113469002e-3) * T);
    const double ra = 2.0 * std::sqrt(1.0 - p * p - q * q);
    return {(1.0 - 2.0 * p * p) * v.x + 2.0 * p * q * v.y + p * ra * v.z,
            2.0 * p * q * v.x + (1.0 - 2.0 * q * q) * v.y - q * ra * v.z,
            -p * ra * v.x + q * ra * v.y + (1.0 - 2.0 * p * p - 2.0 * q * q) * v.z};
}

inline double Component(const Vec3& v, int axis) { return axis == 1 ? v.x : axis == 2 ? v.y : v.z; }

// Difference of two angles in arcseconds, wrapped to (-648000, 648000].
inline double AngleDifferenceArcsec(double a, double b) {
    double d = std::remainder(a - b, 2.0 * std::numbers::pi);
    return d / kArcsecond;
}

inline std::string TestDataPath(const char* name) { return std::string(KV_TESTDATA_DIR) + "/" + name; }

// JPL DE405 test points (testpo.405): geometric positions in AU on the FK5 (ICRF) equator of
// J2000, one coordinate a line.
constexpr double kDe405KmPerAu = 149597870.691;

struct TestPoint {
    double jd;
    int target;  // 1-9 Mercury to Pluto, 10 Moon
    int centre;  // 11 Sun, 3 Earth
    int axis;    // 1 x, 2 y, 3 z
    double value;
};

inline std::vector<TestPoint> ReadTestPoints() {
    std::ifstream in(TestDataPath("testpo405_subset.txt"));
    std::vector<TestPoint> points;
    std::string line;
    bool data = false;
    while (std::getline(in, line)) {
        if (!data) {
            data = line.rfind("EOT", 0) == 0;
            continue;
        }
        std::istringstream s(line);
        int de;
        std::string date;
        TestPoint p{};
        if (s >> de >> date >> p.jd >> p.target >> p.centre >> p.axis >> p.value) points.push_back(p);
    }
    return points;
}


// Error of one coordinate as an angle seen from the centre, arcseconds.
inline double ComponentErrorArcsec(const Vec3& got, const TestPoint& p) {
    const double r = std::sqrt(got.x * got.x + got.y * got.y + got.z * got.z);
    return std::fabs(Component(got, p.axis) - p.value) / r / kArcsecond;
}

}  // namespace kv::test
