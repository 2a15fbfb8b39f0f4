/*
 * Holds the control numbers of each chart dialog, grouped by the template named in each group's
 * heading. A number needs to be unique only within its own template: 1002, 1019, 1003 and 9 each
 * appear in more than one group, and every lookup goes through one dialog's own template. Changing
 * a value means changing the control in its XRC template too, and with it the help context it
 * reports. The aspect filter specs and the export dialog specs take their numbers from the groups
 * below, so the order they use comes from those specs, not from the numeric order here.
 */
#pragma once

// The chart dialogs' control numbers. As for the option dialogs (control_numbers.h), a
// control's XRC name is "ID_" and its number, which is also its help context; the numbers are
// never wx ids. OK (the pickers' "Choisir") and Annuler are wxID_OK and wxID_CANCEL.

#include "dialogs/places/place_controls.h"

namespace kv::dialogs::chart_control {

// Nouvelle carte (DLG_600)
inline constexpr int kLastName = 218;
// The numbers here run downwards in the order the constants are listed, so no value can be
// inferred from its neighbours.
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
// The universal date and time fields mirror the local ones above, field for field.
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
// Other groups also give their help button a number of their own, including 9.
inline constexpr int kNewChartHelp = 220;
inline constexpr int kSaveToTextFile = 913;
inline constexpr int kSaveToDatabase = 222;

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
// The help buttons of this dialog, the Déplacements dialog, the Directions dialog and the job
// dialogs all use 9, so they share one help context.
inline constexpr int kSolarReturnHelp = 9;

// Déplacements (DLG_4000)
inline constexpr int kMoveExternal = 2400;
inline constexpr int kMoveInternal = 2401;
inline constexpr int kMoveSidereal = 2419;
inline constexpr int kMoveInit = 2404;
inline constexpr int kMoveAmount = 2418;
// 1017 is also kHouseAspectNone; these belong to different templates.
inline constexpr int kMoveUnit = 1017;
inline constexpr int kMoveByAmount = 2405;
inline constexpr int kMoveHelp = 9;
inline constexpr int kMinusOneMinute = 1011;
inline constexpr int kPlusOneMinute = 1012;
inline constexpr int kMinusFifteenMinutes = 2403;
inline constexpr int kPlusFifteenMinutes = 2402;
inline constexpr int kMinusOneHour = 2415;
inline constexpr int kPlusOneHour = 2414;
inline constexpr int kMinusOneDay = 2413;
inline constexpr int kPlusOneDay = 2412;
inline constexpr int kMinusFifteenDays = 2411;
inline constexpr int kPlusFifteenDays = 2410;
inline constexpr int kMinusOneMonth = 1013;
inline constexpr int kPlusOneMonth = 1014;
inline constexpr int kMinusOneYear = 2407;
inline constexpr int kPlusOneYear = 2406;

// Aspects sur maisons (DLG_109)
inline constexpr int kHouseChartTab = 1233;
inline constexpr int kHouseTraditionTab = 1228;
inline constexpr int kHouseOwnExternal = 1229;
inline constexpr int kHouseOwnInternal = 1230;
inline constexpr int kHouseExternalOnInternal = 1231;
inline constexpr int kHouseInternalOnExternal = 1232;
inline constexpr int kHouseAspectAll = 1002;
inline constexpr int kHouseAspectNone = 1017;
inline constexpr int kHouseHideAll = 1019;
inline constexpr int kHouseHideNone = 1018;
inline constexpr int kHouseRedraw = 1234;
inline constexpr int kHouseInit = 1235;

// Aspects sur planètes (DLG_29103)
inline constexpr int kPlanetChartTab = 1180;
inline constexpr int kPlanetTraditionTab = 2127;
// The own-external box has a higher number than the own-internal one; kPlanetAspectFilter's flag
// list puts them back in bit order.
inline constexpr int kPlanetOwnExternal = 2104;
inline constexpr int kPlanetOwnInternal = 2102;
inline constexpr int kPlanetExternalOnInternal = 2103;
inline constexpr int kPlanetInternalOnExternal = 2130;
// Equal to kHouseAspectAll. This is allowed because each dialog finds its controls in its own
// template.
inline constexpr int kPlanetAspectAll = 1002;
inline constexpr int kPlanetAspectNone = 1014;
inline constexpr int kPlanetHideAll = 1015;
inline constexpr int kPlanetHideNone = 1016;
inline constexpr int kPlanetRedraw = 1192;
inline constexpr int kPlanetInit = 1193;

// Directions primaires (DLG_2900)
inline constexpr int kDirectionsLastName = 2921;
inline constexpr int kDirectionsFirstName = 2924;
inline constexpr int kDirectionsBirthDate = 2922;
inline constexpr int kDirectionsCity = 2923;
inline constexpr int kDirectionsBodies = 2928;
inline constexpr int kDirectionsAspects = 2920;
inline constexpr int kDirectionsFilterBodies = 2927;
inline constexpr int kDirectionsFilterAspects = 2950;
inline constexpr int kDirectionsPlacidus = 1003;
inline constexpr int kDirectionsCampanus = 1012;
inline constexpr int kDirectionsStartAge = 2902;
inline constexpr int kDirectionsEndAge = 2903;
inline constexpr int kDirectionsSortByAge = 2925;
inline constexpr int kDirectionsWithLatitude = 2919;
inline constexpr int kDirectionsSunCorrection = 2929;
inline constexpr int kDirectionsHelp = 9;
// Importer fichier texte ou répertoire cartes (DLG_1600)
inline constexpr int kImportFileMode = 1003;
inline constexpr int kImportFolderMode = 1011;
inline constexpr int kImportSource = 1605;
inline constexpr int kImportBrowseSource = 1607;
inline constexpr int kImportTarget = 1604;
inline constexpr int kImportBrowseTarget = 1608;
inline constexpr int kImportLog = 1603;
inline constexpr int kImportBrowseLog = 1609;
inline constexpr int kImportSeparator = 1602;
inline constexpr int kImportStopOnError = 1601;
inline constexpr int kImportAnsi = 1004;
inline constexpr int kImportProgress = 1027;
inline constexpr int kImportStatus = 1025;

// The job dialogs' shared buttons: Stop and help (start and close are wxID_OK, wxID_CANCEL)
inline constexpr int kJobStop = 1019;
inline constexpr int kJobHelp = 9;

// Exporter cartes vers fichier (DLG_29000)
inline constexpr int kTextExportFile = 29006;
inline constexpr int kTextExportBrowse = 29004;
// The text export dialog fills this field with ";" when it opens.
inline constexpr int kTextExportSeparator = 29005;
inline constexpr int kTextExportList = 29003;
inline constexpr int kTextExportAdd = 29002;
inline constexpr int kTextExportRemove = 29001;
// ExportJobDialog resets this gauge to 0 and clears the status label whenever a job ends.
inline constexpr int kTextExportProgress = 1023;
inline constexpr int kTextExportStatus = 1024;

// Exporter cartes dans base de données (DLG_29100)
inline constexpr int kDbExportDataSource = 29104;
inline constexpr int kDbExportLogin = 29105;
inline constexpr int kDbExportPassword = 29106;
// The dialog's chart list: the add and remove buttons act on it, and it also accepts dropped
// files.
inline constexpr int kDbExportList = 29103;
inline constexpr int kDbExportAdd = 29102;
inline constexpr int kDbExportRemove = 29101;
inline constexpr int kDbExportProgress = 1021;
inline constexpr int kDbExportStatus = 1022;

}  // namespace kv::dialogs::chart_control
