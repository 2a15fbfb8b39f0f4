/*
 * Implements the place lookups behind the new-chart dialog. The local path turns the seven place
 * references into a PlaceQuery together with the folder settings, runs FindPlaceAndCorrection, and
 * copies the answer back into the fields. The web path reads the two service keys first with
 * ReadWebKeysOrWarn. It then builds WebPlaceTexts from the typed names, calls SearchPlaceOnWeb,
 * and writes the reply back with ApplyWebPlace. In both paths the universal date fields follow
 * from the local date.
 */
#include "dialogs/chart/place_lookups.h"

#include "dialogs/chart/chart_controls.h"
#include "exchange/web_service.h"
#include "runtime/message_texts.h"
#include "settings/place_lookup.h"
#include "util/code_page.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;

// A null answer text becomes an empty string, so a field the answer leaves unset is cleared rather
// than kept.
std::u16string Str(const TextString& text) {
    return text.IsNull() ? std::u16string() : std::u16string(text.View());
}

}  // namespace

PlaceFieldRefs PlaceFieldsOf(NewChartFields& f) {
    return {f.city, f.county, f.state, f.country, f.longitude, f.latitude, f.searchResult};
}

std::optional<FieldError> CheckLookupInputs(const NewChartFields& fields) {
    const DateFields& local = fields.local;
    const bool anyDateText = !(local.day.empty() && local.month.empty() && local.year.empty() &&
                               local.hour.empty() && local.minute.empty() &&
                               local.second.empty());
    if (anyDateText) {
        if (auto error = ValidateLocalFields(local)) return error;
    }
    if (fields.city.empty()) return FieldError{kStrInvalidCityName, c::kCity};
    return std::nullopt;
}

DateTime FindPlaceInCountries(const PathSettings& paths, PlaceFieldRefs place,
                              const DateTime& local, int16_t* zoneIndex) {
    // Only a valid local date goes into the query. Otherwise query.local keeps its default and no
    // table number is reported.
    const bool dateGiven = local.IsValid();
    PlaceQuery query;
    query.country.Assign(place.country);
    query.state.Assign(place.state);
    query.county.Assign(place.county);
    query.city.Assign(place.city);
    query.countriesFolder.Assign(paths.countriesFolder);
    query.defaultCountry.Assign(paths.defaultCountry);
    if (dateGiven) query.local = local;
    query.messageUnits = kWebSearchResultUnits;
    PlaceAnswer answer;
    const bool found = FindPlaceAndCorrection(query, &answer);
    // Every place field is replaced by the answer even when nothing is found, so a failed search
    // can empty longitude and latitude.
    place.country = Str(answer.country);
    place.state = Str(answer.state);
    place.county = Str(answer.county);
    place.city = Str(answer.city);
    place.longitude = Str(answer.longitude);
    place.latitude = Str(answer.latitude);
    place.searchResult = Str(answer.message);
    // zoneIndex may be null; without a date it is set to 0.
    if (zoneIndex != nullptr) *zoneIndex = dateGiven ? answer.tableNumber : int16_t{0};
    // A failed lookup gives no universal time.
    return found ? answer.universal : DateTime();
}

void LookupPlaceLocally(const PathSettings& paths, NewChartFields* fields, int16_t* zoneIndex) {
    const DateTime universal = FindPlaceInCountries(paths, PlaceFieldsOf(*fields),
                                                    DateTimeFromFields(fields->local), zoneIndex);
    SplitDateTime(universal, &fields->universal);
}

bool ReadWebKeysOrWarn(platform::OwnerHandle owner, std::string* geocodeKey,
                       std::string* timeZoneKey) {
    // On success both keys are filled. On failure the user sees a warning box, and the false
    // result tells the caller to skip the web lookup.
    if (ReadWebServiceKeys(geocodeKey, timeZoneKey, owner)) return true;
    ShowBox(owner, kStrCannotReadWebKeys, kStrError, platform::MessageIcon::Warning);
    return false;
}

WebPlaceTexts WebPlaceTextsOf(const PlaceFieldRefs& place) {
    WebPlaceTexts typed;
    typed.city.Assign(place.city);
    typed.county.Assign(place.county);
    typed.state.Assign(place.state);
    typed.country.Assign(place.country);
    return typed;
}

// All seven fields are overwritten, so a name the reply does not contain becomes empty, for
// example a typed state.
void ApplyWebPlace(const WebPlaceSearch& search, PlaceFieldRefs place) {
    place.city = Str(search.place.city);
    place.county = Str(search.place.county);
    place.state = Str(search.place.state);
    place.country = Str(search.place.country);
    place.longitude = Str(search.longitude);
    place.latitude = Str(search.latitude);
    place.searchResult = Str(search.result);
}

void LookupPlaceOnWeb(std::string_view geocodeKey, std::string_view timeZoneKey,
                      NewChartFields* fields) {
    const WebPlaceSearch search = SearchPlaceOnWeb(WebPlaceTextsOf(PlaceFieldsOf(*fields)),
                                                   DateTimeFromFields(fields->local), geocodeKey,
                                                   timeZoneKey);
    ApplyWebPlace(search, PlaceFieldsOf(*fields));
    switch (search.universalFields) {
        case WebPlaceSearch::Universal::Keep: break;
        case WebPlaceSearch::Universal::Set: SplitDateTime(search.universal, &fields->universal); break;
        case WebPlaceSearch::Universal::Clear: fields->universal = DateFields{}; break;
    }
}

}  // namespace kv::dialogs
