#pragma once

// The one process-wide binding of the loaded ephemeris module: its library and six exports,
// all bound or none. A module keeps one global state, so every compute-and-read sequence
// (computePositions and its getPosition calls, or the filtered pair) runs inside one
// EphemerisSession, which holds the binding's lock; loading and unloading take the same lock,
// so a module is never released under a caller.

#include <mutex>

#include "ephemeris/interface.h"
#include "settings/ephemeris_settings.h"
#include "util/planet_position.h"
#include "util/text_string.h"

namespace kv {

inline constexpr int kModuleErrorUnits = 500;

// File name of the module of a kind ("libdunvale.so", ...); null for an unknown kind.
const char16_t* EphemerisModuleFileName(int16_t kind);

// Binds the module that `settings` names, loaded by absolute path from the program folder
// only. A module still bound is released first. On failure the error text (at most 500
// units, terminated) goes into `error`, which may be null, and nothing stays bound.
[[nodiscard]] bool LoadEphemerisModule(const EphemerisSettings& settings, char16_t* error);
// The same from a given folder (an absolute path): what the program-folder form uses, and
// what tests use to bind modules built elsewhere.
[[nodiscard]] bool LoadEphemerisModuleFrom(const TextString& folder,
                                           const EphemerisSettings& settings, char16_t* error);
// Calls the module's FreeEphemeris and releases it. Always true, also when nothing is bound.
bool UnloadEphemerisModule();

// Holds the binding's lock for its lifetime. Calls return false when nothing is bound.
// Keep a session to one compute-and-read sequence: no port calls and no waiting on other
// threads while it is held.
class EphemerisSession {
public:
    EphemerisSession();
    EphemerisSession(const EphemerisSession&) = delete;
    EphemerisSession& operator=(const EphemerisSession&) = delete;

    bool IsBound() const;
    // Julian days in dynamical time; see ephemeris/interface.h.
    [[nodiscard]] bool ComputePositions(double jd, double jdEquinox);
    [[nodiscard]] bool GetPosition(const char16_t* name, PlanetPosition* out);
    [[nodiscard]] bool ComputePositionsFilter(double jd, double jdEquinox, const char16_t* filter);
    [[nodiscard]] bool GetPositionFilter(const char16_t* name, PlanetPosition* out);

  private:
    std::unique_lock<std::mutex> lock_;
};

}  // namespace kv
