#pragma once

// The regular files of one folder, and for the tools program its sub-folders, in the order
// the file system returns them.

#include <memory>

#include "util/file_name_list.h"
#include "util/text_string.h"

namespace kv {

class DirectoryListing {
public:
    // A null folder gives the null string: ReadFiles then builds no list.
    explicit DirectoryListing(const char16_t* folder) : folder(folder) {}
    // No folder, no lists.
    DirectoryListing() = default;

    // Drops both lists and takes a new folder.
    void SetFolder(const TextString& newFolder);
    // Replaces the folder list with the names of the folder's sub-folders (a link to a
    // folder counts as one), "." and ".." left out; a missing or unreadable folder gives an
    // empty list, a null folder none. The cursor starts at entry 0.
    void ReadFolders();
    // The next name of the folder list; false when there is none or it is exhausted.
    bool NextFolder(TextString& out);

    // Replaces the files list with the names (not paths) of the folder's regular files;
    // a missing or unreadable folder gives an empty list. The cursor starts at entry 0.
    void ReadFiles();
    // The next name of the files list; false when there is none or it is exhausted.
    bool NextFile(TextString& out);

    FileNameList* GetFiles() const { return files.get(); }
    // Sub-folder names, filled only by the tools program.
    FileNameList* GetFolders() const { return folders.get(); }
    void SetFolders(std::unique_ptr<FileNameList> list) { folders = std::move(list); }
    const TextString& GetFolder() const { return folder; }

private:
    std::unique_ptr<FileNameList> folders;
    std::unique_ptr<FileNameList> files;
    TextString folder;
};

// The running executable (also when asked from inside a shared library); the empty string
// when it cannot be read.
TextString GetProgramPath();
// Its folder, without a trailing "/"; the empty string when unknown.
TextString GetProgramFolder();

}  // namespace kv
