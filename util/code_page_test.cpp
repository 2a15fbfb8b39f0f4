/*
 * Checks the code-page converters of code_page.h against data files and worked cases. It covers
 * the CodePageTag presets with their size-query and failure conventions, and the whole
 * Windows-1252 byte table in both directions. It also covers replacement of unmappable and
 * malformed input, the heap-copy helpers and their reported sizes, and the bounded copy, append
 * and path-join operations on caller buffers. DataLines reads the files under KV_TESTDATA_DIR and
 * HexList turns their hex fields into numbers for the table tests.
 */
#include "util/code_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kv {
namespace {

// Returns the file's lines, skipping blank ones and those starting with '#'. A missing file is
// only a non-fatal failure and yields an empty list, which the callers' size assertions then stop
// on.
std::vector<std::string> DataLines(const char* name) {
    std::ifstream in(std::string(KV_TESTDATA_DIR) + "/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

// Parses whitespace-separated hex numbers, so "41 E9" gives {0x41, 0xE9}; a lone "-" gives an
// empty list, so a field can name no values at all.
std::vector<unsigned> HexList(const std::string& text) {
    std::vector<unsigned> values;
    if (text == "-") return values;
    std::istringstream in(text);
    for (std::string hex; in >> hex;) values.push_back(std::stoul(hex, nullptr, 16));
    return values;
}

TEST(CodePageTag, PresetsAndComparison) {
    CodePageTag ansi;
    EXPECT_EQ(ansi.GetPage(), kAnsiCodePage);
    // The default tag is the ANSI preset, with wide flags 1 and narrow flags 0.
    EXPECT_EQ(ansi.GetToWideFlags(), 1);
    EXPECT_EQ(ansi.GetToNarrowFlags(), 0);

    CodePageTag utf8a, utf8b;
    utf8a.SetUtf8();
    utf8b.SetUtf8();
    EXPECT_EQ(utf8a.GetToWideFlags(), 0);
    // Equality compares only the page, so two UTF-8 tags are equal whatever else they hold.
    EXPECT_EQ(utf8a, utf8b);
    EXPECT_NE(utf8a, ansi);

    CodePageTag system;
    system.SetSystemDefault();
    EXPECT_EQ(system.GetPage(), 0);
    // Page 0 converts as ANSI but still compares unequal to it, because comparison looks at the
    // page number alone.
    EXPECT_NE(system, ansi);

    EXPECT_EQ(CodePageTag::FromName("UTF-8").GetPage(), kUtf8CodePage);
    // FromName matches the name case-sensitively, so the lower-case spelling falls back to ANSI,
    // as a null name does.
    EXPECT_EQ(CodePageTag::FromName("utf-8").GetPage(), kAnsiCodePage);
    EXPECT_EQ(CodePageTag::FromName(nullptr).GetPage(), kAnsiCodePage);
}

TEST(CodePageTag, ToWideAndToNarrowSizeAndFail) {
    CodePageTag utf8;
    utf8.SetUtf8();
    // Size query with a null dst and capacity 0: three characters plus the terminator give 4
    // units.
    EXPECT_EQ(utf8.ToWide("\xC3\xA9t\xC3\xA9", nullptr, 0), 4);
    char16_t wide[4];
    // A capacity one short of the need fails outright with 0 rather than writing a cut text.
    EXPECT_EQ(utf8.ToWide("\xC3\xA9t\xC3\xA9", wide, 3), 0);  // too small
    ASSERT_EQ(utf8.ToWide("\xC3\xA9t\xC3\xA9", wide, 4), 4);
    EXPECT_EQ(std::u16string(wide), u"été");
    EXPECT_EQ(utf8.ToWide(nullptr, wide, 4), 0);

    CodePageTag ansi;
    EXPECT_EQ(ansi.ToNarrow(u"été", nullptr, 0), 4);
    char narrow[4];
    ASSERT_EQ(ansi.ToNarrow(u"été", narrow, 4), 4);
    EXPECT_STREQ(narrow, "\xE9t\xE9");
    // The same text in UTF-8 takes 2 + 1 + 2 bytes plus the terminator, 6 in all, so a 4-byte
    // buffer fails.
    EXPECT_EQ(utf8.ToNarrow(u"été", narrow, 4), 0);  // needs 6 bytes
}

// Every defined byte against the reference table; the five undefined ones map to the C1
// control of the same value and back, as Windows converts them.
TEST(Windows1252, MatchesReferenceTableBothWays) {
    // One "byte code-point" pair per defined byte: 256 minus the five undefined bytes gives 251
    // rows. The five must be absent from the file before they are set to map to themselves.
    std::vector<std::string> lines = DataLines("cp1252_table.txt");
    ASSERT_EQ(lines.size(), 251u);
    std::vector<int> expected(256, -1);
    for (const std::string& line : lines) {
        auto v = HexList(line);
        ASSERT_EQ(v.size(), 2u);
        expected[v[0]] = static_cast<int>(v[1]);
    }
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        ASSERT_EQ(expected[b], -1);
        expected[b] = b;
    }
    // Each byte is converted alone to UTF-16 and back, so all 256 values must survive the
    // single-byte round trip.
    for (int b = 0; b < 256; ++b) {
        char byte = static_cast<char>(b);
        std::u16string wide = AnsiToUtf16(std::string_view(&byte, 1));
        ASSERT_EQ(wide.size(), 1u);
        EXPECT_EQ(wide[0], expected[b]) << "byte " << b;
        std::string back = Utf16ToAnsi(wide);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(static_cast<unsigned char>(back[0]), b) << "byte " << b;
    }
}

TEST(Windows1252, MissingCharactersBecomeTheDefaultCharacter) {
    // U+0100 and U+4E2D are not in the page; a valid pair is one character, a lone
    // surrogate another.
    EXPECT_EQ(Utf16ToAnsi(u"a\u0100\u4E2Db\U0001F600c\xD800"), "a??b?c?");
    // The heap results are released with std::free, the release that the header prescribes for
    // these copies.
    char* ansi = WideToAnsi(u"\u20AC\u00E9");
    ASSERT_NE(ansi, nullptr);
    EXPECT_STREQ(ansi, "\x80\xE9");
    std::free(ansi);
    char16_t* wide = AnsiToWide("\x80\xE9");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::u16string(wide), u"\u20AC\u00E9");
    std::free(wide);
    EXPECT_EQ(AnsiToWide(nullptr), nullptr);
    EXPECT_EQ(WideToAnsi(nullptr), nullptr);
}

// Each row holds input bytes, a tab, then the expected UTF-16 units, all in hex; every row must
// decode to exactly those units.
TEST(Utf8, MalformedInputMatchesPythonReplace) {
    std::vector<std::string> lines = DataLines("utf8_replace_table.txt");
    // Requiring more than 400 rows stops a truncated or empty file from passing silently.
    ASSERT_GT(lines.size(), 400u);
    for (const std::string& line : lines) {
        size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos);
        std::string input;
        for (unsigned b : HexList(line.substr(0, tab))) input += static_cast<char>(b);
        std::u16string expected;
        for (unsigned u : HexList(line.substr(tab + 1))) expected += static_cast<char16_t>(u);
        EXPECT_EQ(Utf8ToUtf16(input), expected) << line;
    }
}

TEST(Utf8, RoundTripAndSurrogates) {
    std::u16string text = u"Kelvora: ♈ 30° été \U0001F600 end";
    // The text mixes one-, two-, three- and four-byte UTF-8 sequences, the last held in UTF-16 as
    // a surrogate pair.
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    // An unpaired surrogate is no character: it is written as U+FFFD.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"a") + char16_t(0xDC00) + u"b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD83D))), "\xEF\xBF\xBD");
}

TEST(Utf8, HeapCopiesAndReportedSize) {
    int size = -1;
    char* utf8 = WideToUtf8(u"é", &size);
    ASSERT_NE(utf8, nullptr);
    // Two encoded bytes for é, the terminator and the extra zero make 4.
    EXPECT_EQ(size, 4);
    EXPECT_EQ(std::memcmp(utf8, "\xC3\xA9\0\0", 4), 0);
    std::free(utf8);
    EXPECT_EQ(WideToUtf8(nullptr, &size), nullptr);

    // 0xFF can never start a UTF-8 sequence, so it alone becomes U+FFFD and the following 'b'
    // survives.
    char16_t* wide = Utf8ToWide("a\xFF" "b");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::u16string(wide), u"a\uFFFDb");
    std::free(wide);
    EXPECT_EQ(Utf8ToWide(nullptr), nullptr);
}

TEST(Bounded, CopyBoundedCutsAndZeroFills) {
    char16_t field[12];
    std::fill(std::begin(field), std::end(field), u'#');
    // n = 4 keeps 3 units plus the terminator, and field[4] still holding '#' shows nothing past n
    // is written.
    CopyBounded(field, u"abcdef", 4);
    EXPECT_EQ(std::u16string(field), u"abc");
    EXPECT_EQ(field[4], u'#');  // nothing written past n

    std::fill(std::begin(field), std::end(field), u'#');
    // n = 10 copies six units and zero-fills units 6 to 9.
    CopyBounded(field, u"abcdef", 10);
    EXPECT_EQ(std::u16string(field), u"abcdef");
    for (int i = 6; i < 10; ++i) EXPECT_EQ(field[i], 0) << i;
    EXPECT_EQ(field[10], u'#');

    // A pair at the cut is kept whole or not at all.
    CopyBounded(field, u"ab\U0001F600", 4);
    // n = 4 allows 3 units, but 'a', 'b' and the high half would split the pair, so the whole pair
    // is dropped.
    EXPECT_EQ(std::u16string(field), u"ab");
    EXPECT_EQ(field[2], 0);
    // n = 5 allows 4 units: 'a', 'b' and both halves of the pair fit.
    CopyBounded(field, u"ab\U0001F600", 5);
    EXPECT_EQ(std::u16string(field), u"ab\U0001F600");
    CopyBounded(field, u"a\U0001F600", 3);
    EXPECT_EQ(std::u16string(field), u"a");
    // 'a' holds 1 of the 3 allowed units; 'b' fits, but the pair would need 2 more, so only 'b' is
    // added.
    ConcatBounded(field, u"b\U0001F600c", 4);
    EXPECT_EQ(std::u16string(field), u"ab");

    // n = 1 leaves room for the terminator only.
    CopyBounded(field, u"abcdef", 1);
    EXPECT_EQ(field[0], 0);
    std::fill(std::begin(field), std::end(field), u'#');
    EXPECT_EQ(CopyBounded(field, nullptr, 3), field);  // a null source copies as empty
    EXPECT_EQ(field[0], 0);
    EXPECT_EQ(field[2], 0);
}

TEST(Bounded, ConcatBounded) {
    char16_t buf[8] = u"ab";
    // "ab" plus "cdef" within 5 units keeps 4 text units: "abcd".
    ConcatBounded(buf, u"cdef", 5);
    EXPECT_EQ(std::u16string(buf), u"abcd");
    EXPECT_EQ(ConcatBounded(nullptr, u"x", 5), nullptr);
    EXPECT_EQ(ConcatBounded(buf, nullptr, 5), buf);
    EXPECT_EQ(std::u16string(buf), u"abcd");
    char16_t full[4] = {u'a', u'b', u'c', u'd'};  // no terminator within n: left alone
    ConcatBounded(full, u"x", 4);
    EXPECT_EQ(full[3], u'd');
}

TEST(Bounded, JoinPathFailsRatherThanCutting) {
    struct Case {
        const char16_t* folder;
        const char16_t* name;
        int n;
        const char16_t* expected;  // null: the join fails and leaves the folder empty
    } cases[] = {
        {u"/dir", u"file", 260, u"/dir/file"},
        {u"/dir/", u"file", 260, u"/dir/file"},
        {u"", u"file", 260, u"file"},
        {u"/", u"file", 260, u"/file"},
        {u"/dir", u"file", 10, u"/dir/file"},  // exactly fits with its terminator
        {u"/dir", u"file", 9, nullptr},
        {u"/dir", u"file", 8, nullptr},
        {u"", u"file", 4, nullptr},
    };
    // "/dir" + "/" + "file" is 9 units, so it needs n = 10 with the terminator, and 9 and 8 fail.
    // An empty folder gets no separator, so "file" needs 5 and n = 4 fails.
    for (const Case& c : cases) {
        char16_t buf[300];
        CopyBounded(buf, c.folder, 300);
        char16_t* result = JoinPathBounded(buf, c.name, c.n);
        if (c.expected == nullptr) {
            EXPECT_EQ(result, nullptr) << c.n;
            EXPECT_EQ(buf[0], 0);
        } else {
            EXPECT_EQ(result, buf);
            EXPECT_EQ(std::u16string(buf), c.expected);
        }
    }
    char16_t buf[8] = u"/a";
    // A null dst or a null name makes the join return null.
    EXPECT_EQ(JoinPathBounded(nullptr, u"x", 8), nullptr);
    EXPECT_EQ(JoinPathBounded(buf, nullptr, 8), nullptr);
}

}  // namespace
}  // namespace kv
