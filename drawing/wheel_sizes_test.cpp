// Wheels of every size a window or a page may ask for: each layout, with every ring, the
// information block, the stars and both kinds of aspects, draws whole at every width from 100
// to 1600 pixels, and a ring too narrow for its glyphs still draws its sectors.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "drawing/wheel_test_support.h"
#include "drawing/zodiac_rings.h"
#include "platform/scoped_system_values.h"

namespace kv {
namespace {

using test::ColourDistance;
using test::Over;
using test::Pixel;

// A screen of 600 x 480 whose sixth, 100 x 80, lets the smallest wheels through; everything
// else as the default port gives it.
class SmallScreen final : public platform::ScopedSystemValues {
  public:
    platform::ScreenRect WorkArea() override { return {0, 0, 600, 480}; }
};

// Drawn on in one pass: each thread loads the fonts of a new size for itself, so two bands
// would take twice as long.
class OnePassCanvas final : public Canvas {
  public:
    explicit OnePassCanvas(wxImage& image)
        : Canvas(std::unique_ptr<wxGraphicsContext>(wxGraphicsContext::Create(image)),
                 platform::GetSystemValuesPort().PixelsPerInchY()) {}
};

class WheelSizes : public test::WheelTest {
  protected:
    void SetUp() override {
        WheelTest::SetUp();
        natal = AddChart();
        progressed = AddChart(u"Durand", u"Élise", DateTime(2000, 1, 31, 12, 0, 0.0));
        aspects = std::make_unique<AspectList>();
        MakeDefaultAspects(aspects.get());
        hinduAspects = CreateDefaultHinduAspects();
        stars = test::SampleStars(60);
        // The defaults show every ring, the information block and the stars; the Hindu
        // aspects are added to the Western ones.
        DisplaySettings& d = Options().display;
        d.bodyAspectSets[DisplaySettings::kHindu] = d.bodyAspectSets[DisplaySettings::kWestern];
        d.houseAspectSets[DisplaySettings::kHindu] = d.houseAspectSets[DisplaySettings::kWestern];
    }

    int natal = -1;
    int progressed = -1;
};

// Each width once in each layout, the target square, twice as high or about three quarters as
// high in turn: the wheel's size follows the width or the height, with the information block
// beside or above it. The three layouts of one size share the fonts loaded for it. Only the top
// rows are kept: a refused call sets the status wherever it lies.
TEST_F(WheelSizes, EveryLayoutDrawsWholeAtEveryWidth) {
    constexpr int kRows = 16;
    const struct {
        const char* name;
        uint8_t zodiac;
        bool external;
    } layouts[] = {{"single wheel", 1, false},
                   {"double wheel without external chart", 0, false},
                   {"double wheel with external chart", 1, true}};
    SmallScreen screen;
    for (int width = 100; width <= 1600; ++width) {
        const int shape = width % 3;
        const int height = shape == 0 ? width : shape == 1 ? 2 * width : 3 * width / 4 + 25;
        for (const auto& layout : layouts) {
            SCOPED_TRACE(::testing::Message() << layout.name << ", " << width << " x " << height);
            Options().astrology.zodiac = layout.zodiac;
            std::unique_ptr<HoverZoneList> zones;
            wxImage image = test::BlankImage(width, kRows);
            OnePassCanvas canvas(image);
            Draw(canvas, width, height, natal, layout.external ? progressed : -1, &zones);
            ASSERT_EQ(canvas.LastStatus(), Canvas::Status::Ok);
            ASSERT_TRUE(zones);
            ASSERT_GT(zones->Count(), 100);
            for (int i = 0; i < zones->Count(); ++i)
                ASSERT_GT(zones->At(i).radius, 0.0f) << zones->At(i).text.ToUtf8();
        }
    }
}

// Glyphs of half the ring's width less 2: a ring 3 wide leaves them no room. Its sectors are
// still filled in their colours; it draws no glyph and offers no zone.
TEST_F(WheelSizes, NakshatraRingTooNarrowForItsGlyphsDrawsItsSectors) {
    const WheelSettings settings = WheelSettings::Of(Options());
    const uint32_t background = Background();
    for (const double width : {3.0, 5.0}) {
        SCOPED_TRACE(width);
        HoverZoneList zones;
        Canvas::Status status = Canvas::Status::GenericError;
        const wxImage image = test::DrawImage(
            200, 200,
            [&](Canvas& canvas) {
                canvas.FillRectangle(Options().colours.colours[ChartColours::kDrawingBackground], 0,
                                     0, 200, 200);
                const WheelFrame frame{canvas, nullptr, 100.0, 100.0, 1, 0.0};
                DrawNakshatraRing(frame, settings, Ring{90.0, width}, &zones);
            },
            &status);
        EXPECT_EQ(status, Canvas::Status::Ok);
        EXPECT_EQ(zones.Count(), width > 4.0 ? NakshatraTable::kCount : 0);
        // The first nakshatra's sector, across the ring at 5 degrees, clear of its glyph.
        const double a = 5.0 * kPi / 180.0, r = 90.0 - width / 2.0;
        const uint32_t colour = Options().nakshatras.Get(0).colour;
        EXPECT_LE(ColourDistance(Pixel(image, 100.0 + r * std::cos(a), 100.0 - r * std::sin(a)),
                                 Over(colour, background)),
                  3);
    }
}

}  // namespace
}  // namespace kv
