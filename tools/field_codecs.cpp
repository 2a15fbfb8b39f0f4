/*
 * Converts one field of a fixed-size reference record at a time between the record's raw bytes and
 * the text of an edit box. There are four kinds of record: cities, daylight-saving periods,
 * country directory entries and stars. Each field-to-text codec copies the bytes into a typed
 * record, picks the field by its index and writes it through Show, which falls back to "ERROR"
 * when the text does not fit. Each text-to-field codec loads the record and parses and checks the
 * text for the chosen field. It refuses through Refuse, or stores the whole record back over the
 * caller's bytes.
 */
#include "tools/field_codecs.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "settings/birth_place.h"
#include "settings/country_directory.h"
#include "settings/dst_correction.h"
#include "settings/fixed_star.h"
#include "settings/record_text.h"
#include "tools/record_lines.h"
#include "util/code_page.h"

namespace kv {
namespace {

constexpr char16_t kError[] = u"ERROR";

// A record as its codecs see it: read from the bytes, written back whole. Only the bytes of
// the field a codec sets change.
template <class R>
R Load(const uint8_t* bytes) {
    // memcpy into a local record needs no alignment from the byte buffer. The buffer must hold at
    // least sizeof(R) bytes.
    R record;
    std::memcpy(static_cast<void*>(&record), bytes, sizeof(R));
    return record;
}
template <class R>
void Store(const R& record, uint8_t* bytes) {
    std::memcpy(bytes, static_cast<const void*>(&record), sizeof(R));
}

// The text when it fits the buffer; otherwise "ERROR" where that fits, and false.
bool Show(char16_t* out, int capacity, const TextString& text, bool ok = true) {
    // A text of exactly capacity units is too long, because the terminator needs a unit too. For
    // example, "Lyon" in a buffer of 4 units shows the cut "ERROR", which is "ERR". The ok
    // argument lets a caller show a text and still report failure, as with an undefined angle.
    if (out == nullptr || capacity < 1) return false;
    if (text.GetLength() >= capacity) {
        CopyBounded(out, kError, capacity);
        return false;
    }
    CopyBounded(out, text.GetBuffer(), capacity);
    return ok;
}

// Returns false whether or not "ERROR" itself fitted.
bool ShowError(char16_t* out, int capacity) { return Show(out, capacity, TextString(kError), false); }

// With no error buffer, or with a capacity below 1, nothing is written, but the text is still
// refused.
bool Refuse(char16_t* error, int capacity, const char16_t* text) {
    if (error != nullptr && capacity > 0) CopyBounded(error, text, capacity);
    return false;
}

int Length(const char16_t* text) { return WideLength(text); }

// An angle of a field, read from its text; nothing is stored when the text does not read.
bool ReadAngle(const char16_t* text, AngleValue* out) {
    // The angle is read into a local, so *out keeps its earlier value when the text does not read.
    AngleValue value;
    if (!value.SetFromText(text)) return false;
    *out = value;
    return true;
}

// The conversion works on a copy, so the record's stored unit is left as it was. An angle that
// cannot be converted, or that is undefined, shows "ERROR".
bool ShowAngleInDegrees(const AngleValue& angle, char16_t* out, int capacity) {
    AngleValue degrees = angle;
    if (!degrees.ConvertToDegrees() || !degrees.IsDefined()) return ShowError(out, capacity);
    return Show(out, capacity, degrees.ToText(3));
}

// A star's position and motion: an angle with a value in degrees within [low, high].
struct AngleRange {
    double low, high;
};
// Both bounds are inclusive, so a right ascension of exactly 360 degrees ("24h") is accepted.
constexpr AngleRange kRightAscensionRange{0.0, 360.0};
constexpr AngleRange kDeclinationRange{-90.0, 90.0};
// The motions need only a unit: without one they could not be shown in degrees.
constexpr AngleRange kProperMotionRange{-std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<double>::infinity()};

// The comparisons are written negated so that a NaN in degrees fails them and is refused. The
// motions' infinite bounds still require GetDegreesTo to succeed.
bool ReadStarAngle(const char16_t* text, const AngleRange& range, AngleValue* out) {
    AngleValue value;
    double degrees = 0.0;
    if (!value.SetFromText(text) || !value.GetDegreesTo(&degrees) || !(degrees >= range.low) ||
        !(degrees <= range.high))
        return false;
    *out = value;
    return true;
}

// Magnitudes from the Sun's to beyond the faintest star seen.
constexpr double kBrightestMagnitude = -30.0;
constexpr double kFaintestMagnitude = 30.0;

// A decimal number that takes the whole text (blanks and a plus sign may lead); the empty
// text is 0. The value read so far is stored even when the text goes on.
bool ReadMagnitude(const char16_t* text, double* out) {
    // from_chars works on chars, so the text is converted to UTF-8 first. A text of blanks only
    // stores 0 yet returns false; only the truly empty text passes as 0.
    const std::string bytes = Utf16ToUtf8(std::u16string_view(text, Length(text)));
    size_t start = bytes.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string::npos) {
        *out = 0.0;
        return bytes.empty();
    }
    // from_chars takes no plus sign, so one leading plus is skipped. A plus followed by a minus is
    // kept, so "+-5" fails, and a lone "+" fails too.
    if (bytes[start] == '+' && start + 1 < bytes.size() && bytes[start + 1] != '-') ++start;
    double value = 0.0;
    const char* end = bytes.data() + bytes.size();
    // On a parse error nothing is stored. A number followed by other text, such as "1.5x", stores
    // 1.5 and then fails at the next check.
    const auto [stop, error] = std::from_chars(bytes.data() + start, end, value);
    if (error != std::errc()) return false;
    *out = value;
    // Both magnitude bounds are inclusive: -30 passes, while 30.5 is stored and then refused.
    return stop == end && value >= kBrightestMagnitude && value <= kFaintestMagnitude;
}

}  // namespace

// Field indexes outside 0 to 4 leave the buffer untouched and give true.
bool CityFieldToText(int field, const uint8_t* record, char16_t* out, int capacity) {
    BirthPlace place;
    place.ReadRecord(record);
    switch (field) {
        case 0: return Show(out, capacity, place.GetCity());
        case 1: return Show(out, capacity, place.GetCounty());
        case 2:
        case 3: {
            const AngleValue angle = field == 2 ? place.GetLongitude() : place.GetLatitude();
            // An undefined longitude or latitude still shows its text (or "ERROR" when that text
            // does not fit) but returns false.
            return Show(out, capacity, angle.ToText(2), angle.IsDefined());
        }
        case 4: return Show(out, capacity, TextString(static_cast<int>(place.GetTimeZoneIndex())));
        default: return true;
    }
}

bool TextToCityField(int field, uint8_t* record, const char16_t* text, char16_t* error,
                     int errorCapacity) {
    // Out-of-range indexes are checked before the record is touched, so they write nothing.
    if (field < 0 || field > 4) return true;
    if (text == nullptr) text = u"";
    BirthPlace place;
    std::memcpy(static_cast<void*>(&place), record, BirthPlace::kRecordSize);
    AngleValue angle;
    switch (field) {
        case 0:
            if (!place.SetCity(text)) return Refuse(error, errorCapacity, u"City name not valid");
            break;
        case 1:
            // The county must leave a unit for its terminator: a text of kTextUnits units or more
            // is refused.
            if (Length(text) >= BirthPlace::kTextUnits)
                return Refuse(error, errorCapacity, u"Field not valid");
            place.SetCounty(text);
            break;
        case 2:
            if (!ReadAngle(text, &angle) || !BirthPlace::LongitudeInRange(angle))
                return Refuse(error, errorCapacity, u"Longitude not valid");
            place.SetLongitude(angle);
            break;
        case 3:
            if (!ReadAngle(text, &angle) || !BirthPlace::LatitudeInRange(angle))
                return Refuse(error, errorCapacity, u"Latitude not valid");
            (void)place.SetLatitude(angle);  // defined: it has a value in degrees
            break;
        case 4: {
            // -1 is "no table"; a number must fit the record's 16 bits.
            int64_t zone = 0;
            LeadingInteger(TextString(text), &zone);
            if (zone != -1 && (zone < 1 || zone > std::numeric_limits<int16_t>::max()))
                return Refuse(error, errorCapacity, u"Time Zone not valid");
            // The narrowing cast keeps the value, because the range was checked just above.
            place.SetTimeZoneIndex(static_cast<int16_t>(zone));
            break;
        }
    }
    // The whole record goes back, so bytes of fields that were not edited keep what was read.
    Store(place, record);
    return true;
}

bool DstFieldToText(int field, const uint8_t* record, char16_t* out, int capacity) {
    if (field < 0 || field > 3) return true;
    if (out == nullptr || capacity < 1) return false;
    // The whole buffer is cleared before any field is written.
    std::memset(out, 0, sizeof(char16_t) * static_cast<size_t>(capacity));
    DstCorrection period = Load<DstCorrection>(record);
    period.AfterRead();
    switch (field) {
        case 0:
        case 1: {
            const DateTime& date = field == 0 ? period.start : period.end;
            // A date that is not valid, such as the end of a default period, shows "ERROR".
            if (!date.IsValid()) return ShowError(out, capacity);
            return Show(out, capacity, date.ToIsoText());
        }
        case 2:
            if (!period.correction.IsDefined()) return ShowError(out, capacity);
            return Show(out, capacity, period.correction.ToHoursText(2));
        default:
            return Show(out, capacity, FieldText(period.name, DstCorrection::kNameUnits));
    }
}

bool TextToDstField(int field, uint8_t* record, const char16_t* text, char16_t* error,
                    int errorCapacity) {
    if (field < 0 || field > 3) return true;
    if (text == nullptr) text = u"";
    DstCorrection period = Load<DstCorrection>(record);
    switch (field) {
        case 0:
            if (!period.start.SetFromTypedText(TextString(text)))
                return Refuse(error, errorCapacity, u"Start Date/hour not valid");
            break;
        case 1:
            if (!period.end.SetFromTypedText(TextString(text)))
                return Refuse(error, errorCapacity, u"End Date/hour not valid");
            break;
        case 2: {
            AngleValue correction;
            double unused;
            // The correction must read as an angle that converts to hours. A bare "-1" is refused,
            // while "-01h00'" is accepted.
            if (!ReadAngle(text, &correction) || !correction.GetHoursTo(&unused))
                return Refuse(error, errorCapacity, u"Correction not valid");
            period.correction = correction;
            break;
        }
        case 3:
            // A comment is cut to kNameUnits without being refused, so even a very long text is
            // accepted.
            CopyBounded(period.name, text, DstCorrection::kNameUnits);
            break;
    }
    Store(period, record);
    return true;
}

bool CountryFieldToText(int field, const uint8_t* record, char16_t* out, int capacity) {
    if (field < 0 || field > 2) return true;
    const CountryDirectoryEntry entry = Load<CountryDirectoryEntry>(record);
    // Each field is shown only in a buffer that could hold its longest text.
    const int units[] = {CountryDirectoryEntry::kNameUnits, CountryDirectoryEntry::kFolderUnits,
                         CountryDirectoryEntry::kNameUnits};
    // The name and the owner country share the kNameUnits bound.
    const char16_t* texts[] = {entry.name, entry.folder, entry.ownerCountry};
    // The check is on capacity, not on the field's current length. For example, a folder as short
    // as "france" still shows "ERROR" in a buffer one unit smaller than kFolderUnits.
    if (capacity < units[field]) return ShowError(out, capacity);
    return Show(out, capacity, FieldText(texts[field], units[field]));
}

bool TextToCountryField(int field, uint8_t* record, const char16_t* text, char16_t* error,
                        int errorCapacity) {
    if (field < 0 || field > 2) return true;
    if (text == nullptr) text = u"";
    CountryDirectoryEntry entry = Load<CountryDirectoryEntry>(record);
    const TextString value(text);
    switch (field) {
        case 0:
            if (value.GetLength() >= CountryDirectoryEntry::kNameUnits)
                return Refuse(error, errorCapacity, u"Country name not valid");
            CopyBounded(entry.name, text, CountryDirectoryEntry::kNameUnits);
            break;
        case 1:
            // The folder is required: the empty text is refused, while the owner country below may
            // be empty.
            if (!value.IsValidFileName() || value.GetLength() >= CountryDirectoryEntry::kFolderUnits)
                return Refuse(error, errorCapacity, u"Directory name not valid");
            CopyBounded(entry.folder, text, CountryDirectoryEntry::kFolderUnits);
            break;
        case 2:
            // An empty owner country skips the file-name and length checks and clears the field.
            if (!value.IsEmpty() && (!value.IsValidFileName() ||
                                     value.GetLength() >= CountryDirectoryEntry::kNameUnits))
                return Refuse(error, errorCapacity, u"Owner name not valid");
            CopyBounded(entry.ownerCountry, text, CountryDirectoryEntry::kNameUnits);
            break;
    }
    Store(entry, record);
    return true;
}

bool StarFieldToText(int field, const uint8_t* record, char16_t* out, int capacity) {
    if (field < 0 || field > 10) return true;
    FixedStar star = Load<FixedStar>(record);
    star.AfterRead();
    switch (field) {
        case 0: return Show(out, capacity, TextString(static_cast<int>(star.number)));
        case 1: return Show(out, capacity, FieldText(star.name, FixedStar::kNameUnits));
        case 2:
            if (!star.epoch.IsValid()) return ShowError(out, capacity);
            return Show(out, capacity, star.epoch.ToIsoText());
        case 3: {
            TextString text;
            // A magnitude needs at least 11 units of buffer before any formatting. For example,
            // 0.03 shows as "ERROR" in 10 units, and so does a magnitude that is not finite.
            if (capacity < 11 || !std::isfinite(star.magnitude) ||
                !text.Format(u"%.4f", star.magnitude))
                return ShowError(out, capacity);
            return Show(out, capacity, text);
        }
        case 4: return Show(out, capacity, FieldText(star.spectrum, FixedStar::kSpectrumUnits));
        case 5: return ShowAngleInDegrees(star.rightAscension, out, capacity);
        case 6: return ShowAngleInDegrees(star.declination, out, capacity);
        case 7: return ShowAngleInDegrees(star.properMotionRa, out, capacity);
        case 8: return ShowAngleInDegrees(star.properMotionDec, out, capacity);
        case 9: return Show(out, capacity, FieldText(star.comment, FixedStar::kCommentUnits));
        // Any nonzero draw byte shows as YES.
        default: return Show(out, capacity, TextString(star.draw != 0 ? u"YES" : u"NO"));
    }
}

bool TextToStarField(int field, uint8_t* record, const char16_t* text, char16_t* error,
                     int errorCapacity) {
    if (field < 0 || field > 10) return true;
    if (text == nullptr) text = u"";
    FixedStar star = Load<FixedStar>(record);
    // These three tables are indexed by field - 5 for fields 5 to 8.
    AngleValue* angles[] = {&star.rightAscension, &star.declination, &star.properMotionRa,
                            &star.properMotionDec};
    const AngleRange ranges[] = {kRightAscensionRange, kDeclinationRange, kProperMotionRange,
                                 kProperMotionRange};
    const char16_t* angleErrors[] = {u"Not a valid longitude", u"Not a valid latitude",
                                     u"Not a valid proper motion ar",
                                     u"Not a valid proper motion dec"};
    switch (field) {
        case 0: {
            int64_t number = 0;
            LeadingInteger(TextString(text), &number);
            // Zero is refused as an ID, and so is a number outside the 32-bit signed range. A
            // number followed by other text, such as "20 bis", is taken.
            if (number == 0 || number < std::numeric_limits<int32_t>::min() ||
                number > std::numeric_limits<int32_t>::max())
                return Refuse(error, errorCapacity, u"Not a valid ID");
            star.number = static_cast<int32_t>(number);
            break;
        }
        case 1: CopyBounded(star.name, text, FixedStar::kNameUnits); break;
        case 2:
            if (!star.epoch.SetFromTypedText(TextString(text)))
                return Refuse(error, errorCapacity, u"Not a valid ref date");
            break;
        case 3: {
            const bool whole = ReadMagnitude(text, &star.magnitude);
            // Unlike the other fields, the record is stored before any refusal is returned. A
            // partly read value, such as 1.5 from "1.5x", therefore reaches the caller's bytes.
            Store(star, record);
            if (!whole) return Refuse(error, errorCapacity, u"Not a valid magnitude");
            return true;
        }
        case 4: CopyBounded(star.spectrum, text, FixedStar::kSpectrumUnits); break;
        case 5:
        case 6:
        case 7:
        case 8:
            if (!ReadStarAngle(text, ranges[field - 5], angles[field - 5]))
                return Refuse(error, errorCapacity, angleErrors[field - 5]);
            break;
        case 9: CopyBounded(star.comment, text, FixedStar::kCommentUnits); break;
        case 10: {
            const TextString value(text);
            // The match ignores case, so "yEs" is taken and "oui" is refused.
            if (value.EqualsNoCase(TextString(u"YES"))) {
                star.draw = 1;
            } else if (value.EqualsNoCase(TextString(u"NO"))) {
                star.draw = 0;
            } else {
                return Refuse(error, errorCapacity, u"Must be YES or NO");
            }
            break;
        }
    }
    // Only the field set above differs from the loaded bytes, so padding and cached values
    // survive.
    Store(star, record);
    return true;
}

}  // namespace kv
