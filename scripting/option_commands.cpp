// The options a run works with: the astrology settings, colours and switches of the run's own
// copy of the options (the application's record is never touched), the debug flag, and two
// fixed facts (the body count and the language).

#include <algorithm>
#include <functional>

#include "reports/text_buffer.h"
#include "scripting/command_support.h"
#include "scripting/command_table.h"

namespace kv {
namespace {

// ---- Commands without parameters ----

// A reader of the run's state for a command that takes no word.
using NoWordRead = int (*)(TclContext& context, Tcl_Interp* interp);

// Shared body of the getters that take no parameters: any word after the command name gives the
// usage text, and the reader is then not run. The readers are capture-less lambdas, which is what
// lets them convert to the NoWordRead pointer.
int NoWordCommand(ClientData data, Tcl_Interp* interp, int objc, const char16_t* usage,
                  NoWordRead read) {
    TclContext& context = ContextOf(data);
    // objc includes the command word, so 1 means no arguments.
    if (objc != 1) return SetScriptError(context, interp, usage);
    return read(context, interp);
}

// The astrology settings in context.options, the same record the setters below store into, so a
// getter sees what an earlier setter in the same run stored.
const AstrologySettings& Astrology(const TclContext& context) {
    return context.options->astrology;
}

int GetKLDebug(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return NoWordCommand(data, interp, objc, u"*** Error *** GetKLDebug needs no parameters ",
                         [](TclContext& context, Tcl_Interp* interp) {
                             // 1 or 0 from the run's debug flag, which SetKLDebug changes.
                             return SetIntResult(interp, context.debug ? 1 : 0);
                         });
}

int GetPlanetCount(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return NoWordCommand(data, interp, objc, u"***Error*** GetPlanetCount need no parameter ",
                         [](TclContext&, Tcl_Interp* interp) {
                             // A fixed count, 18, read from no option; the same constant bounds
                             // GetPlanetColor's body number.
                             return SetLongResult(interp, kBodyTableSize);
                         });
}

int GetLang(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return NoWordCommand(data, interp, objc, u"***Error*** Usage: GetLang ",
                         [](TclContext&, Tcl_Interp* interp) {
                             // Fixed text; no option is read.
                             return SetTextResult(interp, u"FR");
                         });
}

int GetAstroType(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return NoWordCommand(data, interp, objc, u"***Error*** GetAstroType need no parameter ",
                         [](TclContext& context, Tcl_Interp* interp) {
                             // The raw zodiac byte, not reduced to 0 or 1; SetAstroType stores
                             // only 0 or 1, but any other byte in the options comes out as it is.
                             return SetIntResult(interp, Astrology(context).zodiac);
                         });
}

int isSHSD(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return NoWordCommand(
        data, interp, objc, u"***Error*** isSHSD need no parameter ",
        [](TclContext& context, Tcl_Interp* interp) {
            // Also the raw byte, unlike isHouseCuspCenter and GetFortunDayNight, which turn any
            // non-zero byte into 1.
            return SetIntResult(interp, Astrology(context).signsAndHousesSameDirection);
        });
}

int isHouseCuspCenter(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return NoWordCommand(
        data, interp, objc, u"***Error***Usage: isHouseCuspCenter without parameter",
        [](TclContext& context, Tcl_Interp* interp) {
            // Any non-zero byte reads as 1, so a stored 7 gives 1.
            return SetIntResult(interp, Astrology(context).housesCentredOnCusp != 0 ? 1 : 0);
        });
}

int GetFortunDayNight(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return NoWordCommand(
        data, interp, objc, u"***Error*** GetFortunDayNight need no parameter ",
        [](TclContext& context, Tcl_Interp* interp) {
            return SetIntResult(interp, Astrology(context).fortuneDayAndNight != 0 ? 1 : 0);
        });
}

// The names GetHousesDomification gives and SetHousesDomification accepts, by system byte.
constexpr const char16_t* kHouseSystemNames[] = {
    u"Campanus", u"Alcabitus", u"Abenragel",     u"Regiomontanus",
    u"Placidus", u"Hindu",     u"ModusAequalis",
};
// Count of names, 7; a name's index is the byte stored in houseSystem.
constexpr int kHouseSystemCount = static_cast<int>(std::size(kHouseSystemNames));
// Ties the table to the HouseSystem enumeration: a new last system with no name added here stops
// compilation.
static_assert(kHouseSystemCount == static_cast<int>(HouseSystem::ModusAequalis) + 1);

int GetHousesDomification(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return NoWordCommand(data, interp, objc, u"***Error*** Usage: GetHousesDomification ",
                         [](TclContext& context, Tcl_Interp* interp) {
                             // A byte beyond the table, such as 7 or 255, gives Unknown instead of
                             // indexing past the array.
                             const uint8_t system = Astrology(context).houseSystem;
                             return SetTextResult(interp, system < kHouseSystemCount
                                                              ? kHouseSystemNames[system]
                                                              : u"Unknown");
                         });
}

int GetZeroDateUT(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return NoWordCommand(data, interp, objc, u"***Error*** GetZeroDateUT need no parameter ",
                         [](TclContext& context, Tcl_Interp* interp) {
                             // "ERROR" for a date that is not valid.
                             return SetTextResult(interp,
                                                  Astrology(context).zeroDate.ToIsoText().View());
                         });
}

int GetPenColor(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return NoWordCommand(data, interp, objc, u"***Error*** Usage: GetPenColor ",
                         [](TclContext& context, Tcl_Interp* interp) {
                             // The pen entry of the run's colour table, turned into a colour text
                             // by SetColourResult.
                             return SetColourResult(
                                 interp, context.options->colours.colours[ChartColours::kPen]);
                         });
}

int GetBackgroundColor(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return NoWordCommand(
        data, interp, objc, u"***Error*** Usage: GetBackgroundColor ",
        [](TclContext& context, Tcl_Interp* interp) {
            return SetColourResult(
                interp, context.options->colours.colours[ChartColours::kDrawingBackground]);
        });
}

int FillSignsOption(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const*) {
    return NoWordCommand(
        data, interp, objc, u"***Error*** Usage: FillSignsOption does not need parameter ",
        [](TclContext& context, Tcl_Interp* interp) {
            // Reads the display options, not the astrology settings; any non-zero byte, such as 2,
            // gives 1.
            return SetIntResult(interp, context.options->display.colourSigns != 0 ? 1 : 0);
        });
}

// ---- The debug flag ----

// Appends the text to a run buffer and writes it to a standard channel, flushed.
void WriteDebugLine(TextBuffer* buffer, int channelType, Tcl_Obj* line) {
    // Either run buffer may be absent; the channel write still happens.
    if (buffer != nullptr) buffer->Append(WordText(line));
    // Tcl_GetStdChannel gives NULL when there is no such standard channel, and then only the
    // buffer gets the line.
    if (Tcl_Channel channel = Tcl_GetStdChannel(channelType)) {
        // A closed or broken stream is no failure of the command.
        Tcl_WriteObj(channel, line);
        // Flushing after each line puts it out at once rather than leaving it in the channel's
        // buffer.
        Tcl_Flush(channel);
    }
}

// With no word the flag flips; -on and -off set it. Any other word gets a usage text that differs
// from the count error only by its missing trailing blank. The result is the new flag, as 1 or 0.
int SetKLDebug(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc != 1 && objc != 2)
        return SetScriptError(context, interp, u"Usage: SetKLDebug {-on|-off} ");
    if (objc == 1) {
        context.debug = !context.debug;
    } else {
        const std::u16string_view word = WordText(objv[1]);
        if (word == u"-on")
            context.debug = true;
        else if (word == u"-off")
            context.debug = false;
        else
            return SetScriptError(context, interp, u"Usage: SetKLDebug {-on|-off}");
    }
    // The line is written whenever the flag ends up on, even if it was already on: two -on calls
    // write it twice to each place, while turning the flag off writes nothing.
    if (context.debug) {
        Tcl_Obj* line = NewTextObj(u"Debug is on\n");
        // A reference is held while one object goes to both places, so no call in between can free
        // it; the decrement releases it at the end.
        Tcl_IncrRefCount(line);
        // The output buffer and stdout get the line first, then the error buffer and stderr, so
        // one call yields up to four copies.
        WriteDebugLine(context.output, TCL_STDOUT, line);
        WriteDebugLine(context.errorOutput, TCL_STDERR, line);
        Tcl_DecrRefCount(line);
    }
    return SetIntResult(interp, context.debug ? 1 : 0);
}

// ---- Setters of the astrology settings ----

// Runs a setter on a copy of the run's astrology settings and stores the whole copy back when
// it succeeds; a failing setter has set its error and stores nothing.
int ChangeAstrology(TclContext& context,
                    const std::function<bool(AstrologySettings& settings)>& change) {
    // The copy starts as the run's full settings, so any field a setter leaves alone is stored
    // back unchanged.
    AstrologySettings settings;
    settings.Assign(context.options->astrology);
    // Whatever a failing setter has already written into the copy never reaches the run's
    // settings, and the interpreter keeps the error text that the setter set.
    if (!change(settings)) return TCL_ERROR;
    // Assign copies the whole record back; every setter in this file writes the run's astrology
    // settings only through here.
    context.options->astrology.Assign(settings);
    return TCL_OK;
}

// The word must match a name exactly, case included: 'placidus' is rejected, while 'Placidus'
// stores byte 4.
int SetHousesDomification(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc != 2)
        return SetScriptError(context, interp,
                              u"***Error**** Usage: SetHousesDomification (Campanus | Alcabitus | "
                              u"Abenragel | Regiomontanus | Placidus | Hindu | ModusAequalis) ");
    // The lambda captures by reference so that it can read the word and set the error on the same
    // interpreter.
    if (ChangeAstrology(context, [&](AstrologySettings& settings) {
            const std::u16string_view name = WordText(objv[1]);
            for (int system = 0; system < kHouseSystemCount; ++system) {
                if (name == kHouseSystemNames[system]) {
                    settings.houseSystem = static_cast<uint8_t>(system);
                    return true;
                }
            }
            // The error is set inside the change because ChangeAstrology itself only reports
            // failure.
            SetScriptError(context, interp,
                           u"***Error**** SetHousesDomification : unknown domification");
            return false;
        }) != TCL_OK)
        return TCL_ERROR;
    return SetEmptyResult(interp);
}

// Only the exact words -true and -false are accepted (-TRUE and true both fail), and the byte
// stored is 1 or 0.
int SetHouseCuspCenter(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc != 2)
        return SetScriptError(context, interp,
                              u"***Error**** Usage: SetHouseCuspCenter {-true | -false}");
    if (ChangeAstrology(context, [&](AstrologySettings& settings) {
            const std::u16string_view word = WordText(objv[1]);
            if (word != u"-true" && word != u"-false") {
                SetScriptError(context, interp,
                               u"***Error**** SetHouseCuspCenter: first parameter must be -true "
                               u"or -false ");
                return false;
            }
            settings.housesCentredOnCusp = word == u"-true" ? 1 : 0;
            return true;
        }) != TCL_OK)
        return TCL_ERROR;
    return SetEmptyResult(interp);
}

// A setter of one 0-or-1 byte of the astrology settings, with its texts.
struct SwitchSetter {
    // Text for a wrong word count.
    const char16_t* usage;
    // Text for a word that is not an int, such as 1.5, x or 4294967297.
    const char16_t* notANumber;
    // Text for an int other than 0 and 1, such as 2 or -1.
    const char16_t* notZeroOrOne;
    // Member pointer to the byte of AstrologySettings that this setter writes; it is applied to
    // the copy inside ChangeAstrology.
    uint8_t AstrologySettings::*field;
};

// Shared body of the 0-or-1 setters. The word count is checked before any copy is made. The read,
// the range check and the store all happen inside ChangeAstrology, so a bad value leaves the run's
// settings untouched.
int SetSwitchByte(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[],
                  const SwitchSetter& setter) {
    TclContext& context = ContextOf(data);
    if (objc != 2) return SetScriptError(context, interp, setter.usage);
    if (ChangeAstrology(context, [&](AstrologySettings& settings) {
            int value;
            if (!ReadInt(objv[1], &value)) {
                SetScriptError(context, interp, setter.notANumber);
                return false;
            }
            if (value != 0 && value != 1) {
                SetScriptError(context, interp, setter.notZeroOrOne);
                return false;
            }
            // Writes through the member pointer into the copy; the value is 0 or 1 here, so the
            // cast loses nothing.
            settings.*setter.field = static_cast<uint8_t>(value);
            return true;
        }) != TCL_OK)
        return TCL_ERROR;
    return SetEmptyResult(interp);
}

// Stores the zodiac byte that GetAstroType returns.
int SetAstroType(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr SwitchSetter kSetter = {
        u"***Error*** Usage: SetAstroType astrotype ",
        u"***Error*** : parameter must by a number ",
        u"***Error*** : bad astotype number must be 0 for fixed astrolgie and 1 for movable "
        u"astrology ",
        &AstrologySettings::zodiac};
    return SetSwitchByte(data, interp, objc, objv, kSetter);
}

// Stores the byte that isSHSD returns.
int SetSHSD(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr SwitchSetter kSetter = {
        u"***Error*** Usage: SetSHSD {0|1} ", u"***Error*** : parameter must by a number ",
        u"***Error*** : bad parameter number must be 0 for false and 1 for true ",
        &AstrologySettings::signsAndHousesSameDirection};
    return SetSwitchByte(data, interp, objc, objv, kSetter);
}

// Same rules as SetAstroType but for the fortune byte; only the texts differ.
int SetFortunDayNight(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    static constexpr SwitchSetter kSetter = {
        u"***Error*** Usage: SetFortunDayNight fortuntype ", u"***Error*** : must by a number ",
        u"***Error*** : bad fortuntype number must be 0 for false and 1 for true ",
        &AstrologySettings::fortuneDayAndNight};
    return SetSwitchByte(data, interp, objc, objv, kSetter);
}

// The text is parsed into the copy's zeroDate; a text that does not parse leaves the run's date as
// it was.
int SetZeroDateUT(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc != 2)
        return SetScriptError(context, interp,
                              u"***Error*** Usage: SetZeroDateUT date_hour_string ");
    if (ChangeAstrology(context, [&](AstrologySettings& settings) {
            // WordText gives a view, which need not end in a terminator; this owned copy provides
            // the terminated string that c_str passes to TextString.
            const std::u16string text(WordText(objv[1]));
            // Short fields are accepted: {285-03-21 0:0:0 JD} is later written by GetZeroDateUT as
            // 0285-03-21 00:00:00.00 JD.
            if (!settings.zeroDate.SetFromText(TextString(text.c_str()))) {
                SetScriptError(context, interp, u"***Error*** : bad date_hour_string ");
                return false;
            }
            return true;
        }) != TCL_OK)
        return TCL_ERROR;
    return SetEmptyResult(interp);
}

// ---- Colours ----

// The colour blended over the background with its own alpha, each channel
// background * (255 - a) / 255 + colour * a / 255, both quotients truncated.
uint32_t BlendOverBackground(uint32_t colour, uint32_t background) {
    // The top byte is the alpha; the loop blends the three lower bytes and leaves the result's top
    // byte at zero.
    const uint32_t alpha = colour >> 24;
    uint32_t blended = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t c = (colour >> shift) & 0xFFu;
        const uint32_t b = (background >> shift) & 0xFFu;
        // Worked example for one channel: colour 0x15 (21), background 0xF0 (240) and alpha 0x80
        // (128) give 240 * 127 / 255 = 119 plus 21 * 128 / 255 = 10, so 129. Alpha 0 yields the
        // background's channel and alpha 255 the colour's own.
        const uint32_t channel = std::min<uint32_t>(b * (255 - alpha) / 255 + c * alpha / 255, 255);
        blended |= channel << shift;
    }
    return blended;
}

// Returns a sign's colour from the run's colour table, or, with -pseudoAlpha, that colour blended
// over the drawing background. The checks run in order (count, integer, range 0..11, flag), so
// 'GetSignColor -1 x' reports the range.
int GetSignColor(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc != 2 && objc != 3)
        return SetScriptError(context, interp,
                              u"***Error*** Usage: GetSignColor nSign [-pseudoAlpha] ");
    int sign;
    if (!ReadInt(objv[1], &sign))
        return SetScriptError(context, interp, u"***Error*** GetSignColor : bad nSign argument ");
    if (!InUnsignedRange(sign, 0, kSignCount - 1))
        return SetScriptError(
            context, interp,
            u"***Error*** GetSignColor : bad nSign argument, must be from 0 to 11 ");
    // The flag is compared exactly, so -pseudoalpha is rejected.
    if (objc == 3 && WordText(objv[2]) != u"-pseudoAlpha")
        return SetScriptError(context, interp,
                              u"***Error*** GetSignColor : argument after nSign must be "
                              u"-pseudoAlpha if present");
    const ChartColours& colours = context.options->colours;
    // The sign colours start at kSignFirst, one entry per sign.
    uint32_t colour = colours.colours[ChartColours::kSignFirst + sign];
    if (objc == 3)
        colour = BlendOverBackground(colour, colours.colours[ChartColours::kDrawingBackground]);
    return SetColourResult(interp, colour);
}

// Reads the pen or brush colour of one body in one sign, direct or retrograde. Each check runs
// before the next word is read: count, body read, body range 0..17, sign read, sign range 0..11,
// -pen or -brush, then the optional -retro. So 'GetPlanetColor 18 x -pen' reports the body range,
// not the bad sign.
int GetPlanetColor(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    TclContext& context = ContextOf(data);
    if (objc != 4 && objc != 5)
        return SetScriptError(context, interp,
                              u"***Error*** Usage: GetPlanetColor nPlanet nSign {-pen | -brush}  "
                              u"[-retro]");
    int body;
    if (!ReadInt(objv[1], &body))
        return SetScriptError(context, interp,
                              u"***Error*** GetPlanetColor : bad nPlanet argument ");
    if (!InUnsignedRange(body, 0, kBodyTableSize - 1))
        return SetScriptError(context, interp, u"***Error*** GetPlanetColor : bad nPlanet argument");
    int sign;
    if (!ReadInt(objv[2], &sign))
        return SetScriptError(context, interp, u"***Error*** GetPlanetColor : bad nSign argument ");
    if (!InUnsignedRange(sign, 0, kSignCount - 1))
        return SetScriptError(
            context, interp,
            u"***Error*** GetPlanetColor : bad nSign argument, must be in [0,12[");
    const std::u16string_view which = WordText(objv[3]);
    if (which != u"-pen" && which != u"-brush")
        return SetScriptError(context, interp,
                              u"***Error*** GetPlanetColor : argument after nSign must be -pen or "
                              u"-brush");
    if (objc == 5 && WordText(objv[4]) != u"-retro")
        return SetScriptError(context, interp,
                              u"***Error*** GetPlanetColor : argument after -pen or -brush must be "
                              u"-retro if present");
    // The third argument is true only when -retro was given; the style comes from the run's glyph
    // styles.
    const GlyphStyle style = context.options->glyphStyles.GetStyle(body, sign, objc == 5);
    // which was checked above to be -pen or -brush, so anything other than -pen here means the
    // brush.
    return SetColourResult(interp, which == u"-pen" ? style.penColour : style.brushColour);
}

// The names under which OptionCommands offers each handler.
constexpr CommandRow kRows[] = {
    {"SetKLDebug", SetKLDebug},
    {"GetKLDebug", GetKLDebug},
    {"GetAstroType", GetAstroType},
    {"isSHSD", isSHSD},
    {"isHouseCuspCenter", isHouseCuspCenter},
    {"GetLang", GetLang},
    {"GetPlanetCount", GetPlanetCount},
    {"GetHousesDomification", GetHousesDomification},
    {"SetHousesDomification", SetHousesDomification},
    {"GetSignColor", GetSignColor},
    {"GetPenColor", GetPenColor},
    {"GetBackgroundColor", GetBackgroundColor},
    {"FillSignsOption", FillSignsOption},
    {"GetPlanetColor", GetPlanetColor},
    {"SetHouseCuspCenter", SetHouseCuspCenter},
    {"SetAstroType", SetAstroType},
    {"GetFortunDayNight", GetFortunDayNight},
    {"SetFortunDayNight", SetFortunDayNight},
    {"GetZeroDateUT", GetZeroDateUT},
    {"SetZeroDateUT", SetZeroDateUT},
    {"SetSHSD", SetSHSD},
};

}  // namespace

// A view of a table of static storage, valid for the whole program.
std::span<const CommandRow> OptionCommands() {
    return kRows;
}

}  // namespace kv
