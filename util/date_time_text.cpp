#include "util/date_time.h"

namespace kv {

namespace {

TextString OrError(const TextString& text) {
    return text.IsNullOrBlank() ? TextString(u"ERROR") : text;
}

}  // namespace

// An unreadable text leaves the date undefined.
DateTime::DateTime(const char16_t* text) { static_cast<void>(SetFromText(TextString(text))); }

bool DateTime::SetFromText(const TextString& text) {
    MakeUndefined();
    int day, month, year, hour, minute;
    double second;
    bool julian;
    TextString messages;
    if (!language_.ParseDateTime(text, &day, &month, &year, &hour, &minute, &second, &julian,
                                 &messages)) {
        return false;
    }
    SetFields(julian, year, month, day, hour, minute, second);
    return IsValid();
}

TextString DateTime::ToLongText() const {
    if (!IsValid()) return TextString(u"ERROR");
    return OrError(language_.FormatLongDate(weekday_, day_, month_, year_, hour_, minute_,
                                            second_, julian_ != 0));
}

TextString DateTime::ToShortText() const {
    if (!IsValid()) return TextString(u"ERROR");
    return OrError(language_.FormatShortDate(day_, month_, year_, julian_ != 0));
}

TextString DateTime::ToIsoText() const {
    if (!IsValid()) return TextString(u"ERROR");
    return OrError(language_.FormatIsoDate(day_, month_, year_, hour_, minute_, second_,
                                           julian_ != 0));
}

bool DateTime::ToIsoText(char16_t* buffer, int capacity) const {
    if (!buffer || capacity < 2 || !IsValid()) return false;
    CopyBounded(buffer, ToIsoText().GetBuffer(), capacity);
    return true;
}

}  // namespace kv
