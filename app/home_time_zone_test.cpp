/*
 * Runs UpdateHomeTimeZone over a table of cases. Each case starts from a new place set to the
 * stored offset and state, then checks the returned flag, the state and the offset. Offsets are
 * universal minus local time, so Kolkata's standard time is -5.5.
 */
#include "app/home_time_zone.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(UpdateHomeTimeZone, TakesTheSystemsStateAndOffsetWhenTheStateChanged) {
    using S = TimeZoneState;
    const struct {
        S stored;
        double storedOffset;
        SystemTimeZone system;
        bool changed;
        S state;
        double offset;
    } cases[] = {
        {S::Daylight, -6.5, {S::Standard, -5.5}, true, S::Standard, -5.5},  // Kolkata
        {S::Standard, -1.0, {S::Daylight, -2.0}, true, S::Daylight, -2.0},  // Paris in summer
        {S::Standard, -1.0, {S::Standard, -1.0}, false, S::Standard, -1.0},
        {S::Standard, -1.0, {S::Unknown, 0.0}, true, S::Unknown, -1.0},  // offset kept
        {S::Invalid, 0.0, {S::Standard, 5.0}, true, S::Standard, 5.0},
    };
    // A fresh place for each case keeps one case's result from leaking into the next.
    for (const auto& c : cases) {
        PlaceWithCountry home;
        home.SetTimeZone(c.storedOffset, c.stored);
        // The stored state is streamed on failure so a failing row can be told apart from the
        // others.
        EXPECT_EQ(UpdateHomeTimeZone(home, c.system), c.changed) << static_cast<int>(c.stored);
        EXPECT_EQ(home.GetTimeZoneState(), c.state);
        EXPECT_DOUBLE_EQ(home.GetOffset(), c.offset);
    }
}

}  // namespace
}  // namespace kv
