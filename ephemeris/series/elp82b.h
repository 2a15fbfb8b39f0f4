#pragma once

#include "ephemeris/series/elp82b_tables.h"
#include "ephemeris/series/series_simd.h"

namespace kv {

// Validity of the lunar series: Julian days (TDB) -287590.08 to 4278034.9, bounds included.
constexpr double kElpFirstJd = -287590.08;
constexpr double kElpLastJd = 4278034.9;

// The series' own coordinates of the Moon: V, longitude on the inertial mean ecliptic of date
// counted from the departure point of J2000 (radians, [0, 2pi)); U, latitude above that ecliptic
// (radians); r, geocentric distance (kilometres).
struct ElpSeriesValues {
    double v;
    double u;
    double rKm;
};

// The mean arguments at tc Julian centuries from J2000.0, radians in [0, 2pi): W1, the mean
// longitude of the Moon without precession, and the arguments the terms combine, in the order
// of kElpMaxMultiple (elp82b_tables.h): zeta, Me, V, Te, Ma, J, S, U, N, D, l', l, F.
struct ElpArguments {
    double w1;
    double argument[13];
};
ElpArguments ComputeElpArguments(double tc);

// The series' working arrays, some 130 KB, kept by the caller: on the stack they would be
// fresh pages for the kernel to map at every call on a new thread, and to take back after.
struct ElpWorkspace {
    alignas(64) double arguments[kElpMultipleCapacity];
    alignas(64) double sines[kElpMultipleCapacity];
    alignas(64) double cosines[kElpMultipleCapacity];
    alignas(64) double multiples[2 * kElpMultipleCapacity];
    alignas(64) double combined[2 * kElpMaxNodes];
};

// t: Julian millennia of dynamical time from J2000.0. No range check. Allocates nothing.
ElpSeriesValues EvaluateElpSeries(double t, ElpWorkspace& work,
                                  const SeriesKernels& kernels = BestSeriesKernels());

// Accumulated general precession p_A between J2000.0 and the date, radians (t as above).
double ElpGeneralPrecession(double t);

// Geocentric Moon referred to the mean ecliptic and equinox of date: longitude = V + p_A in
// [0, 2pi), latitude = U (radians), distance in astronomical units. False, leaving the outputs
// plus infinity, when jd = t * 365250 + 2451545 lies outside the series' range.
bool ComputeMoonElp(double t, double& longitude, double& latitude, double& distance,
                    ElpWorkspace& work, const SeriesKernels& kernels = BestSeriesKernels());

}  // namespace kv
