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
    // Power-0 terms with their nodes' pairs and rates: each term's S sin + K cos into values[i]
    // (the caller sums them in table order); the sum of (S cos - K sin) rate into *derivative.
    void (*vsopPeriodic)(const VsopPeriodicTable& table, const double* combined,
                         const double* nodeRate, double* values, double* derivative);
    // Terms of one power at t, with theta = C t + B: each A cos(theta) into values[i] when values
    // is not null (with 1-ulp sines and cosines: the caller sums them in table order), else their
    // sum into *cosSum (3.5-ulp sines and cosines); the sum of A C sin(theta) into *sinSum.
    void (*vsopPoisson)(const VsopPoissonTable& table, double t, double* values, double* cosSum,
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
