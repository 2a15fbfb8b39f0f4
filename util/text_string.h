#pragma once

// TextString: the UTF-16 string of every interface. It tells the null string (no text:
// length -1, no buffer) from the empty one, and callers rely on that (not set against set
// to nothing). Failures are reported by results, never by exceptions; when memory runs out
// an edit leaves the string as it was.
//
// C strings here are zero-terminated char16_t texts; a null pointer is allowed wherever
// the row of an operation says what it does with one. Paths use "/" and follow POSIX.

#include <cstdarg>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "util/code_page.h"

namespace kv {

// Path buffers of the records hold this many units, terminator included.
inline constexpr int kMaxPathUnits = 260;
// Longest path component, as POSIX NAME_MAX.
inline constexpr int kMaxNameUnits = 255;

class TextString {
public:
    TextString() = default;
    TextString(const char16_t* text);  // NOLINT: null gives the null string
    TextString(const TextString& other);
    TextString(TextString&& other) noexcept;
    TextString& operator=(const TextString& other);
    TextString& operator=(TextString&& other) noexcept;
    ~TextString() { Clear(); }

    // Number texts (see SetInt, SetDouble).
    explicit TextString(int value);
    TextString(double value, int decimals);

    // Null text makes the string null. AssignText does the same and returns true.
    TextString& Assign(const char16_t* text);
    // The units as they are (the empty view gives the empty string, never the null one).
    TextString& Assign(std::u16string_view units);
    bool AssignText(const char16_t* text);
    // Frees the text and the token table: the string becomes null.
    void Clear();

    void SetCodePageTag(const CodePageTag& tag) { codePage = tag; }
    CodePageTag GetCodePageTag() const { return codePage; }

    // Releases a block returned by DupBuffer, GetXmlElementText or the code-page converters.
    static void FreeIfNotNull(void* block);

    // State tests. A blank is U+0020 only (a tab is no blank); the empty text is not blank.
    bool IsNull() const { return buffer == nullptr; }
    bool IsEmpty() const { return buffer != nullptr && buffer[0] == 0; }
    bool IsNullOrEmpty() const { return buffer == nullptr || buffer[0] == 0; }
    bool IsBlank() const;
    bool IsNullOrBlank() const { return IsNullOrEmpty() || IsBlank(); }

    // The zero-terminated text (null for the null string), valid until the next edit.
    const char16_t* GetBuffer() const { return buffer; }
    // Units before the terminator; -1 for the null string.
    int32_t GetLength() const { return length; }
    // The unit at i as a writable place for 0 <= i <= length. Outside that range (and on the
    // null string) it gives a scratch zero unit, never memory outside the buffer.
    char16_t& CharAt(int i);
    // A heap copy of the text (free with FreeIfNotNull); null for the null string.
    char16_t* DupBuffer() const;
    char16_t* CopyBuffer() const { return DupBuffer(); }

    // UTF-8 and std forms for the edges (files, wx, Tcl); the null string gives "".
    std::string ToUtf8() const;
    std::u16string_view View() const;
    static TextString FromUtf8(std::string_view utf8);

    // Equal: both null, or same units and tags naming the same page.
    bool operator==(const TextString& other) const;
    bool operator!=(const TextString& other) const { return !(*this == other); }
    // Ignores the case of A-Z only; different pages are never equal.
    bool EqualsNoCase(const TextString& other) const;
    // Unit order as unsigned 16-bit values; the null string comes before every other.
    bool operator<(const TextString& other) const;
    bool operator>(const TextString& other) const { return other < *this && this != &other; }
    bool operator<=(const TextString& other) const { return *this < other || *this == other; }
    bool operator>=(const TextString& other) const { return *this > other || *this == other; }

    // Search. Contains and StartsWith are false on an empty text; an empty other matches any
    // non-empty text. EndsWith needs a non-empty other. Indexes are -1 when absent.
    bool Contains(const TextString& other) const;
    bool StartsWith(const TextString& other) const;
    bool EndsWith(const TextString& other) const;
    int IndexOf(const char16_t* text) const;
    int IndexOfChar(char16_t unit) const;
    // The n-th (from 0) element named by tag (the opening tag, such as u"<name>"), with or
    // without its tags; null when absent. Elements of one name do not nest.
    void GetXmlElement(TextString& out, const char16_t* tag, int n, bool withTags) const;
    static char16_t* GetXmlElementText(const char16_t* text, const char16_t* tag, int n,
                                       bool withTags);
    // Replaces the entity references of an element's text by their characters: &amp; &lt;
    // &gt; &quot; &apos;, and &#n; &#xh; naming a character XML allows. Any other "&" stays
    // as it is, so texts written without escaping read unchanged.
    TextString& DecodeXmlEntities();

    // Appends units as they are (no conversion). A null target becomes a copy of other
    // (text or nullness, precision, page); a null or empty other changes nothing.
    TextString& operator+=(const TextString& other);
    // A null target becomes the text (keeping its own page); a null pointer changes nothing.
    TextString& Append(const char16_t* text);
    bool Prepend(const char16_t* text);
    // Replaces the last of the leading blanks by unit, else inserts it at the front.
    bool SetLeadingSign(char16_t unit);
    bool ReplaceChar(char16_t from, char16_t to);
    // Left to right; an inserted replacement is never searched again.
    bool ReplaceAll(const char16_t* pattern, const char16_t* replacement);
    // Left to right, resuming at the same index: "aabb" without "ab" gives "ab".
    bool RemoveAll(const char16_t* pattern);
    bool RemoveAll(const TextString& pattern) { return RemoveAll(pattern.buffer); }
    // Runs of the pattern shrink to one occurrence.
    bool CollapseRepeats(const char16_t* pattern);
    // Removes the whole pattern from the start (end) while it is there; false only when the
    // pattern or the text is null or empty.
    bool TrimStart(const char16_t* pattern);
    bool TrimEnd(const char16_t* pattern);
    // TrimEnd then TrimStart; the result is TrimStart's (false when the text became empty).
    bool Trim(const char16_t* pattern);
    // Appends unit up to n units; false when already n long or longer, or null.
    bool PadRight(char16_t unit, int n);
    // Cuts a text longer than n to n units and appends suffix (when given).
    bool Truncate(int n, const char16_t* suffix);
    TextString& KeepLast(int n);
    bool KeepAfterLast(const char16_t* pattern);
    // Keeps what precedes the last occurrence; an only occurrence at 0 leaves the pattern
    // itself ("/name" cut at "/" gives "/", the root).
    bool CutAtLast(const char16_t* pattern);
    // Adds separator unless the text ends with it, then part.
    bool AppendWithSeparator(const TextString& part, const TextString& separator);
    bool AppendWithSeparator(const char16_t* part, const char16_t* separator);
    // Backslash-f, -n, -r, -t, -v become the control units.
    TextString& UnescapeControls();

    // a-z <-> A-Z only; false for the null string.
    bool ChangeCase(bool upper);
    bool ToUpper() { return ChangeCase(true); }
    static bool LowerInPlace(char16_t* text);
    static bool UpperInPlace(char16_t* text);

    // Paths, POSIX: absolute means a leading "/". A valid path is absolute, at most
    // kMaxPathUnits units, and each component passes IsValidFileName ("/" alone is valid; a
    // trailing "/" is not). A valid file name has 1..kMaxNameUnits units, only name units,
    // and neither begins nor ends with a point (so "." and ".." fail).
    bool IsAbsolutePath() const;
    bool IsValidPath(const char16_t* separator = u"/") const;
    bool IsValidFileName() const;
    bool IsValidFilePath(const char16_t* separator = u"/") const;
    // False for NUL, "/" and the line and tab controls 9 to 13, which would break the
    // line-based lists that store file names.
    static bool IsValidNameChar(char16_t unit);

    // In-place edits of 8-bit zero-terminated buffers; false for a null pointer, an empty
    // text or an empty pattern.
    static bool TrimEndNarrow(char* text, const char* pattern);
    static bool TrimStartNarrow(char* text, const char* pattern);
    static bool TrimNarrow(char* text, const char* pattern);
    static bool RemoveAllNarrow(char* text, const char* pattern);

    // Writes the text, carriage returns removed, to standard output as UTF-8.
    void Print() const;

    // ---- Tokens ----
    // Splits a copy of the text at every occurrence of separator (no overlaps); returns the
    // token count, -1 for a null or empty text or an empty separator. The old table is freed
    // in every case.
    int Split(const char16_t* separator);
    // Looks for each separator once, in order, after the previous one; after a separator
    // that is missing, none of the later ones is looked for. Returns the token count.
    int SplitSequence(std::initializer_list<const char16_t*> separators);
    // Token i carrying this string's page; the null string when out of range or unsplit.
    void GetToken(TextString& out, int i) const;
    TextString GetToken(int i) const;
    int32_t GetSeparatorCount() const { return separatorCount; }
    void ClearTokens();

    // ---- Formatting ----
    // printf-style, always in the "C" locale. Conventions of the wide format:
    //   %s, %ls, %ws  a const char16_t* (UTF-16); null prints "(null)"
    //   %hs           a const char* holding UTF-8
    //   %c, %lc       a char16_t (passed as int); %hc a char
    //   %Lf, %Le, %Lg a double: "L" changes nothing (as %f); "%I64d" is "%lld"
    //   %n            refused (the call fails)
    // Width and precision of strings count UTF-16 units. False, unchanged, when the format
    // is null or empty, invalid, or memory runs out.
    bool Format(const char16_t* format, ...);
    bool FormatV(const char16_t* format, va_list args);

    // ---- Number texts ("C" locale always) ----
    TextString& SetInt(int value);
    TextString& SetLong(long value);
    TextString& AppendInt(int value);
    TextString& AppendLong(long value);
    TextString& AppendUnsigned(unsigned int value);
    TextString& AppendUInt64(uint64_t value);
    // Plus infinity gives "ERROR", minus infinity "NA"; otherwise fixed notation with that
    // many decimals (printf rounding); a zero integer text such as "-0" becomes "0".
    TextString& SetDouble(double value, int decimals);
    TextString& AssignDouble(double value);
    TextString& AppendFloat(float value);
    TextString& AppendDouble(double value);
    TextString& AppendLongDouble(long double value);
    // 0..9; anything else gives 9.
    void SetPrecision(int n);
    int GetPrecision() const { return precision; }

    // ---- Parsers (the text is not changed) ----
    // Strict decimal: optional leading sign, digits, at most one point, neither leading nor
    // trailing. Failure: plus infinity and false; "NA": minus infinity and false.
    [[nodiscard]] bool ToDouble(double* out) const;
    double ToDouble() const;
    // Integer text with blanks and signs around it; a "-" anywhere makes it negative:
    // " - 12 ", "--5" and "+-5" give -12, -5, -5. Failure: plus infinity and false.
    [[nodiscard]] bool ParseInteger(double* out) const;
    // ParseInteger within -2147483647..2147483646; failure gives 0x80000002.
    [[nodiscard]] bool ToInt(int* out) const;
    bool IsNumberText() const;
    // Digits with at most one leading sign; a lone sign passes.
    bool IsInteger() const;
    // " 0 ", "-0", "+000" are zero; "0.0" is not.
    bool IsZero() const;
    static bool IsDigitChar(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

private:
    // Makes room for n units plus the terminator, keeping the text; false when out of memory.
    bool Reserve(int n);
    // Replaces the text by units [0, n) of text (which may alias the buffer).
    bool SetUnits(const char16_t* text, int n);
    bool InsertUnits(int at, const char16_t* text, int n);
    void EraseUnits(int at, int n);
    bool AppendAscii(std::string_view ascii);
    void FreeTokens();

    int32_t precision = 9;
    char16_t* buffer = nullptr;
    int32_t length = -1;
    char16_t* tokenText = nullptr;
    int32_t separatorCount = 0;
    int32_t* tokenOffsets = nullptr;
    CodePageTag codePage;
    int32_t capacity = 0;  // units the buffer holds beyond the terminator
};

}  // namespace kv
