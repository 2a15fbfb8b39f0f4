#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "dialogs/chart/scrollable_client_ui.h"
#include "platform/wx/gui_test/gui_test.h"

namespace kv::dialogs {
namespace {

// A resizable dialog whose scrolled client holds one 500 x 400 design.
struct ScrollingDialog {
    ScrollingDialog() {
        dialog = new wxDialog(nullptr, wxID_ANY, "Défilement", wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        auto* client = new wxScrolledWindow(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                            wxHSCROLL | wxVSCROLL, kScrollableClientName);
        content = new wxPanel(client, wxID_ANY, wxDefaultPosition, wxSize(500, 400));
        auto* inner = new wxBoxSizer(wxVERTICAL);
        inner->Add(content);
        client->SetSizer(inner);
        auto* outer = new wxBoxSizer(wxVERTICAL);
        outer->Add(client, 1, wxEXPAND);
        dialog->SetSizerAndFit(outer);
        scrolled = ScrollableDialogClient::Setup(dialog);
        dialog->Show();
        gui_test::Pump(100);
    }
    ~ScrollingDialog() {
        dialog->Destroy();
        gui_test::Pump();
    }
    void Scroll(wxEventType type, int orientation) {
        wxScrollWinEvent event(type, 0, orientation);
        event.SetEventObject(scrolled);
        scrolled->GetEventHandler()->ProcessEvent(event);
        gui_test::Pump();
    }
    wxPoint ContentAt() const { return content->GetPosition(); }

    wxDialog* dialog;
    wxScrolledWindow* scrolled;
    wxPanel* content;
};

TEST(ScrollableDialogClient, ShowsTheWholeDesignUnscrolled) {
    ScrollingDialog d;
    EXPECT_EQ(d.scrolled->GetClientSize(), wxSize(500, 400));
    EXPECT_EQ(d.scrolled->GetVirtualSize(), wxSize(500, 400));
    EXPECT_EQ(d.ContentAt(), wxPoint(0, 0));
    int x = -1, y = -1;
    d.scrolled->GetScrollPixelsPerUnit(&x, &y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

TEST(ScrollableDialogClient, ShrunkItMovesOnePixelALineAndAClientSizeAPage) {
    ScrollingDialog d;
    d.dialog->SetClientSize(d.dialog->GetClientSize() - wxSize(100, 100));
    gui_test::Pump(100);
    const wxSize shown = d.scrolled->GetClientSize();
    ASSERT_LT(shown.x, 500);
    ASSERT_LT(shown.y, 400);

    d.Scroll(wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL);
    EXPECT_EQ(d.ContentAt(), wxPoint(-1, 0));
    d.Scroll(wxEVT_SCROLLWIN_LINEDOWN, wxHORIZONTAL);
    d.Scroll(wxEVT_SCROLLWIN_LINEDOWN, wxVERTICAL);
    EXPECT_EQ(d.ContentAt(), wxPoint(-2, -1));
    d.Scroll(wxEVT_SCROLLWIN_LINEUP, wxHORIZONTAL);
    EXPECT_EQ(d.ContentAt(), wxPoint(-1, -1));

    // A page step moves a client size, and the far end leaves no band past the design.
    // A page step moves a client size; the far end shows the design's edge at the client's
    // edge (the scroll bars, once shown, take their room from the client).
    const int pageX = d.scrolled->GetScrollThumb(wxHORIZONTAL);
    const int lastX = d.scrolled->GetScrollRange(wxHORIZONTAL) - pageX;
    const int lastY = d.scrolled->GetScrollRange(wxVERTICAL) - d.scrolled->GetScrollThumb(wxVERTICAL);
    EXPECT_GE(lastX, 100);
    EXPECT_LE(lastX, 130);
    EXPECT_GE(pageX, 500 - 130);
    d.Scroll(wxEVT_SCROLLWIN_TOP, wxHORIZONTAL);
    d.Scroll(wxEVT_SCROLLWIN_PAGEDOWN, wxHORIZONTAL);
    EXPECT_EQ(d.ContentAt().x, -std::min(pageX, lastX));
    d.Scroll(wxEVT_SCROLLWIN_BOTTOM, wxHORIZONTAL);
    d.Scroll(wxEVT_SCROLLWIN_BOTTOM, wxVERTICAL);
    EXPECT_EQ(d.ContentAt(), wxPoint(-lastX, -lastY));
    gui_test::SaveScreenshot(d.dialog, "scrolled");

    // Enlarged again, the content comes back: no empty band at the right or bottom.
    d.dialog->SetClientSize(d.dialog->GetClientSize() + wxSize(100, 100));
    gui_test::Pump(100);
    EXPECT_EQ(d.ContentAt(), wxPoint(0, 0));
}

}  // namespace
}  // namespace kv::dialogs
