/*
 * Implements the new-chart dialog without widgets, working on NewChartFields that hold the text
 * exactly as typed. ValidateForOk returns the first FieldError in the dialog's order: local date,
 * then separators, then universal date and place. DateTimeFromFields and SplitDateTime convert
 * between fields and DateTime, mapping years before Christ to astronomical years. BuildChartInputs
 * parses the fields again into ChartInputs, and AddNewChart computes the chart, stores it, saves
 * it and opens its windows. A function-static clock lets tests replace the current time.
 */
#include "dialogs/chart/new_chart_form.h"

#include <array>
#include <cmath>
#include <string_view>

#include "chart/horoscope_record.h"
#include "dialogs/chart/chart_controls.h"
#include "exchange/chart_text_line.h"
#include "exchange/db_export.h"
#include "exchange/text_export.h"
#include "platform/window_message_port.h"
#include "runtime/message_texts.h"
#include "store/chart_store.h"
#include "util/disk_file.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;

// Wraps a view in a TextString so the TextString parsers can read it.
TextString Text(std::u16string_view text) {
    TextString out;
    out.Assign(text);
    return out;
}

// A null TextString gives an empty string.
std::u16string Str(const TextString& text) {
    return text.IsNull() ? std::u16string() : std::u16string(text.View());
}

// Empty text is refused before parsing. For example, "32" fails a day's upper bound of 31, and "x"
// fails ToInt.
bool IntegerIn(const std::u16string& text, int low, int high) {
    int value = 0;
    return !text.empty() && Text(text).ToInt(&value) && value >= low && value <= high;
}

// Fractional seconds are accepted below 59.9999, so "59.5" passes and "60" fails.
bool SecondInRange(const std::u16string& text) {
    double value = 0;
    return Text(text).ToDouble(&value) && value >= 0 && value < 59.9999;
}

// The date-time fields' controls, day first, as the checks visit them.
struct DateControls {
    int day, month, year, hour, minute, second;
};
constexpr DateControls kLocalControls{c::kLocalDay,  c::kLocalMonth,  c::kLocalYear,
                                      c::kLocalHour, c::kLocalMinute, c::kLocalSecond};
constexpr DateControls kUniversalControls{c::kUniversalDay,  c::kUniversalMonth,
                                          c::kUniversalYear, c::kUniversalHour,
                                          c::kUniversalMinute, c::kUniversalSecond};

// Once day, month and year read in range: the day lies within its month, in the calendar of
// the Julian box, a year before Christ taken as astronomical (1 before Christ is year 0).
bool DayWithinMonth(const DateFields& f) {
    // For 29/2/101 before Christ, the year passed on is 1 - 101 = -100; the tests expect that day
    // accepted in the Julian calendar and refused in the Gregorian.
    int day = 0, month = 0, year = 0;
    if (!Text(f.day).ToInt(&day) || !Text(f.month).ToInt(&month) || !Text(f.year).ToInt(&year)) {
        return false;
    }
    return day <= DaysInMonth(f.beforeChrist ? 1 - year : year, month, f.julian);
}

// Day, month and year are range-checked before DayWithinMonth, so it only ever sees numbers that
// parse. A year the DateTime cannot hold gets past this check and is caught later as an invalid
// whole date (the test uses 99999).
std::optional<FieldError> CheckRanges(const DateFields& f, const DateControls& controls) {
    if (!IntegerIn(f.day, 1, 31)) return FieldError{kStrInvalidDay, controls.day};
    if (!IntegerIn(f.month, 1, 12)) return FieldError{kStrInvalidMonth, controls.month};
    if (!IntegerIn(f.year, 1, 2147483646)) return FieldError{kStrInvalidYear, controls.year};
    if (!DayWithinMonth(f)) return FieldError{kStrInvalidDay, controls.day};
    if (!IntegerIn(f.hour, 0, 23)) return FieldError{kStrInvalidHour, controls.hour};
    if (!IntegerIn(f.minute, 0, 59)) return FieldError{kStrInvalidMinute, controls.minute};
    if (!SecondInRange(f.second)) return FieldError{kStrInvalidSecond, controls.second};
    return std::nullopt;
}

// An undefined angle gives an empty string, which callers take to mean the angle could not be
// written.
std::u16string AngleText(const AngleValue& angle) {
    return angle.IsDefined() ? Str(angle.ToText(2)) : std::u16string();
}

// Entities are decoded after extraction, so "&amp;" becomes "&"; a raw "&" in older files passes
// through unchanged.
std::u16string ElementText(const TextString& file, const char16_t* tag) {
    TextString text;
    file.GetXmlElement(text, tag, 0, false);
    text.DecodeXmlEntities();
    return Str(text);
}

// A function-local static, built on first use and empty until a test sets it.
LocalClock& Clock() {
    static LocalClock clock;
    return clock;
}

}  // namespace

// Builds text of the form "year-month-day h:m:s" followed by " JD" or " GD". For 3/2/10 before
// Christ, the year becomes 1 - 10 = -9. A before-Christ year that does not read returns the
// default DateTime before any text is built.
DateTime DateTimeFromFields(const DateFields& f) {
    DateTime date;
    std::u16string year = f.year;
    if (f.beforeChrist) {
        int typed = 0;
        if (!Text(f.year).ToInt(&typed)) return date;
        year = Str(TextString(1 - typed));
    }
    const std::u16string text = year + u"-" + f.month + u"-" + f.day + u" " + f.hour + u":" +
                                f.minute + u":" + f.second + (f.julian ? u" JD" : u" GD");
    if (!date.SetFromTypedText(Text(text))) date.SetUndefined();
    return date;
}

bool SplitDateTime(const DateTime& date, DateFields* fields) {
    *fields = DateFields{};
    if (!date.IsValid()) return false;
    fields->day = Str(TextString(static_cast<int>(date.GetDay())));
    fields->month = Str(TextString(static_cast<int>(date.GetMonth())));
    fields->hour = Str(TextString(static_cast<int>(date.GetHour())));
    fields->minute = Str(TextString(static_cast<int>(date.GetMinute())));
    fields->second = Str(TextString(static_cast<int>(std::floor(date.GetSecond()))));
    const int year = date.GetYear();
    fields->beforeChrist = year < 1;
    fields->year = Str(TextString(year < 1 ? 1 - year : year)).substr(0, 5);
    fields->julian = date.IsJulian();
    return true;
}

// The whole-date check runs only after every field is in range, so it catches only dates the
// DateTime parser refuses.
std::optional<FieldError> ValidateLocalFields(const DateFields& local) {
    if (auto error = CheckRanges(local, kLocalControls)) return error;
    if (!DateTimeFromFields(local).IsValid()) return FieldError{kStrInvalidDate, c::kLocalDay};
    return std::nullopt;
}

std::optional<FieldError> CheckSeparators(const NewChartFields& f) {
    // The array order sets priority: a ";" in the last name is reported before one in the country.
    const std::array<std::pair<const std::u16string*, int>, 7> texts{{
        {&f.lastName, c::kLastName},
        {&f.firstName, c::kFirstName},
        {&f.alias, c::kAlias},
        {&f.city, c::kCity},
        {&f.county, c::kCounty},
        {&f.state, c::kState},
        {&f.country, c::kCountry},
    }};
    for (const auto& [text, control] : texts) {
        if (text->find(u';') != std::u16string::npos) {
            return FieldError{kStrForbiddenCharacter, control};
        }
    }
    return std::nullopt;
}

std::optional<FieldError> ValidateUniversalAndPlace(const NewChartFields& f) {
    if (auto error = CheckRanges(f.universal, kUniversalControls)) return error;
    AngleValue longitude;
    // The longitude must parse and be of east/west kind; a plain number such as "2.33" fails the
    // kind check.
    if (!longitude.SetFromText(Text(f.longitude)) || !longitude.IsEastWest() ||
        !BirthPlace::LongitudeInRange(longitude)) {
        return FieldError{kStrInvalidLongitude, c::kLongitude};
    }
    // A latitude beyond the poles makes a chart that no file can hold.
    AngleValue latitude;
    if (!latitude.SetFromText(Text(f.latitude)) || !latitude.IsNorthSouth() ||
        !BirthPlace::LatitudeInRange(latitude)) {
        return FieldError{kStrInvalidLatitude, c::kLatitude};
    }
    return std::nullopt;
}

// Only the whole-date error leaves its field's text unselected.
bool SelectsText(const FieldError& error) {
    return error.text != kStrInvalidDate;
}

// The local date comes first, then separators, then the universal date and place; the first
// failure ends the checks.
std::optional<FieldError> ValidateForOk(const NewChartFields& fields) {
    if (auto error = ValidateLocalFields(fields.local)) return error;
    if (auto error = CheckSeparators(fields)) return error;
    return ValidateUniversalAndPlace(fields);
}

// Parses the fields again. Unlike ValidateUniversalAndPlace, it checks only that each angle parses
// and is in range, not its kind; any failure returns nothing.
std::optional<ChartInputs> BuildChartInputs(const NewChartFields& f, int16_t zoneIndex) {
    ChartInputs in;
    in.universal = DateTimeFromFields(f.universal);
    if (!in.universal.IsValid()) return std::nullopt;
    AngleValue longitude;
    if (!longitude.SetFromText(Text(f.longitude)) || !BirthPlace::LongitudeInRange(longitude)) {
        return std::nullopt;
    }
    AngleValue latitude;
    if (!latitude.SetFromText(Text(f.latitude)) || !BirthPlace::LatitudeInRange(latitude)) {
        return std::nullopt;
    }
    in.local = DateTimeFromFields(f.local);
    if (!in.local.IsValid()) return std::nullopt;

    in.person.SetLastName(f.lastName.c_str());
    in.person.SetFirstName(f.firstName.c_str());
    // An alias made only of spaces, such as "   ", is stored as empty.
    const bool blankAlias = f.alias.find_first_not_of(u' ') == std::u16string::npos;
    in.person.SetAka(blankAlias ? u"" : f.alias.c_str());
    // Any sex text other than "M" or "F" becomes neutral.
    in.person.SetSex(f.sex == u"M" ? Person::kMale : f.sex == u"F" ? Person::kFemale
                                                                   : Person::kNeutral);
    in.rodden.Parse(Text(f.rodden));

    // City and county are set only when shorter than kTextUnits; a longer text leaves the place
    // field unset.
    if (f.city.size() < BirthPlace::kTextUnits) static_cast<void>(in.place.SetCity(f.city.c_str()));
    if (f.county.size() < BirthPlace::kTextUnits) in.place.SetCounty(f.county.c_str());
    in.place.SetLongitude(longitude);
    static_cast<void>(in.place.SetLatitude(latitude));  // defined: read in degrees above
    // A zone index of 0 or below becomes -1, and 3 stays 3.
    in.place.SetTimeZoneIndex(zoneIndex >= 1 ? zoneIndex : int16_t{-1});
    in.state = Text(f.state);
    in.country = Text(f.country);
    return in;
}

NewChartFields FieldsForNow(const OptionsRecord& options, const DateTime& nowLocal) {
    NewChartFields f;
    f.sex.clear();
    f.rodden.clear();
    SplitDateTime(nowLocal, &f.local);
    const PlaceWithCountry& home = options.homePlace;
    // Universal time is local time shifted by the home offset in days; the test's home, set with
    // -2 hours, turns 14:00 local into 12:00 universal.
    SplitDateTime(nowLocal.AddDays(home.GetOffset() / 24.0), &f.universal);
    f.city = Str(home.GetPlace().GetCity());
    f.county = Str(home.GetPlace().GetCounty());
    f.country = Str(home.GetCountry());
    f.state = Str(home.GetState());
    f.longitude = AngleText(home.GetPlace().GetLongitude());
    f.latitude = AngleText(home.GetPlace().GetLatitude());
    // Without both angles, the name, sex and Rodden stay empty, so the dialog keeps its choices.
    if (f.longitude.empty() || f.latitude.empty()) return f;
    f.lastName = LoadResString(kStrNow);
    f.sex = u"N";
    f.rodden = u"U";
    return f;
}

DateTime LocalNow() {
    // A clock that has been set wins; otherwise the system's current time is used.
    if (Clock()) return Clock()();
    DateTime now;
    now.SetNow();
    return now;
}

void SetLocalClock(LocalClock clock) {
    Clock() = std::move(clock);
}

// Every text field is overwritten, with sex always replaced. An unreadable sex keeps 0, which the
// test shows becomes "N". Rodden changes only when the text equals a list item, and an unreadable
// date leaves its fields empty through SplitDateTime.
bool FieldsFromChartFile(const TextString& file, NewChartFields* f) {
    if (file.IsNullOrBlank()) return false;
    f->lastName = ElementText(file, u"<lastname>");
    f->firstName = ElementText(file, u"<firstname>");
    f->alias = ElementText(file, u"<aka>");
    int sex = 0;
    static_cast<void>(Text(ElementText(file, u"<sex>")).ToInt(&sex));  // unreadable: "N"
    f->sex = sex == Person::kMale ? u"M" : sex == Person::kFemale ? u"F" : u"N";
    const std::u16string rodden = ElementText(file, u"<rodden>");
    for (const char16_t* item : kRoddenItems) {
        if (rodden == item) f->rodden = rodden;
    }
    SplitDateTime(DateTime(ElementText(file, u"<birthdatehourlocale>").c_str()), &f->local);
    f->city = ElementText(file, u"<city>");
    f->county = ElementText(file, u"<county>");
    f->state = ElementText(file, u"<state>");
    f->country = ElementText(file, u"<country>");
    SplitDateTime(DateTime(ElementText(file, u"<birthdatehourut>").c_str()), &f->universal);
    f->longitude = ElementText(file, u"<longitude>");
    f->latitude = ElementText(file, u"<latitude>");
    return true;
}

bool ReadChartFileFields(const TextString& path, NewChartFields* fields) {
    DiskFile file(path);
    TextString text;
    if (!file.ReadAllText(text, true)) return false;
    return FieldsFromChartFile(text, fields);
}

// City and county are set before any angle check, so they survive a failure. A bad longitude
// returns before the latitude is touched, and country, state and search result change only on
// success.
bool ApplyChosenCity(const BirthPlace& place, const std::u16string& country,
                     const std::u16string& state, NewChartFields* f) {
    f->city = Str(place.GetCity());
    f->county = Str(place.GetCounty());
    // An undefined angle, or one off the Earth (a damaged city file), leaves its field empty.
    const AngleValue longitude = place.GetLongitude();
    f->longitude = BirthPlace::LongitudeInRange(longitude) ? AngleText(longitude) : u"";
    if (f->longitude.empty()) return false;
    const AngleValue latitude = place.GetLatitude();
    f->latitude = BirthPlace::LatitudeInRange(latitude) ? AngleText(latitude) : u"";
    if (f->latitude.empty()) return false;
    f->country = country;
    f->state = state;
    f->searchResult.clear();
    return true;
}

// The longitude is optional: kUndefined is passed when it does not parse or cannot be converted to
// hours. Only local mean time then fails, which the tests show as NeedsLongitude.
PeriodOutcome ApplyChosenPeriod(const DstCorrection& period, NewChartFields* f) {
    DateTime date = DateTimeFromFields(f->local);
    if (!date.IsValid()) return PeriodOutcome::NoLocalDate;
    AngleValue longitude;
    double longitudeHours = kUndefined;
    if (!longitude.SetFromText(Text(f->longitude)) || !longitude.GetHoursTo(&longitudeHours)) {
        longitudeHours = kUndefined;
    }
    if (!ApplyDstCorrection(period.correction.GetValue(), longitudeHours, &date)) {
        return PeriodOutcome::NeedsLongitude;
    }
    SplitDateTime(date, &f->universal);
    f->searchResult = period.name;
    return PeriodOutcome::Applied;
}

// The file is opened for appending and created if missing. Success needs both the write and a
// Close returning 0, and the file is closed even after a failed write.
bool AppendChartLine(const TextString& path, const HoroscopeRecord& chart,
                     std::vector<TextLineChange>* changes) {
    DiskFile file(path);
    if (!file.Open(open_flags::kWriteOnly | open_flags::kAppend | open_flags::kCreate |
                       open_flags::kBinary,
                   kPermissionReadWrite)) {
        return false;
    }
    const bool written = WriteChartTextLine(file, &chart, u";", changes);
    return file.Close() == 0 && written;
}

// Nothing is stored when the store or options are missing, or when creating or computing the chart
// fails (-1). Once the chart is added, save failures only show boxes: the windows still open and
// the index is still returned.
int AddNewChart(const ChartInputs& in, const NewChartTargets& t, platform::OwnerHandle owner) {
    if (t.store == nullptr || t.options == nullptr) return -1;
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    if (!chart) return -1;
    if (!chart->SetDataAndCompute(in, InitialDates::kReplace, *t.options, owner, t.threads)) {
        return -1;
    }
    const int index = t.store->AddChart(*chart, ChartStoreEntry::kModified, TextString(u""));
    if (index < 0) return -1;
    // The store's own copy is the one saved to the file and database, not the local chart.
    const HoroscopeRecord& added = t.store->GetEntry(index)->Chart();
    if (t.saveToTextFile) {
        const TextString path(t.options->paths.textExportFile);
        std::vector<TextLineChange> changed;
        if (!AppendChartLine(path, added, &changed)) {
            ShowBox(owner, path.View(), kStrChartAppendError, platform::MessageIcon::Warning);
        } else if (!changed.empty()) {
            std::vector<TextExportChange> changes;
            // Each change is tagged with the file path for the description shown in the box.
            for (TextLineChange& c : changed) changes.push_back({path, std::move(c)});
            const std::u16string text = std::u16string(LoadResString(kStrTextsChangedForLine)) +
                                        u"\n\n" + DescribeTextChanges(changes, changes.size());
            ShowBox(owner, text, kStrTextsChangedCaption, platform::MessageIcon::Warning);
        }
    }
    if (t.saveToDatabase) {
        const DatabaseSettings& db = t.options->database;
        // The database mapping path and connection settings come from the options record.
        if (!ExportChartToDb(added, TextString(t.options->paths.databaseMapping),
                             {db.dataSource, db.login, db.password}, owner, *t.options)) {
            platform::ShowMessage(owner, LoadResString(kStrChartDatabaseSaveError), u"",
                                  platform::MessageIcon::Warning);
        }
    }
    platform::WindowMessagePort& windows = platform::GetWindowMessagePort();
    windows.OpenResultsWindow(index);
    windows.OpenWheelWindow(index, -1);
    return index;
}

}  // namespace kv::dialogs
