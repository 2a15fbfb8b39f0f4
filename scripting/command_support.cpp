/*
 * Implements the steps a script command shares. Each reader tests one thing, reports a failure
 * through SetScriptError with the caller's text, and returns null, nullopt or false so the command
 * returns TCL_ERROR. The result makers set a Tcl value and return TCL_OK. ReadChartAndBody and
 * ReadChartAndHouse chain RequireCurrentChart, the word count and ReadNumberWord. ReadSwitches
 * builds the flag word that CheckSwitchRules then tests, and both fail through SetScriptError.
 */
#include "scripting/command_support.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include "chart/chart_vocabulary.h"
#include "util/code_page.h"
#include "util/text_string.h"

namespace kv {

HoroscopeRecord* RequireCurrentChart(TclContext& context, Tcl_Interp* interp) {
    HoroscopeRecord* chart = context.CurrentChart();
    if (chart == nullptr) SetScriptError(context, interp, kNoChartMessage);
    return chart;
}

bool ReadNumberWord(TclContext& context, Tcl_Interp* interp, Tcl_Obj* word, int first, int last,
                    const char16_t* notANumber, const char16_t* outOfRange, int* value) {
    // The first failing test picks the text: "x" gives notANumber and skips the range test. "-1"
    // reads as an int and then fails the unsigned range test with outOfRange.
    const char16_t* failure = !ReadInt(word, value)                   ? notANumber
                              : !InUnsignedRange(*value, first, last) ? outOfRange
                                                                      : nullptr;
    if (failure != nullptr) SetScriptError(context, interp, failure);
    return failure == nullptr;
}

namespace {

std::optional<ChartAndNumber> ReadChartAndNumber(TclContext& context, Tcl_Interp* interp, int objc,
                                                 Tcl_Obj* const objv[],
                                                 const ChartCommandWords& words, int first,
                                                 int last) {
    // The chart is checked before the word count, so with no current chart even a wrong word count
    // reports the no-chart text.
    HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return std::nullopt;
    if (objc < words.minWords || objc > words.maxWords) {
        SetScriptError(context, interp, words.usage);
        return std::nullopt;
    }
    int number;
    // objv[1] exists only when words.minWords is at least 2, because the count test above is its
    // only guard.
    if (!ReadNumberWord(context, interp, objv[1], first, last, words.notANumber, words.outOfRange,
                        &number))
        return std::nullopt;
    return ChartAndNumber{chart, number};
}

}  // namespace

std::optional<ChartAndNumber> ReadChartAndBody(TclContext& context, Tcl_Interp* interp, int objc,
                                               Tcl_Obj* const objv[],
                                               const ChartCommandWords& words) {
    return ReadChartAndNumber(context, interp, objc, objv, words, 0, kBodyTableSize - 1);
}

std::optional<ChartAndNumber> ReadChartAndHouse(TclContext& context, Tcl_Interp* interp, int objc,
                                                Tcl_Obj* const objv[],
                                                const ChartCommandWords& words) {
    // Houses start at 1, so 0 fails just as anything above kHouseCount does.
    return ReadChartAndNumber(context, interp, objc, objv, words, 1, kHouseCount);
}

HoroscopeRecord* ChartWithoutWords(TclContext& context, Tcl_Interp* interp, int objc,
                                   const char16_t* usage) {
    HoroscopeRecord* chart = RequireCurrentChart(context, interp);
    if (chart == nullptr) return nullptr;
    // objc counts the command's name, so 1 means the command was given no argument.
    if (objc != 1) {
        SetScriptError(context, interp, usage);
        return nullptr;
    }
    return chart;
}

int SetScriptErrorFormat(TclContext& context, Tcl_Interp* interp, const char16_t* format, ...) {
    TextString text;
    va_list args;
    va_start(args, format);
    const bool formatted = text.FormatV(format, args);
    va_end(args);
    // If FormatV fails, the format itself is copied, so some message is always set. Because the
    // message handed on lives in context.scratch, the local TextString need not outlive this call.
    CopyBounded(context.scratch, formatted ? text.GetBuffer() : format, TclContext::kMessageUnits);
    return SetScriptError(context, interp, context.scratch);
}

bool ReadInt(Tcl_Obj* word, int* value) {
    return Tcl_GetIntFromObj(nullptr, word, value) == TCL_OK;
}

bool ReadLong(Tcl_Obj* word, long* value) {
    return Tcl_GetLongFromObj(nullptr, word, value) == TCL_OK;
}

bool ReadDouble(Tcl_Obj* word, double* value) {
    return Tcl_GetDoubleFromObj(nullptr, word, value) == TCL_OK;
}

bool FloorToIntChecked(double x, int* out) {
    // isfinite also rejects NaN, which the range test below would let through, since every
    // comparison with NaN is false.
    if (!std::isfinite(x)) return false;
    // The range test uses the floored value, the one actually converted. With a 32-bit int,
    // 2147483647.9 floors to 2147483647 and passes, and -2147483648.5 floors to -2147483649 and
    // fails.
    const double f = std::floor(x);
    if (f < static_cast<double>(std::numeric_limits<int>::min()) ||
        f > static_cast<double>(std::numeric_limits<int>::max()))
        return false;
    *out = static_cast<int>(f);
    return true;
}

namespace {

// Only a to z are folded. Every other unit must match exactly, so "-Rasi" equals "-rasi" but "É"
// differs from "é".
bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - u'a' + u'A');
        if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - u'a' + u'A');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

bool ReadSwitches(TclContext& context, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[],
                  int first, std::initializer_list<std::u16string_view> switches,
                  const char16_t* badArgument, uint32_t* flags, SwitchCase comparison) {
    *flags = 0;
    for (int w = first; w < objc; ++w) {
        const std::u16string_view word = WordText(objv[w]);
        // A skipped empty word still counts in objc, so the caller's word-count test sees it.
        if (word.empty()) continue;
        // bit follows the candidate's position. With {"-mov", "-fix", "-nav", "-rasi"}, "-nav"
        // sets 4. A repeated word ORs the same bit again.
        uint32_t bit = 1;
        bool matched = false;
        for (std::u16string_view candidate : switches) {
            if (comparison == SwitchCase::kExact ? word == candidate
                                                 : EqualIgnoringAsciiCase(word, candidate)) {
                *flags |= bit;
                matched = true;
                break;
            }
            bit <<= 1;
        }
        if (!matched) {
            // The copy gives the null-terminated text that the format's %s takes.
            const std::u16string text(word);
            SetScriptErrorFormat(context, interp, badArgument, text.c_str());
            return false;
        }
    }
    return true;
}

bool CheckSwitchRules(TclContext& context, Tcl_Interp* interp, uint32_t flags,
                      std::u16string_view prefix, std::initializer_list<SwitchRule> rules) {
    for (const SwitchRule& rule : rules) {
        const uint32_t set = flags & rule.mask;
        bool fails = false;
        switch (rule.test) {
            case SwitchRule::kNoneOf:
                fails = set == 0;
                break;
            case SwitchRule::kAllOf:
                fails = set == rule.mask;
                break;
            case SwitchRule::kMoreThanOneOf:
                // Clearing the lowest set bit leaves a nonzero value only when two or more bits
                // were set. 0b101 gives 0b100 and fails, and 0 gives 0 and passes.
                fails = (set & (set - 1)) != 0;
                break;
        }
        if (fails) {
            std::u16string text(prefix);
            text += rule.text;
            SetScriptError(context, interp, text);
            return false;
        }
    }
    return true;
}

int SetIntResult(Tcl_Interp* interp, int value) {
    Tcl_SetObjResult(interp, Tcl_NewIntObj(value));
    return TCL_OK;
}

int SetLongResult(Tcl_Interp* interp, long value) {
    Tcl_SetObjResult(interp, Tcl_NewLongObj(value));
    return TCL_OK;
}

int SetDoubleResult(Tcl_Interp* interp, double value) {
    Tcl_SetObjResult(interp, Tcl_NewDoubleObj(value));
    return TCL_OK;
}

int SetTextResult(Tcl_Interp* interp, std::u16string_view text) {
    Tcl_SetObjResult(interp, NewTextObj(text));
    return TCL_OK;
}

int SetEmptyResult(Tcl_Interp* interp) {
    Tcl_ResetResult(interp);
    return TCL_OK;
}

int SetTableIdResult(Tcl_Interp* interp, uint8_t id) {
    // One comparison serves body, sign and house bytes alike. Any other byte is returned as its
    // number.
    static_assert(kNoBody == kNoSign && kNoSign == kNoHouse, "one byte names none");
    return SetIntResult(interp, id == kNoBody ? -1 : static_cast<int>(id));
}

std::u16string ColourText(uint32_t argb) {
    // Eight chars hold '#', six hex digits and the terminating null. Each channel is masked to a
    // byte, so 0x80FF0A01 gives "#FF0A01".
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", (argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu,
                  argb & 0xFFu);
    // The seven ASCII chars are widened to char16_t and the null is left out.
    return std::u16string(text, text + 7);
}

int SetColourResult(Tcl_Interp* interp, uint32_t argb) {
    return SetTextResult(interp, ColourText(argb));
}

}  // namespace kv
