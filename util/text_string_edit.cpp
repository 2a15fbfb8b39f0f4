/*
 * Implements the in-place edits of TextString on its UTF-16 buffer: appending, inserting,
 * replacing, removing, trimming, padding, cutting and case changes, plus narrow char variants and
 * a stdout printer. Every edit that changes the length either goes through InsertUnits, EraseUnits
 * or SetUnits, or writes buffer[end] = 0 and sets length together, so the buffer stays
 * zero-terminated and matches length. Pattern searches use the local Find and FindLast, which
 * compare raw UTF-16 units with memcmp. The pattern methods return false and change nothing for a
 * null or empty text or an empty pattern.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "util/text_string.h"

namespace kv {
namespace {

// Returns the first index at or after from where needle matches, or -1. The loop bound stops once
// fewer than nlen units remain, so a needle longer than the text never matches. Callers reject an
// empty needle, which would match at from.
int Find(const char16_t* hay, int hlen, const char16_t* needle, int nlen, int from) {
    for (int i = from; i + nlen <= hlen; ++i) {
        if (std::memcmp(hay + i, needle, sizeof(char16_t) * nlen) == 0) return i;
    }
    return -1;
}

// Starts at the last position where needle still fits. A needle longer than hay makes that start
// negative, so the result is -1.
int FindLast(const char16_t* hay, int hlen, const char16_t* needle, int nlen) {
    for (int i = hlen - nlen; i >= 0; --i) {
        if (std::memcmp(hay + i, needle, sizeof(char16_t) * nlen) == 0) return i;
    }
    return -1;
}

}  // namespace

TextString& TextString::operator+=(const TextString& other) {
    if (other.buffer == nullptr) return *this;
    // A null text takes a copy of other through assignment rather than through an insert.
    if (buffer == nullptr) return *this = other;
    InsertUnits(length, other.buffer, other.length);
    return *this;
}

TextString& TextString::Append(const char16_t* text) {
    if (text == nullptr) return *this;
    // A null buffer has no usable length, so the insert position is forced to 0.
    InsertUnits(buffer == nullptr ? 0 : length, text, WideLength(text));
    return *this;
}

bool TextString::Prepend(const char16_t* text) {
    int n = WideLength(text);
    if (n == 0) return false;
    return InsertUnits(0, text, n);
}

bool TextString::SetLeadingSign(char16_t unit) {
    // A null or empty text becomes just the sign unit.
    if (IsNullOrEmpty()) return SetUnits(&unit, 1);
    int blanks = 0;
    while (blanks < length && buffer[blanks] == u' ') ++blanks;
    // With leading blanks, the last blank is overwritten and the length stays the same: "  5" with
    // '-' becomes " -5". Without blanks, the unit is inserted in front.
    if (blanks == 0) return InsertUnits(0, &unit, 1);
    buffer[blanks - 1] = unit;
    return true;
}

bool TextString::ReplaceChar(char16_t from, char16_t to) {
    bool replaced = false;
    for (int i = 0; i < length; ++i) {
        if (buffer[i] == from) {
            buffer[i] = to;
            replaced = true;
        }
    }
    return replaced;
}

bool TextString::ReplaceAll(const char16_t* pattern, const char16_t* replacement) {
    int plen = WideLength(pattern), rlen = WideLength(replacement);
    // An empty replacement is refused, so deleting matches has to go through RemoveAll.
    if (plen == 0 || rlen == 0 || IsNullOrEmpty()) return false;
    std::u16string result;
    result.reserve(length);
    int i = 0;
    // Each search resumes just after the previous match. Matches therefore never overlap, and
    // replacement text is never rescanned: "aaa" with "aa" replaced by "b" gives "ba".
    for (int at; (at = Find(buffer, length, pattern, plen, i)) >= 0; i = at + plen) {
        result.append(buffer + i, at - i).append(replacement, rlen);
    }
    result.append(buffer + i, length - i);
    return SetUnits(result.data(), static_cast<int>(result.size()));
}

bool TextString::RemoveAll(const char16_t* pattern) {
    int plen = WideLength(pattern);
    if (plen == 0 || IsNullOrEmpty()) return false;
    // Resuming at the same index lets a removal join two halves into a new occurrence.
    for (int i = 0; (i = Find(buffer, length, pattern, plen, i)) >= 0;) EraseUnits(i, plen);
    return true;
}

bool TextString::CollapseRepeats(const char16_t* pattern) {
    int plen = WideLength(pattern);
    if (plen == 0 || IsNullOrEmpty()) return false;
    // Each occurrence is kept and every copy directly after it is erased, so "a,,,b" with ","
    // becomes "a,b". The next search resumes after the kept copy.
    for (int i = 0; (i = Find(buffer, length, pattern, plen, i)) >= 0;) {
        i += plen;
        while (i + plen <= length && std::memcmp(buffer + i, pattern, sizeof(char16_t) * plen) == 0) {
            EraseUnits(i, plen);
        }
    }
    return true;
}

bool TextString::TrimStart(const char16_t* pattern) {
    int plen = WideLength(pattern);
    if (plen == 0 || IsNullOrEmpty()) return false;
    int i = 0;
    while (i + plen <= length && std::memcmp(buffer + i, pattern, sizeof(char16_t) * plen) == 0) {
        i += plen;
    }
    // Returns true even when nothing matched at the start.
    if (i > 0) EraseUnits(0, i);
    return true;
}

bool TextString::TrimEnd(const char16_t* pattern) {
    int plen = WideLength(pattern);
    if (plen == 0 || IsNullOrEmpty()) return false;
    int end = length;
    while (end >= plen &&
           std::memcmp(buffer + end - plen, pattern, sizeof(char16_t) * plen) == 0) {
        end -= plen;
    }
    // Shortens by re-terminating and setting length instead of calling EraseUnits, since nothing
    // after the cut has to move.
    buffer[end] = 0;
    length = end;
    return true;
}

bool TextString::Trim(const char16_t* pattern) {
    // The result of TrimEnd is discarded. The return value comes from TrimStart, which reports
    // false when trimming the end left the text empty.
    TrimEnd(pattern);
    return TrimStart(pattern);
}

bool TextString::PadRight(char16_t unit, int n) {
    // A null text, or one already at least n units long, is left as it is and reports false.
    if (buffer == nullptr || length >= n) return false;
    if (!Reserve(n)) return false;
    while (length < n) buffer[length++] = unit;
    buffer[length] = 0;
    return true;
}

bool TextString::Truncate(int n, const char16_t* suffix) {
    // Only a non-negative n shorter than the text cuts anything. Otherwise nothing changes, and
    // true is still returned.
    if (length > n && n >= 0) {
        // The cut position comes from CharacterCut on the current view, not from n itself. The
        // suffix is appended only when a cut happened.
        n = static_cast<int>(CharacterCut(View(), static_cast<size_t>(n)));
        buffer[n] = 0;
        length = n;
        if (suffix != nullptr) Append(suffix);
    }
    return true;
}

TextString& TextString::KeepLast(int n) {
    if (length > n && n >= 0) {
        // The first unit kept may not be the second half of a pair.
        int from = length - n;
        // Example: keeping 3 units of "a", a surrogate pair, "bc" would start at index 2, the
        // pair's low half. from moves to 3, so only "bc" is kept.
        if (from > 0 && buffer[from] >= 0xDC00 && buffer[from] <= 0xDFFF &&
            buffer[from - 1] >= 0xD800 && buffer[from - 1] <= 0xDBFF)
            ++from;
        EraseUnits(0, from);
    }
    return *this;
}

bool TextString::KeepAfterLast(const char16_t* pattern) {
    int plen = WideLength(pattern);
    if (IsNullOrEmpty() || plen == 0 || plen > length) return false;
    int at = FindLast(buffer, length, pattern, plen);
    if (at < 0) return false;
    // Everything up to and including the last match is erased: "a/b/c" with "/" keeps "c".
    EraseUnits(0, at + plen);
    return true;
}

bool TextString::CutAtLast(const char16_t* pattern) {
    int plen = WideLength(pattern);
    if (IsNullOrEmpty() || plen == 0 || plen > length) return false;
    int at = FindLast(buffer, length, pattern, plen);
    if (at < 0) return false;
    // The text before the last match is kept. When that match is at index 0, the pattern itself is
    // kept instead, so "/x" with "/" becomes "/".
    int keep = at == 0 ? plen : at;
    buffer[keep] = 0;
    length = keep;
    return true;
}

bool TextString::AppendWithSeparator(const TextString& part, const TextString& separator) {
    // The raw buffers are passed on, so a null part or separator makes the call fail.
    return AppendWithSeparator(part.buffer, separator.buffer);
}

bool TextString::AppendWithSeparator(const char16_t* part, const char16_t* separator) {
    if (part == nullptr || separator == nullptr) return false;
    int slen = WideLength(separator);
    // For a non-null text, an empty separator always counts as already present, because comparing
    // zero units succeeds.
    bool endsWithSeparator =
        buffer != nullptr && length >= slen &&
        std::memcmp(buffer + length - slen, separator, sizeof(char16_t) * slen) == 0;
    std::u16string tail;
    // The separator is added only when the text does not already end with it. "a/" plus "b" with
    // "/" gives "a/b", and so does "a".
    if (!endsWithSeparator) tail = separator;
    tail += part;
    return InsertUnits(buffer == nullptr ? 0 : length, tail.data(),
                       static_cast<int>(tail.size()));
}

TextString& TextString::UnescapeControls() {
    static constexpr struct {
        const char16_t* escape;
        const char16_t* control;
    } kEscapes[] = {{u"\\f", u"\f"}, {u"\\n", u"\n"}, {u"\\r", u"\r"}, {u"\\t", u"\t"},
                    {u"\\v", u"\v"}};
    // Each escape gets its own ReplaceAll pass, in table order. On an empty text every pass does
    // nothing.
    for (const auto& e : kEscapes) ReplaceAll(e.escape, e.control);
    return *this;
}

bool TextString::ChangeCase(bool upper) {
    if (buffer == nullptr) return false;
    // The case change runs up to the terminating zero, not up to length, so it relies on the
    // buffer being terminated.
    return upper ? UpperInPlace(buffer) : LowerInPlace(buffer);
}

bool TextString::LowerInPlace(char16_t* text) {
    if (text == nullptr) return false;
    for (; *text != 0; ++text) {
        if (*text >= u'A' && *text <= u'Z') *text += u'a' - u'A';
    }
    return true;
}

bool TextString::UpperInPlace(char16_t* text) {
    if (text == nullptr) return false;
    for (; *text != 0; ++text) {
        if (*text >= u'a' && *text <= u'z') *text -= u'a' - u'A';
    }
    return true;
}

bool TextString::TrimEndNarrow(char* text, const char* pattern) {
    // A null or empty text or pattern reports false without any change.
    if (text == nullptr || pattern == nullptr || *text == 0 || *pattern == 0) return false;
    size_t len = std::strlen(text), plen = std::strlen(pattern);
    while (len >= plen && std::memcmp(text + len - plen, pattern, plen) == 0) len -= plen;
    text[len] = 0;
    return true;
}

bool TextString::TrimStartNarrow(char* text, const char* pattern) {
    if (text == nullptr || pattern == nullptr || *text == 0 || *pattern == 0) return false;
    size_t len = std::strlen(text), plen = std::strlen(pattern), i = 0;
    while (i + plen <= len && std::memcmp(text + i, pattern, plen) == 0) i += plen;
    // Shifts the remainder left, and the +1 carries the terminator along.
    std::memmove(text, text + i, len - i + 1);
    return true;
}

bool TextString::TrimNarrow(char* text, const char* pattern) {
    // Fails on null or empty input. It also returns false when trimming the end left the text
    // empty, because TrimStartNarrow then rejects it.
    if (!TrimEndNarrow(text, pattern)) return false;
    return TrimStartNarrow(text, pattern);
}

bool TextString::RemoveAllNarrow(char* text, const char* pattern) {
    if (text == nullptr || pattern == nullptr || *text == 0 || *pattern == 0) return false;
    size_t len = std::strlen(text), plen = std::strlen(pattern);
    for (size_t i = 0; i + plen <= len;) {
        // After a removal i stays put, so halves joined by the removal are checked again, as in
        // RemoveAll.
        if (std::memcmp(text + i, pattern, plen) == 0) {
            std::memmove(text + i, text + i + plen, len - i - plen + 1);
            len -= plen;
        } else {
            ++i;
        }
    }
    return true;
}

void TextString::Print() const {
    if (buffer == nullptr) return;
    std::string utf8 = ToUtf8();
    // Carriage returns are dropped before the UTF-8 bytes are written, leaving bare newlines.
    std::erase(utf8, '\r');
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

}  // namespace kv
