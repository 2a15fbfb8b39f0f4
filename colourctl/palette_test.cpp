/*
 * Checks the palette helpers against fixed cases: alpha parsing at its edges, HSL and RGB both
 * ways on known pairs, and a round-trip bound over a coarse grid. It also checks the palette's
 * byte layout when read short and when written whole, folder creation on write and its failure,
 * and the path derived from XDG_CONFIG_HOME. The tests share no state except that environment
 * variable, which the last test sets and then removes.
 */
#include "colourctl/palette.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "util/file_test_support.h"

namespace kv::colour_square {
namespace {

TEST(ColourDialogAlpha, TypedTextGivesAnAlphaInRange) {
    const struct {
        const char* text;
        int alpha;
    } cases[] = {
        {"", 0},    {"0", 0},     {"128", 128}, {"255", 255},  {"256", 255}, {"300", 255},
        {" 12x", 12}, {"+7", 7},  {"-5", 0},    {"abc", 0},    {"99999999999999999999999", 255},
    };
    // The long run of nines checks the digit cap, " 12x" checks that reading stops at the first
    // non-digit, and "abc" checks that text without digits gives 0.
    for (const auto& c : cases) EXPECT_EQ(AlphaFromText(c.text), c.alpha) << '"' << c.text << '"';
}

TEST(ColourDialogHsl, KnownColoursOnTheDialogScale) {
    const struct {
        Rgb rgb;
        Hsl hsl;
    } cases[] = {
        {{255, 0, 0}, {0, 240, 120}},     {{0, 255, 0}, {80, 240, 120}},   {{0, 0, 255}, {160, 240, 120}},
        {{255, 255, 0}, {40, 240, 120}},  {{255, 255, 255}, {160, 0, 240}}, {{0, 0, 0}, {160, 0, 0}},
        {{128, 0, 0}, {0, 240, 60}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToHsl(c.rgb), c.hsl) << c.rgb.red << "," << c.rgb.green << "," << c.rgb.blue;
        EXPECT_EQ(ToRgb(c.hsl), c.rgb) << c.hsl.hue << "," << c.hsl.saturation << "," << c.hsl.luminosity;
    }
    // Any colour comes back within the rounding of the 0..240 scale.
    for (int r = 0; r < 256; r += 17) {
        // Red steps by 17, green by 51 and blue by 85, giving 16 × 6 × 4 = 384 colours, each with
        // both ends of every channel's range included.
        for (int g = 0; g < 256; g += 51) {
            for (int b = 0; b < 256; b += 85) {
                const Rgb back = ToRgb(ToHsl({r, g, b}));
                // The bound is a sum over the three channels, so one channel may be off by up to 6
                // when the other two come back exact.
                EXPECT_LE(std::abs(back.red - r) + std::abs(back.green - g) + std::abs(back.blue - b), 6)
                    << r << "," << g << "," << b;
            }
        }
    }
}

TEST(ColourDialogPalette, ReadsWhatIsThereAndWritesSixtyFourBytes) {
    test::TempFolder dir;
    const std::string path = (std::filesystem::path(dir.Path()) / "sub" / "palette.sv1").string();
    Palette whites;
    whites.fill(kPaletteWhite);
    // The folder does not exist yet, so the read falls back to sixteen whites.
    EXPECT_EQ(ReadPalette(path), whites);  // missing

    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Six bytes: one whole colour and half of the next.
    std::ofstream(path, std::ios::binary).write("\x11\x22\x33\x00\x44\x55", 6);  // short
    Palette expected = whites;
    expected[0] = 0x00332211;
    expected[1] = 0x00FF5544;  // the bytes read replace the white ones, the rest stays white
    EXPECT_EQ(ReadPalette(path), expected);

    Palette written;
    // Every entry is distinct, so a shifted or reordered colour shows up. Entry 1 is 0x00010203,
    // whose bytes at offset 4 are checked below.
    for (size_t i = 0; i < written.size(); ++i) written[i] = 0x00010203u * static_cast<uint32_t>(i);
    ASSERT_TRUE(WritePalette(path, written));
    // Exactly 16 × 4 bytes, with no header.
    EXPECT_EQ(std::filesystem::file_size(path), 64u);
    EXPECT_EQ(ReadPalette(path), written);
    std::ifstream in(path, std::ios::binary);
    char bytes[8] = {};
    in.read(bytes, 8);
    EXPECT_EQ(std::string(bytes + 4, 4), std::string("\x03\x02\x01\x00", 4));  // 0x00BBGGRR, little-endian

    // The folder is made when missing; where it cannot be, nothing is written.
    const std::string fresh = (std::filesystem::path(dir.Path()) / "new" / "kelvora" / "palette.sv1").string();
    EXPECT_TRUE(WritePalette(fresh, written));
    // A plain file named "file" blocks the folder that the next path needs, so CreateParentFolders
    // fails and WritePalette returns false.
    std::ofstream(std::filesystem::path(dir.Path()) / "file") << "x";
    EXPECT_FALSE(WritePalette((std::filesystem::path(dir.Path()) / "file" / "palette.sv1").string(), written));
}

TEST(ColourDialogPalette, LivesInTheUserConfigurationFolder) {
    // Overwrites any existing value. It is unset afterwards even when the check fails, because
    // EXPECT does not return early.
    setenv("XDG_CONFIG_HOME", "/some/config", 1);
    EXPECT_EQ(PalettePath(), "/some/config/kelvora/palette.sv1");
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace kv::colour_square
