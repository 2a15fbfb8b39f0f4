/*
 * Runs one Tcl script file end to end. It resolves the path against the scripts folder, creates an
 * interpreter, evaluates the file and deletes the interpreter. It then shows the output, with any
 * error text added, in the result window or editor.
 */
#include "scripting/script_run.h"

#include "reports/text_buffer.h"
#include "runtime/message_texts.h"
#include "scripting/script_host.h"
#include "scripting/script_output.h"
#include "settings/options_record.h"
#include "util/disk_file.h"

namespace kv {
namespace {

// Only spaces count as blank here; tabs do not.
bool IsBlank(std::u16string_view text) {
    return text.find_first_not_of(u' ') == std::u16string_view::npos;
}

// An entry written for another system: "\..." or "X:...".
bool IsForeignPath(std::u16string_view path) {
    return path.starts_with(u'\\') || (path.size() >= 2 && path[1] == u':');
}

}  // namespace

// Example: a.tcl with scripts folder /home/s gives /home/s/a.tcl; with null options it gives
// /a.tcl.
std::u16string ResolveScriptPath(std::u16string_view path, const OptionsRecord* options) {
    if (path.starts_with(u'/') || IsForeignPath(path)) return std::u16string(path);
    std::u16string resolved;
    if (options != nullptr) resolved = options->paths.GetScriptsFolder().View();
    if (!resolved.ends_with(u'/')) resolved += u'/';
    resolved += path;
    return resolved;
}

bool FindScriptFile(std::u16string_view path, const OptionsRecord* options,
                    platform::OwnerHandle owner, TextString* resolved) {
    if (IsBlank(path)) return false;
    const std::u16string file = ResolveScriptPath(path, options);
    resolved->Assign(std::u16string_view(file));
    // Foreign paths are kept as written but always rejected, with the same not-found box.
    if (!IsForeignPath(file) && IsRegularFilePath(*resolved)) return true;
    ShowBox(owner, file, kStrConfigFileNotFound, platform::MessageIcon::Warning);
    return false;
}

void ShowScriptRunFailed(platform::OwnerHandle owner) {
    ShowBox(owner, kStrTclScriptFailed, kStrError, platform::MessageIcon::Warning);
}

void RunTclScript(const TextString& path, const ScriptReferences& references) {
    const OptionsRecord* options = references.options.get();
    bool failed = true;
    TextString file;
    if (FindScriptFile(path.View(), options, references.owner, &file)) {
        TextBuffer output;
        TextBuffer errors;
        TclContext context(references, &output);
        Tcl_Interp* interp = nullptr;
        if (CreateScriptInterp(context, &interp)) {
            const bool evaluated = RunScriptFile(file, interp, &errors, &output);
            // Deleting first flushes standard output and ends the run's Tcl state before any
            // editor is waited for.
            DeleteScriptInterp(&interp);
            if (!evaluated) {
                // A failed run with no error text, such as an empty file, still puts a line in the
                // output.
                if (errors.GetLength() == 0) static_cast<void>(errors.Append(u"No informations available"));
                // A failed append leaves what fitted: the window shows that much.
                static_cast<void>(output.Append(errors.View()));
            }
            failed = !evaluated;
            if (output.GetLength() > 0) {
                // Error text always reaches the output, so a failed evaluation that is shown
                // clears failed and gets no failure box.
                failed = !ShowScriptResult(options, output.View(), references.owner);
            }
        }
    }
    if (failed) ShowScriptRunFailed(references.owner);
}

}  // namespace kv
