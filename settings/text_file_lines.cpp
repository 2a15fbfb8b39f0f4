#include "settings/text_file_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/user_config.h"
#include "util/code_page.h"

namespace kv::text_file {

std::string PathBytes(const TextString& path) {
    return Utf16ToUtf8(path.View());
}

std::string PathBytes(const char16_t* path) {
    if (path == nullptr) return {};
    return Utf16ToUtf8(std::u16string_view(path, static_cast<size_t>(WideLength(path))));
}

std::optional<std::string> ReadAll(const TextString& path) {
    if (path.IsNullOrEmpty()) return std::nullopt;
    return platform::ReadWholeFile(PathBytes(path));
}

std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", i);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(i));
            break;
        }
        if (end > i) lines.push_back(bytes.substr(i, end - i));
        i = bytes.find_first_not_of("\r\n", end);
        if (i == std::string_view::npos) break;
    }
    return lines;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return {};
    const size_t last = text.find_last_not_of(u' ');
    return text.substr(first, last - first + 1);
}

bool Replace(const TextString& path, std::string_view bytes) {
    if (path.IsNullOrEmpty()) return false;
    return platform::WriteFileAtomically(PathBytes(path), bytes, 0644);
}

bool CreateNew(const TextString& path, std::string_view bytes) {
    if (path.IsNullOrEmpty()) return false;
    const std::string target = PathBytes(path);
    std::string name = target + ".XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) return false;
    bool ok = fchmod(fd, 0644) == 0;
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (ok && left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ok = fsync(fd) == 0 && ok;
    ok = close(fd) == 0 && ok;
    // link() refuses an existing target, so a file made meanwhile by someone else stays.
    ok = ok && link(name.c_str(), target.c_str()) == 0;
    unlink(name.c_str());
    return ok;
}

}  // namespace kv::text_file
