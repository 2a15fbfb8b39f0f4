/*
 * Builds and registers the script command set. kNames fixes each command's registration order, and
 * each family supplies rows of name and handler. BuildTable merges the two by name into one array,
 * built once and shared by ScriptCommandTable. RegisterScriptCommands and UnregisterScriptCommands
 * walk that same table, so both cover the same names. Both skip slots no family filled.
 */
#include "scripting/command_table.h"

#include <cassert>
#include <string_view>

namespace kv {
namespace {

// Registration order, with each command's family.
constexpr std::array<const char*, kScriptCommandCount> kNames = {
    "FixSignOccupiedByPlanet",      //   1 Sign
    "MovSignOccupiedByPlanet",      //   2 Sign
    "SignOfPlanet",                 //   3 Sign
    "SignOfPoint",                  //   4 Sign
    "SignOfHouse",                  //   5 Sign
    "NameOfPlanet",                 //   6 Name
    "NameOfSub",                    //   7 Name
    "NameOfSign",                   //   8 Name
    "HouseOccupiedByPlanet",        //   9 House
    "HouseOccupiedByPlanet2",       //  10 House
    "HouseOfPlanet",                //  11 House
    "HouseOfPoint",                 //  12 House
    "FixLordOfHouse",               //  13 Lord
    "FixLordOfHouse2",              //  14 Lord
    "MovLordOfHouse",               //  15 Lord
    "MovLordOfHouse2",              //  16 Lord
    "LordOfHouse",                  //  17 Lord
    "LordOfPlanet",                 //  18 Lord
    "LordOfSign",                   //  19 Lord
    "FixLongOfPlanet",              //  20 Position
    "MovLongOfPlanet",              //  21 Position
    "LongOfPlanet",                 //  22 Position
    "SetLongOfPlanet",              //  23 Position
    "FixLongOfHouse",               //  24 Cusp
    "FixLongOfHouse2",              //  25 Cusp
    "MovLongOfHouse",               //  26 Cusp
    "LongOfHouse",                  //  27 Cusp
    "Name",                         //  28 BirthData
    "FirstName",                    //  29 BirthData
    "Aka",                          //  30 BirthData
    "Sex",                          //  31 BirthData
    "Rodden",                       //  32 BirthData
    "AstroIdStr2nTxt",              //  33 Output
    "PutAstroTxt",                  //  34 Output
    "PutTxt",                       //  35 Output
    "FixSubOfPlanet",               //  36 Sign
    "LatOfPlanet",                  //  37 Position
    "PlanetIsRetro",                //  38 Position
    "HelioLong",                    //  39 Position
    "HelioLat",                     //  40 Position
    "Ayanamsa",                     //  41 Date
    "Aya2JDET",                     //  42 Date
    "ZeroJDET",                     //  43 Date
    "TypeOfHouse",                  //  44 Cusp
    "SunRiseUT",                    //  45 Lunation
    "SunSetUT",                     //  46 Lunation
    "DateUT2JD",                    //  47 Date
    "StrengthOfPlanet",             //  48 Indian
    "StrengthOfHouse",              //  49 Indian
    "FirstNewMoonUT",               //  50 Lunation
    "IsFirstNewMoonEclipse",        //  51 Lunation
    "FirstQuarterUT",               //  52 Lunation
    "FullMoonUT",                   //  53 Lunation
    "IsFullMoonEclipse",            //  54 Lunation
    "LastQuarterUT",                //  55 Lunation
    "SecondNewMoonUT",              //  56 Lunation
    "IsSecondNewMoonEclipse",       //  57 Lunation
    "MoonDay",                      //  58 Lunation
    "YearLord",                     //  59 Indian
    "MonthLord",                    //  60 Indian
    "DayLord",                      //  61 Indian
    "HourLord",                     //  62 Indian
    "ToZ360",                       //  63 Name
    "FormatSignLongitude",          //  64 Name
    "HAspectedBy",                  //  65 Indian
    "HFriendShip",                  //  66 Indian
    "SetKLDebug",                   //  67 Option
    "GetKLDebug",                   //  68 Option
    "NumberOfBindus",               //  69 Indian
    "StarConjunctionWith",          //  70 Star
    "IdStarConjunctionWithPlanet",  //  71 Star
    "HQualityOfPlanet",             //  72 Indian
    "SetCurrentHoroscope",          //  73 ChartStore
    "LongitudeOfBirthPlace",        //  74 BirthData
    "LatitudeOfBirthPlace",         //  75 BirthData
    "D2R",                          //  76 Date
    "R2D",                          //  77 Date
    "MeanRASunSpeed",               //  78 Date
    "BirthDateHourUT",              //  79 BirthData
    "EpsilonAngleEOD",              //  80 Date
    "SiderealTime",                 //  81 Date
    "PrimaryDirection",             //  82 Date
    "ComputeHoroscope",             //  83 ChartStore
    "IsCurrentHoroscopeValid",      //  84 ChartStore
    "GetCurrentHoroscopeNumber",    //  85 ChartStore
    "HQualityOfAspect",             //  86 Indian
    "AzimuthElevationOfPlanet",     //  87 Position
    "nfii",                         //  88 Output
    "BirthCounty",                  //  89 BirthData
    "BirthCity",                    //  90 BirthData
    "BirthTZ",                      //  91 BirthData
    "BirthState",                   //  92 BirthData
    "BirthCountry",                 //  93 BirthData
    "GetHoroscopeCount",            //  94 ChartStore
    "GetAstroType",                 //  95 Option
    "isSHSD",                       //  96 Option
    "isHouseCuspCenter",            //  97 Option
    "GetStarsCount",                //  98 Star
    "NameOfStar",                   //  99 Star
    "CommentOfStar",                // 100 Star
    "IdStar2Num",                   // 101 Star
    "IdOfStar",                     // 102 Star
    "GetLang",                      // 103 Option
    "exit",                         // 104 Output
    "GetKalaBala",                  // 105 Indian
    "GetPlanetCount",               // 106 Option
    "JD2UTDate",                    // 107 Date
    "RemoveHoroscope",              // 108 ChartStore
    "GetHoroscopeDirectory",        // 109 ChartStore
    "GetHousesDomification",        // 110 Option
    "SetHousesDomification",        // 111 Option
    "GetSignColor",                 // 112 Option
    "GetPenColor",                  // 113 Option
    "GetBackgroundColor",           // 114 Option
    "FillSignsOption",              // 115 Option
    "GetPlanetColor",               // 116 Option
    "SetHouseCuspCenter",           // 117 Option
    "SetAstroType",                 // 118 Option
    "GetFortunDayNight",            // 119 Option
    "SetFortunDayNight",            // 120 Option
    "GetZeroDateUT",                // 121 Option
    "SetZeroDateUT",                // 122 Option
    "SetSHSD",                      // 123 Option
    "GetAspectPP",                  // 124 Aspect
    "GetAspectPH",                  // 125 Aspect
    "RebuildInterpTxtIndex",        // 126 Output
};

// Names come from kNames in order. Handlers are then looked up by name across all families, so
// family order does not change where a command sits.
std::array<CommandRow, kScriptCommandCount> BuildTable() {
    // Value-initialisation leaves every proc null until a family row with the same name fills it.
    std::array<CommandRow, kScriptCommandCount> table{};
    for (int i = 0; i < kScriptCommandCount; ++i) table[i].name = kNames[i];
    for (std::span<const CommandRow> family : CommandFamilies()) {
        for (const CommandRow& row : family) {
            for (CommandRow& slot : table) {
                // The compare is by content, not pointer. A family row whose name matches no slot
                // is simply not placed.
                if (std::string_view(slot.name) == row.name) {
                    // Catches a name listed twice, in one family or two, in builds with assert
                    // enabled.
                    assert(slot.proc == nullptr && "a command filled twice");
                    slot.proc = row.proc;
                    break;
                }
            }
        }
    }
    return table;
}

}  // namespace

const std::array<const char*, kScriptCommandCount>& ScriptCommandNames() {
    return kNames;
}

const std::array<CommandRow, kScriptCommandCount>& ScriptCommandTable() {
    // A function-local static is built on first use, with initialisation that C++11 makes
    // thread-safe. Later calls return the same array.
    static const std::array<CommandRow, kScriptCommandCount> table = BuildTable();
    return table;
}

// Each call gathers the fifteen spans afresh. BuildTable needs it only once, when the table is
// first built.
std::array<std::span<const CommandRow>, 15> CommandFamilies() {
    return {OutputCommands(),   ChartStoreCommands(), OptionCommands(),    SignCommands(),
            HouseCommands(),    CuspCommands(),       LordCommands(),      AspectCommands(),
            PositionCommands(), NameCommands(),       BirthDataCommands(), DateCommands(),
            LunationCommands(), IndianCommands(),     StarCommands()};
}

// Fails only for a null interpreter. Commands without a handler are skipped.
bool RegisterScriptCommands(Tcl_Interp* interp, TclContext* context) {
    if (interp == nullptr) return false;
    for (const CommandRow& row : ScriptCommandTable()) {
        // Tcl_CreateObjCommand replaces any command of the same name, so registering twice leaves
        // one copy per name. Each command gets context as its client data with no delete proc, so
        // Tcl never frees it.
        if (row.proc == nullptr) continue;
        // The names are ASCII, so their bytes are Tcl's own form.
        Tcl_CreateObjCommand(interp, row.name, row.proc, context, nullptr);
    }
    return true;
}

void UnregisterScriptCommands(Tcl_Interp* interp) {
    if (interp == nullptr) return;
    for (const CommandRow& row : ScriptCommandTable()) {
        if (row.proc == nullptr) continue;
        // Only names that registration created are deleted, since the same null-proc test is
        // applied.
        Tcl_DeleteCommand(interp, row.name);
    }
    // Also drops the global tcl_library variable. A missing variable only makes this call fail,
    // and its return value is ignored.
    Tcl_UnsetVar2(interp, "tcl_library", nullptr, TCL_GLOBAL_ONLY);
}

}  // namespace kv
