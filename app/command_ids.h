#pragma once

// The frame's command ids, named once. They are the menu, accelerator and toolbar ids of the
// program, and each is also the id of its status-bar hint and tooltip in the string table.

namespace kv::command {

// Menu "&Fichier"
inline constexpr int kNewChart = 10301;
inline constexpr int kOpenCharts = 10302;
inline constexpr int kRecomputeChart = 10303;
inline constexpr int kSave = 10304;
inline constexpr int kSaveAs = 10305;
inline constexpr int kConvert = 10306;
inline constexpr int kPrinterSetup = 10307;
inline constexpr int kChartForNow = 10308;
inline constexpr int kPrint = 40041;
// Recent files: kFirstRecentFile + i, i = 0 for the newest; the separator above them.
inline constexpr int kRecentFilesSeparator = 54999;
inline constexpr int kFirstRecentFile = 55000;

// Menu "&Interprétation"; the script entries are settings/script_menu.h's 40073..40077.
inline constexpr int kRunTclScript = 40042;
inline constexpr int kRunTkScript = 40100;
inline constexpr int kScriptMenu = 40072;

// Menu "&Outils"
inline constexpr int kSolarReturn = 10402;
inline constexpr int kDasaPeriods = 10403;
inline constexpr int kPrimaryDirections = 10404;

// Menu "&Données"
inline constexpr int kExportDatabase = 10502;
inline constexpr int kImportText = 10503;
inline constexpr int kExportText = 10504;

// Menu "&Configuration"
inline constexpr int kPrivateFolder = 10602;
inline constexpr int kHoroscopesFolder = 40117;
inline constexpr int kFoldersAndFiles = 10611;
inline constexpr int kInterpretationList = 10612;
inline constexpr int kInterface = 10613;
inline constexpr int kHomeTown = 10615;
inline constexpr int kDatabase = 10616;

// Menu "Op&tions"
inline constexpr int kAstrologyOptions = 10604;
inline constexpr int kAyanamsa = 40043;
inline constexpr int kHouseSystem = 40044;
inline constexpr int kAspects = 10606;
inline constexpr int kHinduAspects = 40102;
inline constexpr int kDrawingOptions = 40070;
inline constexpr int kExaltations = 10609;
inline constexpr int kDasaAyanamsa = 10605;
inline constexpr int kNakshatras = 10610;
inline constexpr int kFonts = 10607;
inline constexpr int kColours = 10608;
inline constexpr int kPlanetColours = 40104;
inline constexpr int kPlanetHouseColours = 40112;
inline constexpr int kEphemeris = 40115;
inline constexpr int kImportOldOptions = 40002;

// Menu "&Fenêtres"
inline constexpr int kCascade = 10701;
inline constexpr int kTileHorizontal = 10702;
inline constexpr int kTileVertical = 10703;

// Menu "&Aide"
inline constexpr int kHelpIndex = 40095;
inline constexpr int kHelpContents = 40096;
inline constexpr int kAbout = 10802;

// The popup of a results window (menu 104)
inline constexpr int kShowWheel = 40079;
inline constexpr int kResultsHelp = 40081;
// The popup of a dasa timeline (menu 105)
inline constexpr int kGotoYear = 40088;
inline constexpr int kZoomYear = 40092;
inline constexpr int kZoomCentury = 40091;
inline constexpr int kDasaHelp = 40098;
// The popup of a wheel (menu 11000)
inline constexpr int kSuperpose = 40069;
inline constexpr int kSuperposeNow = 40061;
inline constexpr int kHideExternal = 40062;
inline constexpr int kSwapCharts = 40063;
inline constexpr int kZoom2 = 40064;
inline constexpr int kZoom3 = 40065;
inline constexpr int kZoom4 = 40066;
inline constexpr int kZoom1 = 40067;
inline constexpr int kPlanetAspectFilter = 40106;
inline constexpr int kHouseAspectFilter = 40110;
inline constexpr int kTimeMoves = 40068;
inline constexpr int kShowInternalResults = 40083;
inline constexpr int kShowExternalResults = 40084;
inline constexpr int kWheelHelp = 40078;

// Toolbar only: two-state buttons.
inline constexpr int kTropicalZodiac = 115;
inline constexpr int kSameDirection = 117;

// wx refuses menu and tool ids from 0x8000 up, and the program's ids run to 55004. At the wx
// boundary the program's two ranges above 0x8000 - the 40000s (commands and script entries)
// and the 54000s (the recent files) - are lowered by 0x8000, to 7232..8231 and 21232..23231;
// the program's ids below 0x8000 (115, 117, 10301..10802) lie outside those bands, so the
// mapping is one to one (frame_menus.cpp checks every id of its tables).
constexpr bool IsHighCommand(int id) {
    return (id >= 40000 && id < 41000) || (id >= 54000 && id < 56000);
}
inline constexpr int kWxIdShift = 0x8000;
// The wx id of a command.
constexpr int WxIdOf(int command) {
    return IsHighCommand(command) ? command - kWxIdShift : command;
}
// The command of a wx id (from a menu, tool or accelerator event).
constexpr int CommandOf(int wxId) {
    return IsHighCommand(wxId + kWxIdShift) ? wxId + kWxIdShift : wxId;
}

}  // namespace kv::command

namespace kv::menu {

// The frame's menu, and the popups an active MDI child adds after "&Fichier".
inline constexpr int kFrameMenu = 50000;
inline constexpr int kResultsPopup = 104;
inline constexpr int kDasaPopup = 105;
inline constexpr int kWheelPopup = 11000;

}  // namespace kv::menu
