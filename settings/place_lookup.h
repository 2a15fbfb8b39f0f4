#pragma once

// The place and daylight-saving lookup behind the new-chart and city dialogs and the text
// import of charts: country (and state) name -> folder through dircountries.kvr, the city in
// that folder's lonlat.kvr, then the period of the city's table "Z<n>.kvr" that holds the
// local date, whose correction moves it to universal time. Every result comes back as a
// message for the dialog (string-table texts); nothing is shown.

#include <cstdint>
#include <string_view>

#include "settings/birth_place.h"
#include "settings/country_directory.h"
#include "util/date_time.h"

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

// The whole lookup. country, state, county, city and dateText are read and written back;
// an empty country takes defaultCountry, an empty state the first state listed for the
// country. With withCorrection, dateText (a numeric date text, local time) becomes the
// universal time, or empty when no period holds it, and tableNumber the city's table.
// Folder names read from the directory that would leave the countries folder ("." and ".."
// or any containing "/") are refused.
[[nodiscard]] bool FindPlaceAndCorrection(
    char16_t* country, int countryCapacity, char16_t* state, int stateCapacity, char16_t* county,
    int countyCapacity, char16_t* city, int cityCapacity, char16_t* longitudeText,
    int longitudeCapacity, char16_t* latitudeText, int latitudeCapacity, char16_t* dateText,
    int dateCapacity, char16_t* message, int messageCapacity, const char16_t* countriesFolder,
    const char16_t* defaultCountry, int16_t* tableNumber, bool withCorrection);

}  // namespace kv
