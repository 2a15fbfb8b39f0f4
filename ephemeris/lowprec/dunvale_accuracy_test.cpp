// The series against published reference values: VSOP87D heliocentric positions of date
// (vsop87.chk of the VSOP87 distribution) and the ELP2000-82B check values for the Moon.
// Tolerances sit a little above the theory's largest errors over 1800-2200: 20" for the
// Sun (Earth), 1' for Mercury to Uranus and the Moon, 5' for Neptune.

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ephemeris/lowprec/lowprec_state.h"
#include "ephemeris/module_common.h"
#include "util/guarded_math.h"
#include "util/precession.h"

namespace kv {
namespace {

constexpr double kArcsec = kPi / 180.0 / 3600.0;
constexpr double kKmPerAu = 149597870.7;
constexpr double kFirstReferenceJd = 2378495.0;  // 1800, first VSOP87 check date used

struct VsopPoint {
    std::string body;
    double jd;
    double l, b, r;
    double dl, db, dr;
};

std::vector<VsopPoint> ReadVsop87D() {
    std::ifstream in(KV_TESTDATA_DIR "/vsop87.chk");
    EXPECT_TRUE(in.good());
    std::vector<VsopPoint> points;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream head(line);
        std::string version, body, jdText;
        head >> version >> body >> jdText;
        if (version != "VSOP87D") continue;
        VsopPoint p;
        p.body = body;
        p.jd = std::stod(jdText.substr(2));
        std::string values, derivatives, tag, unit;
        std::getline(in, values);
        std::getline(in, derivatives);
        std::istringstream v(values), d(derivatives);
        v >> tag >> p.l >> unit >> tag >> p.b >> unit >> tag >> p.r;
        d >> tag >> p.dl >> unit >> tag >> p.db >> unit >> tag >> p.dr;
        points.push_back(p);
    }
    return points;
}

struct Tolerance {
    int32_t body;
    double arcsec;
};

const std::map<std::string, Tolerance> kBodies = {
    {"MERCURY", {ephemeris::kMercury, 75}}, {"VENUS", {ephemeris::kVenus, 75}},
    {"EARTH", {ephemeris::kEarth, 25}},     {"MARS", {ephemeris::kMars, 75}},
    {"JUPITER", {ephemeris::kJupiter, 75}}, {"SATURN", {ephemeris::kSaturn, 75}},
    {"URANUS", {ephemeris::kUranus, 75}},   {"NEPTUNE", {ephemeris::kNeptune, 330}},
};

TEST(DunvaleAccuracy, HeliocentricAgainstVsop87D) {
    int checked = 0;
    for (const VsopPoint& p : ReadVsop87D()) {
        if (p.jd < kFirstReferenceJd) continue;
        const Tolerance tol = kBodies.at(p.body);
        vfp::HelioPosition h;
        ASSERT_TRUE(dunvale::HelioPositionOf(tol.body, p.jd, &h));
        SCOPED_TRACE(p.body + " JD " + std::to_string(p.jd));
        const double limit = tol.arcsec * kArcsec;
        EXPECT_NEAR(std::remainder(h.lon - p.l, kTwoPi), 0.0, limit);
        EXPECT_NEAR(h.lat, p.b, limit);
        // The radius error of a theory of this accuracy corresponds to the same angle
        // seen from the Sun.
        EXPECT_NEAR(h.r, p.r, 2 * p.r * limit + 2e-5);
        // The longitude rate is the change over the next day, not the derivative: within
        // 2%. (The radius rate is not compared: over a day Mercury's changes by half of
        // itself.)
        EXPECT_NEAR(h.dLon, p.dl, 0.02 * std::fabs(p.dl) + 1e-6);
        ++checked;
    }
    EXPECT_EQ(checked, 8 * 3);
}

// ELP2000-82B check values: geocentric rectangular coordinates (km) in the mean ecliptic
// and equinox of J2000; the series' values of date are precessed to J2000 to compare.
TEST(DunvaleAccuracy, MoonAgainstElp2000) {
    std::ifstream in(KV_SOURCE_DIR "/ephemeris/testdata/elp82b_check_values.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        double jd, prec, x, y, z;
        std::string date;
        words >> jd >> date >> prec >> x >> y >> z;
        if (prec != 0.0) continue;
        const double refLon = Mod2Pi(std::atan2(y, x));
        const double refLat = std::atan2(z, std::hypot(x, y));
        const double refDist = std::sqrt(x * x + y * y + z * z) / kKmPerAu;

        vfp::ArgumentCache cache;
        const vfp::GeoPosition moon = vfp::VfpMoon(cache, jd);
        EclipticPosition j2000;
        PrecessEclipticCoordinates(jd, 2451545.0, {moon.lon, moon.lat, moon.r}, &j2000);
        const double lon = j2000.lon, lat = j2000.lat, dist = j2000.dist;
        SCOPED_TRACE(date);
        EXPECT_NEAR(std::remainder(lon - refLon, kTwoPi), 0.0, 75 * kArcsec);
        EXPECT_NEAR(lat, refLat, 75 * kArcsec);
        // About 1e-4 of the distance (some 40 km) at this accuracy.
        EXPECT_NEAR(dist, refDist, 1.5e-4 * refDist);
        ++checked;
    }
    EXPECT_EQ(checked, 5);
}

}  // namespace
}  // namespace kv
