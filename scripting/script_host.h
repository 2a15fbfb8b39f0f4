#pragma once

// The interpreter of a script run: Tcl found once per process, a fresh interpreter per run with
// the program's commands, a script file evaluated in it, and the error texts a failed
// evaluation leaves in the run's error buffer.

#include <tcl.h>

#include <optional>
#include <string>
#include <string_view>

#include "util/text_string.h"

namespace kv {

struct TclContext;
class TextBuffer;

// Tells Tcl where the program is, once per process (later calls do nothing). Tcl then ignores
// SIGPIPE, so a script writing to a closed standard output cannot end the program.
void InitialiseTcl();

// Creates a preserved interpreter, points tcl_library at the program folder's "tcl_library"
// when that folder holds init.tcl (otherwise the system's Tcl library is found), runs Tcl_Init,
// sets tcl_rcFileName and registers the commands with the context. Failures are shown in boxes
// owned by the context's owner; a failed Tcl_Init does not stop the set-up. False when there is
// no interpreter or the commands could not be registered (*interp is then null or deleted).
[[nodiscard]] bool CreateScriptInterp(TclContext& context, Tcl_Interp** interp);

// The end of a run's interpreter: result reset, commands unregistered, standard output
// flushed, released and deleted. *interp becomes null.
void DeleteScriptInterp(Tcl_Interp** interp);

// The text of a UTF-8 script file, a leading byte-order mark skipped; nothing when the file is
// missing, unreadable or empty.
std::optional<std::u16string> ReadScriptText(const TextString& path);

// Evaluates a UTF-8 script file (a leading byte-order mark skipped) in the global scope. On
// TCL_ERROR the path, the interpreter's message, its errorInfo and the error's line are
// appended to errors. False when any argument is missing, the file is empty or unreadable, or
// the evaluation ended in TCL_ERROR. The script's own result never reaches the output.
[[nodiscard]] bool RunScriptFile(const TextString& path, Tcl_Interp* interp, TextBuffer* errors,
                                 TextBuffer* output);

// Appends text cut to the 499 units of a fixed error piece.
void AppendErrorPiece(TextBuffer& buffer, std::u16string_view text);
// When the global errorInfo exists: " *** errorInfo *** ", its text and the error's line, with
// lineEnd after each, as one piece.
void AppendErrorInfoPiece(TextBuffer& buffer, Tcl_Interp* interp, std::u16string_view lineEnd);

// The program folder of the script host: where "tcl_library", "tk_library" and kelvora-tk are
// looked for.
TextString ScriptProgramFolder();
// Points the global `variable` at the program folder's `folderName` when that folder holds
// `probe` (tcl_library: init.tcl, tk_library: tk.tcl); otherwise the system's library is found.
void SetProgramLibrary(Tcl_Interp* interp, const char* variable, const char16_t* folderName,
                       const char* probe);
// Test hook: a folder that replaces the program folder above; an empty text restores it.
void SetScriptProgramFolderForTesting(const TextString& folder);

}  // namespace kv
