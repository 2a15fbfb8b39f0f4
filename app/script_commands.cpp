// The frame's script commands: a script file chosen (40042, 40100) or taken from the script
// submenu, run as Tcl on the GUI thread or as Tk in a process of its own.

#include <atomic>
#include <memory>

#include "app/application_objects.h"
#include "app/main_frame.h"
#include "platform/wx/wx_owner.h"
#include "runtime/thread_table.h"
#include "scripting/script_run.h"
#include "scripting/tk_script_run.h"
#include "settings/file_dialogs.h"
#include "settings/folder_settings.h"
#include "settings/options_record.h"
#include "store/chart_store.h"

namespace kv {
namespace {

constexpr char16_t kTclFilter[] = u"(TCL file *.tcl)|*.tcl";
constexpr char16_t kTclTkFilter[] =
    u"(All files *.*)|*.*|(TCL file *.tcl)|*.tcl|(TK file *.tk)|*.tk";

// Set while a Tcl script started by the frame runs: one at a time, in the whole process.
std::atomic<bool> g_tclRunning{false};

}  // namespace

std::u16string MDIFPCadre::AskScriptFile(const std::u16string& title, bool withTk) {
    using enum FileDialogFlags;
    const OptionsRecord* options = app_.OptionsHolder().get();
    const TextString folder = options != nullptr ? options->paths.GetScriptsFolder() : TextString(u"");
    TextString path(u"");
    bool error = false;
    if (!OpenFileDialog(platform::OwnerOf(this), TextString(title.c_str()),
                        TextString(withTk ? kTclTkFilter : kTclFilter),
                        kFileMustExist | kPathMustExist | kHideReadOnly, folder, path, &error)) {
        return {};
    }
    return std::u16string(path.View());
}

void MDIFPCadre::CmRunTclScript() {
    const std::u16string path = AskScriptFile(u"", false);
    if (!path.empty()) RunScript(path, false);
}

void MDIFPCadre::CmRunTkScript() {
    const std::u16string path = AskScriptFile(u"", true);
    if (!path.empty()) RunScript(path, true);
}

void MDIFPCadre::RunScript(const std::u16string& path, bool tk) {
    if (scriptRunner_) {
        scriptRunner_(path, tk);
        return;
    }
    ChartStore* store = app_.Store();
    if (store == nullptr) return;

    if (!tk) {
        if (g_tclRunning.exchange(true)) return;
        ScriptReferences references;
        references.options = app_.OptionsHolder();
        references.hinduAspects = app_.HinduAspectsHolder();
        references.aspects = app_.AspectsHolder();
        references.stars = app_.StarsHolder();
        references.interpretations = &interpretationField_;
        references.owner = store->GetClient();
        RunTclScript(TextString(path.c_str()), references);
        g_tclRunning = false;
        return;
    }

    const OptionsRecord* options = app_.OptionsHolder().get();
    if (options == nullptr) return;
    auto params = std::make_unique<TkScriptParams>(
        TkScriptParams{path, *options, GetPrivateFolder(platform::OwnerOf(this)).ToUtf8(),
                       store->GetClient(), TkHostProgram()});
    // The thread owns the request once it runs; when none starts, it goes here.
    if (StartWorkerThread(app_.Threads(), TkScriptThread, params.get()) >= 0) {
        static_cast<void>(params.release());
    }
}

}  // namespace kv
