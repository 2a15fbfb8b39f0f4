/*
 * Outputs a UTF-8 text containing Tcl fragments between "<?" and "?>": the plain pieces are
 * appended to an output buffer in UTF-16, and each fragment is evaluated at global level as it is
 * reached. Evaluation is interleaved with output, so text a fragment writes to the same buffer
 * lands between its neighbours. Each fragment's error text goes to its own buffer first and is
 * passed on only if the fragment fails. Scanning stops at the first failing fragment or unmatched
 * "<?".
 */
#include "scripting/fragments.h"

#include <string>

#include "reports/text_buffer.h"
#include "scripting/script_host.h"
#include "scripting/tcl_text.h"
#include "util/code_page.h"

namespace kv {
namespace {

constexpr std::string_view kOpenTag = "<?";
constexpr std::string_view kCloseTag = "?>";

// Tags are ASCII, so a piece between them never splits a UTF-8 sequence.
void AppendUtf8(TextBuffer* buffer, std::string_view text) {
    // A null buffer or an empty piece appends nothing, so adjacent tags and a missing output
    // buffer need no special case.
    if (buffer != nullptr && !text.empty()) buffer->Append(Utf8ToUtf16(text));
}

}  // namespace

bool EvalTclFragment(std::string_view fragment, Tcl_Interp* interp, TextBuffer* errors) {
    // Without an error buffer the fragment is not evaluated at all.
    if (errors == nullptr) return false;
    // Through UTF-16: Tcl's own 8-bit form is not UTF-8 beyond U+FFFF.
    Tcl_Obj* script = NewTextObj(Utf8ToUtf16(fragment));
    // The reference is held through evaluation and released only after it, so the script object
    // outlives Tcl_EvalObjEx.
    Tcl_IncrRefCount(script);
    const int code = Tcl_EvalObjEx(interp, script, TCL_EVAL_GLOBAL);
    if (code == TCL_ERROR) {
        std::u16string piece = u"\r\n";
        piece += ResultText(interp, 499);
        piece += u"\r\n";
        AppendErrorPiece(*errors, piece);
        AppendErrorInfoPiece(*errors, interp, u"\r\n");
    }
    Tcl_DecrRefCount(script);
    // The result is cleared on success and on error alike, so the caller's interpreter result is
    // always left empty.
    Tcl_ResetResult(interp);
    return code != TCL_ERROR;
}

bool RunTclTagsInText(std::string_view text, Tcl_Interp* interp, TextBuffer* errors,
                      TextBuffer* output) {
    size_t p = 0;
    while (p < text.size()) {
        const size_t open = text.find(kOpenTag, p);
        if (open == std::string_view::npos) {
            AppendUtf8(output, text.substr(p));
            return true;
        }
        // The search starts after "<?", so in "<?>x?>" the first ">" is not taken as a closing
        // tag.
        const size_t close = text.find(kCloseTag, open + kOpenTag.size());
        if (close == std::string_view::npos) {
            if (errors != nullptr)
                errors->Append(u"Mismatch between open and close tcl tag <? and >? ");
            // The output receives everything from p, the unmatched "<?" included.
            AppendUtf8(output, text.substr(p));
            return false;
        }
        AppendUtf8(output, text.substr(p, open - p));
        // Each fragment gets a fresh collector, so a failing fragment's message is passed on whole
        // and a successful one leaves no text in errors.
        TextBuffer collector(2000);
        const size_t body = open + kOpenTag.size();
        if (!EvalTclFragment(text.substr(body, close - body), interp, &collector)) {
            if (errors != nullptr) errors->Append(collector.View());
            return false;
        }
        // Scanning resumes after "?>". If the text ends exactly there, the loop ends with nothing
        // more to output.
        p = close + kCloseTag.size();
    }
    return true;
}

}  // namespace kv
