#pragma once

// The web search of the new-chart dialog: its place texts become an address for the
// geocoding service, whose reply gives the place's names and coordinates; with a local
// date-time, the time-zone service gives its universal time. Everything the user reads of
// the search, found or not, goes into one bounded result text. Nothing is shown here; the
// requests run synchronously on the calling thread.

#include <string_view>

#include "util/date_time.h"
#include "util/text_string.h"

namespace kv {

// Room of the search result text, terminator included.
inline constexpr int kWebSearchResultUnits = 500;

struct WebPlaceTexts {
    TextString city;
    TextString county;
    TextString state;
    TextString country;
};

// The city, then "," and each of county, state and country that is not blank.
TextString WebGeocodeAddress(const WebPlaceTexts& place);

struct WebPlaceSearch {
    // What the reply names (each at most 254 units); empty when it names nothing.
    WebPlaceTexts place;
    // The coordinates as angle texts (two decimals); empty when the reply has none.
    TextString longitude;
    TextString latitude;
    // At most kWebSearchResultUnits - 1 units; what does not fit is cut.
    TextString result;
    // Keep: the universal date-time fields keep what they held (no valid local date-time,
    // or the time zone was not found); Set: they take `universal`; Clear: they are emptied
    // (the time-zone service answered with nothing).
    enum class Universal { Keep, Set, Clear } universalFields = Universal::Keep;
    DateTime universal;
};

// Looks the place up with the geocoding key and, when `local` is valid, its universal time
// with the time-zone key, the second asked at the place the first found (undefined
// coordinates when it found none, which the result then reports). A failed geocoding request
// fills nothing; its reply only goes into the result. Every request of the search ends
// within one total time-out of the web service settings, counted from the search's start.
WebPlaceSearch SearchPlaceOnWeb(const WebPlaceTexts& place, const DateTime& local,
                                std::string_view geocodeKey, std::string_view timeZoneKey);

}  // namespace kv
