#pragma once

// Code-page tags and the conversions between UTF-16 (char16_t), UTF-8 and the ANSI page.
//
// The ANSI page is Windows-1252 as Windows converts it: the five bytes that the page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value and back.
// The converters are our own (no iconv/ICU): kvutil is linked statically into the ephemeris
// modules, which must not drag those libraries along.

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

inline constexpr int32_t kSystemDefaultCodePage = 0;
inline constexpr int32_t kAnsiCodePage = 1252;
inline constexpr int32_t kUtf8CodePage = 65001;

// Tags a TextString with the page its text came from. Only `page` takes part in comparisons.
class CodePageTag {
public:
    CodePageTag() { SetAnsi(); }

    void SetAnsi();           // the system's ANSI page (1252), precomposed
    void SetSystemDefault();  // page 0, which converts as the ANSI page
    void SetUtf8();           // 65001

    // "UTF-8" exactly gives the UTF-8 preset; any other name the ANSI preset.
    static CodePageTag FromName(const char* name);

    int32_t GetPage() const { return page; }
    int32_t GetToNarrowFlags() const { return toNarrowFlags; }
    int32_t GetToWideFlags() const { return toWideFlags; }

    bool operator==(const CodePageTag& other) const { return page == other.page; }
    bool operator!=(const CodePageTag& other) const { return page != other.page; }

    // Converts the zero-terminated src, terminator included, into dst of `capacity` units.
    // Returns the units written, 0 on failure (null src, dst too small). With a null dst and
    // capacity 0 it returns the units needed.
    int ToWide(const char* src, char16_t* dst, int capacity) const;
    // The same from UTF-16 to this page, capacity in bytes.
    int ToNarrow(const char16_t* src, char* dst, int capacity) const;

private:
    int32_t page = kAnsiCodePage;
    int32_t toNarrowFlags = 0;
    int32_t toWideFlags = 1;
};
static_assert(sizeof(CodePageTag) == 12);

// Plain converters. Malformed UTF-8 gives U+FFFD for each maximal invalid subpart (as the
// Unicode standard recommends); an unpaired surrogate gives U+FFFD in UTF-8 and '?' in the
// ANSI page, as does any character that the ANSI page lacks.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string AnsiToUtf16(std::string_view ansi);
std::string Utf16ToAnsi(std::u16string_view text);

// Length of a zero-terminated UTF-16 text; 0 for a null pointer.
int WideLength(const char16_t* text);

// Conversions returning a zero-filled heap copy (release with FreeIfNotNull of
// text_string.h, i.e. free()); null for a null source or when memory runs out.
char16_t* AnsiToWide(const char* text);
char16_t* Utf8ToWide(const char* text);
char* WideToAnsi(const char16_t* text);
// *size, when given, receives the size of the block: encoded bytes, terminator, one more zero.
char* WideToUtf8(const char16_t* text, int* size);

// The length of `text` cut to at most `units` UTF-16 units without splitting a surrogate
// pair: a cut that would keep only the first half of a pair keeps neither.
size_t CharacterCut(std::u16string_view text, size_t units);

// Bounded operations on caller buffers of n units, terminator included.
//
// CopyBounded keeps at most n-1 units of src, cut on a character boundary (CharacterCut),
// and zero-fills the rest of the n units, so a fixed record field carries no left-over
// memory; the cut is silent by design (record fields rely on it). A null src copies as empty; a
// null dst or n < 1 does nothing.
char16_t* CopyBounded(char16_t* dst, const char16_t* src, int n);
// Appends src behind dst's text within the n units (silent cut). Null dst gives null; a null
// src leaves dst as it is.
char16_t* ConcatBounded(char16_t* dst, const char16_t* src, int n);
// Joins folder dst and name with "/" (added when dst does not end with one). A join that
// does not fit entirely fails: it returns null and leaves dst empty, so a cut path is never
// opened in place of the real one. Null dst or name gives null.
char16_t* JoinPathBounded(char16_t* dst, const char16_t* name, int n);

}  // namespace kv
