#pragma once

// The scalar series module, term by term, that the vector kernels replaced: kept, with its
// one-record-per-term tables, as the tests' reference for every result of the module.

#include "ephemeris/series/elp82b.h"

namespace kv::scalar_reference {

// t: Julian millennia of dynamical time from J2000.0. No range check.
ElpSeriesValues EvaluateElpSeries(double t);

// Geocentric Moon referred to the mean ecliptic and equinox of date (see ephemeris/series/
// elp82b.h). False, leaving the outputs plus infinity, outside the series' range.
bool ComputeMoonElp(double t, double& longitude, double& latitude, double& distance);

}  // namespace kv::scalar_reference
