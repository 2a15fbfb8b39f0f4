#pragma once

// The scalar series module, term by term, that the vector kernels replaced: kept, with its
// one-record-per-term tables, as the tests' reference for every result of the module.

#include "ephemeris/series/scalar_reference/vsop87d_tables.h"
#include "ephemeris/series/vsop87d.h"

namespace kv::scalar_reference {

// The twelve VSOP87 mean arguments for the last t evaluated, shared by every coordinate of one
// instant, with the sines and cosines of their multiples: a power-0 term's sine and cosine are
// then products of these, with no trigonometric call per term. Each argument is held reduced
// to [0, 2pi) (the multipliers are integers, so no phase changes modulo 2pi).
struct VsopArgumentCache {
    double t;
    double lambda[12];
    double cosMultiple[12][kVsopMaxMultiplier + 1];
    double sinMultiple[12][kVsopMaxMultiplier + 1];

    VsopArgumentCache();
    void Refresh(double t);
};

// Sums one coordinate of VSOP87D (heliocentric, mean dynamical ecliptic and equinox of date).
// t: Julian millennia of dynamical time (TDB) from J2000.0, (jd - 2451545.0) / 365250.
// value: L in [0, 2pi) radians, B radians, R astronomical units; ratePerDay: its time derivative
// per day. Allocates nothing.
void EvaluateVsopCoordinate(const VsopCoordinateTables& tables, bool isLongitude, double t,
                            VsopArgumentCache& cache, double& value, double& ratePerDay);

// L, B, R of one planet at t (see above), with their rates per day.
VsopPosition EvaluateVsopPlanet(VsopPlanet planet, double t, VsopArgumentCache& cache);

}  // namespace kv::scalar_reference
