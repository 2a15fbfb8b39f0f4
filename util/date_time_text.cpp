/*
 * Reads a DateTime from text through the language_ parser and writes it back as long, short or ISO
 * text through its formatters. Each parse leaves the date undefined before it starts, so a failed
 * read never keeps the previous value. Each text output gives "ERROR" for an invalid date or for a
 * blank formatter result.
 */
#include "util/date_time.h"

namespace kv {

namespace {

// Maps a null or blank formatter result to "ERROR", so the To...Text methods never hand back an
// empty text.
TextString OrError(const TextString& text) {
    return text.IsNullOrBlank() ? TextString(u"ERROR") : text;
}

}  // namespace

// An unreadable text leaves the date undefined.
DateTime::DateTime(const char16_t* text) { static_cast<void>(SetFromText(TextString(text))); }

bool DateTime::SetFromText(const TextString& text) {
    // Clearing first means that a parse failure, or fields that SetFields does not accept as
    // valid, both leave the date undefined.
    MakeUndefined();
    CalendarDateTime read;
    TextString messages;
    if (!language_.ParseDateTime(text, &read, &messages)) return false;
    SetFields(read.julian, read.year, read.month, read.day, read.hour, read.minute, read.second);
    return IsValid();
}

bool DateTime::SetFromTypedText(const TextString& text) {
    CalendarDateTime read;
    TextString messages;
    // The day is checked against the month length before SetFromText parses the same text a second
    // time; for example, day 31 of month 4 stops here with the date undefined.
    if (language_.ParseDateTime(text, &read, &messages) &&
        read.day > DaysInMonth(read.year, read.month, read.julian)) {
        MakeUndefined();
        return false;
    }
    return SetFromText(text);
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
    // The copy is bounded by capacity, and fewer than two units is refused.
    if (!buffer || capacity < 2 || !IsValid()) return false;
    CopyBounded(buffer, ToIsoText().GetBuffer(), capacity);
    return true;
}

}  // namespace kv
