#pragma once

#include <cstdint>

namespace kv {

// A power-0 term: S sin(phi) + K cos(phi), phi = sum of multipliers[k] * lambda_k(t) over the
// twelve VSOP87 mean arguments.
struct VsopPeriodicTerm {
    std::int8_t multipliers[12];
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

}  // namespace kv
