#pragma once

// A finished script's output shown to the user: in a "Résultat" window, or, when the options
// name a text editor, in that editor, waited for on the calling thread. The editor's files are
// "outXXXXXX.tmp" in the private folder, private to the user, UTF-8; they are kept after the
// editor ends and pruned at the next start once a day old.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/owner_handle.h"

namespace kv {

struct OptionsRecord;

// Any thread. Without an editor, asks the window-message port for a script-result window
// (made on the GUI thread). With one, writes the output to a new file in the private folder
// (a failure to create it shows the system's error), starts the editor with that file as its
// one argument and waits for it to end; an editor that cannot be started gives a box with the
// editor and the file, owned by `owner`, and nothing waits. True when the output was shown.
[[nodiscard]] bool ShowScriptResult(const OptionsRecord* options, std::u16string_view output,
                                    platform::OwnerHandle owner);

// A new file "outXXXXXX.tmp" (mode 0600) in the folder holding the text as UTF-8; its path, or
// empty when it could not be made (errno tells why) or written (the file is then removed).
std::string WriteEditorFile(const std::string& folder, std::u16string_view text);

// Starts the program (looked up in PATH when it holds no "/") with the file as its only
// argument, no shell between, and waits for it to end. False when it could not be started.
[[nodiscard]] bool RunEditor(const std::string& program, const std::string& file);

// Removes the editor files ("out", six letters or digits, ".tmp") of the folder last changed
// before `before`; nothing else. The number removed.
int PruneEditorFiles(const std::filesystem::path& folder,
                     std::filesystem::file_time_type before);

}  // namespace kv
