#pragma once

// Interpretation texts carry Tcl fragments between "<?" and "?>". Putting such a text into a
// script's output appends the plain text around the tags and evaluates each fragment, at its
// place, in the calling script's interpreter, so a fragment's own output lands there too.

#include <tcl.h>

#include <string_view>

namespace kv {

class TextBuffer;

// Outputs a UTF-8 text, running its fragments. False on a "<?" without a "?>" after it (the
// mismatch message goes to errors, then the rest of the text, tag included, to output) and on
// a failing fragment (its error text goes to errors; the text after it is not output).
[[nodiscard]] bool RunTclTagsInText(std::string_view text, Tcl_Interp* interp, TextBuffer* errors,
                                    TextBuffer* output);

// Evaluates UTF-8 script text in the global scope; on TCL_ERROR appends the interpreter's
// message, errorInfo and the line within the fragment to errors. The fragment's own result is
// dropped. False on TCL_ERROR or without an error buffer.
[[nodiscard]] bool EvalTclFragment(std::string_view fragment, Tcl_Interp* interp,
                                   TextBuffer* errors);

}  // namespace kv
