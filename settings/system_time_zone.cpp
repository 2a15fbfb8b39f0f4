#include "settings/system_time_zone.h"

#include <time.h>

namespace kv {

SystemTimeZone QuerySystemTimeZone(std::time_t when) {
    SystemTimeZone zone;
    tzset();
    struct tm local {};
    if (!localtime_r(&when, &local) || local.tm_isdst < 0) return zone;
    // A zone without daylight saving reports standard time, so its offset is kept.
    zone.state = local.tm_isdst > 0 ? TimeZoneState::Daylight : TimeZoneState::Standard;
    zone.offsetHours = -static_cast<double>(local.tm_gmtoff) / 3600.0;
    return zone;
}

SystemTimeZone QuerySystemTimeZone() { return QuerySystemTimeZone(std::time(nullptr)); }

}  // namespace kv
