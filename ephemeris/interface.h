#pragma once

// The exports every ephemeris module (libdunvale.so, libquiralt.so, libstrelon.so) offers
// under these undecorated C names. The main program and the conformance suite bind them
// with dlsym, so nothing of C++ crosses the boundary but the PlanetPosition record,
// whose byte layout is fixed (util/planet_position.h).
//
// Conventions of every export:
// - Julian days are in dynamical time (TT; strelon takes them as TDB). No module adds
//   Delta T: callers pass universal time + Delta T.
// - `jdEquinox` names the mean ecliptic and equinox of the "referred" values; values
//   "of date" are referred to the mean ecliptic and equinox of `jd`.
// - Angles are radians, longitudes in [0, 2 pi); distances astronomical units; rates
//   per day. A value a module did not compute is plus infinity.
// - Texts are zero-terminated UTF-16; a capacity is the caller's buffer size in
//   char16_t, and texts copied into it are cut to capacity - 1 and terminated.
// - Booleans are one byte. Bodies are named in upper-case English, compared exactly.
// - Calls must not overlap: a module keeps one process-wide state.

#include <cstdint>

#if defined(__GNUC__)
#define KV_EXPORT __attribute__((visibility("default")))
#else
#define KV_EXPORT
#endif

namespace kv {
class PlanetPosition;
}

static_assert(sizeof(bool) == 1, "module booleans are one byte");

extern "C" {

// Prepares the module's state. strelon opens `jplFile`; the other modules ignore both
// arguments. False when the module cannot compute.
KV_EXPORT bool LoadEphemeris(const char16_t* jplFile, const char16_t* secondFile);
// Releases the module's state (and strelon's file).
KV_EXPORT void FreeEphemeris();
// Three description lines of the loaded data, copied into each non-null buffer of
// capacity 1 or more. Always true.
KV_EXPORT bool getInfos(char16_t* info1, int32_t capacity1, char16_t* info2,
                        int32_t capacity2, char16_t* info3, int32_t capacity3);
KV_EXPORT int32_t getPlanetCount();
// Index of the body in this module's own order; 0x80000002 for an unknown name.
// Indexes differ between modules: address bodies by name across modules.
KV_EXPORT int32_t getPlanetId(const char16_t* name);
// The body's name; false with "NOT FOUND" for an index outside the list.
KV_EXPORT bool getPlanetName(int32_t index, char16_t* buffer, int32_t capacity);
// Computes every body at `jd` (dynamical time), referred values for `jdEquinox`.
// Valid range: the module's theory (dunvale: JD 2086534.92 to 2817034.92, Pluto
// 2305684.92 to 2597884.92; a body outside its range keeps undefined values).
KV_EXPORT bool computePositions(double jd, double jdEquinox);
// Computes only the bodies named in `filter`, names separated by ";" and compared
// whole; EARTH is added when a named body needs it (SUN, MERCURY to PLUTO).
KV_EXPORT bool computePositionsFilter(double jd, double jdEquinox, const char16_t* filter);
// Copies the body's record of the last computePositions into `out`; false for an unknown
// name or when nothing is loaded (the record is then left as it was).
KV_EXPORT bool getPosition(const char16_t* name, kv::PlanetPosition* out);
// Copies the body's record of the last computePositionsFilter; false when absent.
KV_EXPORT bool getPositionFilter(const char16_t* name, kv::PlanetPosition* out);
// Geocentric ecliptic longitude, latitude (radians) and distance (au) at `jd`
// (dynamical time) referred to `jdEquinox`, and the retrograde flag (1 or 0). Outputs
// preset to plus infinity and 255 (quiralt writes them only on success); false with an
// English text in `error`.
KV_EXPORT bool getPlanetGeoEclipticPosition(double jd, double jdEquinox,
                                            const char16_t* name, double* lon, double* lat,
                                            double* dist, uint8_t* retro, char16_t* error,
                                            int32_t capacity);
// The same for the heliocentric position.
KV_EXPORT bool getPlanetHelioEclipticPosition(double jd, double jdEquinox,
                                              const char16_t* name, double* lon,
                                              double* lat, double* dist, char16_t* error,
                                              int32_t capacity);
// Check of the module's data files.
KV_EXPORT bool verifyBinaryFile();
// Compares the module with a JPL test-data file (strelon); the others set the three
// outputs to 0 and answer true.
KV_EXPORT bool chkfm(const char16_t* testFile, const char16_t* reportFile, int32_t* errors,
                     double* maxDiff, int32_t* count);

}  // extern "C"

namespace kv {

// Function types of the common exports, for binding by name.
using LoadEphemerisFn = bool (*)(const char16_t*, const char16_t*);
using FreeEphemerisFn = void (*)();
using GetInfosFn = bool (*)(char16_t*, int32_t, char16_t*, int32_t, char16_t*, int32_t);
using GetPlanetCountFn = int32_t (*)();
using GetPlanetIdFn = int32_t (*)(const char16_t*);
using GetPlanetNameFn = bool (*)(int32_t, char16_t*, int32_t);
using ComputePositionsFn = bool (*)(double, double);
using ComputePositionsFilterFn = bool (*)(double, double, const char16_t*);
using GetPositionFn = bool (*)(const char16_t*, PlanetPosition*);
using GetPositionFilterFn = bool (*)(const char16_t*, PlanetPosition*);
using GetPlanetGeoEclipticPositionFn = bool (*)(double, double, const char16_t*, double*,
                                                double*, double*, uint8_t*, char16_t*,
                                                int32_t);
using GetPlanetHelioEclipticPositionFn = bool (*)(double, double, const char16_t*, double*,
                                                  double*, double*, char16_t*, int32_t);
using VerifyBinaryFileFn = bool (*)();
using ChkfmFn = bool (*)(const char16_t*, const char16_t*, int32_t*, double*, int32_t*);

// getPlanetId's answer for an unknown name.
inline constexpr int32_t kBodyNotFound = static_cast<int32_t>(0x80000002u);

}  // namespace kv
