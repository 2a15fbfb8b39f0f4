// A stand-in ephemeris module whose bodies move as the test scripts them: each body's
// geocentric and heliocentric longitude (of date and referred alike) is lon0 + rate (jd - jd0),
// latitude 0, distance 1. A body not scripted, or scripted unavailable, is unknown to
// getPosition; a body scripted with an infinite lon0 comes back undefined. Computations can be
// made to fail from a date on.

#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "ephemeris/interface.h"
#include "util/planet_position.h"

namespace {

struct Motion {
    double lon0 = 0.0;
    double rate = 0.0;
    double jd0 = 0.0;
    bool available = true;
};

std::mutex mutex;
std::map<std::u16string, Motion> motions;
double lastJd = 0.0;
int computeCalls = 0;
double failFrom = INFINITY;  // computations at or after this date fail

bool Fill(const char16_t* name, kv::PlanetPosition* out) {
    std::lock_guard lock(mutex);
    const auto it = motions.find(name);
    if (it == motions.end() || !it->second.available) return false;
    const Motion& m = it->second;
    double lon = m.lon0 + m.rate * (lastJd - m.jd0);
    if (std::isfinite(lon))
        lon = std::fmod(std::fmod(lon, 6.283185307179586) + 6.283185307179586, 6.283185307179586);
    for (bool ofDate : {true, false}) {
        out->SetGeoLongitude(lon, ofDate);
        out->SetGeoLatitude(0.0, ofDate);
        out->SetHelioLongitude(lon, ofDate);
        out->SetHelioLatitude(0.0, ofDate);
    }
    out->SetGeoDistance(1.0);
    out->SetHelioDistance(1.0);
    out->SetName(name);
    return true;
}

}  // namespace

extern "C" {

KV_EXPORT void kvScriptReset() {
    std::lock_guard lock(mutex);
    motions.clear();
    computeCalls = 0;
    failFrom = INFINITY;
}

// From `jd` on, computations fail and keep the previous date's positions, as a module whose
// data ends there.
KV_EXPORT void kvScriptFailFrom(double jd) {
    std::lock_guard lock(mutex);
    failFrom = jd;
}

KV_EXPORT void kvScriptSet(const char16_t* name, double lon0, double rate, double jd0,
                           bool available) {
    std::lock_guard lock(mutex);
    motions[name] = Motion{lon0, rate, jd0, available};
}

KV_EXPORT int kvScriptComputeCalls() {
    std::lock_guard lock(mutex);
    return computeCalls;
}

KV_EXPORT bool LoadEphemeris(const char16_t*, const char16_t*) {
    return true;
}
KV_EXPORT void FreeEphemeris() {}

KV_EXPORT bool computePositions(double jd, double) {
    std::lock_guard lock(mutex);
    ++computeCalls;
    if (jd >= failFrom) return false;
    lastJd = jd;
    return true;
}

KV_EXPORT bool computePositionsFilter(double jd, double jdEquinox, const char16_t*) {
    return computePositions(jd, jdEquinox);
}

KV_EXPORT bool getPosition(const char16_t* name, kv::PlanetPosition* out) {
    return Fill(name, out);
}

KV_EXPORT bool getPositionFilter(const char16_t* name, kv::PlanetPosition* out) {
    return Fill(name, out);
}

}  // extern "C"
