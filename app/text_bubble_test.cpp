#include "app/text_bubble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/drawing_view_test_support.h"
#include "drawing/drawing_test_support.h"
#include "platform/wx/wx_ports.h"
#include "platform/wx/wx_text.h"

namespace kv {
namespace {

using testing_support::BufferPixel;
using testing_support::MagickPixel;
using testing_support::PixelOf;
using testing_support::SendMouse;
using test::ColourDistance;
using test::Over;

// A zone whose centre lies in no other zone, among those the filter takes; -1 when none.
template <typename Filter>
int ZoneAlone(const HoverZoneList& zones, Filter take) {
    for (int i = 0; i < zones.Count(); ++i) {
        const HoverZone& zone = zones.At(i);
        if (!take(zone)) continue;
        int holding = 0;
        for (int j = 0; j < zones.Count(); ++j) {
            holding += zones.At(j).Contains(zone.centreX, zone.centreY) ? 1 : 0;
        }
        if (holding == 1) return i;
    }
    return -1;
}

class TextBubbleTest : public testing_support::DrawingViewTest {
  protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        view = OpenWheel(inner);
        ASSERT_TRUE(view && view->HoverZones());
    }
    // A zone of the test's own, at a place of the window at zoom 1.
    HoverZone& AddZone(const char16_t* text, float x, float y, float radius = 8.0f) {
        EXPECT_TRUE(view->HoverZones()->Append(HoverZone(TextString(text), x, y, radius)));
        return view->HoverZones()->At(view->HoverZones()->Count() - 1);
    }
    void Move(int x, int y) {
        SendMouse(view, wxEVT_MOTION, x, y);
        gui_test::Pump(50);
    }

    TWAstroCarte* view = nullptr;
};

TEST_F(TextBubbleTest, ThePointerAtAZoneCentreOpensItsBubble) {
    const HoverZoneList& zones = *view->HoverZones();
    const int alone = ZoneAlone(zones, [](const HoverZone&) { return true; });
    ASSERT_GE(alone, 0);
    const HoverZone& zone = zones.At(alone);
    Move(static_cast<int>(zone.centreX), static_cast<int>(zone.centreY));
    const auto bubbles = BubblesOf(view);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->Text(), platform::ToWx(std::u16string(zone.text.View())));
    EXPECT_EQ(zone.Bubble(), bubbles[0]);
    EXPECT_EQ(zone.open, 1);

    // Leaving the zone closes the bubble that is not pinned.
    Move(1, 1);
    EXPECT_TRUE(BubblesOf(view).empty());
    EXPECT_EQ(zone.open, 0);
    EXPECT_EQ(zone.Bubble(), nullptr);
}

TEST_F(TextBubbleTest, TwoZonesOpenTwoBubblesTheSecondTenPixelsOnAndAPinnedOneStays) {
    HoverZone& first = AddZone(u"Première zone", 60.0f, 70.0f);
    HoverZone& second = AddZone(u"Seconde zone\nsur deux lignes", 62.0f, 70.0f);
    Move(61, 70);
    auto bubbles = BubblesOf(view);
    ASSERT_EQ(bubbles.size(), 2u);
    EXPECT_EQ(first.Bubble(), bubbles[0]);
    EXPECT_EQ(second.Bubble(), bubbles[1]);
    EXPECT_EQ(bubbles[0]->GetPosition(), wxPoint(60 - 3, 70 - 3));
    EXPECT_EQ(bubbles[1]->GetPosition(), wxPoint(62 + 10 - 3, 70 + 10 - 3));
    EXPECT_GT(bubbles[1]->GetSize().y, bubbles[0]->GetSize().y);  // two lines

    // Two right clicks leave the flag as it was; a left click pins.
    TWBulleTexte* pinned = bubbles[0];
    SendMouse(pinned, wxEVT_RIGHT_DOWN, 2, 2);
    EXPECT_EQ(first.keep, 1);
    SendMouse(pinned, wxEVT_RIGHT_DOWN, 2, 2);
    EXPECT_EQ(first.keep, 0);
    SendMouse(pinned, wxEVT_LEFT_DOWN, 2, 2, true);
    EXPECT_EQ(first.keep, 1);
    // Dragged with the left button, it follows the pointer.
    SendMouse(pinned, wxEVT_MOTION, 22, 12, true);
    EXPECT_EQ(pinned->GetPosition(), wxPoint(57 + 20, 67 + 10));
    SendMouse(pinned, wxEVT_LEFT_UP, 22, 12);
    EXPECT_FALSE(pinned->HasCapture());

    Move(400, 1);
    bubbles = BubblesOf(view);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0], pinned);
    EXPECT_EQ(second.Bubble(), nullptr);
    gui_test::SaveScreenshot(view, "pinned_bubble");

    // A zoom redraws: the zones go, the pinned bubble stays without its zone.
    Send(view, platform::WM_VIEW_ZOOM, 0, 2);
    Paint(view);
    bubbles = BubblesOf(view);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->Zone(), nullptr);
    // A right click closes a bubble that has no zone.
    SendMouse(bubbles[0], wxEVT_RIGHT_DOWN, 2, 2);
    gui_test::Pump(50);
    EXPECT_TRUE(BubblesOf(view).empty());
}

TEST_F(TextBubbleTest, ABubbleStaysInsideTheWindow) {
    const wxSize client = view->GetClientSize();
    AddZone(u"Un texte assez long pour déborder de la fenêtre", float(client.x - 4), 80.0f);
    Move(client.x - 4, 80);
    const auto bubbles = BubblesOf(view);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->GetRect().GetRight() + 1, client.x);
    EXPECT_EQ(bubbles[0]->GetPosition().y, 80 - 3);
}

TEST_F(TextBubbleTest, ATranslucentBackgroundShowsTheDrawingThrough) {
    const wxSize client = view->GetClientSize();
    const int x = 40, y = client.y - 60;
    // A spot the wheel leaves to the background.
    ASSERT_EQ(BufferPixel(view->BackBuffer(), x, y), kBackground & 0xFFFFFF);
    const uint32_t drawing = kBackground & 0xFFFFFF;
    for (const uint32_t alpha : {0x80u, 0xFFu}) {
        Options().colours.colours[ChartColours::kTooltipBackground] = (alpha << 24) | 0xFFE000;
        HoverZone& zone = AddZone(u"                    x", float(x), float(y));
        Move(x, y);
        ASSERT_NE(zone.Bubble(), nullptr);
        auto* bubble = static_cast<TWBulleTexte*>(zone.Bubble());
        Paint(bubble);
        const std::string shot =
            gui_test::SaveScreenshot(bubble, alpha == 0xFF ? "opaque_bubble" : "translucent_bubble");
        const uint32_t seen = MagickPixel(shot, 3, bubble->GetSize().y / 2);
        for (const int shift : {16, 8, 0}) {
            const int under = (drawing >> shift) & 0xFF, over = (0xFFE000 >> shift) & 0xFF;
            const int got = (seen >> shift) & 0xFF;
            if (alpha == 0xFF) {
                EXPECT_EQ(got, over) << shift;
            } else if (under != over) {
                EXPECT_GT(got, std::min(under, over)) << shift;
                EXPECT_LT(got, std::max(under, over)) << shift;
            }
        }
        Move(1, 1);
        ASSERT_TRUE(BubblesOf(view).empty());
        view->HoverZones()->Clear();
    }
}

// WCAG's relative luminance of an 0xRRGGBB colour, and the contrast ratio of two.
double Luminance(uint32_t rgb) {
    double sum = 0.0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double c = ((rgb >> (16 - 8 * i)) & 0xFF) / 255.0;
        sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}
double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The options a first start writes on this desktop: the defaults as the wx port reads the
// theme's colours (the fixture's own drawing colours go too).
class FirstStartBubbleTest : public testing_support::DrawingViewTest {
  protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        platform::WxSystemValues desktop;
        platform::SetSystemValuesPort(&desktop);
        Options().SetDefaults();
        platform::SetSystemValuesPort(nullptr);
        view = OpenWheel(inner);
        ASSERT_TRUE(view && view->HoverZones());
    }

    TWAstroCarte* view = nullptr;
};

// A body's bubble with the default colours: its text reads at 4.5:1 at least against the box
// behind it, and lies inside the frame and a margin of 3 pixels.
TEST_F(FirstStartBubbleTest, ABodysBubbleIsReadableAndHoldsItsTextInsideItsMargin) {
    // WCAG's own figures: black on white, and the lightest grey that passes on white.
    ASSERT_NEAR(Contrast(0x000000, 0xFFFFFF), 21.0, 1e-9);
    ASSERT_NEAR(Contrast(0x767676, 0xFFFFFF), 4.54, 0.005);

    static constexpr std::u16string_view kBodies[] = {u"Soleil ", u"Lune ",    u"Mercure ",
                                                      u"Vénus ",  u"Mars ",    u"Jupiter ",
                                                      u"Saturne "};
    const HoverZoneList& zones = *view->HoverZones();
    const int alone = ZoneAlone(zones, [](const HoverZone& zone) {
        const std::u16string_view text = zone.text.View();
        return std::any_of(std::begin(kBodies), std::end(kBodies),
                           [&](std::u16string_view body) { return text.substr(0, body.size()) == body; });
    });
    ASSERT_GE(alone, 0);
    const HoverZone& zone = zones.At(alone);
    SendMouse(view, wxEVT_MOTION, static_cast<int>(zone.centreX), static_cast<int>(zone.centreY));
    gui_test::Pump(50);
    ASSERT_NE(zone.Bubble(), nullptr);
    auto* bubble = static_cast<TWBulleTexte*>(zone.Bubble());
    ASSERT_NE(bubble->Text().Find(wxS("\n")), wxNOT_FOUND);  // two lines
    Paint(bubble);
    gui_test::SaveScreenshot(view, "first_start_wheel");
    const std::string shot = gui_test::SaveScreenshot(bubble, "first_start_bubble");
    wxImage seen;
    ASSERT_TRUE(seen.LoadFile(shot, wxBITMAP_TYPE_PNG));
    const wxSize size = bubble->GetSize();
    ASSERT_EQ(seen.GetSize(), size);

    const uint32_t background = Options().colours.colours[ChartColours::kTooltipBackground];
    const uint32_t text =
        SystemColourToArgb(Options().fonts.fonts[FontSettings::kTooltip].colour, 0xFF) & 0xFFFFFF;
    const wxImage drawing = view->BackBuffer()->ConvertToImage();
    const wxPoint place = bubble->GetPosition();  // the view is not scrolled
    constexpr int kTolerance = 24;  // per channel
    constexpr int kInset = 1 + 3;   // the frame and the margin
    // Ink: a pixel inside the frame that is not the box's background over the drawing.
    // Strokes: ink of the text's colour, where a glyph covers the pixel.
    int frameOff = 0, inkInMargin = 0, strokes = 0, unreadable = 0;
    wxRect ink;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const uint32_t pixel = PixelOf(seen, x, y);
            if (x == 0 || y == 0 || x == size.x - 1 || y == size.y - 1) {
                frameOff += ColourDistance(pixel, text) > kTolerance ? 1 : 0;
                continue;
            }
            const uint32_t box = Over(background, PixelOf(drawing, place.x + x, place.y + y));
            if (ColourDistance(pixel, box) <= kTolerance) continue;
            ink = ink.IsEmpty() ? wxRect(x, y, 1, 1) : ink.Union(wxRect(x, y, 1, 1));
            if (x < kInset || y < kInset || x >= size.x - kInset || y >= size.y - kInset) ++inkInMargin;
            if (ColourDistance(pixel, text) <= kTolerance) {
                ++strokes;
                unreadable += Contrast(pixel, box) < 4.5 ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(frameOff, 0);  // a whole frame in the text's colour
    EXPECT_EQ(inkInMargin, 0) << "ink " << ink.x << "," << ink.y << " " << ink.width << "x"
                              << ink.height << " in " << size.x << "x" << size.y;
    EXPECT_GE(strokes, 200);  // a whole text's strokes, at 8 points
    EXPECT_EQ(unreadable, 0) << "of " << strokes << ", text " << std::hex << text << " on "
                             << background;
    // The box fits its text: no more than a few pixels beyond the margin.
    EXPECT_LE(ink.GetLeft() - kInset, 5);
    EXPECT_LE(ink.GetTop() - kInset, 5);
    EXPECT_LE(size.x - kInset - 1 - ink.GetRight(), 5);
    EXPECT_LE(size.y - kInset - 1 - ink.GetBottom(), 5);
}

}  // namespace
}  // namespace kv
