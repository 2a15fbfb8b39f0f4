#pragma once

// TextBuffer: the growable UTF-16 text that report writers, script commands and text views
// write into, with two 8-bit copies made for a save and a list of style ranges.
//
// Sizes are in bytes of 2-byte units, as the callers count them: a buffer starts with 100,000
// bytes and grows by 5,000 bytes beyond each request that does not fit. Every byte after the
// text up to the capacity is zero at all times: grown blocks are zeroed once, and whatever
// shortens the text zeroes what it frees, so an append copies only its own characters.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "settings/record_list.h"

namespace kv {

// A stretch of text to show in one of the first three report fonts (FontSettings order:
// 0 global text, 1 title, 2 eclipse). Positions count the characters before them, carriage
// returns excluded, as a rich-text control counts a CR LF line end as one character.
struct StyleRange {
    int32_t start = -1;
    int32_t end = -1;  // -1 while the range is open
    int32_t style = -1;
};
static_assert(sizeof(StyleRange) == 12);

using StyleRangeList = RecordList<StyleRange>;

class TextBuffer {
  public:
    static constexpr int kDefaultCapacity = 100000;
    static constexpr int kDefaultGrowth = 5000;

    // The text block is allocated zero-filled at once. When that fails the buffer holds no
    // block: every append then reports failure.
    explicit TextBuffer(int capacity = kDefaultCapacity, int growth = kDefaultGrowth);
    ~TextBuffer();
    TextBuffer(TextBuffer&& other) noexcept;
    TextBuffer& operator=(TextBuffer&& other) noexcept;
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    // Room for `bytes` more bytes after the text; the request fits only when twice the length
    // plus bytes is strictly below the capacity. False, nothing changed, when memory runs out.
    bool Reserve(int bytes);

    // Append and AppendNarrow return true when they FAILED (null text, no memory); an empty
    // text is a success that changes nothing. Both advance the read position with the length.
    bool Append(const char16_t* text);
    bool Append(std::u16string_view text);
    // UTF-8 in; also extends the UTF-8 copy, when there is one, with the same bytes.
    bool AppendNarrow(const char* text);

    // Inserts before the character at position (every character counts); at or past the end
    // it appends. True on success and for an empty text; false for null or no memory.
    bool Insert(int position, const char16_t* text);
    bool Insert(int position, std::u16string_view text);
    // Removes count characters from position (clamped to the text); the freed tail is zeroed.
    void Remove(int position, int count);

    // Empties the text and both copies in place; capacity, blocks and style ranges stay.
    bool Clear();

    // Opens a range at the current end of the text; closes the last range opened there.
    // Ranges do not nest: a writer closes one before it opens the next.
    void BeginStyleRange(int style);
    void EndStyleRange(int style);

    // Fresh copies of the whole text, for a save; false when memory runs out (no copy then).
    [[nodiscard]] bool MakeUtf8Copy();
    // Windows-1252, "?" for a character the page lacks.
    [[nodiscard]] bool MakeAnsiCopy();

    // Releases the text, both copies and the style ranges; the buffer is then empty and
    // holds no block until it is assigned a new one.
    void Free();

    const char16_t* GetText() const { return text_; }
    std::u16string_view View() const {
        return {text_ != nullptr ? text_ : u"", static_cast<size_t>(length_)};
    }
    int GetLength() const { return length_; }
    int GetCapacity() const { return capacity_; }
    int GetGrowth() const { return growth_; }
    // The position of the end of the text as a style range counts it.
    int GetCurrentPosition() const { return length_ - carriageReturns_; }

    // Where the next reader takes characters out (the text views' stream-in).
    int GetReadPosition() const { return readPosition_; }
    void SetReadPosition(int position) { readPosition_ = position; }

    const char* GetUtf8Copy() const { return utf8_.get(); }
    int GetUtf8Length() const { return utf8Length_; }
    const char* GetAnsiCopy() const { return ansi_.get(); }
    int GetAnsiLength() const { return ansiLength_; }

    // Null until the first range is opened.
    const StyleRangeList* GetStyleRanges() const { return styles_.get(); }

  private:
    struct FreeDeleter {
        void operator()(void* p) const { std::free(p); }
    };
    using Bytes = std::unique_ptr<char, FreeDeleter>;

    // Copies the characters to the end, which must have room for them and a terminator.
    void PutAtEnd(std::u16string_view text);

    int capacity_ = 0;
    char16_t* text_ = nullptr;
    int growth_ = 0;
    int length_ = 0;
    int readPosition_ = 0;
    int carriageReturns_ = 0;
    Bytes utf8_;
    int utf8Length_ = 0;
    Bytes ansi_;
    int ansiLength_ = 0;
    std::unique_ptr<StyleRangeList> styles_;
};

// Test hook: while set, a buffer whose text no longer fits fails as if memory ran out; what
// fits in the block it holds still goes in.
void RefuseTextBufferGrowthForTesting(bool refuse);

}  // namespace kv
