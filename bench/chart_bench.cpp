// A chart's computation with each series module, its recomputation when nothing changed,
// and the saving and reading of its file. Modules are taken from the program folder; one
// that is not built is reported and skipped.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "bench/bench_chart.h"
#include "chart/chart_file.h"
#include "chart/lunation.h"
#include "ephemeris/series/series_simd.h"
#include "util/disk_file.h"

namespace {

using namespace kv;

// The series module chooses its vector kernels when it starts; this is the same choice.
const bool kInstructionSetStated = [] {
    benchmark::AddCustomContext("quiralt kernels", BestSeriesKernels().name);
    return true;
}();

using Chart = bench::BenchChart;

void FullComputation(benchmark::State& state, EphemerisModuleKind module) {
    Chart chart(module);
    if (!chart.ok) {
        state.SkipWithError("the module is not built or the chart does not compute");
        return;
    }
    const int64_t before = GetSunMoonEvaluationCount();
    for (auto _ : state) {
        chart.record->SetForced();
        benchmark::DoNotOptimize(chart.record->Compute(nullptr, &chart.threads));
    }
    state.counters["sunMoonEvaluations"] = benchmark::Counter(
        double(GetSunMoonEvaluationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(FullComputation, dunvale, EphemerisModuleKind::LowPrecision)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullComputation, quiralt, EphemerisModuleKind::Series)
    ->Unit(benchmark::kMillisecond);

// A full computation with quiralt over one with dunvale: the same chart with each module in
// turn, in blocks between which the module is bound again (not timed), so that the machine's
// load weighs on both alike: the counter "ratio".
void FullComputationRatio(benchmark::State& state) {
    Chart dunvale(EphemerisModuleKind::LowPrecision);
    Chart quiralt(EphemerisModuleKind::Series);
    if (!dunvale.ok || !quiralt.ok) {
        state.SkipWithError("a module is not built or the chart does not compute");
        return;
    }
    constexpr int kBlock = 5;
    using Clock = std::chrono::steady_clock;
    using Milliseconds = std::chrono::duration<double, std::milli>;
    Milliseconds dunvaleTime{0}, quiraltTime{0};
    const std::tuple<Chart*, EphemerisModuleKind, Milliseconds*> turns[] = {
        {&dunvale, EphemerisModuleKind::LowPrecision, &dunvaleTime},
        {&quiralt, EphemerisModuleKind::Series, &quiraltTime}};
    for (auto _ : state) {
        for (const auto& [chart, module, total] : turns) {
            if (!bench::BindModule(module)) {
                state.SkipWithError("the module does not bind");
                return;
            }
            const Clock::time_point start = Clock::now();
            for (int i = 0; i < kBlock; ++i) {
                chart->record->SetForced();
                benchmark::DoNotOptimize(chart->record->Compute(nullptr, &chart->threads));
            }
            *total += Clock::now() - start;
        }
    }
    const double n = static_cast<double>(state.iterations()) * kBlock;
    state.counters["dunvale_ms"] = dunvaleTime.count() / n;
    state.counters["quiralt_ms"] = quiraltTime.count() / n;
    state.counters["ratio"] = quiraltTime / dunvaleTime;
}
BENCHMARK(FullComputationRatio)->Unit(benchmark::kMillisecond);

// Compute with nothing changed still runs the Indian steps, which always run.
void RecomputeUnchanged(benchmark::State& state) {
    Chart chart(EphemerisModuleKind::LowPrecision);
    if (!chart.ok) {
        state.SkipWithError("dunvale is not built");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(chart.record->Compute(nullptr, &chart.threads));
}
BENCHMARK(RecomputeUnchanged)->Unit(benchmark::kMicrosecond);

// What the chart store and the option dialogs call: returns at once when nothing changed.
void SetDataUnchanged(benchmark::State& state) {
    Chart chart(EphemerisModuleKind::LowPrecision);
    if (!chart.ok) {
        state.SkipWithError("dunvale is not built");
        return;
    }
    HoroscopeRecord& c = *chart.record;
    const ChartInputs inputs = c.GetInputs();
    const auto options = std::make_unique<OptionsRecord>(c.GetOptions());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            c.SetDataAndCompute(inputs, InitialDates::kKeep, *options, nullptr, &chart.threads));
}
BENCHMARK(SetDataUnchanged)->Unit(benchmark::kMicrosecond);

// One Sun-and-Moon evaluation of the lunation search; FullComputation counts them a chart.
void SunAndMoon(benchmark::State& state, EphemerisModuleKind module) {
    Chart chart(module);
    if (!chart.ok) {
        state.SkipWithError("the module is not built");
        return;
    }
    double jd = 2446961.85, sun = 0.0, moon = 0.0, latitude = 0.0;
    for (auto _ : state) {
        jd += 0.01;
        benchmark::DoNotOptimize(SunMoonLongitudes(jd, jd, &sun, &moon, &latitude));
    }
}
BENCHMARK_CAPTURE(SunAndMoon, dunvale, EphemerisModuleKind::LowPrecision)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SunAndMoon, quiralt, EphemerisModuleKind::Series)
    ->Unit(benchmark::kMicrosecond);

// A save the user asks for is synced; a bulk writer's is not, and syncs once at its end.
void SaveChartFile(benchmark::State& state, Durability durability) {
    Chart chart(EphemerisModuleKind::LowPrecision);
    const TextString path(chart.settings.Path("horoscopes/Durand_Elise.xml").c_str());
    for (auto _ : state) {
        if (!chart.record->SaveToFile(path, durability))
            state.SkipWithError("the file cannot be saved");
    }
}
BENCHMARK_CAPTURE(SaveChartFile, synced, Durability::Synced)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SaveChartFile, deferred, Durability::Deferred)->Unit(benchmark::kMicrosecond);

void ReadChartFile(benchmark::State& state) {
    Chart chart(EphemerisModuleKind::LowPrecision);
    const TextString path(chart.settings.Path("horoscopes/Durand_Elise.xml").c_str());
    if (!chart.record->SaveToFile(path)) {
        state.SkipWithError("the file cannot be saved");
        return;
    }
    auto read = HoroscopeRecord::Create();
    for (auto _ : state) {
        TextString text;
        DiskFile file(path);
        if (!file.ReadAllText(text, true) || !read->ParseXml(text))
            state.SkipWithError("the file cannot be read");
    }
}
BENCHMARK(ReadChartFile)->Unit(benchmark::kMicrosecond);

// The repair of raw markup in old chart files on crafted texts of 16 KB to 1 MB: open tags
// without their closing tag, and many short elements holding raw "<" and "&". One pass:
// the time grows with the size, not with its square.
void RawMarkupRepair(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    std::string unclosed, elements;
    while (unclosed.size() < size) unclosed += "<aka>&<";
    while (elements.size() < size) elements += "<city>a<b</city><aka>&x</aka>";
    for (auto _ : state) {
        benchmark::DoNotOptimize(EscapeRawTextElements(unclosed));
        benchmark::DoNotOptimize(EscapeRawTextElements(elements));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(RawMarkupRepair)->RangeMultiplier(4)->Range(16 << 10, 1 << 20)->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

