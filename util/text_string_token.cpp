/*
 * Splits a string into tokens without touching its own buffer. Split and SplitSequence copy the
 * text, overwrite each matched separator with zero units, and record where each token begins, so
 * every token is a zero-terminated run in the copy. The copy, the offsets and the separator count
 * are kept in tokenText, tokenOffsets and separatorCount. Each split frees the previous set first,
 * and GetToken reads from the last split until FreeTokens or ClearTokens drops it.
 */
#include <cstdlib>
#include <cstring>

#include "util/text_string.h"

namespace kv {
namespace {

// The token copy: the text and one further zero unit.
char16_t* CopyForTokens(const char16_t* text, int length) {
    auto* copy = static_cast<char16_t*>(std::calloc(length + 1, sizeof(char16_t)));
    // On allocation failure null is returned, and both split functions then report -1.
    if (copy != nullptr) std::memcpy(copy, text, sizeof(char16_t) * length);
    return copy;
}

int32_t* NewOffsets(int count) {
    auto* offsets = static_cast<int32_t*>(std::malloc(sizeof(int32_t) * count));
    if (offsets != nullptr) {
        // Every offset starts as -1, meaning no token; entry 0 is the token before the first
        // separator, which begins at 0, and callers always ask for at least one entry.
        for (int i = 0; i < count; ++i) offsets[i] = -1;
        offsets[0] = 0;
    }
    return offsets;
}

}  // namespace

void TextString::FreeTokens() {
    // std::free of a null pointer does nothing, so this may run before any split.
    std::free(tokenText);
    std::free(tokenOffsets);
    tokenText = nullptr;
    tokenOffsets = nullptr;
    separatorCount = 0;
}

void TextString::ClearTokens() { FreeTokens(); }

int TextString::Split(const char16_t* separator) {
    FreeTokens();
    int slen = WideLength(separator);
    if (IsNullOrEmpty() || slen == 0) return -1;
    char16_t* copy = CopyForTokens(buffer, length);
    if (copy == nullptr) return -1;
    int count = 0;
    // Matches are non-overlapping and found left to right: "a--b--" split on "--" zeroes indices
    // 1-2 and 4-5, giving count 2.
    for (int i = 0; i + slen <= length;) {
        if (std::memcmp(copy + i, separator, sizeof(char16_t) * slen) == 0) {
            std::memset(copy + i, 0, sizeof(char16_t) * slen);
            ++count;
            i += slen;
        } else {
            ++i;
        }
    }
    int32_t* offsets = NewOffsets(count + 1);
    if (offsets == nullptr) {
        std::free(copy);
        return -1;
    }
    // A zero unit inside the text is the start of an overwritten separator: the scan found
    // the separators left to right, so the zeros come in runs of exactly slen each.
    for (int i = 0, k = 1; i < length && k <= count;) {
        if (copy[i] == 0) {
            i += slen;
            // For "a--b--" this stores offsets 3 and 6; offset 6 equals the length and points at
            // the extra zero unit, which gives an empty last token.
            offsets[k++] = i;
        } else {
            ++i;
        }
    }
    tokenText = copy;
    tokenOffsets = offsets;
    separatorCount = count;
    // The result counts tokens, not separators; -1 means null or empty text, an empty separator or
    // a failed allocation.
    return count + 1;
}

int TextString::SplitSequence(std::initializer_list<const char16_t*> separators) {
    FreeTokens();
    if (IsNullOrEmpty()) return -1;
    char16_t* copy = CopyForTokens(buffer, length);
    int32_t* offsets = NewOffsets(static_cast<int>(separators.size()) + 1);
    if (copy == nullptr || offsets == nullptr) {
        std::free(copy);
        std::free(offsets);
        return -1;
    }
    int count = 0;
    int pos = 0;
    // Each separator is searched for only after the previous match, in the order given.
    for (const char16_t* separator : separators) {
        int slen = WideLength(separator);
        int found = -1;
        for (int i = pos; slen > 0 && i + slen <= length; ++i) {
            if (std::memcmp(copy + i, separator, sizeof(char16_t) * slen) == 0) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            // A miss moves pos to the end, so every later separator also misses: "k=v;x" with
            // {"=", "#", ";"} gives "k" and "v;x" and returns 2; an empty separator misses the
            // same way.
            pos = length;
            continue;
        }
        std::memset(copy + found, 0, sizeof(char16_t) * slen);
        pos = found + slen;
        offsets[++count] = pos;
    }
    tokenText = copy;
    tokenOffsets = offsets;
    separatorCount = count;
    return count + 1;
}

void TextString::GetToken(TextString& out, int i) const {
    out = GetToken(i);
}

TextString TextString::GetToken(int i) const {
    TextString token;
    // The token keeps the string's code page; no split, an index outside 0..separatorCount or an
    // unfilled offset yields a null token.
    token.codePage = codePage;
    if (tokenText == nullptr || i < 0 || i > separatorCount || tokenOffsets[i] < 0) return token;
    // Assign copies up to the zero unit that replaced the next separator.
    token.Assign(tokenText + tokenOffsets[i]);
    return token;
}

}  // namespace kv
