/*
 * Tests for the wheel view TWAstroCarte, run on the DrawingViewTest fixture, which opens wheels
 * for its charts inside a frame. Each test opens a single wheel through OpenWheel, or a double
 * wheel by giving a second chart from AddChart. It then checks the back buffer's size and pixels,
 * the hover zones, and the drawing count after messages sent with Send and drawn with Paint. Other
 * tests cover the drag and scroll offsets under zoom, and saving through the real save dialog
 * driven by xdotool. Options() is changed before OpenWheel, so the first drawing already uses the
 * new settings.
 */
#include "app/wheel_view.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/chart_windows.h"
#include "app/drawing_view_test_support.h"
#include "app/mdi_client.h"
#include "platform/wx/wx_ports.h"
#include "settings/options_record.h"
#include "util/code_page.h"

namespace kv {
namespace {

using testing_support::BufferPixel;
using testing_support::PixelOf;
using testing_support::SendMouse;

using WheelViewTest = testing_support::DrawingViewTest;

TEST_F(WheelViewTest, SingleAndDoubleWheelsDrawOverTheBackgroundColour) {
    TWAstroCarte* single = OpenWheel(inner);
    ASSERT_TRUE(single);
    ASSERT_TRUE(single->BackBuffer());
    EXPECT_EQ(single->BackBuffer()->GetSize(), single->GetClientSize());
    // BufferPixel's result is compared with the low 24 bits of kBackground, the colour with its
    // top byte dropped.
    EXPECT_EQ(BufferPixel(single->BackBuffer(), 1, 1), kBackground & 0xFFFFFF);
    ASSERT_TRUE(single->HoverZones());
    // The zones are recorded while the wheel is drawn, so a drawn wheel has at least one.
    EXPECT_GT(single->HoverZones()->Count(), 0);
    EXPECT_EQ(single->GetLabel(), wxS("Intérieur"));
    gui_test::SaveScreenshot(frame, "single_wheel");

    // The returned index becomes the outer chart of the double wheel opened on the next line.
    const int outer = AddChart(u"Extérieur");
    TWAstroCarte* both = OpenWheel(inner, outer);
    ASSERT_TRUE(both && both->BackBuffer());
    EXPECT_EQ(both->External(), outer);
    gui_test::SaveScreenshot(frame, "double_wheel");
}

// A wheel whose page another window covers gives its buffer back and draws again when its
// page is shown: many open charts must not hold a window-sized bitmap each.
TEST_F(WheelViewTest, AHiddenPageGivesItsBufferBackAndDrawsAgainWhenShown) {
    TWAstroCarte* wheel = OpenWheel(inner);
    ASSERT_TRUE(wheel && wheel->BackBuffer());
    // The count is kept so that showing the page again can be required to add exactly one drawing.
    const int drawings = wheel->DrawingCount();
    // The results window takes the selected page of the MDI client and hides the wheel's page.
    OpenResultsWindow(*frame, inner);
    gui_test::Pump();
    EXPECT_FALSE(wheel->IsShownOnScreen());
    EXPECT_EQ(wheel->BackBuffer(), nullptr);
    MDIFPClient* client = frame->Client();
    // The page holding the wheel is its parent window, so that page is selected to show the wheel
    // again.
    client->SetSelection(client->GetPageIndex(wheel->GetParent()));
    // The buffer comes back only after pending events run, so the test pumps until it exists.
    ASSERT_TRUE(gui_test::PumpUntil([wheel] { return wheel->BackBuffer() != nullptr; }));
    EXPECT_EQ(wheel->DrawingCount(), drawings + 1);
    EXPECT_EQ(BufferPixel(wheel->BackBuffer(), 1, 1), kBackground & 0xFFFFFF);
}

TEST_F(WheelViewTest, TheBackgroundImageIsTiledFromTheBufferCorner) {
    const std::filesystem::path png = folder.Root() / "fond.png";
    // Four distinct colours make any shift in the tiling visible as a mismatch.
    wxImage tile(2, 2);
    tile.SetRGB(0, 0, 255, 0, 0);
    tile.SetRGB(1, 0, 0, 255, 0);
    tile.SetRGB(0, 1, 0, 0, 255);
    tile.SetRGB(1, 1, 255, 255, 0);
    ASSERT_TRUE(tile.SaveFile(png.string(), wxBITMAP_TYPE_PNG));
    const std::u16string path = Utf8ToUtf16(png.string());
    // backgroundImage is a char16_t array: the UTF-16 path is copied into it, then ended with a
    // zero unit.
    std::copy(path.begin(), path.end(), Options().colours.backgroundImage);
    Options().colours.backgroundImage[path.size()] = 0;

    TWAstroCarte* view = OpenWheel(inner);
    ASSERT_TRUE(view && view->BackBuffer());
    const wxImage drawn = view->BackBuffer()->ConvertToImage();
    // Pixel (x, y) of the buffer must equal tile pixel (x % 2, y % 2). For example, (3, 2) maps to
    // (1, 0), the green one, which shows the tiling starts at the buffer's corner.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(PixelOf(drawn, x, y), PixelOf(tile, x % 2, y % 2)) << x << "," << y;
        }
    }
}

// A redraw goes into the last drawing's bitmap: over a translucent background it must give
// the first drawing's pixels, not the two drawings blended.
TEST_F(WheelViewTest, ARedrawOverATranslucentBackgroundGivesTheFirstDrawingsPixels) {
    // A translucent drawing background, as the test name calls it, so the first buffer must carry
    // an alpha plane.
    Options().colours.colours[ChartColours::kDrawingBackground] = 0x602040C0;
    TWAstroCarte* view = OpenWheel(inner);
    ASSERT_TRUE(view && view->BackBuffer());
    const wxImage first = view->BackBuffer()->ConvertToImage();
    ASSERT_TRUE(first.HasAlpha());
    const int drawings = view->DrawingCount();
    // Drawings with Rebuild is one of the refreshes that redraws, as the table in the next test
    // lists.
    Send(view, platform::WM_VIEW_REFRESH, platform::kRefreshDrawings, platform::kRefreshRebuild);
    Paint(view);
    ASSERT_EQ(view->DrawingCount(), drawings + 1);
    const wxImage again = view->BackBuffer()->ConvertToImage();
    ASSERT_TRUE(again.HasAlpha() && again.GetSize() == first.GetSize());
    // wxImage keeps 3 colour bytes per pixel and a separate plane of 1 alpha byte per pixel, hence
    // pixels * 3 and pixels below.
    const size_t pixels = size_t(first.GetWidth()) * size_t(first.GetHeight());
    // Any blend of the second drawing over the first would change these bytes.
    EXPECT_EQ(std::memcmp(first.GetData(), again.GetData(), pixels * 3), 0);
    EXPECT_EQ(std::memcmp(first.GetAlpha(), again.GetAlpha(), pixels), 0);
}

TEST_F(WheelViewTest, AnotherDrawingTypeDrawsNothingAndRecordsNoZones) {
    // With drawingType 1 the centre pixel stays the background colour and no zones are recorded.
    Options().display.drawingType = 1;
    TWAstroCarte* view = OpenWheel(inner);
    ASSERT_TRUE(view && view->BackBuffer());
    const wxSize size = view->BackBuffer()->GetSize();
    EXPECT_EQ(BufferPixel(view->BackBuffer(), size.x / 2, size.y / 2), kBackground & 0xFFFFFF);
    // Either no zone list at all or an empty one passes.
    EXPECT_TRUE(view->HoverZones() == nullptr || view->HoverZones()->Count() == 0);
}

TEST_F(WheelViewTest, OnlyDrawingRefreshesAndRedrawsDrawAgain) {
    TWAstroCarte* view = OpenWheel(inner);
    ASSERT_TRUE(view);
    using namespace platform;
    // Each case gives a message, its two parameters, and whether a Paint after it must add exactly
    // one drawing.
    const struct {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
        bool redraws;
    } cases[] = {
        {WM_VIEW_REFRESH, kRefreshResultsText, kRefreshRebuild, false},
        {WM_VIEW_REFRESH, kRefreshDrawings, kRefreshRebuild, true},
        {WM_VIEW_REFRESH, kRefreshDrawings, kRefreshStyles, true},
        {WM_VIEW_SET_INTERNAL_INDEX, 0, inner, false},
        {WM_VIEW_SET_EXTERNAL_INDEX, 0, -1, false},
        {WM_VIEW_ZOOM, 0, 0, false},
        {WM_VIEW_ZOOM, 0, -1, false},
        {WM_CHART_SAVED, 0, 0, false},
    };
    // The cases run in order on the same view. The zoom messages with 0 and -1 must leave the zoom
    // at 1.0, which is checked after the loop.
    for (const auto& c : cases) {
        const int before = view->DrawingCount();
        Send(view, c.message, c.wParam, c.lParam);
        Paint(view);
        // The failing case is printed in hex so it can be found in the table.
        EXPECT_EQ(view->DrawingCount(), before + (c.redraws ? 1 : 0))
            << std::hex << c.message << " " << c.wParam << " " << c.lParam;
    }
    EXPECT_EQ(view->Zoom(), 1.0);
}

TEST_F(WheelViewTest, ADragStopsAtTheBufferEdgeAndTheWindowShowsThatPixel) {
    TWAstroCarte* view = OpenWheel(inner);
    ASSERT_TRUE(view);
    const wxSize window = view->GetSize();

    // At x1 a press neither captures the mouse nor moves the drawing.
    SendMouse(view, wxEVT_LEFT_DOWN, 100, 100, true);
    // At zoom 1 there is nothing to scroll, so a press does not capture the mouse.
    EXPECT_FALSE(view->HasCapture());
    SendMouse(view, wxEVT_MOTION, 50, 50, true);
    SendMouse(view, wxEVT_LEFT_UP, 50, 50);
    EXPECT_EQ(view->OffsetX(), 0.0f);

    // Zoom 2 makes the buffer twice the client size. For example, a 600x400 client gives a
    // 1200x800 buffer, and both scroll bars appear.
    Send(view, platform::WM_VIEW_ZOOM, 0, 2);
    Paint(view);
    const wxSize client = view->GetClientSize();
    EXPECT_LT(client.x, window.x);  // both scroll bars take room
    EXPECT_LT(client.y, window.y);
    ASSERT_TRUE(view->BackBuffer());
    const wxSize buffer = view->BackBuffer()->GetSize();
    EXPECT_EQ(buffer, wxSize(2 * client.x, 2 * client.y));

    SendMouse(view, wxEVT_LEFT_DOWN, 100, 100, true);
    EXPECT_TRUE(view->HasCapture());
    // A drag of 5000 pixels up and left goes far past the buffer. The offset stops at the buffer
    // size minus the client size, which is 600 by 400 in the example above.
    SendMouse(view, wxEVT_MOTION, 100 - 5000, 100 - 5000, true);
    EXPECT_EQ(view->OffsetX(), float(buffer.x - client.x));
    EXPECT_EQ(view->OffsetY(), float(buffer.y - client.y));
    SendMouse(view, wxEVT_LEFT_UP, 100 - 5000, 100 - 5000);
    EXPECT_FALSE(view->HasCapture());
    Paint(view);
    // After the paint, both scroll bars sit at the end of their ranges, matching the clamped
    // offset.
    EXPECT_EQ(view->ScrollX(), TWAstroCarte::kScrollRangeX);
    EXPECT_EQ(view->ScrollY(), TWAstroCarte::kScrollRangeY);
    EXPECT_EQ(view->OffsetX(), float(buffer.x - client.x));

    // The saved screenshot shows the window, so screen pixel (d, d) must be buffer pixel (offset +
    // d, offset + d).
    const std::string shot = gui_test::SaveScreenshot(view, "dragged_to_the_corner");
    ASSERT_FALSE(shot.empty());
    wxImage screen(shot, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(screen.IsOk() && view->BackBuffer());
    const wxImage drawn = view->BackBuffer()->ConvertToImage();
    // A few pixels along the diagonal: the buffer's far corner stands at the window's origin.
    for (int d : {0, client.y / 3, client.y - 1}) {
        EXPECT_EQ(PixelOf(screen, d, d),
                  PixelOf(drawn, buffer.x - client.x + d, buffer.y - client.y + d))
            << d;
    }

    // Back at zoom 1 the scroll bars go, the client fills the window again, and the offset returns
    // to 0.
    Send(view, platform::WM_VIEW_ZOOM, 0, 1);
    Paint(view);
    EXPECT_EQ(view->GetClientSize(), window);
    EXPECT_EQ(view->OffsetX(), 0.0f);
}

// The real save dialog, used from outside as a user would: the proposal accepted as it stands
// with each filter chosen in turn (the mouse wheel over the filter list) writes the drawing in
// that format, named after the chart's file, beside it. A double wheel's name holds both
// charts' names, one of them with a dot of its own.
TEST_F(WheelViewTest, ASavedChartsWheelSavesUnderTheProposedNameWithEachFilter) {
    // The chart file and every image written from it share this folder, which is listed at the
    // end.
    const std::filesystem::path charts = folder.Root() / "horoscopes";
    std::filesystem::create_directories(charts);
    // The chart is saved to a file and given that path, so the proposed image name comes from the
    // file's name.
    const int saved = AddChart(u"Essai", ChartStoreEntry::kModified, u"Berlin");
    const std::filesystem::path chartFile = charts / "Essai_Berlin.xml";
    ChartStoreEntry* entry = Store().GetEntry(saved);
    ASSERT_TRUE(entry->Chart().SaveToFile(TextString::FromUtf8(chartFile.string())));
    entry->SetPath(TextString::FromUtf8(chartFile.string()));
    const int other = AddChart(u"M. Autre");

    // The real wx dialog port replaces the test port. Installed's destructor puts the test port
    // back even when an ASSERT leaves the test early.
    platform::WxDialogPort dialogs;
    const struct Installed {
        explicit Installed(platform::DialogPort* port) { platform::SetDialogPort(port); }
        ~Installed() { platform::SetDialogPort(&gui_test::Dialogs()); }
    } installed(&dialogs);
    const struct {
        int external;
        int filter;  // 0-based, as many turns of the wheel
        const char* shot;
        const char* written;
        wxBitmapType type;
    } cases[] = {
        {-1, 0, "save_image_bmp", "Essai_Berlin.bmp", wxBITMAP_TYPE_BMP},
        {-1, 1, "save_image_jpeg", "Essai_Berlin.jpg", wxBITMAP_TYPE_JPEG},
        {-1, 2, "save_image_gif", "Essai_Berlin.gif", wxBITMAP_TYPE_GIF},
        {-1, 3, "save_image_png", "Essai_Berlin.png", wxBITMAP_TYPE_PNG},
        {other, 3, "save_image_double", "Interne Essai_Berlin-Externe M. Autre.png",
         wxBITMAP_TYPE_PNG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        TWAstroCarte* wheel = OpenWheel(saved, c.external);
        ASSERT_TRUE(wheel && wheel->BackBuffer());
        const std::string shot =
            std::string(KV_BIN_DIR "/../screenshots/WheelViewTest_") + c.shot + ".png";
        // Away from the list afterwards: its tooltip would cover the buttons in the picture.
        const std::string turns =
            c.filter == 0 ? ""
                          : "xdotool mousemove $((X + WIDTH - 80)) $((Y + HEIGHT - 70)) click "
                            "--repeat " +
                                std::to_string(c.filter) +
                                " --delay 150 5 mousemove $((X + 10)) $((Y + HEIGHT - 10)); ";
        std::string seen;
        // Send blocks in the modal dialog, so a second thread plays the user. It waits up to 20 s
        // for the "Save Image" window, scrolls the filter list c.filter times (button 5), captures
        // the window, prints its title, and presses Return.
        std::thread user([&] {
            seen = test::RunCommand(
                "w=$(timeout 20 xdotool search --sync --onlyvisible --name '^Save Image$' | "
                "head -1); [ -n \"$w\" ] || exit 1; sleep 1; "
                "eval $(xdotool getwindowgeometry --shell \"$w\"); " +
                turns + "sleep 0.5; mkdir -p \"$(dirname '" + shot + "')\"; " +
                "import -silent -window \"$w\" '" + shot + "'; xdotool getwindowname \"$w\"; " +
                "xdotool windowfocus --sync \"$w\" key Return");
        });
        // Send returns only once the dialog has been accepted, and the thread is joined after
        // that.
        Send(wheel, platform::WM_VIEW_SAVE_IMAGE, 0, 0);
        user.join();
        // The printed title shows the keys went to the save dialog.
        EXPECT_EQ(seen, "Save Image\n");
        wxImage image;
        // The file must exist beside the chart in the chosen filter's format, at the buffer's
        // size.
        ASSERT_TRUE(image.LoadFile((charts / c.written).string(), c.type));
        EXPECT_EQ(image.GetSize(), wheel->BackBuffer()->GetSize());
    }
    // An empty message box list means no save reported an error.
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
    // The folder must hold the chart file and the five images, and nothing else.
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(charts))
        names.push_back(file.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Essai_Berlin.bmp", "Essai_Berlin.gif", "Essai_Berlin.jpg",
                                        "Essai_Berlin.png", "Essai_Berlin.xml",
                                        "Interne Essai_Berlin-Externe M. Autre.png"}));
}

}  // namespace
}  // namespace kv
