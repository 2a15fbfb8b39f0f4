#pragma once

#include "settings/birth_place.h"
#include "settings/system_time_zone.h"

namespace kv {

// Brings the home place's time-zone state in line with the system's. When the states differ,
// the stored state becomes the system's and, for standard or daylight time, the offset becomes
// the system's (universal minus local time, in hours); for an unknown state the offset stays.
// True when the state differed.
bool UpdateHomeTimeZone(PlaceWithCountry& home, const SystemTimeZone& system);

}  // namespace kv
