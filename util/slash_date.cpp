/*
 * Writes and reads the slash text form of a date and time, and builds date and angle texts from
 * field texts that were entered separately. Each public function first empties *messages through
 * ClearMessages. The checks then run in a fixed order and stop at the first bad field, so a
 * failure leaves exactly one message, added by Fail. FormatSlashDate is the shared writer:
 * BuildSlashDate ends in it, and ParseSlashDateTime reads its output back. The language decides
 * whether the first number is the day or the month.
 */
#include "util/slash_date.h"

#include <cmath>

namespace kv {
namespace {

// Appends only when a message holder is given, and returns false so that the boolean reader can
// fail in a single return statement.
bool Fail(TextString* messages, const char16_t* message) {
    if (messages != nullptr) messages->Append(message);
    return false;
}

void ClearMessages(TextString* messages) {
    if (messages != nullptr) messages->Assign(u"");
}

// Tells a blank piece apart from a piece that is present but not an integer. The optional time
// pieces accept a blank piece as zero, but a non-integer piece is always an error.
enum class Piece { Absent, Ok, NotANumber };

// A null or blank piece is Absent without ToInt being called, so *out keeps whatever value the
// caller set.
Piece IntegerPiece(const TextString& piece, int* out) {
    if (piece.IsNullOrBlank()) return Piece::Absent;
    return piece.ToInt(out) ? Piece::Ok : Piece::NotANumber;
}

}  // namespace

TextString FormatSlashDate(LanguageWord language, int day, int month, int year, int hour,
                           int minute, double second, bool julian) {
    // French puts the day first and any other language puts the month first: day 3, month 2 gives
    // 03/02 in French and 02/03 in English. %05.2f pads the seconds to width five, so 7.256 prints
    // as 07.26. The year uses plain %d, so -134 stays -134.
    bool french = language.IsFrench();
    TextString text;
    text.Format(u"%02d%s%02d%s%d %02d%s%02d%s%05.2f%s", french ? day : month, u"/",
                french ? month : day, u"/", year, hour, u"h", minute, u"'", second, u"\"");
    text.Append(julian ? u" JD" : u" GD");
    return text;
}

TextString BuildSlashDate(LanguageWord language, const SlashDateTexts& fields, bool julian,
                          TextString* messages) {
    const auto& [day, month, year, hour, minute, second] = fields;
    ClearMessages(messages);
    // Each failure returns the empty text after its one message. Because messages were cleared
    // just before, the caller sees only the message of the first bad field.
    auto fail = [messages](const char16_t* message) {
        Fail(messages, message);
        return TextString(u"");
    };
    int d, m, y, h, mi, s;
    if (day.IsNullOrBlank()) return fail(u" Missing day\n");
    if (!day.ToInt(&d) || d < 1 || d > 31) return fail(u" Bad day value\n");
    if (month.IsNullOrBlank()) return fail(u" Missing month\n");
    // The month goes through MonthFromText, so a name such as Mars is accepted as well as a
    // number, and kNameNotFound is the only rejection here.
    m = MonthFromText(month);
    if (m == kNameNotFound) return fail(u" Bad month value\n");
    if (year.IsNullOrBlank()) return fail(u" Missing year\n");
    if (!year.ToInt(&y)) return fail(u" Bad year value\n");
    if (hour.IsNullOrBlank()) return fail(u" Missing hour\n");
    if (!hour.ToInt(&h) || h < 0 || h > 23) return fail(u" Bad hour value\n");
    if (minute.IsNullOrBlank()) return fail(u" Missing minute\n");
    if (!minute.ToInt(&mi) || mi < 0 || mi > 59) return fail(u" Bad minute value\n");
    if (second.IsNullOrBlank()) return fail(u" Missing second\n");
    // Seconds are read as an integer, so 12.5 is rejected even though FormatSlashDate prints two
    // decimals.
    if (!second.ToInt(&s) || s < 0 || s > 59) return fail(u" Bad second value\n");
    return FormatSlashDate(language, d, m, y, h, mi, s, julian);
}

TextString BuildAngleText(LanguageWord language, const TextString& whole,
                          const TextString& minute, const TextString& second,
                          const TextString& side, bool degrees, int decimals,
                          TextString* messages) {
    ClearMessages(messages);
    auto fail = [messages](const char16_t* message) {
        Fail(messages, message);
        return TextString(u"Error Longitude/Latitude");
    };
    // Hours run over [0, 24) and degrees over [0, 360). The whole part is checked against this
    // bound before the minutes are read.
    const int upperBound = degrees ? 360 : 24;
    int w, m;
    double s;
    if (whole.IsNullOrBlank()) return fail(u" Missing degree/hour\n");
    if (!whole.ToInt(&w)) return fail(u" cannot get hour/degree value");
    if (w < 0 || w >= upperBound) return fail(u" Bad degree/hour value\n");
    if (minute.IsNullOrBlank()) return fail(u" Missing minute\n");
    if (!minute.ToInt(&m)) return fail(u" cannot get minute value");
    if (m < 0 || m >= 60) return fail(u" Bad minute value\n");
    if (second.IsNullOrBlank()) return fail(u" Missing second\n");
    if (!second.ToDouble(&s) || s < 0 || s >= 60) {
        return fail(u" Bad second value\n");
    }
    if (side.IsNullOrBlank()) return fail(u" Bad East West North South value\n");
    // East and west are tested before north and south, so a side holding both kinds, such as SE,
    // gives an east-west angle. The sign then comes from S or W, so SE prints as west.
    bool east = side.Contains(TextString(u"E")), west = side.Contains(TextString(u"W"));
    bool north = side.Contains(TextString(u"N")), south = side.Contains(TextString(u"S"));
    AngleKind kind;
    if (east || west) {
        kind = AngleKind::EastWest;
    } else if (north || south) {
        kind = AngleKind::NorthSouth;
    } else {
        return fail(u" Bad East West North South separator\n");
    }
    // Example: 48, 51 and 24.5 give 48 + 0.85 + 0.0068... = 48.8568... degrees.
    double value = m / 60.0 + w + s / 3600.0;
    return language.FormatAngle(value, degrees ? AngleUnit::Degrees : AngleUnit::Hours, kind,
                                south || west, decimals);
}

bool ParseSlashDateTime(LanguageWord language, const TextString& source, CalendarDateTime* out,
                        TextString* messages) {
    ClearMessages(messages);
    if (source.IsNull()) return Fail(messages, u" date hour string null");
    if (source.IsEmpty()) return Fail(messages, u" date hour string empty");

    TextString text(source);
    // The calendar marks are looked for here, before the cleanup below deletes them. JD wins when
    // both marks are present.
    bool julianMark = text.Contains(TextString(u"JD"));
    bool gregorianMark = !julianMark && text.Contains(TextString(u"GD"));
    // Any a, à or À means a word joins the date and the time, so every blank is removed first.
    // This turns 1950 à 12h30 into one slash between 1950 and 12, instead of a slash with blank
    // separators around it that would later make empty pieces.
    if (text.IndexOfChar(u'a') >= 0 || text.IndexOfChar(u'À') >= 0 ||
        text.IndexOfChar(u'à') >= 0) {
        text.RemoveAll(u" ");
    }
    // "at" is replaced before "a", so it becomes one slash and not a slash followed by t. The
    // marks h and ' also become slashes, so 12h30'15 splits as 12, 30, 15.
    for (const char16_t* word : {u"at", u"a", u"à", u"À", u"h", u"'"}) text.ReplaceAll(word, u"/");
    for (const char16_t* mark : {u"\"", u"GD", u"JD"}) text.RemoveAll(mark);
    text.Trim(u" ");
    text.CollapseRepeats(u" ");
    // After trimming and collapsing runs of blanks, the one blank left between the date and the
    // time becomes a separator. A padded 03/02/1950   12h30'15.25" ends as 03/02/1950/12/30/15.25.
    text.ReplaceChar(u' ', u'/');

    // Three to six pieces are accepted: the date alone, or the date followed by an hour, a minute
    // and a second.
    int pieces = text.Split(u"/");
    if (pieces <= 2) return Fail(messages, u" missing hour string");
    if (pieces >= 7) return Fail(messages, u" extra char found");

    int first, second, year;
    switch (IntegerPiece(text.GetToken(0), &first)) {
        case Piece::Absent: return Fail(messages, u" cannot get first value");
        case Piece::NotANumber: return Fail(messages, u" first value must be int");
        case Piece::Ok: break;
    }
    switch (IntegerPiece(text.GetToken(1), &second)) {
        case Piece::Absent: return Fail(messages, u" cannot second value");
        case Piece::NotANumber: return Fail(messages, u" second value must be int");
        case Piece::Ok: break;
    }
    switch (IntegerPiece(text.GetToken(2), &year)) {
        case Piece::Absent: return Fail(messages, u" cannot get third value");
        case Piece::NotANumber: return Fail(messages, u" third value must be int");
        case Piece::Ok: break;
    }
    int day = language.IsFrench() ? first : second;
    int month = language.IsFrench() ? second : first;
    if (day < 1 || day > 31) return Fail(messages, u" day must be between 1 and 31");
    if (month < 1 || month > 12) return Fail(messages, u" month must be between 1 and 12");

    int hour = 0, minute = 0;
    double seconds = 0;
    // A missing or blank time piece keeps the zero set above. Only a piece that is present and not
    // a number fails.
    if (IntegerPiece(text.GetToken(3), &hour) == Piece::NotANumber) {
        return Fail(messages, u" cannot get hour value");
    }
    if (IntegerPiece(text.GetToken(4), &minute) == Piece::NotANumber) {
        return Fail(messages, u" cannot get minute value");
    }
    TextString secondPiece = text.GetToken(5);
    if (!secondPiece.IsNullOrBlank() && !secondPiece.ToDouble(&seconds)) {
        return Fail(messages, u" cannot get second value");
    }
    if (secondPiece.IsNullOrBlank()) seconds = 0;
    // The ranges are checked only after all three time pieces have been read, so a non-number
    // message comes before a range message.
    if (hour < 0 || hour > 23) return Fail(messages, u" hour must be betwenn 0 and 23");
    if (minute < 0 || minute > 59) return Fail(messages, u" minute must be between 0 and 59");
    if (seconds < 0 || seconds >= 60) return Fail(messages, u" second must be > 0 and < 60");

    bool julian;
    if (julianMark) {
        julian = true;
    } else if (gregorianMark) {
        julian = false;
    } else {
        // Without a mark, the date is packed as year.MMDD and compared with 1582.1015. 14/10/1582
        // gives 1582.1014 and is Julian; 15/10/1582 gives 1582.1015 and is Gregorian. A negative
        // year negates the whole value, so every year below zero is Julian, and so is year 0
        // (0.0101).
        double signedDate = std::abs(year) + month / 100.0 + day / 10000.0;
        if (year < 0) signedDate = -signedDate;
        julian = signedDate < 1582.1015;
    }
    // *out is assigned only here, so every failure leaves it as the caller had it.
    if (out != nullptr) *out = {day, month, year, hour, minute, seconds, julian};
    return true;
}

}  // namespace kv
