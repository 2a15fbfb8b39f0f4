// YearLord, MonthLord, DayLord, HourLord, StrengthOfPlanet, GetKalaBala, StrengthOfHouse,
// HAspectedBy, HFriendShip, NumberOfBindus, HQualityOfPlanet and HQualityOfAspect: the Indian
// tables of the current chart. Values the chart did not determine reach the script as -1, 99
// or infinity.

#include <cmath>

#include "chart/hindu_aspect_rules.h"
#include "chart/horoscope_record.h"
#include "chart/shadbala.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"
#include "scripting/zodiac_switches.h"

namespace kv {
namespace {

constexpr int kQualityColumns = 19;
constexpr int kNavamsaColumn = 18;

enum class Lord { kYear, kMonth, kDay, kHour };

template <Lord Which>
int TimeLordCommand(ClientData data, Tcl_Interp* interp, int objc, const char16_t* usage) {
    const HoroscopeRecord* chart = ChartWithoutWords(ContextOf(data), interp, objc, usage);
    if (chart == nullptr) return TCL_ERROR;
    uint8_t lords[4];
    chart->GetTimeLords(&lords[0], &lords[1], &lords[2], &lords[3]);
    return SetIntResult(interp, static_cast<int8_t>(lords[static_cast<int>(Which)]));
}

int YearLord(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return TimeLordCommand<Lord::kYear>(data, interp, objc,
                                        u"***Error*** YearLord need no paramaters ");
}
int MonthLord(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return TimeLordCommand<Lord::kMonth>(data, interp, objc,
                                         u"***Error*** MonthLord need no paramaters ");
}
int DayLord(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return TimeLordCommand<Lord::kDay>(data, interp, objc,
                                       u"***Error*** DayLord need no paramaters ");
}
int HourLord(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return TimeLordCommand<Lord::kHour>(data, interp, objc,
                                        u"***Error*** HourLord need no paramaters ");
}

// Required shadbala in rupas: Sun to Saturn; none for bodies 7 to 15; -1 for 16 and 17.
double RequiredRupas(int body) {
    static constexpr double kPlanets[kPlanetCount] = {5.0, 6.0, 7.0, 5.5, 5.0, 6.5, 5.0};
    if (IsPlanet(body)) return kPlanets[body];
    return body >= 16 ? -1.0 : 0.0;
}

int StrengthOfPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ChartCommandWords kWords = {
        2, 2, u"***Error*** Usage: StrengthOfPlanet nPlanet ",
        u"***Error*** : first argument must by a number ", u"***Error*** : bad number of planet "};
    const auto read = ReadChartAndBody(ContextOf(data), interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    const double required = RequiredRupas(body) * 60.0;
    if (required == 0.0) return SetDoubleResult(interp, 0.0);
    const double total = IsPlanet(body) ? chart->GetShadbala().Get(body).GetTotal() : HUGE_VAL;
    return SetDoubleResult(interp, total * 100.0 / required);
}

int GetKalaBala(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ChartCommandWords kWords = {
        2, 2, u"***Error*** Usage: GetKalaBala nplanet ",
        u"***Error GetKalaBala*** first argument must by a number ",
        u"***Error GetKalaBala*** : bad number of planet "};
    const auto read = ReadChartAndBody(ContextOf(data), interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    if (!IsPlanet(body)) return SetDoubleResult(interp, 0.0);
    const ShadbalaEntry entry = chart->GetShadbala().Get(body);
    return SetDoubleResult(interp, entry.GetComponent(kDayNightBala) +
                                       entry.GetComponent(kPakshaBala) +
                                       entry.GetComponent(kTribhagaBala) +
                                       entry.GetComponent(kLordsBala));
}

int StrengthOfHouse(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr ChartCommandWords kWords = {
        2, 2, u"***Error*** Usage: StrengthOfHouse nHouse ",
        u"***Error*** : first argument must by a number ", u"***Error*** : bad number of planet "};
    const auto read = ReadChartAndHouse(ContextOf(data), interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, house] = *read;
    return SetDoubleResult(interp, chart->GetBhavaBala().Get(house - 1).total / 60.0);
}

struct BodyPairTexts {
    const char16_t* usage;
    const char16_t* badArgument;
    const char16_t* prefix;
    const char16_t* badBody;
};

// The checks HAspectedBy and HFriendShip share: the current chart, two bodies and one of -rasi
// and -nav. The chart; null after the error path.
const HoroscopeRecord* ReadBodyPair(TclContext& context, Tcl_Interp* interp, int objc,
                                    Tcl_Obj* const objv[], const BodyPairTexts& texts,
                                    int* aspected, int* aspecting, bool* navamsa) {
    const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return nullptr;
    if (objc != 3 && objc != 4) {
        SetScriptError(context, interp, texts.usage);
        return nullptr;
    }
    if (!ReadInt(objv[1], aspected) || !ReadInt(objv[2], aspecting)) {
        SetScriptError(context, interp, texts.usage);
        return nullptr;
    }
    uint32_t flags;
    if (!ReadSwitches(context, interp, objc, objv, 3, {u"-nav", u"-rasi"}, texts.badArgument,
                      &flags))
        return nullptr;
    if (!CheckSwitchRules(context, interp, flags, texts.prefix,
                          {{SwitchRule::kNoneOf, 1 | 2, kRasiOrNavText}}))
        return nullptr;
    if (!InUnsignedRange(*aspected, 0, kBodyTableSize - 1) ||
        !InUnsignedRange(*aspecting, 0, kBodyTableSize - 1)) {
        SetScriptError(context, interp, texts.badBody);
        return nullptr;
    }
    *navamsa = (flags & 1) != 0;
    return chart;
}

const HinduAspectList* HinduAspects(const TclContext& context) {
    return context.hinduAspects.get();
}

int HAspectedBy(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    int aspected, aspecting;
    bool navamsa;
    const HoroscopeRecord* chart =
        ReadBodyPair(context, interp, objc, objv,
                     {u"*** Error *** Usage: HAspectedBy np_aspected np_aspecting -rasi|-nav",
                      u"***Error***\"HAspectedBy\": bad argument %s",
                      u"***Error***\"HAspectedBy\": ", u"*** Error *** Bad number of planet "},
                     &aspected, &aspecting, &navamsa);
    if (chart == nullptr) return TCL_ERROR;
    const BodyPositionTable positions = chart->GetSiderealPositions();
    const bool aspect = HinduAspectOnBody(aspected, aspecting, &positions, &positions, navamsa,
                                          HinduAspects(context), {}, nullptr);
    return SetIntResult(interp, aspect ? 1 : 0);
}

int HFriendShip(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    int aspected, aspecting;
    bool navamsa;
    const HoroscopeRecord* chart = ReadBodyPair(
        context, interp, objc, objv,
        {u"*** Error *** Usage: HFriendShip np_aspected np_aspecting -rasi|-nav ",
         u"***Error***\"HFriendShip\": bad argument %s", u"***Error***\"HFriendShip\": ",
         u"*** Error HFriendShip *** Bad number of planet "},
        &aspected, &aspecting, &navamsa);
    if (chart == nullptr) return TCL_ERROR;
    return SetIntResult(interp, chart->GetRelationships().Get(aspected, aspecting, navamsa ? 1 : 0));
}

int NumberOfBindus(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return TCL_ERROR;
    if (objc != 3 && objc != 4)
        return SetScriptError(context, interp, u"Usage: NumberOfBindus nsign nasthaka {-BR|-AR}");
    // Scripts rely on "-AR" (and no switch) giving byte 0, the count before the reductions.
    bool raw = true;
    if (objc == 4) {
        const std::u16string_view word = WordText(objv[3]);
        if (word == u"-BR")
            raw = false;
        else if (word != u"-AR")
            return SetScriptError(context, interp,
                                  u"Error: NumberOfBindus: third argument must be -BR or -AR ");
    }
    int sign, slot;
    if (!ReadInt(objv[1], &sign) || !InUnsignedRange(sign, 0, kSignCount - 1))
        return SetScriptError(context, interp,
                              u"Error: NumberOfBindus: first argument nsign must be from 0 to 11 ");
    if (!ReadInt(objv[2], &slot) || !InUnsignedRange(slot, 0, kPlanetCount - 1))
        return SetScriptError(
            context, interp,
            u"Error: NumberOfBindus: second argument nashtaka must be from 0 to 6, Sun to Saturn ");
    return SetIntResult(interp,
                        static_cast<int8_t>(chart->GetAshtakavarga().Get(sign, slot, raw)));
}

int HQualityOfPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return TCL_ERROR;
    constexpr char16_t kUsage[] = u"*** Error *** Usage: HQualityOfPlanet n_planet n_crosschecking ";
    if (objc != 3) return SetScriptError(context, interp, kUsage);
    int body, column;
    if (!ReadInt(objv[1], &body) || !ReadInt(objv[2], &column))
        return SetScriptError(context, interp, kUsage);
    if (!InUnsignedRange(body, 0, kBodyTableSize - 1))
        return SetScriptError(
            context, interp,
            u"*** Error *** HQualityOfPlanet: Bad number of planet as first argument ");
    if (!InUnsignedRange(column, 0, kQualityColumns - 1))
        return SetScriptError(
            context, interp,
            u"*** Error *** HQualityOfPlanet: Bad number of crosschecking as second argument ");
    return SetIntResult(interp, chart->GetQualities().Get(body, column));
}

int HQualityOfAspect(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return TCL_ERROR;
    constexpr char16_t kUsage[] =
        u"*** Error *** Usage: HQualityOfAspect np_aspected np_aspecting n_crosschecking ";
    if (objc != 4) return SetScriptError(context, interp, kUsage);
    int aspected, aspecting, column;
    if (!ReadInt(objv[1], &aspected) || !ReadInt(objv[2], &aspecting) ||
        !ReadInt(objv[3], &column))
        return SetScriptError(context, interp, kUsage);
    if (!InUnsignedRange(aspected, 0, kBodyTableSize - 1))
        return SetScriptError(
            context, interp,
            u"*** Error *** HQualityOfPlanet: Bad number of planet as first argument ");
    if (!InUnsignedRange(aspecting, 0, kBodyTableSize - 1))
        return SetScriptError(
            context, interp,
            u"*** Error *** HQualityOfPlanet: Bad number of planet as second argument ");
    if (!InUnsignedRange(column, 0, kQualityColumns - 1))
        return SetScriptError(
            context, interp,
            u"*** Error *** HQualityOfPlanet: Bad number of crosschecking as third argument ");
    int8_t quality = kNoQuality;
    HinduAspectQuality(aspected, aspecting, column, chart, HinduAspects(context), &quality);
    return SetIntResult(interp, quality);
}

constexpr CommandRow kRows[] = {
    {"YearLord", YearLord},
    {"MonthLord", MonthLord},
    {"DayLord", DayLord},
    {"HourLord", HourLord},
    {"StrengthOfPlanet", StrengthOfPlanet},
    {"GetKalaBala", GetKalaBala},
    {"StrengthOfHouse", StrengthOfHouse},
    {"HAspectedBy", HAspectedBy},
    {"HFriendShip", HFriendShip},
    {"NumberOfBindus", NumberOfBindus},
    {"HQualityOfPlanet", HQualityOfPlanet},
    {"HQualityOfAspect", HQualityOfAspect},
};

}  // namespace

std::span<const CommandRow> IndianCommands() {
    return kRows;
}

}  // namespace kv
