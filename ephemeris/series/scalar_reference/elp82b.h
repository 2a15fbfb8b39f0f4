#pragma once

// The scalar series module, term by term, that the vector kernels replaced: kept, with its
// one-record-per-term tables, as the tests' reference for every result of the module.

namespace kv::scalar_reference {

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

// t: Julian millennia of dynamical time from J2000.0. No range check. Allocates nothing.
ElpSeriesValues EvaluateElpSeries(double t);

// Accumulated general precession p_A between J2000.0 and the date, radians (t as above).
double ElpGeneralPrecession(double t);

// Geocentric Moon referred to the mean ecliptic and equinox of date: longitude = V + p_A in
// [0, 2pi), latitude = U (radians), distance in astronomical units. False, leaving the outputs
// plus infinity, when jd = t * 365250 + 2451545 lies outside the series' range.
bool ComputeMoonElp(double t, double& longitude, double& latitude, double& distance);

}  // namespace kv::scalar_reference
