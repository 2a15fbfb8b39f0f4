#pragma once

#include <cstdint>

namespace kv::scalar_reference {

// A power-0 term: S sin(phi) + K cos(phi), phi = sum of multipliers[j] * lambda_arguments[j](t)
// over the term's nonzero multipliers of the twelve VSOP87 mean arguments (count of them).
inline constexpr int kVsopMaxArguments = 5;
inline constexpr int kVsopMaxMultiplier = 33;
struct VsopPeriodicTerm {
    std::uint8_t count;
    std::uint8_t arguments[kVsopMaxArguments];    // 0..11
    std::int8_t multipliers[kVsopMaxArguments];   // nonzero, |m| <= kVsopMaxMultiplier
    double s;
    double k;
};

// A term of power alpha >= 1: t^alpha * A cos(B + C t).
struct VsopPoissonTerm {
    double a;
    double b;
    double c;
};

struct VsopPoissonTable {
    const VsopPoissonTerm* terms;
    int count;
};

// One coordinate (L, B or R) of one planet. A power without a table has count 0.
struct VsopCoordinateTables {
    const VsopPeriodicTerm* periodic;
    int periodicCount;
    VsopPoissonTable poisson[5];  // powers 1 to 5
};

// Indexed [planet][coordinate]: Mercury, Venus, Earth, Mars, Jupiter, Saturn, Uranus, Neptune;
// L (radians), B (radians), R (astronomical units).
extern const VsopCoordinateTables kVsopTables[8][3];
extern const int kVsopTermCount;

}  // namespace kv::scalar_reference
