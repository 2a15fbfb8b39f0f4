#pragma once

// DiskFile: the one file type of the system, over POSIX open/read/write. Paths are handed
// to the system as UTF-8. No operation shows anything: failures are false (or -1) results.
//
// The open flags keep their historical numeric values, which callers pass as numbers
// (0x8301, 0x4109, 0x8000); the text flag is emulated: each line feed written is stored as
// carriage return + line feed, and a carriage return + line feed read arrives as a line feed.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "util/atomic_file.h"
#include "util/text_string.h"

namespace kv {

namespace open_flags {
inline constexpr int32_t kReadOnly = 0x0000;
inline constexpr int32_t kWriteOnly = 0x0001;
inline constexpr int32_t kReadWrite = 0x0002;
inline constexpr int32_t kAppend = 0x0008;
inline constexpr int32_t kCreate = 0x0100;
inline constexpr int32_t kTruncate = 0x0200;
inline constexpr int32_t kText = 0x4000;
inline constexpr int32_t kBinary = 0x8000;
}  // namespace open_flags

// Permission modes; they matter only when a file is created (umask applies).
inline constexpr int32_t kPermissionReadWrite = 0x180;
inline constexpr int32_t kPermissionReadOnly = 0x100;

class DiskFile {
public:
    DiskFile() = default;
    explicit DiskFile(const TextString& path) : path(path) {}
    explicit DiskFile(const char16_t* path) : path(path) {}
    ~DiskFile() { Close(); }
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    // Closes when open, then replaces the path.
    void SetPath(const TextString& newPath);
    void SetPath(const char16_t* newPath);
    const TextString& GetPath() const { return path; }

    // Closes when open; false for a null or empty path or when the system refuses.
    [[nodiscard]] bool Open(int32_t flags, int32_t permission);
    // "w+", "w", "r+", "r", "a+", "a" tested in this order, then "b" and "t" anywhere.
    [[nodiscard]] bool Open(const char* mode);
    [[nodiscard]] bool Open(const char16_t* mode);
    // -1 when not open; else the result of close().
    int Close();
    bool IsOpen() const { return descriptor != -1; }
    int32_t GetDescriptor() const { return descriptor; }
    int32_t GetOpenFlags() const { return openFlags; }
    int32_t GetPermissionMode() const { return permissionMode; }

    // Reads until n bytes or the end of the file; true when at least one byte was read.
    // *bytesRead, when given, receives the count (after text translation).
    [[nodiscard]] bool Read(void* buffer, size_t n, size_t* bytesRead = nullptr);
    // Writes all n bytes (retrying partial writes); false when any could not be written.
    [[nodiscard]] bool Write(const void* buffer, size_t n);
    // UTF-8, no terminator or line end; an empty text writes nothing and is true.
    [[nodiscard]] bool WriteText(const char16_t* text);
    // The text as UTF-8, then the line end when given: "\n" in a text-mode file (stored as
    // CR LF), else the line end itself. Callers pass u"\r\n".
    [[nodiscard]] bool WriteLine(const TextString& text, const char16_t* lineEnd);
    [[nodiscard]] bool WriteLine(const char16_t* text, const char16_t* lineEnd);
    // One line decoded from UTF-8 or the ANSI page. With a line end (its value unused), any
    // run of CR and LF ends the line and is consumed whole; without one, the line runs to
    // the end of the file. False at the end of the file (out empty) or when closed.
    [[nodiscard]] bool ReadLine(TextString& out, bool utf8, const char16_t* lineEnd);

    // Whole files: each opens the path by itself and closes it at the end.
    [[nodiscard]] bool ReadAll(void* buffer, size_t n, size_t* bytesRead = nullptr);
    // False when the file cannot be opened (out unchanged) or is empty (out empty).
    [[nodiscard]] bool ReadAllText(TextString& out, bool utf8);
    // Replaces the file atomically (WriteFileAtomically); false for a null buffer, n = 0 or
    // any failure, the old file then untouched.
    [[nodiscard]] bool WriteAll(const void* buffer, size_t n,
                                Durability durability = Durability::Synced);
    // The text as UTF-8; false for the null string, and for an empty text (which still
    // leaves an empty file).
    [[nodiscard]] bool WriteAllText(const TextString& text,
                                    Durability durability = Durability::Synced);

    bool Exists() const;
    bool IsDirectory() const;
    bool IsRegularFile() const;
    // Size in bytes; -1 when the path is missing.
    int64_t GetSize() const;
    // Closes when open, then removes the file.
    [[nodiscard]] bool Delete();

  private:
    bool ReadRaw(void* buffer, size_t n, size_t* got);
    bool WriteRaw(const void* buffer, size_t n);

    int32_t descriptor = -1;
    TextString path;
    int32_t openFlags = -1;
    int32_t permissionMode = -1;
};

bool FileExists(const TextString& path);
bool FileExists(const char16_t* path);
bool IsDirectoryPath(const TextString& path);
bool IsDirectoryPath(const char16_t* path);
bool IsRegularFilePath(const TextString& path);
bool IsRegularFilePath(const char16_t* path);
// Creates the folder and every missing parent; true when it exists afterwards.
[[nodiscard]] bool CreateDirectoryTree(const TextString& path);
[[nodiscard]] bool CreateDirectoryTree(const char16_t* path);
[[nodiscard]] bool DeleteFileAtPath(const TextString& path);
[[nodiscard]] bool DeleteFilePath(const char16_t* path);

// Finds folder/name<dot><extension>, then name(1), name(2) ... up to name(99998), and
// creates it empty and exclusively (O_EXCL), so that two writers never get the same name;
// the caller then overwrites it. Writes the path into out (capacity units). False when a
// candidate is no valid path or does not fit into out, when the folder cannot be written,
// or when every name is taken.
[[nodiscard]] bool MakeUniquePath(const char16_t* folder, const char16_t* name,
                                  const char16_t* extension, char16_t* out, int capacity,
                                  const char16_t* dot);

// Saves bytes as a new file under the first free name of the same series, through
// CreateFileAtomically: no file is ever replaced, a name taken meanwhile is passed over, and
// a failed save leaves nothing behind. The path goes into out (the failing one after
// WriteFailed). For bulk writers, which skip the per-file sync and sync once at the end.
enum class UniqueSave { Saved, NoFreeName, WriteFailed };
[[nodiscard]] UniqueSave SaveToUniquePath(const char16_t* folder, const char16_t* name,
                                          const char16_t* extension, const char16_t* dot,
                                          std::string_view bytes, Durability durability,
                                          char16_t* out, int capacity);

}  // namespace kv
