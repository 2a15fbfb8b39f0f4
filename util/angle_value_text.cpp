/*
 * Holds the text side of AngleValue. Parsing catches the exact texts "NA" and "ERROR" first and
 * hands anything else to the language word's ParseAngle. Formatting goes through FormatIn, which
 * prints markers as ERROR or NA. Otherwise it passes the magnitude and the sign separately to
 * FormatAngle. Buffer variants build a TextString and copy it with CopyBounded. The zodiac and
 * sexagesimal helpers split a value into a sign index with a remainder, or into whole, minutes and
 * seconds pieces.
 */
#include <cmath>

#include "util/angle_value.h"

namespace kv {

namespace {

const char16_t kError[] = u"ERROR";
const char16_t kMissingText[] = u"NA";

// Walks both strings while they match, so "NAB" and "N" both differ from "NA".
bool Equals(const char16_t* a, const char16_t* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

}  // namespace

// An unreadable text leaves the value undefined.
AngleValue::AngleValue(const char16_t* text) { static_cast<void>(SetFromText(text)); }

AngleValue& AngleValue::operator=(const char16_t* text) {
    static_cast<void>(SetFromText(text));
    return *this;
}

bool AngleValue::SetFromText(const char16_t* text) {
    // Resetting first makes every failing path leave the value undefined (or missing), with the
    // language kept.
    MakeUndefined();
    if (!text) return false;
    if (Equals(text, kMissingText)) {
        MakeMissing();
        // The value is set to missing, yet the result is still false.
        return false;
    }
    if (Equals(text, kError)) return false;
    AngleUnit unit;
    AngleKind kind;
    double value;
    bool negative;
    // ParseAngle reports magnitude and sign separately, and the sign is applied on the next line.
    if (!language_.ParseAngle(TextString(text), &unit, &kind, &value, &negative)) return false;
    SetValueKeepingLanguage(negative ? -value : value, unit, kind);
    return true;
}

bool AngleValue::SetFromText(const TextString& text) { return SetFromText(text.GetBuffer()); }

TextString AngleValue::FormatIn(AngleUnit unit, int decimals) const {
    if (HasUndefinedValue()) return TextString(kError);
    if (value_ == kMissing) return TextString(kMissingText);
    const double v = unit == unit_ ? value_ : ConvertedTo(unit);
    // Minus 12.5 degrees is passed as 12.5 with negative true. The kind is passed along so the
    // language can print side letters.
    return language_.FormatAngle(std::fabs(v), unit, kind_, v < 0.0, decimals);
}

TextString AngleValue::ToText(int decimals) const { return FormatIn(unit_, decimals); }

bool AngleValue::ToText(char16_t* buffer, int capacity, int decimals) const {
    if (!buffer) return false;
    CopyBounded(buffer, ToText(decimals).GetBuffer(), capacity);
    return true;
}

TextString AngleValue::ToDegreesText(int decimals) const {
    // Only a finite unitless value gives empty text; markers fall through and print as ERROR or
    // NA.
    if (!HasUndefinedValue() && value_ != kMissing && unit_ == AngleUnit::None) return TextString(u"");
    return FormatIn(AngleUnit::Degrees, decimals);
}

TextString AngleValue::ToHoursText(int decimals) const {
    if (!HasUndefinedValue() && value_ != kMissing && unit_ == AngleUnit::None) return TextString(u"");
    return FormatIn(AngleUnit::Hours, decimals);
}

void AngleValue::ToDegreesText(char16_t* buffer, int capacity, int decimals) const {
    if (buffer) CopyBounded(buffer, ToDegreesText(decimals).GetBuffer(), capacity);
}

void AngleValue::ToHoursText(char16_t* buffer, int capacity, int decimals) const {
    if (buffer) CopyBounded(buffer, ToHoursText(decimals).GetBuffer(), capacity);
}

bool AngleValue::ToZodiacText(char16_t* buffer, int capacity, int decimals, int* signIndex) const {
    auto copy = [&](const TextString& text) {
        if (buffer) CopyBounded(buffer, text.GetBuffer(), capacity);
    };
    if (HasUndefinedValue() || value_ == kMissing) {
        copy(TextString(HasUndefinedValue() ? kError : kMissingText));
        return false;
    }
    // For d = 95, index is 3 and the position within the sign is 5 degrees.
    const double d = Mod360(GetDegrees());
    const double index = std::floor(d / 30.0);
    const double within = d - 30.0 * index;
    // Unit none converts to plus infinity, and the range checks also reject any index or remainder
    // outside one sign.
    if (unit_ == AngleUnit::None || !(index >= 0.0 && index <= 11.0) ||
        !(within >= 0.0 && within < 30.0)) {
        copy(TextString(kError));
        if (signIndex) *signIndex = -1;
        return false;
    }
    copy(language_.FormatAngle(within, AngleUnit::Degrees, AngleKind::Plain, false, decimals));
    if (signIndex) *signIndex = static_cast<int>(index);
    return true;
}

bool AngleValue::GetMarkerText(TextString& text) const {
    if (HasUndefinedValue()) {
        text = TextString(kError);
        return true;
    }
    if (value_ == kMissing) {
        text = TextString(kMissingText);
        return true;
    }
    text = TextString(u"");
    return false;
}

bool AngleValue::GetMarkerText(char16_t* buffer, int capacity) const {
    TextString text;
    if (!buffer || !GetMarkerText(text)) return false;
    CopyBounded(buffer, text.GetBuffer(), capacity);
    return true;
}

bool AngleValue::ToSexagesimalParts(TextString& whole, TextString& minutes, TextString& seconds,
                                    TextString& side, bool inDegrees, int decimals) const {
    // All four texts are cleared first, so every false return leaves them empty.
    whole = minutes = seconds = side = TextString(u"");
    if (!IsDefined()) return false;
    bool negative;
    int w, m;
    double s;
    // No printed decimals still means rounded seconds, carried into the minutes.
    const int places = decimals < 0 ? 0 : decimals;
    if (!SplitDegrees(inDegrees ? GetDegrees() : GetHours(), &negative, &w, &m, &s, places)) {
        return false;
    }
    whole.SetInt(w);
    minutes.SetInt(m);
    seconds.SetDouble(s, places);
    // The side letter comes from the sign split off by SplitDegrees; a plain kind leaves it empty.
    if (kind_ == AngleKind::EastWest) side = TextString(negative ? u"W" : u"E");
    if (kind_ == AngleKind::NorthSouth) side = TextString(negative ? u"S" : u"N");
    return true;
}

}  // namespace kv
