/*
 * Converts text between UTF-16 and two narrow encodings, UTF-8 and Windows-1252, and offers
 * C-style helpers over zero-terminated UTF-16 buffers. Each conversion builds a std::u16string or
 * std::string. The UTF-8 decoder replaces malformed input with U+FFFD, the UTF-8 encoder replaces
 * lone surrogates with U+FFFD, and the Windows-1252 encoder writes '?' for any character it lacks.
 * CodePageTag picks the narrow side only by whether its page equals kUtf8CodePage, and its ToWide
 * and ToNarrow follow a query-size-then-copy protocol. The bounded copy helpers keep surrogate
 * pairs whole.
 */
#include "util/code_page.h"

#include <cstdlib>
#include <cstring>

namespace kv {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char kAnsiDefaultChar = '?';

// 0x80..0x9F of Windows-1252; the five undefined bytes map to the C1 control of that value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// -1 when the code point has no Windows-1252 byte.
int AnsiByteOf(char32_t cp) {
    // Bytes below 0x80 and 0xA0..0xFF equal their code points; only 0x80..0x9F goes through the
    // table, so U+20AC gives 0x80 and U+0081 gives 0x81, but U+0080 matches no entry and gives -1.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == cp) return 0x80 + i;
    }
    return -1;
}

// Encodes one code point in one to four bytes; U+20AC, for example, gives E2 82 AC. Its only
// caller swaps surrogate values for U+FFFD first.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Code points from U+10000 become a pair: U+1F600 less 0x10000 is 0xF600, giving D800+0x3D = D83D
// and DC00+0x200 = DE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// Calls f(code point) for each character of the UTF-16 text; an unpaired surrogate is
// passed as itself so that each target encoding picks its own replacement.
template <class F>
void ForEachCodePoint(std::u16string_view text, F f) {
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t u = text[i];
        if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Only a high surrogate directly followed by a low one is combined; a low one first,
            // or a high one at the end, reaches f alone.
            f(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            f(static_cast<char32_t>(u));
        }
    }
}

// Any page other than kUtf8CodePage, the system default included, is read and written as
// Windows-1252.
std::u16string NarrowToUtf16(const CodePageTag& tag, std::string_view text) {
    return tag.GetPage() == kUtf8CodePage ? Utf8ToUtf16(text) : AnsiToUtf16(text);
}

std::string Utf16ToNarrow(const CodePageTag& tag, std::u16string_view text) {
    return tag.GetPage() == kUtf8CodePage ? Utf16ToUtf8(text) : Utf16ToAnsi(text);
}

}  // namespace

// For the conversions in this file SetAnsi and SetSystemDefault behave alike, since only the UTF-8
// page changes the path.
void CodePageTag::SetAnsi() {
    page = kAnsiCodePage;
    toNarrowFlags = 0;
    toWideFlags = 1;
}

void CodePageTag::SetSystemDefault() {
    page = kSystemDefaultCodePage;
    toNarrowFlags = 0;
    toWideFlags = 1;
}

void CodePageTag::SetUtf8() {
    page = kUtf8CodePage;
    toNarrowFlags = 0;
    toWideFlags = 0;
}

// Only the exact, case-sensitive name "UTF-8" selects UTF-8; a null or any other name returns the
// tag as default-constructed.
CodePageTag CodePageTag::FromName(const char* name) {
    CodePageTag tag;
    if (name != nullptr && std::strcmp(name, "UTF-8") == 0) tag.SetUtf8();
    return tag;
}

// src is read up to its first zero. With dst null and capacity 0 the result is the units needed
// including the terminator; a null dst with other capacities, or a buffer too small, gives 0 and
// nothing is written. UTF-8 "é" (C3 A9) needs 2 units.
int CodePageTag::ToWide(const char* src, char16_t* dst, int capacity) const {
    if (src == nullptr || capacity < 0) return 0;
    std::u16string wide = NarrowToUtf16(*this, src);
    int needed = static_cast<int>(wide.size()) + 1;
    if (dst == nullptr) return capacity == 0 ? needed : 0;
    if (capacity < needed) return 0;
    std::memcpy(dst, wide.c_str(), sizeof(char16_t) * needed);
    return needed;
}

// Same protocol as ToWide, counted in bytes: u"€" becomes 80 00, needing 2, under Windows-1252,
// and E2 82 AC 00, needing 4, under UTF-8.
int CodePageTag::ToNarrow(const char16_t* src, char* dst, int capacity) const {
    if (src == nullptr || capacity < 0) return 0;
    std::string narrow = Utf16ToNarrow(*this, src);
    int needed = static_cast<int>(narrow.size()) + 1;
    if (dst == nullptr) return capacity == 0 ? needed : 0;
    if (capacity < needed) return 0;
    std::memcpy(dst, narrow.c_str(), needed);
    return needed;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
            ++i;
            continue;
        }
        int trail;
        char32_t cp;
        // Each lead byte narrows its first continuation byte's range, which rejects overlong forms
        // (E0 needs A0..BF, F0 needs 90..BF), encoded surrogates (ED up to 9F) and code points
        // above U+10FFFF (F4 up to 8F); C0, C1 and F5..FF fail at once.
        unsigned char lo = 0x80, hi = 0xBF;  // range of the first continuation byte
        if (b >= 0xC2 && b <= 0xDF) {
            trail = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            trail = 2;
            cp = b & 0x0F;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;  // no encoded surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            trail = 3;
            cp = b & 0x07;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            // A stray continuation byte or an impossible lead byte costs one U+FFFD and one byte.
            out += kReplacement;
            ++i;
            continue;
        }
        // A maximal valid prefix of a sequence that breaks off becomes one U+FFFD.
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < trail; ++k, ++j) {
            unsigned char first = k == 0 ? lo : 0x80, last = k == 0 ? hi : 0xBF;
            if (j >= n || s[j] < first || s[j] > last) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[j] & 0x3F);
        }
        if (ok) {
            AppendUtf16(out, cp);
        } else {
            out += kReplacement;
        }
        // On failure j stops at the offending byte, which is decoded afresh as a new lead: E2 82
        // 41 gives U+FFFD then 'A'.
        i = j;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&out](char32_t cp) {
        // Lone surrogates come out as EF BF BD.
        AppendUtf8(out, cp >= 0xD800 && cp <= 0xDFFF ? kReplacement : cp);
    });
    return out;
}

std::u16string AnsiToUtf16(std::string_view ansi) {
    std::u16string out;
    out.reserve(ansi.size());
    for (char c : ansi) {
        auto b = static_cast<unsigned char>(c);
        // The five undefined bytes map to the C1 code point of the same value, and AnsiByteOf
        // finds them in the table again, so they survive a round trip.
        out += (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : static_cast<char16_t>(b);
    }
    return out;
}

// Each character, a pair counting as one, yields exactly one byte, so U+1F600 becomes a single
// '?'.
std::string Utf16ToAnsi(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&out](char32_t cp) {
        int b = AnsiByteOf(cp);
        out += b < 0 ? kAnsiDefaultChar : static_cast<char>(b);
    });
    return out;
}

// Counts units up to the terminator; null counts as empty.
int WideLength(const char16_t* text) {
    if (text == nullptr) return 0;
    int n = 0;
    while (text[n] != 0) ++n;
    return n;
}

namespace {

// Zero-filled copy with one further zero unit behind the terminator.
template <class Char, class Str>
Char* HeapCopy(const Str& text) {
    // calloc zeroes the block, so the two units after the text serve as terminators; null is
    // returned when allocation fails, and the block must be released with free.
    auto* block = static_cast<Char*>(std::calloc(text.size() + 2, sizeof(Char)));
    if (block != nullptr) std::memcpy(block, text.data(), text.size() * sizeof(Char));
    return block;
}

}  // namespace

char16_t* AnsiToWide(const char* text) {
    if (text == nullptr) return nullptr;
    return HeapCopy<char16_t>(AnsiToUtf16(text));
}

char16_t* Utf8ToWide(const char* text) {
    if (text == nullptr) return nullptr;
    return HeapCopy<char16_t>(Utf8ToUtf16(text));
}

char* WideToAnsi(const char16_t* text) {
    if (text == nullptr) return nullptr;
    return HeapCopy<char>(Utf16ToAnsi(text));
}

char* WideToUtf8(const char16_t* text, int* size) {
    if (text == nullptr) return nullptr;
    std::string utf8 = Utf16ToUtf8(text);
    char* block = HeapCopy<char>(utf8);
    // size gets the byte count of the whole block, the text plus both zero bytes: "ab" reports 4.
    if (block != nullptr && size != nullptr) *size = static_cast<int>(utf8.size()) + 2;
    return block;
}

// Returns a cut point no greater than units that never splits a pair: for text high, low and units
// 1 it returns 0; units at or past the end return the whole length.
size_t CharacterCut(std::u16string_view text, size_t units) {
    if (units >= text.size()) return text.size();
    if (units > 0 && IsHighSurrogate(text[units - 1]) && IsLowSurrogate(text[units])) --units;
    return units;
}

// Copies at most n-1 units, then zero-fills dst up to n, so with n of at least 1 dst always ends
// in a terminator; n below 1 leaves dst untouched.
char16_t* CopyBounded(char16_t* dst, const char16_t* src, int n) {
    if (dst == nullptr || n < 1) return dst;
    int i = 0;
    if (src != nullptr) {
        for (; i < n - 1 && src[i] != 0; ++i) dst[i] = src[i];
        // A pair cut in two keeps neither half.
        if (i == n - 1 && i > 0 && src[i] != 0 && IsHighSurrogate(dst[i - 1]) &&
            IsLowSurrogate(src[i]))
            --i;
    }
    // With n 3 and src "a", high, low, the loop stops at i 2 on the low half, the high half at 1
    // is dropped, and dst becomes "a" followed by two zeros.
    for (; i < n; ++i) dst[i] = 0;
    return dst;
}

namespace {

// Length of dst's text, never looking past its n units (n when it has no terminator there).
int BoundedLength(const char16_t* dst, int n) {
    int len = 0;
    while (len < n && dst[len] != 0) ++len;
    return len;
}

}  // namespace

char16_t* ConcatBounded(char16_t* dst, const char16_t* src, int n) {
    if (dst == nullptr) return nullptr;
    if (src == nullptr) return dst;
    // A dst with no terminator within n has no room and gets nothing; otherwise the appended text
    // is bounded by the n-len units left and keeps pairs whole.
    int len = BoundedLength(dst, n);
    if (len < n) CopyBounded(dst + len, src, n - len);
    return dst;
}

char16_t* JoinPathBounded(char16_t* dst, const char16_t* name, int n) {
    if (dst == nullptr || name == nullptr) return nullptr;
    if (n < 1) return nullptr;
    int len = BoundedLength(dst, n);
    int nameLen = WideLength(name);
    // No slash is added to an empty dst or one already ending in a slash.
    bool addSlash = len > 0 && dst[len - 1] != u'/';
    // The result needs len, the optional slash, the name and a terminator; if that exceeds n, dst
    // is emptied and null returned. With dst "a" and name "bc", n 5 gives "a/bc" and n 4 an empty
    // dst.
    if (len + (addSlash ? 1 : 0) + nameLen + 1 > n) {
        dst[0] = 0;
        return nullptr;
    }
    if (addSlash) dst[len++] = u'/';
    std::memcpy(dst + len, name, sizeof(char16_t) * nameLen);
    dst[len + nameLen] = 0;
    return dst;
}

}  // namespace kv
