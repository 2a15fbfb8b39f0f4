// SunRiseUT, SunSetUT, the five lunation moments, the three eclipse texts and MoonDay: the time
// events the chart computed around its birth, all in universal time.

#include "chart/lunation.h"
#include "chart/sunrise.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"

namespace kv {
namespace {

// Shared body of the seven date commands, where the template argument picks which moment of the
// chart is read. The tests show ChartWithoutWords reports a missing chart before extra words; it
// returns null in both cases. The moment is written as ISO text into the context's message buffer,
// one unit short of its size. noText is raised when that conversion fails, as it does for an empty
// sunrise record.
template <DateTime (*Moment)(const HoroscopeRecord&)>
int MomentCommand(TclContext& context, Tcl_Interp* interp, int objc, const char16_t* usage,
                  const char16_t* noText) {
    const HoroscopeRecord* chart = ChartWithoutWords(context, interp, objc, usage);
    if (chart == nullptr) return TCL_ERROR;
    if (!Moment(*chart).ToIsoText(context.message, TclContext::kMessageUnits - 1))
        return SetScriptError(context, interp, noText);
    return SetTextResult(interp, context.message);
}

// Same pattern for the three eclipse texts, but the description step has no failure path. A
// lunation without that eclipse gives an empty result, which the tests expect.
template <EclipseInfo (*Eclipse)(const HoroscopeRecord&)>
int EclipseCommand(TclContext& context, Tcl_Interp* interp, int objc, const char16_t* usage) {
    const HoroscopeRecord* chart = ChartWithoutWords(context, interp, objc, usage);
    if (chart == nullptr) return TCL_ERROR;
    const EclipseInfo eclipse = Eclipse(*chart);
    EclipseDescription(context.message, TclContext::kMessageUnits, &eclipse);
    return SetTextResult(interp, context.message);
}

// Each reader only forwards to the chart's sunrise or lunation record. They are plain functions so
// they can serve as template arguments.
DateTime Sunrise(const HoroscopeRecord& chart) { return chart.GetSunrise().GetSunrise(); }
DateTime Sunset(const HoroscopeRecord& chart) { return chart.GetSunrise().GetSunset(); }
// FirstNewMoonUT reports the lunation's previous new moon, and SecondNewMoonUT its next one.
DateTime NewMoon(const HoroscopeRecord& chart) { return chart.GetLunation().GetPreviousNewMoon(); }
DateTime FirstQuarter(const HoroscopeRecord& chart) {
    return chart.GetLunation().GetFirstQuarter();
}
DateTime FullMoon(const HoroscopeRecord& chart) { return chart.GetLunation().GetFullMoon(); }
DateTime LastQuarter(const HoroscopeRecord& chart) { return chart.GetLunation().GetLastQuarter(); }
DateTime NextNewMoon(const HoroscopeRecord& chart) { return chart.GetLunation().GetNextNewMoon(); }
EclipseInfo NewMoonEclipse(const HoroscopeRecord& chart) {
    return chart.GetLunation().GetPreviousNewMoonEclipse();
}
EclipseInfo FullMoonEclipse(const HoroscopeRecord& chart) {
    return chart.GetLunation().GetFullMoonEclipse();
}
EclipseInfo NextNewMoonEclipse(const HoroscopeRecord& chart) {
    return chart.GetLunation().GetNextNewMoonEclipse();
}

// Scripts and the tests match these texts exactly, spelling included.
int SunRiseUT(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return MomentCommand<Sunrise>(ContextOf(data), interp, objc,
                                  u"***Error*** SunRiseUT need no paramaters ",
                                  u"***Error*** SunRiseUT can't translate date to string. ");
}

int SunSetUT(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return MomentCommand<Sunset>(ContextOf(data), interp, objc,
                                 u"***Error*** SunSetUT need no paramaters ",
                                 u"***Error*** SunSetUT can't translate date to string. ");
}

int FirstNewMoonUT(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return MomentCommand<NewMoon>(ContextOf(data), interp, objc,
                                  u"***Error*** FirstNewMoonUT need no paramaters ",
                                  u"***Error*** FirstNewMoonUT can't translate date to string. ");
}

int FirstQuarterUT(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return MomentCommand<FirstQuarter>(
        ContextOf(data), interp, objc, u"***Error*** FirstQuarterUT need no paramaters ",
        u"***Error*** FirstQuarterUT can't translate date to string. ");
}

int FullMoonUT(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    // This text says 'paramater', and LastQuarterUT's has two spaces after the tag; the tests pin
    // both.
    return MomentCommand<FullMoon>(ContextOf(data), interp, objc,
                                   u"***Error*** FullMoonUT need no paramater ",
                                   u"***Error*** FullMoonUT can't translate date to string. ");
}

int LastQuarterUT(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return MomentCommand<LastQuarter>(
        ContextOf(data), interp, objc, u"***Error***  LastQuarterUT need no paramaters ",
        u"***Error***  LastQuarterUT can't translate date to string. ");
}

int SecondNewMoonUT(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return MomentCommand<NextNewMoon>(
        ContextOf(data), interp, objc, u"***Error*** SecondNewMoonUT need no paramaters ",
        u"***Error*** SecondNewMoonUT can't translate date to string. ");
}

int IsFirstNewMoonEclipse(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return EclipseCommand<NewMoonEclipse>(ContextOf(data), interp, objc,
                                          u"***Error*** IsFirstNewMoonEclipse need no paramaters ");
}

int IsFullMoonEclipse(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return EclipseCommand<FullMoonEclipse>(ContextOf(data), interp, objc,
                                           u"***Error*** IsFullMoonEclipse need no paramaters ");
}

int IsSecondNewMoonEclipse(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return EclipseCommand<NextNewMoonEclipse>(
        ContextOf(data), interp, objc, u"***Error*** IsSecondNewMoonEclipse need no paramaters ");
}

int MoonDay(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    TclContext& context = ContextOf(data);
    const HoroscopeRecord* chart =
        ChartWithoutWords(context, interp, objc, u"***Error*** MoonDay need no paramaters ");
    if (chart == nullptr) return TCL_ERROR;
    // After the chart check nothing can fail; the lunar day is returned as an integer.
    return SetIntResult(interp, chart->GetLunation().GetTithi());
}

constexpr CommandRow kRows[] = {
    {"SunRiseUT", SunRiseUT},
    {"SunSetUT", SunSetUT},
    {"FirstNewMoonUT", FirstNewMoonUT},
    {"FirstQuarterUT", FirstQuarterUT},
    {"FullMoonUT", FullMoonUT},
    {"LastQuarterUT", LastQuarterUT},
    {"SecondNewMoonUT", SecondNewMoonUT},
    {"IsFirstNewMoonEclipse", IsFirstNewMoonEclipse},
    {"IsFullMoonEclipse", IsFullMoonEclipse},
    {"IsSecondNewMoonEclipse", IsSecondNewMoonEclipse},
    {"MoonDay", MoonDay},
};

}  // namespace

// Returns a view over a table with static storage, valid for the program's life.
std::span<const CommandRow> LunationCommands() {
    return kRows;
}

}  // namespace kv
