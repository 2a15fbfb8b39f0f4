#pragma once

// The numbers of the tools program: its menu commands (the hint of each is the string-table
// entry of the same number), its dialog templates and their controls. The dialogs' XRC names
// them "DLG_<number>" and "ID_<number>"; these numbers are never used as wx window ids.

namespace kv::tools {

enum Command : int {
    kCmEditCities = 2101,
    kCmEditZones = 2102,
    kCmEditCountries = 2103,
    kCmEditStars = 2104,
    kCmSortCities = 2107,
    kCmSortCountries = 2108,
    kCmSortZones = 2109,
    kCmSortStars = 2110,
    kCmCitiesToText = 2113,
    kCmZonesToText = 2114,
    kCmCountriesToText = 2115,
    kCmStarsToText = 2116,
    kCmTextToCities = 2117,
    kCmTextToZones = 2118,
    kCmTextToStars = 2119,
    kCmCheckZoneFile = 2122,
    kCmAyaToDate = 2123,
    kCmDateToAya = 2124,
    kCmRebuildCountries = 2125,
    kCmNotYetCoded = 2126,
    kCmChangeEquinox = 2127,
    kCmHelpContents = 2129,
    kCmAbout = 2130,
};

enum Control : int {
    kIdHelpButton = 9,
    // "Changer équinoxe de référence"
    kDlgChangeEquinox = 1000,
    kIdInitialEquinox = 1003,
    kIdFinalEquinox = 1004,
    kIdLongitude = 1008,
    kIdLatitude = 1009,
    kIdDistance = 1010,
    kIdComputeEquinox = 1011,
    kIdNewLongitude = 1013,
    kIdNewLatitude = 1015,
    kIdNewDistance = 1017,
    kIdIgnoreDeltaT = 1020,
    // "Aya vers Date"
    kDlgAyaToDate = 2541,
    kIdZeroDateResult = 2542,
    kIdAyanamsa = 2543,
    kIdDate = 2544,  // also in "Date vers Aya"
    // "Date vers Aya"
    kDlgDateToAya = 2550,
    kIdZeroDate = 2551,
    kIdAyanamsaResult = 2552,
};

}  // namespace kv::tools
