/*
 * Checks the font mapping against the system: faces against fontconfig's fc-match command run on
 * the same pattern, the metric twins drawn for common faces, sizes, weight and styles, and text
 * extents measured through WxSystemValues. The results depend on the fonts installed where the
 * tests run.
 */
#include "platform/wx/wx_font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/wx/wx_ports.h"

namespace kv::platform {
namespace {

LogicalFont Font(const char16_t* face, int32_t height, uint8_t pitchAndFamily = 0,
                 int32_t weight = 400) {
    LogicalFont f;
    f.height = height;
    f.weight = weight;
    f.pitchAndFamily = pitchAndFamily;
    // Copies at most 31 units, stopping at the face's terminator.
    for (int i = 0; face[i] != 0 && i < 31; ++i) f.faceName[i] = face[i];
    return f;
}

// fontconfig's own command-line matcher, asked for the face and its generic family.
std::string FcMatch(const std::string& pattern) {
    // The pattern is placed inside single quotes on a shell command line, and the format prints
    // only the first family of the match.
    std::string command = "fc-match -f '%{family[0]}' '" + pattern + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string out;
    char chunk[256];
    while (size_t n = fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
    pclose(pipe);
    return out;
}

TEST(ToWxFont, FaceIsFontconfigsNearestMatch) {
    // Each pattern's weight is on fontconfig's own scale, where 400 becomes 80 and 700 becomes
    // 200. The last case has no face, so only the generic family is requested.
    struct Case {
        const char16_t* face;
        uint8_t pitchAndFamily;
        int32_t weight;
        const char* pattern;
    } cases[] = {
        {u"Courier New", 0x31, 400, "Courier New,monospace:weight=80:slant=0"},
        {u"Arial", 0x22, 700, "Arial,sans-serif:weight=200:slant=0"},
        {u"No Such Face", 0x12, 400, "No Such Face,serif:weight=80:slant=0"},
        {u"No Such Face", 0x01, 400, "No Such Face,monospace:weight=80:slant=0"},
        {u"", 0x30, 400, "monospace:weight=80:slant=0"},
    };
    for (const auto& c : cases) {
        const std::string expected = FcMatch(c.pattern);
        // An empty answer means fc-match gave nothing, and the comparison below would then say
        // nothing.
        ASSERT_FALSE(expected.empty()) << c.pattern;
        wxFont font = ToWxFont(Font(c.face, -12, c.pitchAndFamily, c.weight), 96);
        ASSERT_TRUE(font.IsOk());
        EXPECT_EQ(font.GetFaceName().utf8_string(), expected) << c.pattern;
    }
}

// The faces the settings name, which a Linux desktop lacks, draw as their metric twins: the
// digits' advance widths of the originals (Courier New 1229, Arial 1139 and Times New Roman
// 1024 units of 2048 to the em) keep their ratios.
TEST(ToWxFont, TheSettingsFacesDrawAsTheirMetricTwins) {
    const struct {
        const char16_t* face;
        uint8_t pitchAndFamily;
        const char* twin;
        double digitUnits;
    } cases[] = {
        {u"Courier New", 0x31, "Liberation Mono", 1229},
        {u"Arial", 0x22, "Liberation Sans", 1139},
        {u"Times New Roman", 0x12, "Liberation Serif", 1024},
    };
    WxSystemValues values;
    TextSize courier;
    // Courier New's ten digits are the reference. Each face's digit width divided by Courier's
    // should equal its unit count over 1229 within 0.01; for Arial's twin that is 1139/1229, about
    // 0.927. A height of -200 keeps pixel rounding well below that tolerance.
    ASSERT_TRUE(values.TextExtent(Font(u"Courier New", -200, 0x31), u"0123456789", courier));
    for (const auto& c : cases) {
        const LogicalFont font = Font(c.face, -200, c.pitchAndFamily);
        EXPECT_EQ(NearestFace(font), c.twin);
        TextSize digits;
        ASSERT_TRUE(values.TextExtent(font, u"0123456789", digits));
        EXPECT_NEAR(static_cast<double>(digits.width) / courier.width, c.digitUnits / 1229, 0.01)
            << c.twin;
    }
}

TEST(ToWxFont, SizeWeightAndStyle) {
    struct Case {
        int32_t height;
        double ppi;
        double points;
    } sizes[] = {{-12, 96, 9},   {12, 96, 9}, {-16, 96, 12},
                 {-25, 150, 12}, {0, 96, 12}, {-12, 0, 9}};
    // Each height maps to |height| × 72 / ppi: 12 at 96 gives 9, like -12, and -25 at 150 gives
    // 12. Height 0 gives the default 12 points, and a resolution of 0 falls back to 96.
    for (const auto& s : sizes) {
        EXPECT_DOUBLE_EQ(ToWxFont(Font(u"DejaVu Sans", s.height), s.ppi).GetFractionalPointSize(),
                         s.points)
            << s.height << " at " << s.ppi;
    }
    LogicalFont styled = Font(u"DejaVu Sans", -12, 0x20, 700);
    styled.italic = styled.underline = styled.strikeOut = 1;
    wxFont font = ToWxFont(styled, 96);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_TRUE(font.GetUnderlined());
    EXPECT_TRUE(font.GetStrikethrough());
    // A weight of 0 takes the normal weight, not the lightest.
    wxFont plain = ToWxFont(Font(u"DejaVu Sans", -12, 0x20, 0), 96);
    EXPECT_EQ(plain.GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(plain.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_FALSE(plain.GetUnderlined());
}

TEST(WxSystemValues, TextExtentGrowsWithTextAndFont) {
    WxSystemValues values;
    const LogicalFont small = Font(u"DejaVu Sans Mono", -12, 0x31);
    const LogicalFont large = Font(u"DejaVu Sans Mono", -24, 0x31);
    TextSize one, four, big, empty;
    ASSERT_TRUE(values.TextExtent(small, u"W", one));
    ASSERT_TRUE(values.TextExtent(small, u"WWWW", four));
    ASSERT_TRUE(values.TextExtent(large, u"W", big));
    ASSERT_TRUE(values.TextExtent(small, u"", empty));
    EXPECT_GT(one.width, 0);
    // The face is fixed-pitch, so four letters measure four times one, allowing 2 pixels of
    // rounding.
    EXPECT_NEAR(four.width, 4 * one.width, 2);  // a fixed-pitch face
    EXPECT_EQ(four.height, one.height);
    EXPECT_GT(big.height, one.height);
    EXPECT_GT(big.width, one.width);
    // Empty text still succeeds, with zero width.
    EXPECT_EQ(empty.width, 0);
    EXPECT_GT(values.PixelsPerInchX(), 0);
    EXPECT_GT(values.PixelsPerInchY(), 0);
}

}  // namespace
}  // namespace kv::platform
