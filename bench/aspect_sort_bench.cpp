// The aspects sort on 100,000 records: a worst order of the partition steps (the middle
// record the smallest of its range at every step, so each split takes one record) and a
// random order with repeated angles.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "settings/aspect_list.h"

namespace {

constexpr int kCount = 100000;

std::vector<double> WorstOrder() {
    std::vector<int> ids(kCount);
    for (int i = 0; i < kCount; ++i) ids[static_cast<size_t>(i)] = i;
    std::vector<double> angles(kCount);
    for (int low = 0; low < kCount; ++low) {
        const int middle = (low + kCount - 1) / 2;
        angles[static_cast<size_t>(ids[static_cast<size_t>(middle)])] = low * 0.001;
        std::swap(ids[static_cast<size_t>(low)], ids[static_cast<size_t>(middle)]);
    }
    return angles;
}

std::vector<double> RandomOrder() {
    std::mt19937 rng(3);
    std::vector<double> angles(kCount);
    for (double& a : angles) a = static_cast<double>(rng() % 1800) / 10.0;
    return angles;
}

void SortAspects(benchmark::State& state, const std::vector<double>& angles) {
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<kv::AspectList>();
        for (double angle : angles) {
            kv::AspectDef aspect;
            aspect.angle = kv::AngleValue(angle, kv::AngleUnit::Degrees);
            list->Append(aspect);
        }
        state.ResumeTiming();
        list->Sort();
        benchmark::DoNotOptimize(list->GetAt(0));
    }
}

void BM_AspectSortWorstOrder(benchmark::State& state) {
    SortAspects(state, WorstOrder());
}
void BM_AspectSortRandomOrder(benchmark::State& state) {
    SortAspects(state, RandomOrder());
}
BENCHMARK(BM_AspectSortWorstOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AspectSortRandomOrder)->Unit(benchmark::kMillisecond);

}  // namespace
