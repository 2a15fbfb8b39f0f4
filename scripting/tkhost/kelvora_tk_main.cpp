// kelvora-tk: runs one Tk script in a process of its own, started by kelvora's run thread.
//
//   kelvora-tk --ports <script> <private folder>   (kelvora: options.kvr's bytes on standard
//                                                    input, requests on 3, answers on 4)
//   kelvora-tk <script> <private folder>            (alone: options.kvr of the private folder,
//                                                    boxes on standard error, dialogs cancelled)
//
// The script's folder becomes the current folder; the lists come from the private folder as
// last saved and the ephemeris module is bound as the program binds it. The exit code is 0 when
// the script ran without error, 1 when the run failed (kelvora then shows its box), 2 for a
// wrong command line.

#include <signal.h>
#include <sys/prctl.h>
#include <tcl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/ephemeris_binding.h"
#include "chart/hindu_aspects.h"
#include "platform/utf.h"
#include "reports/text_buffer.h"
#include "runtime/message_texts.h"
#include "runtime/thread_table.h"
#include "scripting/script_context.h"
#include "scripting/script_host.h"
#include "scripting/script_run.h"
#include "scripting/tcl_text.h"
#include "scripting/tk_port_channel.h"
#include "scripting/tkhost/tk_library.h"
#include "settings/aspect_list.h"
#include "settings/options_record.h"
#include "settings/star_list.h"
#include "util/bounded_read.h"
#include "util/code_page.h"
#include "util/shared.h"

namespace kv {
namespace {

constexpr int kRequestFd = 3;
constexpr int kAnswerFd = 4;
constexpr size_t kPieceUnits = 499;

// options.kvr's bytes from standard input: exactly one record.
std::optional<std::vector<uint8_t>> ReadOptionsFromInput() {
    std::vector<uint8_t> bytes(OptionsRecord::kFileSize);
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(STDIN_FILENO, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        got += static_cast<size_t>(n);
    }
    return bytes;
}

// The first record of the private folder's options.kvr, accepted as the program accepts it.
std::optional<std::vector<uint8_t>> ReadOptionsFile(const std::string& privateFolder) {
    std::string bytes;
    if (ReadRegularFile(privateFolder + "/options.kvr", kSettingsFileCap, &bytes) !=
        FileRead::Read)
        return std::nullopt;
    if (bytes.empty() || bytes.size() % OptionsRecord::kFileSize != 0) return std::nullopt;
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + OptionsRecord::kFileSize);
}

// The folder part of a path: up to its last "/"; empty without one.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The lists of the private folder, as the application object holds them.
struct Lists {
    explicit Lists(const std::string& privateFolder, Shared<OptionsRecord> options) {
        const TextString folder = TextString::FromUtf8(privateFolder);
        TextString aspectsPath = folder;
        aspectsPath.AppendWithSeparator(kAspectsFileName, u"/");
        aspects = LoadAspectsFile(aspectsPath.GetBuffer());
        TextString hinduPath = folder;
        hinduPath.AppendWithSeparator(u"hindus_aspects.ini", u"/");
        hinduAspects = LoadHinduAspectsFrom(hinduPath);
        stars = LoadStarsFile(options);
        interpretations = LoadInterpretationList(folder);
        interpretationField = &interpretations;
    }
    std::unique_ptr<AspectList> aspects;
    std::unique_ptr<HinduAspectList> hinduAspects;
    std::unique_ptr<StarList> stars;
    InterpretationFileHolder interpretations;
    Shared<InterpretationFileList> interpretationField = nullptr;
};

// Evaluates the script; on TCL_ERROR its path, message, errorInfo and line go to errors, with
// "\n" line ends. Then Tk's events are served while a main window remains. False when the
// evaluation failed or the file could not be read.
bool RunTkScript(const TextString& path, Tcl_Interp* interp, TextBuffer& errors,
                 tk_ports::ForwardingPorts* ports) {
    const std::optional<std::u16string> text = ReadScriptText(path);
    if (!text) return false;
    Tcl_Obj* script = NewTextObj(*text);
    Tcl_IncrRefCount(script);
    const int code = Tcl_EvalObjEx(interp, script, TCL_EVAL_GLOBAL);
    if (code == TCL_ERROR) {
        std::u16string piece(path.View());
        piece += u"\n";
        piece += ResultText(interp, kPieceUnits);
        piece += u"\n";
        AppendErrorPiece(errors, piece);
        AppendErrorInfoPiece(errors, interp, u"\n");
        if (errors.GetLength() > 0) {
            // Shown while the script's windows live on.
            if (ports != nullptr) {
                static_cast<void>(ports->ShowScriptResult(errors.View()));
            } else {
                std::fprintf(stderr, "%s", Utf16ToUtf8(errors.View()).c_str());
            }
        }
    }
    while (tk::MainWindowCount() > 0) Tcl_DoOneEvent(0);
    Tcl_DecrRefCount(script);
    return code != TCL_ERROR;
}

bool RunScript(const std::string& scriptArgument, const std::string& privateFolder,
               Shared<OptionsRecord> options, tk_ports::ForwardingPorts* ports) {
    TextString path;
    if (!FindScriptFile(Utf8ToUtf16(scriptArgument), options.get(), {}, &path)) return false;
    // Read before the folder changes: the private folder may be given relative.
    Lists lists(privateFolder, options);
    const std::string folder = FolderOf(path.ToUtf8());
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "kelvora-tk: %s: %s\n", folder.c_str(), std::strerror(errno));
    }

    char16_t moduleError[kModuleErrorUnits + 1] = {};
    if (!LoadEphemerisModule(options->GetEphemerisSettings(), moduleError)) {
        // kelvora reported it at its start; the commands that need the module fail on their own.
        std::fprintf(stderr, "kelvora-tk: %s\n", platform::ToUtf8(moduleError).c_str());
    }

    ScriptReferences references;
    references.options = options;
    references.aspects = &lists.aspects;
    references.hinduAspects = &lists.hinduAspects;
    references.stars = &lists.stars;
    references.interpretations = &lists.interpretationField;

    bool ran = false;
    {
        TextBuffer output;
        TextBuffer errors;
        TclContext context(references, &output);
        Tcl_Interp* interp = nullptr;
        if (CreateScriptInterp(context, &interp)) {
            SetProgramLibrary(interp, "tk_library", u"tk_library", "tk.tcl");
            if (tk::Initialise(interp) == TCL_ERROR) {
                ShowBox({}, kStrTkInitFailed, kStrError, platform::MessageIcon::Error);
            } else {
                ran = RunTkScript(path, interp, errors, ports);
            }
            Tcl_UnsetVar2(interp, "tk_library", nullptr, TCL_GLOBAL_ONLY);
            DeleteScriptInterp(&interp);
        }
    }
    UnloadEphemerisModule();
    return ran;
}

int Main(int argc, char** argv) {
    // Ends with the thread of kelvora that started it (which lives until this process ends).
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int first = 1;
    const bool withPorts = argc > 1 && std::strcmp(argv[1], "--ports") == 0;
    if (withPorts) ++first;
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: kelvora-tk [--ports] <script> <private folder>\n");
        return 2;
    }
    const std::string script = argv[first];
    const std::string privateFolder = argv[first + 1];

    std::unique_ptr<tk_ports::ForwardingPorts> ports;
    std::optional<std::vector<uint8_t>> bytes;
    if (withPorts) {
        ports = std::make_unique<tk_ports::ForwardingPorts>(kRequestFd, kAnswerFd);
        platform::SetMessagePort(ports.get());
        platform::SetDialogPort(ports.get());
        bytes = ReadOptionsFromInput();
    } else {
        bytes = ReadOptionsFile(privateFolder);
    }
    if (!bytes) {
        std::fprintf(stderr, "kelvora-tk: no options record\n");
        return 1;
    }
    auto options = std::make_unique<OptionsRecord>();
    options->ReadRecord(bytes->data());

    // The chart computations of the commands take their worker slots here.
    ThreadTable threads;
    SetProcessThreadTable(&threads);
    InitialiseTcl();
    const bool ran = RunScript(script, privateFolder, &options, ports.get());
    SetProcessThreadTable(nullptr);
    std::fflush(nullptr);
    return ran ? 0 : 1;
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
    return kv::Main(argc, argv);
}
