/*
 * Implements TextString's storage: a malloc'd char16_t buffer that always keeps a terminator after
 * length units, with a null buffer and length -1 marking the null string. SetUnits, Reserve,
 * InsertUnits and EraseUnits are the primitives that edits and assignments go through, and they
 * check whether the source aliases the buffer. Comparisons and searches read the buffer through
 * FindUnits and FoldAscii. XML extraction copies an element into a new heap block, and entity
 * decoding builds a new text that SetUnits installs. The token table fields travel with the text
 * on moves and are freed on Clear and copy assignment.
 */
#include "util/text_string.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace kv {
namespace {

// Lowers only A-Z by adding the fixed distance between the two ranges. Every other unit, non-ASCII
// letters included, passes through unchanged, and EqualsNoCase depends on that.
char16_t FoldAscii(char16_t u) { return (u >= u'A' && u <= u'Z') ? u + (u'a' - u'A') : u; }

// Callers pass capacity + 1, so the terminator slot counts too. SetUnits and InsertUnits use this
// to spot a source that lies inside the buffer they are about to overwrite or grow.
bool Aliases(const char16_t* text, const char16_t* block, int units) {
    return block != nullptr && text >= block && text < block + units;
}

// Index of the first occurrence of needle (nlen > 0) in hay from `from` on; -1 when absent.
int FindUnits(const char16_t* hay, int hlen, const char16_t* needle, int nlen, int from) {
    // The bound stops once fewer than nlen units remain, so a late from returns -1 without reading
    // past hay. Example: hay "abcab", needle "ab", from 1 tries i = 1, 2, 3 and matches at 3.
    for (int i = from; i + nlen <= hlen; ++i) {
        if (std::memcmp(hay + i, needle, sizeof(char16_t) * nlen) == 0) return i;
    }
    return -1;
}

}  // namespace

TextString::TextString(const char16_t* text) { Assign(text); }

TextString::TextString(const TextString& other)
    : precision(other.precision), codePage(other.codePage) {
    // Only the text is duplicated and tokens are not copied. A null source leaves this string
    // null, as its defaults already are.
    if (other.buffer != nullptr) SetUnits(other.buffer, other.length);
}

// Takes the buffer and token table by pointer and leaves other null with no tokens, so other's
// destructor frees nothing that is now shared.
TextString::TextString(TextString&& other) noexcept
    : precision(other.precision),
      buffer(other.buffer),
      length(other.length),
      tokenText(other.tokenText),
      separatorCount(other.separatorCount),
      tokenOffsets(other.tokenOffsets),
      codePage(other.codePage),
      capacity(other.capacity) {
    other.buffer = nullptr;
    other.length = -1;
    other.tokenText = nullptr;
    other.separatorCount = 0;
    other.tokenOffsets = nullptr;
    other.capacity = 0;
}

TextString& TextString::operator=(const TextString& other) {
    if (this == &other) return *this;
    // Tokens always go, since they describe the old text.
    FreeTokens();
    if (other.buffer == nullptr) {
        std::free(buffer);
        buffer = nullptr;
        length = -1;
        capacity = 0;
    } else if (!SetUnits(other.buffer, other.length)) {
        return *this;
    }
    precision = other.precision;
    codePage = other.codePage;
    return *this;
}

TextString& TextString::operator=(TextString&& other) noexcept {
    if (this == &other) return *this;
    // Clear frees this string's text and tokens first. The swaps then hand other the emptied
    // fields, leaving it null.
    Clear();
    precision = other.precision;
    codePage = other.codePage;
    std::swap(buffer, other.buffer);
    std::swap(length, other.length);
    std::swap(capacity, other.capacity);
    std::swap(tokenText, other.tokenText);
    std::swap(separatorCount, other.separatorCount);
    std::swap(tokenOffsets, other.tokenOffsets);
    return *this;
}

TextString::TextString(int value) { SetInt(value); }

TextString::TextString(double value, int decimals) { SetDouble(value, decimals); }

TextString& TextString::Assign(const char16_t* text) {
    if (text == nullptr) {
        std::free(buffer);
        buffer = nullptr;
        length = -1;
        capacity = 0;
    } else {
        SetUnits(text, WideLength(text));
    }
    return *this;
}

TextString& TextString::Assign(std::u16string_view units) {
    SetUnits(units.data(), static_cast<int>(units.size()));
    return *this;
}

bool TextString::AssignText(const char16_t* text) {
    Assign(text);
    return true;
}

void TextString::Clear() {
    std::free(buffer);
    buffer = nullptr;
    length = -1;
    capacity = 0;
    FreeTokens();
}

void TextString::FreeIfNotNull(void* block) {
    if (block != nullptr) std::free(block);
}

// A block that already fits is kept. Otherwise the string grows by at least half its capacity, so
// repeated appends stay cheap: capacity 10 and n 11 give 15 units plus the terminator. If realloc
// fails, the old block is still valid.
bool TextString::Reserve(int n) {
    if (buffer != nullptr && n <= capacity) return true;
    int grown = std::max(n, capacity + capacity / 2);
    auto* block = static_cast<char16_t*>(std::realloc(buffer, sizeof(char16_t) * (grown + 1)));
    if (block == nullptr) return false;
    // A block that starts from nothing gets a terminator at once.
    if (buffer == nullptr) block[0] = 0;
    buffer = block;
    capacity = grown;
    return true;
}

bool TextString::SetUnits(const char16_t* text, int n) {
    // A source inside the buffer already fits there, so it moves down with memmove, which handles
    // the overlap.
    if (Aliases(text, buffer, capacity + 1)) {
        std::memmove(buffer, text, sizeof(char16_t) * n);
    } else {
        // A shorter text reuses the block and keeps its larger capacity.
        if (n > capacity || buffer == nullptr) {
            // A fresh block, so that the old text survives a failed allocation.
            auto* block = static_cast<char16_t*>(std::malloc(sizeof(char16_t) * (n + 1)));
            if (block == nullptr) return false;
            std::free(buffer);
            buffer = block;
            capacity = n;
        }
        if (n > 0) std::memcpy(buffer, text, sizeof(char16_t) * n);
    }
    // The terminator lands at n, which is within the capacity + 1 units the block holds.
    buffer[n] = 0;
    length = n;
    return true;
}

bool TextString::InsertUnits(int at, const char16_t* text, int n) {
    // On a null string, inserting equals assigning, so at is ignored.
    if (buffer == nullptr) return SetUnits(text, n);
    if (n == 0) return true;
    // Reserve's realloc and the memmove could move or overwrite a source that lies inside the
    // buffer. So the source is copied out first and the call repeats with the copy.
    if (Aliases(text, buffer, capacity + 1)) {
        std::u16string copy(text, n);
        return InsertUnits(at, copy.data(), n);
    }
    if (!Reserve(length + n)) return false;
    // Shifts the tail, terminator included, to open a gap of n units. Example: "abc" with at 1 and
    // n 2 moves "bc\0" to index 3, and the memcpy then fills units 1 and 2.
    std::memmove(buffer + at + n, buffer + at, sizeof(char16_t) * (length - at + 1));
    std::memcpy(buffer + at, text, sizeof(char16_t) * n);
    length += n;
    return true;
}

void TextString::EraseUnits(int at, int n) {
    // Pulls the tail and its terminator down over the n removed units. at + n must not exceed
    // length.
    std::memmove(buffer + at, buffer + at + n, sizeof(char16_t) * (length - at - n + 1));
    length -= n;
}

bool TextString::IsBlank() const {
    // A null string (length -1) and an empty one both fail, so a blank text has at least one unit.
    if (length <= 0) return false;
    for (int i = 0; i < length; ++i) {
        if (buffer[i] != u' ') return false;
    }
    return true;
}

char16_t& TextString::CharAt(int i) {
    // i == length is allowed and gives the terminator slot. scratch is zeroed on every miss, so an
    // earlier write through it does not show up in the next result.
    if (buffer == nullptr || i < 0 || i > length) {
        thread_local char16_t scratch;
        scratch = 0;
        return scratch;
    }
    return buffer[i];
}

char16_t* TextString::DupBuffer() const {
    if (buffer == nullptr) return nullptr;
    // Copies length + 1 units so the copy carries the terminator. It is also null when allocation
    // fails.
    auto* block = static_cast<char16_t*>(std::malloc(sizeof(char16_t) * (length + 1)));
    if (block != nullptr) std::memcpy(block, buffer, sizeof(char16_t) * (length + 1));
    return block;
}

std::string TextString::ToUtf8() const { return Utf16ToUtf8(View()); }

std::u16string_view TextString::View() const {
    return buffer == nullptr ? std::u16string_view() : std::u16string_view(buffer, length);
}

TextString TextString::FromUtf8(std::string_view utf8) {
    TextString s;
    // Assigning through a view means an empty input gives the empty string, not the null one.
    s.Assign(std::u16string_view(Utf8ToUtf16(utf8)));
    return s;
}

bool TextString::operator==(const TextString& other) const {
    if (this == &other) return true;
    // When either string is null, they are equal only if both are.
    if (buffer == nullptr || other.buffer == nullptr) return buffer == other.buffer;
    return length == other.length && codePage == other.codePage &&
           std::memcmp(buffer, other.buffer, sizeof(char16_t) * length) == 0;
}

bool TextString::EqualsNoCase(const TextString& other) const {
    // Equal strings, two null ones included, pass here. For the rest, differing pages fail before
    // any unit is compared.
    if (*this == other) return true;
    if (codePage != other.codePage) return false;
    if (buffer == nullptr || other.buffer == nullptr || length != other.length) return false;
    for (int i = 0; i < length; ++i) {
        if (FoldAscii(buffer[i]) != FoldAscii(other.buffer[i])) return false;
    }
    return true;
}

bool TextString::operator<(const TextString& other) const {
    if (this == &other || other.buffer == nullptr) return false;
    if (buffer == nullptr) return true;
    // The shorter text's terminator takes part, so a proper prefix comes first.
    int n = std::min(length, other.length);
    // Units compare as unsigned char16_t values. The terminator is 0 and sorts lowest: "ab"
    // against "abc" compares 0 with 'c' at index 2 and gives true.
    for (int i = 0; i <= n; ++i) {
        if (buffer[i] != other.buffer[i]) return buffer[i] < other.buffer[i];
    }
    return false;
}

bool TextString::Contains(const TextString& other) const {
    if (IsNullOrEmpty() || other.buffer == nullptr) return false;
    // An empty other gives true without a search.
    return other.length == 0 || FindUnits(buffer, length, other.buffer, other.length, 0) >= 0;
}

bool TextString::StartsWith(const TextString& other) const {
    // A null or empty this fails first, even when other is empty.
    if (IsNullOrEmpty() || other.buffer == nullptr || other.length > length) return false;
    return std::memcmp(buffer, other.buffer, sizeof(char16_t) * other.length) == 0;
}

bool TextString::EndsWith(const TextString& other) const {
    if (IsNullOrEmpty() || other.IsNullOrEmpty() || other.length > length) return false;
    return std::memcmp(buffer + length - other.length, other.buffer,
                       sizeof(char16_t) * other.length) == 0;
}

int TextString::IndexOf(const char16_t* text) const {
    int n = WideLength(text);
    // An empty needle gives -1, not 0.
    if (IsNullOrEmpty() || n == 0) return -1;
    return FindUnits(buffer, length, text, n, 0);
}

int TextString::IndexOfChar(char16_t unit) const {
    // A null string has length -1, so the loop never reads the buffer.
    for (int i = 0; i < length; ++i) {
        if (buffer[i] == unit) return i;
    }
    return -1;
}

void TextString::GetXmlElement(TextString& out, const char16_t* tag, int n,
                               bool withTags) const {
    // out is reset to the null string first, so a missing element leaves it null. The heap block
    // is copied into out and then freed here.
    out = TextString();
    char16_t* text = GetXmlElementText(buffer, tag, n, withTags);
    if (text != nullptr) {
        out.Assign(text);
        std::free(text);
    }
}

char16_t* TextString::GetXmlElementText(const char16_t* text, const char16_t* tag, int n,
                                        bool withTags) {
    int tagLen = WideLength(tag);
    if (text == nullptr || tagLen == 0 || n < 0) return nullptr;
    int textLen = WideLength(text);
    int open = -1;
    // Makes n + 1 searches, each starting just past the previous match, so open ends at occurrence
    // n counted from 0. Example: with the tag at 0 and 10, n 1 gives open 10.
    for (int k = 0, from = 0; k <= n; ++k) {
        open = FindUnits(text, textLen, tag, tagLen, from);
        if (open < 0) return nullptr;
        from = open + tagLen;
    }
    // "<name>" closes with "</name>".
    std::u16string closing = u"</";
    closing.append(tag + 1, tagLen - 1);
    // The search starts after the opening tag and takes the first closing tag that follows.
    int close = FindUnits(text, textLen, closing.data(), static_cast<int>(closing.size()),
                          open + tagLen);
    if (close < 0) return nullptr;
    int begin = withTags ? open : open + tagLen;
    int end = withTags ? close + static_cast<int>(closing.size()) : close;
    // calloc zero-fills, so the extra unit terminates the copy. The caller frees it with
    // FreeIfNotNull.
    auto* block = static_cast<char16_t*>(std::calloc(end - begin + 1, sizeof(char16_t)));
    if (block != nullptr) std::memcpy(block, text + begin, sizeof(char16_t) * (end - begin));
    return block;
}

namespace {

// This is the Char production of XML 1.0, which leaves out most controls, surrogates, U+FFFE and
// U+FFFF.
bool IsXmlChar(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The character of the reference that starts at text[0] ("&"), and its length; 0 when the
// text there is no reference this reader knows.
size_t ReadEntityReference(std::u16string_view text, uint32_t* character) {
    struct Named {
        std::u16string_view name;
        char16_t unit;
    };
    static constexpr Named kNamed[] = {
        {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}};
    for (const Named& named : kNamed) {
        if (text.substr(0, named.name.size()) == named.name) {
            *character = named.unit;
            return named.name.size();
        }
    }
    // The shortest numeric reference, "&#n;", has four units. Anything shorter, or without '#'
    // after '&', is not a character reference.
    if (text.size() < 4 || text[1] != u'#') return 0;
    const bool hex = text[2] == u'x' || text[2] == u'X';
    size_t i = hex ? 3 : 2;
    const size_t first = i;
    uint32_t value = 0;
    for (; i < text.size() && text[i] != u';'; ++i) {
        const char16_t c = text[i];
        uint32_t digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return 0;
        // Stopping above 0x10FFFF keeps long digit runs from overflowing the 32-bit value.
        value = value * (hex ? 16 : 10) + digit;
        if (value > 0x10FFFF) return 0;
    }
    // Rejects references with no digits, a missing ';' before the end, and values XML forbids,
    // such as 0. The length returned counts the ';': "&#65;" gives 5 and 'A'.
    if (i == first || i == text.size() || !IsXmlChar(value)) return 0;
    *character = value;
    return i + 1;
}

}  // namespace

TextString& TextString::DecodeXmlEntities() {
    // A text with no '&' is left as it is, without a copy, and a null string stays null.
    if (IsNull() || IndexOfChar(u'&') < 0) return *this;
    const std::u16string_view text = View();
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t c = 0;
        // Only '&' can start a reference, and an unknown one is copied unit by unit.
        const size_t n = text[i] == u'&' ? ReadEntityReference(text.substr(i), &c) : 0;
        if (n == 0) {
            out += text[i++];
            continue;
        }
        // A supplementary character becomes a surrogate pair. U+1F600 minus 0x10000 is 0xF600,
        // which gives high unit D83D and low unit DE00.
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += n;
    }
    // If allocation fails, SetUnits keeps the undecoded text.
    SetUnits(out.data(), static_cast<int>(out.size()));
    return *this;
}

}  // namespace kv
