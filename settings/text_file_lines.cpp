/*
 * Turns UTF-16 paths into UTF-8 bytes for the platform's read and atomic-write calls, and splits
 * and trims the text read. The read and both writes refuse a null or empty path.
 */
#include "settings/text_file_lines.h"

#include "platform/user_config.h"
#include "util/atomic_file.h"
#include "util/code_page.h"

namespace kv::text_file {

std::string PathBytes(const TextString& path) {
    return Utf16ToUtf8(path.View());
}

std::string PathBytes(const char16_t* path) {
    if (path == nullptr) return {};
    return Utf16ToUtf8(std::u16string_view(path, static_cast<size_t>(WideLength(path))));
}

std::optional<std::string> ReadAll(const TextString& path, size_t maxBytes) {
    if (path.IsNullOrEmpty()) return std::nullopt;
    return platform::ReadWholeFile(PathBytes(path), maxBytes);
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
        // A run that starts at i gives end == i, so leading CR or LF add no empty line.
        // "a\r\n\r\nb" gives "a", jumps from 1 to 5, then gives "b".
        if (end > i) lines.push_back(bytes.substr(i, end - i));
        i = bytes.find_first_not_of("\r\n", end);
        // Text ending in CR or LF stops here, with no empty last line.
        if (i == std::string_view::npos) break;
    }
    return lines;
}

std::u16string_view TrimBlanks(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u' ');
    // An empty or all-blank text gives an empty view.
    if (first == std::u16string_view::npos) return {};
    const size_t last = text.find_last_not_of(u' ');
    return text.substr(first, last - first + 1);
}

bool Replace(const TextString& path, std::string_view bytes) {
    if (path.IsNullOrEmpty()) return false;
    const std::string target = PathBytes(path);
    return WriteFileAtomically(target, bytes);
}

bool CreateNew(const TextString& path, std::string_view bytes) {
    if (path.IsNullOrEmpty()) return false;
    return CreateFileAtomically(PathBytes(path), bytes);
}

}  // namespace kv::text_file
