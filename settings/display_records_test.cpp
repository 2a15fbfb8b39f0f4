/*
 * Pins the default values and raw byte offsets of the display, font and glyph-style records. Also
 * checks how the font and chart-colour defaults follow the desktop's system colours. Fields are
 * read as raw bytes at fixed offsets, so a change of layout or of a default shows here.
 * DesktopColours supplies three system colours of the test's own while it lives.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/scoped_system_values.h"
#include "settings/chart_colours.h"
#include "settings/display_settings.h"
#include "settings/font_settings.h"
#include "settings/glyph_styles.h"

namespace kv {
namespace {

template <typename T>
T ReadAt(const void* record, size_t offset) {
    T v;
    std::memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

TEST(DisplaySettings, DefaultsLieAtTheirOffsets) {
    DisplaySettings d;
    const struct {
        size_t offset;
        int32_t value;
    } ints[] = {{0, -1}, {4, -1}, {8, -1}, {12, -1}, {16, -1}, {20, -1}, {24, 0}, {28, 585},
                {32, 29}, {36, 0}, {40, 29}, {44, 0}, {48, 0}, {104, 4}};
    // Every listed offset must hold its 32-bit default.
    for (const auto& c : ints) EXPECT_EQ(ReadAt<int32_t>(&d, c.offset), c.value) << "offset " << c.offset;
    const size_t ones[] = {52, 53, 54, 80, 81, 82, 96, 97, 98, 99, 100, 101, 102};
    // Single-byte fields: first those that default to 1, then those that default to 0.
    for (size_t o : ones) EXPECT_EQ(ReadAt<uint8_t>(&d, o), 1) << "offset " << o;
    const size_t zeros[] = {55, 83, 84, 85, 86, 87, 103, 108, 109, 110, 111};
    for (size_t o : zeros) EXPECT_EQ(ReadAt<uint8_t>(&d, o), 0) << "offset " << o;
    EXPECT_EQ(ReadAt<double>(&d, 64), 180.0);  // the origin angle's value
    EXPECT_EQ(ReadAt<int32_t>(&d, 72), 2);     // in degrees
    EXPECT_EQ(ReadAt<double>(&d, 88), 10.0);
    EXPECT_EQ(ReadAt<float>(&d, 112), 1.0f);

    DisplaySettings e;
    // Two default-constructed records are equal, and changing one float makes them differ.
    EXPECT_TRUE(d.Equals(e));
    e.aspectRatio = 1.5f;
    EXPECT_FALSE(d.Equals(e));
}

TEST(FontSettings, DefaultsAndEquality) {
    FontSettings f;
    f.SetDefaults();
    const auto& tip = f.fonts[FontSettings::kTooltip];
    // The point size and the logical height are checked separately. The height of 12 pixels is 9 ×
    // 96 / 72.
    EXPECT_EQ(tip.GetPointSize(), 8);
    EXPECT_EQ(tip.logFont.height, -12);  // 9 points at 96 pixels per inch
    EXPECT_EQ(std::u16string(f.fonts[0].logFont.faceName), u"Courier New");
    EXPECT_EQ(f.GetTitleFont().logFont.weight, 700);
    EXPECT_EQ(f.GetTitleFont().logFont.underline, 1);
    EXPECT_EQ(f.GetTitleFont().GetColour(), 0x800080u);
    EXPECT_EQ(f.GetEclipseFont().GetColour(), 0x0000FFu);
    EXPECT_EQ(f.useRtfTables, 1);
    // These raw reads tie two fields to byte offsets within the record, beyond what the accessors
    // show.
    EXPECT_EQ(ReadAt<int32_t>(&f, 228 + 92), 9);
    EXPECT_EQ(ReadAt<uint32_t>(&f, 456 + 96), 0x0000FFu);

    FontSettings g = f;
    g.fonts[2].pointSize = 14;  // the size in points takes no part
    EXPECT_TRUE(f.Equals(g));
    g.fonts[2].logFont.italic = 1;
    // A change to the logical font, such as italic, does count.
    EXPECT_FALSE(f.Equals(g));

    g = f;
    g.useRtfTables = 0;
    // SetFontDefaults resets the fonts only and leaves useRtfTables as it was.
    g.SetFontDefaults();
    EXPECT_EQ(g.useRtfTables, 0);
}

// A desktop of the test's own colours: window text, tooltip text and tooltip background
// (system colours 8, 23 and 24); the rest as the port installed before it gives it.
class DesktopColours final : public platform::ScopedSystemValues {
  public:
    DesktopColours(uint32_t windowText, uint32_t infoText, uint32_t infoBackground)
        : windowText_(windowText), infoText_(infoText), infoBackground_(infoBackground) {}

    // Colours are given as 0x00BBGGRR, and any top byte is passed on as given.
    uint32_t SystemColour(int index) override {
        switch (index) {
            case 8: return windowText_;
            case 23: return infoText_;
            case 24: return infoBackground_;
            // Every other index goes to the port installed before this one.
            default: return ScopedSystemValues::SystemColour(index);
        }
    }

  private:
    uint32_t windowText_, infoText_, infoBackground_;
};

TEST(FontSettings, TheTooltipTextTakesTheDesktopsTooltipColours) {
    const struct {
        const char* theme;
        uint32_t windowText, infoText, infoBackground;  // 0x00BBGGRR
    } desktops[] = {{"light", 0x00000000, 0x00101010, 0x00E1FFFF},
                    {"dark tooltips", 0x00000000, 0x00FFFFFF, 0x00000000},
                    {"dark", 0x00EEEEEE, 0x00DDEEFF, 0x00302010},
                    {"high bits set", 0xFF000000, 0xAA123456, 0x55000000}};
    for (const auto& d : desktops) {
        // Constructed first, so that SetDefaults of both records below reads this desktop's
        // colours.
        DesktopColours desktop(d.windowText, d.infoText, d.infoBackground);
        FontSettings f;
        f.SetDefaults();
        ChartColours c;
        c.SetDefaults();
        // Only the low three bytes of the system value are kept, as the "high bits set" case
        // shows.
        EXPECT_EQ(f.fonts[FontSettings::kTooltip].GetColour(), d.infoText & 0x00FFFFFF) << d.theme;
        // The tooltip background goes through SystemColourToArgb with alpha 0xAA, which drops the
        // top byte too.
        EXPECT_EQ(c.colours[ChartColours::kTooltipBackground], SystemColourToArgb(d.infoBackground, 0xAA))
            << d.theme;
        EXPECT_EQ(f.GetGlobalFont().GetColour(), d.windowText & 0x00FFFFFF) << d.theme;
        // The other fonts keep their own colours.
        EXPECT_EQ(f.GetTitleFont().GetColour(), 0x800080u) << d.theme;
        EXPECT_EQ(f.GetEclipseFont().GetColour(), 0x0000FFu) << d.theme;
        EXPECT_EQ(f.fonts[FontSettings::kInformation].GetColour(), 0u) << d.theme;

        // The fonts' reset takes it again.
        f.fonts[FontSettings::kTooltip].colour = 0x00654321;
        // SetFontDefaults reads the desktop again and overwrites the colour set just before.
        f.SetFontDefaults();
        EXPECT_EQ(f.fonts[FontSettings::kTooltip].GetColour(), d.infoText & 0x00FFFFFF) << d.theme;
    }
    // The default port answers the classic palette: black on the pale yellow.
    FontSettings f;
    f.SetDefaults();
    // Once the last desktop object is destroyed, the port installed before it answers again.
    EXPECT_EQ(f.fonts[FontSettings::kTooltip].GetColour(), 0u);
}

TEST(PlanetSignStyleTable, DefaultsFollowTheBodyTables) {
    // The table is held on the heap, and its bytes reach past offset 12096.
    auto table = std::make_unique<PlanetSignStyleTable>();
    table->SetDefaults();
    // Sun in Leo, direct: a halo sign.
    GlyphStyle s = table->GetStyle(0, 4, false);
    EXPECT_EQ(s.haloOn, 1);
    EXPECT_EQ(s.haloCentreColour, 0x64FFFF00u);
    EXPECT_EQ(s.haloEdgeColour, 0xC8FFFF00u);
    EXPECT_EQ(s.haloSize, 2.0f);
    // Venus in Gemini, retrograde: no halo, retrograde colours.
    s = table->GetStyle(3, 2, true);
    EXPECT_EQ(s.haloOn, 0);
    EXPECT_EQ(s.brushColour, 0xFF408080u);
    EXPECT_EQ(s.haloCentreColour, 0xFF408080u);
    EXPECT_EQ(s.haloEdgeColour, 0xFF92C9C9u);
    // Jupiter outside its halo signs: size 0 direct, 4 retrograde.
    EXPECT_EQ(table->GetStyle(5, 0, false).haloSize, 0.0f);
    EXPECT_EQ(table->GetStyle(5, 0, true).haloSize, 4.0f);
    // AS and MH inherit Saturn's Aries style: a halo everywhere.
    for (int body : {7, 8}) {
        for (int sign = 0; sign < 12; ++sign) {
            for (bool r : {false, true}) {
                // For bodies 7 and 8, both directions in every sign give the same style.
                s = table->GetStyle(body, sign, r);
                EXPECT_EQ(s.haloOn, 1);
                EXPECT_EQ(s.penColour, 0xFF804000u);
                EXPECT_EQ(s.haloEdgeColour, 0x64FF0000u);
                EXPECT_EQ(s.haloSize, 3.0f);
            }
        }
    }
    // Gulika, Mandi and Arudha inherit Fortune's.
    for (int body : {15, 16, 17}) EXPECT_TRUE(table->GetStyle(body, 7, true).Equals(table->GetStyle(14, 0, false)));

    const uint32_t colours[18] = {0xFFFFFF00, 0xFFFFFFFF, 0xFF808080, 0xFF00FF00, 0xFFFF0000, 0xFF0000FF,
                                  0xFF804000, 0xFF804000, 0xFF804000, 0xFFFF0080, 0xFF800080, 0xFF008000,
                                  0xFF0080C0, 0xFFC20000, 0xFFFF00FF, 0xFFFF00FF, 0xFFFF00FF, 0xFFFF00FF};
    // bodyColours holds one colour per body, 0 to 17.
    for (int b = 0; b < 18; ++b) EXPECT_EQ(table->bodyColours[b], colours[b]) << "body " << b;
    // The raw read at 12096 must give the first body colour, so the body colours start there.
    EXPECT_EQ(ReadAt<uint32_t>(table.get(), 12096), 0xFFFFFF00u);
    // Styles are 28 bytes each, 24 per body, and 2 per sign with retrograde second. For Mars (4)
    // in Cancer (3), retrograde, the entry is 24 × 4 + 2 × 3 + 1 = 103, at byte 2884, and the
    // brush is 4 bytes further, at 2888.
    EXPECT_EQ(ReadAt<uint32_t>(table.get(), 28 * (24 * 4 + 2 * 3 + 1) + 4), 0xFF400000u);  // Mars, Cancer, retro brush

    const GlyphStyle constructed;
    // Body 18 and sign 12 lie outside the table and give a default-constructed style.
    EXPECT_TRUE(table->GetStyle(18, 0, false).Equals(constructed));
    EXPECT_TRUE(table->GetStyle(0, 12, true).Equals(constructed));
    EXPECT_EQ(constructed.haloCentreColour, 0x64C0C0C0u);
}

TEST(PlanetHouseHaloTable, DefaultsSwitchOnAndKeepUserHalos) {
    auto table = std::make_unique<PlanetHouseHaloTable>();
    table->SetDefaults();
    // At takes a body and a house index.
    EXPECT_EQ(table->At(0, 0).haloOn, 1);
    EXPECT_EQ(table->At(0, 0).edgeColour, 0x32FF0000u);
    EXPECT_EQ(table->At(0, 6).edgeColour, 0x3200FF00u);
    EXPECT_EQ(table->At(0, 1).haloOn, 0);
    EXPECT_EQ(table->At(7, 0).haloOn, 0);

    table->At(0, 1).haloOn = 1;  // user's halo of the Sun in house II
    table->At(0, 0).haloOn = 0;  // user switched off the Sun in house I
    // A second SetDefaults switches the default halos back on (the Sun in house I) but leaves the
    // user's extra halo in house II on.
    table->SetDefaults();
    EXPECT_EQ(table->At(0, 1).haloOn, 1);
    EXPECT_EQ(table->At(0, 0).haloOn, 1);
    EXPECT_EQ(ReadAt<float>(table.get(), 16 * (12 * 0 + 0) + 12), 3.0f);
}

}  // namespace
}  // namespace kv
