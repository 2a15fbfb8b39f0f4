#include <charconv>
#include <cmath>
#include <string>

#include "util/guarded_math.h"
#include "util/language_word.h"

namespace kv {

namespace {

// Below INT_MAX by a margin for the rounding of the seconds' decimals.
constexpr double kLargestWritableSeconds = 2147483646.0;

// "%.f" for a negative count, else "%0<w>.<d>f" with w = d + 3 (2 for d = 0).
std::u16string SecondsFormat(int decimals) {
    if (decimals < 0) return u"%.f";
    const int width = decimals == 0 ? 2 : decimals + 3;
    std::u16string f = u"%0";
    for (char c : std::to_string(width)) f += static_cast<char16_t>(c);
    f += u'.';
    for (char c : std::to_string(decimals)) f += static_cast<char16_t>(c);
    f += u'f';
    return f;
}

// printf's "%<w>d" (pad ' ') or "%0<w>d" (pad '0') of a count that is not negative.
void AppendPadded(std::string& out, int value, int width, char pad) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const int n = static_cast<int>(end - digits);
    if (n < width) out.append(static_cast<size_t>(width - n), pad);
    out.append(digits, end);
}

// The seconds as SecondsFormat prints them, for a value that is not negative: to_chars in
// fixed notation with a precision rounds as printf does in the C locale.
bool AppendSeconds(std::string& out, double seconds, int decimals) {
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits, seconds,
                                      std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    if (result.ec != std::errc()) return false;
    const int n = static_cast<int>(result.ptr - digits);
    const int width = decimals < 0 ? 0 : (decimals == 0 ? 2 : decimals + 3);
    if (n < width) out.append(static_cast<size_t>(width - n), '0');
    out.append(digits, result.ptr);
    return true;
}

}  // namespace

TextString LanguageWord::FormatAngle(double absValue, AngleUnit unit, AngleKind kind, bool negative,
                                     int decimals) const {
    const TextString error(u"ERROR");
    if (!std::isfinite(absValue) || absValue < 0.0) return error;
    TextString text(u"???");
    if (unit == AngleUnit::None || unit == AngleUnit::Radians) {
        if (!text.Format(SecondsFormat(decimals).c_str(), negative ? -absValue : absValue))
            return error;
    } else {
        if (unit != AngleUnit::Degrees && unit != AngleUnit::Hours) return error;
        bool ignored;
        int whole, minutes;
        double secs;
        // With no decimals printed, the seconds must still be rounded (and carried), or
        // 59.7" would print as 60" under an unchanged minute.
        if (!SplitDegrees(absValue, &ignored, &whole, &minutes, &secs, decimals < 0 ? 0 : decimals))
            return error;
        // "%3dd%02d'<seconds>\"" for degrees, "%02dh%02d'<seconds>\"" for hours, written
        // directly: a wheel writes hundreds of angles a frame.
        std::string ascii;
        if (unit == AngleUnit::Degrees) {
            AppendPadded(ascii, whole, 3, ' ');
            ascii += 'd';
        } else {
            AppendPadded(ascii, whole, 2, '0');
            ascii += 'h';
        }
        AppendPadded(ascii, minutes, 2, '0');
        ascii += '\'';
        if (!AppendSeconds(ascii, secs, decimals)) return error;
        ascii += '"';
        text.Assign(std::u16string(ascii.begin(), ascii.end()));
        if (kind == AngleKind::EastWest) {
            text.Append(negative ? u" W" : u" E");
        } else if (kind == AngleKind::NorthSouth) {
            text.Append(negative ? u" S" : u" N");
        } else {
            text.Prepend(u" ");
            if (negative) text.SetLeadingSign(u'-');
        }
    }
    if (text.IsZero()) text = TextString(u"0");
    return text;
}

bool LanguageWord::ParseAngle(const TextString& source, AngleUnit* unitOut, AngleKind* kindOut,
                              double* valueOut, bool* negativeOut) const {
    if (source.IsNullOrBlank()) return false;
    TextString text(source);
    text.Trim(u" ");

    AngleUnit unit = AngleUnit::None;
    bool negative = false;
    const char16_t* unitMark = nullptr;
    if (text.Contains(TextString(u"h"))) {
        unit = AngleUnit::Hours;
        unitMark = u"h";
    } else if (text.Contains(TextString(u"d"))) {
        unit = AngleUnit::Degrees;
        unitMark = u"d";
    }

    AngleKind kind = AngleKind::Plain;
    if (text.EndsWith(TextString(u"N"))) kind = AngleKind::NorthSouth;
    if (text.EndsWith(TextString(u"S"))) {
        kind = AngleKind::NorthSouth;
        negative = true;
    }
    if (text.EndsWith(TextString(u"E"))) kind = AngleKind::EastWest;
    if (text.EndsWith(TextString(u"W"))) {
        kind = AngleKind::EastWest;
        negative = true;
    }
    for (const char16_t* mark : {u"E", u"W", u"N", u"S", u" "}) text.RemoveAll(mark);

    if (text.GetLength() > 0 && text.GetBuffer()[0] == u'-') {
        // A side letter and a minus sign exclude each other.
        if (kind != AngleKind::Plain) return false;
        negative = !negative;
        text.RemoveAll(u"-");
    }

    double value = 0.0;
    if (unit == AngleUnit::None) {
        if (!text.ToDouble(&value)) return false;
    } else {
        const int pieces = text.SplitSequence({unitMark, u"'", u"\""});
        if (pieces == 4 && !text.GetToken(3).IsNullOrEmpty()) return false;
        TextString wholeText = text.GetToken(0);
        TextString minutesText = text.GetToken(1);
        TextString secondsText = text.GetToken(2);
        wholeText.Trim(u" ");
        minutesText.Trim(u" ");
        secondsText.Trim(u" ");
        int whole = 0, minutes = 0;
        double seconds = 0.0;
        if (wholeText.IsNullOrEmpty() || !wholeText.ToInt(&whole)) return false;
        if (!minutesText.IsNullOrEmpty() &&
            (!minutesText.ToInt(&minutes) || minutes < 0 || minutes > 59)) {
            return false;
        }
        if (!secondsText.IsNullOrEmpty() &&
            (!secondsText.ToDouble(&seconds) || !(seconds >= 0.0 && seconds < 60.0))) {
            return false;
        }
        value = minutes / 60.0 + whole + seconds / 3600.0;
        // FormatAngle counts seconds of arc in an int: an angle beyond it, in its own unit or
        // in degrees, would be written as "ERROR".
        const double degrees = unit == AngleUnit::Hours ? value * 15.0 : value;
        if (!(std::fabs(degrees) * 3600.0 < kLargestWritableSeconds)) return false;
        if (kind == AngleKind::EastWest) {
            const double limit = unit == AngleUnit::Degrees ? 180.0 : 12.0;
            if (!(value >= 0.0 && value <= limit)) return false;
        }
    }
    if (unitOut) *unitOut = unit;
    if (kindOut) *kindOut = kind;
    if (valueOut) *valueOut = value;
    if (negativeOut) *negativeOut = negative;
    return true;
}

}  // namespace kv
