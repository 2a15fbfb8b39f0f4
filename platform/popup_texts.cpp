/*
 * Parses the pop-up text file into a map keyed by dialog name and context id, with the empty name
 * standing for the book's own texts. Find looks in the dialog's texts first and in the book's
 * second. Parse reads line by line and keeps the text lines of the current ".topic" in a buffer.
 * It stores them when the next directive or the end of the input is reached, so a text is kept
 * only if its ids could be read.
 */
#include "platform/popup_texts.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/utf.h"

namespace kv::platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kDialog = ".dialog";
constexpr std::string_view kTopic = ".topic";

// A view of only spaces and tabs gives the empty view.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Whether the line is that directive (".topics" is not ".topic"); its rest, trimmed.
bool Directive(std::string_view line, std::string_view word, std::string_view* rest) {
    // A directive must start in the first column: with a leading blank the line is ordinary text.
    if (line.substr(0, word.size()) != word) return false;
    const std::string_view after = line.substr(word.size());
    if (!after.empty() && after[0] != ' ' && after[0] != '\t') return false;
    *rest = Trimmed(after);
    return true;
}

bool ReadNumber(std::string_view text, int* number) {
    // The digit check rejects a sign, which from_chars accepts for int. A value beyond int range
    // makes from_chars fail, and trailing characters, as in "1x3", fail the end check.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *number);
    return error == std::errc() && end == text.data() + text.size();
}

// "9", "1032-1151 107": the context ids named; false when a word is neither a number nor a
// range of at most kMaxRange numbers.
bool ReadContextIds(std::string_view text, std::vector<int>* ids) {
    constexpr int kMaxRange = 1000;
    // On failure ids may still hold the ids read so far, so the caller clears them.
    ids->clear();
    while (!(text = Trimmed(text)).empty()) {
        // A word ends at the next space or tab, or at the end of the text when find_first_of gives
        // npos.
        const size_t end = std::min(text.find_first_of(" \t"), text.size());
        const std::string_view word = text.substr(0, end);
        text.remove_prefix(end);
        // A word with a dash is a range: "1032-1151" adds 120 ids, and "1-1001", a span of exactly
        // kMaxRange, still passes with 1001 ids. "-3", "20-10" and "1-5000" fail.
        const size_t dash = word.find('-');
        int first = 0, last = 0;
        if (dash == std::string_view::npos) {
            if (!ReadNumber(word, &first)) return false;
            last = first;
        } else if (!ReadNumber(word.substr(0, dash), &first) ||
                   !ReadNumber(word.substr(dash + 1), &last) || last < first ||
                   last - first > kMaxRange) {
            return false;
        }
        for (int id = first; id <= last; ++id) ids->push_back(id);
    }
    // Duplicate ids stay in the list; storing the same text twice under one key does no harm.
    return !ids->empty();
}

}  // namespace

PopupTexts PopupTexts::Parse(std::string_view utf8) {
    if (utf8.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        utf8.remove_prefix(kByteOrderMark.size());
    }
    PopupTexts result;
    std::u16string dialog;
    std::vector<int> topics;
    std::vector<std::string_view> lines;
    // Drops blank lines at both ends, joins the rest with line feeds and keeps their indentation,
    // then stores the text under every current id of the current dialog. Lines gathered while no
    // ids are set, before any ".topic" or after an unreadable one, are discarded.
    auto finish = [&] {
        while (!lines.empty() && Trimmed(lines.back()).empty()) lines.pop_back();
        size_t first = 0;
        while (first < lines.size() && Trimmed(lines[first]).empty()) ++first;
        if (!topics.empty() && first < lines.size()) {
            std::string text;
            for (size_t i = first; i < lines.size(); ++i) {
                if (i > first) text += '\n';
                text += lines[i];
            }
            const std::u16string wide = FromUtf8(text);
            for (const int topic : topics) result.texts_[{dialog, topic}] = wide;
        }
        lines.clear();
        topics.clear();
    };
    while (!utf8.empty()) {
        const size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        // CR LF ends lose their CR here. Only a ';' in the first column makes a comment.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line[0] == ';') continue;
        std::string_view rest;
        if (Directive(line, kDialog, &rest)) {
            finish();
            // A ".dialog" with nothing after it gives the empty name, which is the same key as the
            // book's texts.
            dialog = FromUtf8(rest);
        } else if (Directive(line, kTopic, &rest)) {
            finish();
            // With no ids kept, finish drops this topic's text.
            if (!ReadContextIds(rest, &topics)) topics.clear();
        } else {
            lines.push_back(line);
        }
    }
    finish();
    return result;
}

const std::u16string* PopupTexts::Find(std::u16string_view dialog, int contextId) const {
    // Tries the dialog's texts, then the book's under the empty name. Each view is copied into a
    // string because the map key is a pair of owning strings.
    for (const std::u16string_view section : {dialog, std::u16string_view()}) {
        const auto found = texts_.find(std::pair(std::u16string(section), contextId));
        if (found != texts_.end()) return &found->second;
    }
    return nullptr;
}

}  // namespace kv::platform
