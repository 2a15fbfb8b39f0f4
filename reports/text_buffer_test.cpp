/*
 * Tests TextBuffer's growth arithmetic, the failure flags of Append and Insert, which point
 * opposite ways, in-place edits, style-range positions, Clear, move and Free, and the two 8-bit
 * copies against a data file. Each test builds its own buffers. TailIsZero checks the zero-tail
 * rule after edits, and Ranges and RangesAre flatten the style list and print what they got when
 * it does not match.
 */
#include "reports/text_buffer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kv {
namespace {

// Every byte from the end of the text to the end of the capacity is zero.
bool TailIsZero(const TextBuffer& b) {
    // The bytes are read raw, from twice the length up to the capacity.
    const auto* bytes = reinterpret_cast<const unsigned char*>(b.GetText());
    for (int i = 2 * b.GetLength(); i < b.GetCapacity(); ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

std::vector<StyleRange> Ranges(const TextBuffer& b) {
    std::vector<StyleRange> out;
    if (const StyleRangeList* list = b.GetStyleRanges()) {
        for (int i = 0; i < list->GetCount(); ++i) out.push_back(*list->GetAt(i));
    }
    return out;
}

testing::AssertionResult RangesAre(const TextBuffer& b, const std::vector<StyleRange>& expected) {
    const auto got = Ranges(b);
    std::ostringstream text;
    for (const auto& r : got) text << "{" << r.start << "," << r.end << "," << r.style << "}";
    if (got.size() != expected.size()) return testing::AssertionFailure() << text.str();
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i].start != expected[i].start || got[i].end != expected[i].end ||
            got[i].style != expected[i].style) {
            return testing::AssertionFailure() << text.str();
        }
    }
    return testing::AssertionSuccess();
}

std::u16string Repeat(char16_t c, int n) {
    return std::u16string(static_cast<size_t>(n), c);
}

TEST(TextBuffer, StartsEmptyWithTheCreationValues) {
    TextBuffer b;
    EXPECT_EQ(b.GetCapacity(), 100000);
    EXPECT_EQ(b.GetGrowth(), 5000);
    EXPECT_EQ(b.GetLength(), 0);
    EXPECT_EQ(b.GetReadPosition(), 0);
    EXPECT_EQ(b.GetUtf8Copy(), nullptr);
    EXPECT_EQ(b.GetAnsiCopy(), nullptr);
    EXPECT_EQ(b.GetStyleRanges(), nullptr);
    EXPECT_TRUE(TailIsZero(b));
}

TEST(TextBuffer, AppendReportsFailureAsTrue) {
    TextBuffer b;
    EXPECT_TRUE(b.Append(static_cast<const char16_t*>(nullptr)));
    EXPECT_TRUE(b.AppendNarrow(nullptr));
    EXPECT_FALSE(b.Append(u""));
    EXPECT_FALSE(b.AppendNarrow(""));
    EXPECT_EQ(b.GetLength(), 0);
    EXPECT_FALSE(b.Append(u"ab"));
    EXPECT_FALSE(b.AppendNarrow("\xC3\xA9"));  // one character, U+00E9
    EXPECT_EQ(b.View(), u"ab\u00E9");
    EXPECT_EQ(b.GetReadPosition(), 3);

    // A buffer whose block could not be made refuses every append.
    TextBuffer none(0);
    EXPECT_EQ(none.GetText(), nullptr);
    EXPECT_TRUE(none.Append(u"x"));
    // Insert reports the same failure as false, the opposite of Append.
    EXPECT_FALSE(none.Insert(0, u"x"));
    EXPECT_FALSE(none.Reserve(2));
}

TEST(TextBuffer, GrowsOnlyWhenTheRequestDoesNotFitStrictly) {
    struct Case {
        int before;  // characters already in the text
        int appended;
        int capacity;
    } cases[] = {
        {49997, 1, 100000},  // 99,994 + 4 < 100,000
        {49998, 1, 105004},  // 99,996 + 4 is not below 100,000: 100,000 + 5,000 + 4
        {0, 49998, 100000},  // 99,998 bytes fit
        {0, 49999, 205000},  // 100,000 bytes would end exactly at the capacity
    };
    for (const auto& c : cases) {
        TextBuffer b;
        if (c.before > 0) {
            ASSERT_FALSE(b.Append(Repeat(u'a', c.before)));
        }
        ASSERT_FALSE(b.Append(Repeat(u'b', c.appended)));
        EXPECT_EQ(b.GetCapacity(), c.capacity) << c.before << " + " << c.appended;
        EXPECT_EQ(b.GetLength(), c.before + c.appended);
        EXPECT_TRUE(TailIsZero(b));
    }
    // Reserve alone: 0 + 99,998 is below 100,000, so nothing grows. 100,000 is not below it, so
    // the block grows to 100,000 + 5,000 + 100,000.
    TextBuffer b;
    EXPECT_TRUE(b.Reserve(99998));
    EXPECT_EQ(b.GetCapacity(), 100000);
    EXPECT_TRUE(b.Reserve(100000));
    EXPECT_EQ(b.GetCapacity(), 205000);
}

TEST(TextBuffer, InsertBeforeAPositionOrAppendsAtTheEnd) {
    struct Case {
        int position;
        const char16_t* inserted;
        const char16_t* text;
        int readPosition;
    } cases[] = {
        {0, u"xy", u"xyabcd", 4},  {2, u"xy", u"abxycd", 4}, {-3, u"x", u"xabcd", 4},
        {4, u"xy", u"abcdxy", 6},   // at the end: an append, which moves the read position
        {99, u"xy", u"abcdxy", 6},  // past the end: the same
        {2, u"", u"abcd", 4},       // nothing to insert: success, no change
    };
    for (const auto& c : cases) {
        TextBuffer b;
        ASSERT_FALSE(b.Append(u"abcd"));
        EXPECT_TRUE(b.Insert(c.position, c.inserted));
        EXPECT_EQ(b.View(), c.text) << c.position;
        EXPECT_EQ(b.GetReadPosition(), c.readPosition) << c.position;
        EXPECT_TRUE(TailIsZero(b));
    }
    TextBuffer b;
    EXPECT_FALSE(b.Insert(0, static_cast<const char16_t*>(nullptr)));
}

TEST(TextBuffer, StyleRangesCountCharactersWithoutCarriageReturns) {
    TextBuffer b;
    b.EndStyleRange(1);  // no range opened: nothing happens
    EXPECT_EQ(b.GetStyleRanges(), nullptr);

    b.BeginStyleRange(1);
    ASSERT_FALSE(b.Append(u"ab\r\ncd"));
    b.EndStyleRange(1);
    b.BeginStyleRange(0);
    // The second append adds 7 characters with 2 carriage returns, so its range ends at 5 + 5 =
    // 10.
    ASSERT_FALSE(b.Append(u"\r\n\r\nxyz"));
    b.EndStyleRange(2);  // the closing style replaces the opening one
    EXPECT_TRUE(RangesAre(b, {{0, 5, 1}, {5, 10, 2}}));

    // Carriage returns inserted or removed in the middle move later positions.
    ASSERT_TRUE(b.Insert(1, u"\r\r-"));
    b.BeginStyleRange(0);
    EXPECT_EQ(Ranges(b).back().start, 11);
    // Removing two carriage returns leaves a length of 12 with 3, so the end is 9.
    b.Remove(0, 4);  // "a\r\r-"
    b.EndStyleRange(0);
    EXPECT_EQ(Ranges(b).back().end, 9);
    EXPECT_EQ(b.View(), u"b\r\ncd\r\n\r\nxyz");
}

TEST(TextBuffer, ClearKeepsCapacityBlocksAndRanges) {
    TextBuffer b;
    b.BeginStyleRange(1);
    // 60,000 characters ask for 120,002 bytes, which is more than the first 100,000-byte block
    // holds.
    ASSERT_FALSE(b.Append(Repeat(u'x', 60000)));  // grows past the first block
    b.EndStyleRange(1);
    ASSERT_TRUE(b.MakeUtf8Copy());
    ASSERT_TRUE(b.MakeAnsiCopy());
    const int capacity = b.GetCapacity();
    EXPECT_TRUE(b.Clear());
    EXPECT_EQ(b.GetCapacity(), capacity);
    EXPECT_EQ(b.GetLength(), 0);
    EXPECT_EQ(b.GetReadPosition(), 0);
    EXPECT_TRUE(TailIsZero(b));
    ASSERT_NE(b.GetUtf8Copy(), nullptr);
    EXPECT_EQ(b.GetUtf8Length(), 0);
    EXPECT_EQ(b.GetUtf8Copy()[0], 0);
    ASSERT_NE(b.GetAnsiCopy(), nullptr);
    EXPECT_EQ(b.GetAnsiLength(), 0);
    // Clear keeps the range, although the text it covered is gone.
    EXPECT_TRUE(RangesAre(b, {{0, 60000, 1}}));
}

TEST(TextBuffer, RemoveZeroesWhatItFrees) {
    TextBuffer b;
    ASSERT_FALSE(b.Append(u"abcdef"));
    b.Remove(1, 2);
    EXPECT_EQ(b.View(), u"adef");
    // Only 2 characters remain from position 2, so the count of 100 is clamped. Positions 5 and -1
    // lie outside "ad" and change nothing.
    b.Remove(2, 100);
    EXPECT_EQ(b.View(), u"ad");
    b.Remove(5, 1);
    b.Remove(-1, 1);
    EXPECT_EQ(b.View(), u"ad");
    EXPECT_TRUE(TailIsZero(b));
}

TEST(TextBuffer, NarrowAppendExtendsTheUtf8Copy) {
    TextBuffer b;
    ASSERT_FALSE(b.Append(u"\u00E9t\u00E9 "));
    ASSERT_TRUE(b.MakeUtf8Copy());
    // The bytes are added to the copy exactly as given, while the text gains the one UTF-16 unit
    // they decode to.
    ASSERT_FALSE(b.AppendNarrow("\xE2\x99\x88 fin"));
    EXPECT_EQ(b.View(), u"\u00E9t\u00E9 \u2648 fin");
    EXPECT_EQ(std::string(b.GetUtf8Copy(), b.GetUtf8Length()),
              "\xC3\xA9t\xC3\xA9 \xE2\x99\x88 fin");
}

TEST(TextBuffer, FreeReleasesEverythingAndMoveHandsItOver) {
    TextBuffer a;
    a.BeginStyleRange(0);
    ASSERT_FALSE(a.Append(u"text"));
    TextBuffer b = std::move(a);
    EXPECT_EQ(b.View(), u"text");
    EXPECT_EQ(b.GetStyleRanges()->GetCount(), 1);
    // The moved-from buffer holds no block.
    EXPECT_EQ(a.GetText(), nullptr);
    b.Free();
    EXPECT_EQ(b.GetText(), nullptr);
    EXPECT_EQ(b.GetLength(), 0);
    EXPECT_EQ(b.GetStyleRanges(), nullptr);
    EXPECT_TRUE(b.Append(u"x"));
}

// "-" stands for an empty byte string. Any other field is read as pairs of hex digits.
std::string FromHex(const std::string& hex) {
    std::string out;
    if (hex == "-") return out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// The copies against Python's UTF-8 and cp1252 ("replace") encodings (make_encodings.py).
TEST(TextBuffer, CopiesEqualPythonsEncodings) {
    // Each data line holds the UTF-16 units as groups of four hex digits, then the expected UTF-8
    // and cp1252 bytes in hex.
    std::ifstream in(KV_TESTDATA_DIR "/encodings.txt");
    ASSERT_TRUE(in);
    std::string line;
    int texts = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string units, utf8, cp1252;
        fields >> units >> utf8 >> cp1252;
        std::u16string text;
        for (size_t i = 0; i + 3 < units.size(); i += 4) {
            text += static_cast<char16_t>(std::stoi(units.substr(i, 4), nullptr, 16));
        }
        TextBuffer b;
        ASSERT_FALSE(b.Append(text));
        ASSERT_TRUE(b.MakeUtf8Copy());
        ASSERT_TRUE(b.MakeAnsiCopy());
        EXPECT_EQ(std::string(b.GetUtf8Copy(), b.GetUtf8Length()), FromHex(utf8)) << line;
        EXPECT_EQ(std::string(b.GetAnsiCopy(), b.GetAnsiLength()), FromHex(cp1252)) << line;
        ++texts;
    }
    // The count catches lines that were skipped or left out.
    EXPECT_EQ(texts, 6);
}

}  // namespace
}  // namespace kv
