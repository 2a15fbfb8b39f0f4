/*
 * Sets up and tears down the Tcl interpreter of a script run, and evaluates a script file in it.
 * CreateScriptInterp finds Tcl once per process, names the program's own Tcl library when it holds
 * init.tcl, runs Tcl_Init and registers the commands. DeleteScriptInterp undoes that and follows
 * each successful create. RunScriptFile reads the file as UTF-8 and evaluates it globally; on
 * TCL_ERROR it writes the path, message and errorInfo into the error buffer in capped pieces. The
 * program-folder override is process-wide state guarded by a mutex.
 */
#include "scripting/script_host.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include "reports/text_buffer.h"
#include "runtime/message_texts.h"
#include "scripting/command_table.h"
#include "scripting/script_context.h"
#include "scripting/tcl_text.h"
#include "settings/text_file_lines.h"
#include "util/bounded_read.h"
#include "util/code_page.h"
#include "util/directory_listing.h"

namespace kv {
namespace {

// Cap, in UTF-16 units, on each piece appended to an error buffer; text past it is dropped, not
// carried into a further piece.
constexpr size_t kPieceUnits = 499;

std::mutex& ProgramFolderMutex() {
    static std::mutex mutex;
    return mutex;
}
TextString& ProgramFolderOverride() {
    static TextString folder;
    return folder;
}

// The generic failure box always comes first. errorInfo then gives a second box, unless it holds
// Tcl's no-usable-init.tcl message in English or its localized form, which the first box already
// covers.
void ShowInitFailure(TclContext& context, Tcl_Interp* interp) {
    ShowBox(context.owner, kStrTclInitFailed, kStrError, platform::MessageIcon::Error);
    std::u16string info;
    if (!GlobalVariableText(interp, "errorInfo", &info)) info.clear();
    // Tcl's own text when no directory holds a usable init.tcl, and its French form.
    if (info.find(u"Can't find a usable init.tcl") != std::u16string::npos) return;
    if (info.find(LoadResString(kStrTclNoUsableInitTcl)) != std::u16string::npos) return;
    ShowBox(context.owner, info, kStrTclInitErrorCaption, platform::MessageIcon::Error);
}

}  // namespace

// std::call_once makes concurrent first calls from several run threads wait for a single
// Tcl_FindExecutable.
void InitialiseTcl() {
    static std::once_flag once;
    std::call_once(once, [] { Tcl_FindExecutable(GetProgramPath().ToUtf8().c_str()); });
}

// Tcl_Init (Tk_Init) gives up on a library folder without init.tcl (tk.tcl) instead of looking
// further, so the program's own library is named only when it is complete.
void SetProgramLibrary(Tcl_Interp* interp, const char* variable, const char16_t* folderName,
                       const char* probe) {
    // Example: program folder /opt/kv, folderName tcl_library and probe init.tcl check
    // /opt/kv/tcl_library/init.tcl, and on success set the variable to /opt/kv/tcl_library.
    TextString folder = ScriptProgramFolder();
    folder.AppendWithSeparator(folderName, u"/");
    std::error_code error;
    const std::filesystem::path probeFile =
        std::filesystem::path(text_file::PathBytes(folder)) / probe;
    // A filesystem error counts as no file, so the variable stays unset and Tcl searches its usual
    // places.
    if (!std::filesystem::is_regular_file(probeFile, error)) return;
    Tcl_SetVar2Ex(interp, variable, nullptr, NewTextObj(folder.View()), TCL_GLOBAL_ONLY);
}

// Copies the override under the lock and looks up the real program folder only after the lock is
// released, when the copy is empty.
TextString ScriptProgramFolder() {
    TextString folder;
    {
        std::lock_guard lock(ProgramFolderMutex());
        folder = ProgramFolderOverride();
    }
    if (folder.IsNullOrEmpty()) folder = GetProgramFolder();
    return folder;
}

void SetScriptProgramFolderForTesting(const TextString& folder) {
    std::lock_guard lock(ProgramFolderMutex());
    ProgramFolderOverride() = folder;
}

bool CreateScriptInterp(TclContext& context, Tcl_Interp** interp) {
    InitialiseTcl();
    *interp = Tcl_CreateInterp();
    if (*interp == nullptr) {
        ShowBox(context.owner, kStrTclScriptFailed, kStrTclCreateInterpCaption,
                platform::MessageIcon::Error);
        return false;
    }
    Tcl_Preserve(*interp);
    // The library variable has to be set before Tcl_Init, which reads it.
    SetProgramLibrary(*interp, "tcl_library", u"tcl_library", "init.tcl");
    // A failed Tcl_Init or rc-file setting only shows a box; registration still happens, so
    // scripts can run.
    if (Tcl_Init(*interp) == TCL_ERROR) ShowInitFailure(context, *interp);
    if (Tcl_SetVar2(*interp, "tcl_rcFileName", nullptr, "~/tclshrc.tcl", TCL_GLOBAL_ONLY) ==
        nullptr)
        ShowBox(context.owner, kStrTclRcFileNameFailed, kStrTclInitFailedCaption,
                platform::MessageIcon::Error);
    // Deleting the half-made interpreter also sets *interp to null for the caller.
    if (!RegisterScriptCommands(*interp, &context)) {
        DeleteScriptInterp(interp);
        return false;
    }
    return true;
}

void DeleteScriptInterp(Tcl_Interp** interp) {
    if (interp == nullptr || *interp == nullptr) return;
    Tcl_ResetResult(*interp);
    UnregisterScriptCommands(*interp);
    // What the run wrote to the standard output leaves with it, not at the program's exit.
    if (Tcl_Channel out = Tcl_GetStdChannel(TCL_STDOUT)) Tcl_Flush(out);
    Tcl_Release(*interp);
    Tcl_DeleteInterp(*interp);
    *interp = nullptr;
}

// Every error text passes through here. Example: a 600-unit errorInfo piece keeps its first 499
// units and loses its trailing line end.
void AppendErrorPiece(TextBuffer& buffer, std::u16string_view text) {
    buffer.Append(text.substr(0, kPieceUnits));
}

void AppendErrorInfoPiece(TextBuffer& buffer, Tcl_Interp* interp, std::u16string_view lineEnd) {
    std::u16string info;
    if (!GlobalVariableText(interp, "errorInfo", &info)) return;
    std::u16string piece = u" *** errorInfo *** ";
    piece += lineEnd;
    piece += info;
    piece += lineEnd;
    // The line text is ASCII, so appending its bytes one by one as UTF-16 units is exact.
    const std::string line = " Line: " + std::to_string(Tcl_GetErrorLine(interp)) + " (from 1)";
    piece.append(line.begin(), line.end());
    piece += lineEnd;
    AppendErrorPiece(buffer, piece);
}

std::optional<std::u16string> ReadScriptText(const TextString& path) {
    const std::optional<std::string> bytes = text_file::ReadAll(path, kTextDocumentCap);
    if (!bytes || bytes->empty()) return std::nullopt;
    std::string_view utf8 = *bytes;
    // Only the three-byte UTF-8 byte-order mark is removed; no other encoding is detected.
    if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
    return Utf8ToUtf16(utf8);
}

bool RunScriptFile(const TextString& path, Tcl_Interp* interp, TextBuffer* errors,
                   TextBuffer* output) {
    if (errors == nullptr || output == nullptr || interp == nullptr || path.IsNullOrEmpty())
        return false;
    const std::optional<std::u16string> text = ReadScriptText(path);
    if (!text) return false;

    Tcl_Obj* script = NewTextObj(*text);
    Tcl_IncrRefCount(script);
    const int code = Tcl_EvalObjEx(interp, script, TCL_EVAL_GLOBAL);
    Tcl_DecrRefCount(script);

    if (code == TCL_ERROR) {
        // Layout: CRLF, path, CRLF, the result capped at kPieceUnits, a blank line, then the
        // errorInfo piece.
        std::u16string piece = u"\r\n";
        piece += path.View();
        piece += u"\r\n";
        piece += ResultText(interp, kPieceUnits);
        piece += u"\r\n\r\n";
        AppendErrorPiece(*errors, piece);
        AppendErrorInfoPiece(*errors, interp, u"\r\n");
    }
    // Resetting after success and failure alike keeps the script's result out of anything the
    // caller shows.
    Tcl_ResetResult(interp);
    return code != TCL_ERROR;
}

}  // namespace kv
