// computePositions of all 18 bodies of the JPL module, the file in the page cache.
#include <benchmark/benchmark.h>

#include <string>

#include "ephemeris/interface.h"

namespace {

bool Load() {
    const std::string path = KV_DE405_FILE;
    const std::u16string wide(path.begin(), path.end());
    return LoadEphemeris(wide.c_str(), nullptr);
}

// The same instant again and again: every record is already in the reader's cache.
void BM_ComputePositionsSameInstant(benchmark::State& state) {
    if (!Load()) {
        state.SkipWithError("cannot load the DE405 file");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(computePositions(2455197.5, 2451545.0));
    FreeEphemeris();
}
BENCHMARK(BM_ComputePositionsSameInstant)->Unit(benchmark::kMicrosecond);

// A new instant each time, a day apart, so a new record is read every 32 days.
void BM_ComputePositionsDailySteps(benchmark::State& state) {
    if (!Load()) {
        state.SkipWithError("cannot load the DE405 file");
        return;
    }
    double jd = 2451545.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(computePositions(jd, 2451545.0));
        jd += 1.0;
        if (jd > 2466000.0) jd = 2451545.0;
    }
    FreeEphemeris();
}
BENCHMARK(BM_ComputePositionsDailySteps)->Unit(benchmark::kMicrosecond);

// Instants 160 days apart: every call reads a new record from the page cache.
void BM_ComputePositionsRecordPerCall(benchmark::State& state) {
    if (!Load()) {
        state.SkipWithError("cannot load the DE405 file");
        return;
    }
    double jd = 2451545.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(computePositions(jd, 2451545.0));
        jd += 32.0 * 5;
        if (jd > 2466000.0) jd -= 14400.0;
    }
    FreeEphemeris();
}
BENCHMARK(BM_ComputePositionsRecordPerCall)->Unit(benchmark::kMicrosecond);

}  // namespace
