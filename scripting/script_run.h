#pragma once

// A script menu entry or a chosen file run to its end: the script's path found, and a Tcl run
// on the calling (GUI) thread with its result shown.

#include <string>
#include <string_view>

#include "platform/owner_handle.h"
#include "scripting/script_context.h"
#include "util/text_string.h"

namespace kv {

struct OptionsRecord;

// The file a script path names: one starting with "/" as it is, any other joined to the
// options' scripts folder with one "/" (none when the folder ends with one). A path of an older
// system (a drive letter, or a "\" first) is kept unchanged and never found.
std::u16string ResolveScriptPath(std::u16string_view path, const OptionsRecord* options);

// The resolved path of an existing script file. A blank path fails at once; a file that does not
// exist fails after a box owned by `owner` with its full path, "Vérifier votre configuration.
// Fichier non trouvé:" and the warning icon.
[[nodiscard]] bool FindScriptFile(std::u16string_view path, const OptionsRecord* options,
                                  platform::OwnerHandle owner, TextString* resolved);

// A Tcl run on the calling thread: path found, a fresh context and interpreter, the file
// evaluated, the interpreter deleted. The commands' output, followed by the error text when the
// script failed ("No informations available" when it left none), is shown through
// ShowScriptResult; a run that succeeded and wrote nothing shows nothing. A run whose path,
// interpreter or result window failed ends with the box "Erreur à l'exécution du script TCL"
// owned by the references' owner.
void RunTclScript(const TextString& path, const ScriptReferences& references);

// The box of a failed run: "Erreur à l'exécution du script TCL", "Erreur", warning icon.
void ShowScriptRunFailed(platform::OwnerHandle owner);

}  // namespace kv
