#include "exchange/chart_file_name.h"

#include <unistd.h>

#include "util/code_page.h"

namespace kv {
namespace {

constexpr size_t kDefaultNameBytes = 255;  // NAME_MAX of the usual Linux file systems

bool IsUnsafeUnit(char16_t unit) {
    return unit < 0x20 || unit == 0x7F ||
           std::u16string_view(u"/\\:*?\"<>|").find(unit) != std::u16string_view::npos;
}

bool IsHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The longest file name the folder's file system takes, in bytes; an import asks for one
// folder thousands of times, so the last answer is kept.
size_t NameBytesLimit(const TextString& folder) {
    thread_local std::string lastFolder;
    thread_local size_t lastLimit = 0;
    const std::string path = folder.IsNull() ? std::string() : folder.ToUtf8();
    if (lastLimit == 0 || path != lastFolder) {
        const long limit = ::pathconf(path.c_str(), _PC_NAME_MAX);
        lastLimit = limit > 0 ? static_cast<size_t>(limit) : kDefaultNameBytes;
        lastFolder = path;
    }
    return lastLimit;
}

// UTF-8 length of one character starting at text[i] (a pair counts as one).
size_t Utf8Bytes(std::u16string_view text, size_t i) {
    const char16_t unit = text[i];
    if (unit < 0x80) return 1;
    if (unit < 0x800) return 2;
    if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1])) return 4;
    return 3;
}

}  // namespace

std::u16string SafeChartFileBase(std::u16string_view name, const TextString& folder,
                                 std::u16string_view extension) {
    std::u16string safe;
    safe.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i];
        if (IsHigh(unit) && i + 1 < name.size() && IsLow(name[i + 1])) {
            safe += unit;
            safe += name[++i];
        } else if (IsUnsafeUnit(unit) || IsHigh(unit) || IsLow(unit)) {
            safe += u'_';
        } else {
            safe += unit;
        }
    }
    if (!safe.empty() && safe.front() == u'.') safe.front() = u'_';
    if (safe.empty()) safe = u"noname";

    // What the name must leave room for: "(99998)", "." and the extension.
    const size_t suffixUnits = kUniqueCounterUnits + 1 + extension.size();
    const size_t suffixBytes = kUniqueCounterUnits + 1 + Utf16ToUtf8(extension).size();
    const size_t nameBytes = NameBytesLimit(folder);
    const std::u16string_view folderText = folder.IsNull() ? u"" : folder.View();
    const size_t folderUnits = folderText.size() + (folderText.ends_with(u'/') ? 0 : 1);
    // A path holds at most kMaxPathUnits - 1 units.
    const size_t pathRoom = static_cast<size_t>(kMaxPathUnits - 1);
    if (nameBytes <= suffixBytes || pathRoom <= folderUnits + suffixUnits) return {};
    const size_t maxUnits = pathRoom - folderUnits - suffixUnits;
    const size_t maxBytes = nameBytes - suffixBytes;

    size_t units = 0;
    size_t bytes = 0;
    while (units < safe.size()) {
        const size_t width = Utf8Bytes(safe, units);
        const size_t step = width == 4 ? 2 : 1;
        if (bytes + width > maxBytes || units + step > maxUnits) break;
        bytes += width;
        units += step;
    }
    if (units == 0) return {};
    safe.resize(units);
    return safe;
}

}  // namespace kv
