#pragma once

// The steps of HoroscopeRecord::Compute, and what it shows when one fails. The computation
// itself is a member of HoroscopeRecord (chart/horoscope_record.h).

#include <array>
#include <cstdint>

namespace kv {

inline constexpr int kComputeSteps = 19;  // 0 .. 18, 18 the end

// String-table ids of the computation's boxes.
namespace compute_text {
inline constexpr int kCaption = 30677;  // "Erreur de calcul"
inline constexpr int kSunrise = 30676;
inline constexpr int kTropicalCusps = 30678;
inline constexpr int kSiderealCusps = 30679;
inline constexpr int kPositions = 30680;  // the caption; the text is the worker's error
inline constexpr int kLunation = 30681;
inline constexpr int kVargas = 30682;
inline constexpr int kRelationships = 30683;
inline constexpr int kDrishti = 30684;
inline constexpr int kQualities = 30686;
inline constexpr int kShadbala = 30687;
inline constexpr int kBhavaBala = 30688;
inline constexpr int kBindus = 30689;
inline constexpr int kTrikona = 30690;
inline constexpr int kEkadhipatya = 30691;
}  // namespace compute_text

// Test hook: how many times each step has run in this process. Tests compare two snapshots
// taken around one computation.
using ComputeStepCounts = std::array<int64_t, kComputeSteps>;
ComputeStepCounts GetComputeStepCounts();

}  // namespace kv
