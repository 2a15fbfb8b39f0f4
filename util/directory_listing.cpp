#include "util/directory_listing.h"

#include <dirent.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "util/disk_file.h"

namespace kv {

void DirectoryListing::ReadFiles() {
    files.reset();
    if (folder.IsNull()) return;
    files = std::make_unique<FileNameList>();
    DIR* dir = ::opendir(folder.ToUtf8().c_str());
    if (dir != nullptr) {
        while (const dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name == "." || name == ".." || entry->d_type == DT_DIR) continue;
            TextString text = TextString::FromUtf8(name);
            TextString path(folder);
            path.AppendWithSeparator(text, TextString(u"/"));
            // d_type may be unknown or a link: the status of the path decides.
            if (IsRegularFilePath(path)) files->Add(text);
        }
        ::closedir(dir);
    }
    files->Rewind();
}

bool DirectoryListing::NextFile(TextString& out) {
    return files != nullptr && files->GetNext(out);
}

void DirectoryListing::SetFolder(const TextString& newFolder) {
    folders.reset();
    files.reset();
    folder = newFolder;
}

void DirectoryListing::ReadFolders() {
    namespace fs = std::filesystem;
    folders.reset();
    if (folder.IsNull()) return;
    folders = std::make_unique<FileNameList>();
    std::error_code error;
    fs::directory_iterator it(fs::path(folder.ToUtf8()), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code ignored;  // an entry whose status cannot be read is no folder
        if (it->is_directory(ignored)) folders->Add(TextString::FromUtf8(it->path().filename().string()));
    }
    folders->Rewind();
}

bool DirectoryListing::NextFolder(TextString& out) {
    return folders != nullptr && folders->GetNext(out);
}

namespace {

std::string ReadProgramPath() {
    // No fixed limit: the buffer grows until the link fits.
    for (size_t size = 512; size <= (1u << 20); size *= 2) {
        std::vector<char> buffer(size);
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), size);
        if (n < 0) break;
        if (static_cast<size_t>(n) < size) return std::string(buffer.data(), n);
    }
    return std::string();
}

}  // namespace

TextString GetProgramPath() {
    // The running program's file stays where it was started: the link is read once (every
    // options reset asks for it).
    static const std::string path = ReadProgramPath();
    return TextString::FromUtf8(path);
}

TextString GetProgramFolder() {
    TextString path = GetProgramPath();
    if (!path.CutAtLast(u"/")) return TextString(u"");
    return path;
}

}  // namespace kv
