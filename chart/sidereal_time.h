#pragma once

// Local sidereal time, the equation of time, and the ayanamsa with its inverse search.
// Stateless; angles come back in radians.

#include <functional>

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

// The date within 13000 Julian years (either side) of `known` at which `ayanamsaAt` gives
// `targetDegrees`. `ayanamsaAt` is an ayanamsa in degrees folded into (-180, 180], 0 at
// `known` and growing with the date. Each bound first steps by 10 days towards `known` to the
// first date whose ayanamsa is not folded past 180 degrees; then the bracket is halved until
// within 2.8e-6 degrees (at most 1000 times). False, with `out` undefined, for a target that is
// not strictly between -180 and +180 degrees, outside the bracket, or not reached.
[[nodiscard]] bool SearchAyanamsaDate(double targetDegrees, const DateTime& known,
                                      const std::function<double(const DateTime&)>& ayanamsaAt,
                                      DateTime& out);

// The date at which AyanamsaBetween(date, reference) equals `ayanamsa` (SearchAyanamsaDate).
[[nodiscard]] bool DateForAyanamsa(const AngleValue& ayanamsa, const DateTime& reference,
                                   DateTime& out);

}  // namespace kv
