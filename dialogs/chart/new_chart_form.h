#pragma once

// The new-chart dialog without widgets: the fields as the user typed them, their checks in
// the dialog's order, the chart's inputs built from them, "Pour maintenant", the pre-fill from
// a chart file and what OK does once the fields are good. Every refusal names the string of
// its box (caption "Mauvaise saisie.") and the control that gets the focus.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_inputs.h"
#include "chart/person.h"
#include "dialogs/common/option_form.h"
#include "exchange/chart_text_line.h"
#include "platform/owner_handle.h"
#include "runtime/thread_table.h"
#include "settings/birth_place.h"
#include "settings/dst_correction.h"
#include "settings/options_record.h"
#include "util/date_time.h"
#include "util/text_string.h"

namespace kv {
class ChartStore;
class HoroscopeRecord;
}  // namespace kv

namespace kv::dialogs {

// A date and time as typed: a positive year, before Christ marked by its box.
struct DateFields {
    std::u16string day, month, year, hour, minute, second;
    bool beforeChrist = false;
    bool julian = false;

    bool operator==(const DateFields&) const = default;
};

// The numeric text of the fields parsed; year n before Christ is the astronomical year 1 - n.
// Undefined when the text does not parse or the day lies beyond its month.
DateTime DateTimeFromFields(const DateFields& fields);
// The fields of a date-time (whole seconds, years below 1 as before Christ). False, the fields
// empty and both flags clear, for an undefined value.
bool SplitDateTime(const DateTime& date, DateFields* fields);

struct NewChartFields {
    std::u16string lastName, firstName, alias;
    std::u16string sex = u"N";     // "M", "F" or "N"
    std::u16string rodden = u"U";  // a Rodden rating's text
    DateFields local;
    std::u16string city, county, state, country;
    DateFields universal;
    std::u16string longitude, latitude;
    std::u16string searchResult;

    bool operator==(const NewChartFields&) const = default;
};

// The lists' items, in the dialog's order.
inline constexpr const char16_t* kSexItems[] = {u"M", u"F", u"N"};
inline constexpr const char16_t* kRoddenItems[] = {u"X", u"AA", u"AAX", u"A", u"B",
                                                   u"C", u"DD", u"XX", u"U"};

// The local date's checks: each field's range (a day beyond its month is a bad day), then the
// whole date (text 3123, whose field is focused without selecting its text).
std::optional<FieldError> ValidateLocalFields(const DateFields& local);
// No ";" (the exchange line's separator) in a name or place text.
std::optional<FieldError> CheckSeparators(const NewChartFields& fields);
// The universal fields' ranges as the local ones', then the longitude (east/west) and the
// latitude (north/south).
std::optional<FieldError> ValidateUniversalAndPlace(const NewChartFields& fields);
// The box of a refused field selects the field's text, except for the invalid whole date.
bool SelectsText(const FieldError& error);
// The three checks of OK in order.
std::optional<FieldError> ValidateForOk(const NewChartFields& fields);

// The chart's inputs; none when a date does not parse or an angle has no unit. zoneIndex is
// the city's daylight-saving table found by a lookup, 0 for none (the place then has -1).
std::optional<ChartInputs> BuildChartInputs(const NewChartFields& fields, int16_t zoneIndex);

// "Pour maintenant": the computer's local time now and the universal time of the home place's
// offset, the home place's texts and angles, the name "Maintenant", sex "N" and Rodden "U".
// When an angle of the home place cannot be written, only the dates and place texts are set.
NewChartFields FieldsForNow(const OptionsRecord& options, const DateTime& nowLocal);
// The clock "Pour maintenant" reads; tests set their own. Null restores the computer's.
using LocalClock = std::function<DateTime()>;
DateTime LocalNow();
void SetLocalClock(LocalClock clock);

// The fields of a chart file's text (element texts, their entity references decoded), over
// `fields`: the texts, sex and Rodden rating, both dates and both angles. False, nothing
// changed, for an empty or blank text.
[[nodiscard]] bool FieldsFromChartFile(const TextString& fileText, NewChartFields* fields);
// The same read from a chart file (UTF-8); false when it cannot be read or is blank.
[[nodiscard]] bool ReadChartFileFields(const TextString& path, NewChartFields* fields);

// A city taken in the city picker: its city and county, both angles (2 decimals), the
// country and state, an empty search result. False, only city and county set, when an angle
// of the place cannot be written.
bool ApplyChosenCity(const BirthPlace& place, const std::u16string& country,
                     const std::u16string& state, NewChartFields* fields);

// A daylight-saving period taken in its picker moves the typed local time to the universal
// fields (local mean time by the typed longitude) and shows the period's name as the search
// result. Whether the local time lies inside the period is not checked.
enum class PeriodOutcome { Applied, NoLocalDate, NeedsLongitude };
PeriodOutcome ApplyChosenPeriod(const DstCorrection& period, NewChartFields* fields);

// OK once the fields passed: computes the chart (a failure has shown its box; nothing is
// added, -1), adds it to the store as modified and without a file, appends its exchange line
// to the text export file (box 30629 with the path when that fails), inserts it into the
// database (box 30630 when that fails), then opens its results and wheel windows. The new
// chart's index.
struct NewChartTargets {
    ChartStore* store = nullptr;
    OptionsRecord* options = nullptr;
    ThreadTable* threads = nullptr;
    bool saveToTextFile = false;
    bool saveToDatabase = false;
};
int AddNewChart(const ChartInputs& inputs, const NewChartTargets& targets,
                platform::OwnerHandle owner);

// Appends one exchange line of the chart to the file, made when missing. False when the file
// cannot be opened or the line not written; the texts the line had to change go to *changes.
[[nodiscard]] bool AppendChartLine(const TextString& path, const HoroscopeRecord& chart,
                                   std::vector<TextLineChange>* changes = nullptr);

}  // namespace kv::dialogs
