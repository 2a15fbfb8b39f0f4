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

// The searches between an ayanamsa and one of its two dates: they look this far either side
// of the known date (13000 Julian years, in days), step by 10 days to the first date whose
// ayanamsa is not folded past 180 degrees, and halve until within the tolerance.
inline constexpr double kAyanamsaSearchSpanDays = 4748250.0;
inline constexpr double kAyanamsaSearchStepDays = 10.0;
inline constexpr double kAyanamsaToleranceDegrees = 2.8e-6;
inline constexpr int kAyanamsaSearchHalvings = 1000;

// The date at which AyanamsaBetween(date, reference) equals `ayanamsa`, to 2.8e-6 degrees.
// False, with `out` undefined, for a target at or beyond +-180 degrees, outside the
// +-13000-year bracket, or when the halving does not converge.
bool DateForAyanamsa(const AngleValue& ayanamsa, const DateTime& reference, DateTime& out);

}  // namespace kv
