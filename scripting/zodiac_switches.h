#pragma once

// The switches that choose the zodiac ("-mov", "-fix"), the sign ("-rasi", "-nav"), the house
// numbering ("-shsd", "-shod") and the centring of houses ("-center", "-nocenter"), shared by
// the sign, house, cusp and lord commands, with their conflict texts.

#include <tcl.h>

#include <cstdint>

#include "chart/chart_vocabulary.h"
#include "chart/horoscope_record.h"
#include "scripting/command_support.h"

namespace kv {

inline constexpr char16_t kMovOrFixText[] = u"-mov or -fix must be specified.";
inline constexpr char16_t kRasiOrNavText[] = u"-rasi or -nav must be specified.";
inline constexpr char16_t kShsdOrShodText[] = u"-shsd or -shod must be specified.";
inline constexpr char16_t kMovAndFixText[] = u"-mov and -fix cannot be both specified.";
inline constexpr char16_t kRasiAndNavText[] = u"-rasi and -nav cannot be both specified.";
inline constexpr char16_t kShsdAndShodText[] = u"-shsd and -shod cannot be both specified.";
inline constexpr char16_t kCenterAndNoCenterText[] =
    u"-center and -nocenter cannot be both specified.";
inline constexpr char16_t kNavAndMovText[] = u"-nav and -mov not supported.";
inline constexpr char16_t kCenterAndNavText[] = u"-center and -nav cannot be both specified.";

// The cusp index of house 1..12: n - 1, or (13 - n) mod 12 when the houses run against the
// signs (house 1 is the ascendant either way).
constexpr int CuspIndexOfHouse(int house, bool opposite) {
    return opposite ? (13 - house) % kHouseCount : house - 1;
}

// The sign of the body's tropical longitude; kNoSign outside [0, 360). False when the
// longitude is undefined or missing.
[[nodiscard]] bool MovableSign(const HoroscopeRecord& chart, int body, uint8_t* sign);

// "-mov", "-fix", "-nav", "-rasi", "-shsd", "-shod" and, when centring is asked for,
// "-center" and "-nocenter", read from the words from `first` on and tested in the order the
// commands share: each of the three pairs must be given, and once only; then the centring
// pair; navamsa signs exist in the fixed zodiac only; a navamsa house has no centre.
class ZodiacSwitches {
  public:
    enum Bit : uint32_t {
        kMov = 1,
        kFix = 2,
        kNav = 4,
        kRasi = 8,
        kShsd = 16,
        kShod = 32,
        kCenter = 64,
        kNoCenter = 128,
    };

    // prefix begins each conflict text; badArgument is the format of the refused-word error.
    [[nodiscard]] bool Read(TclContext& context, Tcl_Interp* interp, int objc,
                            Tcl_Obj* const objv[], int first, const char16_t* prefix,
                            const char16_t* badArgument, bool centring);

    bool Fixed() const { return (flags_ & kFix) != 0; }
    bool Navamsa() const { return (flags_ & kNav) != 0; }
    bool Opposite() const { return (flags_ & kShod) != 0; }
    bool Centred() const { return (flags_ & kCenter) != 0; }

  private:
    uint32_t flags_ = 0;
};

}  // namespace kv
