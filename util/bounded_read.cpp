/*
 * Reads a whole file into memory under a byte cap. The file is opened without blocking, then
 * checked with fstat: it must be a regular file no larger than the cap. It is then read in 64 KiB
 * chunks, each checked against the cap again, and the caller's string is written only when every
 * step succeeded.
 */
#include "util/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kv {

FileRead ReadRegularFile(const std::string& path, size_t maxBytes, std::string* out) {
    if (path.empty()) return FileRead::Missing;
    // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // ENOTDIR, where a path component is a file as in small/x, counts as Missing just like ENOENT;
    // any other open failure is CannotOpen.
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing
                                                          : FileRead::CannotOpen;
    struct stat st {};
    FileRead result = FileRead::Read;
    if (::fstat(fd, &st) != 0) {
        result = FileRead::CannotOpen;
    } else if (!S_ISREG(st.st_mode)) {
        result = FileRead::NotRegular;
    } else if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        result = FileRead::TooLarge;
    }
    std::string bytes;
    if (result == FileRead::Read) {
        bytes.reserve(static_cast<size_t>(st.st_size));
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            // A read interrupted by a signal is retried; any other read error ends as CannotOpen.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = FileRead::CannotOpen;
                break;
            }
            if (n == 0) break;
            // The file may have grown since fstat.
            if (static_cast<size_t>(n) > maxBytes - bytes.size()) {
                result = FileRead::TooLarge;
                break;
            }
            bytes.append(chunk, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    // The descriptor is already closed on every path, and out is left alone unless the whole read
    // succeeded.
    if (result == FileRead::Read) *out = std::move(bytes);
    return result;
}

}  // namespace kv
