#pragma once

// The place and daylight-saving lookup behind the new-chart and city dialogs and the text
// import of charts: country (and state) name -> folder through dircountries.kvr, the city in
// that folder's lonlat.kvr, then the period of the city's table "Z<n>.kvr" that holds the
// local date, whose correction moves it to universal time. Every result comes back as a
// message for the dialog (string-table texts); nothing is shown.

#include <cstdint>
#include <optional>
#include <string_view>

#include "settings/birth_place.h"
#include "settings/country_directory.h"
#include "util/date_time.h"
#include "util/text_string.h"

namespace kv {

// Room of the message of FindDstCorrection, terminator included.
inline constexpr int kDstMessageUnits = 999;

// A folder name of the directory that stays one level below the folder it is joined to (not
// "." or "..", no "/").
bool IsSafeFolderName(std::u16string_view name);

// The first directory entry (in file order) whose name matches entry's name is copied into
// entry; false when there is none or the directory is null.
[[nodiscard]] bool FindCountry(CountryDirectoryEntry* entry, const CountryDirectory* directory);

// Searches cityFile for place's city and county (a blank county takes the first city of that
// name); on success place receives the whole record. message (capacity units) says what was
// found, or why not.
[[nodiscard]] bool FindCity(BirthPlace* place, const char16_t* cityFile, bool* found,
                            char16_t* message, int capacity);

// Moves date from local to universal time with the correction of the first period of
// tableFile that holds it (correction 7777: local mean time, from place's longitude). True
// with *found false when no period holds the date; false when the table cannot be opened.
// message has room for kDstMessageUnits units; it warns when the moved date lies within a
// day of the period's start or end.
[[nodiscard]] bool FindDstCorrection(DateTime* date, const char16_t* tableFile, bool* found,
                                     const BirthPlace* place, char16_t* message);

// Room of the lookup's message in the dialogs, terminator included.
inline constexpr int kPlaceMessageUnits = 500;

// What the whole lookup is asked. Each name is cut to a record's 254 units.
struct PlaceQuery {
    // An empty country takes defaultCountry. A state restricts the search to its folder; an
    // empty one searches the country's own city file, then each of its states in directory
    // order. A blank county takes the first city of the name.
    TextString country;
    TextString state;
    TextString county;
    TextString city;
    // The folder of dircountries.kvr and of a folder a country (a state a folder below it).
    TextString countriesFolder;
    TextString defaultCountry;
    // The local date-time. When given, the city's table moves it to universal time.
    std::optional<DateTime> local;
    // Room of the caller's message field, terminator included: the message is cut to fit.
    int messageUnits = kPlaceMessageUnits;
};

// What the lookup gives back. Fields not reached keep their start: the names as asked (cut),
// the rest empty, undefined or 0.
struct PlaceAnswer {
    // The names as the lookup leaves them: the country completed as the query says; with no
    // state asked, the state whose folder holds the city found; when the city is found, its
    // city and county as the record has them.
    TextString country;
    TextString state;
    TextString county;
    TextString city;
    // The city's longitude and latitude texts (two decimals); empty unless it was found.
    TextString longitude;
    TextString latitude;
    // With a local date, the city's table number (a table of the folder that holds the city),
    // and the universal time when a period of the table holds the date, its seconds to the hundredth as the chart line carries them.
    int16_t tableNumber = 0;
    DateTime universal;
    // What was found, or why not (string-table texts).
    TextString message;
};

// The whole lookup: country (and state) through the directory, the city, then with a local
// date its correction. False when a step fails (the message says which; a missing or damaged
// city file of a searched folder stops the search); true with an undefined universal time
// when no period holds the date. Folder names read from the
// directory that would leave the countries folder ("." and ".." or any containing "/") are
// refused.
[[nodiscard]] bool FindPlaceAndCorrection(const PlaceQuery& query, PlaceAnswer* answer);

}  // namespace kv
