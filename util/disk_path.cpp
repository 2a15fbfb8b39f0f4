/*
 * Answers questions about paths through stat and lstat, deletes files, creates folder trees and
 * picks free file names. Each TextString path is converted to UTF-8 for the system call, and each
 * char16_t overload wraps its pointer in a TextString and forwards. MakeUniquePath and
 * SaveToUniquePath both use UniqueCandidate to build folder/name(i).ext for i from 0 up to
 * kMaxUniqueCounter. MakeUniquePath relies on the exclusive create itself failing for a taken
 * name, not on a separate check.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "util/disk_file.h"

namespace kv {
namespace {

// Each call keeps its own status record: queries run on several threads at once.
bool StatPath(const TextString& path, struct stat* st) {
    // A null or empty path fails without any system call.
    return !path.IsNullOrEmpty() && ::stat(path.ToUtf8().c_str(), st) == 0;
}

constexpr int kMaxUniqueCounter = 99998;

// folder/name<dot><extension>, with "(i)" before the dot from i = 1 on.
TextString UniqueCandidate(const char16_t* folder, const char16_t* name, const char16_t* extension,
                           const char16_t* dot, int i) {
    // For example, folder /d, name n, extension xml, dot "." and i = 2 give /d/n(2).xml.
    TextString candidate(folder != nullptr ? folder : u"");
    if (!candidate.EndsWith(TextString(u"/"))) candidate.Append(u"/");
    candidate.Append(name);
    if (i > 0) candidate.Append(u"(").AppendInt(i).Append(u")");
    candidate.Append(dot).Append(extension);
    return candidate;
}

// Any entry of that name, a dangling symbolic link included.
bool NameTaken(const std::string& path) {
    struct stat st;
    // lstat does not follow the link, unlike stat, so a link to nowhere still counts as taken.
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool DiskFile::Exists() const { return FileExists(path); }

bool DiskFile::IsDirectory() const { return IsDirectoryPath(path); }

bool DiskFile::IsRegularFile() const { return IsRegularFilePath(path); }

int64_t DiskFile::GetSize() const {
    struct stat st;
    // st_size is widened to 64 bits, so sizes past 2 GiB come through intact.
    return StatPath(path, &st) ? static_cast<int64_t>(st.st_size) : -1;
}

bool DiskFile::Delete() {
    // Closing first releases this object's descriptor before the name is removed.
    Close();
    return DeleteFileAtPath(path);
}

bool FileExists(const TextString& path) {
    struct stat st;
    return StatPath(path, &st);
}

bool FileExists(const char16_t* path) { return FileExists(TextString(path)); }

bool IsDirectoryPath(const TextString& path) {
    struct stat st;
    return StatPath(path, &st) && S_ISDIR(st.st_mode);
}

bool IsDirectoryPath(const char16_t* path) { return IsDirectoryPath(TextString(path)); }

bool IsRegularFilePath(const TextString& path) {
    struct stat st;
    return StatPath(path, &st) && S_ISREG(st.st_mode);
}

bool IsRegularFilePath(const char16_t* path) { return IsRegularFilePath(TextString(path)); }

bool CreateDirectoryTree(const TextString& path) {
    if (path.IsNullOrEmpty()) return false;
    std::string p = path.ToUtf8();
    // The search starts at index 1 so the root slash is never a part on its own. For /d/a/ the
    // parts are /d, /d/a and /d/a/; the last one ends in a slash and is skipped, like the empty
    // part of a double slash.
    for (size_t slash = p.find('/', 1);; slash = p.find('/', slash + 1)) {
        std::string part = p.substr(0, slash);
        // EEXIST is accepted because the leading parts usually exist already; an existing part
        // that is a file makes the next mkdir fail.
        if (!part.empty() && part.back() != '/' && ::mkdir(part.c_str(), 0777) != 0 &&
            errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat st;
    // The final stat turns an existing non-folder at the full path into a failure.
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectoryTree(const char16_t* path) { return CreateDirectoryTree(TextString(path)); }

bool DeleteFileAtPath(const TextString& path) {
    return !path.IsNullOrEmpty() && ::unlink(path.ToUtf8().c_str()) == 0;
}

bool DeleteFilePath(const char16_t* path) { return DeleteFileAtPath(TextString(path)); }

bool MakeUniquePath(const char16_t* folder, const char16_t* name, const char16_t* extension,
                    char16_t* out, int capacity, const char16_t* dot) {
    if (out == nullptr) return false;
    // out is cleared first, so every later failure leaves it holding an empty text.
    if (capacity > 0) out[0] = 0;
    for (int i = 0; i <= kMaxUniqueCounter; ++i) {
        const TextString candidate = UniqueCandidate(folder, name, extension, dot, i);
        // A larger counter never makes the candidate shorter or fixes an invalid name, so either
        // failure ends the search.
        if (!candidate.IsValidPath(u"/") || candidate.GetLength() >= capacity) return false;
        // O_EXCL makes the create fail with EEXIST when any entry has this name, so finding a name
        // and taking it happen in one step; the empty file left behind reserves the name.
        int fd = ::open(candidate.ToUtf8().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            CopyBounded(out, candidate.GetBuffer(), capacity);
            return true;
        }
        // Any other error, such as a missing folder, would repeat with every counter.
        if (errno != EEXIST) return false;
    }
    return false;
}

UniqueSave SaveToUniquePath(const char16_t* folder, const char16_t* name, const char16_t* extension,
                            const char16_t* dot, std::string_view bytes, Durability durability,
                            char16_t* out, int capacity) {
    if (out == nullptr) return UniqueSave::NoFreeName;
    if (capacity > 0) out[0] = 0;
    for (int i = 0; i <= kMaxUniqueCounter; ++i) {
        const TextString candidate = UniqueCandidate(folder, name, extension, dot, i);
        if (!candidate.IsValidPath(u"/") || candidate.GetLength() >= capacity)
            return UniqueSave::NoFreeName;
        // The create refuses a name that is taken. A bulk writer lets it find out; a synced
        // save looks first, not to sync a file in vain.
        const std::string path = candidate.ToUtf8();
        if (durability == Durability::Synced && NameTaken(path)) continue;
        if (CreateFileAtomically(path, bytes, durability)) {
            CopyBounded(out, candidate.GetBuffer(), capacity);
            return UniqueSave::Saved;
        }
        if (NameTaken(path)) continue;  // made meanwhile by another writer
        // The create failed while the name is still free, so this is a real write failure, and out
        // names the path that failed.
        CopyBounded(out, candidate.GetBuffer(), capacity);
        return UniqueSave::WriteFailed;
    }
    return UniqueSave::NoFreeName;
}

}  // namespace kv
