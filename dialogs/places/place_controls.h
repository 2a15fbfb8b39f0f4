#pragma once

// The place pickers' control numbers, named as the chart dialogs' (chart_controls.h): a
// control's XRC name is "ID_" and its number. "Choisir" and Annuler are wxID_OK and wxID_CANCEL.

namespace kv::dialogs::chart_control {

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

}  // namespace kv::dialogs::chart_control
