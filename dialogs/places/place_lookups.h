#pragma once

// The lookups of a typed place that the dialogs share, without widgets: in the reference data
// of the countries folder, and through the geocoding and time-zone web service. Each fills the
// place texts, the angle texts and the search result it finds and leaves the other fields as
// they were. The web requests run synchronously on the calling thread.

#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/web_place_lookup.h"
#include "platform/owner_handle.h"
#include "settings/options_parts.h"

namespace kv::dialogs {

// The place fields of a dialog, as typed.
struct PlaceFieldRefs {
    std::u16string& city;
    std::u16string& county;
    std::u16string& state;
    std::u16string& country;
    std::u16string& longitude;
    std::u16string& latitude;
    std::u16string& searchResult;
};

// The place looked up in the countries folder (an empty country: the default one). With a
// valid `local` date-time, also its universal time by the city's daylight-saving table:
// undefined when no period holds it, and *zoneIndex the city's table (0 when the city was not
// found or no date was given). Without one, no table is read and *zoneIndex is 0.
DateTime FindPlaceInCountries(const PathSettings& paths, PlaceFieldRefs place,
                              const DateTime& local, int16_t* zoneIndex);

// The web service's keys; false after box 126 (caption "Erreur") when either is missing.
[[nodiscard]] bool ReadWebKeysOrWarn(platform::OwnerHandle owner, std::string* geocodeKey,
                                     std::string* timeZoneKey);

// The typed place as the web search takes it.
WebPlaceTexts WebPlaceTextsOf(const PlaceFieldRefs& place);
// What a web search found, into the place fields: names, angles, result text.
void ApplyWebPlace(const WebPlaceSearch& search, PlaceFieldRefs place);

}  // namespace kv::dialogs
