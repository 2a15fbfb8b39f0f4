#pragma once

// The moment at which the Sun comes back to its longitude at birth a number of years later,
// from the Sun alone as the bound ephemeris module gives it. Stateless.

#include "util/date_time.h"

namespace kv {

// The Sun's geocentric longitude in degrees at jd (dynamical time): of date when `ofDate`,
// else referred to the equinox of jdEquinox. Plus infinity when the module gives none.
double SunLongitudeAt(bool ofDate, double jd, double jdEquinox);

// The return `years` after (before, when negative) the birth: tropical with `ofDate`, else
// referred to the equinox of jdEquinox (dynamical time). Brackets by whole days, then halves
// to 0.00028 degree (about 25 seconds). False for an invalid birth date (`out` untouched),
// an undefined Sun, or no bracket or convergence (`out` undefined).
[[nodiscard]] bool FindSolarReturn(const DateTime& birth, DateTime& out, double jdEquinox,
                                   int years, bool ofDate);

}  // namespace kv
