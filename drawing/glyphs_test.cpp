/*
 * Draws glyphs into images through DrawImage and probes single pixels or compares whole images.
 * Tables holds the three option tables, with a black chart pen and blue bodies, and draws one body
 * through DrawPlanetGlyph with fill on and no retrograde. The tests check that bodies without
 * glyphs draw nothing, that a sign picks the style, the Moon's change of shape, the Saturn arc's
 * end, the Sun's stroke width and the reach of the house halo. The last test saves a contact sheet
 * of every body and sign to KV_SCREENSHOT_DIR for a person to judge.
 */
#include "drawing/glyphs.h"

#include <gtest/gtest.h>
#include <wx/font.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

#include "chart/chart_vocabulary.h"
#include "drawing/drawing_test_support.h"
#include "settings/chart_names.h"

namespace kv {
namespace {

using test::DrawImage;
using test::Pixel;

constexpr double kPi = std::numbers::pi;
constexpr uint32_t kWhite = 0xFFFFFF;

// Option tables of known colours: chart pen black, body colours blue.
struct Tables {
    ChartColours colours;
    std::unique_ptr<PlanetSignStyleTable> styles = std::make_unique<PlanetSignStyleTable>();
    std::unique_ptr<PlanetHouseHaloTable> halos = std::make_unique<PlanetHouseHaloTable>();

    explicit Tables(float penWidth = 1.0f) {
        // The colours set here carry 0xFF in the top byte, while Pixel results compare as 24-bit
        // RGB such as kWhite.
        colours.colours[ChartColours::kPen] = 0xFF000000;
        colours.penWidth = penWidth;
        for (uint32_t& c : styles->bodyColours) c = 0xFF0000FF;
    }
    // With the defaults kNoSign and kNoHouse, the glyph uses the chart pen and has no halos.
    void Draw(Canvas& canvas, uint8_t body, float x, float y, float size, uint8_t sign = kNoSign,
              uint8_t house = kNoHouse) const {
        DrawPlanetGlyph(canvas, {body, x, y, size, sign, house, false}, true, colours, *styles,
                        *halos);
    }
};

// Halos are switched on for every body, so a halo drawn for a body without a glyph would also make
// the image differ from blank.
TEST(PlanetGlyph, BodiesWithoutGlyphDrawNothingEvenWithHalos) {
    Tables tables;
    tables.styles->SetDefaults();
    tables.halos->SetDefaults();
    for (int body = 0; body < kBodyTableSize; ++body) {
        tables.styles->At(body, kAries, false).haloOn = 1;
        tables.halos->At(body, 0).haloOn = 1;
    }
    const wxImage blank = test::BlankImage(80, 80);
    // 200 is above 17, where the header promises no glyph.
    const int withoutGlyph[] = {kAscendant, kMidheaven, kGulika, kMandi, kArudha, kEarth, 200};
    for (int body : withoutGlyph) {
        wxImage image = DrawImage(80, 80, [&](Canvas& canvas) {
            tables.Draw(canvas, static_cast<uint8_t>(body), 40, 40, 20, kAries, 0);
        });
        EXPECT_TRUE(test::SameImage(image, blank)) << "body " << int(body);
    }
}

// The Leo style gives a yellow disc, a black rim and a cyan halo. Without a sign, the disc takes
// the body colour (green), the rim takes the chart pen (red) and there is no halo.
TEST(PlanetGlyph, SignChoosesTheStyleAndNoSignTheChartPen) {
    Tables tables(2.0f);
    tables.colours.colours[ChartColours::kPen] = 0xFFFF0000;
    tables.styles->bodyColours[kSun] = 0xFF00FF00;
    GlyphStyle& styled = tables.styles->At(kSun, kLeo, false);
    styled = GlyphStyle{0xFF000000, 0xFFFFFF00, 2.0f, 1, {}, 0xFF00FFFF, 0xFF00FFFF, 10.0f};
    struct Case {
        uint8_t sign;
        uint32_t disc, rim, halo;
    };
    for (const Case& c :
         {Case{kLeo, 0xFFFF00, 0x000000, 0x00FFFF}, Case{kNoSign, 0x00FF00, 0xFF0000, kWhite}}) {
        SCOPED_TRACE(int(c.sign));
        // Sun of size 30: disc of radius 30, halo out to 30 + 2 + 10.
        wxImage image = DrawImage(
            120, 120, [&](Canvas& canvas) { tables.Draw(canvas, kSun, 60, 60, 30, c.sign); });
        // The probes lie 15, 30 and 36 pixels right of the centre: inside the disc, on its edge,
        // and in the halo between 32 and 42.
        EXPECT_EQ(Pixel(image, 75, 60), c.disc);
        EXPECT_EQ(Pixel(image, 90, 60), c.rim);
        EXPECT_EQ(Pixel(image, 96, 60), c.halo);
    }
}

TEST(PlanetGlyph, MoonTurnsFromPieToCrescentAtSizeEight) {
    // A pen of 0.05 scaled by 20 draws about 1 pixel wide.
    Tables tables(0.05f);
    // Drawn 20 times larger; the probe lies in the crescent's cut-out lens but inside the pie.
    for (float size : {7.9f, 8.0f}) {
        wxImage image = DrawImage(400, 400, [&](Canvas& canvas) {
            canvas.ScaleTransform(20.0, 20.0);
            tables.Draw(canvas, kMoon, 10, 10, size);
        });
        // The glyph unit is size/6. For size 8, u ≈ 1.33, so the probe is at about (149.3, 93.3)
        // around the scaled centre (200, 200).
        double u = size / 6.0;
        // Blue means the body colour fills the probe, as the pie does and the crescent must not.
        bool filled = Pixel(image, 200 - 1.9 * u * 20, 200 - 4 * u * 20) == 0x0000FFu;
        EXPECT_EQ(filled, size < 8.0f) << "size " << size;
    }
}

TEST(PlanetGlyph, SaturnArcEndsAtTheTrueAngle) {
    // Size 60: u = 10, the arc's ellipse centred (x, y + 30) with half-axes 60 and 30. Its end,
    // true angle 135 degrees, is the parametric angle 116.57: (x - 26.8, y + 56.8).
    Tables tables(2.0f);
    const double x = 150, y = 100;
    wxImage image =
        DrawImage(300, 200, [&](Canvas& canvas) { tables.Draw(canvas, kSaturn, x, y, 60); });
    // Maps a parametric angle to its pixel on the arc's ellipse.
    auto onEllipse = [&](double degrees) {
        double t = degrees * kPi / 180.0;
        return Pixel(image, x + 60 * std::cos(t), y + 30 + 30 * std::sin(t));
    };
    EXPECT_EQ(onEllipse(114), 0x000000u) << "just before the end";
    EXPECT_EQ(onEllipse(120), kWhite) << "just after the end";
    EXPECT_EQ(onEllipse(135), kWhite) << "(x - 4.24u, y + 5.12u) is not reached";
}

TEST(PlanetGlyph, SunCrossStaysTwoPixelsWide) {
    Tables tables(1.0f);
    tables.colours.colours[ChartColours::kPen] = 0xFFFF0000;
    tables.styles->bodyColours[kSun] = 0xFF00FF00;
    for (float size : {6.0f, 30.0f}) {
        wxImage image =
            DrawImage(100, 100, [&](Canvas& canvas) { tables.Draw(canvas, kSun, 50, 50.5, size); });
        // Counts red pixels along row 50 across the glyph centre. The count must be 2 at both size
        // 6 and size 30, so the stroke does not grow with the glyph.
        int red = 0;
        for (int px = 46; px <= 54; ++px) red += Pixel(image, px, 50) == 0xFF0000u;
        EXPECT_EQ(red, 2) << "size " << size;
    }
}

TEST(PlanetGlyph, HouseHaloHalfSideIsSizePlusPenPlusHalo) {
    // Size 10, pen 2, house halo 8: the square reaches 20 from the centre.
    for (uint8_t signHalo : {0, 1}) {
        // Fresh tables on each pass, so the signHalo 0 and signHalo 1 runs share nothing.
        Tables tables;
        tables.styles->At(kSun, kAries, false) =
            GlyphStyle{0xFF000000, 0xFFFFFF00, 2.0f, signHalo, {}, 0xFFFF00FF, 0xFF8000FF, 3.0f};
        tables.halos->At(kSun, 4) = HouseHalo{1, {}, 0xFFFFC000, 0xFF00A000, 8.0f};
        wxImage image = DrawImage(200, 200, [&](Canvas& canvas) {
            tables.Draw(canvas, kSun, 100, 100.5, 10, kAries, 4);
        });
        // Walks out from the centre along row 100 to the last non-white pixel on each side.
        int right = 100, left = 100;
        while (right < 199 && Pixel(image, right + 1, 100) != kWhite) ++right;
        while (left > 0 && Pixel(image, left - 1, 100) != kWhite) --left;
        // right + 1 − 100 is the distance to the first white pixel, expected to be 10 + 2 + 8.
        EXPECT_NEAR(right + 1 - 100, 20, 1) << "sign halo " << int(signHalo);
        EXPECT_NEAR(100 - left, 20, 1);

        wxImage noHouse = DrawImage(200, 200, [&](Canvas& canvas) {
            tables.Draw(canvas, kSun, 100, 100.5, 10, kAries, kNoHouse);
        });
        // 18 pixels out is past the sign halo's reach of 10 + 2 + 3, so only a house halo could
        // colour it.
        EXPECT_EQ(Pixel(noHouse, 118, 100), kWhite);
    }
}

// The sheet a person judges the glyphs by: the thirteen bodies at sizes 6, 8 and 30 with
// their default halos, then the twelve signs as strokes and in the symbol font.
TEST(GlyphSheet, SavesTheContactSheet) {
    Tables tables;
    // The defaults in all three tables, so the sheet shows what a user first sees.
    tables.colours.SetDefaults();
    tables.styles->SetDefaults();
    tables.halos->SetDefaults();
    const uint8_t bodies[] = {kSun,  kMoon,  kMercury, kVenus,   kMars,  kJupiter, kSaturn,
                              kRahu, kKethu, kUranus,  kNeptune, kPluto, kFortune};
    const int left = 80, cell = 96;
    const int rowY[] = {40, 100, 185};  // sizes 6, 8, 30
    const float sizes[] = {6, 8, 30};
    wxImage sheet = DrawImage(left + 13 * cell, 560, [&](Canvas& canvas) {
        wxFont label = canvas.FontWithEmSize("DejaVu Sans", 12);
        canvas.SetSmoothingMode(4);
        auto text = [&](const char16_t* t, double x, double y, bool centred) {
            TextString s(t);
            double w = centred ? canvas.MeasureText(s, label).width : 0.0;
            canvas.DrawText(s, label, 0xFF404040, x - w / 2, y);
        };
        for (int row = 0; row < 3; ++row) {
            TextString caption(u"taille ");
            caption.AppendInt(static_cast<int>(sizes[row]));
            canvas.DrawText(caption, label, 0xFF404040, 8, rowY[row] - 8);
        }
        for (int i = 0; i < 13; ++i) {
            uint8_t body = bodies[i];
            // A sign and a house in which the defaults give the body a halo, when there is one.
            uint8_t sign = kAries, house = kNoHouse;
            // The first sign and the first house whose defaults turn a halo on. Otherwise Aries
            // and kNoHouse are kept.
            for (uint8_t s = 0; s < kSignCount; ++s)
                if (tables.styles->At(body, s, false).haloOn) {
                    sign = s;
                    break;
                }
            for (uint8_t h = 0; h < kHouseCount; ++h)
                if (tables.halos->At(body, h).haloOn) {
                    house = h;
                    break;
                }
            // The centre of the body's 96-pixel column, after the 80-pixel label margin.
            double x = left + cell * i + cell / 2.0;
            for (int row = 0; row < 3; ++row)
                tables.Draw(canvas, body, x, rowY[row], sizes[row], sign, house);
            char16_t name[50];
            // The name fits a 50-character buffer and is centred under the column.
            BodyNameFrench(body, name, 50, false);
            text(name, x, 232, true);
        }
        canvas.DrawText(TextString(u"traits"), label, 0xFF404040, 8, 302);
        canvas.DrawText(TextString(u"police"), label, 0xFF404040, 8, 412);
        for (uint8_t sign = 0; sign < kSignCount; ++sign) {
            double x = left + cell * sign + cell / 2.0;
            // symbolFont 0 draws strokes in a 1.5 pen, while 1 draws the symbol font's character.
            DrawSignGlyph(canvas, sign, x, 310, 30, 0, 0xFF000080, 1.5f);
            DrawSignGlyph(canvas, sign, x, 420, 30, 1, 0xFF000080, 1.5f);
            char16_t name[50];
            SignName(sign, name, 50);
            text(name, x, 470, true);
        }
        // kSignCount is above 11, so the font row ends with the "?" the header promises.
        DrawSignGlyph(canvas, kSignCount, left + cell * 12 + cell / 2.0, 420, 30, 1, 0xFF800000,
                      1.5f);
        text(u"(aucun)", left + cell * 12 + cell / 2.0, 470, true);
    });

    // The folder is created, and the PNG handler ensured, before SaveFile.
    std::filesystem::create_directories(KV_SCREENSHOT_DIR);
    test::EnsurePngHandler();
    std::string path = std::string(KV_SCREENSHOT_DIR) + "/glyphs.png";
    ASSERT_TRUE(sheet.SaveFile(path, wxBITMAP_TYPE_PNG));
}

}  // namespace
}  // namespace kv
