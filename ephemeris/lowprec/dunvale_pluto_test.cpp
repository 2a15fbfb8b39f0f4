// Pluto has no VSOP87 check values: it is compared with the series module's Pluto
// theory, accurate to arcseconds, referred to J2000. The low-precision series is a
// coarse one: errors up to about 24' over 1800-2200.

#include <cmath>

#include <gtest/gtest.h>

#include "ephemeris/lowprec/lowprec_state.h"
#include "ephemeris/module_common.h"
#include "ephemeris/series/pluto_series.h"
#include "util/guarded_math.h"
#include "util/precession.h"

namespace kv {
namespace {

constexpr double kArcmin = kPi / 180.0 / 60.0;

TEST(DunvaleAccuracy, PlutoAgainstTheSeriesModule) {
    PlutoScratch scratch;
    // Every 20 years from 1800 to 2200.
    for (double jd = 2378496.5; jd <= 2524594.5; jd += 20 * 365.25) {
        vfp::HelioPosition h;
        ASSERT_TRUE(dunvale::HelioPositionOf(ephemeris::kPluto, jd, &h));
        EclipticPosition j2000;
        PrecessEclipticCoordinates(jd, 2451545.0, {h.lon, h.lat, h.r}, &j2000);
        const double lon = j2000.lon, lat = j2000.lat, dist = j2000.dist;
        double refLon, refLat, refDist;
        ASSERT_TRUE(ComputePlutoPosition(jd, scratch, refLon, refLat, refDist));
        SCOPED_TRACE(jd);
        EXPECT_NEAR(std::remainder(lon - refLon, kTwoPi) * std::cos(lat), 0.0, 26 * kArcmin);
        EXPECT_NEAR(lat, refLat, 26 * kArcmin);
        EXPECT_NEAR(dist, refDist, 26 * kArcmin * refDist);
    }
}

}  // namespace
}  // namespace kv
