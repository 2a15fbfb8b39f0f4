#pragma once

#include <cstdint>

#include "ephemeris/series/series_arrays.h"

namespace kv {

// The twelve VSOP87 mean arguments: Mercury to Neptune, then D, F, l and the mean longitude of
// the Moon. A power-0 term combines at most five of them, none more than 33 times.
inline constexpr int kVsopArgumentCount = 12;
inline constexpr int kVsopMaxMultiplier = 33;
inline constexpr int kVsopMultipleStride = 2 * kVsopMaxMultiplier + 1;
// Position of m times argument k (-33 <= m <= 33) in the per-instant multiple tables.
constexpr int VsopMultipleIndex(int k, int m) {
    return k * kVsopMultipleStride + kVsopMaxMultiplier + m;
}
// Bound of the node tree (padded count), for working arrays.
inline constexpr int kVsopMaxNodes = 6400;
// Bound of the padded count of a table of powers 1 to 5, for working arrays.
inline constexpr int kVsopMaxPoissonTerms = 584;

// Power-0 terms: S sin(phi) + K cos(phi), phi the term's combination of the mean arguments
// (node: the pair offset of its node in kVsopNodes).
struct VsopPeriodicTable {
    int count;
    const double* s;
    const double* k;
    const std::uint16_t* node;
};

// Terms of power alpha >= 1: t^alpha A cos(B + C t).
struct VsopPoissonTable {
    int count;  // 0 where the coordinate has no table for the power
    const double* a;
    const double* b;
    const double* c;
};

// One coordinate: L (radians), B (radians) or R (astronomical units).
struct VsopCoordinateTables {
    VsopPeriodicTable periodic;
    VsopPoissonTable poisson[5];  // powers 1 to 5
};

// The nodes of every planet, in segments: the Earth's first, then those that each other planet
// adds, in planet order; a planet needs the runs up to the end of its segment.
extern const SeriesNodes kVsopNodes;
// d phi / dt of each node's combination, radians per Julian millennium: the sum of each
// multiplier times its argument's rate, in factor order.
extern const double* const kVsopNodeRate;

struct VsopPlanetTables {
    int nodeRuns;  // runs of kVsopNodes this planet needs, from the first
    // The largest multiple of each argument those runs use.
    std::uint8_t maxMultiple[kVsopArgumentCount];
    VsopCoordinateTables coordinate[3];  // L, B, R
};

// Mercury, Venus, Earth, Mars, Jupiter, Saturn, Uranus, Neptune.
extern const VsopPlanetTables kVsopPlanets[8];
extern const int kVsopTermCount;

}  // namespace kv
