/*
 * Checks the defaults against the colours the default system-values port gives, and checks the
 * spectral-class lookup on blank, unknown and mixed-case spectra.
 */
#include "settings/chart_colours.h"

#include <gtest/gtest.h>

#include <string>

#include "util/directory_listing.h"

namespace kv {
namespace {

TEST(ChartColours, DefaultsFromTheSystemColours) {
    ChartColours c;
    c.SetDefaults();
    // The expected values are those the default port answers for the window text, window and
    // tooltip background colours.
    EXPECT_EQ(c.colours[ChartColours::kPen], 0xFF000000u);                 // window text, black
    EXPECT_EQ(c.colours[ChartColours::kDrawingBackground], 0xFFFFFFFFu);   // window, white
    EXPECT_EQ(c.colours[ChartColours::kTooltipBackground], 0xAAFFFFE1u);   // 0x00E1FFFF as ARGB
    EXPECT_EQ(c.colours[ChartColours::kSignFirst + 11], 0x640000FBu);
    EXPECT_EQ(c.penWidth, 1.0f);
    EXPECT_EQ(std::u16string(c.backgroundImage),
              std::u16string(GetProgramFolder().GetBuffer()) + u"/images/fond_cdc.jpg");
    EXPECT_EQ(SystemColourToArgb(0x00332211, 0x40), 0x40112233u);
}

TEST(ChartColours, StarColoursBySpectralClass) {
    ChartColours c;
    c.SetDefaults();
    const struct {
        const char16_t* spectrum;
        uint32_t colour;
    } cases[] = {{u" k5iii ", 0xFFFF8000}, {u"", 0x00FFFFFF}, {u"X", 0x00FFFFFF}, {u"Ap", 0xFFFFFFFF},
                 {u"B8", 0xFF00FFFF}, {u"   ", 0x00FFFFFF}};
    // A leading blank and lower case still find class K. An empty, blank or unknown text gets the
    // white with zero alpha.
    for (const auto& k : cases) EXPECT_EQ(c.GetStarColour(TextString(k.spectrum)), k.colour) << "spectrum";
    EXPECT_EQ(c.GetStarColour(TextString()), 0x00FFFFFFu);

    ChartColours d = c;
    d.SetStarColour(TextString(u"m2"), 0x12345678);
    EXPECT_EQ(d.GetStarColour(TextString(u"M")), 0x12345678u);
    EXPECT_FALSE(d.Equals(c));
    d = c;
    // An unknown class leaves every slot as it was, so the copy still equals the original.
    d.SetStarColour(TextString(u"Z"), 0x12345678);
    EXPECT_TRUE(d.Equals(c));
}

}  // namespace
}  // namespace kv
