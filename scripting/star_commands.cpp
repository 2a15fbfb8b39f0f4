// GetStarsCount, NameOfStar, CommentOfStar, IdOfStar, IdStar2Num, StarConjunctionWith and
// IdStarConjunctionWithPlanet: the application's star catalogue and the stars in conjunction
// with the current chart's bodies.

#include <string_view>

#include "chart/horoscope_record.h"
#include "chart/star_conjunction.h"
#include "reports/text_buffer.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"
#include "util/code_page.h"
#include "util/shared.h"

namespace kv {
namespace {

constexpr char16_t kNotLoaded[] = u"***Error*** : NameOfStar Stars file not loaded in memory ";

const StarList* Stars(const TclContext& context) {
    return context.stars.get();
}

// A fixed-size text field up to its first null.
std::u16string_view FieldText(const char16_t* field, size_t units) {
    const std::u16string_view all(field, units);
    return all.substr(0, all.find(u'\0'));
}

int GetStarsCount(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    TclContext& context = ContextOf(data);
    if (objc != 1)
        return SetScriptError(context, interp, u"***Error*** GetStarsCount need no parameter ");
    const StarList* stars = Stars(context);
    if (stars == nullptr)
        return SetScriptError(context, interp,
                              u"***Error*** : GetStarsCount Stars file not loaded in memory ");
    return SetLongResult(interp, stars->GetCount());
}

enum class StarField { kName, kComment, kId };

struct StarFieldTexts {
    const char16_t* usage;
    const char16_t* notNumber;
    const char16_t* outOfRange;
};

template <StarField Field>
int StarFieldCommand(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[],
                     const StarFieldTexts& texts) {
    TclContext& context = ContextOf(data);
    if (objc != 2) return SetScriptError(context, interp, texts.usage);
    int index;
    if (!ReadInt(objv[1], &index)) return SetScriptError(context, interp, texts.notNumber);
    const StarList* stars = Stars(context);
    if (stars == nullptr) return SetScriptError(context, interp, kNotLoaded);
    FixedStar star;
    if (index < 0 || index >= stars->GetCount() || !stars->GetAt(index, &star))
        return SetScriptError(context, interp, texts.outOfRange);
    switch (Field) {
        case StarField::kName:
            return SetTextResult(interp, FieldText(star.name, FixedStar::kNameUnits));
        case StarField::kComment:
            return SetTextResult(interp, FieldText(star.comment, FixedStar::kCommentUnits));
        case StarField::kId: break;
    }
    return SetIntResult(interp, star.number);
}

int NameOfStar(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return StarFieldCommand<StarField::kName>(
        data, interp, objc, objv,
        {u"***Error*** Usage: NameOfStar nstar ", u"***Error*** : NameOfStar must by a number ",
         u"***Error*** : NameOfStar cannot read record, out of range "});
}

int CommentOfStar(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return StarFieldCommand<StarField::kComment>(
        data, interp, objc, objv,
        {u"***Error*** Usage: CommentOfStar nstar ",
         u"***Error*** : CommentOfStar must by a number ",
         u"***Error*** : CommentOfStar cannot read record, out of range "});
}

int IdOfStar(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    return StarFieldCommand<StarField::kId>(
        data, interp, objc, objv,
        {u"***Error*** Usage: IdOfStar nstar ", u"***Error*** : IdOfStar must by a number ",
         u"***Error*** : IdOfStar cannot read record, out of range "});
}

int IdStar2Num(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc != 2) return SetScriptError(context, interp, u"***Error*** Usage: IdStar2Num idstar ");
    long id;
    if (!ReadLong(objv[1], &id))
        return SetScriptError(context, interp,
                              u"***Error*** : IdStar2Num idstar must by a number ");
    const StarList* stars = Stars(context);
    if (stars == nullptr) return SetScriptError(context, interp, kNotLoaded);
    for (int i = 0; i < stars->GetCount(); ++i) {
        const FixedStar* star = stars->GetAt(i);
        if (star != nullptr && star->number == id) return SetLongResult(interp, i);
    }
    return SetLongResult(interp, -1);
}

// The search's warning: into the message buffer, then appended to the output and to the error
// output (the same buffer, so it stands there twice). Not an error.
void WarnNoConjunction(TclContext& context, const char16_t* text) {
    CopyBounded(context.message, text, TclContext::kMessageUnits);
    if (context.output != nullptr) context.output->Append(context.message);
    if (context.errorOutput != nullptr) context.errorOutput->Append(context.message);
}

AngleValue SiderealLongitude(const HoroscopeRecord& chart, int body) {
    return chart.GetSiderealPositions().Get(body).longitude;
}

int StarConjunctionWith(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // Bodies up to 17 are accepted, whatever the message says: scripts rely on it.
    static constexpr char16_t kBadBody[] =
        u"Error: StarConjunctionWith: first argument nplanet must be from 0 to 14 ";
    static constexpr ChartCommandWords kWords = {
        3, 3, u"Usage: StarConjunctionWith nplanet degree_orbe ", kBadBody, kBadBody};
    TclContext& context = ContextOf(data);
    const auto read = ReadChartAndBody(context, interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    double orb;
    if (!ReadDouble(objv[2], &orb))
        return SetScriptError(
            context, interp,
            u"Error: StarConjunctionWith: second argument orbe must be a decimal number ");
    int32_t id = -1;
    uint8_t error = 0;
    FindStarConjunction(chart->GetDateUt(), context.options->astrology.zeroDate, context.stars, &id,
                        &error, SiderealLongitude(*chart, body),
                        AngleValue(orb, AngleUnit::Degrees));
    if (error != 0) {
        WarnNoConjunction(context, u"*** Warning StarConjunctionWith ***  cannot find stars "
                                   u"cunjunctions. Check stars file path please.\n");
        id = -1;
    }
    return SetIntResult(interp, id);
}

int IdStarConjunctionWithPlanet(ClientData data, Tcl_Interp* interp, int objc,
                                Tcl_Obj* const objv[]) {
    static constexpr char16_t kBadBody[] =
        u"Error: IdStarConjunctionWithPlanet: first argument nplanet must be from 0 to 14 ";
    static constexpr ChartCommandWords kWords = {
        4, 4, u"Usage: IdStarConjunctionWithPlanet nPlanet posStar degree_orbe ", kBadBody,
        kBadBody};
    TclContext& context = ContextOf(data);
    const auto read = ReadChartAndBody(context, interp, objc, objv, kWords);
    if (!read) return TCL_ERROR;
    const auto [chart, body] = *read;
    int position;
    if (!ReadInt(objv[2], &position))
        return SetScriptError(context, interp,
                              u"Error: IdStarConjunctionWithPlanet: second argument must be integer");
    const StarList* stars = Stars(context);
    const int count = stars != nullptr ? stars->GetCount() : 0;
    if (position < 0 || position >= count)
        return SetScriptError(
            context, interp,
            u"Error: IdStarConjunctionWithPlanet: second argument star position is out of range ");
    double orb;
    if (!ReadDouble(objv[3], &orb))
        return SetScriptError(
            context, interp,
            u"Error: IdStarConjunctionWithPlanet: third argument orbe must be a decimal number ");
    uint8_t error = 0;
    int32_t id = IsStarConjunct(chart->GetDateUt(), context.options->astrology.zeroDate,
                                context.stars, position, &error, SiderealLongitude(*chart, body),
                                AngleValue(orb, AngleUnit::Degrees));
    if (error != 0) {
        WarnNoConjunction(context, u"*** IdStarConjunctionWithPlanet: ***  cannot find stars "
                                   u"cunjunctions. Check stars file path please.\n");
        id = -1;
    }
    return SetIntResult(interp, id);
}

constexpr CommandRow kRows[] = {
    {"GetStarsCount", GetStarsCount},
    {"NameOfStar", NameOfStar},
    {"CommentOfStar", CommentOfStar},
    {"IdOfStar", IdOfStar},
    {"IdStar2Num", IdStar2Num},
    {"StarConjunctionWith", StarConjunctionWith},
    {"IdStarConjunctionWithPlanet", IdStarConjunctionWithPlanet},
};

}  // namespace

std::span<const CommandRow> StarCommands() {
    return kRows;
}

}  // namespace kv
