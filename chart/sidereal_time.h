#pragma once

// Local sidereal time, the equation of time, and the ayanamsa with its inverse search.
// Stateless; angles come back in radians.

#include "util/angle_value.h"
#include "util/date_time.h"

namespace kv {

// Local mean sidereal time (IAU 1982) for a date in universal time and an east-positive
// longitude, in [0, 2 pi). Undefined for an undefined date or longitude.
AngleValue& LocalSiderealTime(AngleValue& out, const DateTime& dateUT,
                              const AngleValue& longitude);

// Mean minus apparent solar time, from the date's dynamical time (1900-epoch series).
// `out` is left untouched for an invalid date.
AngleValue& EquationOfTime(AngleValue& out, const DateTime& date);

// The precession in longitude from the equinox of `reference` (the ayanamsa zero date) to
// that of `date`, in (-pi, pi]: positive, about 50" a year, for dates after the reference.
// Both dates are read in dynamical time. Always true.
bool AyanamsaBetween(const DateTime& date, const DateTime& reference, AngleValue& out);

// The date at which AyanamsaBetween(date, reference) equals `ayanamsa`, to 2.8e-6 degrees.
// False, with `out` undefined, for a target at or beyond +-180 degrees, outside the
// +-13000-year bracket, or when the halving does not converge.
bool DateForAyanamsa(const AngleValue& ayanamsa, const DateTime& reference, DateTime& out);

}  // namespace kv
