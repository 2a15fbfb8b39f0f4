#pragma once

// One named value of a chart offered to the database mapping, with the field of its kind.
// The date, time and timestamp fields have the layouts of the ODBC date, time and
// timestamp structures, so that they are bound as they are.

#include <cstdint>
#include <string_view>

#include "util/date_time.h"
#include "util/text_string.h"

namespace kv {

enum class DbValueKind : int32_t {
    Unset = 0,
    Double = 1,
    Float = 2,
    Date = 3,
    Time = 4,
    Timestamp = 5,
    SmallInt = 6,  // 16-bit signed
    TinyInt = 7,   // 8-bit signed
    Text = 8,
};

struct DbDate {
    int16_t year = 0;
    uint16_t month = 0;
    uint16_t day = 0;
};
static_assert(sizeof(DbDate) == 6);

struct DbTime {
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
};
static_assert(sizeof(DbTime) == 6);

struct DbTimestamp {
    int16_t year = 0;
    uint16_t month = 0;
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint32_t fraction = 0;
};
static_assert(sizeof(DbTimestamp) == 16);

// How a value is bound to a statement parameter: ODBC C and SQL types, the value's address
// (null for NULL), its indicator, column size and buffer length.
struct DbBinding {
    int16_t cType = 0;
    int16_t sqlType = 0;
    void* value = nullptr;
    int64_t* indicator = nullptr;
    uint64_t columnSize = 0;
    int64_t bufferLength = 0;
};

// The year as a database date holds it: 0 and below one less (astronomical year 0 is
// 1 B.C., which has no year 0 before it), positive years as they are.
int16_t DbYear(int16_t astronomicalYear);

struct DbValue {
    int32_t position = 0;      // place in the list
    std::u16string_view name;  // one of the list's fixed names
    DbValueKind kind = DbValueKind::Unset;
    double number = 0.0;    // Double; plus infinity for undefined and missing values
    float single = 0.0f;    // Float
    DateTime source;        // the date-time a Timestamp was split from
    int16_t smallInt = 0;   // SmallInt
    int8_t tinyInt = 0;     // TinyInt
    TextString text;        // Text
    int64_t indicator = 0;  // length or NULL marker, set when the value is bound
    DbDate date;            // Date
    DbTime time;            // Time
    DbTimestamp timestamp;  // Timestamp
    // A date, time or timestamp of a date-time that is not valid: bound as NULL.
    bool undefinedDate = false;

    TextString GetName() const { return TextString().Assign(name); }

    // The binding of the value; its indicator is set here. Undefined numbers (plus infinity,
    // NaN) and dates that are not valid are NULL. False only for a kind the list never
    // holds, which is still bound as NULL.
    [[nodiscard]] bool GetBinding(DbBinding* binding);

    // Year (shifted as DbYear), month, day, hour, minute and whole seconds (floor) of
    // the date-time, kept as the source; fraction 0; kind Timestamp.
    void SetTimestamp(const DateTime& dateTime);
    // Year (shifted), month and day; kind Date.
    void SetDate(const DateTime& dateTime);
    // Hour, minute and whole seconds (floor); kind Time.
    void SetTime(const DateTime& dateTime);
};

}  // namespace kv
