/*
 * Converts reference-data records (cities, daylight-saving periods, fixed stars and country
 * directory entries) to one-line text with '@' between fields, and reads the first three back.
 * Writers build a TextString from the record's fields, end it with CRLF and copy it out through
 * PutLine, which leaves the caller's buffer empty and gives false when the line does not fit.
 * Readers strip the line end, split on '@' and pull each field through Field, so a missing field
 * reads as empty, and stray tabs and edge blanks never reach a record. Readers store into the
 * record as they go, so a refused line can leave it partly changed.
 */
#include "tools/record_lines.h"

#include <cstring>
#include <limits>

#include "settings/record_text.h"
#include "tools/field_codecs.h"
#include "util/code_page.h"

namespace kv {
namespace {

// Also the split key of every reader, so a field whose own text holds '@' does not read back as
// written.
constexpr char16_t kSeparator[] = u"@";
constexpr char16_t kLineEnd[] = u"\r\n";

// The line without its end: every CR and LF at the end goes.
TextString WithoutLineEnd(const char16_t* line) {
    TextString text(line);
    // Loops so that CRLF, a lone LF and runs such as "\r\n\r\n" all go; a text made only of line
    // ends becomes empty.
    while (text.GetLength() > 0) {
        const char16_t last = text.GetBuffer()[text.GetLength() - 1];
        if (last != u'\r' && last != u'\n') break;
        text.Truncate(text.GetLength() - 1, nullptr);
    }
    return text;
}

// Field i of the last split, null for a missing one, cleaned: the units of `remove` taken out
// everywhere, then blanks trimmed at both ends. A missing field becomes the empty text.
TextString Field(const TextString& split, int i, const char16_t* remove) {
    // Tokens count from 0, and one past the last separator comes back null. This is how a city
    // line with four fields gets an empty table field.
    TextString field = split.GetToken(i);
    if (field.IsNull()) return TextString(u"");
    // Each unit is removed on its own, so u"\t\r\n" drops tabs, CRs and LFs anywhere in the field;
    // "Pa\tris" reads as "Paris".
    for (const char16_t* r = remove; *r != 0; ++r) {
        const char16_t unit[2] = {*r, 0};
        field.RemoveAll(unit);
    }
    field.Trim(u" ");
    return field;
}

// The text when the whole line fits the buffer.
bool PutLine(const TextString& line, char16_t* out, int capacity) {
    // The line needs its length plus a terminator, so 20 units hold at most 19. On failure the
    // buffer is still made empty so no stale text is left; callers have already checked that
    // capacity is at least 1.
    if (line.GetLength() >= capacity) {
        out[0] = 0;
        return false;
    }
    CopyBounded(out, line.GetBuffer(), capacity);
    return true;
}

bool ReadDate(const TextString& text, DateTime* out) { return out->SetFromText(text); }

}  // namespace

bool LeadingInteger(const TextString& text, int64_t* out) {
    *out = 0;
    const char16_t* p = text.GetBuffer();
    if (p == nullptr) return false;
    while (*p == u' ' || (*p >= u'\t' && *p <= u'\r')) ++p;
    bool negative = false;
    // Only one sign is taken: in "+-5" no digit follows the sign, so the result is false with 0.
    if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
    if (!TextString::IsDigitChar(*p)) return false;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    for (; TextString::IsDigitChar(*p); ++p) {
        const int digit = *p - u'0';
        // Tests before multiplying, so the value never overflows: it exceeds the maximum exactly
        // when value * 10 + digit would. Once clamped, every further digit keeps it there, and a
        // negative clamp gives minus the maximum, not the type's minimum.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    *out = negative ? -value : value;
    return true;
}

bool FormatCityLine(const BirthPlace* record, char16_t* out, int capacity) {
    if (record == nullptr || out == nullptr || capacity < 1) return false;
    TextString line(u"");
    // Every field, the last included, is followed by '@', so the line ends "@\r\n". Longitude and
    // latitude keep two decimals.
    const TextString fields[] = {record->GetCity(), record->GetCounty(),
                                 record->GetLongitude().ToText(2),
                                 record->GetLatitude().ToText(2),
                                 TextString(static_cast<int>(record->GetTimeZoneIndex()))};
    for (const TextString& field : fields) {
        line += field;
        line.Append(kSeparator);
    }
    line.Append(kLineEnd);
    return PutLine(line, out, capacity);
}

bool ParseCityLine(BirthPlace* record, const char16_t* line) {
    if (record == nullptr || line == nullptr || line[0] == 0) return false;
    TextString text = WithoutLineEnd(line);
    text.Split(kSeparator);
    // The county is only length-checked against the record's room; the city's check is SetCity's
    // own result. A county that is too long still fails after SetCity has stored the city.
    const TextString county = Field(text, 1, u"\t");
    if (!record->SetCity(Field(text, 0, u"\t").GetBuffer()) ||
        county.GetLength() >= BirthPlace::kTextUnits)
        return false;
    record->SetCounty(county.GetBuffer());
    // The angles must read as a place on the Earth: a city without one is of no use.
    AngleValue longitude, latitude;
    if (!longitude.SetFromText(Field(text, 2, u"\t")) || !BirthPlace::LongitudeInRange(longitude) ||
        !latitude.SetFromText(Field(text, 3, u"\t")) || !BirthPlace::LatitudeInRange(latitude))
        return false;
    record->SetLongitude(longitude);
    (void)record->SetLatitude(latitude);
    // -1 is "no table" and stays; other numbers below 1, and none, become table 1.
    int64_t zone = 1;
    const TextString zoneText = Field(text, 4, u"\t");
    if (!zoneText.IsEmpty()) {
        LeadingInteger(zoneText, &zone);  // no digits: 0
        if (zone < 1 && zone != -1) zone = 1;
    }
    // The check comes after the clamp to 1, so only large positive numbers fail. Worked: "32767"
    // is kept, "32768" is refused.
    if (zone > std::numeric_limits<int16_t>::max()) return false;
    record->SetTimeZoneIndex(static_cast<int16_t>(zone));
    return true;
}

bool FormatDstCorrectionLine(const DstCorrection* record, char16_t* out, int capacity) {
    if (record == nullptr || out == nullptr || capacity < 1) return false;
    // Fields are joined with no trailing separator (start@end@correction@name, then CRLF), unlike
    // the city line. The correction is written with no decimals.
    TextString line = record->start.ToIsoText();
    line.Append(kSeparator);
    line += record->end.ToIsoText();
    line.Append(kSeparator);
    line += record->correction.ToText(0);
    line.Append(kSeparator);
    line += FieldText(record->name, DstCorrection::kNameUnits);
    line.Append(kLineEnd);
    return PutLine(line, out, capacity);
}

bool ParseDstCorrectionLine(DstCorrection* record, const char16_t* line) {
    if (record == nullptr || line == nullptr || line[0] == 0) return false;
    TextString text = WithoutLineEnd(line);
    text.Split(kSeparator);
    // Dates are parsed straight into the record, so a bad end leaves the new start already stored.
    if (!ReadDate(Field(text, 0, u"\t"), &record->start) ||
        !ReadDate(Field(text, 1, u"\t"), &record->end))
        return false;
    AngleValue correction;
    double hours;
    // A correction that does not parse, or cannot be given in hours, is refused; a bare "-1" is
    // one. No range is checked, so "7777h" reads.
    if (!correction.SetFromText(Field(text, 2, u"\t")) || !correction.GetHoursTo(&hours))
        return false;
    record->correction = correction;
    // Tabs, CRs and LFs are removed from the comment and its blanks trimmed; a missing fourth
    // field copies the empty text.
    CopyBounded(record->name, Field(text, 3, u"\t\r\n").GetBuffer(), DstCorrection::kNameUnits);
    return true;
}

bool FormatStarLine(const FixedStar* record, char16_t* out, int capacity) {
    if (record == nullptr || out == nullptr || capacity < 1) return false;
    // "ERROR" is written when it fits, but the result is false either way.
    if (record->valid == 0) {
        PutLine(TextString(u"ERROR"), out, capacity);
        return false;
    }
    TextString magnitude;
    magnitude.SetDouble(record->magnitude, 2);
    const TextString fields[] = {
        TextString(static_cast<int>(record->number)),
        record->epoch.ToIsoText(),
        FieldText(record->name, FixedStar::kNameUnits),
        magnitude,
        FieldText(record->spectrum, FixedStar::kSpectrumUnits),
        record->rightAscension.ToText(2),
        record->declination.ToText(2),
        record->properMotionRa.ToText(5),
        record->properMotionDec.ToText(5),
        FieldText(record->comment, FixedStar::kCommentUnits),
        TextString(record->draw != 0 ? u"YES" : u"NO"),
    };
    TextString line(u"");
    for (const TextString& field : fields) {
        // A separator goes before every field but the first, so no '@' stands before the CRLF.
        if (line.GetLength() > 0) line.Append(kSeparator);
        line += field;
    }
    line.Append(kLineEnd);
    return PutLine(line, out, capacity);
}

bool ParseStarLine(FixedStar* record, const char16_t* line) {
    if (record == nullptr) return false;
    // Every exit after the null check goes through finish, so valid always matches the returned
    // result.
    auto finish = [record](bool ok) {
        record->valid = ok ? 1 : 0;
        return ok;
    };
    if (line == nullptr || line[0] == 0) return finish(false);
    TextString text = WithoutLineEnd(line);
    text.Split(kSeparator);
    TextString fields[11];
    // All 11 fields are taken, missing ones as empty; anything after the eleventh is ignored.
    for (int i = 0; i < 11; ++i) fields[i] = Field(text, i, u"\t\r\n");
    // Numbers, dates and angles must be there; the texts (name, spectrum, comment) may be
    // empty, as the editor lets them be.
    for (int i : {0, 1, 3, 5, 6, 7, 8, 10}) {
        if (fields[i].IsEmpty()) return finish(false);
    }
    int number;
    double magnitude;
    // The epoch is parsed into the record before the magnitude is known to read.
    if (!fields[0].ToInt(&number) || !record->epoch.SetFromText(fields[1]) ||
        !fields[3].ToDouble(&magnitude))
        return finish(false);
    record->number = number;
    record->magnitude = magnitude;
    CopyBounded(record->name, fields[2].GetBuffer(), FixedStar::kNameUnits);
    CopyBounded(record->spectrum, fields[4].GetBuffer(), FixedStar::kSpectrumUnits);
    AngleValue* angles[] = {&record->rightAscension, &record->declination,
                            &record->properMotionRa, &record->properMotionDec};
    // Fields 5 to 8 in order: right ascension, declination and the two proper motions. An angle
    // that fails leaves the earlier ones already stored.
    for (int i = 0; i < 4; ++i) {
        if (!angles[i]->SetFromText(fields[5 + i])) return finish(false);
    }
    CopyBounded(record->comment, fields[9].GetBuffer(), FixedStar::kCommentUnits);
    TextString draw = fields[10];
    // Upper-casing after Field's clean-up makes " no \t" read as NO. Any other word refuses the
    // whole line.
    draw.ToUpper();
    if (draw == TextString(u"YES") || draw == TextString(u"OUI")) {
        record->draw = 1;
    } else if (draw == TextString(u"NO") || draw == TextString(u"NON")) {
        record->draw = 0;
    } else {
        return finish(false);
    }
    return finish(true);
}

bool FormatCountryDirectoryLine(const CountryDirectoryEntry* record, char16_t* out,
                                int capacity) {
    if (record == nullptr || out == nullptr || capacity < 1) return false;
    // The entry goes to CountryFieldToText as raw bytes, taken from a copy of the record.
    uint8_t bytes[sizeof(CountryDirectoryEntry)];
    std::memcpy(bytes, record, sizeof bytes);
    TextString line(u"");
    char16_t field[kRecordLineUnits];
    // Each field is asked for with the room left in the line; the fourth field has no text.
    for (int i = 0; i < 4; ++i) {
        // The units left after the line so far, less one. Worked: a 137-unit country plus its tab
        // leaves 399 - 138 - 1 = 260 units for the next field.
        const int free = capacity - line.GetLength() - 1;
        if (free <= 0) return false;
        field[0] = 0;
        // The field gets at most the units left and never more than its own buffer; a false result
        // ends the write.
        if (!CountryFieldToText(i, bytes, field, free < kRecordLineUnits ? free : kRecordLineUnits))
            return false;
        line.Append(field);
        line.Append(u"\t");
    }
    line.Append(kLineEnd);
    // Fields that fit do not ensure the CRLF does, so PutLine makes the final check.
    return PutLine(line, out, capacity);
}

}  // namespace kv
