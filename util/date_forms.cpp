/*
 * Builds the LanguageWord date texts. These are weekday and month names in French or English, a
 * numeric ISO-style date with a calendar mark, and long and short forms that gain an era suffix
 * for years up to 0. FormatIsoDate writes digits straight into a UTF-16 buffer with std::to_chars
 * and zero padding. It falls back to TextString::Format when the seconds cannot be written that
 * way; the long and short forms always use Format, then AppendEra.
 */
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "util/language_word.h"

namespace kv {

namespace {

// Weekdays run 0 = Sunday to 6 = Saturday. The month tables are 0-based, so MonthName subtracts
// one from its 1-based month.
constexpr const char16_t* kWeekdaysFr[] = {u"Dimanche", u"Lundi",    u"Mardi", u"Mercredi",
                                           u"Jeudi",    u"Vendredi", u"Samedi"};
constexpr const char16_t* kWeekdaysEn[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                           u"Thursday", u"Friday", u"Saturday"};
constexpr const char16_t* kMonthsFr[] = {u"Janvier", u"Février",   u"Mars",    u"Avril",
                                         u"Mai",     u"Juin",      u"Juillet", u"Août",
                                         u"Septembre", u"Octobre", u"Novembre", u"Décembre"};
constexpr const char16_t* kMonthsEn[] = {u"January", u"February",  u"March",   u"April",
                                         u"May",     u"June",      u"July",    u"August",
                                         u"September", u"October", u"November", u"December"};

const char16_t* CalendarMark(bool julian) { return julian ? u"JD" : u"GD"; }

// printf's "%0<width>d" (width includes the sign) or, with decimals, "%0<width>.<decimals>f"
// of a finite value: the sign, zeros up to the width, the digits.
char16_t* AppendZeroPadded(char16_t* out, std::to_chars_result digits, const char* start,
                           int width) {
    // digits.ptr − start counts the sign, so the width includes it: -5 at width 4 gives "-005".
    const bool negative = *start == '-';
    if (negative) *out++ = u'-';
    const char* first = start + (negative ? 1 : 0);
    for (int n = static_cast<int>(digits.ptr - start); n < width; ++n) *out++ = u'0';
    for (const char* c = first; c < digits.ptr; ++c) *out++ = static_cast<char16_t>(*c);
    return out;
}

// An int takes at most 11 characters, within the 16-byte buffer; year 800 at width 4 gives "0800".
char16_t* AppendInt(char16_t* out, int value, int width) {
    char text[16];
    return AppendZeroPadded(out, std::to_chars(text, text + sizeof text, value), text, width);
}

}  // namespace

TextString LanguageWord::WeekdayName(int weekday) const {
    if (weekday < 0 || weekday > 6) return TextString(u"???");
    return TextString(IsFrench() ? kWeekdaysFr[weekday] : kWeekdaysEn[weekday]);
}

TextString LanguageWord::MonthName(int month) const {
    if (month < 1 || month > 12) return TextString(u"???");
    return TextString(IsFrench() ? kMonthsFr[month - 1] : kMonthsEn[month - 1]);
}

TextString LanguageWord::FormatIsoDate(int day, int month, int year, int hour, int minute,
                                       double second, bool julian) const {
    // "%04d-%02d-%02d %02d:%02d:%05.2f %s" written directly: dates are written by the
    // thousand in reports and script loops. to_chars rounds the seconds as printf does.
    char seconds[32];
    const std::to_chars_result secondDigits =
        std::to_chars(seconds, seconds + sizeof seconds, second, std::chars_format::fixed, 2);
    // A non-finite second or a to_chars failure takes the Format path below. Otherwise at most 5 ×
    // 11 integer characters, 5 separators, 32 for the seconds, a space and a 2-unit mark make 95
    // units, which fit in 96.
    if (std::isfinite(second) && secondDigits.ec == std::errc()) {
        char16_t units[96];
        char16_t* out = AppendInt(units, year, 4);
        *out++ = u'-';
        out = AppendInt(out, month, 2);
        *out++ = u'-';
        out = AppendInt(out, day, 2);
        *out++ = u' ';
        out = AppendInt(out, hour, 2);
        *out++ = u':';
        out = AppendInt(out, minute, 2);
        *out++ = u':';
        // The seconds are padded to width 5 with their two decimals: 7.5 gives "07.50", as %05.2f
        // would.
        out = AppendZeroPadded(out, secondDigits, seconds, 5);
        *out++ = u' ';
        for (const char16_t* mark = CalendarMark(julian); *mark != 0; ++mark) *out++ = *mark;
        TextString text;
        // The view carries the written length, because no terminator was written into the buffer.
        text.Assign(std::u16string_view(units, static_cast<size_t>(out - units)));
        return text;
    }
    TextString text;
    if (!text.Format(u"%04d-%02d-%02d %02d:%02d:%05.2f %s", year, month, day, hour, minute,
                     second, CalendarMark(julian))) {
        return TextString(u"ERROR");
    }
    return text;
}

namespace {

// Years 0 and below also read as years before the era: 0 is 1 B.C.
void AppendEra(TextString& text, int year, bool french) {
    // Year 0 gives " (1 B.C.)" and year -43 gives " (44 B.C.)"; positive years add nothing.
    if (year > 0) return;
    TextString era;
    era.Format(u" (%d %s)", 1 - year, french ? u"avant J.C." : u"B.C.");
    text += era;
}

}  // namespace

TextString LanguageWord::FormatLongDate(int weekday, int day, int month, int year, int hour,
                                        int minute, double second, bool julian) const {
    const TextString weekdayName = WeekdayName(weekday);
    const TextString monthName = MonthName(month);
    TextString text;
    if (IsFrench()) {
        text.Format(u"%s %d %s %d %dh%d'%5.2f\" %s", weekdayName.GetBuffer(), day,
                    monthName.GetBuffer(), year, hour, minute, second, CalendarMark(julian));
    } else {
        text.Format(u"%s %s %d, %d %dh%d'%5.2f\" %s", weekdayName.GetBuffer(),
                    monthName.GetBuffer(), day, year, hour, minute, second, CalendarMark(julian));
    }
    AppendEra(text, year, IsFrench());
    return text;
}

// Two spaces separate the year from the calendar mark, and the era suffix follows the mark.
TextString LanguageWord::FormatShortDate(int day, int month, int year, bool julian) const {
    const TextString monthName = MonthName(month);
    TextString text;
    if (IsFrench()) {
        text.Format(u"%d %s %d  %s", day, monthName.GetBuffer(), year, CalendarMark(julian));
    } else {
        text.Format(u"%s %d, %d  %s", monthName.GetBuffer(), day, year, CalendarMark(julian));
    }
    AppendEra(text, year, IsFrench());
    return text;
}

}  // namespace kv
