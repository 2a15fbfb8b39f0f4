#include "app/text_bubble.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/drawing_view_test_support.h"
#include "platform/wx/wx_text.h"

namespace kv {
namespace {

using testing_support::BufferPixel;
using testing_support::MagickPixel;
using testing_support::SendMouse;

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
    // A zone whose centre lies in no other zone.
    int alone = -1;
    for (int i = 0; i < zones.Count() && alone < 0; ++i) {
        const HoverZone& zone = zones.At(i);
        int holding = 0;
        for (int j = 0; j < zones.Count(); ++j) {
            holding += zones.At(j).Contains(zone.centreX, zone.centreY) ? 1 : 0;
        }
        if (holding == 1) alone = i;
    }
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

}  // namespace
}  // namespace kv
