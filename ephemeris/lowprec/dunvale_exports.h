#pragma once

// The exports of the low-precision module beyond the common set of interface.h.

#include <cstdint>

#include "ephemeris/interface.h"

extern "C" {

// Heliocentric ecliptic longitude, latitude (radians), distance (au) and their daily
// rates, mean equinox of date, for body 2 to 9 (MERCURY to PLUTO) or 12 (EARTH) at `jd`
// (dynamical time). Outputs preset to plus infinity; false outside JD 2086534.92 to
// 2817034.92 (Pluto 2305684.92 to 2597884.92) and for the other bodies.
KV_EXPORT bool LHelioPositionPlanet(int32_t body, double jd, double* lon, double* lat,
                                    double* dist, double* lonRate, double* latRate,
                                    double* distRate);
// Whether *jd (dynamical time) lies in the range of the series.
KV_EXPORT bool jj_ok_global(const double* jd);
// Whether *jd lies in the range of Pluto's series.
KV_EXPORT bool jj_ok_pluto(const double* jd);
// Computes nothing: false.
KV_EXPORT bool getPlanetPosition();

}  // extern "C"
