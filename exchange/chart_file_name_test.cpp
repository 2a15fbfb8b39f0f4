/*
 * Tests SafeChartFileBase against a real temporary folder, so the file-name byte limit comes from
 * the folder's file system. One test runs a table of names through the function and checks the
 * base each gives. The other builds long names that must be cut on a character boundary, and a
 * deep folder where the path limit binds instead of the byte limit.
 */
#include "exchange/chart_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "exchange/testdata/exchange_test_support.h"
#include "util/code_page.h"

namespace kv {
namespace {

using testing::TempFolder;

// Each case shows one rule. In "../x_Jean" only the leading "." becomes "_" and "/" becomes "_",
// giving "_._x_Jean". The lone high surrogate in "bad\xD800_x" becomes "_", while the pair of the
// emoji case is kept whole.
TEST(SafeChartFileBase, AnyNameGivesASingleFileName) {
    TempFolder folder;
    const TextString target = TextString::FromUtf8(folder.Path().string());
    struct Case {
        std::u16string name;
        std::u16string base;
    } cases[] = {
        {u"Dupont_Jean", u"Dupont_Jean"},
        {u"a/b_Pierre", u"a_b_Pierre"},
        {u"../x_Jean", u"_._x_Jean"},
        {u"Dupont_Jr.", u"Dupont_Jr."},
        {u".", u"_"},
        {u"C:\\x*?\"<>|_\u00c9lise", u"C__x_______\u00c9lise"},
        {u"a\tb\x7f\x01_", u"a_b___"},
        {u"\U0001F600_\u00e9", u"\U0001F600_\u00e9"},
        {u"bad\xD800_x", u"bad__x"},
        {u"", u"noname"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeChartFileBase(c.name, target, u"xml"), c.base) << Utf16ToUtf8(c.name);
    }
}

// Long names are cut on a character boundary so that "(99998).xml" still fits the file
// system's 255 bytes and the path its 259 units.
TEST(SafeChartFileBase, LongNamesAreCutWhereTheyStillFit) {
    TempFolder folder;
    const TextString target = TextString::FromUtf8(folder.Path().string());
    // 255 - 11 = 244 bytes for the base: the function keeps 7 units for the counter, 1 for "." and
    // 3 bytes for "xml".
    const size_t room = 255 - std::string("(99998).xml").size();

    const std::u16string emoji = u"\U0001F600";
    std::u16string name;
    for (int i = 0; i < 100; ++i) name += emoji;
    // Each emoji is two units and 4 UTF-8 bytes, so the byte limit allows 244 / 4 = 61 of them, or
    // 122 units.
    const std::u16string base = SafeChartFileBase(name, target, u"xml");
    const std::string bytes = Utf16ToUtf8(base);
    EXPECT_LE(bytes.size(), room);
    EXPECT_GT(bytes.size(), room - 4);
    EXPECT_EQ(base.size() % 2, 0u);  // whole pairs only
    EXPECT_EQ(Utf8ToUtf16(bytes), base);

    const std::u16string accents(300, u'\u00e9');  // two bytes each
    // At two bytes each, 244 / 2 = 122 accented letters fit.
    EXPECT_EQ(SafeChartFileBase(accents, target, u"xml"), std::u16string(room / 2, u'\u00e9'));

    // A deep folder leaves less room: the whole path stays within 259 units.
    const std::u16string deep = std::u16string(target.View()) + u"/" + std::u16string(200, u'd');
    const std::u16string shorter =
        SafeChartFileBase(std::u16string(300, u'x'), TextString(deep.c_str()), u"xml");
    // The folder does not end in "/", so the function counts one unit for the separator, and the
    // ASCII name fills the path exactly to 259 units.
    EXPECT_EQ(deep.size() + 1 + shorter.size() + std::u16string(u"(99998).xml").size(), 259u);
    // A 258-unit folder plus "/" already reaches 259, which leaves no room for the 11-unit suffix,
    // so the result is empty.
    EXPECT_TRUE(
        SafeChartFileBase(u"x", TextString(std::u16string(258, u'd').c_str()), u"xml").empty());
}

}  // namespace
}  // namespace kv
