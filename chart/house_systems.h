#pragma once

// House cusps in seven systems from the local sidereal time th (the right ascension of the
// midheaven), the geographic latitude ph (north positive) and the mean obliquity e, all in
// radians. Cusp k is the cusp of house k + 1 (CuspIndex names the angles). A cusp that
// cannot be computed is plus infinity; the guarded maths let it flow through.

#include <cstdint>

#include "chart/body_tables.h"
#include "settings/astrology_settings.h"
#include "util/angle_value.h"
#include "util/date_time.h"

namespace kv {

// The point of the ecliptic rising on the horizon of pole height `pole`; plus infinity when
// the formula's denominator is exactly zero.
double PoleAscendant(double th, double e, double pole);

// Where the ecliptic meets the great circle through the north and south points of the
// horizon that makes the angle A with the horizon (0 east horizon, pi/2 the meridian).
double NorthSouthCircleCusp(double a, double th, double ph, double e);

// Each fills twelve scratch cusps. Alcabitius, Abenragel, Regiomontanus and Hindu fail when
// the ascendant or the midheaven is undefined; the other three always succeed.
bool CampanusCusps(double cusps[12], double th, double ph, double e);
[[nodiscard]] bool AlcabitiusCusps(double cusps[12], double th, double ph, double e);
[[nodiscard]] bool AbenragelCusps(double cusps[12], double th, double ph, double e);
[[nodiscard]] bool RegiomontanusCusps(double cusps[12], double th, double ph, double e);
// Semi-arcs trisected: each intermediate cusp is the point whose meridian distance is a third
// or two thirds of its diurnal semi-arc, iterated from the fixed-pole value (poles
// arctan(tan ph / 3), arctan(2 tan ph / 3)) to 1e-10 rad. A cusp whose quadrant holds a
// circumpolar point keeps the fixed-pole value. Always true.
bool PlacidusCusps(double cusps[12], double th, double ph, double e);
bool HinduCusps(double cusps[12], double th, double ph, double e);
// Twelve cusps 30 degrees apart from the ascendant; kMidheavenCusp is not the midheaven.
bool EqualCusps(double cusps[12], double th, double ph, double e);

// Resets `out`, then fills it by the system (a HouseSystem byte). False, with `out` reset,
// for an undefined input, an unknown system or a failing system.
[[nodiscard]] bool ComputeHouseCusps(uint8_t system, HouseCuspTable& out,
                                     const AngleValue& siderealTime, const AngleValue& latitude,
                                     const AngleValue& obliquity);

// The tropical cusps referred to the mean equinox of the zero date (both dates read in
// dynamical time). False, with `sidereal` reset, when either date is not valid; invalid or
// undefined tropical cusps stay invalid.
[[nodiscard]] bool CuspsToSidereal(const HouseCuspTable& tropical, HouseCuspTable& sidereal,
                                   const DateTime& date, const DateTime& zeroDate);

}  // namespace kv
