/*
 * Compares place names with an ICU French collator set to ignore case, accents, blanks,
 * punctuation and symbols, falling back to a plain case fold when the collator cannot be opened.
 * It also resolves a file name in a folder without regard to case. PlaceNamesMatch and
 * ComparePlaceNames share the per-thread collator that PlaceCollator builds on first use.
 * JoinCaseBlind tries the exact join first and lists the folder only when that file does not
 * exist.
 */
#include "settings/place_names.h"

#include <dirent.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "util/code_page.h"
#include "util/disk_file.h"

namespace kv {
namespace {

// Deleter that lets unique_ptr close the collator with ucol_close.
struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// Primary strength ignores case and accents; shifted variables up to the symbols ignore
// blanks, punctuation and symbols. One per thread: a collator is not shared across threads.
UCollator* PlaceCollator() {
    // The lambda runs once per thread. When any step fails it yields null, and every later call on
    // that thread takes the fallback.
    thread_local std::unique_ptr<UCollator, CollatorCloser> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCollator, CollatorCloser> c(ucol_open("fr", &status));
        if (U_FAILURE(status)) return std::unique_ptr<UCollator, CollatorCloser>();
        ucol_setStrength(c.get(), UCOL_PRIMARY);
        ucol_setAttribute(c.get(), UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &status);
        ucol_setMaxVariable(c.get(), UCOL_REORDER_CODE_SYMBOL, &status);
        if (U_FAILURE(status)) return std::unique_ptr<UCollator, CollatorCloser>();
        return c;
    }();
    return collator.get();
}

// Full Unicode case folding without accent removal; an ICU error counts as unequal.
bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t r =
        u_strCaseCompare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                         static_cast<int32_t>(b.size()), U_FOLD_CASE_DEFAULT, &status);
    return U_SUCCESS(status) && r == 0;
}

}  // namespace

bool PlaceNamesMatch(std::u16string_view a, std::u16string_view b) {
    UCollator* collator = PlaceCollator();
    // The fallback ignores case only, so "ile" and "Île" do not match there.
    if (collator == nullptr) return EqualIgnoringCase(a, b);
    return ucol_strcoll(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                        static_cast<int32_t>(b.size())) == UCOL_EQUAL;
}

int ComparePlaceNames(std::u16string_view a, std::u16string_view b) {
    UCollator* collator = PlaceCollator();
    // Fallback order is raw UTF-16 code-unit order, case included.
    if (collator == nullptr) return a.compare(b);
    return ucol_strcoll(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                        static_cast<int32_t>(b.size()));
}

TextString JoinCaseBlind(const TextString& folder, std::u16string_view name) {
    // A folder that already fills a path buffer cannot take a name.
    if (folder.IsNullOrEmpty() || folder.GetLength() >= kMaxPathUnits) return TextString();
    const std::u16string wanted(name);
    char16_t buffer[kMaxPathUnits];
    CopyBounded(buffer, folder.GetBuffer(), kMaxPathUnits);
    if (JoinPathBounded(buffer, wanted.c_str(), kMaxPathUnits) == nullptr) return TextString();
    TextString exact(buffer);
    if (FileExists(exact)) return exact;

    DIR* dir = opendir(Utf16ToUtf8(folder.View()).c_str());
    // An unreadable folder returns the exact join, which does not exist, so the caller's open
    // fails on it.
    if (dir == nullptr) return exact;
    std::vector<std::u16string> candidates;
    while (const dirent* entry = readdir(dir)) {
        const std::u16string entryName = Utf8ToUtf16(entry->d_name);
        if (EqualIgnoringCase(entryName, wanted)) candidates.push_back(entryName);
    }
    closedir(dir);
    if (candidates.empty()) return exact;
    // Sorting makes the choice independent of directory order. With "Z1.kvr" and "z1.kvr" both
    // present, "Z1.kvr" comes first, since upper case sorts lower.
    std::sort(candidates.begin(), candidates.end());
    CopyBounded(buffer, folder.GetBuffer(), kMaxPathUnits);
    if (JoinPathBounded(buffer, candidates.front().c_str(), kMaxPathUnits) == nullptr) return exact;
    return TextString(buffer);
}

}  // namespace kv
