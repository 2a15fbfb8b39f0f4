#pragma once

// The rebuild of a countries folder from its UTF-8 text files: each folder's name.txt gives
// its entries of dircountries.kvr, its lonlat.txt becomes its sorted lonlat.kvr, each
// z<n>.txt its sorted and checked z<n>.kvr. No window: the build makes the shipped folders
// with it, and the tools' command wraps it in its boxes.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/owner_handle.h"
#include "util/text_string.h"

namespace kv {

// Rebuilds the folder `name` of `base` and, first, its sub-folders (a folder already on the
// walk's path, reached again through a link, is logged and not entered). Directory entries
// go raw to `directory`; every step is logged (UTF-8) to `log`. With savedFiles, the files
// are written without syncing and their paths added for one SyncSavedFiles at the end;
// without, each is synced. True when no file of this folder or below failed.
[[nodiscard]] bool RebuildCountryFolder(const TextString& base, const TextString& name,
                                        std::FILE* directory, std::FILE* log,
                                        std::vector<std::string>* savedFiles = nullptr);

enum class RebuildStatus {
    kDone,
    kCannotOpenLog,
    kCannotCreateTemp,      // dircountries.tmp
    kCannotLoadTemp,        // no entry was found: dircountries.kvr is left as it was
    kCannotWriteDirectory,  // dircountries.kvr
};

struct RebuildResult {
    RebuildStatus status = RebuildStatus::kDone;
    bool walkOk = false;  // no folder failed
};

// The whole rebuild of the countries folder `root`: the walk into root's dircountries.tmp
// with its log at logPath, then dircountries.kvr sorted from it, every file synced.
[[nodiscard]] RebuildResult RebuildCountryTree(const TextString& root, const TextString& logPath);

namespace tools {
// The command: backup question, log file and folder choices, the rebuild under the wait
// cursor and its boxes.
void RebuildCountryDirectory(platform::OwnerHandle frame);
}  // namespace tools

}  // namespace kv
