/*
 * Converts a date-time into the date, time or timestamp fields of a database value. Each setter
 * clears its chosen field first, so a date-time that is not valid leaves that field zeroed and
 * marked undefined. Timestamps also keep the whole source date-time.
 */
#include "exchange/db_value.h"

#include <cmath>

namespace kv {

int16_t DbYear(int16_t astronomicalYear) {
    // Example: astronomical 0 becomes -1 and -44 becomes -45, while 1 and above are unchanged.
    return astronomicalYear <= 0 ? static_cast<int16_t>(astronomicalYear - 1) : astronomicalYear;
}

void DbValue::SetDate(const DateTime& dateTime) {
    kind = DbValueKind::Date;
    date = DbDate();
    undefinedDate = !dateTime.IsValid();
    if (undefinedDate) return;
    date.year = DbYear(dateTime.GetYear());
    date.month = dateTime.GetMonth();
    date.day = dateTime.GetDay();
}

void DbValue::SetTime(const DateTime& dateTime) {
    kind = DbValueKind::Time;
    time = DbTime();
    undefinedDate = !dateTime.IsValid();
    if (undefinedDate) return;
    time.hour = dateTime.GetHour();
    time.minute = dateTime.GetMinute();
    // Fractions of a second are dropped, so 12.9 seconds is stored as 12.
    time.second = static_cast<uint16_t>(std::floor(dateTime.GetSecond()));
}

void DbValue::SetTimestamp(const DateTime& dateTime) {
    kind = DbValueKind::Timestamp;
    source = dateTime;
    timestamp = DbTimestamp();
    undefinedDate = !dateTime.IsValid();
    if (undefinedDate) return;
    timestamp.year = DbYear(dateTime.GetYear());
    timestamp.month = dateTime.GetMonth();
    timestamp.day = dateTime.GetDay();
    timestamp.hour = dateTime.GetHour();
    timestamp.minute = dateTime.GetMinute();
    timestamp.second = static_cast<uint16_t>(std::floor(dateTime.GetSecond()));
}

}  // namespace kv
