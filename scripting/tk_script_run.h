#pragma once

// The kelvora side of a Tk run. Each Tk script runs in a process of its own, kelvora-tk (two Tk
// interpreters in one process corrupt each other's heap); the run thread holds the run's
// thread-table slot, starts the process, hands it the options copy, shows the boxes, dialogs
// and error text it forwards, and waits for its end.

#include <string>

#include "platform/owner_handle.h"
#include "settings/options_record.h"

namespace kv {

inline constexpr char kTkHostProgramName[] = "kelvora-tk";

// What the frame hands to a Tk run's thread, which owns it from then on.
struct TkScriptParams {
    // As the script menu or the file dialog gave it; kelvora-tk resolves it.
    std::u16string path;
    // The options as they were when the run was asked for, taken on the GUI thread.
    OptionsRecord options;
    // Where kelvora-tk reads the lists (UTF-8).
    std::string privateFolder;
    // The owner of every box and dialog of the run: the MDI client.
    platform::OwnerHandle owner;
    // kelvora-tk, an absolute path.
    std::string program;
};

// The program folder's kelvora-tk.
std::string TkHostProgram();

// Starts kelvora-tk (no shell: the program by its path, then "--ports", the script path and the
// private folder; descriptors 3 and 4 the request and answer pipes), writes the options as
// options.kvr holds them to its standard input, serves its requests and waits for its end. True
// when the process ran the script and ended with 0; a process that could not start, was killed,
// or sent a damaged request (it is then killed) fails the run.
[[nodiscard]] bool RunTkHost(const TkScriptParams& params);

// The worker routine of a Tk run: takes ownership of its TkScriptParams, runs RunTkHost and,
// when the run failed, sets its slot's stop event and shows "Erreur à l'exécution du script
// TCL" owned by the MDI client.
void TkScriptThread(void* params);

}  // namespace kv
