/*
 * Bridges the dialogs' typed place fields to the place services. FindPlaceInCountries copies the
 * fields and path settings into a PlaceQuery, runs FindPlaceAndCorrection and writes every answer
 * text back. ReadWebKeysOrWarn adds a warning box to the key read. WebPlaceTextsOf and
 * ApplyWebPlace move the same fields to and from a web search. PlaceFieldRefs holds references, so
 * passing it by value still writes into the dialog's own strings.
 */
#include "dialogs/places/place_lookups.h"

#include "exchange/web_service.h"
#include "runtime/message_texts.h"
#include "settings/place_lookup.h"
#include "util/code_page.h"

namespace kv::dialogs {
namespace {

// A null TextString becomes an empty string, so a missing answer field clears the matching place
// field.
std::u16string Str(const TextString& text) {
    return text.IsNull() ? std::u16string() : std::u16string(text.View());
}

}  // namespace

DateTime FindPlaceInCountries(const PathSettings& paths, PlaceFieldRefs place,
                              const DateTime& local, int16_t* zoneIndex) {
    const bool dateGiven = local.IsValid();
    PlaceQuery query;
    query.country.Assign(place.country);
    query.state.Assign(place.state);
    query.county.Assign(place.county);
    query.city.Assign(place.city);
    query.countriesFolder.Assign(paths.countriesFolder);
    query.defaultCountry.Assign(paths.defaultCountry);
    // Without a valid date the query keeps its default local time.
    if (dateGiven) query.local = local;
    query.messageUnits = kWebSearchResultUnits;
    PlaceAnswer answer;
    const bool found = FindPlaceAndCorrection(query, &answer);
    // The fields are overwritten whether or not the place was found.
    place.country = Str(answer.country);
    place.state = Str(answer.state);
    place.county = Str(answer.county);
    place.city = Str(answer.city);
    place.longitude = Str(answer.longitude);
    place.latitude = Str(answer.latitude);
    place.searchResult = Str(answer.message);
    // Without a date the index is 0, whatever table the answer names.
    if (zoneIndex != nullptr) *zoneIndex = dateGiven ? answer.tableNumber : int16_t{0};
    // A failed lookup gives no universal time.
    return found ? answer.universal : DateTime();
}

bool ReadWebKeysOrWarn(platform::OwnerHandle owner, std::string* geocodeKey,
                       std::string* timeZoneKey) {
    // The box is shown only when the keys cannot be read.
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

// Every field, including the angles and the result text, is replaced from the search. Null texts
// become empty.
void ApplyWebPlace(const WebPlaceSearch& search, PlaceFieldRefs place) {
    place.city = Str(search.place.city);
    place.county = Str(search.place.county);
    place.state = Str(search.place.state);
    place.country = Str(search.place.country);
    place.longitude = Str(search.longitude);
    place.latitude = Str(search.latitude);
    place.searchResult = Str(search.result);
}

}  // namespace kv::dialogs
