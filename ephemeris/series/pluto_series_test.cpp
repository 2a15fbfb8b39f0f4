#include "ephemeris/series/pluto_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kv {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

TEST(PlutoSeries, RangeOfValidity) {
    struct Case {
        double jd;
        bool accepted;
    };
    PlutoScratch scratch;
    for (Case c : {Case{369860.0, true}, Case{3401434.8, true}, Case{369859.9, false},
                   Case{3401435.0, false}}) {
        PlutoJ2000 p;
        EXPECT_EQ(ComputePlutoWithRates(c.jd, scratch, p), c.accepted) << c.jd;
        EXPECT_EQ(std::isinf(p.r), !c.accepted) << c.jd;
        EXPECT_EQ(std::isinf(p.dl), !c.accepted) << c.jd;
    }
}

TEST(PlutoSeries, RatesAreTenDayDifferences) {
    PlutoScratch scratch;
    PlutoJ2000 p;
    ASSERT_TRUE(ComputePlutoWithRates(2451545.0, scratch, p));
    double l2, b2, r2;
    ASSERT_TRUE(ComputePlutoPosition(2451555.0, scratch, l2, b2, r2));
    EXPECT_NEAR(p.dl, (std::remainder(l2 - p.l, kTwoPi)) / 10.0, 1e-15);
    EXPECT_NEAR(p.db, (b2 - p.b) / 10.0, 1e-15);
    EXPECT_NEAR(p.dr, (r2 - p.r) / 10.0, 1e-15);
    // Pluto near 30 AU, moving some 0.004 degrees a day.
    EXPECT_GT(p.r, 29.0);
    EXPECT_LT(p.r, 31.0);
    EXPECT_NEAR(p.dl * 180.0 / std::numbers::pi, 0.004, 0.003);
}

TEST(PlutoSeries, LongitudeRateAcrossZeroIsSmall) {
    // Find a ten-day step over which Pluto's direct motion carries its longitude across 0.
    PlutoScratch scratch;
    double previous = -1.0;
    double crossing = 0.0;
    for (double jd = 2305447.5; jd < 2451545.0 && crossing == 0.0; jd += 10.0) {
        double l, b, r;
        ASSERT_TRUE(ComputePlutoPosition(jd, scratch, l, b, r));
        l = std::fmod(std::fmod(l, kTwoPi) + kTwoPi, kTwoPi);
        if (previous > 6.0 && l < 0.3) crossing = jd - 10.0;
        previous = l;
    }
    ASSERT_NE(crossing, 0.0);
    PlutoJ2000 p;
    ASSERT_TRUE(ComputePlutoWithRates(crossing, scratch, p));
    EXPECT_GT(p.l, 6.0);
    EXPECT_GT(p.dl, 0.0);
    EXPECT_LT(p.dl, 0.001);
}

}  // namespace
}  // namespace kv
