#pragma once

// TclContext: the state of one script run and the client data of every script command. A run
// gets a private chart store (empty at the start: the windows' charts are not visible to
// scripts), the index of its current chart, its own copy of the options, and references to the
// application's lists, which it reads but never replaces.

#include <memory>
#include <string_view>

#include "platform/owner_handle.h"
#include "settings/interpretation_files.h"
#include "settings/options_record.h"
#include "store/chart_store.h"
#include "util/shared.h"

struct Tcl_Interp;

namespace kv {

class AspectList;
class HinduAspectList;
class StarList;
class TextBuffer;
class ThreadTable;

// What the frame (or the Tk script host) hands to a run. Each holder is the address of the
// application's pointer, so that a list reloaded by a dialog is seen; any may be null.
struct ScriptReferences {
    Shared<OptionsRecord> options = nullptr;
    Shared<HinduAspectList> hinduAspects = nullptr;
    Shared<AspectList> aspects = nullptr;
    Shared<StarList> stars = nullptr;
    // The frame's field that holds the address of the application's list holder: three
    // steps lead to the list.
    const Shared<InterpretationFileList>* interpretations = nullptr;
    // The owner of the dialogs and boxes of the commands (the MDI client).
    platform::OwnerHandle owner;
};

struct TclContext {
    static constexpr int kMessageUnits = 500;

    // Copies the options the holder names (the defaults without one) and the aspect list's
    // pointer as it is now; the store starts empty, with no current chart.
    TclContext(const ScriptReferences& references, TextBuffer* runOutput);
    // Destroys the private charts and the options copy.
    ~TclContext();
    TclContext(const TclContext&) = delete;
    TclContext& operator=(const TclContext&) = delete;

    // The current chart when the index names an entry of the store, else null.
    HoroscopeRecord* CurrentChart();

    std::unique_ptr<ChartStore> store;
    int currentChart = -1;
    platform::OwnerHandle owner;
    ThreadTable* threads = nullptr;
    Shared<StarList> stars = nullptr;
    Shared<HinduAspectList> hinduAspects = nullptr;
    std::unique_ptr<OptionsRecord> options;
    // The application's list as it was when the run began (the pointer, not the holder).
    const AspectList* aspects = nullptr;
    const Shared<InterpretationFileList>* interpretations = nullptr;
    bool debug = false;
    // The last error's text; commands also build result texts here.
    char16_t message[kMessageUnits] = {};
    // Where commands format texts that carry arguments before they become the message.
    char16_t scratch[kMessageUnits] = {};
    // Both name the run's one output buffer: error texts and output texts meet there.
    TextBuffer* errorOutput = nullptr;
    TextBuffer* output = nullptr;
};

// The error path of every failing command: the message, cut to 499 units, becomes the
// context's message and the interpreter's result, is appended to the error output as it is
// (no line end) and written to the interpreter's standard error channel when it has one
// (flushed in debug mode). Returns TCL_ERROR.
int SetScriptError(TclContext& context, Tcl_Interp* interp, std::u16string_view message);

}  // namespace kv
