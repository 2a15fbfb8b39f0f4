/*
 * Checks that ComputePlutoPair accepts instants just inside the validity range and rejects those
 * just outside. It also checks that the second position equals a direct ComputePlutoPosition ten
 * days later, with a plausible distance and daily motion at J2000.
 */
#include "ephemeris/series/pluto_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kv {
namespace {

TEST(PlutoSeries, RangeOfValidity) {
    struct Case {
        double jd;
        bool accepted;
    };
    PlutoScratch scratch;
    // The cases straddle both bounds by fractions of a day: 369860.0 lies 0.076 days inside the
    // first bound and 369859.9 lies 0.024 days before it.
    for (Case c : {Case{369860.0, true}, Case{3401434.8, true}, Case{369859.9, false},
                   Case{3401435.0, false}}) {
        PlutoEcliptic first, second;
        EXPECT_EQ(ComputePlutoPair(c.jd, scratch, first, second), c.accepted) << c.jd;
        EXPECT_EQ(first.valid, c.accepted) << c.jd;
        EXPECT_EQ(std::isinf(first.r), !c.accepted) << c.jd;
        EXPECT_EQ(second.valid, c.accepted) << c.jd;
    }
}

TEST(PlutoSeries, PairIsTenDaysApart) {
    PlutoScratch scratch;
    PlutoEcliptic first, second;
    ASSERT_TRUE(ComputePlutoPair(2451545.0, scratch, first, second));
    double l, b, r;
    ASSERT_TRUE(ComputePlutoPosition(2451555.0, scratch, l, b, r));
    // remainder compares the longitudes across the wrap, because the pair's longitude is reduced
    // by Mod2Pi and the direct result is not.
    EXPECT_NEAR(std::remainder(second.l - l, 2.0 * std::numbers::pi), 0.0, 1e-15);
    EXPECT_EQ(second.b, b);
    EXPECT_EQ(second.r, r);
    EXPECT_GE(first.l, 0.0);
    EXPECT_LT(first.l, 2.0 * std::numbers::pi);
    // Near 30 AU, moving some 0.004 degrees a day.
    EXPECT_GT(first.r, 29.0);
    EXPECT_LT(first.r, 31.0);
    // The ten-day change in longitude, turned into degrees a day.
    EXPECT_NEAR(std::remainder(second.l - first.l, 2.0 * std::numbers::pi) / 10.0 * 180.0 / std::numbers::pi,
                0.004, 0.003);
}

}  // namespace
}  // namespace kv
