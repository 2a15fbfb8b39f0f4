/*
 * File helpers used by RecordList, built on POSIX calls over UTF-8 path bytes. FileSize reports
 * the size of a regular file. ReadRecords reads whole fixed-size records in order and passes each
 * to a callback. WriteAtomically creates the parent folders and then hands the bytes to an atomic
 * replace or create.
 */
#include "settings/record_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/user_config.h"
#include "util/atomic_file.h"
#include "util/code_page.h"

namespace kv::record_file {

namespace {

std::string PathBytes(const char16_t* path) {
    return Utf16ToUtf8(std::u16string_view(path, static_cast<size_t>(WideLength(path))));
}

// Reads up to n bytes, retrying short reads; the count read (0 at the end), -1 on an error.
ssize_t ReadFully(int fd, char* buffer, size_t n) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = read(fd, buffer + got, n - got);
        // A read interrupted by a signal is retried rather than treated as an error.
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        // At the end of the file a short count is returned, which the caller treats as the end of
        // whole records.
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

}  // namespace

int64_t FileSize(const char16_t* path) {
    if (path == nullptr) return -1;
    struct stat st {};
    // Directories and other non-regular files give -1, as a failed stat does.
    if (stat(PathBytes(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool ReadRecords(const char16_t* path, size_t size, void (*sink)(void*, const void*),
                 void* context) {
    if (path == nullptr || size == 0 || sink == nullptr) return false;
    // Non-blocking: a FIFO must not wait for a writer; only regular files are read.
    const int fd = open(PathBytes(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // The type is checked on the opened descriptor, so it is the file actually read that must be
    // regular.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    std::vector<char> buffer(size);
    // The loop ends at the first count short of a whole record; two 1540-byte records plus 1 byte
    // give two records, then a read of 1.
    while (ReadFully(fd, buffer.data(), size) == static_cast<ssize_t>(size))
        sink(context, buffer.data());
    close(fd);
    return true;
}

bool WriteAtomically(const char16_t* path, const std::string& bytes, bool replace) {
    if (path == nullptr || path[0] == 0) return false;
    const std::string target = PathBytes(path);
    // If the parent folders cannot be created, nothing is written.
    if (!platform::CreateParentFolders(target)) return false;
    return replace ? WriteFileAtomically(target, bytes) : CreateFileAtomically(target, bytes);
}

}  // namespace kv::record_file
