#include "util/language_word.h"

namespace kv {

namespace {

enum class Piece { Ok, Empty, NotANumber };

Piece ReadInt(const TextString& piece, int* out) {
    if (piece.IsNullOrBlank()) return Piece::Empty;
    return piece.ToInt(out) ? Piece::Ok : Piece::NotANumber;
}

bool Fail(TextString* messages, const char16_t* message) {
    messages->Append(message);
    return false;
}

}  // namespace

bool LanguageWord::ParseDateTime(const TextString& source, int* dayOut, int* monthOut,
                                 int* yearOut, int* hourOut, int* minuteOut, double* secondOut,
                                 bool* julianOut, TextString* messagesOut) const {
    TextString scratch;
    TextString* messages = messagesOut ? messagesOut : &scratch;
    *messages = TextString(u"");

    if (source.IsNullOrBlank()) return Fail(messages, u" date hour string null or blank");
    TextString text(source);
    text.Trim(u" ");

    // 1 Julian, 0 Gregorian, -1 chosen by the date.
    int calendar = -1;
    if (text.Contains(TextString(u"JD"))) {
        calendar = 1;
        text.RemoveAll(u"JD");
    } else if (text.Contains(TextString(u"GD"))) {
        calendar = 0;
        text.RemoveAll(u"GD");
    }
    text.Trim(u" ");

    const bool negativeYear = text.GetLength() > 0 && text.GetBuffer()[0] == u'-';
    if (negativeYear) text.TrimStart(u"-");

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
    if (secondText.IsNullOrBlank()) {
        messages->Append(u" warning: second is empty ");
    } else {
        secondText.Trim(u" ");
        if (!secondText.ToDouble(&second)) return Fail(messages, u" cannot get second ");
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
    if (dayOut) *dayOut = day;
    if (monthOut) *monthOut = month;
    if (yearOut) *yearOut = year;
    if (hourOut) *hourOut = hour;
    if (minuteOut) *minuteOut = minute;
    if (secondOut) *secondOut = second;
    if (julianOut) *julianOut = julian;
    return true;
}

}  // namespace kv
