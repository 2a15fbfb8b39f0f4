#pragma once

// For the tests of the drawing views: mouse events sent straight to a window, pixels of a
// back buffer, and pixels of a screenshot read back by ImageMagick.

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/image.h>
#include <wx/window.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/chart_windows.h"
#include "app/child_test_fixture.h"
#include "app/text_bubble.h"
#include "app/wheel_view.h"
#include "settings/options_record.h"
#include "util/file_test_support.h"

namespace kv::testing_support {

// 0xRRGGBB.
inline uint32_t PixelOf(const wxImage& image, int x, int y) {
    return (uint32_t(image.GetRed(x, y)) << 16) | (uint32_t(image.GetGreen(x, y)) << 8) |
           image.GetBlue(x, y);
}

inline uint32_t BufferPixel(const wxBitmap* buffer, int x, int y) {
    if (buffer == nullptr) return 0xFFFFFFFF;
    return PixelOf(buffer->ConvertToImage(), x, y);
}

// The pixel of a PNG as ImageMagick reads it, 0xRRGGBB; 0xFFFFFFFF when it cannot.
inline uint32_t MagickPixel(const std::string& png, int x, int y) {
    const std::string at = "p{" + std::to_string(x) + "," + std::to_string(y) + "}";
    const std::string text = test::RunCommand(
        "convert '" + png + "' -format '%[fx:int(255*" + at + ".r+0.5)] %[fx:int(255*" + at +
        ".g+0.5)] %[fx:int(255*" + at + ".b+0.5)]' info:");
    unsigned r = 0, g = 0, b = 0;
    if (std::sscanf(text.c_str(), "%u %u %u", &r, &g, &b) != 3) return 0xFFFFFFFF;
    return (r << 16) | (g << 8) | b;
}

// A mouse event as the window would get it, at (x, y) of its client area.
inline void SendMouse(wxWindow* window, wxEventType type, int x, int y, bool leftDown = false) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.m_leftDown = leftDown;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// Children of the frame's store and an open wheel, painted as the screen shows them.
class DrawingViewTest : public ChildTest {
  protected:
    static constexpr uint32_t kBackground = 0xFF2040C0;  // drawing background, colour 13

    void SetUp() override {
        ChildTest::SetUp();
        Options().colours.colours[ChartColours::kDrawingBackground] = kBackground;
        Options().colours.backgroundImage[0] = 0;
        inner = AddChart(u"Intérieur", 0, u"Anne");
    }
    OptionsRecord& Options() { return *app->OptionsHolder().get(); }
    TWAstroCarte* OpenWheel(int internal, int external = -1) {
        TMDIKelvoraChild* child = OpenWheelWindow(*frame, internal, external);
        if (child == nullptr) return nullptr;
        auto* view = dynamic_cast<TWAstroCarte*>(child->View());
        if (view != nullptr) Paint(view);
        return view;
    }
    static void Paint(wxWindow* view) {
        view->Refresh();
        view->Update();
        gui_test::Pump(100);
    }
    static void Send(wxWindow* view, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        platform::WindowMessageEvent event(message, wParam, lParam);
        view->GetEventHandler()->ProcessEvent(event);
        gui_test::Pump(50);
    }
    static std::vector<TWBulleTexte*> BubblesOf(wxWindow* view) {
        std::vector<TWBulleTexte*> bubbles;
        for (wxWindow* child : view->GetChildren()) {
            if (auto* bubble = dynamic_cast<TWBulleTexte*>(child)) bubbles.push_back(bubble);
        }
        return bubbles;
    }

    int inner = -1;
};

}  // namespace kv::testing_support
