#pragma once

// The checks of the text import dialog, without wx: the fields as typed, checked in the
// dialog's order before any job starts.

#include <optional>
#include <string>

#include "util/text_string.h"

namespace kv::dialogs {

struct ImportTxtFields {
    TextString source;     // the text file, or the folder of chart files
    TextString target;     // the folder that receives the chart files
    TextString logPath;    // empty: no log
    TextString separator;  // as typed: "\t" stands for TAB
    bool stopOnError = true;
    bool utf8 = true;
    bool fileMode = true;  // false: the source is a folder
};

// A refused field: the box's text and caption, and the control that gets the focus.
struct ImportFieldError {
    std::u16string text;
    std::u16string caption;
    int control = 0;
};

// The source (file or folder), the target folder, the log path and, in file mode, the
// separator; in folder mode the source and the target may not be the same folder. On success
// one trailing "/" or "\" is gone from the target and the source.
std::optional<ImportFieldError> ValidateImportInputs(ImportTxtFields& fields);

// An existing folder, else "Chemin non valide." (empty) or "Le répertoire n'existe pas.".
std::optional<ImportFieldError> CheckImportFolder(const TextString& path, int control);

}  // namespace kv::dialogs
