#pragma once

// The new-chart dialog's two place lookups (place_lookups.h) over its fields, without widgets.

#include <cstdint>
#include <optional>
#include <string_view>

#include "dialogs/chart/new_chart_form.h"
#include "dialogs/places/place_lookups.h"

namespace kv::dialogs {

PlaceFieldRefs PlaceFieldsOf(NewChartFields& fields);

// The common check of the new-chart dialog's two lookups: the local date when any of its six
// texts is typed, then a city (text 3127).
std::optional<FieldError> CheckLookupInputs(const NewChartFields& fields);

// "Heure, longitude et latitude" of the new-chart dialog, on checked fields: the place, and
// the universal fields from the local ones (emptied when the universal time is not found).
void LookupPlaceLocally(const PathSettings& paths, NewChartFields* fields, int16_t* zoneIndex);

// "Recherche Google Maps" of the new-chart dialog, on checked fields and with both keys: the
// place, and with a valid local date the universal fields as the time-zone service gives them.
void LookupPlaceOnWeb(std::string_view geocodeKey, std::string_view timeZoneKey,
                      NewChartFields* fields);

}  // namespace kv::dialogs
