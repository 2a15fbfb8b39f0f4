#pragma once

#include "ephemeris/series/elp82b_tables.h"
#include "ephemeris/series/vsop87d_tables.h"

namespace kv {

// The vector loops of the series, compiled once for each instruction set; the best one the
// processor and the system support is chosen at run time, so that one build runs on any
// x86-64. Sines and cosines come from SLEEF, which picks among its own variants of the vector
// width at run time. Products and sums are plain IEEE operations, never fused, so a
// kernel that forms a value from the same inputs in the same order gives the same bits as the
// scalar code. Arrays are padded to kSeriesPad entries (series_arrays.h). A cosine and the sine
// of the same angle are held side by side (cos at 2i, sin at 2i + 1): the multiple tables of an
// instant and the combinations' values, read at scattered positions.
enum class SeriesInstructionSet { Sse2, Avx2, Avx512f };

struct SeriesKernels {
    SeriesInstructionSet instructionSet;
    const char* name;

    // Cosine and sine of the nodes of runs [firstRun, endRun), from the multiples' pairs, each
    // by angle addition of its parent and its factor (the scalar theory's operations, so the
    // same bits as its step-by-step products).
    void (*combine)(const SeriesNodes& nodes, int firstRun, int endRun, const double* multiples,
                    double* combined);
    // s[i], c[i] of x[i], i < n, n a multiple of kSeriesPad.
    void (*sinCos)(const double* x, int n, double* s, double* c);
    // The power-0 terms of a planet's L, B and R with their nodes' pairs, and termRate[k] the
    // rate of each term of coordinate k in table order: into sum[k] the sum of S sin + K cos
    // over coordinate k's terms, added one by one in table order; into derivative[k] the sum of
    // (S cos - K sin) rate, in any order.
    void (*vsopPeriodic)(const VsopCoordinateTables* coordinates, const double* combined,
                         const double* const* termRate, double* sum, double* derivative);
    // Terms of one power at t, with theta = C t + B: into *cosSum the sum of A cos(theta), added
    // one by one in table order with 1-ulp sines and cosines when ordered, else in any order with
    // 3.5-ulp ones; into *sinSum the sum of A C sin(theta), in any order.
    void (*vsopPoisson)(const VsopPoissonTable& table, double t, bool ordered, double* cosSum,
                        double* sinSum);
    // Sum of one lunar group with its nodes' pairs.
    double (*elpSum)(const ElpGroup& group, const double* combined);
};

// The kernels chosen for this processor.
const SeriesKernels& BestSeriesKernels();
// Whether this processor and system can run the kernels of an instruction set.
bool SeriesInstructionSetSupported(SeriesInstructionSet set);
// The kernels of one instruction set (for tests and benchmarks; run only when supported).
const SeriesKernels& SeriesKernelsFor(SeriesInstructionSet set);

}  // namespace kv
