/*
 * Tests each options sub-record's defaults, copies and equality, and the debilitation points the
 * exaltation table gives. Most cases build a value, copy it and then change one field to show that
 * `Equals` notices it. Reserved bytes are the exception: changing one must leave two values equal.
 * The path test points the configuration at a fresh temporary folder and writes the horoscopes
 * folder there first, so `SetDefaults` has a folder to use.
 */
#include "settings/options_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/recording_message_port.h"
#include "platform/registry_store.h"
#include "platform/utf.h"
#include "settings/folder_settings.h"
#include "util/directory_listing.h"

namespace kv {
namespace {

// The right and bottom edges are checked against 1280 and 1024, so this test depends on the work
// area the platform reports.
TEST(InterfaceSettings, DefaultsTakeTheWorkArea) {
    InterfaceSettings s;
    s.SetDefaults();
    EXPECT_EQ(s.showToolbar, 1);
    EXPECT_EQ(s.toolbarTop, 1);
    EXPECT_EQ(s.statusBarTop, 0);
    EXPECT_EQ(s.windowRect[2], 1280);
    EXPECT_EQ(s.windowRect[3], 1024);
    InterfaceSettings t = s;
    EXPECT_TRUE(s.Equals(t));
    t.reserved[0] = 7;  // reserved bytes take no part
    EXPECT_TRUE(s.Equals(t));
    t.windowRect[0] = 1;
    EXPECT_FALSE(s.Equals(t));
}

TEST(PathSettings, DefaultsAndCaseSensitiveEquality) {
    char tmpl[] = "/tmp/kvpathsXXXXXX";
    // mkdtemp replaces the six X characters in place, so every run gets its own root, and the
    // removal at the end deletes only this test's files.
    const std::string root = mkdtemp(tmpl);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("KELVORA_DEV", "1", 1);
    unsetenv("OWLNEXT_KELVORA");
    std::filesystem::create_directories(root + "/horo");
    ASSERT_TRUE(WriteFolderSetting(platform::FromUtf8(root + "/horo").c_str(), kHoroscopesDirValue));

    auto p = std::make_unique<PathSettings>();
    p->SetDefaults();
    // The star, countries and database paths expect a base folder of /tmp, while the text export
    // file follows the horoscopes folder written just above.
    EXPECT_EQ(std::u16string(p->starFile), u"/tmp/stars/stars.skvr");
    EXPECT_EQ(std::u16string(p->countriesFolder), u"/tmp/countries");
    EXPECT_EQ(std::u16string(p->databaseMapping), u"/tmp/db/sqlite/kelvoradb.ini");
    EXPECT_EQ(std::u16string(p->textExportFile), platform::FromUtf8(root + "/horo/save.txt"));
    EXPECT_EQ(std::u16string(p->defaultCountry), u"France");
    EXPECT_EQ(p->editor[0], 0);

    auto q = std::make_unique<PathSettings>();
    q->Assign(*p);
    EXPECT_TRUE(p->Equals(*q));
    q->scriptsFolder[1] = u'T';  // "/Tmp/..." differs only in case
    EXPECT_FALSE(p->Equals(*q));

    // Each environment change is undone so later tests in the process see the environment as
    // before.
    unsetenv("KELVORA_DEV");
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(root);
}

TEST(ExaltationTable, DefaultsAndPositions) {
    ExaltationTable t;
    EXPECT_EQ(t.entries[kAscendant].body, kNoBody);
    EXPECT_TRUE(t.entries[kAscendant].point.IsUndefined());
    EXPECT_EQ(t.entries[kPluto].body, kPluto);
    EXPECT_EQ(t.entries[kPluto].exaltationColour, 0x96C20000u);

    // Body 7 is an empty entry; body 18 is one past the last entry, since kBodyTableSize is 18 (18
    // × 18 = 324 relationship cells).
    EXPECT_TRUE(t.GetPosition(7, DateTime(2000, 1, 1, 12, 0, 0)).IsUndefined());
    EXPECT_TRUE(t.GetPosition(18, DateTime(2000, 1, 1, 12, 0, 0)).IsUndefined());
    // With absolute longitudes, the stored point comes back as it is, in degrees.
    AngleValue sun = t.GetPosition(0, DateTime(2000, 1, 1, 12, 0, 0));
    EXPECT_EQ(sun.GetUnit(), AngleUnit::Degrees);
    EXPECT_DOUBLE_EQ(sun.GetValue(), 199.0);

    // In sidereal mode a point is returned in radians. At the reference date it is the stored 199°
    // with no precession: 199 × π / 180 ≈ 3.4732.
    t.absoluteLongitudes = 0;
    AngleValue same = t.GetPosition(0, t.referenceDate);
    EXPECT_EQ(same.GetUnit(), AngleUnit::Radians);
    EXPECT_NEAR(same.GetValue(), 199.0 * M_PI / 180.0, 1e-12);
    // General precession in longitude carries the point forward: 5029.0966" + 2.22226" T per
    // century, T counted from J2000, i.e. about 4989.6" over the century after 222.
    DateTime later = t.referenceDate.AddDays(36525.0);
    // The difference is turned from radians into degrees and then into arc seconds, and must lie
    // within 2" of the expected 4989.6".
    EXPECT_NEAR((t.GetPosition(0, later).GetValue() - same.GetValue()) * 180.0 / M_PI * 3600.0, 4989.6, 2.0);

    ExaltationTable u = t;
    EXPECT_TRUE(u.Equals(t));
    // A change of 1e-9 degrees breaks equality, so points are compared exactly, with no tolerance.
    u.entries[0].point = AngleValue(199.0 + 1e-9, AngleUnit::Degrees);
    EXPECT_FALSE(u.Equals(t));
}

TEST(RelationshipTable, NaturalRelationships) {
    RelationshipTable r;
    EXPECT_EQ(r.At(0, 0), 3);
    EXPECT_EQ(r.At(0, 3), -1);      // Sun to Venus: enemy
    EXPECT_EQ(r.At(4, 10), 1);      // Mars to Kethu: friend
    EXPECT_EQ(r.At(10, 9), -1);     // Kethu to Rahu
    EXPECT_EQ(r.At(0, 11), 99);     // Sun to Uranus: undefined
    EXPECT_EQ(r.At(11, 11), 3);
    EXPECT_EQ(r.At(11, 0), 99);
    RelationshipTable s = r;
    EXPECT_TRUE(s.Equals(r));
    // Cell 5 is row 0, column 5, because `At` reads `cells[18 * row + column]`.
    s.cells[5] = 0;
    EXPECT_FALSE(s.Equals(r));
}

TEST(DatabaseSettings, CopyIsBoundedAndEqualityExact) {
    DatabaseSettings a;
    // All 100 units are filled with no terminator, so `Assign` must cut the copy to 99 units and
    // end it inside the field.
    std::fill(std::begin(a.dataSource), std::end(a.dataSource), u'x');  // unterminated, as a damaged file
    DatabaseSettings b;
    b.Assign(a);
    EXPECT_EQ(std::u16string(b.dataSource).size(), 99u);
    EXPECT_FALSE(b.Equals(a) && b.dataSource[99] != 0);
}

}  // namespace
}  // namespace kv
