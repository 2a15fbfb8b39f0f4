#pragma once

// The slash text forms of dates ("03/02/1950 12h30'15.00\" GD", day first in French, month
// first in English), builders of date and angle texts from separate field texts, and
// readers of weekday and month names. They follow the language of the LanguageWord given;
// numbers use the "C" format on every thread. Messages begin with a blank; each failure
// clears *messages, then appends one message (messages may be null).

#include "util/language_word.h"
#include "util/text_string.h"

namespace kv {

// Not recognised, for WeekdayFromName and MonthFromText.
inline constexpr int kNameNotFound = 128;

// "%02d/%02d/%d %02dh%02d'%05.2f\"" + " JD" or " GD"; the year has no leading zeros.
TextString FormatSlashDate(LanguageWord language, int day, int month, int year, int hour,
                           int minute, double second, bool julian);

// The field texts of a date and time.
struct SlashDateTexts {
    TextString day, month, year, hour, minute, second;
};

// Checks the fields in order (day, month, year, hour, minute, whole second) and formats
// them with FormatSlashDate; the empty string on the first bad field. The month may be a
// number or a French or English name (MonthFromText).
TextString BuildSlashDate(LanguageWord language, const SlashDateTexts& fields, bool julian,
                          TextString* messages);

// The FormatAngle text of whole + minute/60 + second/3600, in degrees (hours when degrees
// is false, limited to [0, 24); whole degrees to [0, 360)). The side text decides the kind
// and sign: "E"/"W" east-west, else "N"/"S" north-south; "S" or "W" makes it negative.
// "Error Longitude/Latitude" on the first bad field.
TextString BuildAngleText(LanguageWord language, const TextString& whole,
                          const TextString& minute, const TextString& second,
                          const TextString& side, bool degrees, int decimals,
                          TextString* messages);

// Reads the slash form leniently: "à"/"a"/"at" may stand between date and time, and the
// time pieces may be missing (0). No month-length check. Without a JD/GD mark, dates before
// 1582-10-15 are Julian. *out (may be null) is written only on success.
[[nodiscard]] bool ParseSlashDateTime(LanguageWord language, const TextString& text,
                                      CalendarDateTime* out, TextString* messages);

// 0 (Sunday) to 6, or kNameNotFound. French words read French names, then English ones;
// English words read English names only. Blanks around are ignored, so is the case of A-Z.
int WeekdayFromName(LanguageWord language, const TextString& text);

// 1 to 12 from a number ("02", " 2 ") or a French or English name or abbreviation, in any
// language; kNameNotFound otherwise.
int MonthFromText(const TextString& text);

}  // namespace kv
