/*
 * Reads daylight-saving table records from a file and moves local date-times to universal time.
 * Open turns the UTF-16 path into UTF-8 for the system call. Next reads whole fixed-size records
 * in file order. Close, which also runs on reopening and in the destructor, releases the
 * descriptor.
 */
#include "settings/dst_correction.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "util/code_page.h"

namespace kv {

void DstCorrection::AfterRead() {
    // Bytes from the file may lack a terminator, so the last unit is forced to zero.
    name[kNameUnits - 1] = 0;
}

bool ApplyDstCorrection(double correctionHours, double longitudeHours, DateTime* date) {
    if (date == nullptr) return false;
    // Example: a correction of 1 hour adds 1/24 day, and local mean time at longitude 2 hours east
    // subtracts 2/24 day.
    if (correctionHours == DstCorrection::kLocalMeanTime) {
        // Local mean time: the place's longitude in hours, east positive, is ahead of UT.
        if (!std::isfinite(longitudeHours)) return false;
        *date -= longitudeHours / 24.0;
    } else {
        *date += correctionHours / 24.0;
    }
    return true;
}

DstTableReader::DstTableReader() = default;

DstTableReader::~DstTableReader() {
    Close();
}

bool DstTableReader::Open(const char16_t* path) {
    // Closing first keeps a second Open from leaking the earlier descriptor.
    Close();
    if (path == nullptr || path[0] == 0) return false;
    const std::string bytes =
        Utf16ToUtf8(std::u16string_view(path, static_cast<size_t>(WideLength(path))));
    fd_ = open(bytes.c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ >= 0;
}

void DstTableReader::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

bool DstTableReader::Next(DstCorrection* out) {
    if (fd_ < 0 || out == nullptr) return false;
    unsigned char buffer[sizeof(DstCorrection)];
    size_t got = 0;
    while (got < sizeof buffer) {
        const ssize_t r = read(fd_, buffer + got, sizeof buffer - got);
        // A read cut short by a signal is retried. End of file or an error before the record is
        // whole ends the table.
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    std::memcpy(static_cast<void*>(out), buffer, sizeof buffer);
    out->AfterRead();
    return true;
}

}  // namespace kv
