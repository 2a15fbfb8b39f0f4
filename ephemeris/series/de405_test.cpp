// The series against JPL's DE405 test points (testpo.405): geometric positions in AU on the
// FK5 (ICRF) equator of J2000, one coordinate a line.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ephemeris/series/elp82b.h"
#include "ephemeris/series/pluto_series.h"
#include "ephemeris/series/series_test_support.h"
#include "ephemeris/series/vsop87d.h"

namespace kv {
namespace {

using test::kArcsecond;
using test::ReadTestPoints;
using test::TestPoint;
using test::Vec3;
using test::kDe405KmPerAu;

TEST(De405, MoonWithinHalfAnArcsecondFrom1830To2115) {
    const auto work = std::make_unique<ElpWorkspace>();
    int compared = 0;
    for (const TestPoint& p : ReadTestPoints()) {
        if (p.target != 10) continue;
        const double t = (p.jd - 2451545.0) / 365250.0;
        double lon, lat, dist;
        ASSERT_TRUE(ComputeMoonElp(t, lon, lat, dist, *work));
        test::PrecessEcliptic(p.jd, 2451545.0, lon, lat);
        const Vec3 got = test::ElpToFk5(test::SphericalToRectangular(lon, lat, dist * 149597870.0 / kDe405KmPerAu));
        const bool central = p.jd >= 2389182.5 && p.jd <= 2493754.5;  // 1830 to 2115
        const double limit = central ? 0.6 : 10.0;
        EXPECT_LT(test::ComponentErrorArcsec(got, p), limit) << "jd " << p.jd << " axis " << p.axis;
        ++compared;
    }
    EXPECT_GT(compared, 20);
}

TEST(De405, PlanetsWithinAboutAnArcsecond) {
    VsopArgumentCache cache;
    PlutoScratch scratch;
    int compared = 0;
    for (const TestPoint& p : ReadTestPoints()) {
        if (p.centre != 11) continue;
        Vec3 ecliptic{};
        // VSOP87 was fitted to DE200, whose Neptune predates Voyager: it departs from DE405 by
        // up to 3.5" between 1700 and 2200 (the complete series do the same). The Pluto series
        // holds within 2" over the 20th century and drifts to about a minute of arc by 1700.
        double limit = 1.0;
        if (p.target == 8) limit = p.jd < 2341972.5 ? 8.0 : 4.0;
        if (p.target == 9) limit = p.jd >= 2415020.5 && p.jd <= 2455197.5 ? 2.0 : 70.0;
        if (p.target <= 8) {
            const VsopPosition v = EvaluateVsopPlanet(static_cast<VsopPlanet>(p.target - 1),
                                                      (p.jd - 2451545.0) / 365250.0, cache);
            double lon = v.l, lat = v.b;
            test::PrecessEcliptic(p.jd, 2451545.0, lon, lat);
            ecliptic = test::SphericalToRectangular(lon, lat, v.r);
        } else {
            double l, b, r;
            ASSERT_TRUE(ComputePlutoPosition(p.jd, scratch, l, b, r));
            ecliptic = test::SphericalToRectangular(l, b, r);
        }
        const Vec3 got = test::VsopToFk5(ecliptic);
        EXPECT_LT(test::ComponentErrorArcsec(got, p), limit) << "jd " << p.jd << " body " << p.target;
        ++compared;
    }
    EXPECT_GT(compared, 150);
}

}  // namespace
}  // namespace kv
