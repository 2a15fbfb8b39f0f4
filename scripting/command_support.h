#pragma once

// What every script command shares: its context, the current-chart check, number readers, the
// unsigned range test, the switch reader and its conflict rules, and the result makers. A
// command reads its words in the order: current chart, word count, numbers, ranges, switches,
// switch rules; each failure goes through SetScriptError with the command's own text.

#include <tcl.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "scripting/script_context.h"
#include "scripting/tcl_text.h"

namespace kv {

inline TclContext& ContextOf(ClientData data) {
    return *static_cast<TclContext*>(data);
}

inline constexpr char16_t kNoChartMessage[] = u"***Error*** No horoscope avalaible ";

// The current chart; null after the no-chart error has been set (return TCL_ERROR then).
HoroscopeRecord* RequireCurrentChart(TclContext& context, Tcl_Interp* interp);
// The same for a command that takes no word after its name; usage when it has one.
HoroscopeRecord* ChartWithoutWords(TclContext& context, Tcl_Interp* interp, int objc,
                                   const char16_t* usage);

// The error path with a text formatted in the context's scratch buffer (TextString::Format
// conventions: %s takes a const char16_t*, %d an int, %ld a long). Returns TCL_ERROR.
int SetScriptErrorFormat(TclContext& context, Tcl_Interp* interp, const char16_t* format, ...);

// Numbers as Tcl reads them, leaving the interpreter's result alone (the command puts its own
// text there). Tcl takes "Inf" and 1e400 as doubles: see FloorToIntChecked.
[[nodiscard]] bool ReadInt(Tcl_Obj* word, int* value);
[[nodiscard]] bool ReadLong(Tcl_Obj* word, long* value);
[[nodiscard]] bool ReadDouble(Tcl_Obj* word, double* value);

// Integer ranges are tested unsigned, so a negative value is out of range.
template <typename Int>
constexpr bool InUnsignedRange(Int value, unsigned long long first, unsigned long long last) {
    static_assert(std::is_integral_v<Int>);
    const auto u = static_cast<unsigned long long>(static_cast<std::make_unsigned_t<Int>>(value));
    return u >= first && u <= last;
}

// objv word as an int in [first, last]; false after the error path with notANumber or
// outOfRange.
[[nodiscard]] bool ReadNumberWord(TclContext& context, Tcl_Interp* interp, Tcl_Obj* word, int first,
                                  int last, const char16_t* notANumber, const char16_t* outOfRange,
                                  int* value);

// ---- The words a chart command begins with ----

// A command on the current chart whose first argument is a number: the word counts it takes
// (objc, the command's name included) and its own texts.
struct ChartCommandWords {
    int minWords;
    int maxWords;
    const char16_t* usage;       // the word count is outside [minWords, maxWords]
    const char16_t* notANumber;  // objv[1] is no int
    const char16_t* outOfRange;  // objv[1] names no body or house
};

struct ChartAndNumber {
    HoroscopeRecord* chart;
    int number;  // a body or a house number
};

// In this order: the current chart (the no-chart text), the word count, objv[1] as an int,
// its range: a body 0..kBodyTableSize - 1, or a house 1..kHouseCount. Nothing after the error
// path (return TCL_ERROR then).
[[nodiscard]] std::optional<ChartAndNumber> ReadChartAndBody(TclContext& context,
                                                             Tcl_Interp* interp, int objc,
                                                             Tcl_Obj* const objv[],
                                                             const ChartCommandWords& words);
[[nodiscard]] std::optional<ChartAndNumber> ReadChartAndHouse(TclContext& context,
                                                              Tcl_Interp* interp, int objc,
                                                              Tcl_Obj* const objv[],
                                                              const ChartCommandWords& words);

// floor(x) as an int; false for an infinite or NaN x and for one whose floor lies outside the
// int range. Every double that comes from a script goes through it before it becomes an index.
[[nodiscard]] bool FloorToIntChecked(double x, int* out);

// ---- Switches ----

enum class SwitchCase { kExact, kIgnoreAsciiCase };

// Reads objv[first] to objv[objc - 1] as switch words: a word equal to the i-th of switches
// sets bit i of *flags, a repeated one changes nothing, an empty word is skipped. Any other
// word fails the command with badArgument, a format whose one %s receives the word. False after
// the error path.
[[nodiscard]] bool ReadSwitches(TclContext& context, Tcl_Interp* interp, int objc,
                                Tcl_Obj* const objv[], int first,
                                std::initializer_list<std::u16string_view> switches,
                                const char16_t* badArgument, uint32_t* flags,
                                SwitchCase comparison = SwitchCase::kExact);

// A conflict between switches, tested after the words are read.
struct SwitchRule {
    enum Test {
        kNoneOf,        // fails when no bit of mask is set ("-mov or -fix must be specified.")
        kAllOf,         // fails when every bit of mask is set ("... cannot be both specified.")
        kMoreThanOneOf  // fails when two or more bits are set ("only one option ...")
    };
    Test test;
    uint32_t mask;
    const char16_t* text;
};

// Tests the rules in order; the first that fails ends the command with prefix and its text.
[[nodiscard]] bool CheckSwitchRules(TclContext& context, Tcl_Interp* interp, uint32_t flags,
                                    std::u16string_view prefix,
                                    std::initializer_list<SwitchRule> rules);

// ---- Results: each sets the interpreter's result and returns TCL_OK ----

int SetIntResult(Tcl_Interp* interp, int value);
int SetLongResult(Tcl_Interp* interp, long value);
int SetDoubleResult(Tcl_Interp* interp, double value);
int SetTextResult(Tcl_Interp* interp, std::u16string_view text);
int SetEmptyResult(Tcl_Interp* interp);
// A body or sign byte of a chart table: kNoBody or kNoSign ("none") becomes -1.
int SetTableIdResult(Tcl_Interp* interp, uint8_t id);
// "#RRGGBB" of an ARGB colour, the alpha byte left out.
std::u16string ColourText(uint32_t argb);
int SetColourResult(Tcl_Interp* interp, uint32_t argb);

}  // namespace kv
