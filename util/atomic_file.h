#pragma once

// The one way files are saved. The bytes go to a temporary file in the target's folder, which
// is renamed over the target once every byte is written and the file is closed: a failed save
// leaves the old file whole, and no reader ever sees half a file. Paths are UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace kv {

// When a save reaches the disk.
enum class Durability {
    // The file, then its folder, are synced before the save reports success: saves the user
    // asked for and every settings file.
    Synced,
    // Not synced: bulk writers (an import, a folder rebuild, build-time data) save many files
    // this way and sync them once at the end with SyncSavedFiles.
    Deferred,
};

// The permission bits of the saved file.
enum class FileAccess {
    // A replaced file keeps its bits; a new one gets 0666 less the umask (usually 0644).
    Shared,
    // Always 0600: secrets and personal output.
    Private,
};

// Replaces or creates `path` with `bytes`. True only when every byte was written, the file
// closed, synced as asked and renamed over the target; otherwise the target is untouched and
// the temporary file removed. A symbolic link at `path` stays: its final target is replaced.
// A read-only target is never replaced: one whose bits let nobody write it (0444), or one the
// running user may not write; the result is then false with errno EACCES, for root as well.
// Temporary files that a killed save left in the folder are removed first.
[[nodiscard]] bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                                       Durability durability = Durability::Synced,
                                       FileAccess access = FileAccess::Shared);

// The same, but only when no file of that name exists: one made meanwhile by someone else
// is kept, and the result is false.
[[nodiscard]] bool CreateFileAtomically(const std::string& path, std::string_view bytes,
                                        Durability durability = Durability::Synced,
                                        FileAccess access = FileAccess::Shared);

// Syncs each file, then each of their folders once: the end of a bulk job whose files were
// saved with Durability::Deferred. True when every file and folder was synced.
[[nodiscard]] bool SyncSavedFiles(const std::vector<std::string>& paths);

// Syncs the whole file system that holds `folder`: the end of a bulk job that saved too many
// files with Durability::Deferred to sync them one by one. True when the sync succeeded.
[[nodiscard]] bool SyncFileSystem(const std::string& folder);

}  // namespace kv
