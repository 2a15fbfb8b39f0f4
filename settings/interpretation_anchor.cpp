/*
 * Recognises anchors "<a name=...>title</a>" or "<a id=...>title</a>" in raw text bytes and turns
 * each into a fixed-size index entry. FindAnchors visits each "<" of the text and hands it to
 * ParseAnchorAt. ParseAnchorAt checks the whole anchor inside a bounded window and fills the
 * entry. The unnamed helpers normalise tag words, trim blanks or quotes, and copy fields with a
 * closing zero.
 */
#include "settings/interpretation_anchor.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace kv {
namespace {

// Only ASCII blanks are dropped and only A-Z lowered, so "< / A >" gives "/a" while other bytes,
// UTF-8 included, pass unchanged.
std::string WithoutBlanksLower(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == ' ') continue;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

std::string_view TrimChar(std::string_view text, char c) {
    const size_t first = text.find_first_not_of(c);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(c) - first + 1);
}

void CopyField(char* dst, std::string_view text) {
    // At most 199 bytes are kept, so byte 200 is always zero; the rest of the field is
    // zero-filled.
    const size_t n =
        std::min(text.size(), static_cast<size_t>(InterpretationIndexEntry::kTextBytes - 1));
    if (n > 0) std::memcpy(dst, text.data(), n);  // an empty view may hold no pointer
    std::memset(dst + n, 0, static_cast<size_t>(InterpretationIndexEntry::kTextBytes) - n);
}

}  // namespace

std::optional<InterpretationIndexEntry> ParseAnchorAt(std::string_view text, size_t at) {
    if (at >= text.size() || text[at] != '<') return std::nullopt;
    // The window ends at a zero byte as well: a NUL never belongs to an anchor.
    std::string_view w = text.substr(at, kAnchorWindow);
    w = w.substr(0, w.find('\0'));

    const size_t equals = w.find('=', 1);
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view tag = w.substr(1, equals - 1);
    // A "<" or ">" before "=" means the "=" lies outside the opening tag, as in "<a>x=1", which is
    // refused.
    if (tag.find_first_of("<>") != std::string_view::npos) return std::nullopt;
    const std::string tagName = WithoutBlanksLower(tag);
    if (tagName != "aname" && tagName != "aid") return std::nullopt;

    // The opening tag's ">" must be the first angle bracket after "=", and the title may hold
    // none, so "ti<tle" fails here.
    const size_t close = w.find_first_of("<>", equals + 1);
    if (close == std::string_view::npos || w[close] != '>') return std::nullopt;
    const size_t open = w.find_first_of("<>", close + 1);
    if (open == std::string_view::npos || w[open] != '<') return std::nullopt;
    const size_t endClose = w.find_first_of("<>", open + 1);
    // "<a name=x>" plus 435 title bytes plus "</a>" is exactly 449 bytes and passes; one more
    // title byte pushes the last ">" out of the window, so no end tag is found.
    if (endClose == std::string_view::npos || w[endClose] != '>') return std::nullopt;
    if (WithoutBlanksLower(w.substr(open + 1, endClose - open - 1)) != "/a") return std::nullopt;

    InterpretationIndexEntry entry;
    const std::string_view name = TrimChar(w.substr(equals + 1, close - equals - 1), ' ');
    const std::string_view title = TrimChar(w.substr(close + 1, open - close - 1), ' ');
    CopyField(entry.name, name);
    // A blank title falls back to the name with its surrounding double quotes removed.
    CopyField(entry.title,
              title.empty() && !name.empty() ? TrimChar(name.substr(0, 199), '"') : title);
    entry.start = static_cast<int32_t>(at);
    // endClose is relative to the window, which begins at at, so this is the text offset just past
    // the end tag.
    entry.end = static_cast<int32_t>(at + endClose + 1);
    return entry;
}

std::vector<InterpretationIndexEntry> FindAnchors(std::string_view text) {
    std::vector<InterpretationIndexEntry> entries;
    size_t at = text.find('<');
    while (at != std::string_view::npos) {
        const std::optional<InterpretationIndexEntry> entry = ParseAnchorAt(text, at);
        if (entry) {
            entries.push_back(*entry);
            // Resuming at the end skips every "<" inside the accepted anchor.
            at = text.find('<', static_cast<size_t>(entry->end));
        } else {
            at = text.find('<', at + 1);
        }
    }
    return entries;
}

}  // namespace kv
