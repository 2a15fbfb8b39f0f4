/*
 * Reads an import file line by line through one buffer refilled by Fill, deciding per line whether
 * its bytes are decoded as UTF-8 or through the ANSI code page. Open or Attach set the descriptor,
 * Next is called until it returns false, and Close, run also by the destructor and at the start of
 * Open and Attach, resets positions and flags so the next file's byte-order mark is looked for
 * again. at_ and end_ bound the unread bytes; Next advances at_ and calls Fill whenever they meet.
 */
#include "exchange/import_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "util/code_page.h"

namespace kv {
namespace {

constexpr size_t kBufferBytes = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

// The lead byte fixes the length and the range of the first continuation byte: E0 80 80 fails
// because after E0 the next byte must be at least A0. Lead bytes 80 to C1 and F5 to FF fall to the
// final else and fail.
bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;   // overlong
            if (c == 0xED) high = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;   // overlong
            if (c == 0xF4) high = 0x8F;  // beyond U+10FFFF
        } else {
            return false;
        }
        if (i + length > n) return false;
        if (p[i + 1] < low || p[i + 1] > high) return false;
        for (size_t k = 2; k < length; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
        }
        i += length;
    }
    return true;
}

bool ImportLineReader::Open(const TextString& path) {
    Close();
    if (path.IsNullOrEmpty()) return false;
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer; the fstat check then
    // rejects it.
    const int fd = ::open(path.ToUtf8().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    descriptor_ = fd;
    owned_ = true;
    return true;
}

void ImportLineReader::Attach(int descriptor) {
    Close();
    descriptor_ = descriptor;
    owned_ = false;
}

void ImportLineReader::Close() {
    if (owned_ && descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    owned_ = false;
    started_ = false;
    failed_ = false;
    skippedBom_ = false;
    at_ = end_ = 0;
}

// Reads only when the buffer is used up; end of file and errors leave at_ equal to end_, and an
// error sets failed_ so later calls return false without reading.
bool ImportLineReader::Fill() {
    if (at_ < end_) return true;
    if (descriptor_ < 0 || failed_) return false;
    if (buffer_.size() != kBufferBytes) buffer_.resize(kBufferBytes);
    for (;;) {
        const ssize_t got = ::read(descriptor_, buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed_ = true;
        at_ = 0;
        end_ = got > 0 ? static_cast<size_t>(got) : 0;
        return got > 0;
    }
}

// Worked example: for "ab\r\n\r\ncd" the first call returns "ab", skipping all four line-end
// bytes, and the second "cd", which needs no line end. A file beginning with a line end yields one
// empty line first.
bool ImportLineReader::Next(ImportLine* line) {
    line->text.clear();
    line->bytes = 0;
    line->tooLong = false;
    line->windows1252 = false;
    if (!Fill()) return false;

    std::string bytes;
    if (!started_) {
        started_ = true;
        // The mark may in theory straddle two reads; a file's first read holds 3 bytes
        // unless the file is shorter.
        if (std::string_view(buffer_.data() + at_, end_ - at_).starts_with(kByteOrderMark)) {
            at_ += kByteOrderMark.size();
            skippedBom_ = true;
            utf8_ = true;
            if (!Fill()) return false;  // the file held only the mark
        }
    }
    bool atLineEnd = false;
    while (Fill()) {
        const char* data = buffer_.data();
        if (!atLineEnd) {
            size_t stop = at_;
            while (stop < end_ && !IsLineEnd(data[stop])) ++stop;
            const size_t count = stop - at_;
            // Once too long, the kept bytes are freed and later chunks are only counted.
            if (!line->tooLong && line->bytes + count > kMaxImportLineBytes) {
                line->tooLong = true;
                std::string().swap(bytes);
            }
            if (!line->tooLong) bytes.append(data + at_, count);
            line->bytes += count;
            at_ = stop;
            if (stop == end_) continue;
            atLineEnd = true;
        }
        while (at_ < end_ && IsLineEnd(data[at_])) ++at_;
        if (at_ < end_) break;  // the next line starts here
    }
    if (line->tooLong) return true;
    if (!utf8_) {
        line->text = AnsiToUtf16(bytes);
    } else if (IsValidUtf8(bytes)) {
        line->text = Utf8ToUtf16(bytes);
    } else {
        line->text = AnsiToUtf16(bytes);
        line->windows1252 = true;
    }
    return true;
}

}  // namespace kv
