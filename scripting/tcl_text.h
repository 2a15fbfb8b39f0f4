#pragma once

// Text across the Tcl boundary. Words and results cross as UTF-16: Tcl's 8-bit form is its
// own modified UTF-8 (U+0000 as C0 80, a character beyond U+FFFF as two 3-byte halves), which
// the strict UTF-8 converters of util would mangle, so kept texts never take that form.

#include <tcl.h>

#include <string>
#include <string_view>

namespace kv {

static_assert(sizeof(Tcl_UniChar) == sizeof(char16_t), "Tcl must hold text as UTF-16 units");

// The word's units, valid while the object keeps its value.
inline std::u16string_view WordText(Tcl_Obj* word) {
    int length = 0;
    const Tcl_UniChar* units = Tcl_GetUnicodeFromObj(word, &length);
    return {reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length)};
}

inline Tcl_Obj* NewTextObj(std::u16string_view text) {
    return Tcl_NewUnicodeObj(reinterpret_cast<const Tcl_UniChar*>(text.data()),
                             static_cast<int>(text.size()));
}

// The word as real UTF-8, for the file and index lookups that compare bytes.
std::string WordUtf8(Tcl_Obj* word);

// The interpreter's result as UTF-16, at most maxUnits units.
std::u16string ResultText(Tcl_Interp* interp, size_t maxUnits);

// The global variable's value as UTF-16; false when it does not exist.
[[nodiscard]] bool GlobalVariableText(Tcl_Interp* interp, const char* name, std::u16string* out);

}  // namespace kv
