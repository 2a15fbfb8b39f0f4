// computePositions of each ephemeris module in the program folder, all 13 bodies, as a
// chart computation calls it. A module that is not built is reported and skipped.

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "ephemeris/interface.h"

namespace {

struct Module {
    const char* file;
    const char* dataFile;  // relative to the source tree, for LoadEphemeris
};

void ComputePositions(benchmark::State& state, Module module) {
    const std::filesystem::path path = std::filesystem::path(KV_BIN_DIR) / module.file;
    void* handle = std::filesystem::exists(path)
                       ? dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)
                       : nullptr;
    if (handle == nullptr) {
        state.SkipWithError((std::string(module.file) + " is not built").c_str());
        return;
    }
    auto load = reinterpret_cast<kv::LoadEphemerisFn>(dlsym(handle, "LoadEphemeris"));
    auto unload = reinterpret_cast<kv::FreeEphemerisFn>(dlsym(handle, "FreeEphemeris"));
    auto compute = reinterpret_cast<kv::ComputePositionsFn>(dlsym(handle, "computePositions"));
    std::u16string data;
    if (module.dataFile != nullptr)
        data = (std::filesystem::path(KV_SOURCE_DIR) / module.dataFile).u16string();
    if (load == nullptr || unload == nullptr || compute == nullptr ||
        !load(data.empty() ? nullptr : data.c_str(), nullptr)) {
        state.SkipWithError("the module does not load");
        dlclose(handle);
        return;
    }
    // A new instant every call, so no module can serve a cached result.
    double jd = 2455197.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(compute(jd, 2451545.0));
        jd += 0.37;
        if (jd > 2462000.0) jd = 2455197.5;
    }
    unload();
    dlclose(handle);
}

BENCHMARK_CAPTURE(ComputePositions, dunvale, Module{"libdunvale.so", nullptr})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ComputePositions, quiralt, Module{"libquiralt.so", nullptr})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ComputePositions, strelon,
                  Module{"libstrelon.so", "ephemeris/jpl/testdata/jpleph2000-2040.405"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
