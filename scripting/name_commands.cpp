// NameOfPlanet, NameOfSub, NameOfSign, ToZ360 and FormatSignLongitude: names and angle texts
// of numbers. None of them needs a chart.

#include "chart/vargas.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"
#include "settings/chart_names.h"
#include "util/angle_value.h"
#include "util/code_page.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

// Capacity handed to each name writer, to ToText and to ConcatBounded: one unit less than the
// run's message buffer holds.
constexpr int kTextUnits = TclContext::kMessageUnits - 1;

// A name of a number 0..last, written into the message buffer by name().
struct NameForm {
    // Error text set when the command is not given exactly one word.
    const char16_t* usage;
    // Highest accepted number; the lowest is always 0, so a negative number or one above last gets
    // outOfRange.
    int last;
    const char16_t* outOfRange;
    // Writes the name of an accepted number into a buffer of the given capacity; a plain function
    // or a capture-less lambda fits this pointer.
    void (*name)(int number, char16_t* buffer, int capacity);
};

// Shared body of the three name commands. The checks run in a fixed order (word count, integer
// read, range), so 'NameOfPlanet x' gets the number text before any range check. The name is
// written into the run's message buffer, and that buffer becomes the text result.
int NameOfNumber(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[],
                 const NameForm& form) {
    TclContext& context = ContextOf(data);
    // objc counts the command word too, so 2 means exactly one argument.
    if (objc != 2) return SetScriptError(context, interp, form.usage);
    int number;
    if (!ReadInt(objv[1], &number))
        return SetScriptError(context, interp, u"***Error*** : must by a number ");
    // With last 17 for bodies, both -1 and 18 fail here.
    if (!InUnsignedRange(number, 0, form.last))
        return SetScriptError(context, interp, form.outOfRange);
    form.name(number, context.message, kTextUnits);
    return SetTextResult(interp, context.message);
}

int NameOfPlanet(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr NameForm kForm = {
        u"***Error**** Usage: NameOfPlanet nplanet ", kBodyTableSize - 1,
        u"***Error*** : bad number of planet ",
        [](int body, char16_t* buffer, int capacity) {
            BodyNameFrench(body, buffer, capacity, false);
        }};
    return NameOfNumber(data, interp, objc, objv, kForm);
}

int NameOfSub(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // VargaLabel already has the writer's signature, so it is used directly; numbers 0 to
    // kVargaKindCount - 1 are accepted, which is 0 to 12 in the tests.
    static constexpr NameForm kForm = {u"***Error**** Usage: NameOfSub nsub ",
                                       kVargaKindCount - 1, u"***Error*** : bad number of sub ",
                                       VargaLabel};
    return NameOfNumber(data, interp, objc, objv, kForm);
}

int NameOfSign(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // An out-of-range sign is reported with the body text.
    static constexpr NameForm kForm = {u"***Error*** Usage: NameOfSign nsign ", kSignCount - 1,
                                       u"***Error*** : bad number of planet ", SignName};
    return NameOfNumber(data, interp, objc, objv, kForm);
}

// ---- Angles ----

int ToZ360(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc != 2) return SetScriptError(context, interp, u"*** Error *** Usage: ToZ360 number ");
    double x;
    if (!ReadDouble(objv[1], &x))
        return SetScriptError(context, interp, u"*** Error ToZ360 *** cannot get double ");
    // Mod360 folds -30 to 330, and both 720 and 360 to 0. No range check follows, so 'ToZ360 Inf'
    // returns Inf rather than an error.
    return SetDoubleResult(interp, Mod360(x));
}

int FormatSignLongitude(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc != 2)
        return SetScriptError(context, interp,
                              u"*** Error *** Usage: FormatSignLongitude longitude_degrees ");
    // One text serves both an unreadable word and a longitude that cannot be folded.
    constexpr char16_t kNotADouble[] = u"*** Error FormatSignLongitude *** cannot get double ";
    double x;
    if (!ReadDouble(objv[1], &x)) return SetScriptError(context, interp, kNotADouble);
    // Infinity gives no longitude in [0, 360).
    const double y = Mod360(x);
    // The negated test also catches NaN, for which every comparison is false.
    if (!(y >= 0.0 && y < 360.0)) return SetScriptError(context, interp, kNotADouble);
    // y is non-negative here, so the cast rounds down. 45.5 / 30 gives 1 (Taurus) with 15.5
    // degrees left; -10 folds to 350, giving sign 11 with 20 degrees.
    const int sign = static_cast<int>(y / 30.0);
    AngleValue within;
    static_cast<void>(within.SetDegrees(y - 30.0 * sign));  // finite: always set
    // The sign index was taken from y, not from this text, so 29.999999 stays in sign 0 even if
    // its degrees round up here.
    within.ToText(context.message, kTextUnits, 2);
    char16_t name[32];
    SignName(sign, name, 32);
    // Both appends are limited to the same capacity as the degree text.
    ConcatBounded(context.message, u" ", kTextUnits);
    ConcatBounded(context.message, name, kTextUnits);
    return SetTextResult(interp, context.message);
}

// Command names with their handlers; NameCommands hands out this table.
constexpr CommandRow kRows[] = {
    {"NameOfPlanet", NameOfPlanet},
    {"NameOfSub", NameOfSub},
    {"NameOfSign", NameOfSign},
    {"ToZ360", ToZ360},
    {"FormatSignLongitude", FormatSignLongitude},
};

}  // namespace

// The span views a table of static storage, so it stays valid for the whole program.
std::span<const CommandRow> NameCommands() {
    return kRows;
}

}  // namespace kv
