#pragma once

#include <cstdint>
#include <type_traits>

#include "util/angle_unit.h"
#include "util/text_string.h"

namespace kv {

// The calendar fields of a date and time, as read from a text.
struct CalendarDateTime {
    int day = 0;
    int month = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    double second = 0.0;
    bool julian = false;
};

// Chooses the language of text forms: 1 is French (the default), any other value English.
// Stored raw as one int32 inside angle and date records. Owns the formatters and parsers
// of angles and dates; they keep no state and use the "C" number format on every thread.
class LanguageWord {
public:
    static constexpr int32_t kFrench = 1;
    static constexpr int32_t kEnglish = 2;

    constexpr LanguageWord() = default;
    constexpr explicit LanguageWord(int32_t value) : value_(value) {}

    constexpr int32_t GetValue() const { return value_; }
    constexpr bool IsFrench() const { return value_ == kFrench; }

    friend constexpr bool operator==(LanguageWord a, LanguageWord b) { return a.value_ == b.value_; }
    friend constexpr bool operator<(LanguageWord a, LanguageWord b) { return a.value_ < b.value_; }
    friend constexpr bool operator>(LanguageWord a, LanguageWord b) { return a.value_ > b.value_; }

    // The sexagesimal form: "%3dd%02d'%05.2f\"" for degrees, "%02dh%02d'%05.2f\"" for
    // hours, then " E"/" W" or " N"/" S" by kind, or a blank (a minus sign) in front for a
    // plain value. Units none and radians print the signed number alone. Seconds round to
    // `decimals` places, an exact half going down, carrying into minutes and degrees; a
    // negative count rounds like 0 and prints no decimals. An integer-zero result is "0".
    // Negative or non-finite absValue, unknown unit: "ERROR".
    TextString FormatAngle(double absValue, AngleUnit unit, AngleKind kind, bool negative,
                           int decimals) const;
    // "Mercredi 3 Février -134 12h0' 0.00\" JD (135 avant J.C.)" /
    // "Wednesday February 3, -134 12h0' 0.00\" JD (135 B.C.)". weekday 0 is Sunday.
    TextString FormatLongDate(int weekday, int day, int month, int year, int hour, int minute,
                              double second, bool julian) const;
    // "3 Février -134  JD (135 avant J.C.)" / "February 3, -134  JD (135 B.C.)".
    TextString FormatShortDate(int day, int month, int year, bool julian) const;
    // The storage form "-134-02-03 12:00:00.00 JD"; the same in both languages.
    TextString FormatIsoDate(int day, int month, int year, int hour, int minute, double second,
                             bool julian) const;

    // Reads the angle form back. The value comes without its sign: the caller applies
    // *negative. A text without "d" or "h" is a plain number of unit none.
    [[nodiscard]] bool ParseAngle(const TextString& text, AngleUnit* unit, AngleKind* kind,
                                  double* value, bool* negative) const;
    // Reads the numeric date form "[-]y-m-d [h:m:s] [JD|GD]". No check of the month's
    // length. Each failure appends one message to *messages (cleared first) and returns
    // false; missing time fields append warnings and read as 0. Without a calendar mark,
    // dates before 1582-10-15 and negative years are Julian. *out (may be null) is written
    // only on success.
    [[nodiscard]] bool ParseDateTime(const TextString& text, CalendarDateTime* out,
                                     TextString* messages) const;

    // 0 Sunday .. 6 Saturday; "???" outside.
    TextString WeekdayName(int weekday) const;
    // 1 January .. 12 December; "???" outside.
    TextString MonthName(int month) const;

    static TextString DateSeparatorText() { return TextString(u"/"); }
    static TextString DecimalPointText() { return TextString(u"."); }
    static TextString DegreeMarkText() { return TextString(u"d"); }
    static TextString EastMarkText() { return TextString(u"E"); }
    static TextString GregorianMarkText() { return TextString(u"GD"); }
    static TextString HourMarkText() { return TextString(u"h"); }
    static TextString JulianMarkText() { return TextString(u"JD"); }
    static TextString MinuteMarkText() { return TextString(u"'"); }
    static TextString NorthMarkText() { return TextString(u"N"); }
    static TextString SecondMarkText() { return TextString(u"\""); }
    static TextString SouthMarkText() { return TextString(u"S"); }
    static TextString WestMarkText() { return TextString(u"W"); }

private:
    int32_t value_ = kFrench;
};

static_assert(sizeof(LanguageWord) == 4);
static_assert(std::is_trivially_copyable_v<LanguageWord>);

}  // namespace kv
