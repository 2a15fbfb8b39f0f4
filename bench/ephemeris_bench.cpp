// computePositions of each ephemeris module in the program folder, all 13 bodies, as a
// chart computation calls it, and the series module's time over the low-precision module's,
// measured call by call in alternation. A module that is not built is reported and skipped.

#include <dlfcn.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "ephemeris/interface.h"
#include "ephemeris/series/series_simd.h"

namespace {

// The series module chooses its vector kernels when it starts; this is the same choice.
const bool kInstructionSetStated = [] {
    benchmark::AddCustomContext("quiralt kernels", kv::BestSeriesKernels().name);
    return true;
}();

struct Module {
    const char* file;
    const char* dataFile;  // relative to the source tree, for LoadEphemeris
};

// A module opened and loaded for the benchmark's lifetime; compute is null when it is not
// built or does not load (the benchmark is then skipped with the reason).
class LoadedModule {
public:
    LoadedModule(benchmark::State& state, Module module) {
        const std::filesystem::path path = std::filesystem::path(KV_BIN_DIR) / module.file;
        handle_ = std::filesystem::exists(path) ? dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)
                                                : nullptr;
        if (handle_ == nullptr) {
            state.SkipWithError((std::string(module.file) + " is not built").c_str());
            return;
        }
        auto load = reinterpret_cast<kv::LoadEphemerisFn>(dlsym(handle_, "LoadEphemeris"));
        unload_ = reinterpret_cast<kv::FreeEphemerisFn>(dlsym(handle_, "FreeEphemeris"));
        auto compute = reinterpret_cast<kv::ComputePositionsFn>(dlsym(handle_, "computePositions"));
        std::u16string data;
        if (module.dataFile != nullptr)
            data = (std::filesystem::path(KV_SOURCE_DIR) / module.dataFile).u16string();
        if (load == nullptr || unload_ == nullptr || compute == nullptr ||
            !load(data.empty() ? nullptr : data.c_str(), nullptr)) {
            state.SkipWithError("the module does not load");
            unload_ = nullptr;
            return;
        }
        compute_ = compute;
    }
    ~LoadedModule() {
        if (unload_ != nullptr) unload_();
        if (handle_ != nullptr) dlclose(handle_);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    kv::ComputePositionsFn compute() const { return compute_; }

private:
    void* handle_ = nullptr;
    kv::FreeEphemerisFn unload_ = nullptr;
    kv::ComputePositionsFn compute_ = nullptr;
};

// A new instant every call, so no module can serve a cached result.
double NextInstant(double jd) {
    jd += 0.37;
    return jd > 2462000.0 ? 2455197.5 : jd;
}

void ComputePositions(benchmark::State& state, Module module) {
    LoadedModule loaded(state, module);
    if (loaded.compute() == nullptr) return;
    double jd = 2455197.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loaded.compute()(jd, 2451545.0));
        jd = NextInstant(jd);
    }
}

// quiralt's computePositions over dunvale's, each call timed, the two modules in turn at the
// same instants, so that the machine's load weighs on both alike: the counter "ratio".
void QuiraltOverDunvale(benchmark::State& state) {
    LoadedModule dunvale(state, Module{"libdunvale.so", nullptr});
    LoadedModule quiralt(state, Module{"libquiralt.so", nullptr});
    if (dunvale.compute() == nullptr || quiralt.compute() == nullptr) return;
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::micro> dunvaleTime{0}, quiraltTime{0};
    double jd = 2455197.5;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(dunvale.compute()(jd, 2451545.0));
        const Clock::time_point middle = Clock::now();
        benchmark::DoNotOptimize(quiralt.compute()(jd, 2451545.0));
        const Clock::time_point end = Clock::now();
        dunvaleTime += middle - start;
        quiraltTime += end - middle;
        jd = NextInstant(jd);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["dunvale_us"] = dunvaleTime.count() / n;
    state.counters["quiralt_us"] = quiraltTime.count() / n;
    state.counters["ratio"] = quiraltTime / dunvaleTime;
}

BENCHMARK_CAPTURE(ComputePositions, dunvale, Module{"libdunvale.so", nullptr})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ComputePositions, quiralt, Module{"libquiralt.so", nullptr})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ComputePositions, strelon,
                  Module{"libstrelon.so", "ephemeris/jpl/testdata/jpleph2000-2040.405"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(QuiraltOverDunvale)->Unit(benchmark::kMicrosecond);

}  // namespace
