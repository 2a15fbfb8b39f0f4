/*
 * Implements DiskFile over a POSIX descriptor. Open turns the numeric open flags and permission
 * into open(2) arguments and keeps them. Read, Write, ReadLine and the line writers check the kept
 * text flag to translate line ends. ReadRaw and WriteRaw loop over partial transfers and EINTR.
 * The whole-file reads open and close the path themselves, while WriteAll and WriteAllText bypass
 * the descriptor and go through WriteFileAtomically.
 */
#include "util/disk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace kv {
namespace {

int PosixFlags(int32_t flags) {
    int posix = O_CLOEXEC;
    // Only the low two bits choose the access mode, and the value 3, which has no constant, falls
    // to read-only. O_CLOEXEC keeps the descriptor from being inherited across exec.
    switch (flags & 3) {
        case open_flags::kWriteOnly: posix |= O_WRONLY; break;
        case open_flags::kReadWrite: posix |= O_RDWR; break;
        default: posix |= O_RDONLY; break;
    }
    if (flags & open_flags::kAppend) posix |= O_APPEND;
    if (flags & open_flags::kCreate) posix |= O_CREAT;
    if (flags & open_flags::kTruncate) posix |= O_TRUNC;
    return posix;
}

mode_t PosixMode(int32_t permission) {
    // Only bit 0x80 decides: kPermissionReadWrite (0x180) gives 0666 and kPermissionReadOnly
    // (0x100) gives 0444, before umask.
    return (permission & 0x80) ? 0666 : 0444;
}

bool IsLineEndByte(char c) { return c == '\r' || c == '\n'; }

// Each line feed as CR LF.
std::string ToTextMode(const char* bytes, size_t n) {
    std::string out;
    // Reserves room for one inserted CR per 16 bytes; more line feeds just make the string grow.
    out.reserve(n + n / 16);
    for (size_t i = 0; i < n; ++i) {
        if (bytes[i] == '\n') out += '\r';
        out += bytes[i];
    }
    return out;
}

std::u16string Decode(const std::string& bytes, bool utf8) {
    return utf8 ? Utf8ToUtf16(bytes) : AnsiToUtf16(bytes);
}

}  // namespace

void DiskFile::SetPath(const TextString& newPath) {
    Close();
    path = newPath;
}

void DiskFile::SetPath(const char16_t* newPath) {
    Close();
    path.Assign(newPath);
}

bool DiskFile::Open(int32_t flags, int32_t permission) {
    Close();
    if (path.IsNullOrEmpty()) return false;
    int fd = ::open(path.ToUtf8().c_str(), PosixFlags(flags), PosixMode(permission));
    if (fd < 0) return false;
    descriptor = fd;
    openFlags = flags;
    permissionMode = permission;
    return true;
}

bool DiskFile::Open(const char* mode) {
    if (mode == nullptr) return false;
    std::string m = mode;
    int32_t flags = 0;
    // The first match wins, so "w+" must be tested before "w". For example, "w+" gives 0x302 =
    // kTruncate|kCreate|kReadWrite and "a" gives 0x109 = kCreate|kAppend|kWriteOnly. A mode with
    // none of these letters stays 0, which is read-only.
    if (m.find("w+") != std::string::npos) {
        flags = 0x302;
    } else if (m.find('w') != std::string::npos) {
        flags = 0x301;
    } else if (m.find("r+") != std::string::npos) {
        flags = 0x002;
    } else if (m.find('r') != std::string::npos) {
        flags = 0x000;
    } else if (m.find("a+") != std::string::npos) {
        flags = 0x10A;
    } else if (m.find('a') != std::string::npos) {
        flags = 0x109;
    }
    if (m.find('b') != std::string::npos) flags |= open_flags::kBinary;
    if (m.find('t') != std::string::npos) flags |= open_flags::kText;
    return Open(flags, kPermissionReadWrite);
}

bool DiskFile::Open(const char16_t* mode) {
    if (mode == nullptr) return false;
    return Open(Utf16ToUtf8(mode).c_str());
}

int DiskFile::Close() {
    if (descriptor == -1) return -1;
    int result = ::close(descriptor);
    // Flags and mode are reset even when close fails, so IsOpen is false afterwards.
    descriptor = -1;
    openFlags = -1;
    permissionMode = -1;
    return result;
}

bool DiskFile::ReadRaw(void* buffer, size_t n, size_t* got) {
    auto* bytes = static_cast<char*>(buffer);
    *got = 0;
    while (*got < n) {
        ssize_t r = ::read(descriptor, bytes + *got, n - *got);
        // Interrupted reads are retried; *got keeps the bytes already read, even when false is
        // returned.
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) break;
        *got += static_cast<size_t>(r);
    }
    return true;
}

bool DiskFile::WriteRaw(const void* buffer, size_t n) {
    const auto* bytes = static_cast<const char*>(buffer);
    for (size_t done = 0; done < n;) {
        ssize_t w = ::write(descriptor, bytes + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        // A zero-byte write counts as failure, so the loop cannot spin without progress.
        if (w <= 0) return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

bool DiskFile::Read(void* buffer, size_t n, size_t* bytesRead) {
    size_t total = 0;
    if (bytesRead != nullptr) *bytesRead = 0;
    if (!IsOpen() || buffer == nullptr || n == 0) return false;
    auto* bytes = static_cast<char*>(buffer);
    bool text = (openFlags & open_flags::kText) != 0;
    // In text mode, each removed CR frees space that the next pass fills, so the loop keeps
    // reading until n bytes are in or the file ends.
    while (total < n) {
        size_t got = 0;
        if (!ReadRaw(bytes + total, n - total, &got)) break;
        if (got == 0) break;
        if (!text) {
            total += got;
            break;  // ReadRaw already read up to n or to the end
        }
        // CR LF becomes LF; a CR at the end of the chunk looks at the byte after it.
        size_t out = total;
        for (size_t i = total; i < total + got; ++i) {
            // For example, the chunk "a\r\nb" keeps a, drops the CR, then copies \n and b, giving
            // 3 bytes.
            if (bytes[i] == '\r' && i + 1 < total + got && bytes[i + 1] == '\n') continue;
            // A CR that ends the chunk peeks at one more byte. An LF merges with it into one LF,
            // any other byte is seeked back for the next pass, and at end of file the CR stays.
            if (bytes[i] == '\r' && i + 1 == total + got) {
                char next;
                size_t peeked = 0;
                if (ReadRaw(&next, 1, &peeked) && peeked == 1) {
                    if (next == '\n') {
                        bytes[out++] = '\n';
                        continue;
                    }
                    ::lseek(descriptor, -1, SEEK_CUR);
                }
            }
            bytes[out++] = bytes[i];
        }
        total = out;
    }
    if (bytesRead != nullptr) *bytesRead = total;
    // True when at least one byte is left after translation, even if a later read failed.
    return total > 0;
}

bool DiskFile::Write(const void* buffer, size_t n) {
    if (!IsOpen() || buffer == nullptr || n == 0) return false;
    // Each LF is stored as CR LF; for example, "a\nb" goes to disk as 4 bytes.
    if (openFlags & open_flags::kText) {
        std::string stored = ToTextMode(static_cast<const char*>(buffer), n);
        return WriteRaw(stored.data(), stored.size());
    }
    return WriteRaw(buffer, n);
}

bool DiskFile::WriteText(const char16_t* text) {
    if (text == nullptr || !IsOpen()) return false;
    std::string utf8 = Utf16ToUtf8(text);
    // An empty conversion writes nothing and counts as success, because Write refuses n = 0.
    return utf8.empty() || Write(utf8.data(), utf8.size());
}

bool DiskFile::WriteLine(const TextString& text, const char16_t* lineEnd) {
    if (text.IsNull()) return false;
    return WriteLine(text.GetBuffer(), lineEnd);
}

bool DiskFile::WriteLine(const char16_t* text, const char16_t* lineEnd) {
    if (text == nullptr || !IsOpen()) return false;
    std::string utf8 = Utf16ToUtf8(text);
    if (lineEnd != nullptr) {
        // Text mode writes a bare "\n", which Write expands to CR LF; a given "\r\n" would
        // otherwise be stored as CR CR LF.
        utf8 += (openFlags & open_flags::kText) ? std::string("\n") : Utf16ToUtf8(lineEnd);
    }
    return utf8.empty() || Write(utf8.data(), utf8.size());
}

bool DiskFile::ReadLine(TextString& out, bool utf8, const char16_t* lineEnd) {
    out.Assign(u"");
    if (!IsOpen()) return false;
    std::string line;
    bool readAny = false;
    bool inLineEnd = false;
    char chunk[4096];
    for (bool done = false; !done;) {
        ssize_t r = ::read(descriptor, chunk, sizeof chunk);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        readAny = true;
        for (ssize_t i = 0; i < r; ++i) {
            // Any CR or LF counts, so a run such as "\r\n\r\n" ends the line as one unit, and
            // empty lines are skipped.
            bool end = lineEnd != nullptr && IsLineEndByte(chunk[i]);
            if (inLineEnd && !end) {
                // The first byte of the next line goes back to the file.
                ::lseek(descriptor, -(r - i), SEEK_CUR);
                done = true;
                break;
            }
            if (end) {
                inLineEnd = true;
            } else {
                line += chunk[i];
            }
        }
    }
    // If only line-end bytes were read, the result is true with out empty.
    if (!readAny) return false;
    // Without a line end, no CR or LF was dropped above, so text mode removes each CR that comes
    // before an LF here.
    if (lineEnd == nullptr && (openFlags & open_flags::kText)) {
        std::string translated;
        for (size_t i = 0; i < line.size(); ++i) {
            if (!(line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n')) {
                translated += line[i];
            }
        }
        line.swap(translated);
    }
    out.Assign(std::u16string_view(Decode(line, utf8)));
    return true;
}

bool DiskFile::ReadAll(void* buffer, size_t n, size_t* bytesRead) {
    if (bytesRead != nullptr) *bytesRead = 0;
    if (buffer == nullptr) return false;
    // Open closes any earlier descriptor, and kBinary leaves the low bits at 0, which means
    // read-only with no translation.
    if (!Open(open_flags::kBinary, kPermissionReadWrite)) return false;
    bool ok = Read(buffer, n, bytesRead);
    Close();
    return ok;
}

bool DiskFile::ReadAllText(TextString& out, bool utf8) {
    if (!Open(open_flags::kBinary, kPermissionReadWrite)) return false;
    std::string bytes;
    char chunk[65536];
    for (;;) {
        size_t got = 0;
        // Stops at end of file or at the first read error; bytes gathered before an error are
        // still decoded.
        if (!ReadRaw(chunk, sizeof chunk, &got) || got == 0) break;
        bytes.append(chunk, got);
    }
    Close();
    out.Assign(std::u16string_view(Decode(bytes, utf8)));
    return !bytes.empty();
}

// Closes any open descriptor first, because the file is replaced through its path rather than
// written through that descriptor.
bool DiskFile::WriteAll(const void* buffer, size_t n, Durability durability) {
    Close();
    if (buffer == nullptr || n == 0 || path.IsNullOrEmpty()) return false;
    const std::string_view bytes(static_cast<const char*>(buffer), n);
    return WriteFileAtomically(path.ToUtf8(), bytes, durability);
}

bool DiskFile::WriteAllText(const TextString& text, Durability durability) {
    Close();
    if (text.IsNull() || path.IsNullOrEmpty()) return false;
    const std::string utf8 = text.ToUtf8();
    const bool written = WriteFileAtomically(path.ToUtf8(), utf8, durability);
    return written && !utf8.empty();
}

}  // namespace kv
