// HouseOccupiedByPlanet, HouseOccupiedByPlanet2, HouseOfPlanet and HouseOfPoint: the house of
// the current chart in which a body or a longitude lies, by cusps or by whole navamsa signs.

#include <cmath>

#include "chart/chart_rules.h"
#include "chart/vargas.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"
#include "scripting/zodiac_switches.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

// The navamsa varga as an index into the varga table.
constexpr int kVargaD9 = static_cast<int>(VargaKind::D9);

// The ascendant and the midheaven are cusps themselves.
bool IsHouseBody(int body) {
    // Rejects indices outside the body table and the two angles, which cannot occupy a house.
    return InUnsignedRange(body, 0, kBodyTableSize - 1) && body != kAscendant &&
           body != kMidheaven;
}

// The whole-sign house of a sign counted from the ascendant's navamsa sign, against the signs
// when opposite; kNoHouse when either sign is unknown.
uint8_t NavamsaHouse(const HoroscopeRecord& chart, uint8_t sign, bool opposite) {
    const uint8_t ascendant = chart.GetVargas().Get(kVargaD9, kAscendant);
    if (sign == kNoSign || ascendant == kNoSign) return kNoHouse;
    // For example, with the ascendant in navamsa sign 3 and the body in sign 5, k is 2. That gives
    // house 3, or (12 - 2) % 12 + 1 = 11 counted against the signs. Sign 2 gives k = Mod12(-1) =
    // 11, so house 12, or 2 against the signs.
    const int k = Mod12(static_cast<int>(sign) - ascendant);
    return static_cast<uint8_t>(opposite ? (12 - k) % 12 + 1 : k + 1);
}

int HouseOccupiedBy(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[],
                    bool opposite, const char16_t* usage) {
    TclContext& context = ContextOf(data);
    const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return TCL_ERROR;
    // The body is read from the last word, so "-center" is accepted only before it. "1 -center" is
    // a usage error.
    if ((objc != 2 && objc != 3) || (objc == 3 && WordText(objv[1]) != u"-center"))
        return SetScriptError(context, interp, usage);
    int body;
    // Only integers pass, so "1.0" is rejected as not a number.
    if (!ReadInt(objv[objc - 1], &body))
        return SetScriptError(context, interp, u"***Error*** : must by a number ");
    if (!IsHouseBody(body))
        return SetScriptError(context, interp, u"***Error*** : bad number of planet ");
    uint8_t house;
    // The third word, when present, has already been checked to be "-center", so three words mean
    // the body's house is looked up centred.
    if (!HouseOfBody(body, chart, &house, opposite, objc == 3))
        return SetScriptError(context, interp, u"***Error*** : can't find house ");
    return SetIntResult(interp, house);
}

int HouseOccupiedByPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // House counted in the direct numbering.
    return HouseOccupiedBy(data, interp, objc, objv, false,
                           u"***Error*** Usage: HouseOccupiedByPlanet [-center] nplanet ");
}

int HouseOccupiedByPlanet2(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // The same lookup counted in the opposite numbering.
    return HouseOccupiedBy(data, interp, objc, objv, true,
                           u"***Error*** Usage: HouseOccupiedByPlanet2 [-center] nplanet ");
}

int HouseOfPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return TCL_ERROR;
    // Up to four switches may follow the body. Six words fail on count before any switch is read.
    if (objc < 2 || objc > 5)
        return SetScriptError(
            context, interp,
            u"***Error*** Usage: HouseOfPlanet nplanet [-center] -shsd|-shod -rasi|-nav ");
    int body;
    if (!ReadInt(objv[1], &body))
        return SetScriptError(context, interp,
                              u"***Error*** HouseOfPlanet: first argument must by a number ");
    // The body is checked before the switches, so "HouseOfPlanet 8" with no switches reports a bad
    // planet.
    if (!IsHouseBody(body))
        return SetScriptError(context, interp, u"***Error*** HouseOfPlanet: bad number of planet ");
    uint32_t flags;
    if (!ReadSwitches(context, interp, objc, objv, 2,
                      {u"-nav", u"-rasi", u"-shsd", u"-shod", u"-center", u"-nocenter"},
                      u"***Error***\"HouseOfPlanet\": bad argument %s", &flags))
        return TCL_ERROR;
    // Bit values follow the order of the switch list passed to ReadSwitches: -nav is bit 1, -rasi
    // bit 2 and so on. Changing that list order requires changing these values.
    constexpr uint32_t kNav = 1, kRasi = 2, kShsd = 4, kShod = 8, kCenter = 16, kNoCenter = 32;
    // Rules are tested in list order, so a missing zodiac choice is reported before a missing
    // numbering. Only -center is barred with -nav. -nocenter is allowed with it.
    if (!CheckSwitchRules(context, interp, flags, u"***Error***\"HouseOfPlanet\": ",
                          {{SwitchRule::kNoneOf, kRasi | kNav, kRasiOrNavText},
                           {SwitchRule::kNoneOf, kShsd | kShod, kShsdOrShodText},
                           {SwitchRule::kAllOf, kRasi | kNav, kRasiAndNavText},
                           {SwitchRule::kAllOf, kShsd | kShod, kShsdAndShodText},
                           {SwitchRule::kAllOf, kCenter | kNoCenter, kCenterAndNoCenterText},
                           {SwitchRule::kAllOf, kCenter | kNav, kCenterAndNavText}}))
        return TCL_ERROR;
    // One of -shsd and -shod is required by the rules, so the absence of -shod means -shsd.
    const bool opposite = (flags & kShod) != 0;
    uint8_t house;
    if (flags & kNav) {
        // Navamsa houses count whole signs from the ascendant's navamsa sign, so centring plays no
        // part.
        house = NavamsaHouse(*chart, chart->GetVargas().Get(kVargaD9, body), opposite);
        if (house == kNoHouse)
            return SetScriptError(context, interp, u"***Error*** HouseOfPlanet: can't find house ");
    } else if (!HouseOfBody(body, chart, &house, opposite, (flags & kCenter) != 0)) {
        return SetScriptError(context, interp, u"***Error*** HouseOfPlanet: can't find house ");
    }
    return SetIntResult(interp, house);
}

int HouseOfPoint(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return TCL_ERROR;
    // Up to five switches may follow the longitude.
    if (objc < 2 || objc > 6)
        return SetScriptError(context, interp,
                              u"***Error*** Usage: HouseOfPoint point_longitude [-center] "
                              u"{-shsd|-shod} {-rasi|-nav} {-fix|-mov} ");
    double degrees;
    if (!ReadDouble(objv[1], &degrees))
        return SetScriptError(context, interp, u"***Error*** HouseOfPoint: must by a number ");
    ZodiacSwitches zodiac;
    if (!zodiac.Read(context, interp, objc, objv, 2, u"***Error***\"HouseOfPoint\": ",
                     u"***Error***\"HouseOfPoint\": bad argument %s", true))
        return TCL_ERROR;
    uint8_t house = kNoHouse;
    bool found;
    if (zodiac.Navamsa()) {
        // The ordinary sign of the longitude, folded into [0, 360) first as the cusp search
        // folds it.
        int sign;
        // Mod360 folds the longitude first. For example, -50 becomes 310, and 310 / 30 floors to
        // sign 10. FloorToIntChecked reports failure when no integer can be formed.
        found = FloorToIntChecked(Mod360(degrees) / 30.0, &sign);
        if (found) house = NavamsaHouse(*chart, static_cast<uint8_t>(sign), zodiac.Opposite());
    } else {
        // The cusp search receives the choice of frame, numbering and centring, with the longitude
        // in degrees.
        found = HouseOfLongitude(chart, &house, zodiac.Opposite(), zodiac.Centred(), zodiac.Fixed(),
                                 AngleValue(degrees, AngleUnit::Degrees));
    }
    // A house must be both found and known. The navamsa path returns kNoHouse when the ascendant's
    // sign is missing.
    if (!found || house == kNoHouse)
        return SetScriptError(context, interp, u"***Error*** HouseOfPoint: can't find house ");
    return SetIntResult(interp, house);
}

// The names under which the four commands are registered. HouseCommands gives this table to the
// command registry.
constexpr CommandRow kRows[] = {
    {"HouseOccupiedByPlanet", HouseOccupiedByPlanet},
    {"HouseOccupiedByPlanet2", HouseOccupiedByPlanet2},
    {"HouseOfPlanet", HouseOfPlanet},
    {"HouseOfPoint", HouseOfPoint},
};

}  // namespace

std::span<const CommandRow> HouseCommands() {
    return kRows;
}

}  // namespace kv
