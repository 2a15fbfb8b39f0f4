// Primary directions of twelve bodies under the five default aspects: 96 aspect points,
// about 2,300 arcs a call, both passes.
#include <benchmark/benchmark.h>

#include "chart/primary_directions.h"

namespace {

// The benchmark argument is the final option flag: Arg 0 runs it as false and Arg 1 as true.
void BM_PrimaryDirections(benchmark::State& state) {
    kv::AspectList aspects;
    kv::MakeDefaultAspects(&aspects);
    kv::DirectionChartData chart;
    chart.birthDateUT = kv::DateTime(1990, 5, 17, 14, 20, 0.0);
    chart.geographicLatitude = kv::AngleValue(48.8333, kv::AngleUnit::Degrees);
    chart.siderealTime = kv::AngleValue(1.234, kv::AngleUnit::Radians);
    const uint8_t bodies[] = {kv::kSun,     kv::kMoon,      kv::kMercury, kv::kVenus,
                              kv::kMars,    kv::kJupiter,   kv::kSaturn,  kv::kAscendant,
                              kv::kMidheaven, kv::kUranus,  kv::kNeptune, kv::kPluto};
    for (uint8_t body : bodies) {
        // Each position is derived from the body's number: the longitude is 0.37 × number + 0.1
        // radians, and the latitude is 0.01 × (number mod 5) radians. For a body numbered 3, that
        // gives 1.21 and 0.03 radians.
        chart.geocentric.Set(
            body, kv::BodyPosition(body, kv::AngleValue(0.37 * body + 0.1, kv::AngleUnit::Radians),
                                   kv::AngleValue(0.01 * (body % 5), kv::AngleUnit::Radians),
                                   kv::AngleValue(1.0, kv::AngleUnit::None), 0));
    }
    const int32_t aspectIndexes[] = {0, 1, 2, 3, 4};
    const bool campanus = state.range(0) != 0;
    for (auto _ : state) {
        // The same twelve bodies and five aspect indexes are passed for both lists. Only the last
        // option flag differs between the two runs.
        auto list = kv::ComputePrimaryDirections(&chart, &aspects, {bodies, 12, aspectIndexes, 5},
                                                 {bodies, 12, aspectIndexes, 5},
                                                 {0.0f, 120.0f, 1, 1, 0, campanus});
        // The returned list is kept observable, so that the computation is not optimized away.
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_PrimaryDirections)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
