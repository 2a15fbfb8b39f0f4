/*
 * Tests the aspect list from line parsing to the file, and the rules built on it. Entries are
 * parsed from literal lines and compared field by field. File tests run in a SettingsTestFolder
 * and read or write "hindus_aspects.ini" under its "private" folder with binary streams, so CRLF
 * ends are checked byte for byte. HinduAspectOnBody and HinduAspectOnHouse are checked against
 * small tables from test::Bodies and test::Cusps, followed by drishti strengths and tables and the
 * aspect quality drawn from a quality mark and a compound relationship.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "chart/drishti.h"
#include "chart/hindu_aspect_rules.h"
#include "chart/hindu_aspects.h"
#include "chart/horoscope_record.h"
#include "chart/indian_test_chart.h"
#include "settings/settings_test_folder.h"

namespace kv {
namespace {

using test::Bodies;

// The values Reset gives a pen: opaque white, width 1, solid.
void ExpectResetPen(const HinduAspect& e, int k, int pen) {
    EXPECT_EQ(e.colour[k][pen], 0xFFFFFFFFu);
    EXPECT_EQ(e.width[k][pen], 1.0f);
    EXPECT_EQ(e.dash[k][pen], 0);
}

TEST(HinduAspectLine, ParsesPensAndSkipsWhatDoesNotRead) {
    HinduAspect e;
    // "12" is refused as a sign and "x" does not read, so only sign 3 is aspected; with one pen
    // part given, pens 1 to 3 of sign 3 keep their reset values.
    e.ParseLine(u"4@3:FF112233 2.5 1@12:FF000000 1 0@x:FF000000 1 0@");
    EXPECT_EQ(e.body, 4);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(e.aspected[k], k == 3 ? 1 : 0) << k;
    EXPECT_EQ(e.colour[3][0], 0xFF112233u);
    EXPECT_FLOAT_EQ(e.width[3][0], 2.5f);
    EXPECT_EQ(e.dash[3][0], 1);
    for (int pen = 1; pen < 4; ++pen) ExpectResetPen(e, 3, pen);

    // "ff00ff00" reads in lowercase and "03.50" as 3.5; "nothing" scans no colour, so pen 1 stays
    // reset; "FF0000FF" alone sets only the colour of pen 2; in pen 3 the width 2.0 reads and the
    // dash "x" does not, leaving dash 0.
    e.ParseLine(u"5@6:ff00ff00 03.50 4:nothing:FF0000FF:FF0000FF 2.0 x");
    EXPECT_EQ(e.colour[6][0], 0xFF00FF00u);
    EXPECT_EQ(e.dash[6][0], 4);
    ExpectResetPen(e, 6, 1);
    EXPECT_EQ(e.colour[6][2], 0xFF0000FFu);  // the colour read, the rest kept
    EXPECT_EQ(e.width[6][2], 1.0f);
    EXPECT_FLOAT_EQ(e.width[6][3], 2.0f);
    EXPECT_EQ(e.dash[6][3], 0);

    // 18 and -1 are refused as bodies, while "Mars" and "" do not read as numbers; the line's
    // length tells the failing case apart in the message.
    for (const char16_t* line : {u"18@6:FF000000 1 0", u"Mars@6", u"", u"-1@6"}) {
        e.ParseLine(line);
        EXPECT_EQ(e.body, kNoBody) << std::u16string(line).size();
    }
}

// Widths the writer's "%05.2f" could not print (it wrote "00000") are clamped when read; a
// line read and written again keeps every pen.
TEST(HinduAspectLine, HugeWidthsAreClampedAndWrittenBack) {
    HinduAspect e;
    // 1e30 and inf clamp to 1000, -1e30 to -1000, and nan becomes 1; FormatLine then prints
    // 1000.00 in full and 1 as "01.00", keeping every dash.
    e.ParseLine(u"4@3:FF000000 1e30 1:FF000000 -1e30 0:FF000000 inf 0:FF000000 nan 2@");
    EXPECT_EQ(e.width[3][0], 1000.0f);
    EXPECT_EQ(e.width[3][1], -1000.0f);
    EXPECT_EQ(e.width[3][2], 1000.0f);
    EXPECT_EQ(e.width[3][3], 1.0f);
    EXPECT_EQ(e.FormatLine(),
              "4@3:ff000000 1000.00 1:ff000000 -1000.00 0:ff000000 1000.00 0:ff000000 01.00 2:@");
}

TEST(HinduAspectLine, BuiltInList) {
    const auto list = CreateDefaultHinduAspects();
    // The ten entries come in the order of the built-in lines.
    ASSERT_EQ(list->Count(), 10);
    const int bodies[10] = {0, 1, 2, 3, 4, 5, 6, 11, 12, 13};
    for (int i = 0; i < 10; ++i) {
        const HinduAspect* e = list->Get(i);
        EXPECT_EQ(e->body, bodies[i]);
        EXPECT_EQ(e->aspected[6], 1);
        for (int pen = 0; pen < 4; ++pen) {
            EXPECT_EQ(e->colour[6][pen], 0xFF000000u) << i << pen;
            EXPECT_EQ(e->width[6][pen], 1.0f);
        }
    }
    const HinduAspect* mars = list->Get(4);
    EXPECT_EQ(mars->colour[3][3], 0xFFFF0000u);
    EXPECT_EQ(mars->colour[7][0], 0xFF00FF00u);
    EXPECT_EQ(list->Get(5)->colour[4][2], 0xFF0000FFu);
    EXPECT_EQ(list->Get(5)->aspected[8], 1);
    EXPECT_EQ(list->Get(6)->colour[9][1], 0xFFFF0000u);
    EXPECT_EQ(list->Get(6)->aspected[2], 1);
    // Seven entries aspect sign 6 only and bodies 4, 5 and 6 aspect three signs each: 7 + 3 × 3 =
    // 16.
    int aspected = 0;
    for (int i = 0; i < 10; ++i)
        for (int k = 0; k < 12; ++k) aspected += list->Get(i)->aspected[k];
    EXPECT_EQ(aspected, 16);
}

// Binary mode keeps the CR bytes so CRLF ends can be compared.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Widths are compared by exact float equality, so a save followed by a load must reproduce each
// width exactly.
bool SameEntries(const HinduAspectList& a, const HinduAspectList& b) {
    if (a.Count() != b.Count()) return false;
    for (int i = 0; i < a.Count(); ++i) {
        const HinduAspect& x = *a.Get(i);
        const HinduAspect& y = *b.Get(i);
        if (x.body != y.body) return false;
        for (int k = 0; k < 12; ++k) {
            if (x.aspected[k] != y.aspected[k]) return false;
            for (int p = 0; p < 4; ++p)
                if (x.colour[k][p] != y.colour[k][p] || x.width[k][p] != y.width[k][p] ||
                    x.dash[k][p] != y.dash[k][p])
                    return false;
        }
    }
    return true;
}

TEST(HinduAspectsFile, MissingFileIsWrittenFromTheBuiltInList) {
    testing_support::SettingsTestFolder folder;
    // With no file in the private folder, loading returns the built-in list and writes it there.
    const auto list = LoadHinduAspectsFile();
    EXPECT_TRUE(SameEntries(*list, *CreateDefaultHinduAspects()));
    const std::string bytes = ReadBytes(folder.Root() / "private" / "hindus_aspects.ini");
    const std::string head =
        "# Syntax: id_planet@aspectingsign_1@aspectingsign_2@aspectingsign_3 and so on\r\n"
        "# with aspectingsign_i nsign_from_zero:pen_interne:pen_extern:pen_intern_onto_extern:"
        "pen_extern_onto_intern\r\n"
        "# with pen_xxxx ARGB pensize dashstyle\r\n"
        "# with dashstyle  0=DashStyleSolid, 1=DashStyleDash, 2=DashStyleDot, "
        "3=DashStyleDashDot, 4 =DashStyleDashDotDot\r\n"
        "0@6:ff000000 01.00 0:ff000000 01.00 0:ff000000 01.00 0:ff000000 01.00 0:@\r\n";
    // The header lines and the first built-in entry, its colours in lowercase hex and its widths
    // padded to "01.00".
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    EXPECT_NE(bytes.find("\r\n4@3:ffff0000 01.00 0:ffff0000 01.00 0:ffff0000 01.00 0:ffff0000 "
                         "01.00 0:@6:"),
              std::string::npos);
    // The last entry also ends with CRLF.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // Read back, the saved form gives the same list.
    EXPECT_TRUE(SameEntries(*LoadHinduAspectsFile(), *list));
}

TEST(HinduAspectsFile, ReadsCommentsTabsAndBlankLinesAndSavesOnlyAspectingEntries) {
    testing_support::SettingsTestFolder folder;
    const auto path = folder.Root() / "private" / "hindus_aspects.ini";
    // A comment; a data line whose tabs the loader erases, joining "FF0000FF" and "12.25", which
    // the eight-character colour scan separates again; a line of blanks; an indented comment; and
    // a line with a body and no sign.
    std::ofstream(path, std::ios::binary)
        << "# comment\n\t5@4:FF0000FF\t12.25 2:FF0000FF 1.0 0 :FF0000FF 1.0 0:FF0000FF 1.0 0 \r\n"
           "   \r\n  #also a comment\r\n2@\n";
    const auto list = LoadHinduAspectsFile();
    // The blank line gives an entry too, so the entries are 5, the blank one and 2.
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Get(0)->body, 5);
    EXPECT_FLOAT_EQ(list->Get(0)->width[4][0], 12.25f);
    EXPECT_EQ(list->Get(0)->dash[4][0], 2);
    EXPECT_EQ(list->Get(1)->body, kNoBody);  // the blank line
    EXPECT_EQ(list->Get(2)->body, 2);

    const TextString other = folder.Text("private/other.ini");
    ASSERT_TRUE(SaveHinduAspectsFile(*list, &other));
    const std::string bytes = ReadBytes(folder.Root() / "private" / "other.ini");
    // Width 12.25 needs no padding, while the widths of 1.0 become "01.00".
    EXPECT_NE(bytes.find("\r\n5@4:ff0000ff 12.25 2:ff0000ff 01.00 0:ff0000ff 01.00 0:ff0000ff "
                         "01.00 0:@\r\n"),
              std::string::npos);
    // Entries with no aspected sign, body 2 and the blank-line one, are not written.
    EXPECT_EQ(bytes.find("\r\n2@"), std::string::npos);
    EXPECT_EQ(bytes.find("255@"), std::string::npos);

    // A path that cannot be replaced (a folder) fails.
    const TextString folderPath = folder.Text("private");
    EXPECT_FALSE(SaveHinduAspectsFile(*list, &folderPath));

    HinduAspectList empty;
    // An empty list still saves the four comment lines, hence four LF bytes.
    ASSERT_TRUE(SaveHinduAspectsFile(empty, &other));
    const std::string comments = ReadBytes(folder.Root() / "private" / "other.ini");
    EXPECT_EQ(std::count(comments.begin(), comments.end(), '\n'), 4);
}

TEST(HinduAspectsFile, UnreadableFileGivesTheBuiltInListInMemory) {
    testing_support::SettingsTestFolder folder;
    const auto path = folder.Root() / "private" / "hindus_aspects.ini";
    // The path exists, so no default file is written, but it cannot be read as a file, so the
    // built-in list comes back in memory and the directory stays.
    std::filesystem::create_directory(path);  // exists, cannot be read as a file
    EXPECT_TRUE(SameEntries(*LoadHinduAspectsFile(), *CreateDefaultHinduAspects()));
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(HinduAspectList, RemoveFirst) {
    HinduAspectList list;
    EXPECT_FALSE(list.RemoveFirst());
    HinduAspect a;
    a.body = 1;
    list.Append(a);
    a.body = 2;
    list.Append(a);
    EXPECT_TRUE(list.RemoveFirst());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->body, 2);
    // Index 1 now lies past Count() - 1.
    EXPECT_EQ(list.Get(1), nullptr);
}

TEST(HinduAspectOnBody, FirstMatchingEntryAndPens) {
    HinduAspectList list;
    HinduAspect e;
    // Two entries for Mars: the first aspects sign 7 with four distinct pens, the second aspects
    // signs 3 and 7.
    e.ParseLine(u"4@7:FF000001 1 0:FF000002 2 1:FF000003 3 2:FF000004 4 3");
    list.Append(e);
    e.ParseLine(u"4@3:FF000011 1 0@7:FF000021 1 0");
    list.Append(e);
    // Mars in Aries; the Sun in Scorpio (eighth sign), the Moon in Cancer (fourth).
    const BodyPositionTable table = Bodies({{4, 10}, {0, 215}, {1, 95}});
    HinduAspectPen pen;
    // Mars in sign 0 and the Sun in sign 7 give k = 7, which the first entry aspects, so its pen 0
    // is used; the hover text counts the sign from one, "8".
    ASSERT_TRUE(HinduAspectOnBody(0, 4, &table, &table, false, &list, {}, &pen));
    EXPECT_EQ(pen.colour, 0xFF000001u);
    EXPECT_EQ(pen.hover.View(), u"8");
    // With between false, outer 0 and 1 choose pens 0 and 1; with between true, they choose pens 2
    // and 3; outer 7 gives pen 0, as outer 0 does.
    const struct { bool between; uint8_t outer; uint32_t colour; int32_t dash; } pens[] = {
        {false, 0, 0xFF000001u, 0}, {false, 1, 0xFF000002u, 1}, {true, 0, 0xFF000003u, 2},
        {true, 1, 0xFF000004u, 3}, {false, 7, 0xFF000001u, 0}};
    for (const auto& p : pens) {
        ASSERT_TRUE(
            HinduAspectOnBody(0, 4, &table, &table, false, &list, {p.between, &p.outer}, &pen));
        EXPECT_EQ(pen.colour, p.colour);
        EXPECT_EQ(pen.dash, p.dash);
    }
    // The Moon is in sign 3 counted from Mars; the first entry does not aspect it, so the later
    // entry gives its pen, with hover "4".
    ASSERT_TRUE(HinduAspectOnBody(1, 4, &table, &table, false, &list, {}, &pen));
    EXPECT_EQ(pen.colour, 0xFF000011u);
    EXPECT_EQ(pen.hover.View(), u"4");
    // No entry of the Sun; a missing body; no table; no list.
    EXPECT_FALSE(HinduAspectOnBody(4, 0, &table, &table, false, &list, {}, nullptr));
    EXPECT_FALSE(HinduAspectOnBody(2, 4, &table, &table, false, &list, {}, nullptr));
    EXPECT_FALSE(HinduAspectOnBody(0, 4, nullptr, &table, false, &list, {}, nullptr));
    EXPECT_FALSE(HinduAspectOnBody(0, 4, &table, &table, false, nullptr, {}, nullptr));
    // Navamsa: Mars at 10 is in Cancer, the Sun at 215 in Capricorn (k = 6): no entry.
    EXPECT_FALSE(HinduAspectOnBody(0, 4, &table, &table, true, &list, {}, nullptr));
}

TEST(HinduAspectOnHouse, SignOfTheCusp) {
    const auto list = CreateDefaultHinduAspects();
    const BodyPositionTable bodies = Bodies({{0, 10}});
    const HouseCuspTable cusps = test::Cusps(5);  // cusp h in sign h
    HinduAspectPen pen;
    // Cusp 6 lies in sign 6 and the Sun in sign 0, so k = 6, which the built-in Sun entry aspects;
    // hover "7".
    EXPECT_TRUE(HinduAspectOnHouse(6, 0, &cusps, &bodies, list.get(), {}, &pen));
    EXPECT_EQ(pen.hover.View(), u"7");
    EXPECT_FALSE(HinduAspectOnHouse(0, 0, &cusps, &bodies, list.get(), {},
                                    nullptr));  // k = 0 is listed by no one
    EXPECT_FALSE(HinduAspectOnHouse(12, 0, &cusps, &bodies, list.get(), {}, nullptr));
}

TEST(Drishti, StrengthOfTheArc) {
    // Strengths in virupas by arc for body 0 and for bodies 6, 4 and 5, whose values differ at
    // some arcs; an undefined arc gives 0.
    const struct { double arc; int body; double virupas; } cases[] = {
        {0, 0, 0},       {30, 0, 0},       {45, 0, 7.5},     {75, 0, 30},     {100, 0, 40},
        {135, 0, 15},    {170, 0, 40},     {180, 0, 60},     {240, 0, 30},    {300, 0, 0},
        {301, 0, 0},     {275, 6, 57.5},   {300, 6, 45},     {75, 6, 75},     {100, 4, 55},
        {225, 4, 52.5},  {250, 4, 25},     {130, 5, 50},     {260, 5, 50},    {kUndefined, 6, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(DrishtiStrength(c.arc, c.body), c.virupas) << c.arc << " " << c.body;
}

TEST(Drishti, TablesOfAChart) {
    // Saturn at 10, the Sun 275 degrees ahead; Mars with a latitude.
    BodyPositionTable sidereal = Bodies({{6, 10}, {0, 285}});
    sidereal.Set(4, test::Body(4, 100, 5));
    DrishtiTable table;
    ASSERT_TRUE(ComputePlanetDrishti(table, sidereal));
    // Get(a, b) measures a from b: 285 - 10 = 275, and Get(6, 0) is 10 - 285 + 360 = 85; 57.5
    // matches the strength case for arc 275 and body 6.
    EXPECT_NEAR(table.Get(0, 6).angle, 275, 1e-9);
    EXPECT_NEAR(table.Get(0, 6).strength, 57.5, 1e-9);
    EXPECT_NEAR(table.Get(6, 0).angle, 85, 1e-9);
    // A body measured from itself gives angle 0 and strength 0.
    EXPECT_EQ(table.Get(6, 6).angle, 0);
    EXPECT_EQ(table.Get(6, 6).strength, 0);
    // A body missing from the table gives angle -1.
    EXPECT_EQ(table.Get(2, 6).angle, -1.0);  // no Mercury
    // Great-circle arc from Saturn (10, 0) to Mars (100, +5): cos d = cos 5 cos 90 = 0.
    EXPECT_NEAR(table.Get(4, 6).angle, 90, 1e-9);
    // The reverse arc: 360 - 90 = 270.
    EXPECT_NEAR(table.Get(6, 4).angle, 270, 1e-9);
    EXPECT_NEAR(table.GetAngle(0, 6).GetDegrees(), 275, 1e-9);

    DrishtiTable houses;
    ASSERT_TRUE(ComputeHouseDrishti(houses, test::Cusps(50), sidereal));
    EXPECT_NEAR(houses.Get(1, 6).angle, 70, 1e-9);
    EXPECT_NEAR(houses.Get(1, 6).strength, 25 + 45, 1e-9);
    EXPECT_EQ(houses.Get(12, 6).angle, -1.0);
}

TEST(AspectQuality, MarkPlusRelationship) {
    QualityTable qualities;
    CompoundRelationshipTable relationships;
    // Empty tables give 99, as an unknown mark does in the chart test below.
    EXPECT_EQ(AspectQualityFromTables(1, 4, qualities, relationships), 99);
    // Expected qualities by mark and relation; e.g. mark 0 with relation -2 gives -1, mark 1 with
    // relation 1 gives 1, and mark 2 with relation 3 stays at 2.
    const struct { int8_t mark; int8_t relation; int8_t quality; } cases[] = {
        {-2, -2, -2}, {-1, -2, -2}, {0, -2, -1}, {-1, 0, -1}, {1, -1, 0},
        {1, 0, 1},    {1, 1, 1},    {2, 1, 2},  {2, 3, 2}};
    for (const auto& c : cases) {
        qualities.Set(4, 7, c.mark);
        relationships.Set(1, 4, 0, c.relation);
        EXPECT_EQ(AspectQualityFromTables(1, 4, qualities, relationships), c.quality);
    }
    // Body 18 also gives 99.
    EXPECT_EQ(AspectQualityFromTables(18, 4, qualities, relationships), 99);
}

TEST(AspectQuality, OfAChartColumn) {
    auto chart = HoroscopeRecord::Create();
    ASSERT_TRUE(chart);
    // Mars in sign 0 and the Moon at 95 in sign 3, the fourth sign, which the built-in Mars entry
    // aspects.
    chart->SetSiderealPositions(Bodies({{4, 10}, {1, 95}}));
    QualityTable qualities;
    qualities.Set(4, 3, 1);
    chart->SetQualities(qualities);
    CompoundRelationshipTable relationships;
    relationships.Set(1, 4, 0, 2);
    chart->SetRelationships(relationships);
    const auto list = CreateDefaultHinduAspects();  // Mars aspects the fourth sign
    int8_t quality = 0;
    // Mark 1 in column 3 and relation 2 give quality 2.
    EXPECT_TRUE(HinduAspectQuality(1, 4, 3, chart.get(), list.get(), &quality));
    EXPECT_EQ(quality, 2);
    EXPECT_TRUE(HinduAspectQuality(1, 4, 5, chart.get(), list.get(), &quality));
    EXPECT_EQ(quality, 99);  // unknown mark in that column
    // Reversed, Mars lies nine signs on from the Moon, and the Moon's built-in entry aspects only
    // sign 6, so the result is false with quality 99.
    EXPECT_FALSE(HinduAspectQuality(4, 1, 3, chart.get(), list.get(), &quality));
    EXPECT_EQ(quality, 99);
    // Column 19 and a null chart both fail.
    EXPECT_FALSE(HinduAspectQuality(1, 4, 19, chart.get(), list.get(), &quality));
    EXPECT_FALSE(HinduAspectQuality(1, 4, 3, nullptr, list.get(), &quality));
}

}  // namespace
}  // namespace kv
