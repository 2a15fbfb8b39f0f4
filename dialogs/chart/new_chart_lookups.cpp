/*
 * Runs the new-chart dialog's two place lookups on its field set alone, with no widgets involved.
 * CheckLookupInputs is the shared gate before either lookup. LookupPlaceLocally searches the
 * country folders, and LookupPlaceOnWeb asks the geocode and time-zone services. Both write the
 * found place back through the references that PlaceFieldsOf makes, and both derive the universal
 * date fields from the local ones.
 */
#include "dialogs/chart/new_chart_lookups.h"

#include "dialogs/chart/chart_controls.h"
#include "exchange/web_service.h"
#include "runtime/message_texts.h"

namespace kv::dialogs {

namespace c = chart_control;

// The seven members are bound by reference, so whatever a lookup assigns through the result lands
// directly in f.
PlaceFieldRefs PlaceFieldsOf(NewChartFields& f) {
    return {f.city, f.county, f.state, f.country, f.longitude, f.latitude, f.searchResult};
}

std::optional<FieldError> CheckLookupInputs(const NewChartFields& fields) {
    const DateFields& local = fields.local;
    // The date is validated only when at least one of its six texts is typed. With all of them
    // empty the check goes straight to the city, so a city alone passes.
    const bool anyDateText = !(local.day.empty() && local.month.empty() && local.year.empty() &&
                               local.hour.empty() && local.minute.empty() &&
                               local.second.empty());
    if (anyDateText) {
        if (auto error = ValidateLocalFields(local)) return error;
    }
    // The date error comes before the city error. A bad year with an empty city therefore reports
    // the date.
    if (fields.city.empty()) return FieldError{kStrInvalidCityName, c::kCity};
    return std::nullopt;
}

void LookupPlaceLocally(const PathSettings& paths, NewChartFields* fields, int16_t* zoneIndex) {
    const DateTime universal = FindPlaceInCountries(paths, PlaceFieldsOf(*fields),
                                                    DateTimeFromFields(fields->local), zoneIndex);
    // The universal fields are overwritten on every call, including when the lookup fails.
    SplitDateTime(universal, &fields->universal);
}

void LookupPlaceOnWeb(std::string_view geocodeKey, std::string_view timeZoneKey,
                      NewChartFields* fields) {
    const WebPlaceSearch search = SearchPlaceOnWeb(WebPlaceTextsOf(PlaceFieldsOf(*fields)),
                                                   DateTimeFromFields(fields->local), geocodeKey,
                                                   timeZoneKey);
    ApplyWebPlace(search, PlaceFieldsOf(*fields));
    // Keep leaves the universal fields exactly as typed, which is what happens when there is no
    // valid local date. Clear empties them.
    switch (search.universalFields) {
        case WebPlaceSearch::Universal::Keep: break;
        case WebPlaceSearch::Universal::Set: SplitDateTime(search.universal, &fields->universal); break;
        case WebPlaceSearch::Universal::Clear: fields->universal = DateFields{}; break;
    }
}

}  // namespace kv::dialogs
