// FixLordOfHouse, FixLordOfHouse2, MovLordOfHouse, MovLordOfHouse2, LordOfHouse, LordOfSign and
// LordOfPlanet: the ruler of a sign, of the sign on a house cusp or of the sign a body occupies.
// A sign has up to three rulers by rank ("-first", "-second", "-third"); a missing one is -1.

#include "chart/astro_rules.h"
#include "chart/chart_rules.h"
#include "chart/vargas.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"
#include "scripting/zodiac_switches.h"
#include "settings/chart_names.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

// These are plain ints because GetVargas().Get takes the kind as a number. D1 gives the -rasi sign
// of a body, and D9 gives both the -nav sign of a body and the navamsa ascendant.
constexpr int kVargaD1 = static_cast<int>(VargaKind::D1);
constexpr int kVargaD9 = static_cast<int>(VargaKind::D9);
// LordOfHouse and LordOfPlanet both use this as the text of their last switch rule.
constexpr char16_t kOnlyOneRankText[] = u"only one option -first -second -third can be given.";

// The rank the rank bits ask for: -first or none 0, -second 1, -third 2.
int RankOf(uint32_t flags, uint32_t second, uint32_t third) {
    // -second is tested before -third, so a word holding both bits gives 1. The callers refuse two
    // ranks before this: LordOfHouse and LordOfPlanet by rule, LordOfSign by allowing a single
    // switch word. For example, only the third bit set gives 2, and -first alone gives the same 0
    // as no rank.
    return (flags & second) ? 1 : (flags & third) ? 2 : 0;
}

// ---- The short forms: rank 0 of the sign on a house cusp ----

constexpr char16_t kBadHouse[] = u"***Error*** : bad number of house ";

// Holds what the four short commands differ in. sidereal picks LordOfHouseFix over LordOfHouseMov,
// and opposite is the flag LordOfHouse sets for -shod. words holds the accepted word counts, 2 to
// 2, so the name and one house and nothing more, plus the error texts.
struct ShortForm {
    bool sidereal;
    bool opposite;
    ChartCommandWords words;
};

// Reads the chart and the house and returns the rank 0 ruler of the cusp sign. As the tests show,
// a missing chart is reported before a wrong word count, and a non-integer house before a house
// outside 1 to 12.
int LordOfHouseShortForm(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[],
                         const ShortForm& form) {
    const auto read = ReadChartAndHouse(ContextOf(data), interp, objc, objv, form.words);
    // The reader sets its own error text in the interpreter, so only the code is passed on.
    if (!read) return TCL_ERROR;
    const auto [chart, house] = *read;
    // A cusp without a sign comes back as -1, as the tests show for a chart with a default cusp
    // table.
    return SetTableIdResult(interp, form.sidereal
                                        ? LordOfHouseFix(house, 0, form.opposite, chart)
                                        : LordOfHouseMov(house, 0, form.opposite, chart));
}

// Makes the same call as LordOfHouse nHouse -fix -shsd -rasi.
int FixLordOfHouse(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ShortForm kForm = {true,
                                        false,
                                        {2, 2, u"***Error*** Usage: FixLordOfHouse nHouse ",
                                         u"***Error*** : argument must by a number ", kBadHouse}};
    return LordOfHouseShortForm(data, interp, objc, objv, kForm);
}

// Makes the same call as LordOfHouse nHouse -fix -shod -rasi.
int FixLordOfHouse2(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ShortForm kForm = {
        true,
        true,
        {2, 2, u"***Error*** Usage: FixLordOfHouse2 nHouse ",
         u"***Error*** : first argument must by a number ", kBadHouse}};
    return LordOfHouseShortForm(data, interp, objc, objv, kForm);
}

// Makes the same call as LordOfHouse nHouse -mov -shsd -rasi.
int MovLordOfHouse(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ShortForm kForm = {false,
                                        false,
                                        {2, 2, u"***Error*** Usage: MovLordOfHouse nHouse ",
                                         u"***Error*** : argument must by a number ", kBadHouse}};
    return LordOfHouseShortForm(data, interp, objc, objv, kForm);
}

// Makes the same call as LordOfHouse nHouse -mov -shod -rasi.
int MovLordOfHouse2(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ShortForm kForm = {
        false,
        true,
        {2, 2, u"***Error*** Usage: MovLordOfHouse2 nHouse ",
         u"***Error*** : first argument must by a number ", kBadHouse}};
    return LordOfHouseShortForm(data, interp, objc, objv, kForm);
}

// ---- LordOfHouse ----

int LordOfHouse(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // Word counts run from 2 to 6: the name, the house and at most four switches. The three
    // required choices plus one rank fit, but a second rank is refused by the count before any
    // switch rule runs.
    static constexpr ChartCommandWords kWords = {
        2, 6, u"***Error*** Usage: LordOfHouse nHouse [-second] -fix|-mov -shod|-shsd -rasi|-nav ",
        u"***Error*** LordOfHouse: first argument must by a number ",
        u"***Error*** LordOfHouse: bad number of house "};
    TclContext& context = ContextOf(data);
    const auto read = ReadChartAndHouse(context, interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, house] = *read;
    // The zodiac switches keep the bits of ZodiacSwitches; the ranks follow them.
    using Z = ZodiacSwitches;
    // The rank bits sit at the seventh to ninth places of the name list below, after the six
    // zodiac names, one bit per place. The list order and these constants must change together.
    constexpr uint32_t kFirst = 64, kSecond = 128, kThird = 256;
    uint32_t flags;
    // An unknown word is reported with the format text, and the match is case-sensitive, as
    // '-Second' shows. An empty word is accepted and adds no bit.
    if (!ReadSwitches(context, interp, objc, objv, 2,
                      {u"-mov", u"-fix", u"-nav", u"-rasi", u"-shsd", u"-shod", u"-first",
                       u"-second", u"-third"},
                      u"***Error***\"LordOfHouse\": bad argument %s", &flags))
        return TCL_ERROR;
    // The rules run in order and the first broken one is reported. All three "must be specified"
    // checks come before the "both" checks and the -nav with -mov refusal. So 'LordOfHouse 1 -mov
    // -nav' reports the missing -shsd or -shod first.
    if (!CheckSwitchRules(context, interp, flags, u"***Error***\"LordOfHouse\": ",
                          {{SwitchRule::kNoneOf, Z::kMov | Z::kFix, kMovOrFixText},
                           {SwitchRule::kNoneOf, Z::kRasi | Z::kNav, kRasiOrNavText},
                           {SwitchRule::kNoneOf, Z::kShsd | Z::kShod, kShsdOrShodText},
                           {SwitchRule::kAllOf, Z::kMov | Z::kFix, kMovAndFixText},
                           {SwitchRule::kAllOf, Z::kRasi | Z::kNav, kRasiAndNavText},
                           {SwitchRule::kAllOf, Z::kShsd | Z::kShod, kShsdAndShodText},
                           {SwitchRule::kAllOf, Z::kNav | Z::kMov, kNavAndMovText},
                           {SwitchRule::kMoreThanOneOf, kFirst | kSecond | kThird,
                            kOnlyOneRankText}}))
        return TCL_ERROR;
    const int rank = RankOf(flags, kSecond, kThird);
    const bool opposite = (flags & Z::kShod) != 0;
    // Only -fix reaches this branch, because -nav with -mov was refused above.
    if (flags & Z::kNav) {
        // Whole signs counted from the ascendant's navamsa sign; none without it.
        const uint8_t ascendant = chart->GetVargas().Get(kVargaD9, kAscendant);
        // With no navamsa ascendant the result is kNoBody, which the script sees as -1.
        if (ascendant == kNoSign) return SetTableIdResult(interp, kNoBody);
        // For example, ascendant sign 10 and house 4 give 13, which Mod12 wraps to 1. With -shod
        // they give 7. House 1 is the ascendant either way, and house 7 gives 16 or 4, both sign
        // 4, so those two houses agree in both numberings.
        const int sign = opposite ? ascendant - house + 1 : ascendant + house - 1;
        return SetTableIdResult(interp, SignLord(Mod12(sign), rank));
    }
    // With -rasi, the chart's own house lord computations take the rank directly.
    return SetTableIdResult(interp, (flags & Z::kFix) ? LordOfHouseFix(house, rank, opposite, chart)
                                                      : LordOfHouseMov(house, rank, opposite, chart));
}

// ---- LordOfSign and LordOfPlanet ----

int LordOfSign(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    // Two or three words: the sign and at most one switch. This keeps RankOf from ever seeing two
    // rank bits here, and no chart is needed.
    if (objc != 2 && objc != 3)
        return SetScriptError(context, interp,
                              u"***Error*** Usage: LordOfSign {signNum | signName} [-second]");
    int sign;
    // An integer is taken as a sign number, and any other word is looked up by name. The tests
    // show the lookup is exact: 'Capricornus' is found, but 'Capricorn' and 'aries' are not.
    if (!ReadInt(objv[1], &sign)) {
        const std::u16string name(WordText(objv[1]));
        sign = SignIdFromName(TextString(name.c_str()));
    }
    // A number out of range and a name the lookup did not find both end here with the same text.
    if (!InUnsignedRange(sign, 0, kSignCount - 1))
        return SetScriptError(context, interp,
                              u"***Error*** LordOfSign: bad number or name of sign");
    // The bits follow the list places: -first 1, -second 2, -third 4.
    constexpr uint32_t kSecond = 2, kThird = 4;
    uint32_t flags;
    // The switch is read only after the sign passed, so 'LordOfSign Leo second' reports the bad
    // switch.
    if (!ReadSwitches(context, interp, objc, objv, 2, {u"-first", u"-second", u"-third"},
                      u"***Error***\"LordOfSign\": bad argument %s", &flags))
        return TCL_ERROR;
    return SetTableIdResult(interp, SignLord(sign, RankOf(flags, kSecond, kThird)));
}

int LordOfPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // Word counts run from 2 to 5: the name, the body and at most three switches, one from each
    // pair plus a rank.
    static constexpr ChartCommandWords kWords = {
        2, 5, u"***Error*** Usage: LordOfPlanet nPlanet [{-second|third}] {-rasi|-nav} {-mov|-fix}",
        u"***Error*** LordOfPlanet: first argument must by a number ",
        u"***Error*** LordOfPlanet: bad number of planet"};
    TclContext& context = ContextOf(data);
    const auto read = ReadChartAndBody(context, interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    // The bits follow the list places, from 1 for -mov up to 64 for -third. -shsd and -shod are
    // not in the list, so they are refused as bad arguments.
    constexpr uint32_t kMov = 1, kFix = 2, kNav = 4, kRasi = 8, kFirst = 16, kSecond = 32,
                       kThird = 64;
    uint32_t flags;
    if (!ReadSwitches(context, interp, objc, objv, 2,
                      {u"-mov", u"-fix", u"-nav", u"-rasi", u"-first", u"-second", u"-third"},
                      u"***Error***\"LordOfPlanet\": bad argument %s", &flags))
        return TCL_ERROR;
    if (!CheckSwitchRules(context, interp, flags, u"***Error***\"LordOfPlanet\": ",
                          {{SwitchRule::kNoneOf, kMov | kFix, kMovOrFixText},
                           {SwitchRule::kNoneOf, kRasi | kNav, kRasiOrNavText},
                           {SwitchRule::kAllOf, kMov | kFix, kMovAndFixText},
                           {SwitchRule::kAllOf, kRasi | kNav, kRasiAndNavText},
                           {SwitchRule::kAllOf, kNav | kMov, kNavAndMovText},
                           {SwitchRule::kMoreThanOneOf, kFirst | kSecond | kThird,
                            kOnlyOneRankText}}))
        return TCL_ERROR;
    uint8_t sign;
    if (flags & kFix) {
        // -fix reads the stored varga sign. A stored kNoSign flows on to SignLord, which the tests
        // show answers -1.
        sign = chart->GetVargas().Get((flags & kNav) ? kVargaD9 : kVargaD1, body);
    } else if (!MovableSign(*chart, body, &sign)) {
        return SetScriptError(context, interp,
                              u"***Error*** LordOfPlanet : cannot get movable longitude of planet");
    }
    return SetTableIdResult(interp, SignLord(sign, RankOf(flags, kSecond, kThird)));
}

constexpr CommandRow kRows[] = {
    {"FixLordOfHouse", FixLordOfHouse},   {"FixLordOfHouse2", FixLordOfHouse2},
    {"MovLordOfHouse", MovLordOfHouse},   {"MovLordOfHouse2", MovLordOfHouse2},
    {"LordOfHouse", LordOfHouse},         {"LordOfSign", LordOfSign},
    {"LordOfPlanet", LordOfPlanet},
};

}  // namespace

// Returns a view over a table with static storage, so the view stays valid for the whole program.
std::span<const CommandRow> LordCommands() {
    return kRows;
}

}  // namespace kv
