/*
 * Turns the program's numeric date-time text into calendar fields for LanguageWord::ParseDateTime.
 * A one-pass reader handles the exact form the program writes, and any text it refuses goes to a
 * general reader. The general reader trims, strips a JD or GD calendar mark, splits the rest into
 * year, month, day, hour, minute and second, and checks each piece in turn. Both readers settle
 * the calendar the same way: the mark if there is one, otherwise Julian for negative years and for
 * dates before 1582-10-15. A failure returns false with a short message appended to the caller's
 * text, while a missing hour, minute or second only adds a warning.
 */
#include <charconv>
#include <string_view>

#include "util/language_word.h"

namespace kv {

namespace {

// Empty is kept apart from NotANumber so the caller can choose between an error and a warning with
// a default, which a plain bool could not express.
enum class Piece { Ok, Empty, NotANumber };

// A null or blank piece is reported as Empty before ToInt is tried, so a missing field and a
// malformed one give different messages.
Piece ReadInt(const TextString& piece, int* out) {
    if (piece.IsNullOrBlank()) return Piece::Empty;
    return piece.ToInt(out) ? Piece::Ok : Piece::NotANumber;
}

// Appends the message and returns false, so each failure in ParseDateTime fits in a single return
// statement.
bool Fail(TextString* messages, const char16_t* message) {
    messages->Append(message);
    return false;
}

// The numeric form the program writes, "[-]Y-M-D h:m:s[.f][ JD|GD]" between blanks, every
// field present and in range, read in one pass: what the general reader below gives for such
// a text, without its text operations. False for any other text, which that reader takes.
bool ReadCanonicalDateTime(std::u16string_view text, CalendarDateTime& out) {
    size_t i = 0;
    const size_t n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i] == u' ') ++i;
    };
    auto isDigit = [&](size_t at) { return at < n && text[at] >= u'0' && text[at] <= u'9'; };
    // One to nine digits, then the separator (0 for none).
    auto number = [&](int& value, char16_t separator) {
        if (!isDigit(i)) return false;
        value = 0;
        for (int digits = 0; isDigit(i); ++digits, ++i) {
            // A tenth digit refuses the text, which keeps value within int, since nine digits
            // reach at most 999999999.
            if (digits == 9) return false;
            value = 10 * value + (text[i] - u'0');
        }
        if (separator == 0) return true;
        if (i >= n || text[i] != separator) return false;
        ++i;
        return true;
    };
    skipBlanks();
    // The minus is taken off here and the year is read as digits. It is negated only at the end,
    // after the calendar test that works on the unsigned value.
    const bool negativeYear = i < n && text[i] == u'-';
    if (negativeYear) ++i;
    // Example: "2024-03-05 07:08:09.5 GD" gives 2024, 3, 5, 7 and 8 here, leaving i at the "9" of
    // the seconds.
    if (!number(out.year, u'-') || !number(out.month, u'-') || !number(out.day, u' ') ||
        !number(out.hour, u':') || !number(out.minute, u':')) {
        return false;
    }
    // Seconds are copied into a char buffer because std::from_chars takes char, not char16_t. A
    // text that fills all 24 places is refused rather than cut short.
    char second[24];
    size_t length = 0;
    const size_t secondStart = i;
    while (i < n && (isDigit(i) || text[i] == u'.') && length < sizeof second)
        second[length++] = static_cast<char>(text[i++]);
    // A leading or trailing dot is refused here. A second dot, as in "9.5.3", makes from_chars
    // stop early, and the ptr test below catches that.
    if (length == 0 || length == sizeof second || text[secondStart] == u'.' ||
        second[length - 1] == '.') {
        return false;
    }
    const auto read =
        std::from_chars(second, second + length, out.second, std::chars_format::fixed);
    if (read.ec != std::errc() || read.ptr != second + length) return false;
    skipBlanks();
    int calendar = -1;  // as in the general reader: 1 Julian, 0 Gregorian, -1 by the date
    // The mark is accepted only after the seconds. A mark anywhere else leaves i short of n, and
    // the text then goes to the general reader.
    if (i + 1 < n && (text[i] == u'J' || text[i] == u'G') && text[i + 1] == u'D') {
        calendar = text[i] == u'J' ? 1 : 0;
        i += 2;
        skipBlanks();
    }
    if (i != n) return false;
    // The day is checked only against 31, not against the month's length, so 2021-02-30 passes
    // here.
    if (out.month < 1 || out.month > 12 || out.day < 1 || out.day > 31 || out.hour > 23 ||
        out.minute > 59 || !(out.second >= 0.0 && out.second < 60.0)) {
        return false;
    }
    // Example: 1582-10-14 gives 15821014, below 15821015, so it is Julian; 1582-10-15 gives
    // exactly 15821015 and is Gregorian. The long long product keeps a nine-digit year from
    // overflowing int.
    out.julian = calendar >= 0 ? calendar == 1
                               : negativeYear || static_cast<long long>(out.year) * 10000 +
                                                         out.month * 100 + out.day <
                                                     15821015;
    if (negativeYear) out.year = -out.year;
    return true;
}

}  // namespace

bool LanguageWord::ParseDateTime(const TextString& source, CalendarDateTime* out,
                                 TextString* messagesOut) const {
    // A null messagesOut still gets a place to write, so every Fail and warning below can append
    // without a null test.
    TextString scratch;
    TextString* messages = messagesOut ? messagesOut : &scratch;
    *messages = TextString(u"");

    CalendarDateTime fields;
    // After a refusal, fields may hold partial values; nothing below reads them.
    if (!source.IsNullOrEmpty() && ReadCanonicalDateTime(source.View(), fields)) {
        if (out) *out = fields;
        return true;
    }

    if (source.IsNullOrBlank()) return Fail(messages, u" date hour string null or blank");
    TextString text(source);
    text.Trim(u" ");

    // 1 Julian, 0 Gregorian, -1 chosen by the date.
    int calendar = -1;
    // JD is tested before GD, and every occurrence of the mark found is removed wherever it
    // stands. When both marks appear, only JD is taken and GD stays in the text.
    if (text.Contains(TextString(u"JD"))) {
        calendar = 1;
        text.RemoveAll(u"JD");
    } else if (text.Contains(TextString(u"GD"))) {
        calendar = 0;
        text.RemoveAll(u"GD");
    }
    // Trimmed again because removing the mark can leave the blank that stood before it.
    text.Trim(u" ");

    // The sign is removed so that the first '-' left in the text is the year-month separator.
    const bool negativeYear = text.GetLength() > 0 && text.GetBuffer()[0] == u'-';
    if (negativeYear) text.TrimStart(u"-");

    // Five separators give six tokens, read below in the order year, month, day, hour, minute and
    // second.
    text.SplitSequence({u"-", u"-", u" ", u":", u":"});

    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
    switch (ReadInt(text.GetToken(0), &year)) {
        case Piece::Empty: return Fail(messages, u" year is empty ");
        case Piece::NotANumber: return Fail(messages, u" cannot get year int ");
        case Piece::Ok: break;
    }
    if (year < 0) return Fail(messages, u" out of range year ");
    switch (ReadInt(text.GetToken(1), &month)) {
        case Piece::Empty: return Fail(messages, u" month is empty ");
        case Piece::NotANumber: return Fail(messages, u" cannot get month int ");
        case Piece::Ok: break;
    }
    if (month < 1 || month > 12) return Fail(messages, u" out of range month ");
    switch (ReadInt(text.GetToken(2), &day)) {
        case Piece::Empty: return Fail(messages, u" day is empty ");
        case Piece::NotANumber: return Fail(messages, u" cannot get day int ");
        case Piece::Ok: break;
    }
    if (day < 1 || day > 31) return Fail(messages, u" out of range day ");
    switch (ReadInt(text.GetToken(3), &hour)) {
        // A missing hour is only a warning. "2000-01-01" alone parses as midnight and returns
        // true, with warnings for the hour, minute and second left in the messages.
        case Piece::Empty: messages->Append(u" warning: hour is empty "); hour = 0; break;
        case Piece::NotANumber: return Fail(messages, u" cannot get hour int ");
        case Piece::Ok: break;
    }
    if (hour < 0 || hour > 23) return Fail(messages, u" out of range hour  ");
    switch (ReadInt(text.GetToken(4), &minute)) {
        case Piece::Empty: messages->Append(u" warning: minute is empty "); minute = 0; break;
        case Piece::NotANumber: return Fail(messages, u" cannot get minute int ");
        case Piece::Ok: break;
    }
    if (minute < 0 || minute > 59) return Fail(messages, u" out of range minute  ");
    TextString secondText = text.GetToken(5);
    // When the seconds are empty, second keeps its starting value of 0.0.
    if (secondText.IsNullOrBlank()) {
        messages->Append(u" warning: second is empty ");
    } else {
        secondText.Trim(u" ");
        if (!secondText.ToDouble(&second)) return Fail(messages, u" cannot get second ");
        // The range test is written negated so that a NaN fails too.
        if (!(second >= 0.0 && second < 60.0)) return Fail(messages, u" out of range second ");
    }

    bool julian;
    if (calendar >= 0) {
        julian = calendar == 1;
    } else {
        // The first Gregorian day is 1582-10-15; compared as integers, not as decimals.
        julian = negativeYear || static_cast<long long>(year) * 10000 + month * 100 + day < 15821015;
    }
    if (negativeYear) year = -year;
    // The braced values fill CalendarDateTime's members in declaration order, beginning with day.
    if (out) *out = {day, month, year, hour, minute, second, julian};
    return true;
}

}  // namespace kv
