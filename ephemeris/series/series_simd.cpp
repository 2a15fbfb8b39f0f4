/*
 * Chooses the series kernels at run time: SeriesInstructionSetSupported asks the processor through
 * GCC's CPU builtins, SeriesKernelsFor maps a set to its kernels, and BestSeriesKernels tries
 * AVX-512F, then AVX2, then falls back to SSE2. The choice is kept in a function-local static, so
 * detection runs on the first call only.
 */
#include "ephemeris/series/series_simd.h"

#include <initializer_list>

namespace kv {

// Each defined in its own file, compiled for its instruction set.
const SeriesKernels& SeriesKernelsSse2();
const SeriesKernels& SeriesKernelsAvx2();
const SeriesKernels& SeriesKernelsAvx512f();

bool SeriesInstructionSetSupported(SeriesInstructionSet set) {
    __builtin_cpu_init();
    switch (set) {
        case SeriesInstructionSet::Sse2: return true;  // every x86-64
        case SeriesInstructionSet::Avx2:
            // The AVX2 kernels are built with -mfma, so both features are required.
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
        case SeriesInstructionSet::Avx512f:
            return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx2");
    }
    return false;
}

const SeriesKernels& SeriesKernelsFor(SeriesInstructionSet set) {
    switch (set) {
        case SeriesInstructionSet::Avx512f: return SeriesKernelsAvx512f();
        case SeriesInstructionSet::Avx2: return SeriesKernelsAvx2();
        case SeriesInstructionSet::Sse2: break;
    }
    return SeriesKernelsSse2();
}

const SeriesKernels& BestSeriesKernels() {
    static const SeriesKernels& best = [] () -> const SeriesKernels& {
        for (SeriesInstructionSet set : {SeriesInstructionSet::Avx512f, SeriesInstructionSet::Avx2})
            if (SeriesInstructionSetSupported(set)) return SeriesKernelsFor(set);
        return SeriesKernelsSse2();
    }();
    return best;
}

}  // namespace kv
