/*
 * Reads Tcl words, results and global variables as UTF-16 through WordText, converting to UTF-8
 * only for WordUtf8.
 */
#include "scripting/tcl_text.h"

#include "util/code_page.h"

namespace kv {

std::string WordUtf8(Tcl_Obj* word) {
    return Utf16ToUtf8(WordText(word));
}

std::u16string ResultText(Tcl_Interp* interp, size_t maxUnits) {
    const std::u16string_view text = WordText(Tcl_GetObjResult(interp));
    return std::u16string(text.substr(0, CharacterCut(text, maxUnits)));
}

bool GlobalVariableText(Tcl_Interp* interp, const char* name, std::u16string* out) {
    Tcl_Obj* value = Tcl_GetVar2Ex(interp, name, nullptr, TCL_GLOBAL_ONLY);
    if (value == nullptr) return false;
    *out = std::u16string(WordText(value));
    return true;
}

}  // namespace kv
