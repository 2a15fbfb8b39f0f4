#pragma once

// Gulika, Mandi and Arudha (kGulika, kMandi and kArudha of the body tables) and the four time
// lords of a birth. Stateless; the functions show nothing and report failure by plus infinity
// and an error byte.

#include <cstdint>

#include "chart/body_tables.h"
#include "chart/sunrise.h"
#include "util/angle_value.h"
#include "util/date_time.h"

namespace kv {

// The lords of the year, month, weekday and hour of birth (BodyIds; kNoBody for none), from the
// sunrise before the birth in local mean time at the east-positive place longitude. All four
// stay kNoBody when the record's hour number is outside 1..24.
void ComputeTimeLords(uint8_t& yearLord, uint8_t& monthLord, uint8_t& weekdayLord,
                      uint8_t& hourLord, const AngleValue& longitude, SunriseRecord sunrise);

// Tropical longitudes in radians; plus infinity, with `error` 1, on failure.
double ComputeGulika(const DateTime& birthUT, const AngleValue& longitude,
                     const AngleValue& latitude, uint8_t& error);
double ComputeMandi(const SunriseRecord& sunrise, const AngleValue& longitude,
                    const AngleValue& latitude, uint8_t& error);
// The middle of the sign as far from the ascendant's lord as that lord is from the sidereal
// ascendant, moved to the equinox of the birth. Plus infinity when an input is undefined.
double ComputeArudha(const DateTime& birthUT, const DateTime& zeroDate,
                     const BodyPositionTable& sidereal);

}  // namespace kv
