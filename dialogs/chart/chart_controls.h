#pragma once

// The chart dialogs' control numbers. As for the option dialogs (control_numbers.h), a
// control's XRC name is "ID_" and its number, which is also its help context; the numbers are
// never wx ids. OK (the pickers' "Choisir") and Annuler are wxID_OK and wxID_CANCEL.

namespace kv::dialogs::chart_control {

// Nouvelle carte (DLG_600)
inline constexpr int kLastName = 218;
inline constexpr int kFirstName = 217;
inline constexpr int kAlias = 1005;
inline constexpr int kSex = 1008;
inline constexpr int kRodden = 1009;
inline constexpr int kLocalDay = 238;
inline constexpr int kLocalMonth = 237;
inline constexpr int kLocalYear = 236;
inline constexpr int kLocalBeforeChrist = 235;
inline constexpr int kLocalHour = 234;
inline constexpr int kLocalMinute = 233;
inline constexpr int kLocalSecond = 232;
inline constexpr int kLocalJulian = 231;
inline constexpr int kCity = 211;
inline constexpr int kCounty = 210;
inline constexpr int kState = 209;
inline constexpr int kCountry = 208;
inline constexpr int kLocalLookup = 207;
inline constexpr int kWebLookup = 1000;
inline constexpr int kSearchResult = 202;
inline constexpr int kUniversalDay = 230;
inline constexpr int kUniversalMonth = 229;
inline constexpr int kUniversalYear = 228;
inline constexpr int kUniversalBeforeChrist = 227;
inline constexpr int kUniversalHour = 226;
inline constexpr int kUniversalMinute = 225;
inline constexpr int kUniversalSecond = 224;
inline constexpr int kUniversalJulian = 223;
inline constexpr int kLongitude = 206;
inline constexpr int kLatitude = 205;
inline constexpr int kNow = 200;
inline constexpr int kCities = 201;
inline constexpr int kTimeZones = 219;
inline constexpr int kNewChartHelp = 220;
inline constexpr int kSaveToTextFile = 913;
inline constexpr int kSaveToDatabase = 222;

// Liste des villes (DLG_700)
inline constexpr int kCountries = 701;
inline constexpr int kCityFile = 702;
inline constexpr int kLetterA = 703;  // "&A" .. "&Z": 703 .. 728, the letter is number - 638
inline constexpr int kLetterZ = 728;
inline constexpr int kCityPreviousPage = 729;
inline constexpr int kCityNextPage = 730;
inline constexpr int kCityList = 731;
inline constexpr int kCityBrowse = 732;
inline constexpr int kCityHelp = 733;

// Liste des fuseaux horaires (DLG_800)
inline constexpr int kZoneFile = 807;
inline constexpr int kZoneRead = 804;
inline constexpr int kZoneBrowse = 801;
inline constexpr int kZonePreviousPage = 806;
inline constexpr int kZoneNextPage = 805;
inline constexpr int kZoneList = 802;
inline constexpr int kZoneHelp = 803;

// Révolution solaire (DLG_2851)
inline constexpr int kNatalLastName = 2723;
inline constexpr int kNatalFirstName = 2722;
inline constexpr int kNatalBirthDate = 2721;
inline constexpr int kNatalCity = 2720;
inline constexpr int kSolarReturnAge = 2714;
inline constexpr int kSolarReturnTropical = 2715;
inline constexpr int kSolarReturnTitle = 2719;
inline constexpr int kSolarReturnCity = 2702;
inline constexpr int kSolarReturnCounty = 2701;
inline constexpr int kSolarReturnState = 2705;
inline constexpr int kSolarReturnCountry = 2717;
inline constexpr int kSolarReturnLongitude = 2704;
inline constexpr int kSolarReturnLatitude = 2703;
inline constexpr int kSolarReturnSearchResult = 2716;
inline constexpr int kSolarReturnLocalLookup = 2718;
inline constexpr int kSolarReturnWebLookup = 1002;
inline constexpr int kSolarReturnHomeTown = 2707;
inline constexpr int kSolarReturnCities = 2706;
inline constexpr int kSolarReturnHelp = 9;

}  // namespace kv::dialogs::chart_control
