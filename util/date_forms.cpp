#include <charconv>
#include <cstddef>
#include <string_view>

#include "util/language_word.h"

namespace kv {

namespace {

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

}  // namespace

TextString LanguageWord::WeekdayName(int weekday) const {
    if (weekday < 0 || weekday > 6) return TextString(u"???");
    return TextString(IsFrench() ? kWeekdaysFr[weekday] : kWeekdaysEn[weekday]);
}

TextString LanguageWord::MonthName(int month) const {
    if (month < 1 || month > 12) return TextString(u"???");
    return TextString(IsFrench() ? kMonthsFr[month - 1] : kMonthsEn[month - 1]);
}

namespace {

// "%0<width>d" of a value known to lie in 0..10^width - 1.
void AppendDigits(char16_t*& out, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    }
    out += width;
}

// The numeric form of the usual dates without the general formatter (an import writes four
// of them a chart): false, nothing written, outside year 0..9999 and seconds 0..99.99.
bool FormatIsoDateFast(TextString& text, int day, int month, int year, int hour, int minute,
                       double second, bool julian) {
    if (year < 0 || year > 9999 || month < 0 || month > 99 || day < 0 || day > 99 || hour < 0 ||
        hour > 99 || minute < 0 || minute > 99 || !(second >= 0.0 && second < 99.995))
        return false;
    char seconds[16];
    const auto [end, error] =
        std::to_chars(seconds, seconds + sizeof seconds, second, std::chars_format::fixed, 2);
    if (error != std::errc() || end - seconds > 5) return false;
    char16_t units[32];
    char16_t* out = units;
    AppendDigits(out, year, 4);
    *out++ = u'-';
    AppendDigits(out, month, 2);
    *out++ = u'-';
    AppendDigits(out, day, 2);
    *out++ = u' ';
    AppendDigits(out, hour, 2);
    *out++ = u':';
    AppendDigits(out, minute, 2);
    *out++ = u':';
    for (std::ptrdiff_t pad = 5 - (end - seconds); pad > 0; --pad) *out++ = u'0';  // "%05.2f"
    for (const char* c = seconds; c != end; ++c) *out++ = static_cast<char16_t>(*c);
    *out++ = u' ';
    for (const char16_t* c = CalendarMark(julian); *c != 0; ++c) *out++ = *c;
    text.Assign(std::u16string_view(units, static_cast<size_t>(out - units)));
    return true;
}

}  // namespace

TextString LanguageWord::FormatIsoDate(int day, int month, int year, int hour, int minute,
                                       double second, bool julian) const {
    TextString text;
    if (FormatIsoDateFast(text, day, month, year, hour, minute, second, julian)) return text;
    if (!text.Format(u"%04d-%02d-%02d %02d:%02d:%05.2f %s", year, month, day, hour, minute,
                     second, CalendarMark(julian))) {
        return TextString(u"ERROR");
    }
    return text;
}

namespace {

// Years 0 and below also read as years before the era: 0 is 1 B.C.
void AppendEra(TextString& text, int year, bool french) {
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
