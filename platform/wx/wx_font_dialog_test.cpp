/*
 * Drives the font chooser inside a running wx application. A task queued with CallAfter before
 * RunFontChooser runs inside the dialog's modal loop, finds the shown dialog, acts on it, and ends
 * it with OK or Cancel. One test checks that a record comes back unchanged apart from a ticked
 * strike-out; the other checks that Cancel leaves the choice untouched.
 */
#include "platform/wx/wx_font_dialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/toplevel.h>

#include <string>

#include "platform/wx/gui_test/gui_test.h"

namespace kv::platform {
namespace {

FontChooserDialog* OpenChooser() {
    // Only a shown chooser counts, so the queued task finds the dialog opened by the call under
    // test.
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<FontChooserDialog*>(window); dialog && dialog->IsShown()) return dialog;
    }
    return nullptr;
}

FontChoice Start() {
    FontChoice choice;
    choice.font.height = -16;  // 12 points at 96 pixels per inch
    choice.font.weight = 700;
    choice.font.italic = 1;
    choice.font.underline = 1;
    choice.font.charSet = 1;
    const std::u16string face = u"DejaVu Sans";
    std::copy(face.begin(), face.end(), choice.font.faceName);
    choice.colour = 0x000080FF;
    return choice;
}

// The chooser shows the record it starts from and gives it back as a record; the screenshot is
// for a person to judge.
TEST(FontChooser, GivesBackTheFontItStartsFrom) {
    FontChoice choice = Start();
    bool seen = false;
    wxTheApp->CallAfter([&seen] {
        FontChooserDialog* dialog = OpenChooser();
        if (dialog == nullptr) return;
        seen = true;
        gui_test::SaveScreenshot(dialog, "police");
        // Strike-out ticked by the user.
        for (wxWindow* child : dialog->GetChildren()) {
            auto* box = dynamic_cast<wxCheckBox*>(child);
            if (box && box->GetLabel() == wxString::FromUTF8("&Barré")) box->SetValue(true);
        }
        dialog->EndModal(wxID_OK);
    });
    ASSERT_TRUE(RunFontChooser(nullptr, choice, 96));
    EXPECT_TRUE(seen);
    EXPECT_EQ(std::u16string(choice.font.faceName), u"DejaVu Sans");
    EXPECT_EQ(choice.font.height, -16);
    EXPECT_EQ(choice.font.weight, 700);
    EXPECT_EQ(choice.font.italic, 1);
    EXPECT_EQ(choice.font.underline, 1);
    EXPECT_EQ(choice.font.strikeOut, 1);
    EXPECT_EQ(choice.font.charSet, 1);
    // DejaVu Sans is not fixed-width, so the pitch field comes back as 0x02. The family bits
    // depend on what the picker reports and are not checked.
    EXPECT_EQ(choice.font.pitchAndFamily & 0x03, 0x02);
    EXPECT_EQ(choice.colour, 0x000080FFu);
    EXPECT_EQ(choice.styleName, u"Gras Italique");
}

TEST(FontChooser, CancelLeavesTheChoiceAlone) {
    FontChoice choice = Start();
    wxTheApp->CallAfter([] {
        if (FontChooserDialog* dialog = OpenChooser()) dialog->EndModal(wxID_CANCEL);
    });
    // Cancel returns false and writes nothing back: the height stays -16 and the style name stays
    // empty, as Start left them.
    EXPECT_FALSE(RunFontChooser(nullptr, choice, 144));
    EXPECT_EQ(choice.font.height, -16);
    EXPECT_EQ(choice.styleName, u"");
}

}  // namespace
}  // namespace kv::platform
