// Ayanamsa, Aya2JDET, ZeroJDET, DateUT2JD, JD2UTDate, D2R, R2D, EpsilonAngleEOD, SiderealTime,
// MeanRASunSpeed and PrimaryDirection: time scales and angles of the chart model. Julian days
// cross as plain doubles; "ET" is dynamical time (UT plus Delta T). A value the model leaves
// undefined comes back as plus infinity.

#include <cmath>
#include <string>
#include <string_view>

#include "chart/body_positions.h"
#include "chart/direction_arcs.h"
#include "chart/sidereal_time.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"
#include "util/code_page.h"
#include "util/precession.h"

namespace kv {
namespace {

// Bounds for the range checks in PrimaryDirection. HUGE_VAL is positive infinity on IEEE doubles,
// which is the result for an undefined value.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kInfinity = HUGE_VAL;

// The options' zero date, used as the ayanamsa reference when a command is given none.
const DateTime& ZeroDate(const TclContext& context) {
    return context.options->astrology.zeroDate;
}

// Letters, digits and the signs of a date text: words of these alone need no trimming and
// hold no list syntax.
bool IsPlainDateChar(char c) {
    // Only ASCII letters, digits and `- + : .` count as plain. A blank, brace, quote or apostrophe
    // makes a word go through Tcl's join.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
           c == '+' || c == ':' || c == '.';
}

// The words joined as Tcl_ConcatObj joins them (trimmed, one blank between them). Words of
// plain date characters are joined here; any other word takes Tcl's own join.
std::u16string ConcatWords(int count, Tcl_Obj* const words[]) {
    // Built up word by word while every word so far is plain. The first non-plain word throws this
    // text away and restarts with Tcl's join over all the words.
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        int length = 0;
        const char* bytes = Tcl_GetStringFromObj(words[i], &length);
        // An empty word is never plain, so it reaches Tcl_ConcatObj, which drops it instead of
        // leaving a double blank.
        bool plain = length > 0;
        for (int k = 0; k < length && plain; ++k) plain = IsPlainDateChar(bytes[k]);
        if (!plain) {
            // Tcl_ConcatObj returns an object with no references. The incr/decr pair keeps it
            // alive while its text is copied and then frees it. For example, `01/02/2000` and
            // `10h00'00"` take this path because of the apostrophe.
            Tcl_Obj* joined = Tcl_ConcatObj(count, words);
            Tcl_IncrRefCount(joined);
            text = WordText(joined);
            Tcl_DecrRefCount(joined);
            return text;
        }
        if (i > 0) text += u' ';
        text.append(bytes, bytes + length);
    }
    return text;
}

// An angle that cannot give radians becomes positive infinity rather than an error.
double RadiansOr(const AngleValue& angle) {
    double radians;
    return angle.GetRadiansTo(&radians) ? radians : kInfinity;
}

// Words first..objc-1, each followed by one blank, in the message buffer (cut at its capacity).
std::u16string_view JoinWordsInMessage(TclContext& context, int objc, Tcl_Obj* const objv[],
                                       int first) {
    // The text lives in the context's shared message buffer, so the returned view is only good
    // until that buffer is next written. Input longer than kMessageUnits is cut silently. For
    // example, words `-date 2000-01-01` give `-date 2000-01-01 ` with a trailing blank.
    context.message[0] = u'\0';
    for (int i = first; i < objc; ++i) {
        const std::u16string word(WordText(objv[i]));
        ConcatBounded(context.message, word.c_str(), TclContext::kMessageUnits);
        ConcatBounded(context.message, u" ", TclContext::kMessageUnits);
    }
    return std::u16string_view(context.message);
}

int Ayanamsa(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    // With no words, the chart's date and the options' zero date are used. With two, both are
    // Julian days in dynamical time. A single number is refused.
    if (objc != 1 && objc != 3)
        return SetScriptError(context, interp, u"***Error*** Usage: Ayanamsa [jd_et jd_zero_et] ");
    DateTime date;
    DateTime reference;
    if (objc == 1) {
        const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
        if (chart == nullptr) return TCL_ERROR;
        date = chart->GetDateUt();
        reference = ZeroDate(context);
    } else {
        double jd;
        if (!ReadDouble(objv[1], &jd))
            return SetScriptError(context, interp,
                                  u"***Error*** Usage: Ayanamsa [jd_et jd_zero_et] ");
        date.SetFromJdTT(jd);
        if (!ReadDouble(objv[2], &jd))
            return SetScriptError(context, interp,
                                  u"***Error*** Usage: Ayanamsa [jd_et jd_zero_et]");
        reference.SetFromJdTT(jd);
    }
    AngleValue ayanamsa;
    // The angle between the two dates' ayanamsas; an undefined one comes back as infinity through
    // RadiansOr.
    AyanamsaBetween(date, reference, ayanamsa);
    return SetDoubleResult(interp, RadiansOr(ayanamsa));
}

// The inverse of Ayanamsa: it looks for the date whose ayanamsa from the reference equals the
// given radians, and answers its Julian day in dynamical time.
int Aya2JDET(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc != 2 && objc != 3)
        return SetScriptError(
            context, interp,
            u"***Error*** Usage: Aya2JDET decimal_radians_ayanamsa_value [jd_zero_et] ");
    double radians;
    if (!ReadDouble(objv[1], &radians))
        return SetScriptError(context, interp,
                              u"***Error*** Usage: Aya2JDET cannot get double from first parameter ");
    DateTime reference;
    if (objc == 3) {
        double jd;
        if (!ReadDouble(objv[2], &jd))
            return SetScriptError(
                context, interp,
                u"***Error*** Usage: Aya2JDET cannot get double from second parameter ");
        reference.SetFromJdTT(jd);
    } else {
        // The default reference is rebuilt from the zero date's dynamical Julian day, the same
        // scale as an explicit second argument.
        reference.SetFromJdTT(ZeroDate(context).GetJdTT());
    }
    DateTime found;
    if (!DateForAyanamsa(AngleValue(radians, AngleUnit::Radians), reference, found))
        return SetScriptError(context, interp,
                              u"***Error*** Aya2JDET: cannot compute year from ayanamsa value ");
    return SetDoubleResult(interp, found.GetJdTT());
}

int ZeroJDET(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    TclContext& context = ContextOf(data);
    // Takes no words; it answers the options' zero date as a Julian day in dynamical time.
    if (objc != 1) return SetScriptError(context, interp, u"***Error*** Usage ZeroJDET ");
    return SetDoubleResult(interp, ZeroDate(context).GetJdTT());
}

int DateUT2JD(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    // At least two words after the name are needed even without `-ET`, so a date given as one word
    // is refused.
    if (objc < 3)
        return SetScriptError(context, interp,
                              u"***Error*** Usage: DateUT2JD [-ET] MM/DD/YYYY HHhMM'SS\" ");
    // `-ET` is only recognised as the first word, and case counts; in any other place it becomes
    // part of the date text.
    const bool dynamical = WordText(objv[1]) == u"-ET";
    const int first = dynamical ? 2 : 1;
    const std::u16string text = ConcatWords(objc - first, objv + first);
    DateTime date;
    if (!date.SetFromText(TextString(text.c_str())))
        return SetScriptError(context, interp, u"***Error*** DateUT2JD can't get date ");
    // With `-ET` the Julian day is in dynamical time (UT plus Delta T), otherwise in UT.
    return SetDoubleResult(interp, dynamical ? date.GetJdTT() : date.GetJd());
}

int JD2UTDate(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc != 3)
        return SetScriptError(context, interp,
                              u"***Error*** Usage: JD2UTDate jd_decimal_value -ET|-UT ");
    double jd;
    if (!ReadDouble(objv[1], &jd))
        return SetScriptError(context, interp,
                              u"*** Error JD2UTDate *** errror parsing jd first argument ");
    constexpr char16_t kBadSwitch[] = u"*** Error JD2UTDate *** errror parsing second argument ";
    uint32_t flags;
    // The switches are matched without regard to ASCII case. Bit 0 of the mask stands for `-ET`,
    // the first in the list, and selects reading the number as dynamical time.
    if (!ReadSwitches(context, interp, objc, objv, 2, {u"-ET", u"-UT"}, kBadSwitch, &flags,
                      SwitchCase::kIgnoreAsciiCase))
        return TCL_ERROR;
    // A zero mask means no switch was found, and it is refused with the same text as a bad one.
    if (flags == 0) return SetScriptError(context, interp, kBadSwitch);
    DateTime date;
    const bool ok = (flags & 1) ? date.SetFromJdTT(jd) : date.SetFromJd(jd);
    // A date that cannot be built or is not valid gives the text ERROR as a normal result, not a
    // script error.
    if (!ok || !date.IsValid()) return SetTextResult(interp, u"ERROR");
    return SetTextResult(interp, date.ToIsoText().View());
}

// Reads exactly one number and multiplies it by the factor; D2R and R2D differ only in their texts
// and factor.
int ScaleCommand(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[],
                 const char16_t* usage, const char16_t* notDouble, double factor) {
    TclContext& context = ContextOf(data);
    if (objc != 2) return SetScriptError(context, interp, usage);
    double x;
    if (!ReadDouble(objv[1], &x)) return SetScriptError(context, interp, notDouble);
    return SetDoubleResult(interp, x * factor);
}

int D2R(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // The factor is pi/180, so `D2R 180` gives about 3.14159.
    return ScaleCommand(data, interp, objc, objv, u"*** Error *** Usage: D2R number ",
                        u"*** Error D2R *** cannot get double ", 0.017453292519943295);
}

int R2D(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // The factor is 180/pi, the inverse of D2R's.
    return ScaleCommand(data, interp, objc, objv, u"*** Error *** Usage: R2D number ",
                        u"*** Error R2D *** cannot get double ", 57.29577951308232);
}

int EpsilonAngleEOD(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    DateTime date;
    if (objc == 1) {
        const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
        if (chart == nullptr) return TCL_ERROR;
        date = chart->GetDateUt();
        // A chart whose date is not valid gives infinity instead of an error.
        if (!date.IsValid()) return SetDoubleResult(interp, kInfinity);
    } else {
        // Everything after the first `-date` in the joined words is read as the date; words before
        // it are ignored. For example, `-date 2000-01-01 12:00:00` leaves ` 2000-01-01 12:00:00 `
        // for SetFromText.
        const std::u16string_view text = JoinWordsInMessage(context, objc, objv, 1);
        const size_t at = text.find(u"-date");
        if (at == std::u16string_view::npos)
            return SetScriptError(context, interp,
                                  u"*** Error *** EpsilonAngleEOD missing date ");
        // 5 is the length of `-date`.
        const std::u16string dateText(text.substr(at + 5));
        if (!date.SetFromText(TextString(dateText.c_str())))
            return SetScriptError(context, interp,
                                  u"*** Error *** EpsilonAngleEOD date is not valid ");
    }
    // The mean obliquity is taken at the date's Julian day in dynamical time, even though the
    // chart's date is read as UT.
    return SetDoubleResult(interp, MeanObliquity(date.GetJdTT()));
}

int SiderealTime(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc == 1) {
        const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
        if (chart == nullptr) return TCL_ERROR;
        return SetDoubleResult(interp, RadiansOr(chart->GetSiderealTime()));
    }
    // Besides the name, at least a date word, the switch and an angle word are needed. Without
    // words the chart's own sidereal time is answered instead.
    if (objc < 4)
        return SetScriptError(context, interp,
                              u"*** Error *** Usage: SiderealTime [YYYY-MM-DD HH:MM:SS "
                              u"-place_longitude HHhMM'SS\" E/W] ");
    constexpr std::u16string_view kLongitudeSwitch = u"-place_longitude";
    const std::u16string_view text = JoinWordsInMessage(context, objc, objv, 1);
    const size_t at = text.find(kLongitudeSwitch);
    if (at == std::u16string_view::npos)
        return SetScriptError(context, interp,
                              u"*** Error *** SiderealTime cannot find -place_longitude option. ");
    // The joined text is split at the switch: what comes before it is the date and what comes
    // after it is the longitude. For example, `2000-01-01 12:00:00 -place_longitude 2h20'00" E`
    // gives the date `2000-01-01 12:00:00 ` and the angle ` 2h20'00" E `.
    const std::u16string angleText(text.substr(at + kLongitudeSwitch.size()));
    const std::u16string dateText(text.substr(0, at));
    AngleValue longitude;
    if (!longitude.SetFromText(angleText.c_str()))
        return SetScriptError(
            context, interp,
            u"*** Error *** SiderealTime invalid argument after -place_longitude ");
    DateTime date;
    if (!date.SetFromText(TextString(dateText.c_str())))
        return SetScriptError(context, interp,
                              u"*** Error *** SiderealTime cannot find date/hour from string ");
    double radians;
    // A longitude that parses but has no radian value is refused before the sidereal time is
    // computed.
    if (!longitude.GetRadiansTo(&radians))
        return SetScriptError(
            context, interp,
            u"*** Error *** SiderealTime cannot get radians value of place longitude");
    AngleValue time;
    return SetDoubleResult(interp, RadiansOr(LocalSiderealTime(time, date, longitude)));
}

int MeanRASunSpeed(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    TclContext& context = ContextOf(data);
    // ChartWithoutWords refuses any word after the name and needs a current chart; the speed is
    // taken at the chart's date.
    const HoroscopeRecord* chart =
        ChartWithoutWords(context, interp, objc, u"*** Error *** Usage: MeanRASunSpeed");
    if (chart == nullptr) return TCL_ERROR;
    return SetDoubleResult(interp, RadiansOr(ComputeMeanRaSunSpeed(chart->GetDateUt())));
}

int PrimaryDirection(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc != 9)
        return SetScriptError(
            context, interp,
            u"*** Error *** Usage: PrimaryDirection longitudeA_rads latitudeA_rads "
            u"longitudeB_rads latitudeB_rads place_latitude_rads sidereal_time_rads epsilon_rads "
            u"mean_sun_ra_speed_rads");
    // The four ranges below: [0, 2pi[, ]-pi/2, pi/2[, ]0, pi/2[ and any value.
    enum Range { kFullTurn, kOpenQuarter, kOpenPositiveQuarter, kAny };
    struct Argument {
        const char16_t* notDouble;
        Range range;
        const char16_t* outOfRange;
    };
    static constexpr Argument kArguments[8] = {
        {u"*** Error *** PrimaryDirection: cannot get double longitudeA ", kFullTurn,
         u"*** Error *** PrimaryDirection: longitudeA must by between [0, 2Pi[ "},
        {u"*** Error *** PrimaryDirection: cannot get double latitudeA ", kOpenQuarter,
         u"*** Error *** PrimaryDirection: latitudeA must be between ]-pi/2, pi/2[ "},
        {u"*** Error *** PrimaryDirection: cannot get double longitudeB ", kFullTurn,
         u"*** Error *** PrimaryDirection: longitudeB must by between [0, 2Pi[ "},
        {u"*** Error *** PrimaryDirection: cannot get double latitudeB ", kOpenQuarter,
         u"*** Error *** PrimaryDirection: latitudeB must be between ]-pi/2, pi/2[ "},
        {u"*** Error *** PrimaryDirection: cannot get double place_latitude_rads ", kOpenQuarter,
         u"*** Error *** PrimaryDirection: place_latitude_rads must be between ]-pi/2, pi/2[ "},
        {u"*** Error *** PrimaryDirection: cannot get double sidereal_time_rads ", kFullTurn,
         u"*** Error *** PrimaryDirection: sidereal_time_rads must be between [0, 2Pi[ "},
        {u"*** Error *** PrimaryDirection: cannot get double epsilon_rads ",
         kOpenPositiveQuarter,
         u"*** Error *** PrimaryDirection: epsilon_rads must be as a mininum between ]0, Pi/2[ "},
        {u"*** Error *** PrimaryDirection: cannot get double mean_sun_ra_speed_rads ", kAny,
         nullptr},
    };
    double x[8];
    // Each number is read and range-checked in word order, and the first failure is reported. For
    // example, a longitudeA of 6.3 is above 2pi (about 6.2832) and is refused before any later
    // word is read.
    for (int i = 0; i < 8; ++i) {
        const Argument& a = kArguments[i];
        if (!ReadDouble(objv[i + 1], &x[i])) return SetScriptError(context, interp, a.notDouble);
        bool inRange = true;
        switch (a.range) {
            case kFullTurn: inRange = x[i] >= 0.0 && x[i] < kTwoPi; break;
            case kOpenQuarter: inRange = x[i] > -kHalfPi && x[i] < kHalfPi; break;
            case kOpenPositiveQuarter: inRange = x[i] > 0.0 && x[i] < kHalfPi; break;
            case kAny: break;
        }
        if (!inRange) return SetScriptError(context, interp, a.outOfRange);
    }
    double arc;
    // The words come as place latitude then sidereal time, but the third group is built as
    // sidereal time, place latitude, epsilon, so x[5] comes before x[4]. The last number, the mean
    // Sun speed, is passed on its own.
    if (!PrimaryDirectionArc(&arc, {x[0], x[1]}, {x[2], x[3]}, {x[5], x[4], x[6]}, x[7]))
        return SetScriptError(
            context, interp,
            u"*** Error *** PrimaryDirection: error computing age of the direction ");
    return SetDoubleResult(interp, arc);
}

// Rows may be in any order; the command table places each one by its name.
constexpr CommandRow kRows[] = {
    {"Ayanamsa", Ayanamsa},
    {"Aya2JDET", Aya2JDET},
    {"ZeroJDET", ZeroJDET},
    {"DateUT2JD", DateUT2JD},
    {"JD2UTDate", JD2UTDate},
    {"D2R", D2R},
    {"R2D", R2D},
    {"EpsilonAngleEOD", EpsilonAngleEOD},
    {"SiderealTime", SiderealTime},
    {"MeanRASunSpeed", MeanRASunSpeed},
    {"PrimaryDirection", PrimaryDirection},
};

}  // namespace

std::span<const CommandRow> DateCommands() {
    return kRows;
}

}  // namespace kv
