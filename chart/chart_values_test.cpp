/*
 * Checks RoddenRating parsing and texts, Person copies, equality and name bounds, and the position
 * and cusp tables. The table tests cover invalid fresh entries, ignored out-of-range writes,
 * Reset, independent copies and entry names.
 */
#include <gtest/gtest.h>

#include <string>

#include "chart/body_tables.h"
#include "chart/person.h"

namespace kv {
namespace {

// Only surrounding spaces are trimmed (" AA " gives 1). Inner spaces, tabs, lower case and empty
// text give 8, the "U" value.
TEST(RoddenRating, ParseAndText) {
    const struct {
        const char16_t* text;
        int32_t value;
    } cases[] = {
        {u"X", 0},  {u"AA", 1},  {u" AA ", 1}, {u"AAX", 2}, {u"A", 3}, {u"B", 4},
        {u"C", 5},  {u"DD", 6},  {u"XX", 7},   {u"U", 8},   {u"aa", 8}, {u"", 8},
        {u"A A", 8}, {u"\tA", 8},
    };
    for (const auto& c : cases) {
        // Each case starts from 3, so checking GetValue shows that Parse also stores what it
        // returns.
        RoddenRating r(3);
        EXPECT_EQ(r.Parse(TextString(c.text)), c.value) << TextString(c.text).ToUtf8();
        EXPECT_EQ(r.GetValue(), c.value);
    }
    RoddenRating r;
    EXPECT_EQ(r.Parse(TextString()), 8);
    EXPECT_EQ(RoddenRating(2).ToText(), TextString(u"AAX"));
    EXPECT_EQ(RoddenRating(7).ToText(), TextString(u"XX"));
    EXPECT_EQ(RoddenRating(8).ToText(), TextString(u"U"));
    // An out-of-range value reads as "U", like 8.
    EXPECT_EQ(RoddenRating(-1).ToText(), TextString(u"U"));
}

TEST(Person, CopyEqualityAndBoundedNames) {
    Person p;
    p.SetLastName(u"Dupont");
    p.SetFirstName(u"Hélène");
    p.SetAka(u"Léna");
    p.SetSex(Person::kFemale);
    Person q(p);
    EXPECT_TRUE(q.Equals(p));
    // Self-assignment must leave the person intact.
    q = q;
    EXPECT_TRUE(q.Equals(p));
    q.SetSex(Person::kNeutral);
    EXPECT_FALSE(q.Equals(p));
    q = p;
    // Names differing only by an accent are unequal, so comparison is exact.
    q.SetAka(u"Lena");
    EXPECT_FALSE(q.Equals(p));
    const std::u16string longName(400, u'n');
    // A 400-unit name is cut to 254 units.
    q.SetLastName(longName.c_str());
    EXPECT_EQ(q.GetLastName().GetLength(), 254);
    // Changing the copy left the original's names as they were.
    EXPECT_EQ(p.GetFirstName(), TextString(u"Hélène"));
}

TEST(BodyTables, FreshTablesHoldInvalidEntries) {
    BodyPositionTable table;
    // Tests the first and last table indexes.
    for (int i : {0, 17}) {
        const BodyPosition e = table.Get(i);
        EXPECT_EQ(e.body, kNoEntry);
        EXPECT_TRUE(e.GetLongitude().IsUndefined());
        EXPECT_TRUE(e.distance.IsUndefined());
        EXPECT_FALSE(e.IsRetrograde());
    }
    HouseCuspTable cusps;
    EXPECT_EQ(cusps.Get(0).GetIndex(), kNoEntry);
    EXPECT_TRUE(cusps.Get(11).latitude.IsUndefined());
    EXPECT_EQ(HorizontalTable().Get(5).body, kNoEntry);
    EXPECT_EQ(EquatorialTable().Get(5).body, kNoEntry);
    EXPECT_TRUE(EquatorialTable().Get(5).GetDeclination().IsUndefined());
}

TEST(BodyTables, SetGetOutOfRangeAndReset) {
    BodyPositionTable table;
    const BodyPosition venus(kVenus, AngleValue(1.5, AngleUnit::Radians),
                             AngleValue(0.01, AngleUnit::Radians), AngleValue(0.7, AngleUnit::None), 1);
    table.Set(kVenus, venus);
    // Indexes 18 and -1 lie outside 0..17; these writes must not change the Venus entry.
    table.Set(18, venus);
    table.Set(-1, venus);
    EXPECT_EQ(table.Get(kVenus).body, kVenus);
    EXPECT_TRUE(table.Get(kVenus).IsRetrograde());
    EXPECT_EQ(table.Get(kVenus).GetName(), TextString(u"Vénus"));
    const BodyPosition outside = table.Get(18);
    EXPECT_EQ(outside.body, kNoEntry);
    EXPECT_TRUE(outside.GetLongitude().IsUndefined());
    BodyPositionTable copy(table);
    EXPECT_EQ(copy.Get(kVenus).GetLongitude(), venus.longitude);
    table.Reset();
    EXPECT_EQ(table.Get(kVenus).body, kNoEntry);
    // The copy keeps Venus after the source is reset, so copies do not share storage.
    EXPECT_EQ(copy.Get(kVenus).body, kVenus);

    BodyPosition e = venus;
    e.Reset();
    EXPECT_EQ(e.body, kNoEntry);
    // A reset entry's values are missing, whereas a fresh entry's are undefined.
    EXPECT_TRUE(e.GetLongitude().IsMissing());
    EXPECT_TRUE(e.distance.IsMissing());
    EXPECT_EQ(e.retrograde, 0);

    HouseCuspTable cusps;
    CuspEntry asc;
    asc.index = 0;
    asc.longitude.SetRadians(2.0);
    asc.latitude.SetRadians(0.0);
    cusps.Set(0, asc);
    // Cusp index 12 lies outside 0..11 and is not stored.
    cusps.Set(12, asc);
    EXPECT_EQ(cusps.Get(0).GetIndex(), 0);
    EXPECT_EQ(cusps.Get(12).GetIndex(), kNoEntry);
    cusps.Reset();
    EXPECT_EQ(cusps.Get(0).GetIndex(), kNoEntry);
}

TEST(BodyTables, NamesOfEntries) {
    BodyPosition e;
    e.body = 8;
    // Body 8 is the midheaven point, named "MC".
    EXPECT_EQ(e.GetName(), TextString(u"MC"));
    e.body = -1;
    // An unknown body gets a generic name rather than failing.
    EXPECT_EQ(e.GetName(), TextString(u"Planète inconnue"));
}

}  // namespace
}  // namespace kv
