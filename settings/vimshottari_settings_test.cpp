/*
 * Checks the default cycle's base date, totals, period lengths and lords, then the sub-period
 * search, comparison after a change and after Assign, and what Clear leaves.
 */
#include "settings/vimshottari_settings.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

TEST(VimshottariSettings, DefaultCycle) {
    auto v = std::make_unique<VimshottariSettings>();
    // -134-02-03 12:00 of the Julian calendar is JD 1672148.0.
    EXPECT_TRUE(v->baseDate.IsJulian());
    EXPECT_DOUBLE_EQ(v->baseDate.GetJd(), 1672148.0);
    EXPECT_EQ(v->yearLength, 365.25);
    EXPECT_EQ(v->total, 120.0);

    double sum = 0.0;
    for (const auto& p : v->periods) sum += p.length;
    // The lengths add up to 120 × 365.25 days because the default years add up to the total of
    // 120. The last period ends at that cycle length.
    EXPECT_NEAR(sum, 120 * 365.25, 1e-6);
    EXPECT_NEAR(v->starts[728] + v->periods[728].length, 120 * 365.25, 1e-6);
    EXPECT_DOUBLE_EQ(v->periods[0].length, 7.0 * 7 * 7 / 14400 * 365.25);

    // Index 81 i + 9 j + k: level 2 starts with the level-1 lord, level 3 with the level-2 one.
    const struct {
        int index;
        uint8_t l1, l2, l3;
    } cases[] = {{0, 10, 10, 10}, {9, 10, 3, 3}, {81, 3, 3, 3}, {601, 6, 3, 2}, {728, 2, 6, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(v->periods[c.index].lords[0], c.l1) << c.index;
        EXPECT_EQ(v->periods[c.index].lords[1], c.l2) << c.index;
        EXPECT_EQ(v->periods[c.index].lords[2], c.l3) << c.index;
    }
}

TEST(VimshottariSettings, FindClearAndCompare) {
    auto v = std::make_unique<VimshottariSettings>();
    bool exact = false;
    EXPECT_EQ(v->FindSubPeriod(0, 728, v->starts[100], &exact), 100);
    EXPECT_TRUE(exact);
    // Just past a start gives that period with no exact match. Offsets beyond either end give 728
    // and 0.
    EXPECT_EQ(v->FindSubPeriod(0, 728, v->starts[100] + 0.001, &exact), 100);
    EXPECT_FALSE(exact);
    EXPECT_EQ(v->FindSubPeriod(0, 728, 1e12, &exact), 728);
    EXPECT_EQ(v->FindSubPeriod(0, 728, -5.0, &exact), 0);
    EXPECT_EQ(v->FindSubPeriod(-40, 9000, v->starts[3], &exact), 3);  // bounds clamped

    auto w = std::make_unique<VimshottariSettings>();
    EXPECT_TRUE(v->Equals(*w));
    w->periods[500].lords[2] = 0;
    EXPECT_FALSE(v->Equals(*w));
    w->Assign(*v);
    EXPECT_TRUE(v->Equals(*w));

    w->Clear();
    EXPECT_FALSE(w->baseDate.IsValid());
    EXPECT_EQ(w->lords[4].lord, kNoBody);
    EXPECT_EQ(w->lords[4].years, kUndefined);
    EXPECT_EQ(w->periods[7].length, 0.0);
    EXPECT_EQ(w->periods[7].lords[1], kNoBody);
}

}  // namespace
}  // namespace kv
