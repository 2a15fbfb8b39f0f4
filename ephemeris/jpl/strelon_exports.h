#pragma once

// The exports of the JPL module beyond the common set of interface.h. Julian days are
// TDB (dynamical time); distances in AU when `inAU` is true, else km; rates per day.
// Outputs are preset to plus infinity; failures answer false with an English text.

#include <cstdint>

#include "ephemeris/interface.h"

extern "C" {

// TT-TDB in seconds at `jd`, from the file's TT-TDB block; false with the reader's text
// when the file has none.
KV_EXPORT bool getTT_TDB(double jd, double* value, char16_t* error, int32_t capacity);

// Heliocentric and geocentric ecliptic longitude, latitude, distance, right ascension and
// declination for the mean equinox of `jdEquinox`, the retrograde flag (255 when it has no
// meaning) and the mean obliquity used. Values with no meaning for the body are minus
// infinity.
KV_EXPORT bool getPlanetPosition(double jd, double jdEquinox, const char16_t* name,
                                 double* helioLon, double* helioLat, double* helioDist,
                                 double* helioRa, double* helioDec, double* geoLon,
                                 double* geoLat, double* geoDist, double* geoRa, double* geoDec,
                                 uint8_t* retro, double* obliquity, char16_t* error,
                                 int32_t capacity);

// `target` relative to `centre`: ecliptic longitude, latitude and distance referred to
// `jdEquinox`; their rates are referred to the ecliptic of the file's reference epoch.
KV_EXPORT bool ComputeEclipticPosition(double jd, double jdEquinox, const char16_t* target,
                                       const char16_t* centre, bool inAU, double* lon,
                                       double* lat, double* dist, double* dLon, double* dLat,
                                       double* dDist, char16_t* error, int32_t capacity);

// `target` relative to `centre`: rectangular state on the mean equator and equinox of
// `jdEquinox`.
KV_EXPORT bool ComputeRectangularPosition(double jd, double jdEquinox, const char16_t* target,
                                          const char16_t* centre, bool inAU, double* x,
                                          double* y, double* z, double* vx, double* vy,
                                          double* vz, char16_t* error, int32_t capacity);

// Mean ascending node of the Moon at `jd`, on the ecliptic of `jdEquinox`; `retro` 1 while
// the node moves backwards. Always true.
KV_EXPORT bool GeoMoonNodePosition(double jd, double jdEquinox, double* lon, double* lat,
                                   uint8_t* retro);

// The file's reference epoch (JD); plus infinity without an open file.
KV_EXPORT double getRefJDET();

}  // extern "C"
