// Name, FirstName, Aka, Sex, Rodden, BirthCity, BirthCounty, BirthState, BirthCountry, BirthTZ,
// BirthDateHourUT, LongitudeOfBirthPlace and LatitudeOfBirthPlace: the person, place and moment
// of birth of the current chart. They only read.

#include "chart/horoscope_record.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"

namespace kv {
namespace {

// A reader of the current chart for a command that takes no word.
using ChartRead = int (*)(TclContext& context, Tcl_Interp* interp, const HoroscopeRecord& chart);

// Shared path for the commands that take no word. ChartWithoutWords sets the error when there is
// no chart or any extra word, and only then is the reader called with the chart.
int ChartFact(ClientData data, Tcl_Interp* interp, int objc, const char16_t* usage,
              ChartRead read) {
    TclContext& context = ContextOf(data);
    const HoroscopeRecord* chart = ChartWithoutWords(context, interp, objc, usage);
    if (chart == nullptr) return TCL_ERROR;
    return read(context, interp, *chart);
}

int Name(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    // Lambdas without captures convert to the ChartRead function pointer.
    return ChartFact(data, interp, objc, u"***Error*** Name need no parameter ",
                     [](TclContext&, Tcl_Interp* interp, const HoroscopeRecord& chart) {
                         // The person's last name.
                         return SetTextResult(interp, chart.GetPerson().GetLastName().View());
                     });
}

int FirstName(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    // The usage text is passed as written, and it is the error text scripts receive.
    return ChartFact(data, interp, objc, u"***Error*** FirtsName need no parameter ",
                     [](TclContext&, Tcl_Interp* interp, const HoroscopeRecord& chart) {
                         return SetTextResult(interp, chart.GetPerson().GetFirstName().View());
                     });
}

int Aka(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return ChartFact(data, interp, objc, u"***Error*** Aka need no parameter ",
                     [](TclContext&, Tcl_Interp* interp, const HoroscopeRecord& chart) {
                         return SetTextResult(interp, chart.GetPerson().GetAka().View());
                     });
}

int Sex(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return ChartFact(data, interp, objc, u"***Error*** Sex need no parameter ",
                     [](TclContext&, Tcl_Interp* interp, const HoroscopeRecord& chart) {
                         // Each known sex gives one letter.
                         switch (chart.GetPerson().GetSex()) {
                             case Person::kNeutral:
                                 return SetTextResult(interp, u"N");
                             case Person::kMale:
                                 return SetTextResult(interp, u"M");
                             case Person::kFemale:
                                 return SetTextResult(interp, u"F");
                             // Any other value gives ? rather than an error.
                             default:
                                 return SetTextResult(interp, u"?");
                         }
                     });
}

int Rodden(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return ChartFact(data, interp, objc, u"***Error*** Rodden need no parameter ",
                     [](TclContext&, Tcl_Interp* interp, const HoroscopeRecord& chart) {
                         // The Rodden rating in its own text form.
                         return SetTextResult(interp, chart.GetRodden().ToText().View());
                     });
}

int BirthCity(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return ChartFact(data, interp, objc, u"***Error*** BirthCity need no parameter ",
                     [](TclContext&, Tcl_Interp* interp, const HoroscopeRecord& chart) {
                         return SetTextResult(interp, chart.GetBirthPlace().GetCity().View());
                     });
}

int BirthCounty(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return ChartFact(data, interp, objc, u"***Error*** BirthCounty need no parameter ",
                     [](TclContext&, Tcl_Interp* interp, const HoroscopeRecord& chart) {
                         return SetTextResult(interp, chart.GetBirthPlace().GetCounty().View());
                     });
}

int BirthState(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return ChartFact(data, interp, objc, u"***Error*** BirthState need no parameter ",
                     [](TclContext&, Tcl_Interp* interp, const HoroscopeRecord& chart) {
                         // State and country come from the chart itself, while city and county
                         // come from its birth place.
                         return SetTextResult(interp, chart.GetState().View());
                     });
}

int BirthCountry(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return ChartFact(data, interp, objc, u"***Error*** BirthCountry need no parameter ",
                     [](TclContext&, Tcl_Interp* interp, const HoroscopeRecord& chart) {
                         return SetTextResult(interp, chart.GetCountry().View());
                     });
}

int BirthTZ(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return ChartFact(data, interp, objc, u"***Error*** BirthTZ need no parameter ",
                     [](TclContext&, Tcl_Interp* interp, const HoroscopeRecord& chart) {
                         // Given as an integer result.
                         return SetIntResult(interp, chart.GetBirthPlace().GetTimeZoneIndex());
                     });
}

int BirthDateHourUT(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return ChartFact(
        data, interp, objc, u"*** Error *** BirthDateHourUT needs no parameters ",
        [](TclContext& context, Tcl_Interp* interp, const HoroscopeRecord& chart) {
            // Written into the run's shared message buffer with one unit held back. When the date
            // cannot be written as text, the command fails instead of returning a partial text.
            if (!chart.GetDateUt().ToIsoText(context.message, TclContext::kMessageUnits - 1))
                return SetScriptError(context, interp,
                                      u"*** Error *** BirthDateHourUT cannot find date/hour ");
            return SetTextResult(interp, context.message);
        });
}

// ---- The place's angles ----

int LongitudeOfBirthPlace(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return TCL_ERROR;
    constexpr char16_t kUsage[] =
        u"*** Error *** Usage: LongitudeOfBirthPlace [-degrees] [-noformat] ";
    // At most two switch words may follow the command name.
    if (objc > 3) return SetScriptError(context, interp, kUsage);
    // Each word one of the two switches, in any order, repeats allowed; nothing else, not even
    // an empty word.
    bool degrees = false, noFormat = false;
    // "-noformat -degrees" and "-degrees -noformat" mean the same thing; "-degrees -degrees" is
    // accepted and means the same as "-degrees".
    for (int w = 1; w < objc; ++w) {
        const std::u16string_view word = WordText(objv[w]);
        if (word == u"-degrees")
            degrees = true;
        else if (word == u"-noformat")
            noFormat = true;
        else
            return SetScriptError(context, interp, kUsage);
    }
    // A copy, so the conversion below leaves the chart's value as it is.
    AngleValue longitude = chart->GetBirthPlace().GetLongitude();
    // A value without unit becomes undefined; its texts and numbers say so.
    static_cast<void>(degrees ? longitude.ConvertToDegrees() : longitude.ConvertToHours());
    // With -noformat, the number in the chosen unit is returned as a double; otherwise a formatted
    // text is returned.
    if (noFormat)
        return SetDoubleResult(interp, degrees ? longitude.GetDegrees() : longitude.GetHours());
    // The text is formatted into the shared message buffer, which then becomes the result.
    if (degrees)
        longitude.ToDegreesText(context.message, TclContext::kMessageUnits, 2);
    else
        longitude.ToHoursText(context.message, TclContext::kMessageUnits, 2);
    return SetTextResult(interp, context.message);
}

int LatitudeOfBirthPlace(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    const HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return TCL_ERROR;
    // Only a single word, exactly -noformat, is accepted; any other word, or a second one, is a
    // usage error.
    if (objc > 2 || (objc == 2 && WordText(objv[1]) != u"-noformat"))
        return SetScriptError(context, interp,
                              u"*** Error *** Usage: LatitudeOfBirthPlace [-noformat] ");
    // The latitude is given only in degrees, with no hours form.
    const AngleValue latitude = chart->GetBirthPlace().GetLatitude();
    // Raw degrees as a double.
    if (objc == 2) return SetDoubleResult(interp, latitude.GetDegrees());
    // The text form is written into the shared message buffer.
    latitude.ToDegreesText(context.message, TclContext::kMessageUnits - 1, 2);
    return SetTextResult(interp, context.message);
}

// Pairs each script command name with its handler.
constexpr CommandRow kRows[] = {
    {"Name", Name},
    {"FirstName", FirstName},
    {"Aka", Aka},
    {"Sex", Sex},
    {"Rodden", Rodden},
    {"LongitudeOfBirthPlace", LongitudeOfBirthPlace},
    {"LatitudeOfBirthPlace", LatitudeOfBirthPlace},
    {"BirthDateHourUT", BirthDateHourUT},
    {"BirthCounty", BirthCounty},
    {"BirthCity", BirthCity},
    {"BirthTZ", BirthTZ},
    {"BirthState", BirthState},
    {"BirthCountry", BirthCountry},
};

}  // namespace

// Returns the table as a span over static storage.
std::span<const CommandRow> BirthDataCommands() {
    return kRows;
}

}  // namespace kv
