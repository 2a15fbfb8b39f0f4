/*
 * Keeps UTF-16 text in a calloc'd block of capacity_ bytes whose bytes past the text stay zero.
 * Reserve grows the block with realloc; PutAtEnd, Insert and Remove keep length_ and
 * carriageReturns_ up to date, and carriageReturns_ is what turns a length into a style-range
 * position. Only appends move readPosition_. The UTF-8 and ANSI copies are separate malloc'd
 * blocks that the code-page converters make and free() releases. The style list is made on the
 * first BeginStyleRange. Free resets every member but growth_, and move assignment calls it before
 * it takes over the other buffer's members.
 */
#include "reports/text_buffer.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "util/code_page.h"

namespace kv {
namespace {

// A process-wide switch. Relaxed order is enough because it only decides whether Reserve may grow,
// and no other data is read through it.
std::atomic<bool> g_growthRefused{false};

// The count keeps GetCurrentPosition equal to length_ minus carriage returns.
int CountCarriageReturns(std::u16string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), u'\r'));
}

}  // namespace

void RefuseTextBufferGrowthForTesting(bool refuse) {
    g_growthRefused.store(refuse, std::memory_order_relaxed);
}

// A capacity below 2 leaves text_ null and capacity_ 0. calloc zeroes the block, so the zero tail
// holds from the start.
TextBuffer::TextBuffer(int capacity, int growth) : growth_(growth) {
    // Room for at least the terminator.
    if (capacity >= 2) {
        text_ = static_cast<char16_t*>(std::calloc(static_cast<size_t>(capacity), 1));
        if (text_ != nullptr) capacity_ = capacity;
    }
}

TextBuffer::~TextBuffer() {
    Free();
}

TextBuffer::TextBuffer(TextBuffer&& other) noexcept {
    *this = std::move(other);
}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept {
    if (this == &other) return *this;
    Free();
    // The other buffer is left with no block and zero sizes, so its destructor frees nothing. Its
    // growth_ is copied and kept.
    capacity_ = std::exchange(other.capacity_, 0);
    text_ = std::exchange(other.text_, nullptr);
    growth_ = other.growth_;
    length_ = std::exchange(other.length_, 0);
    readPosition_ = std::exchange(other.readPosition_, 0);
    carriageReturns_ = std::exchange(other.carriageReturns_, 0);
    utf8_ = std::move(other.utf8_);
    utf8Length_ = std::exchange(other.utf8Length_, 0);
    ansi_ = std::move(other.ansi_);
    ansiLength_ = std::exchange(other.ansiLength_, 0);
    styles_ = std::move(other.styles_);
    return *this;
}

// Example: with 49,998 characters, used is 99,996, and 99,996 + 4 is not below 100,000, so grown
// is 100,000 + 5,000 + 4 = 105,004. The sum is taken in 64 bits so that it cannot overflow int.
// When realloc fails, the old block stays valid and unchanged.
bool TextBuffer::Reserve(int bytes) {
    if (text_ == nullptr || bytes < 0) return false;
    const int64_t used = 2 * static_cast<int64_t>(length_);
    if (used + bytes < capacity_) return true;
    if (g_growthRefused.load(std::memory_order_relaxed)) return false;
    const int64_t grown = static_cast<int64_t>(capacity_) + std::max(growth_, 0) + bytes;
    if (grown > INT_MAX) return false;
    auto* block = static_cast<char16_t*>(std::realloc(text_, static_cast<size_t>(grown)));
    if (block == nullptr) return false;
    // Only the new bytes need zeroing: the old tail is zero already.
    std::memset(reinterpret_cast<char*>(block) + capacity_, 0,
                static_cast<size_t>(grown - capacity_));
    text_ = block;
    capacity_ = static_cast<int>(grown);
    return true;
}

// The caller must have reserved 2 × size + 2 bytes first. The extra 2 bytes are where the
// terminator at text_[length_] lands.
void TextBuffer::PutAtEnd(std::u16string_view text) {
    std::memcpy(text_ + length_, text.data(), text.size() * sizeof(char16_t));
    const int k = static_cast<int>(text.size());
    length_ += k;
    readPosition_ += k;
    text_[length_] = 0;
    carriageReturns_ += CountCarriageReturns(text);
}

bool TextBuffer::Append(const char16_t* text) {
    if (text == nullptr) return true;
    return Append(std::u16string_view(text));
}

bool TextBuffer::Append(std::u16string_view text) {
    if (text.empty()) return false;
    // This bound keeps 2 × size + 2 within int for the Reserve call.
    if (text.size() > (INT_MAX - 2) / 2) return true;
    if (!Reserve(2 * static_cast<int>(text.size()) + 2)) return true;
    PutAtEnd(text);
    return false;
}

// The whole text is converted before anything changes, so a bad_alloc in the conversion leaves the
// buffer untouched.
bool TextBuffer::AppendNarrow(const char* text) {
    if (text == nullptr) return true;
    std::u16string wide;
    try {
        wide = Utf8ToUtf16(text);
    } catch (const std::bad_alloc&) {
        return true;
    }
    if (!wide.empty()) {
        if (wide.size() > (INT_MAX - 2) / 2) return true;
        if (!Reserve(2 * static_cast<int>(wide.size()) + 2)) return true;
        PutAtEnd(wide);
    }
    if (utf8_ != nullptr) {
        const size_t added = std::strlen(text);
        auto* block = static_cast<char*>(
            std::realloc(utf8_.get(), static_cast<size_t>(utf8Length_) + added + 1));
        // When this fails, the copy is dropped but the wide text appended above stays.
        if (block == nullptr) {
            utf8_.reset();
            utf8Length_ = 0;
            return true;
        }
        (void)utf8_.release();
        utf8_.reset(block);
        std::memcpy(block + utf8Length_, text, added + 1);
        utf8Length_ += static_cast<int>(added);
    }
    return false;
}

bool TextBuffer::Insert(int position, const char16_t* text) {
    if (text == nullptr) return false;
    return Insert(position, std::u16string_view(text));
}

bool TextBuffer::Insert(int position, std::u16string_view text) {
    if (text.empty()) return true;
    // At or past the end this becomes an append. Its failure flag is inverted into Insert's
    // convention, and the read position moves only on this path.
    if (position >= length_) return !Append(text);
    if (text.size() > (INT_MAX - 2) / 2) return false;
    const int k = static_cast<int>(text.size());
    if (!Reserve(2 * k + 2)) return false;
    // The clamp comes after the end test, so any negative position inserts at the start.
    position = std::max(position, 0);
    // The tail moves k units right together with its terminator (+1). Reserve has made room for
    // it.
    std::memmove(text_ + position + k, text_ + position,
                 (length_ - position + 1) * sizeof(char16_t));
    std::memcpy(text_ + position, text.data(), k * sizeof(char16_t));
    length_ += k;
    carriageReturns_ += CountCarriageReturns(text);
    return true;
}

void TextBuffer::Remove(int position, int count) {
    if (text_ == nullptr || position < 0 || position >= length_ || count <= 0) return;
    count = std::min(count, length_ - position);
    // The carriage returns are counted before memmove overwrites them.
    carriageReturns_ -= CountCarriageReturns({text_ + position, static_cast<size_t>(count)});
    std::memmove(text_ + position, text_ + position + count,
                 (length_ - position - count + 1) * sizeof(char16_t));
    // For "abcdef" with Remove(1, 2), the move leaves "adef\0f". The memset then zeroes units 4
    // and 5, which keeps the tail zero.
    std::memset(text_ + length_ - count, 0, count * sizeof(char16_t));
    length_ -= count;
}

bool TextBuffer::Clear() {
    if (text_ != nullptr) {
        // Only the text's bytes need zeroing, because the rest of the block is zero already.
        std::memset(text_, 0, static_cast<size_t>(length_) * sizeof(char16_t));
        length_ = 0;
        readPosition_ = 0;
        carriageReturns_ = 0;
    }
    if (utf8_ != nullptr) {
        std::memset(utf8_.get(), 0, static_cast<size_t>(utf8Length_));
        utf8Length_ = 0;
    }
    if (ansi_ != nullptr) {
        std::memset(ansi_.get(), 0, static_cast<size_t>(ansiLength_));
        ansiLength_ = 0;
    }
    return true;
}

void TextBuffer::BeginStyleRange(int style) {
    if (styles_ == nullptr) styles_ = std::make_unique<StyleRangeList>();
    // The range opens at the end in style-range counting, and its end stays -1 until
    // EndStyleRange.
    styles_->Append(StyleRange{GetCurrentPosition(), -1, style});
}

void TextBuffer::EndStyleRange(int style) {
    // Without an open list or a range the call does nothing. Otherwise it always closes the last
    // range, whatever its style.
    if (styles_ == nullptr || styles_->GetCount() == 0) return;
    StyleRange* last = styles_->GetAt(styles_->GetCount() - 1);
    last->end = GetCurrentPosition();
    last->style = style;
}

bool TextBuffer::MakeUtf8Copy() {
    utf8_.reset();
    utf8Length_ = 0;
    int size = 0;
    try {
        // With no block, the copy is made from the empty text.
        utf8_.reset(WideToUtf8(text_ != nullptr ? text_ : u"", &size));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (utf8_ == nullptr) return false;
    // The block holds the bytes, the terminator and one more zero.
    utf8Length_ = size - 2;
    return true;
}

bool TextBuffer::MakeAnsiCopy() {
    ansi_.reset();
    ansiLength_ = 0;
    try {
        ansi_.reset(WideToAnsi(text_ != nullptr ? text_ : u""));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (ansi_ == nullptr) return false;
    // The length comes from the terminator.
    ansiLength_ = static_cast<int>(std::strlen(ansi_.get()));
    return true;
}

// After Free every append fails, until a move assignment brings in a block.
void TextBuffer::Free() {
    std::free(text_);
    text_ = nullptr;
    capacity_ = 0;
    length_ = 0;
    readPosition_ = 0;
    carriageReturns_ = 0;
    utf8_.reset();
    utf8Length_ = 0;
    ansi_.reset();
    ansiLength_ = 0;
    styles_.reset();
}

}  // namespace kv
