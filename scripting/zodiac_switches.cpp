/*
 * Turns a script command's zodiac switches into bits and checks their combinations, and gives the
 * sign of a body's tropical longitude. Read first lets ReadSwitches accept only the allowed words
 * into flags_, then passes those bits to CheckSwitchRules; the header's accessors read flags_ as
 * Read left it.
 */
#include "scripting/zodiac_switches.h"

#include "util/guarded_math.h"

namespace kv {

bool MovableSign(const HoroscopeRecord& chart, int body, uint8_t* sign) {
    *sign = kNoSign;
    double degrees;
    if (!chart.GetTropicalPositions().Get(body).longitude.GetDegreesTo(&degrees)) return false;
    if (degrees >= 0.0 && degrees < 360.0)
        *sign = static_cast<uint8_t>(SafeFloor(degrees / 30.0));
    return true;
}

bool ZodiacSwitches::Read(TclContext& context, Tcl_Interp* interp, int objc,
                          Tcl_Obj* const objv[], int first, const char16_t* prefix,
                          const char16_t* badArgument, bool centring) {
    // Without centring, "-center" and "-nocenter" are not in the accepted list, so ReadSwitches
    // refuses them with badArgument.
    const bool read =
        centring ? ReadSwitches(context, interp, objc, objv, first,
                                {u"-mov", u"-fix", u"-nav", u"-rasi", u"-shsd", u"-shod",
                                 u"-center", u"-nocenter"},
                                badArgument, &flags_)
                 : ReadSwitches(context, interp, objc, objv, first,
                                {u"-mov", u"-fix", u"-nav", u"-rasi", u"-shsd", u"-shod"},
                                badArgument, &flags_);
    if (!read) return false;
    // Each kNoneOf rule carries the text for a pair given neither way, each kAllOf rule the text
    // for both given; the last two refuse navamsa with -mov and with -center.
    return CheckSwitchRules(context, interp, flags_, prefix,
                            {{SwitchRule::kNoneOf, kMov | kFix, kMovOrFixText},
                             {SwitchRule::kNoneOf, kRasi | kNav, kRasiOrNavText},
                             {SwitchRule::kNoneOf, kShsd | kShod, kShsdOrShodText},
                             {SwitchRule::kAllOf, kMov | kFix, kMovAndFixText},
                             {SwitchRule::kAllOf, kRasi | kNav, kRasiAndNavText},
                             {SwitchRule::kAllOf, kShsd | kShod, kShsdAndShodText},
                             // Never set without centring.
                             {SwitchRule::kAllOf, kCenter | kNoCenter, kCenterAndNoCenterText},
                             {SwitchRule::kAllOf, kNav | kMov, kNavAndMovText},
                             {SwitchRule::kAllOf, kCenter | kNav, kCenterAndNavText}});
}

}  // namespace kv
