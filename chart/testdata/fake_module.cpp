// A stand-in ephemeris module for the binding tests. getPosition reports, in the record's
// geocentric distance, the jd of the last computePositions, and in its heliocentric distance
// how many calls found another call still running: a caller without the binding's lock
// sees other threads' values or a non-zero count.

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "ephemeris/interface.h"
#include "util/planet_position.h"

namespace {

std::atomic<int> inside{0};
std::atomic<int> overlaps{0};
double lastJd = 0.0;

struct Entry {
    Entry() {
        if (inside.fetch_add(1) != 0) overlaps.fetch_add(1);
    }
    ~Entry() { inside.fetch_sub(1); }
};

void Widen() { std::this_thread::sleep_for(std::chrono::microseconds(20)); }

bool Fill(kv::PlanetPosition* out) {
    Entry entry;
    Widen();
    out->SetGeoDistance(lastJd);
    out->SetHelioDistance(static_cast<double>(overlaps.load()));
    return true;
}

}  // namespace

extern "C" {

KV_EXPORT bool LoadEphemeris(const char16_t*, const char16_t*) {
    overlaps = 0;
    return std::getenv("KV_FAKE_LOAD_FAILS") == nullptr;
}

KV_EXPORT void FreeEphemeris() {}

KV_EXPORT bool computePositions(double jd, double) {
    Entry entry;
    lastJd = jd;
    Widen();
    return true;
}

KV_EXPORT bool computePositionsFilter(double jd, double, const char16_t*) {
    return computePositions(jd, 0.0);
}

KV_EXPORT bool getPosition(const char16_t*, kv::PlanetPosition* out) { return Fill(out); }

#ifndef KV_FAKE_WITHOUT_FILTER
KV_EXPORT bool getPositionFilter(const char16_t*, kv::PlanetPosition* out) { return Fill(out); }
#endif

}  // extern "C"
