#pragma once

// "Révolution solaire" without widgets: the fields as typed, the proposal made from the natal
// chart and the clock, the checks in the dialog's order, the return chart's inputs, the fills
// of the place from the home town and the city picker, and what OK does once the fields are
// good. Every refusal names the string of its box (caption "Mauvaise saisie.") and its field.

#include <functional>
#include <optional>
#include <string>

#include "dialogs/chart/new_chart_form.h"
#include "dialogs/places/place_lookups.h"
#include "settings/birth_place.h"
#include "settings/options_record.h"
#include "util/date_time.h"
#include "util/text_string.h"

namespace kv::dialogs {

struct SolarReturnFields {
    std::u16string age, title;
    std::u16string city, county, state, country;
    std::u16string longitude, latitude;
    std::u16string searchResult;
    bool tropical = false;

    bool operator==(const SolarReturnFields&) const = default;
};
PlaceFieldRefs PlaceFieldsOf(SolarReturnFields& fields);

// The natal chart's texts the dialog shows.
struct NatalChartTexts {
    std::u16string lastName, firstName, birthDateUt, city;
};
NatalChartTexts NatalChartTextsOf(int natalIndex);

// The age proposed for this year (its year in universal time minus the natal one) and the
// title "SR<age> <last name>" (99 units at most); the place and the search result empty.
SolarReturnFields ProposeSolarReturn(const DateTime& natalUt, const std::u16string& lastName,
                                     const DateTime& nowUniversal);

// The age as typed: an optional sign and the leading digits; 0 when there are none.
int SolarReturnAge(const std::u16string& text);

// A non-zero age (3313), a longitude east or west within (-12 h, +12 h] (3152), a latitude
// north or south within [-90°, +90°] (3153).
std::optional<FieldError> ValidateSolarReturnFields(const SolarReturnFields& fields);

// The inputs of the return chart: the moment the Sun comes back to its natal longitude `age`
// years after natalUt (tropical, or referred to the equinox of the options' zero date), as
// both universal and local time; person the title, place the typed one without a table,
// Rodden "U". None when a latitude is a pole, an angle does not read, or no moment is found.
std::optional<ChartInputs> SolarReturnInputs(const SolarReturnFields& fields,
                                             const DateTime& natalUt,
                                             const OptionsRecord& options);

// The home place of the options into the place fields: longitude in hours, latitude in
// degrees (two decimals).
void FillFromHomeTown(const OptionsRecord& options, SolarReturnFields* fields);
// A city of the picker, the same way; the search result emptied.
void FillFromChosenCity(const BirthPlace& place, const std::u16string& country,
                        const std::u16string& state, SolarReturnFields* fields);

// The place looked up in the countries folder, no daylight-saving table read.
void LookupSolarReturnPlaceLocally(const PathSettings& paths, SolarReturnFields* fields);
// The place looked up with the geocoding service; no time zone is asked.
void LookupSolarReturnPlaceOnWeb(std::string_view geocodeKey, SolarReturnFields* fields);

// OK once the fields passed: computes the return chart, adds it to the application store as
// modified and without a file, opens its results window, then a wheel of the natal chart
// inside and the return outside. False (box 3430 to show) when the chart is not computed or a
// window does not open; a chart already added stays.
bool AddSolarReturnChart(const ChartInputs& inputs, int natalIndex, OptionsRecord& options,
                         platform::OwnerHandle owner);

// The clock the proposal reads; tests set their own. Null restores the computer's.
using UniversalClock = std::function<DateTime()>;
DateTime UniversalNow();
void SetUniversalClock(UniversalClock clock);

}  // namespace kv::dialogs
