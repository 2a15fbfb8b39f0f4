// computePositions of each ephemeris module in the program folder, all 13 bodies, as a
// chart computation calls it, and the series module's time over the low-precision module's,
// measured call by call in alternation. A module that is not built is reported and skipped.

#include <dlfcn.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "ephemeris/interface.h"
#include "ephemeris/series/series_simd.h"

#ifdef KV_SWISS_EPHEMERIS
#include <swephexp.h>
#endif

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

// The calling thread's CPU time: the ratios below time each side call by call, and on a shared
// machine a call's wall time also counts the time slices other processes took in it.
struct ThreadCpuClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadCpuClock>;
    static time_point now() {
        timespec ts;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec));
    }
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

// quiralt's computePositions over dunvale's, each call timed in thread CPU time, the two modules
// in turn at the same instants, so that the machine's load weighs on both alike: the counter
// "ratio".
void QuiraltOverDunvale(benchmark::State& state) {
    LoadedModule dunvale(state, Module{"libdunvale.so", nullptr});
    LoadedModule quiralt(state, Module{"libquiralt.so", nullptr});
    if (dunvale.compute() == nullptr || quiralt.compute() == nullptr) return;
    using Clock = ThreadCpuClock;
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

#ifdef KV_SWISS_EPHEMERIS
// quiralt's computePositions over the Swiss Ephemeris reading its files (sepl_18.se1,
// semo_18.se1) for the eleven bodies a chart takes from a module (the Sun, the Moon, Mercury to
// Pluto, the mean node), with their speeds: each call timed in thread CPU time, the two in turn
// at the same instants, so that the machine's load weighs on both alike: the counter "ratio".
void QuiraltOverSwissFiles(benchmark::State& state) {
    LoadedModule quiralt(state, Module{"libquiralt.so", nullptr});
    if (quiralt.compute() == nullptr) return;
    swe_set_ephe_path(KV_SWISS_EPHEMERIS);
    constexpr int kBodies[] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS, SE_MARS,     SE_JUPITER,
                               SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO, SE_MEAN_NODE};
    constexpr int32 kFlags = SEFLG_SWIEPH | SEFLG_SPEED;
    double xx[6];
    char error[AS_MAXCH];
    if ((swe_calc(2455197.5, SE_MOON, kFlags, xx, error) & SEFLG_SWIEPH) == 0) {
        state.SkipWithError("the Swiss Ephemeris files are not installed");
        return;
    }
    using Clock = ThreadCpuClock;
    std::chrono::duration<double, std::micro> swissTime{0}, quiraltTime{0};
    double jd = 2455197.5;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (const int body : kBodies)
            benchmark::DoNotOptimize(swe_calc(jd, body, kFlags, xx, error));
        const Clock::time_point middle = Clock::now();
        benchmark::DoNotOptimize(quiralt.compute()(jd, 2451545.0));
        const Clock::time_point end = Clock::now();
        swissTime += middle - start;
        quiraltTime += end - middle;
        jd = NextInstant(jd);
    }
    swe_close();
    const double n = static_cast<double>(state.iterations());
    state.counters["swiss_us"] = swissTime.count() / n;
    state.counters["quiralt_us"] = quiraltTime.count() / n;
    state.counters["ratio"] = quiraltTime / swissTime;
}
BENCHMARK(QuiraltOverSwissFiles)->Unit(benchmark::kMicrosecond);
#endif

BENCHMARK_CAPTURE(ComputePositions, dunvale, Module{"libdunvale.so", nullptr})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ComputePositions, quiralt, Module{"libquiralt.so", nullptr})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ComputePositions, strelon,
                  Module{"libstrelon.so", "ephemeris/jpl/testdata/jpleph2000-2040.405"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(QuiraltOverDunvale)->Unit(benchmark::kMicrosecond);

}  // namespace
