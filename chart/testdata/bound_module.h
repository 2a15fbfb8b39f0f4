#pragma once

// Test helpers binding a real module of the build or the scripted stand-in, and reading the
// reference tables of testdata/.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chart/ephemeris_binding.h"

namespace kv::testing {

enum class Module : int16_t {
    Dunvale = static_cast<int16_t>(EphemerisModuleKind::LowPrecision),
    Quiralt = static_cast<int16_t>(EphemerisModuleKind::Series),
    Strelon = static_cast<int16_t>(EphemerisModuleKind::JplFiles),
};

// strelon reads the DE405 fixture of its own tests (2000 to 2040).
inline bool Bind(const std::string& folder, int16_t kind) {
    EphemerisSettings s;
    s.SetModuleKind(kind);
    const std::string jpl = std::string(KV_SOURCE_DIR) + "/ephemeris/jpl/testdata/jpleph2000-2040.405";
    s.SetJplFile(std::u16string(jpl.begin(), jpl.end()).c_str());
    char16_t error[kModuleErrorUnits] = {};
    return LoadEphemerisModuleFrom(TextString::FromUtf8(folder), s, error);
}

inline bool BindReal(Module m) {
    return Bind(KV_BIN_DIR, static_cast<int16_t>(m));
}

// The scripted stand-in (built as libdunvale.so in its own folder) and its controls.
struct ScriptedModule {
    using ResetFn = void (*)();
    using SetFn = void (*)(const char16_t*, double, double, double, bool);
    using FailFromFn = void (*)(double);

    bool bound = false;
    ResetFn reset = nullptr;
    SetFn set = nullptr;
    FailFromFn failFrom = nullptr;

    ScriptedModule() {
        const std::string folder = std::string(KV_FAKE_MODULE_DIR) + "/scripted";
        bound = Bind(folder, static_cast<int16_t>(Module::Dunvale));
        // The binding holds the library open, so this handle names the same instance.
        void* handle = dlopen((folder + "/libdunvale.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle != nullptr) {
            reset = reinterpret_cast<ResetFn>(dlsym(handle, "kvScriptReset"));
            set = reinterpret_cast<SetFn>(dlsym(handle, "kvScriptSet"));
            failFrom = reinterpret_cast<FailFromFn>(dlsym(handle, "kvScriptFailFrom"));
            dlclose(handle);
        }
        if (reset != nullptr) reset();
    }
    bool Ready() const {
        return bound && reset != nullptr && set != nullptr && failFrom != nullptr;
    }
    // Longitude lon0 + rate (jd - jd0), in degrees and degrees per day.
    void Move(const char16_t* body, double lon0Degrees, double degreesPerDay, double jd0) {
        set(body, lon0Degrees * kDegToRad, degreesPerDay * kDegToRad, jd0, true);
    }
    void Undefined(const char16_t* body) { set(body, kUndefined, 0.0, 0.0, true); }
    void Unavailable(const char16_t* body) { set(body, 0.0, 0.0, 0.0, false); }
    // Computations at or after jd (dynamical time) fail, the previous positions kept.
    void FailFrom(double jd) { failFrom(jd); }
};

// Data lines of a reference table (comments starting with '#' dropped), split on blanks.
inline std::vector<std::vector<std::string>> ReadTable(const std::string& name) {
    std::ifstream in(std::string(KV_TESTDATA_DIR) + "/" + name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string f; fields >> f;) row.push_back(f);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace kv::testing
