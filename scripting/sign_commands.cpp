// FixSignOccupiedByPlanet, MovSignOccupiedByPlanet, SignOfPlanet, SignOfPoint, SignOfHouse and
// FixSubOfPlanet: the sign of a body, a cusp or a bare longitude in the current chart.

#include <cmath>

#include "chart/vargas.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"
#include "scripting/zodiac_switches.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

// Indices into the chart's varga table: D1 is read for the rasi sign and D9 for the navamsa sign,
// as SignOfPlanet and SignOfHouse choose with -rasi and -nav.
constexpr int kVargaD1 = static_cast<int>(VargaKind::D1);
constexpr int kVargaD9 = static_cast<int>(VargaKind::D9);

// Exactly two words; ReadChartAndBody checks for the current chart first, then the word count, the
// number and the body range (0 to 17 in the tests), and sets the error text itself. The stored D1
// sign is answered as it is, so a body whose sign was cleared answers -1.
int FixSignOccupiedByPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ChartCommandWords kWords = {
        2, 2, u"***Error*** Usage: FixSignOccupiedByPlanet nplanet ",
        u"***Error*** : must by a number ", u"***Error*** : bad number of planet "};
    const auto read = ReadChartAndBody(ContextOf(data), interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    return SetTableIdResult(interp, chart->GetVargas().Get(kVargaD1, body));
}

// Same checks as FixSignOccupiedByPlanet; the sign comes from the movable longitude, which the
// tests take from the tropical positions.
int MovSignOccupiedByPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ChartCommandWords kWords = {
        2, 2, u"***Error*** Usage: MovSignOccupiedByPlanet nplanet ",
        u"***Error*** : must by a number ", u"***Error*** : bad number of planet "};
    const auto read = ReadChartAndBody(ContextOf(data), interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    uint8_t sign;
    // A body without a longitude has no sign: the answer is -1, not an error.
    if (!MovableSign(*chart, body, &sign)) return SetTableIdResult(interp, kNoSign);
    return SetTableIdResult(interp, sign);
}

// Two to four words: the body and at most two switches, so three switches or a repeated one with
// another give the usage text before any switch is read.
int SignOfPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ChartCommandWords kWords = {
        2, 4, u"***Error*** Usage: SignOfPlanet nplanet -mov|-fix -rasi|-nav ",
        u"***Error*** SignOfPlanet: nplanet must by a number ",
        u"***Error*** SignOfPlanet: bad number of planet "};
    TclContext& context = ContextOf(data);
    const auto read = ReadChartAndBody(context, interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    uint32_t flags;
    // Words from index 2 set one bit each, the constants below following the list's order: -mov 1,
    // -fix 2, -nav 4, -rasi 8. An unknown word, matched case-sensitively ("-Fix"), fails with it
    // in place of %s; an empty word sets nothing.
    if (!ReadSwitches(context, interp, objc, objv, 2, {u"-mov", u"-fix", u"-nav", u"-rasi"},
                      u"***Error***MY_T(\"SignOfPlanet\"): bad argument %s", &flags))
        return TCL_ERROR;
    constexpr uint32_t kMov = 1, kFix = 2, kNav = 4, kRasi = 8;
    // Rules are checked in order and the first that fails gives its text: "0 -mov -fix" has both
    // of one pair but neither -rasi nor -nav, so the second rule fails before the third is
    // reached.
    if (!CheckSwitchRules(context, interp, flags, u"***Error***MY_T(\"SignOfPlanet\"): ",
                          {{SwitchRule::kNoneOf, kMov | kFix, kMovOrFixText},
                           {SwitchRule::kNoneOf, kRasi | kNav, kRasiOrNavText},
                           {SwitchRule::kAllOf, kMov | kFix, kMovAndFixText},
                           {SwitchRule::kAllOf, kRasi | kNav, kRasiAndNavText},
                           {SwitchRule::kAllOf, kNav | kMov, kNavAndMovText}}))
        return TCL_ERROR;
    // Every -nav request arrives here, since -nav with -mov was refused above; the stored sign is
    // passed on even when it is the missing sign.
    if (flags & kFix)
        return SetTableIdResult(interp,
                                chart->GetVargas().Get((flags & kNav) ? kVargaD9 : kVargaD1, body));
    // Unlike MovSignOccupiedByPlanet, a body with no movable longitude is an error here; a
    // longitude that exists but lies outside [0, 360), such as 360 in the tests, still answers -1.
    uint8_t sign;
    if (!MovableSign(*chart, body, &sign))
        return SetScriptError(context, interp,
                              u"***Error*** SignOfPlanet : cannot get movable longitude of planet");
    return SetTableIdResult(interp, sign);
}

// Needs no chart: the only command here that works before a chart is computed.
int SignOfPoint(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc != 2)
        return SetScriptError(context, interp,
                              u"***Error*** Usage: SignOfPoint point_longitude_degrees ");
    double x;
    if (!ReadDouble(objv[1], &x))
        return SetScriptError(context, interp,
                              u"***Error*** SignOfPoint: point_longitude must by a number ");
    // Written as a negation so that any value not inside the range, NaN included, is refused; 360
    // and Inf fail, leaving floor(x / 30) in 0 to 11.
    if (!(x >= 0.0 && x < 360.0))
        return SetScriptError(context, interp,
                              u"***Error*** SignOfPoint: point_longitude must by in [0, 360[ ");
    // 359.999 gives 11, 29.9999999 gives 0 and 30 gives 1.
    return SetIntResult(interp, static_cast<int>(std::floor(x / 30.0)));
}

// Two to five words: the house, 1 to 12 in the tests, then at most three switches, one of each
// pair.
int SignOfHouse(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ChartCommandWords kWords = {
        2, 5, u"***Error*** Usage: SignOfHouse nHouse {-mov|-fix} {-shsd|-shod} {-nav|-rasi} ",
        u"***Error*** SignOfHouse: argument must by a number ",
        u"***Error*** SignOfHouse:  bad number of house "};
    TclContext& context = ContextOf(data);
    const auto read = ReadChartAndHouse(context, interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, house] = *read;
    ZodiacSwitches zodiac;
    if (!zodiac.Read(context, interp, objc, objv, 2, u"***Error***\"SignOfHouse\": ",
                     u"***Error***\"SignOfHouse\": bad argument %s", false))
        return TCL_ERROR;
    // Per the tests, -shsd numbers house h as cusp h - 1 and -shod as (13 - h) % 12: house 1 is
    // cusp 0 either way, house 4 is cusp 3 or cusp 9.
    const int cusp = CuspIndexOfHouse(house, zodiac.Opposite());
    // Navamsa houses are counted from the ascendant's D9 sign, not read from cusps: D9 ascendant 4
    // and cusp 3 give Mod12(7) = 7. A missing ascendant sign stays missing instead of being
    // shifted.
    if (zodiac.Navamsa()) {
        const uint8_t ascendant = chart->GetVargas().Get(kVargaD9, kAscendant);
        return SetTableIdResult(interp, ascendant == kNoSign ? kNoSign : Mod12(ascendant + cusp));
    }
    // Sidereal cusps with -fix, tropical otherwise; a cleared cusp answers -1 in the tests.
    const HouseCuspTable cusps =
        zodiac.Fixed() ? chart->GetSiderealCusps() : chart->GetTropicalCusps();
    return SetTableIdResult(interp, SignOfAngle(cusps.Get(cusp).longitude));
}

int FixSubOfPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    // The chart comes before the word count, so a bare "FixSubOfPlanet" without a chart reports
    // the missing horoscope.
    const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return TCL_ERROR;
    if (objc != 3)
        return SetScriptError(context, interp, u"***Error*** Usage: FixSubOfPlanet nSub nPlanet ");
    int kind;
    if (!ReadInt(objv[1], &kind))
        return SetScriptError(context, interp, u"***Error*** : first argument must by a number ");
    // The kind's range is checked before the second word is read, so "13 x" reports the range, not
    // the number.
    if (!InUnsignedRange(kind, 0, kVargaKindCount - 1))
        return SetScriptError(context, interp, u"***Error*** : first argument is out of range ");
    int body;
    if (!ReadInt(objv[2], &body))
        return SetScriptError(context, interp, u"***Error*** : second argument must by a number ");
    if (!InUnsignedRange(body, 0, kBodyTableSize - 1))
        return SetScriptError(context, interp, u"***Error*** : second argument is out of range ");
    // 32 units with their size passed on; a body whose sign was cleared gives "?" in the tests.
    char16_t name[32];
    chart->GetVargas().GetSignAndName(kind, body, name, 32);
    return SetTextResult(interp, name);
}

// Command names paired with their handlers; SignCommands hands out this table.
constexpr CommandRow kRows[] = {
    {"FixSignOccupiedByPlanet", FixSignOccupiedByPlanet},
    {"MovSignOccupiedByPlanet", MovSignOccupiedByPlanet},
    {"SignOfPlanet", SignOfPlanet},
    {"SignOfPoint", SignOfPoint},
    {"SignOfHouse", SignOfHouse},
    {"FixSubOfPlanet", FixSubOfPlanet},
};

}  // namespace

// A view of the static table, valid for the whole run of the program.
std::span<const CommandRow> SignCommands() {
    return kRows;
}

}  // namespace kv
