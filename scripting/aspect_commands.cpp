// GetAspectPP and GetAspectPH: the aspects of the user's list that two bodies, or a body and a
// house cusp, of the current chart form. Each recognised aspect adds four elements to a flat
// list: its name, its angle and orb in degrees, and the separation in degrees.

#include "chart/horoscope_record.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"
#include "settings/aspect_list.h"

namespace kv {
namespace {

// Appends the aspects of the run's list that test() recognises, in list order, to a new list.
template <typename Test>
int AspectListResult(const TclContext& context, Tcl_Interp* interp, Test test) {
    // Built before the loop, so a missing or empty aspect list gives an empty Tcl list, not an
    // error.
    Tcl_Obj* list = Tcl_NewListObj(0, nullptr);
    const AspectList* aspects = context.aspects;
    // The run may have no aspect list; the null test then ends the loop at once.
    for (int i = 0; aspects != nullptr && i < aspects->GetCount(); ++i) {
        const AspectDef* aspect = aspects->GetAt(i);
        // Filled by test() for an aspect it recognises; intensity is not put in the result.
        AngleValue separation;
        uint8_t intensity = 0;
        if (aspect == nullptr || !test(*aspect, separation, intensity)) continue;
        // Four elements per aspect, in this order, so a script reads the list in strides of four.
        // For example, an aspect of 120 with orb 4 at a separation of 120.5 gives its name, 120.0,
        // 4.0 and 120.5.
        Tcl_Obj* const elements[] = {NewTextObj(aspect->GetName().View()),
                                     Tcl_NewDoubleObj(aspect->angle.GetDegrees()),
                                     Tcl_NewDoubleObj(aspect->orb.GetDegrees()),
                                     Tcl_NewDoubleObj(separation.GetDegrees())};
        // The list is new and unshared, so the appends need no interpreter for errors.
        for (Tcl_Obj* element : elements) Tcl_ListObjAppendElement(nullptr, list, element);
    }
    Tcl_SetObjResult(interp, list);
    return TCL_OK;
}

// Checks run in a fixed order: current chart, word count, each word a number, each number in
// range, then distinct bodies. Only the first failure is reported.
int GetAspectPP(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return TCL_ERROR;
    if (objc != 3) return SetScriptError(context, interp, u"***Error*** Usage: GetAspecPP np1 np2 ");
    int first, second;
    if (!ReadInt(objv[1], &first))
        return SetScriptError(context, interp, u"***Error*** : parameter 1 must by a number ");
    if (!ReadInt(objv[2], &second))
        return SetScriptError(context, interp, u"***Error*** : parameter 2 must by a number ");
    // The bounds are inclusive, and negatives such as -1 are rejected.
    if (!InUnsignedRange(first, 0, kBodyTableSize - 1))
        return SetScriptError(context, interp, u"***Error*** : parameter 1 is out of range ");
    if (!InUnsignedRange(second, 0, kBodyTableSize - 1))
        return SetScriptError(context, interp, u"***Error*** : parameter 2 is out of range ");
    // A body paired with itself is refused rather than reported as a conjunction.
    if (first == second)
        return SetScriptError(context, interp,
                              u"***Error*** : parameter 1 must be different from paramerer 2 ");
    // One copy of the tropical positions serves both bodies.
    const BodyPositionTable positions = chart->GetTropicalPositions();
    const BodyPosition a = positions.Get(first);
    const BodyPosition b = positions.Get(second);
    return AspectListResult(context, interp,
                            [&](const AspectDef& aspect, AngleValue& separation, uint8_t& intensity) {
                                return aspect.TestBodies(a, b, separation, intensity);
                            });
}

int GetAspectPH(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return TCL_ERROR;
    if (objc != 3) return SetScriptError(context, interp, u"***Error*** Usage: GetAspecPH np nh ");
    int body, house;
    if (!ReadInt(objv[1], &body))
        return SetScriptError(context, interp, u"***Error*** : parameter 1 must by a number ");
    if (!ReadInt(objv[2], &house))
        return SetScriptError(context, interp, u"***Error*** : parameter 2 must by a number ");
    if (!InUnsignedRange(body, 0, kBodyTableSize - 1))
        return SetScriptError(context, interp, u"***Error*** : parameter 1 np is out of range ");
    // Scripts number the houses from 1 to kHouseCount.
    if (!InUnsignedRange(house, 1, kHouseCount))
        return SetScriptError(context, interp, u"***Error*** : parameter 2 nh is out of range ");
    const BodyPosition a = chart->GetTropicalPositions().Get(body);
    // The cusp table is indexed from 0, so house 1 is entry 0.
    const CuspEntry cusp = chart->GetTropicalCusps().Get(house - 1);
    return AspectListResult(context, interp,
                            [&](const AspectDef& aspect, AngleValue& separation, uint8_t& intensity) {
                                return aspect.TestBodyCusp(a, cusp, separation, intensity);
                            });
}

// Pairs each script command name with its handler.
constexpr CommandRow kRows[] = {
    {"GetAspectPP", GetAspectPP},
    {"GetAspectPH", GetAspectPH},
};

}  // namespace

// The span views a static array, which is valid for the whole program.
std::span<const CommandRow> AspectCommands() {
    return kRows;
}

}  // namespace kv
