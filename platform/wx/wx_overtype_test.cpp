#include "platform/wx/wx_overtype.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "platform/wx/gui_test/gui_test.h"

namespace kv::platform {
namespace {

// A field whose own handler takes digits only: a refused character replaces nothing, an
// accepted one replaces the next; the last one is added at the end.
TEST(Overtype, ARefusedCharacterReplacesNothing) {
    InstallOvertypeKeys();
    SetOvertypeMode(true);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Chiffres");
    auto* digits = new wxTextCtrl(frame, wxID_ANY, "1234");
    digits->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if (key < WXK_SPACE || (key >= '0' && key <= '9')) event.Skip();
    });
    frame->Show();
    digits->SetFocus();
    gui_test::Pump(100);
    digits->SetInsertionPoint(0);
    wxUIActionSimulator keys;
    keys.Text("a9x8");
    EXPECT_TRUE(gui_test::PumpUntil([digits] { return digits->GetValue() == "9834"; }, 3000))
        << digits->GetValue();
    digits->SetInsertionPointEnd();
    keys.Text("7");
    EXPECT_TRUE(gui_test::PumpUntil([digits] { return digits->GetValue() == "98347"; }, 3000))
        << digits->GetValue();
    SetOvertypeMode(false);
    frame->Destroy();
    gui_test::Pump();
}

}  // namespace
}  // namespace kv::platform
