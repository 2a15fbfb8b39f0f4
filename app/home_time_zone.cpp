/*
 * Applies the system's time zone to the home place only when the two states differ; the system's
 * offset is taken only for standard or daylight time, otherwise the stored one stays.
 */
#include "app/home_time_zone.h"

namespace kv {

bool UpdateHomeTimeZone(PlaceWithCountry& home, const SystemTimeZone& system) {
    if (system.state == home.GetTimeZoneState()) return false;
    const bool known =
        system.state == TimeZoneState::Standard || system.state == TimeZoneState::Daylight;
    home.SetTimeZone(known ? system.offsetHours : home.GetOffset(), system.state);
    return true;
}

}  // namespace kv
