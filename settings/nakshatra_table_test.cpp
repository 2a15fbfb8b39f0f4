/*
 * Checks the default table against sample entries, including the French descriptions from the
 * resources. It also checks the empty entry returned for indexes out of range. A second test
 * checks copy equality, that one changed colour makes the tables unequal, and that Assign shortens
 * a name with no terminator.
 */
#include "settings/nakshatra_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kv {
namespace {

TEST(NakshatraTable, DefaultEntries) {
    auto t = std::make_unique<NakshatraTable>();
    const struct {
        int index;
        const char16_t* name;
        int lord;
        const char16_t* description;
        uint32_t colour;
    } cases[] = {
        {0, u"Ashwini", 10, u"les cavaliers", 0x64800080},
        {3, u"Rohini", 1, u"vache rougeâtre, rouge croissant", 0x64FFFFFF},
        {17, u"Jyeshtha", 2, u"l'aîné", 0x64808080},
        {23, u"Shatabisha", 9, u"100 médicaments et docteurs", 0x64FF0080},
        {26, u"Revati", 2, u"riche, fortuné", 0x64808080},
    };
    for (const auto& c : cases) {
        NakshatraEntry e = t->Get(c.index);
        EXPECT_EQ(e.index, c.index);
        EXPECT_EQ(e.lord, c.lord);
        EXPECT_EQ(std::u16string(e.name), c.name);
        EXPECT_EQ(std::u16string(e.description), c.description);
        EXPECT_EQ(e.colour, c.colour);
    }
    // 27 is one past the last index and -1 is below zero, so both take Get's range guard.
    for (int bad : {27, -1}) {
        NakshatraEntry e = t->Get(bad);
        EXPECT_EQ(e.index, 255);
        EXPECT_EQ(e.lord, kNoBody);
        EXPECT_EQ(e.name[0], 0);
        EXPECT_EQ(e.colour, 0xFFFFFFFFu);
    }
}

TEST(NakshatraTable, EqualityAndBoundedCopy) {
    auto a = std::make_unique<NakshatraTable>();
    auto b = std::make_unique<NakshatraTable>(*a);
    EXPECT_TRUE(a->Equals(*b));
    // Changing one colour in the last entry is enough to make the whole tables unequal.
    b->At(26).colour = 0x12345678;
    EXPECT_FALSE(a->Equals(*b));

    // An unterminated name, as a damaged file may hold it, is cut to 99 units when copied.
    std::fill(std::begin(b->At(5).name), std::end(b->At(5).name), u'x');
    a->Assign(*b);
    // The name field holds 100 units, all 'x', and the copy keeps 99 so that a terminator fits.
    EXPECT_EQ(std::u16string(a->Get(5).name), std::u16string(99, u'x'));
}

}  // namespace
}  // namespace kv
