// FixLongOfHouse, FixLongOfHouse2, MovLongOfHouse, LongOfHouse and TypeOfHouse: the cusps of the
// current chart and the house system of the run's options.

#include "runtime/message_texts.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"
#include "scripting/zodiac_switches.h"
#include "settings/astrology_settings.h"

namespace kv {
namespace {

struct ShortForm {
    bool sidereal;
    bool opposite;
    ChartCommandWords words;
};

// Degrees of the cusp; plus infinity for an undefined one.
double CuspDegrees(const HoroscopeRecord& chart, bool sidereal, int house, bool opposite) {
    // The sidereal flag picks which of the chart's two cusp tables is read. CuspIndexOfHouse maps
    // the house number to a table index, and with `opposite` set it counts the houses the other
    // way round. The tests show house 4 in the opposite numbering gives the same degrees as house
    // 10 in the plain one, while house 1 is the same in both.
    const HouseCuspTable cusps = sidereal ? chart.GetSiderealCusps() : chart.GetTropicalCusps();
    return cusps.Get(CuspIndexOfHouse(house, opposite)).longitude.GetDegrees();
}

// Shared body of the three short commands; they differ only in the ShortForm they pass.
int LongOfHouseShortForm(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[],
                         const ShortForm& form) {
    // ReadChartAndHouse asks for a current chart before it looks at the words, so the no-chart
    // text always wins over a usage text. Then come the word count, the number and the house range
    // 1 to 12. On failure it has already set the error, so only TCL_ERROR is returned here.
    const auto read = ReadChartAndHouse(ContextOf(data), interp, objc, objv, form.words);
    if (!read) return TCL_ERROR;
    const auto [chart, house] = *read;
    return SetDoubleResult(interp, CuspDegrees(*chart, form.sidereal, house, form.opposite));
}

int FixLongOfHouse(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // Sidereal cusps in plain numbering. The counts 2 and 2 allow exactly the house number after
    // the name, so a trailing switch gives the usage text.
    static constexpr ShortForm kForm = {true,
                                        false,
                                        {2, 2, u"***Error*** Usage: FixLongOfHouse nHouse ",
                                         u"***Error*** : FixLongOfHouse argument must by a number ",
                                         u"***Error*** : FixLongOfHouse bad number of house "}};
    return LongOfHouseShortForm(data, interp, objc, objv, kForm);
}

// Same as FixLongOfHouse but in the opposite numbering.
int FixLongOfHouse2(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ShortForm kForm = {
        true,
        true,
        {2, 2, u"***Error*** Usage: FixLongOfHouse2 nHouse ",
         u"***Error*** : FixLongOfHouse2 argument must by a number ",
         u"***Error*** : FixLongOfHouse2 bad number of house "}};
    return LongOfHouseShortForm(data, interp, objc, objv, kForm);
}

// Tropical cusps in plain numbering. Its number and range texts do not carry the command name.
int MovLongOfHouse(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ShortForm kForm = {
        false,
        false,
        {2, 2, u"***Error*** Usage: MovLongOfHouse nHouse ",
         u"***Error*** : argument must by a number ", u"***Error*** : bad number of house "}};
    return LongOfHouseShortForm(data, interp, objc, objv, kForm);
}

int LongOfHouse(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // The counts allow 2 to 5 words: the house number plus up to three switches, in any order.
    static constexpr ChartCommandWords kWords = {
        2, 5, u"***Error*** Usage: LongOfHouse nHouse -mov|-fix -shsd|-shod -rasi|-nav",
        u"***Error*** LongOfHouse: argument must by a number ",
        u"***Error*** LongOfHouse:  bad number of house "};
    TclContext& context = ContextOf(data);
    const auto read = ReadChartAndHouse(context, interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, house] = *read;
    ZodiacSwitches zodiac;
    // The switches are read from word 2 onward, after the house number has passed. A missing pair,
    // an unknown word or `-nav` with `-mov` is refused by the reader itself.
    if (!zodiac.Read(context, interp, objc, objv, 2, u"***Error***\"LongOfHouse\": ",
                     u"***Error***\"LongOfHouse\": bad argument %s", false))
        return TCL_ERROR;
    // A navamsa chart has whole-sign houses, without cusps.
    if (zodiac.Navamsa())
        return SetScriptError(context, interp,
                              u"***Error*** LongOfHouse:  cannot get the longitude of house for "
                              u"navamsa horoscope ");
    // `-fix` selects the sidereal table and `-shod` the opposite numbering, matching the short
    // commands: for example `-rasi -shod -fix` equals FixLongOfHouse2.
    return SetDoubleResult(interp, CuspDegrees(*chart, zodiac.Fixed(), house, zodiac.Opposite()));
}

// The run's house system by name: the string table's names of systems 0 to 5, Modus aequalis's
// own, none beyond.
std::u16string_view HouseSystemTypeName(uint8_t system) {
    // The name is found by offset from the Campanus string, so the assert keeps systems 0 to 5 in
    // step with the table. For example, system 3 gives Campanus plus 3, REGIOMONTANUS. Any byte
    // other than 0 to 6 gives an empty text, which a script sees as {}.
    static_assert(kStrHousesHindu == kStrHousesCampanus + 5, "the names run in system order");
    if (system <= static_cast<uint8_t>(HouseSystem::Hindu))
        return LoadResString(kStrHousesCampanus + system);
    if (system == static_cast<uint8_t>(HouseSystem::ModusAequalis)) return u"MODUSAEQUALIS";
    return u"";
}

int TypeOfHouse(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    // Only the options are read, yet a current chart is required first, so with no chart even a
    // bad word gets the no-chart text.
    if (RequireCurrentChart(context, interp) == nullptr) return TCL_ERROR;
    // The system comes from the run's options, not from the chart. Changing it leaves the current
    // chart's cusps as they were, until the next chart is computed.
    const uint8_t system = context.options->astrology.houseSystem;
    if (objc == 1) return SetIntResult(interp, system);
    // The switch is matched exactly: `-Name`, an empty word or a repeated `-name` all give the
    // usage text.
    if (objc != 2 || WordText(objv[1]) != u"-name")
        return SetScriptError(context, interp, u"***Error*** Usage: TypeOfHouse [-name] ");
    return SetTextResult(interp, HouseSystemTypeName(system));
}

// Rows may be in any order; the command table places each one by its name.
constexpr CommandRow kRows[] = {
    {"FixLongOfHouse", FixLongOfHouse}, {"FixLongOfHouse2", FixLongOfHouse2},
    {"MovLongOfHouse", MovLongOfHouse}, {"LongOfHouse", LongOfHouse},
    {"TypeOfHouse", TypeOfHouse},
};

}  // namespace

std::span<const CommandRow> CuspCommands() {
    return kRows;
}

}  // namespace kv
