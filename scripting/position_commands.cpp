// FixLongOfPlanet, MovLongOfPlanet, LongOfPlanet, SetLongOfPlanet, LatOfPlanet, PlanetIsRetro,
// HelioLong, HelioLat and AzimuthElevationOfPlanet: the positions of a body of the current
// chart in degrees, geocentric, heliocentric or above the horizon. SetLongOfPlanet writes one
// longitude and recomputes nothing.

#include <cmath>
#include <limits>

#include "chart/horoscope_record.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"
#include "scripting/zodiac_switches.h"

namespace kv {
namespace {

// An undefined longitude reads back as positive infinity. MovLongOfPlanet and LongOfPlanet compare
// with it and turn such a value into an error. The other readers return it as it is, so
// FixLongOfPlanet gives the text Inf.
constexpr double kUndefined = std::numeric_limits<double>::infinity();
// These are the bits of -mov and -fix in the mask that ReadSwitches fills. With neither set,
// CheckSwitchRules fails with the text that one must be given, so a command using these switches
// has no default table.
constexpr uint32_t kMov = 1, kFix = 2;

// "-mov" or "-fix" from the words from `first` on, exactly one of them; false after the error.
bool ReadMovOrFix(TclContext& context, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[],
                  int first, const char16_t* prefix, const char16_t* badArgument, bool* fixed) {
    uint32_t flags;
    if (!ReadSwitches(context, interp, objc, objv, first, {u"-mov", u"-fix"}, badArgument, &flags))
        return false;
    // The rules run only after every word was a known switch. An unknown word such as -Mov fails
    // inside ReadSwitches with badArgument. An empty word sets no flag and falls through to the
    // none-of rule, as the tests show for LongOfPlanet 0 {}.
    if (!CheckSwitchRules(context, interp, flags, prefix,
                          {{SwitchRule::kNoneOf, kMov | kFix, kMovOrFixText},
                           {SwitchRule::kAllOf, kMov | kFix, kMovAndFixText}}))
        return false;
    *fixed = (flags & kFix) != 0;
    return true;
}

// ---- Longitudes and latitudes ----

int FixLongOfPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // Exactly two words are allowed, so no switch is accepted. The sidereal table is read with no
    // check for an undefined longitude.
    static constexpr ChartCommandWords kWords = {
        2, 2, u"***Error*** Usage: FixLongOfPlanet nPlanet ",
        u"***Error*** : argument must by a number ", u"***Error*** : bad number of planet "};
    // ReadChartAndBody checks in turn the current chart, the word count, the number and its range.
    // With no chart, even a wrong count gives the no-horoscope text.
    const auto read = ReadChartAndBody(ContextOf(data), interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    return SetDoubleResult(interp, chart->GetSiderealPositions().Get(body).longitude.GetDegrees());
}

int MovLongOfPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ChartCommandWords kWords = {
        2, 2, u"***Error*** Usage: MovLongOfPlanet nPlanet ",
        u"***Error*** : argument must by a number ", u"***Error*** : bad number of planet "};
    TclContext& context = ContextOf(data);
    const auto read = ReadChartAndBody(context, interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    // This is the tropical table, the same one LongOfPlanet reads with -mov.
    const double degrees = chart->GetTropicalPositions().Get(body).longitude.GetDegrees();
    if (degrees == kUndefined)
        return SetScriptError(context, interp,
                              u"***Error***  MovLongOfPlanet: connot find longitude of planet ");
    return SetDoubleResult(interp, degrees);
}

int LongOfPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ChartCommandWords kWords = {
        2, 3, u"***Error*** Usage: LongOfPlanet nPlanet [-mov] ",
        u"***Error*** LongOfPlanet: argument must by a number ",
        u"***Error*** LongOfPlanet: bad number of planet "};
    TclContext& context = ContextOf(data);
    const auto read = ReadChartAndBody(context, interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    bool fixed;
    // The count allows two words, but with no third word ReadMovOrFix finds no switch and fails.
    // So LongOfPlanet 0 is an error rather than a default to -mov.
    if (!ReadMovOrFix(context, interp, objc, objv, 2, u"***Error***\"LongOfPlanet\": ",
                      u"***Error***\"LongOfPlanet\": bad argument %s", &fixed))
        return TCL_ERROR;
    // -fix picks the sidereal table and -mov the tropical one.
    const BodyPositionTable table =
        fixed ? chart->GetSiderealPositions() : chart->GetTropicalPositions();
    const double degrees = table.Get(body).longitude.GetDegrees();
    // Both tables go through the same check, so an undefined longitude fails with -fix as well as
    // with -mov.
    if (degrees == kUndefined)
        return SetScriptError(context, interp,
                              u"***Error*** LongOfPlanet: cannot find longitude of planet ");
    return SetDoubleResult(interp, degrees);
}

int LatOfPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ChartCommandWords kWords = {
        2, 3, u"***Error*** Usage: LatOfPlanet nPlanet {-mov|-fix} ",
        u"***Error*** : LatOfPlanet first argument must by a number ",
        u"***Error*** : LatOfPlanet bad number of planet "};
    TclContext& context = ContextOf(data);
    const auto read = ReadChartAndBody(context, interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    bool fixed;
    if (!ReadMovOrFix(context, interp, objc, objv, 2, u"***Error***\"LatOfPlanet\": ",
                      u"***Error***\"LatOfPlanet\": bad argument %s", &fixed))
        return TCL_ERROR;
    const BodyPositionTable table =
        fixed ? chart->GetSiderealPositions() : chart->GetTropicalPositions();
    // Latitudes have no undefined check: the value is returned as stored.
    return SetDoubleResult(interp, table.Get(body).latitude.GetDegrees());
}

int SetLongOfPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ChartCommandWords kWords = {
        3, 4, u"***Error*** Usage: SetLongOfPlanet nPlanet degrees_longitude [-mov] ",
        u"***Error*** SetLongOfPlanet: first argument must by a number ",
        u"***Error*** SetLongOfPlanet: bad number of planet "};
    TclContext& context = ContextOf(data);
    // kWords allows three or four words, so objv[2] exists whenever ReadChartAndBody succeeds.
    const auto read = ReadChartAndBody(context, interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    double degrees;
    // The longitude is read before the switch, so SetLongOfPlanet 0 x -mov fails on the number and
    // not on the switch.
    if (!ReadDouble(objv[2], &degrees))
        return SetScriptError(context, interp,
                              u"***Error*** SetLongOfPlanet: secong argument must by a double ");
    bool fixed;
    // The switches start at word 3, after the degrees.
    if (!ReadMovOrFix(context, interp, objc, objv, 3, u"***Error***\"SetLongOfPlanet\": ",
                      u"***Error***\"SetLongOfPlanet\": bad argument %s", &fixed))
        return TCL_ERROR;
    // One entry of one table: the other table, the signs, the cusps and the horizon keep their
    // values until the chart is computed again.
    BodyPositionTable table = fixed ? chart->GetSiderealPositions() : chart->GetTropicalPositions();
    // Every check has passed before this point, so a failed call leaves both tables as they were.
    // Only the entry's longitude changes; its other fields stay.
    BodyPosition entry = table.Get(body);
    entry.longitude = AngleValue(degrees, AngleUnit::Degrees);
    table.Set(body, entry);
    // The whole changed table is written back through the setter of the table it came from.
    if (fixed)
        chart->SetSiderealPositions(table);
    else
        chart->SetTropicalPositions(table);
    return SetIntResult(interp, 1);
}

int PlanetIsRetro(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ChartCommandWords kWords = {2, 2, u"***Error*** Usage: PlanetIsRetro nPlanet ",
                                                 u"***Error*** : first argument must by a number ",
                                                 u"***Error*** : bad number of planet "};
    const auto read = ReadChartAndBody(ContextOf(data), interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    // The retrograde state always comes from the tropical table, whatever switches exist
    // elsewhere. The result is 1 for retrograde and 0 otherwise.
    return SetIntResult(interp, chart->GetTropicalPositions().Get(body).IsRetrograde() ? 1 : 0);
}

// ---- Heliocentric positions ----

// Mercury to Saturn, Uranus, Neptune and Pluto have a heliocentric position.
bool HasHeliocentricPosition(int body) {
    // There are two ranges with a gap between them. In the tests, bodies 0, 1, 7, 9, 10, 14 and 17
    // are refused, while 2, 6 and 13 are accepted.
    return (body >= kMercury && body <= kSaturn) || (body >= kUranus && body <= kPluto);
}

// This holds everything by which HelioLong and HelioLat differ. That is their ChartCommandWords,
// the text for a body with no heliocentric position, the switch error prefix and bad-argument
// format, and whether latitude or longitude is returned.
struct HelioForm {
    ChartCommandWords words;
    const char16_t* notHeliocentric;
    const char16_t* prefix;
    const char16_t* badArgument;
    bool latitude;
};

// This is the shared body of HelioLong and HelioLat. The heliocentric check comes after the number
// checks but before the switch, so HelioLong 7 fails as a bad planet even without a switch.
int Heliocentric(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[],
                 const HelioForm& form) {
    TclContext& context = ContextOf(data);
    const auto read = ReadChartAndBody(context, interp, objc, objv, form.words);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    if (!HasHeliocentricPosition(body)) return SetScriptError(context, interp, form.notHeliocentric);
    bool fixed;
    if (!ReadMovOrFix(context, interp, objc, objv, 2, form.prefix, form.badArgument, &fixed))
        return TCL_ERROR;
    // -fix reads the referred heliocentric table and -mov the one of date. Neither value is
    // checked for being undefined.
    const BodyPosition entry =
        (fixed ? chart->GetHeliocentricReferred() : chart->GetHeliocentricOfDate()).Get(body);
    return SetDoubleResult(interp, (form.latitude ? entry.latitude : entry.longitude).GetDegrees());
}

int HelioLong(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr HelioForm kForm = {
        {2, 3, u"***Error*** Usage: HelioLong nPlanet {-mov|-fix} ",
         u"*** Error HelioLong *** first argument must by a number ",
         u"*** Error HelioLong *** bad number of planet "},
        u"*** Error HelioLong *** bad planet number ",
        u"***Error***\"HelioLong\": ",
        u"***Error***\"HelioLong\": bad argument %s",
        false};
    return Heliocentric(data, interp, objc, objv, kForm);
}

int HelioLat(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr HelioForm kForm = {{2, 3, u"***Error*** Usage: HelioLat nPlanet -mov|fix ",
                                         u"*** Error HelioLat *** first argument must by a number ",
                                         u"*** Error HelioLat *** bad number of planet "},
                                        u"***Error*** : HelioLat bad number of planet ",
                                        u"***Error***\"HelioLat\": ",
                                        u"***Error***\"HelioLat\": bad argument %s",
                                        true};
    return Heliocentric(data, interp, objc, objv, kForm);
}

// ---- Above the horizon ----

int AzimuthElevationOfPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    // This command does its own checks instead of ReadChartAndBody: the chart first, then the
    // count, then the switch, then the number.
    const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return TCL_ERROR;
    if (objc != 2 && objc != 3)
        return SetScriptError(
            context, interp,
            u"***Error*** Usage: AzimuthElevationOfPlanet nplanet [-elevation | -azimuth]");
    // The switch is looked at before the number.
    const bool azimuth = objc == 3 && WordText(objv[2]) == u"-azimuth";
    // With no third word, azimuth is false and the elevation is returned. Only the exact words
    // -azimuth and -elevation pass.
    if (objc == 3 && !azimuth && WordText(objv[2]) != u"-elevation")
        return SetScriptError(context, interp,
                              u"***Error AzimuthElevationOfPlanet*** if present, second argument "
                              u"must be -azimuth or -elevation");
    int body;
    // The range is 0 to kBodyTableSize - 1, the whole horizon table.
    if (!ReadNumberWord(context, interp, objv[1], 0, kBodyTableSize - 1,
                        u"***Error AzimuthElevationOfPlanet*** first argument must by a number ",
                        u"***Error AzimuthElevationOfPlanet*** : bad number of planet ", &body))
        return TCL_ERROR;
    const HorizontalEntry entry = chart->GetHorizontalTable().Get(body);
    // In the tests the azimuth returned lies from 0 up to 360 and equals the stored hours times
    // 15.
    return SetDoubleResult(interp, (azimuth ? entry.azimuth : entry.altitude).GetDegrees());
}

// These are the pairs of command word and handler handed out by PositionCommands.
constexpr CommandRow kRows[] = {
    {"FixLongOfPlanet", FixLongOfPlanet},
    {"MovLongOfPlanet", MovLongOfPlanet},
    {"LongOfPlanet", LongOfPlanet},
    {"SetLongOfPlanet", SetLongOfPlanet},
    {"LatOfPlanet", LatOfPlanet},
    {"PlanetIsRetro", PlanetIsRetro},
    {"HelioLong", HelioLong},
    {"HelioLat", HelioLat},
    {"AzimuthElevationOfPlanet", AzimuthElevationOfPlanet},
};

}  // namespace

std::span<const CommandRow> PositionCommands() {
    // kRows has static storage, so the returned span stays valid for the whole program.
    return kRows;
}

}  // namespace kv
