/*
 * Tests both forms against the fixture's options record. They cover the list lines, which texts
 * PositiveSize accepts, the halo rules Store follows, the table-wide buttons, and that
 * RestoreBackup puts back only the form's own table.
 */
#include "dialogs/settings/glyph_colour_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "dialogs/common/option_form_test_support.h"

namespace kv::dialogs {
namespace {

using GlyphColourFormTest = testing_support::OptionFormTest;
using StyleFields = GlyphStyleForm::StyleFields;

TEST(GlyphColourLists, NameEveryColouredBodyInEachSignAndHouse) {
    const auto signs = GlyphStyleForm::Lines();
    // 13 bodies × 12 signs; index 12 is the first sign of the second body.
    ASSERT_EQ(signs.size(), 156u);
    EXPECT_EQ(signs.front(), u"Soleil@Aries");
    EXPECT_EQ(signs[12], u"Lune@Aries");
    EXPECT_EQ(signs.back(), u"Fortune@Pisces");
    const auto houses = HouseHaloForm::Lines();
    ASSERT_EQ(houses.size(), 156u);
    EXPECT_EQ(houses.front(), u"Soleil@I");
    // Index 7 is the eighth house of the first body.
    EXPECT_EQ(houses[7], u"Soleil@VIII");
    EXPECT_EQ(houses.back(), u"Fortune@XII");
    // No line names any of these bodies.
    for (const auto* lines : {&signs, &houses}) {
        for (const std::u16string& line : *lines) {
            const std::u16string body = line.substr(0, line.find(u'@'));
            for (const char16_t* absent : {u"AS", u"MH", u"Gulika", u"Mandi", u"Arudha"}) {
                EXPECT_NE(body, absent);
            }
        }
    }
    // Each line names back its own pair.
    const auto pair = GlyphStyleForm::PairOf(u"Rahu", u"Capricornus");
    // "Capricornus" is the sign text that maps back to kCapricorn.
    EXPECT_EQ(pair.body, kRahu);
    EXPECT_EQ(pair.sign, kCapricorn);
    // House indices count from 0, so "XII" is 11.
    EXPECT_EQ(HouseHaloForm::PairOf(u"Fortune", u"XII").house, 11);
}

TEST(PositiveSize, TakesOnlyFiniteNumbersAboveZero) {
    const struct {
        const char16_t* text;
        std::optional<float> size;
    } cases[] = {
        {u"2.5", 2.5f}, {u"3", 3.0f},       {u"0.01", 0.01f}, {u"abc", std::nullopt}, {u"", std::nullopt},
        {u"0", std::nullopt}, {u"-1", std::nullopt}, {u"1e400", std::nullopt}, {u"1e39", std::nullopt},
        {u"1e-50", std::nullopt}, {u"inf", std::nullopt},
    };
    for (const auto& c : cases) {
        // Narrows each char16_t to a char to label a failing case; the cases are all ASCII.
        EXPECT_EQ(PositiveSize(c.text), c.size) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    }
}

StyleFields Fields(uint32_t pen, const char16_t* width, bool halo, uint32_t centre, uint32_t edge,
                   const char16_t* size) {
    // The brush is always 0xFF000001, so one check shows that the brush is stored.
    return StyleFields{pen, 0xFF000001, width, halo, centre, edge, size};
}

TEST_F(GlyphColourFormTest, StylesShowStoreAndFollowTheHaloRules) {
    GlyphStyleForm form(&record);
    const auto shown = form.Show(u"Soleil@Aries");
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->body, u"Soleil");
    EXPECT_EQ(shown->sign, u"Aries");
    const GlyphStyle sunAries = live->glyphStyles.GetStyle(kSun, kAries, false);
    EXPECT_EQ(shown->direct.pen, sunAries.penColour);
    // The fixture's default pen width 1 shows with two decimals.
    EXPECT_EQ(shown->direct.penWidth, u"1.00");
    EXPECT_EQ(shown->direct.haloSize, u"2.00");
    EXPECT_TRUE(shown->direct.haloOn);
    // No "@" in the line, so Show gives nothing.
    EXPECT_FALSE(form.Show(u"no pair").has_value());
    // An unknown pair shows the constructed style.
    EXPECT_EQ(form.Show(u"X@Y")->retrograde.haloCentre, 0x64C0C0C0u);

    // Both halos on: everything is taken.
    form.Store(u"Lune", u"Cancer", Fields(0xFF112233, u"2.5", true, 0x11111111, 0x22222222, u"6"),
               Fields(0xFF445566, u"1.5", true, 0x33333333, 0x44444444, u"7"));
    GlyphStyle d = live->glyphStyles.GetStyle(kMoon, kCancer, false);
    GlyphStyle r = live->glyphStyles.GetStyle(kMoon, kCancer, true);
    EXPECT_EQ(d.penColour, 0xFF112233u);
    EXPECT_EQ(d.brushColour, 0xFF000001u);
    EXPECT_EQ(d.penWidth, 2.5f);
    EXPECT_EQ(d.haloOn, 1);
    EXPECT_EQ(d.haloEdgeColour, 0x22222222u);
    EXPECT_EQ(d.haloSize, 6.0f);
    EXPECT_EQ(r.haloCentreColour, 0x33333333u);
    EXPECT_EQ(r.haloSize, 7.0f);

    // The direct halo ticked, the retrograde one not: it takes the direct halo's values.
    form.Store(u"Lune", u"Cancer", Fields(0xFF112233, u"2.5", true, 0x55555555, 0x66666666, u"4"),
               Fields(0xFF445566, u"1.5", false, 0x77777777, 0x88888888, u"9"));
    // The retrograde fields 0x77777777, 0x88888888 and "9" are ignored; the flag stays off while
    // the values come from the direct halo.
    r = live->glyphStyles.GetStyle(kMoon, kCancer, true);
    EXPECT_EQ(r.haloOn, 0);
    EXPECT_EQ(r.haloCentreColour, 0x55555555u);
    EXPECT_EQ(r.haloEdgeColour, 0x66666666u);
    EXPECT_EQ(r.haloSize, 4.0f);

    // The direct halo unticked: the plain halo, which its retrograde style follows, and which
    // the pair shows when selected again.
    form.Store(u"Lune", u"Cancer", Fields(0xFF112233, u"2.5", false, 0x55555555, 0x66666666, u"4"),
               Fields(0xFF445566, u"1.5", false, 0x77777777, 0x88888888, u"9"));
    const auto again = form.Show(u"Lune@Cancer");
    EXPECT_FALSE(again->direct.haloOn);
    EXPECT_EQ(again->direct.haloCentre, 0x64C0C0C0u);
    EXPECT_EQ(again->direct.haloEdge, 0x64FFFFFFu);
    // The plain size 3 reads back as "3.00".
    EXPECT_EQ(again->direct.haloSize, u"3.00");
    EXPECT_EQ(again->retrograde.haloCentre, 0x64C0C0C0u);

    // A square the dialog cannot read keeps its colour; an unknown pair stores nothing.
    StyleFields unread = Fields(0, u"2.5", true, 0, 0, u"4");
    unread.pen.reset();
    unread.haloEdge.reset();
    form.Store(u"Lune", u"Cancer", unread, unread);
    d = live->glyphStyles.GetStyle(kMoon, kCancer, false);
    // The unread pen keeps 0xFF112233 from the previous Store.
    EXPECT_EQ(d.penColour, 0xFF112233u);
    // The halo is ticked, but the edge is unread, so the plain edge stored by the previous
    // unticked Store stays.
    EXPECT_EQ(d.haloEdgeColour, 0x64FFFFFFu);
    const PlanetSignStyleTable before = live->glyphStyles;
    form.Store(u"Lune", u"Nowhere", unread, unread);
    form.Store(u"Vulcain", u"Aries", unread, unread);
    // An unknown sign or body makes Store return before touching the table.
    EXPECT_TRUE(live->glyphStyles.Equals(before));
}

TEST_F(GlyphColourFormTest, WidthsAndHaloSizesThatAreNoSizeKeepTheStoredValue) {
    GlyphStyleForm form(&record);
    form.Store(u"Mars", u"Leo", Fields(0xFF000000, u"2", true, 1, 2, u"5"),
               Fields(0xFF000000, u"3", true, 1, 2, u"6"));
    // Each text is rejected by PositiveSize, so each pass leaves the widths 2 and 3 and the halo
    // sizes 5 and 6 from the first Store.
    for (const char16_t* text : {u"abc", u"0", u"-1", u"", u"1e400"}) {
        form.Store(u"Mars", u"Leo", Fields(0xFF000000, text, true, 1, 2, text),
                   Fields(0xFF000000, text, true, 1, 2, text));
        const GlyphStyle d = live->glyphStyles.GetStyle(kMars, kLeo, false);
        const GlyphStyle r = live->glyphStyles.GetStyle(kMars, kLeo, true);
        EXPECT_EQ(d.penWidth, 2.0f);
        EXPECT_EQ(d.haloSize, 5.0f);
        EXPECT_EQ(r.penWidth, 3.0f);
        EXPECT_EQ(r.haloSize, 6.0f);
    }

    HouseHaloForm halos(&record);
    halos.Store(u"Mars", u"IV", {true, 0x10101010, 0x20202020, u"4.5"});
    // "-2" is rejected, so the size stays 4.5.
    halos.Store(u"Mars", u"IV", {true, 0x10101010, 0x20202020, u"-2"});
    EXPECT_EQ(live->houseHalos.At(kMars, 3).size, 4.5f);
    EXPECT_TRUE(std::isfinite(live->houseHalos.At(kMars, 3).size));
}

TEST_F(GlyphColourFormTest, StyleButtonsTouchEveryStyleAndCancelRestoresOnlyTheTable) {
    GlyphStyleForm form(&record);
    // Set before the buttons run, to show that ResetDefaults keeps the body colours.
    live->glyphStyles.bodyColours[3] = 0xFF123456;
    form.Store(u"Soleil", u"Taurus", Fields(0xFF0000FF, u"5", true, 0x01020304, 0x05060708, u"8"),
               Fields(0xFF0000FF, u"5", true, 0x01020304, 0x05060708, u"8"));
    const PlanetSignStyleTable before = live->glyphStyles;

    form.AllHalosOff();
    // Each of the 432 styles loses only its halo flag.
    for (int i = 0; i < 432; ++i) {
        EXPECT_EQ(live->glyphStyles.styles[i].haloOn, 0) << i;
        GlyphStyle kept = before.styles[i];
        kept.haloOn = 0;
        EXPECT_TRUE(live->glyphStyles.styles[i].Equals(kept)) << i;
    }

    form.ResetDefaults();
    auto fresh = std::make_unique<OptionsRecord>();
    fresh->SetDefaults();
    // Compares the styles arrays byte for byte with those of a newly defaulted record.
    EXPECT_EQ(std::memcmp(live->glyphStyles.styles, fresh->glyphStyles.styles, sizeof fresh->glyphStyles.styles), 0);
    EXPECT_EQ(live->glyphStyles.bodyColours[3], 0xFF123456u);  // the body colours stay

    live->houseHalos.At(kSun, 2).haloOn = 1;
    // Changes outside the glyph style table made after the backup must survive RestoreBackup.
    live->colours.penWidth = 4.0f;  // stored meanwhile by another dialog
    form.RestoreBackup();
    EXPECT_TRUE(live->glyphStyles.Equals(form.Backup().glyphStyles));
    EXPECT_EQ(live->houseHalos.At(kSun, 2).haloOn, 1);
    EXPECT_EQ(live->colours.penWidth, 4.0f);
}

TEST_F(GlyphColourFormTest, HouseHalosStoreOnOrOffAndResetSwitchesUserHalosOff) {
    HouseHaloForm form(&record);
    const auto shown = form.Show(u"Soleil@I");
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->halo.on);  // a default mark
    EXPECT_EQ(shown->halo.edge, 0x32FF0000u);
    EXPECT_EQ(shown->halo.size, u"3.00");
    // XIII is no house, so HaloOf gives the constructed halo, which is off.
    const auto outside = form.Show(u"Soleil@XIII");
    EXPECT_FALSE(outside->halo.on);
    EXPECT_EQ(outside->halo.centre, 0x64FFFFFFu);
    EXPECT_EQ(outside->halo.edge, 0x64FFFFFFu);

    // Unticked, the halo keeps its colours and size; ticked again they come back.
    form.Store(u"Soleil", u"III", {true, 0x11223344, 0x55667788, u"7.25"});
    form.Store(u"Soleil", u"III", {false, 0x11223344, 0x55667788, u"7.25"});
    const HouseHalo off = live->houseHalos.At(kSun, 2);
    EXPECT_EQ(off.haloOn, 0);
    EXPECT_EQ(off.centreColour, 0x11223344u);
    EXPECT_EQ(off.size, 7.25f);
    // The halo that is off still shows its kept size.
    EXPECT_EQ(form.Show(u"Soleil@III")->halo.size, u"7.25");

    form.Store(u"Soleil", u"III", {true, 0x11223344, 0x55667788, u"7.25"});
    form.AllHalosOff();
    for (const HouseHalo& halo : live->houseHalos.halos) EXPECT_EQ(halo.haloOn, 0);
    // AllHalosOff clears only the flags.
    EXPECT_EQ(live->houseHalos.At(kSun, 2).edgeColour, 0x55667788u);

    // The Sun's halo in house III has no default: the reset puts it off, as in a new file.
    form.Store(u"Soleil", u"III", {true, 0x11223344, 0x55667788, u"7.25"});
    form.ResetDefaults();
    auto fresh = std::make_unique<OptionsRecord>();
    fresh->SetDefaults();
    // The whole table matches byte for byte, because ResetDefaults rebuilds every entry from a
    // constructed halo.
    EXPECT_EQ(std::memcmp(&live->houseHalos, &fresh->houseHalos, sizeof fresh->houseHalos), 0);

    live->glyphStyles.At(kSun, kAries, false).penWidth = 9.0f;
    form.RestoreBackup();
    EXPECT_TRUE(live->houseHalos.Equals(form.Backup().houseHalos));
    // RestoreBackup restores only the house halo table, so this glyph style change stays.
    EXPECT_EQ(live->glyphStyles.At(kSun, kAries, false).penWidth, 9.0f);
}

}  // namespace
}  // namespace kv::dialogs
