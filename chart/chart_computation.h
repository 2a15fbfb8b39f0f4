#pragma once

// The steps of HoroscopeRecord::Compute, and what it shows when one fails. The computation
// itself is a member of HoroscopeRecord (chart/horoscope_record.h).

#include <array>
#include <cstdint>

namespace kv {

// The steps in their order. A step runs when one of its triggers is set; the Indian steps
// (relationships to ashtakavarga) and the first and last run every time.
namespace compute_step {
enum Step : int {
    kObliquity = 0,
    kSiderealTime = 1,
    kSunrise = 2,
    kTropicalCusps = 3,
    kSiderealCusps = 4,
    kPositions = 5,
    kEquatorial = 6,
    kHorizontal = 7,
    kLunation = 8,
    kTimeLords = 9,
    kVargas = 10,
    kRelationships = 11,
    kPlanetDrishti = 12,
    kHouseDrishti = 13,
    kQualities = 14,
    kShadbala = 15,
    kBhavaBala = 16,
    kAshtakavarga = 17,
    kEnd = 18,
};
}  // namespace compute_step

inline constexpr int kComputeSteps = compute_step::kEnd + 1;

// What changed since the chart's last computation, as bits.
namespace compute_trigger {
enum Trigger : uint8_t {
    kDate = 1 << 0,          // the birth date (UT)
    kPlace = 1 << 1,         // the birth place
    kHouseSystem = 1 << 2,   // the options' house system
    kZeroDate = 1 << 3,      // the options' ayanamsa zero date
    kFortuneRule = 1 << 4,   // the options' part-of-fortune day and night rule
    kForced = 1 << 5,        // the chart is forced
};
}  // namespace compute_trigger

// Test hook: how many times each step has run in this process (an Indian step whose results
// come back from the chart's memo counts as run). Tests compare two snapshots taken around
// one computation.
using ComputeStepCounts = std::array<int64_t, kComputeSteps>;
ComputeStepCounts GetComputeStepCounts();

}  // namespace kv
