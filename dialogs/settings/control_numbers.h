#pragma once

// The option dialogs' control numbers. A control's XRC name is "ID_" and its number, which is
// also its help context; the numbers are never wx ids (many lie in wx's reserved range).
// OK and Annuler are wxID_OK and wxID_CANCEL.

#include "dialogs/kit/control_name.h"

namespace kv::dialogs::control {

// Astrologie (DLG_1550)
inline constexpr int kTropical = 1552;
inline constexpr int kSidereal = 1553;
inline constexpr int kFortuneDayNight = 1255;
// Ayanamsa (DLG_29101)
inline constexpr int kZeroDate = 1555;
inline constexpr int kAyanamsa2000 = 1556;
inline constexpr int kAquariusAge = 1559;
inline constexpr int kPresetKelvora = 1562;
inline constexpr int kPresetFaganBradley = 1560;
inline constexpr int kPresetRaman = 1561;
// Domification (DLG_29102)
inline constexpr int kHouseSystem = 1554;
inline constexpr int kSameDirection = 1652;
inline constexpr int kCentredOnCusp = 1653;
// Date Zéro pour les périodes Dasas (DLG_3000)
inline constexpr int kDasaZeroDate = 3002;
inline constexpr int kDasaYearLength = 3004;
inline constexpr int kDasaPresetKelvora = 3006;
inline constexpr int kDasaPresetFaganBradley = 1019;
inline constexpr int kDasaPresetRaman = 1020;
inline constexpr int kDasaApply = 1010;
// Exaltations des planètes (DLG_2866): the twelve degrees, Sun .. Saturn then Rahu .. Pluto
inline constexpr int kExaltationSun = 5111;
inline constexpr int kExaltationRahu = 5120;
inline constexpr int kAbsoluteLongitudes = 5132;
inline constexpr int kSiderealLongitudes = 5131;
inline constexpr int kExaltationZeroDate = 5130;
// Nakshatras (DLG_2867)
inline constexpr int kNakshatraList = 1001;
inline constexpr int kNakshatraName = 1002;
inline constexpr int kNakshatraDescription = 1003;
inline constexpr int kNakshatraNumber = 1005;
inline constexpr int kNakshatraColour = 1006;
// Couleurs (DLG_1650); the squares are in ColoursForm::Squares()
inline constexpr int kBackgroundImage = 1007;
inline constexpr int kBrowseImage = 1008;
// Dessin (DLG_2100); the check boxes are in DrawingForm::SwitchControls()
inline constexpr int kDrawingType = 2101;
inline constexpr int kZodiacOrigin = 2110;
inline constexpr int kSmoothingMode = 2140;
inline constexpr int kAspectRatio = 1008;
inline constexpr int kHideStars = 2131;
// Couleurs and Dessin
inline constexpr int kDrawingApply = 2112;
// Ephémérides (DLG_116)
inline constexpr int kLowPrecisionModule = 1003;
inline constexpr int kSeriesModule = 1271;
inline constexpr int kJplModule = 1272;
inline constexpr int kJplPath = 1274;
inline constexpr int kJplBrowse = 1275;
inline constexpr int kJplInfo1 = 1276;
inline constexpr int kJplInfo2 = 1277;
inline constexpr int kJplInfo3 = 1278;
// Liste fichiers d'interprétation (DLG_5000)
inline constexpr int kInterpretationLines = 5001;
inline constexpr int kInterpretationRemove = 5002;
inline constexpr int kInterpretationAdd = 5003;
inline constexpr int kInterpretationBrowse = 5004;
inline constexpr int kInterpretationPath = 5005;
inline constexpr int kInterpretationId = 5006;
// Répertoires et fichiers (DLG_1800): each path edit and its browse button
inline constexpr int kDefaultCountry = 1801;
inline constexpr int kCountriesFolder = 1802;
inline constexpr int kScriptsFolder = 1804;
inline constexpr int kTextEditor = 1808;
inline constexpr int kStarFile = 1810;
inline constexpr int kDatabaseMapping = 1812;
inline constexpr int kDefaultState = 1813;
inline constexpr int kSaveFile = 1825;
inline constexpr int kBrowseDatabaseMapping = 1816;
inline constexpr int kBrowseTextEditor = 1817;
inline constexpr int kBrowseCountriesFolder = 1818;
inline constexpr int kBrowseStarFile = 1819;
inline constexpr int kBrowseScriptsFolder = 1820;
inline constexpr int kBrowseSaveFile = 1824;
// Répertoire privé Kelvora (DLG_1540) and Répertoire horoscopes Kelvora (DLG_29105)
inline constexpr int kPrivateCurrentFolder = 1542;
inline constexpr int kPrivateNewFolder = 1543;
inline constexpr int kPrivateBrowse = 1541;
inline constexpr int kHoroscopesCurrentFolder = 1277;
inline constexpr int kHoroscopesNewFolder = 1278;
inline constexpr int kHoroscopesBrowse = 1279;
// Aspects (DLG_900)
inline constexpr int kAspectDelete = 902;
inline constexpr int kAspectAdd = 903;
inline constexpr int kAspectDraw = 904;
inline constexpr int kAspectSample = 905;
inline constexpr int kAspectDashStyle = 906;
inline constexpr int kAspectPenWidth = 907;
inline constexpr int kAspectOrb = 908;
inline constexpr int kAspectAngle = 909;
inline constexpr int kAspectName = 910;
inline constexpr int kAspectList = 911;
inline constexpr int kAspectColour = 912;
inline constexpr int kAspectFade = 914;
inline constexpr int kAspectInformation = 915;
inline constexpr int kAspectApply = 1009;
inline constexpr int kAspectSquareSize = 1258;
inline constexpr int kAspectStatus = 1259;
// Aspects Hindous (DLG_107); the cells are CellControlId's (hindu_aspects_form.h)
inline constexpr int kHinduApply = 1153;
inline constexpr int kHinduCellTitle = 1155;
inline constexpr int kHinduStore = 1166;
inline constexpr int kHinduIsAspect = 1167;
// Ma ville (DLG_2500)
inline constexpr int kHomeCity = 2502;
inline constexpr int kHomeCounty = 2501;
inline constexpr int kHomeState = 2505;
inline constexpr int kHomeCountry = 2516;
inline constexpr int kHomeFindInFiles = 207;
inline constexpr int kHomeFindOnWeb = 1001;
inline constexpr int kHomeLongitude = 2504;
inline constexpr int kHomeLatitude = 2503;
inline constexpr int kHomeOffset = 2517;
inline constexpr int kHomeSearchResult = 2509;
inline constexpr int kHomeChooseCity = 2508;
inline constexpr int kHomeChooseDstPeriod = 2507;
// Connexion base de données (DLG_21000)
inline constexpr int kDataSource = 21001;
inline constexpr int kDatabaseLogin = 21002;
inline constexpr int kDatabasePassword = 21003;
inline constexpr int kSaveNewChartsToDatabase = 21004;
inline constexpr int kHostInChartId = 21005;
inline constexpr int kTestConnection = 21006;
// Couleurs planètes en signes (DLG_108): direct and retrograde style fields
inline constexpr int kStyleList = 1174;
inline constexpr int kStyleBody = 1176;
inline constexpr int kStyleSign = 1177;
inline constexpr int kStyleApply = 1175;
inline constexpr int kDirectPenColour = 1172;
inline constexpr int kRetroPenColour = 1173;
inline constexpr int kDirectBrushColour = 1743;
inline constexpr int kRetroBrushColour = 1744;
inline constexpr int kDirectPenWidth = 1168;
inline constexpr int kRetroPenWidth = 1170;
inline constexpr int kDirectHalo = 1169;
inline constexpr int kRetroHalo = 1171;
inline constexpr int kDirectHaloCentre = 1178;
inline constexpr int kRetroHaloCentre = 1179;
inline constexpr int kDirectHaloEdge = 1745;
inline constexpr int kRetroHaloEdge = 1746;
inline constexpr int kDirectHaloSize = 1249;
inline constexpr int kRetroHaloSize = 1250;
inline constexpr int kDirectPreview = 1251;
inline constexpr int kRetroPreview = 1252;
inline constexpr int kStyleHalosOff = 1253;
inline constexpr int kStyleDefaults = 1254;
// Couleurs des halos des planètes en maisons (DLG_29104)
inline constexpr int kHaloList = 1260;
inline constexpr int kHaloBody = 1261;
inline constexpr int kHaloHouse = 1262;
inline constexpr int kHouseHaloOn = 1263;
inline constexpr int kHouseHaloCentre = 1264;
inline constexpr int kHouseHaloEdge = 1265;
inline constexpr int kHouseHaloSize = 1266;
inline constexpr int kHaloPreview = 1267;
inline constexpr int kHaloApply = 1268;
inline constexpr int kHaloDefaults = 1269;
inline constexpr int kHouseHalosOff = 1270;
// Fontes (DLG_20020): each font's face and size edits and change button
inline constexpr int kGlobalFontFace = 20027;
inline constexpr int kGlobalFontSize = 20026;
inline constexpr int kGlobalFontChange = 20023;
inline constexpr int kTitleFontFace = 20028;
inline constexpr int kTitleFontSize = 20025;
inline constexpr int kTitleFontChange = 20022;
inline constexpr int kEclipseFontFace = 20029;
inline constexpr int kEclipseFontSize = 20024;
inline constexpr int kEclipseFontChange = 20021;
inline constexpr int kInformationFontFace = 20033;
inline constexpr int kInformationFontSize = 20032;
inline constexpr int kInformationFontChange = 20031;
inline constexpr int kTooltipFontFace = 20034;
inline constexpr int kTooltipFontSize = 20035;
inline constexpr int kTooltipFontChange = 20036;
inline constexpr int kRtfTables = 1004;
inline constexpr int kFontsApply = 20030;
// Interface (DLG_2000)
inline constexpr int kShowToolbar = 2020;
inline constexpr int kToolbarHorizontal = 2025;
inline constexpr int kToolbarLeft = 2024;
inline constexpr int kToolbarTop = 2021;
inline constexpr int kShowStatusBar = 2022;
inline constexpr int kStatusBarTop = 2023;
// Shared by several dialogs
inline constexpr int kApply = 1019;
inline constexpr int kHelp = 1551;
inline constexpr int kHelpButton = 9;

}  // namespace kv::dialogs::control
