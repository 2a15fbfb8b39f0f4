/*
 * Turns a chart into one line of separator-delimited text and reads such a line back into a chart.
 * It also sends import messages either to a dialog or to a log file. Formatting builds thirteen
 * fields and replaces the separator inside the text fields. It keeps the line from starting with
 * "#", then splits the line the way the import does, retrying with a stricter replacement until
 * the fields come back unchanged. Reading splits a line of 11 or 13 fields, cleans and parses each
 * in field order, and runs a place search when a position or the universal time is missing. It
 * then checks the ranges and stores everything with SetBirthData. LineReader carries the message
 * destination, so each failure is reported once before false is returned.
 */
#include "exchange/chart_text_line.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "chart/person.h"
#include "exchange/import_lines.h"
#include "platform/message_port.h"
#include "settings/place_lookup.h"
#include "util/code_page.h"

namespace kv {
namespace {

// Last name, first name, aka, sex, local date, rating, city, county, state, country, longitude,
// latitude and universal date, in the order of the fields array below.
constexpr int kFieldCountLong = 13;
// The short form has no aka and no rating field; the reader skips both and leaves them unset.
constexpr int kFieldCountShort = 11;
// Buffers of the reader, terminator included; the place search writes into them.
constexpr int kTextUnits = 255;
// AngleField keeps at most kAngleUnits - 1 units of the text, so the terminator always fits.
constexpr int kAngleUnits = 50;
constexpr int kDateUnits = 50;
// The search writes at most kFeedbackUnits - 1 units of feedback (query.messageUnits).
constexpr int kFeedbackUnits = 500;

// An unknown code gives an empty field, which the reader takes as neutral, as it does "N".
const char16_t* SexLetter(uint8_t sex) {
    switch (sex) {
        case Person::kNeutral:
            return u"N";
        case Person::kMale:
            return u"M";
        case Person::kFemale:
            return u"F";
        default:
            return u"";
    }
}

// Only U+0020 is trimmed; Clean removes CR, LF and TAB before this runs.
std::u16string_view TrimBlanks(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
    return text;
}

// CR, LF and TAB removed anywhere, then blanks trimmed at both ends.
std::u16string Clean(std::u16string_view field) {
    std::u16string kept;
    kept.reserve(field.size());
    for (char16_t c : field) {
        if (c != u'\r' && c != u'\n' && c != u'\t') kept += c;
    }
    return std::u16string(TrimBlanks(kept));
}

// The failures of a position read for the chart (their kinds carry the whole wording) and
// its bound, in hours for the longitude and degrees for the latitude.
struct PositionChecks {
    const char16_t* unreadable;
    const char16_t* withoutUnit;
    const char16_t* outOfRange;
    bool hours;
    // The bound is inclusive: 12 hours or 90 degrees passes, 12.01 hours fails.
    double limit;
};
constexpr PositionChecks kLongitudeChecks = {
    u"Import Error: Bad longitude string", u"Import Error: Longitude is not valid",
    u"Import Error: Longitude is out of range", true, 12.0};
constexpr PositionChecks kLatitudeChecks = {u"Import Error: Bad latitude string",
                                            u"Import Error: Latitude is not valid",
                                            u"Import Error: Latitude is out of range", false, 90.0};

// Gathers the per-line checks of ReadChartTextLine, so each one reports through the same log,
// owner and mode.
class LineReader {
  public:
    LineReader(DiskFile* log, platform::OwnerHandle owner, bool interactive)
        : log_(log), owner_(owner), interactive_(interactive) {}

    void Report(const char16_t* kind, const char16_t* text) const {
        ReportImportMessage(log_, interactive_, owner_, kind, text);
    }
    // Returning false lets a caller report and stop in one statement.
    bool Fail(const char16_t* kind, const char16_t* text) const {
        Report(kind, text);
        return false;
    }
    // The cleaned field; an empty one is reported under the kind given.
    std::u16string Field(const TextString& token, const char16_t* kind,
                         const char16_t* emptyText) const {
        std::u16string text = Clean(token.View());
        if (text.empty()) Report(kind, emptyText);
        return text;
    }

    // A position field: its text (at most kAngleUnits - 1 units) kept in out when it reads
    // as an angle, and its value in *parsed when the text fits whole; empty (reported) when
    // empty; false, reported, when unreadable.
    bool AngleField(const TextString& token, const char16_t* emptyText, const char16_t* badText,
                    char16_t* out, std::optional<AngleValue>* parsed) const {
        // An empty position is only a warning: the place search later fills it.
        const std::u16string text = Field(token, kImportWarningKind, emptyText);
        if (text.empty()) return true;
        AngleValue probe;
        if (!probe.SetFromText(text.c_str())) return Fail(kImportErrorKind, badText);
        CopyBounded(out, text.c_str(), kAngleUnits);
        // out holds at most 49 units, so a longer text is cut there. The value is then left unset
        // and Position reads the cut text from out instead.
        if (text.size() < static_cast<size_t>(kAngleUnits)) *parsed = probe;
        return true;
    }
    // A date field: its numeric form kept in out (kDateUnits) when it reads as a date, and
    // the date in *parsed when the text was that very form (reading the form again gives
    // it); empty (reported) when empty; false, reported, when unreadable.
    bool DateField(const TextString& token, const char16_t* emptyText, const char16_t* badText,
                   char16_t* out, std::optional<DateTime>* parsed) const {
        const std::u16string text = Field(token, kImportWarningKind, emptyText);
        if (text.empty()) return true;
        DateTime date;
        // out receives the numeric form, which is what a later SetFromText reads when *parsed
        // stays unset.
        if (!date.SetFromText(TextString(text.c_str()))) return Fail(kImportErrorKind, badText);
        (void)date.ToIsoText(out, kDateUnits);
        // When the field was already in that form, the date read here is kept, so it is not parsed
        // a second time.
        if (text == out) *parsed = date;
        return true;
    }
    // The chart's longitude or latitude from its text (or the value read from that very
    // text), in the unit the text gave.
    bool Position(const char16_t* text, const std::optional<AngleValue>& parsed,
                  const PositionChecks& checks, AngleValue* out) const {
        double value = 0.0;
        // A value read from the whole field is used as is; otherwise the text, perhaps cut, is
        // parsed now.
        if (parsed) {
            *out = *parsed;
        } else if (!out->SetFromText(text)) {
            return Fail(checks.unreadable, text);
        }
        // Longitude is measured in hours against 12, latitude in degrees against 90; a text whose
        // unit cannot be converted fails as withoutUnit.
        if (!(checks.hours ? out->GetHoursTo(&value) : out->GetDegreesTo(&value))) {
            return Fail(checks.withoutUnit, text);
        }
        if (value > checks.limit || value < -checks.limit) return Fail(checks.outOfRange, text);
        return true;
    }

  private:
    DiskFile* log_;
    platform::OwnerHandle owner_;
    bool interactive_;
};

// The seven text fields of a line.
constexpr TextLineField kTextFields[] = {
    TextLineField::LastName, TextLineField::FirstName, TextLineField::Aka,    TextLineField::City,
    TextLineField::County,   TextLineField::State,     TextLineField::Country};

// A null text becomes an empty field.
std::u16string Units(const TextString& text) {
    return text.IsNull() ? std::u16string() : std::u16string(text.View());
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The text as a line carries it and the reader gives it back: lone surrogates as U+FFFD,
// CR, LF and TAB as blanks, the separator replaced (or, with `everySeparatorUnit`, each
// unit the separator holds), outer blanks trimmed.
std::u16string CarriedText(std::u16string_view text, std::u16string_view sep,
                           bool everySeparatorUnit) {
    // Surrogate pairs are copied whole, so only lone surrogates are replaced.
    std::u16string carried;
    carried.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            carried += unit;
            carried += text[++i];
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            carried += u'\uFFFD';
        } else if (unit == u'\r' || unit == u'\n' || unit == u'\t') {
            carried += u' ';
        } else {
            carried += unit;
        }
    }
    // The replacement is the first of blank, "_", "-" and "." that the separator does not contain.
    // For a separator " ;" that is "_"; for "|" it is a blank.
    char16_t replacement = u' ';
    for (char16_t candidate : std::u16string_view(u" _-.")) {
        if (sep.find(candidate) == std::u16string_view::npos) {
            replacement = candidate;
            break;
        }
    }
    // Used on the second pass: every unit found in the separator is replaced, so no fragment of it
    // is left to join a neighbouring separator.
    if (everySeparatorUnit) {
        for (char16_t& unit : carried) {
            if (sep.find(unit) != std::u16string_view::npos) unit = replacement;
        }
    } else {
        // Each whole occurrence becomes one unit and the search resumes after it; with "||",
        // "a||b" becomes "a b".
        for (size_t at = carried.find(sep); at != std::u16string::npos;
             at = carried.find(sep, at + 1)) {
            carried.replace(at, sep.size(), 1, replacement);
        }
    }
    return std::u16string(TrimBlanks(carried));
}

// Fields are joined without a trailing separator, so the thirteen fields hold twelve separators.
std::u16string JoinFields(const std::array<std::u16string, kFieldCountLong>& fields,
                          std::u16string_view sep) {
    std::u16string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += sep;
        line += fields[i];
    }
    return line;
}

// A line starting with "#" is a comment to the import: the line then starts with a TAB,
// which readers take out of the field, or, under a TAB separator, the name's "#" becomes
// "＃" (a change). False when neither helps (a separator starting with "#").
bool AvoidCommentStart(std::array<std::u16string, kFieldCountLong>& fields, std::u16string_view sep,
                       std::vector<TextLineChange>* found) {
    // When the last name is empty the line starts with the separator itself, so that is what is
    // tested for "#".
    const std::u16string_view start = fields[0].empty() ? sep : std::u16string_view(fields[0]);
    if (!start.starts_with(u'#')) return true;
    if (sep.find(u'\t') == std::u16string_view::npos) {
        // The import trims only blanks, so the line no longer starts with "#". Clean drops the
        // TAB, so the name reads back unchanged.
        fields[0].insert(fields[0].begin(), u'\t');
        return true;
    }
    // An empty name under a separator that starts with "#" leaves nothing to replace.
    if (fields[0].empty()) return false;
    std::u16string carried = fields[0];
    carried[0] = u'\uFF03';
    // The last name is the first text field scanned, so any change already recorded for it sits at
    // the front. Updating that entry keeps a single change per field.
    if (!found->empty() && found->front().field == TextLineField::LastName) {
        found->front().after = carried;
    } else {
        found->insert(found->begin(), {TextLineField::LastName, fields[0], carried});
    }
    fields[0] = std::move(carried);
    return true;
}

// The import trims the line's blanks, skips it when it starts with "#", trims trailing
// separators and splits at every separator: true when that gives back the thirteen fields
// as the reader cleans them.
bool ReadsBack(std::u16string_view line, const char16_t* separator,
               const std::array<std::u16string, kFieldCountLong>& fields) {
    // Repeats the reader's own steps, so a line that passes here splits into the same fields on
    // import.
    TextString check;
    check.Assign(line);
    check.Trim(u" ");
    if (check.StartsWith(TextString(u"#"))) return false;
    check.TrimEnd(separator);
    // Only 13 is accepted, since the writer always writes the long form.
    if (check.Split(separator) != kFieldCountLong) return false;
    for (int i = 0; i < kFieldCountLong; ++i) {
        // Both sides are cleaned first, so CR, LF, TAB and outer blanks make no difference.
        if (Clean(check.GetToken(i).View()) != Clean(fields[static_cast<size_t>(i)])) return false;
    }
    return true;
}

// The two word sets do not overlap; any other word, "N" included, gives neutral.
bool IsMaleWord(std::u16string_view s) {
    return s == u"M" || s == u"Male" || s == u"Man" || s == u"H" || s == u"Homme";
}
bool IsFemaleWord(std::u16string_view s) {
    return s == u"F" || s == u"Female" || s == u"Femme" || s == u"Woman" || s == u"W";
}

}  // namespace

// In interactive mode the message goes to a dialog and is not logged. Otherwise it is written to
// an open log as "kind: text", with a null kind or text treated as empty.
void ReportImportMessage(DiskFile* log, bool interactive, platform::OwnerHandle owner,
                         const char16_t* kind, const char16_t* text) {
    const std::u16string_view kindText = kind != nullptr ? kind : u"";
    const std::u16string_view messageText = text != nullptr ? text : u"";
    if (interactive) {
        platform::ShowMessage(owner, messageText, kindText, platform::MessageIcon::Warning);
        return;
    }
    if (log == nullptr || !log->IsOpen()) return;
    std::u16string line(kindText);
    line += u": ";
    line += messageText;
    AppendLogEntry(*log, line);
}

void AppendLogEntry(DiskFile& log, std::u16string_view line) {
    if (!log.IsOpen()) return;
    // One write for the empty line and the entry; a text-mode file stores "\n" as CR LF.
    std::u16string entry((log.GetOpenFlags() & open_flags::kText) != 0 ? u"\n" : u"\r\n");
    entry += line;
    // A log that cannot be written loses its entries; the import goes on.
    static_cast<void>(log.WriteLine(entry.c_str(), u"\r\n"));
}

bool FormatChartTextLine(const HoroscopeRecord* chart, const char16_t* separator, TextString* out,
                         std::vector<TextLineChange>* changes) {
    // A null chart, output or separator, or an empty separator, produces no line.
    if (chart == nullptr || out == nullptr || separator == nullptr || separator[0] == 0) {
        return false;
    }
    const std::u16string_view sep(separator);
    // A CR or LF in the separator would break the line in two, so such a separator is refused.
    if (sep.find_first_of(u"\r\n") != std::u16string_view::npos) return false;

    const Person person = chart->GetPerson();
    const BirthPlace place = chart->GetBirthPlace();
    AngleValue longitude = place.GetLongitude();
    // The longitude is written in hours with east or west, the latitude in degrees with north or
    // south, matching the units Position checks on reading.
    longitude.ConvertToHours();
    longitude.SetEastWest();
    AngleValue latitude = place.GetLatitude();
    latitude.ConvertToDegrees();
    latitude.SetNorthSouth();

    std::array<std::u16string, kFieldCountLong> fields = {
        Units(person.GetLastName()),
        Units(person.GetFirstName()),
        Units(person.GetAka()),
        SexLetter(person.GetSex()),
        Units(chart->GetDateLocal().ToIsoText()),
        Units(chart->GetRodden().ToText()),
        Units(place.GetCity()),
        Units(place.GetCounty()),
        Units(chart->GetState()),
        Units(chart->GetCountry()),
        Units(longitude.ToText(2)),
        Units(latitude.ToText(2)),
        Units(chart->GetDateUt().ToIsoText()),
    };
    // The separator's own occurrences are replaced first; when a text still runs into the
    // separator next to it (a name ending in "|" before "||"), every unit of the separator.
    std::vector<TextLineChange> found;
    std::u16string line;
    bool readsBack = false;
    // The first pass replaces whole separator occurrences; the second replaces each separator
    // unit, for texts that still merge with an adjacent separator.
    for (bool everyUnit : {false, true}) {
        std::array<std::u16string, kFieldCountLong> carried = fields;
        found.clear();
        for (TextLineField text : kTextFields) {
            std::u16string& field = carried[static_cast<size_t>(text)];
            std::u16string changed = CarriedText(field, sep, everyUnit);
            if (changed != field) {
                found.push_back({text, field, changed});
                field = std::move(changed);
            }
        }
        // When the comment start cannot be avoided, the next pass is tried; after both passes
        // readsBack stays false.
        if (!AvoidCommentStart(carried, sep, &found)) continue;
        line = JoinFields(carried, sep);
        if (ReadsBack(line, separator, carried)) {
            readsBack = true;
            break;
        }
    }
    if (!readsBack) return false;
    // The length check is in UTF-8 bytes, the measure of kMaxImportLineBytes.
    if (Utf16ToUtf8(line).size() > kMaxImportLineBytes) return false;
    out->Assign(std::u16string_view(line));
    // Changes reach the caller only on success; after a failure its vector is left as it was.
    if (changes != nullptr) changes->insert(changes->end(), found.begin(), found.end());
    return true;
}

bool WriteChartTextLine(DiskFile& file, const HoroscopeRecord* chart, const char16_t* separator,
                        std::vector<TextLineChange>* changes) {
    TextString line;
    std::vector<TextLineChange> found;
    // Changes are collected locally so that a failed write adds none.
    if (!FormatChartTextLine(chart, separator, &line, &found)) return false;
    if (!file.WriteLine(line, u"\r\n")) return false;
    if (changes != nullptr) changes->insert(changes->end(), found.begin(), found.end());
    return true;
}

bool ReadChartTextLine(const char16_t* line, const char16_t* separator, HoroscopeRecord* chart,
                       DiskFile* log, platform::OwnerHandle owner, const OptionsRecord* options,
                       bool interactive) {
    const LineReader reader(log, owner, interactive);
    if (line == nullptr) return reader.Fail(kImportErrorKind, u"Invalid void pointer");
    // An empty line counts as skipped, not failed, and leaves the chart untouched.
    if (line[0] == 0) {
        reader.Report(kImportWarningKind, u"Line is empty, skipping");
        return true;
    }
    if (separator == nullptr || separator[0] == 0) {
        return reader.Fail(kImportErrorKind, u"Bad separator string");
    }
    if (chart == nullptr || options == nullptr) {
        return reader.Fail(kImportErrorKind, u"Invalid void pointer");
    }

    TextString copy(line);
    // Trailing separators are dropped first, so "a|b|...|" still splits into 13 fields.
    copy.TrimEnd(separator);
    const int count = copy.Split(separator);
    if (count != kFieldCountLong && count != kFieldCountShort) {
        return reader.Fail(kImportErrorKind, u"Wrong number of fields; must be 11 or 13");
    }
    const bool full = count == kFieldCountLong;
    int next = 0;
    // Each call takes the next field, so the reads below must follow the field order exactly. A
    // null token reads as empty.
    auto token = [&copy, &next]() {
        TextString t = copy.GetToken(next++);
        if (t.IsNull()) t.Assign(u"");
        return t;
    };

    Person person;
    RoddenRating rodden;
    // The buffers start zeroed, so a field that is never filled stays an empty string; the checks
    // at the place search rely on this.
    char16_t city[kTextUnits] = {};
    char16_t county[kTextUnits] = {};
    char16_t state[kTextUnits] = {};
    char16_t country[kTextUnits] = {};
    char16_t longitudeText[kAngleUnits] = {};
    char16_t latitudeText[kAngleUnits] = {};
    char16_t localText[kDateUnits] = {};
    char16_t utText[kDateUnits] = {};

    std::u16string text = reader.Field(token(), kImportWarningKind, u"Name is an empty string");
    person.SetLastName(text.c_str());
    text = reader.Field(token(), kImportWarningKind, u"First Name is an empty string");
    person.SetFirstName(text.c_str());
    if (full) {
        const TextString aka = token();
        // A missing aka is only information, a lighter kind than the other empty fields.
        if (TrimBlanks(aka.View()).empty()) {
            reader.Report(kImportInformationKind, u"Cannot find Aka string");
        }
        person.SetAka(Clean(TrimBlanks(aka.View())).c_str());
    }
    text = reader.Field(token(), kImportWarningKind, u"Sexe string is an empty string");
    uint8_t sex = Person::kNeutral;
    if (IsMaleWord(text)) sex = Person::kMale;
    if (IsFemaleWord(text)) sex = Person::kFemale;
    person.SetSex(sex);

    std::optional<DateTime> localRead;
    std::optional<DateTime> utRead;
    // An unreadable local date stops the line; an empty one continues, with the failure reported
    // after the place search.
    if (!reader.DateField(token(), u"Local date/hour of birth is empty",
                          u"Bad local date/hour string", localText, &localRead)) {
        return false;
    }
    if (full) {
        const TextString ratingText = token();
        if (TrimBlanks(ratingText.View()).empty()) {
            reader.Report(kImportWarningKind, u"Cannot find rodden string");
        }
        rodden.Parse(TextString(Clean(TrimBlanks(ratingText.View())).c_str()));
    }
    text = reader.Field(token(), kImportWarningKind, u"City string is an empty string");
    CopyBounded(city, text.c_str(), kTextUnits);
    text = reader.Field(token(), kImportWarningKind, u"County string is an empty string");
    CopyBounded(county, text.c_str(), kTextUnits);
    text = reader.Field(token(), kImportWarningKind, u"State string is an empty string");
    CopyBounded(state, text.c_str(), kTextUnits);
    text = reader.Field(token(), kImportWarningKind, u"Country string is an empty string");
    CopyBounded(country, text.c_str(), kTextUnits);

    std::optional<AngleValue> longitudeRead;
    std::optional<AngleValue> latitudeRead;
    if (!reader.AngleField(token(), u"City Longitude string is an empty string",
                           u"Bad city longitude string", longitudeText, &longitudeRead) ||
        !reader.AngleField(token(), u"City Latidude string is an empty string",
                           u"Bad city latitude string", latitudeText, &latitudeRead)) {
        return false;
    }
    if (!reader.DateField(token(), u"Empty string for UT date/hour of birth ",
                          u"Bad Date/hour string for UT date/hour of birth ", utText, &utRead)) {
        return false;
    }

    DateTime local;
    bool localOk = true;
    if (localRead) {
        local = *localRead;
    } else {
        localOk = local.SetFromText(TextString(localText));
    }
    // Any one of the three missing triggers the search, and its answer then replaces all of them
    // along with the place names.
    if (longitudeText[0] == 0 || latitudeText[0] == 0 || utText[0] == 0) {
        PlaceQuery query;
        query.country.Assign(country);
        query.state.Assign(state);
        query.county.Assign(county);
        query.city.Assign(city);
        query.countriesFolder.Assign(options->paths.countriesFolder);
        query.defaultCountry.Assign(options->paths.defaultCountry);
        query.local = local;
        query.messageUnits = kFeedbackUnits - 1;
        PlaceAnswer answer;
        const bool found = FindPlaceAndCorrection(query, &answer);
        reader.Report(kSearchFeedbackKind, answer.message.GetBuffer());
        if (!found) return reader.Fail(kImportErrorKind, u"Error during city search");
        // The search replaced the place, its position and the universal time.
        CopyBounded(country, answer.country.GetBuffer(), kTextUnits - 1);
        CopyBounded(state, answer.state.GetBuffer(), kTextUnits - 1);
        CopyBounded(county, answer.county.GetBuffer(), kTextUnits - 1);
        CopyBounded(city, answer.city.GetBuffer(), kTextUnits - 1);
        CopyBounded(longitudeText, answer.longitude.GetBuffer(), kAngleUnits - 2);
        CopyBounded(latitudeText, answer.latitude.GetBuffer(), kAngleUnits - 2);
        // The earlier values are dropped so that Position and the UT read use the search's texts;
        // a valid universal time from the answer is taken directly.
        longitudeRead.reset();
        latitudeRead.reset();
        utRead.reset();
        utText[0] = 0;
        if (answer.universal.IsValid()) utRead = answer.universal;
    }

    // A bad local date is only a warning; the chart still gets the universal time.
    if (!localOk) reader.Report(u"Import Warning: Bad/missing local birth date", localText);
    DateTime ut;
    if (utRead) {
        ut = *utRead;
    } else if (!ut.SetFromText(TextString(utText))) {
        // The universal time is required: without it the line fails.
        return reader.Fail(u"Import Error: Bad UT date", utText);
    }
    AngleValue longitude;
    AngleValue latitude;
    if (!reader.Position(longitudeText, longitudeRead, kLongitudeChecks, &longitude) ||
        !reader.Position(latitudeText, latitudeRead, kLatitudeChecks, &latitude)) {
        return false;
    }

    BirthPlace place;
    place.SetLongitude(longitude);
    place.SetLatitude(latitude);
    (void)place.SetCity(city);  // at most 254 units: always taken
    place.SetCounty(county);
    place.SetTimeZoneIndex(-1);
    // Person, place, state, country, both dates and the rating are stored in one call, replacing
    // the chart's initial dates.
    if (!chart->SetBirthData(
            {person, place, TextString(state), TextString(country), ut, local, rodden},
            InitialDates::kReplace, *options)) {
        return reader.Fail(kImportErrorKind, u"Error setting horoscope values!");
    }
    return true;
}

}  // namespace kv
