// The tools program's windows, built in the test's process on the display: the frame's menu
// and hints, its picture, and the three dialogs with their computations, refusals and help.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/recording_help_port.h"
#include "platform/wx/gui_test/gui_test.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "tools/ayanamsa_dialogs_ui.h"
#include "tools/sky_client_ui.h"
#include "tools/tools_frame_ui.h"
#include "tools/tools_ids.h"
#include "util/code_page.h"

namespace kv {
namespace {

// The sky picture kept in the source tree, so the tests do not depend on the program's folder.
const wxString kSky = KV_SOURCE_DIR "/data/sky.bmp";

// Top-level windows are destroyed at the end of each test.
template <class W>
struct Destroyed {
    // Destroy only schedules the deletion of a top-level window; pumping events lets it happen
    // before the next test builds its windows.
    void operator()(W* window) const {
        window->Destroy();
        gui_test::Pump(20);
    }
};
template <class W>
using Owned = std::unique_ptr<W, Destroyed<W>>;

TEST(ToolsFrameUi, MenuItemsInOrderWithTheirHints) {
    // The frame gets the source picture rather than the default one beside the program.
    Owned<FCadreOutilsKv> frame(new FCadreOutilsKv("Outils Kelvora", kSky));
    frame->Show();
    const wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    std::vector<std::u16string> popups;
    std::vector<int> ids;
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
        popups.push_back(platform::FromWx(bar->GetMenuLabel(m)));
        for (const wxMenuItem* item : bar->GetMenu(m)->GetMenuItems()) {
            ids.push_back(item->GetId());
            // Each menu item's help string must be the string-table entry of its own number.
            EXPECT_EQ(platform::FromWx(item->GetHelp()), LoadResString(item->GetId()));
        }
    }
    EXPECT_EQ(popups, (std::vector<std::u16string>{u"&Editer", u"&Trier", u"T&ransfert",
                                                    u"&Divers", u"&?"}));
    EXPECT_EQ(ids, (std::vector<int>{2101, 2102, 2103, 2104, 2107, 2108, 2109, 2110, 2113, 2114,
                                     2115, 2116, 2117, 2118, 2119, 2122, 2125, 2126, 2123, 2124,
                                     2127, 2129, 2130}));
    // FindItem searches every popup by command number.
    EXPECT_EQ(platform::FromWx(bar->FindItem(tools::kCmNotYetCoded)->GetItemLabel()),
              u"Re&générer fichiers txt lonlat.txt et z.txt à partir des binaires...");
    // Highlighting an item puts its hint in the status bar.
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, tools::kCmDateToAya);
    // The event is sent straight to the frame's handlers, without opening the menu.
    frame->ProcessWindowEvent(highlight);
    EXPECT_EQ(platform::FromWx(frame->GetStatusBar()->GetStatusText(0)),
              u"En fonction de la date zéro, trouver l'Ayanamsa pour une date donnée");
    gui_test::SaveScreenshot(frame.get(), "frame");

    // A command of the frame's own: the "not yet coded" box.
    wxCommandEvent command(wxEVT_MENU, tools::kCmNotYetCoded);
    // Goes through OnCommand; kCmNotYetCoded has no case there, so the default shows the box.
    frame->ProcessWindowEvent(command);
    // gui_test::Messages holds the boxes shown during the test.
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"A FAIRE");
}

TEST(ToolsFrameUi, ThePictureIsStretchedOncePerSize) {
    SkyPicture picture(kSky);
    // The first request at a size stretches the loaded picture to exactly that size.
    const wxBitmap* first = picture.At(wxSize(640, 400));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSize(), wxSize(640, 400));
    const wxObjectRefData* stretched = first->GetRefData();
    // A second request at the same size returns a bitmap sharing the stretched data, so nothing is
    // stretched again.
    EXPECT_EQ(picture.At(wxSize(640, 400))->GetRefData(), stretched);  // only copied
    // A new size gives a new stretch.
    const wxBitmap* larger = picture.At(wxSize(1280, 1000));
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(larger->GetSize(), wxSize(1280, 1000));

    // Without the file there is no picture, and the file is not looked for again.
    const std::filesystem::path later =
        std::filesystem::temp_directory_path() / "kv_tools_sky_later.bmp";
    // Removed first so the picture is missing when the object first looks for it.
    std::filesystem::remove(later);
    SkyPicture missing(later.string());
    EXPECT_EQ(missing.At(wxSize(100, 100)), nullptr);
    std::filesystem::copy_file(KV_SOURCE_DIR "/data/sky.bmp", later);
    // Copying the file in afterwards changes nothing: the missing file is remembered.
    EXPECT_EQ(missing.At(wxSize(100, 100)), nullptr);
    std::filesystem::remove(later);
}

// Reads a field's text as UTF-16 for comparison with the expected strings.
std::u16string Text(const ToolDialog& dialog, int control) {
    return platform::FromWx(dialog.Field(control)->GetValue());
}

// Sets a field's text directly, reaching the control through the dialog's field lookup.
void Type(ToolDialog& dialog, int control, const char16_t* text) {
    dialog.Field(control)->SetValue(platform::ToWx(text));
}

TEST(ToolsDialogsUi, AyanamsaToZeroDateComputesRefusesAndHelps) {
    platform::RecordingHelpPort help;
    // No parent; the help book and topic are those RunDialog passes.
    Owned<DlgAya2Date> dialog(new DlgAya2Date(nullptr, u"kelvoratools_fr.chm>default_dlg",
                                              u"html/adlg_aya_date.htm"));
    dialog->Show();
    // Lets the dialog finish showing before its fields are filled.
    gui_test::Pump();
    EXPECT_EQ(platform::FromWx(dialog->GetTitle()), u"Aya vers Date");

    Type(*dialog, tools::kIdDate, u"2000-01-31 12:00:00");
    Type(*dialog, tools::kIdAyanamsa, u"24d5'10\"");
    // Compute reads the date and the ayanamsa and writes the zero date, which ends in JD.
    dialog->Compute();
    const std::u16string zero = Text(*dialog, tools::kIdZeroDateResult);
    EXPECT_EQ(zero.substr(zero.size() - 3), u" JD");
    gui_test::SaveScreenshot(dialog.get(), "aya_to_date");

    // A refusal leaves the result and selects the field at fault.
    Type(*dialog, tools::kIdAyanamsa, u"180d");
    // An ayanamsa of 180 degrees is refused with a box captioned with the program's name.
    dialog->Compute();
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, u"Impossible de calculer la date zéro");
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"KelvoraTools");
    EXPECT_EQ(Text(*dialog, tools::kIdZeroDateResult), zero);
    // Focus moves on the event loop, so it is checked after pumping.
    gui_test::Pump();
    EXPECT_EQ(wxWindow::FindFocus(), dialog->Field(tools::kIdAyanamsa));

    // "Calculer" computes and the dialog stays; "Aide" shows its page.
    Type(*dialog, tools::kIdAyanamsa, u"23d");
    wxCommandEvent calculer(wxEVT_BUTTON, wxID_OK);
    // The OK button is the compute button: it computes and leaves the dialog open, unlike a plain
    // OK.
    dialog->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(calculer);
    EXPECT_NE(Text(*dialog, tools::kIdZeroDateResult), zero);
    EXPECT_TRUE(dialog->IsShown());
    wxCommandEvent aide(wxEVT_BUTTON, wxID_HELP);
    // The help button asks the help port for the page given at construction, recorded as
    // book|topic.
    dialog->FindWindow(wxID_HELP)->GetEventHandler()->ProcessEvent(aide);
    EXPECT_EQ(help.Asked(),
              std::vector<std::u16string>{u"kelvoratools_fr.chm>default_dlg|html/adlg_aya_date.htm"});
}

TEST(ToolsDialogsUi, ZeroDateToAyanamsa) {
    Owned<DlgDate2Aya> dialog(new DlgDate2Aya(nullptr, u"kelvoratools_fr.chm>default_dlg",
                                              u"html/adlg_date_aya.htm"));
    dialog->Show();
    EXPECT_EQ(platform::FromWx(dialog->GetTitle()), u"Date vers Aya");
    Type(*dialog, tools::kIdDate, u"2000-01-01 12:00:00");
    // The zero date is typed in the same form as the other dialog's result, ending in JD.
    Type(*dialog, tools::kIdZeroDate, u"-134-02-03 12:00:00 JD");
    dialog->Compute();
    // Only the start is compared: FormatAngle pads 29 degrees to a width of 3 with one space and
    // then prefixes a plain angle with another, giving two spaces before 29d40.
    EXPECT_EQ(Text(*dialog, tools::kIdAyanamsaResult).substr(0, 7), u"  29d40");
    gui_test::SaveScreenshot(dialog.get(), "date_to_aya");
    // A word instead of a date is refused with a box.
    Type(*dialog, tools::kIdZeroDate, u"hier");
    dialog->Compute();
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, u"Date zéro non valide");
}

TEST(ToolsDialogsUi, ChangeEquinox) {
    Owned<DlgChangeEquinoxEcliptic> dialog(new DlgChangeEquinoxEcliptic(
        nullptr, u"kelvoratools_fr.chm>default_dlg", u"html/achange_equinoxe.htm"));
    dialog->Show();
    EXPECT_EQ(platform::FromWx(dialog->GetTitle()), u"Changer équinoxe de référence");
    Type(*dialog, tools::kIdInitialEquinox, u"2000-01-01 12:00:00");
    // With the same initial and final equinox, the coordinates come back unchanged, only rewritten
    // with five decimals.
    Type(*dialog, tools::kIdFinalEquinox, u"2000-01-01 12:00:00");
    Type(*dialog, tools::kIdLongitude, u"123d45'06.7\"");
    Type(*dialog, tools::kIdLatitude, u"-5d30'");
    Type(*dialog, tools::kIdDistance, u"1.5");
    // The compute button is found by its XRC name, since the header's numbers are never wx ids.
    wxCommandEvent calculer(wxEVT_BUTTON, XRCID("ID_1011"));
    dialog->FindWindow(XRCID("ID_1011"))->GetEventHandler()->ProcessEvent(calculer);
    // Longitude: 123 fills the width of 3, a space is prefixed, and the seconds 6.7 with five
    // decimals are zero-padded to a width of 8 as 06.70000. Latitude: 5 is padded to a width of 3
    // and the sign then stands just before the digit, leaving two spaces before -5. The distance
    // 1.5 reads 01.50000, also eight wide.
    EXPECT_EQ(Text(*dialog, tools::kIdNewLongitude), u" 123d45'06.70000\"");
    EXPECT_EQ(Text(*dialog, tools::kIdNewLatitude), u"  -5d30'00.00000\"");
    EXPECT_EQ(Text(*dialog, tools::kIdNewDistance), u"01.50000");
    // The result fields are read-only.
    EXPECT_FALSE(dialog->Field(tools::kIdNewLongitude)->IsEditable());
    auto* ignore = dynamic_cast<wxCheckBox*>(dialog->FindWindow(XRCID("ID_1020")));
    ASSERT_NE(ignore, nullptr);
    EXPECT_EQ(platform::FromWx(ignore->GetLabel()), u"Ignorer DeltaT");
    gui_test::SaveScreenshot(dialog.get(), "change_equinox");

    // A plain number with no d mark is refused as a longitude, and the earlier result stays.
    Type(*dialog, tools::kIdLongitude, u"12.5");
    dialog->Compute();
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, u"Longitude non valide.");
    EXPECT_EQ(Text(*dialog, tools::kIdNewLongitude), u" 123d45'06.70000\"");
}

}  // namespace
}  // namespace kv
