#pragma once

#include <cstdint>

#include "ephemeris/series/series_simd.h"
#include "ephemeris/series/vsop87d_tables.h"

namespace kv {

enum class VsopPlanet { Mercury, Venus, Earth, Mars, Jupiter, Saturn, Uranus, Neptune };
enum class VsopCoordinate { L, B, R };

// The twelve VSOP87 mean arguments for the last t evaluated, shared by every planet and
// coordinate of one instant, with the cosines and sines of their multiples (the pair of
// position VsopMultipleIndex: cos, then sin; a negative multiple holds minus the sine). A term's sine and cosine are
// products of these. Each argument is held reduced to [0, 2pi) (the multipliers are integers, so
// no phase changes modulo 2pi). The multiples of an argument are computed when a planet first
// needs them at this instant, up to the largest that planet uses; so are the cosines and sines of
// the combinations (the nodes of kVsopNodes), run by run as far as the planet needs.
struct VsopArgumentCache {
    double t;
    double lambda[kVsopArgumentCount];
    int computedMultiple[kVsopArgumentCount];  // multiples 0 .. this are current
    int computedRuns;                          // node runs 0 .. this - 1 are current
    alignas(64) double multiples[2 * kVsopArgumentCount * kVsopMultipleStride];
    alignas(64) double nodes[2 * kVsopMaxNodes];

    VsopArgumentCache();
    void Refresh(double t);
    // Makes current what the planet's terms need.
    void Prepare(const VsopPlanetTables& planet, const SeriesKernels& kernels);
};

// L, B, R of one planet at t (heliocentric, mean dynamical ecliptic and equinox of date), with
// their rates per day. t: Julian millennia of dynamical time (TDB) from J2000.0,
// (jd - 2451545.0) / 365250. L in [0, 2pi) radians, B radians, R astronomical units. Allocates
// nothing.
struct VsopPosition {
    double l, dl, b, db, r, dr;
};
VsopPosition EvaluateVsopPlanet(VsopPlanet planet, double t, VsopArgumentCache& cache,
                                const SeriesKernels& kernels = BestSeriesKernels());

}  // namespace kv
