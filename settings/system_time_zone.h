#pragma once

// The system's time zone at an instant, as the home place stores it: universal time minus
// local time in hours (east of Greenwich negative) and whether daylight time is in force.

#include <cstdint>
#include <ctime>

namespace kv {

enum class TimeZoneState : int32_t {
    Unknown = 0,
    Standard = 1,
    Daylight = 2,
    Invalid = -1,  // 0xFFFFFFFF in the record
};

struct SystemTimeZone {
    TimeZoneState state = TimeZoneState::Unknown;
    double offsetHours = 0.0;  // 0 when the state is unknown
};

// From the C library's zone data (TZ, /etc/localtime) for the instant `when`.
SystemTimeZone QuerySystemTimeZone(std::time_t when);
SystemTimeZone QuerySystemTimeZone();

}  // namespace kv
