/*
 * Drives the house and planet aspect-filter dialogs through their commands with simulated clicks,
 * tab changes and keys. Each test checks the bit masks written into the live options, the redraw
 * notices the child window receives, and what a Python reader finds in the saved options file.
 * Escape must put back the masks held when the dialog opened, while the save button writes the
 * file and keeps the dialog open.
 */
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>

#include <algorithm>
#include <filesystem>

#include "app/option_dialog_test_fixture.h"
#include "dialogs/chart/chart_controls.h"
#include "platform/window_message_port.h"
#include "runtime/message_texts.h"

namespace kv {
namespace {

namespace c = dialogs::chart_control;
using testing_support::PressKey;

class AspectFilterDialogsTest : public testing_support::OptionDialogsTest {
  protected:
    ::testing::AssertionResult Reads(const std::string& expected) {
        return ReaderFinds(expected, "options_display.py");
    }
    // The wheel redraws at each drawing-options notice.
    size_t Redraws() const {
        // Counts every redraw notice the child has received since its list was last cleared.
        return static_cast<size_t>(std::count(child->received.begin(), child->received.end(),
                                              platform::WM_DRAWING_OPTIONS_CHANGED));
    }
    static wxCheckBox* Box(wxWindow* dialog, int number) { return Find<wxCheckBox>(dialog, number); }
    // A click on a box, as the user makes it.
    static void Toggle(wxWindow* dialog, int number) {
        wxCheckBox* box = Box(dialog, number);
        ASSERT_NE(box, nullptr) << number;
        // The value is flipped first because a hand-made checkbox event does not change the box;
        // the handler then reads the new state.
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(box->GetValue());
        box->ProcessWindowEvent(event);
        // Pumping lets queued notices, such as the redraw message, arrive before the caller
        // checks.
        gui_test::Pump();
    }
    static wxNotebook* Tab(wxWindow* dialog, int number) { return Find<wxNotebook>(dialog, number); }
};

TEST_F(AspectFilterDialogsTest, TheHouseFilterOpensOnTheInternalAnglesAndTheWesternFlags) {
    wxWindow* dialog = Command(command::kHouseAspectFilter);
    ASSERT_NE(dialog, nullptr);
    // A second command returns the same window, so each filter dialog exists only once.
    EXPECT_EQ(Command(command::kHouseAspectFilter), dialog);
    EXPECT_EQ(dialog->GetLabel(), wxString::FromUTF8("Aspects sur maisons"));
    gui_test::SaveScreenshot(dialog, "aspects_sur_maisons");
    EXPECT_EQ(Tab(dialog, c::kHouseChartTab)->GetPageText(1), "Interne");
    EXPECT_EQ(Tab(dialog, c::kHouseChartTab)->GetSelection(), 1);
    EXPECT_EQ(Tab(dialog, c::kHouseTraditionTab)->GetPageText(0), "Occidentale");
    // In the range 1214 to 1227, leaving out 1225 and 1226, exactly these four boxes are ticked.
    const int ticked[] = {1214, 1217, 1227, 1222};
    for (int number = 1214; number <= 1227; ++number) {
        if (number == 1225 || number == 1226) continue;
        EXPECT_EQ(Box(dialog, number)->GetValue(), std::ranges::count(ticked, number) == 1) << number;
    }
    for (int number = 1246; number <= 1257; ++number) EXPECT_FALSE(Box(dialog, number)->GetValue());
    for (int number : {c::kHouseOwnExternal, c::kHouseOwnInternal, c::kHouseExternalOnInternal,
                       c::kHouseInternalOnExternal}) {
        EXPECT_TRUE(Box(dialog, number)->GetValue()) << number;
    }
    // On the Western tab this relation box is shown but disabled.
    EXPECT_FALSE(Box(dialog, c::kHouseInternalOnExternal)->IsEnabled());

    // Western: the external-on-internal box carries bit 4 with it.
    Toggle(dialog, c::kHouseExternalOnInternal);
    // From the opening mask 29 the click leaves 5, clearing two bits (8 and 16) at once.
    EXPECT_EQ(Options().display.houseAspectSets[0], 1 | 4);
    // Hindu: the flags of their own, both directions apart.
    Tab(dialog, c::kHouseTraditionTab)->SetSelection(1);
    gui_test::Pump();
    EXPECT_TRUE(Box(dialog, c::kHouseInternalOnExternal)->IsEnabled());
    // The Hindu tab starts from its own mask, 0, which Escape puts back at the end.
    EXPECT_FALSE(Box(dialog, c::kHouseOwnExternal)->GetValue());
    Toggle(dialog, c::kHouseInternalOnExternal);
    EXPECT_EQ(Options().display.houseAspectSets[1], 16);
    Tab(dialog, c::kHouseTraditionTab)->SetSelection(0);
    gui_test::Pump();
    // Back on the Western tab the external-on-internal box is still unticked, so each tradition
    // keeps its own edit.
    EXPECT_FALSE(Box(dialog, c::kHouseExternalOnInternal)->GetValue());
    PressKey(dialog, WXK_ESCAPE);
    EXPECT_EQ(DialogOf(command::kHouseAspectFilter), nullptr);
    // Escape closes the dialog and restores both masks of opening time, 29 and 0.
    EXPECT_EQ(Options().display.houseAspectSets[0], 29);
    EXPECT_EQ(Options().display.houseAspectSets[1], 0);
}

TEST_F(AspectFilterDialogsTest, EachClickRedrawsAndEscapePutsBackTheMasksOfOpeningTime) {
    wxWindow* dialog = Command(command::kPlanetAspectFilter);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetLabel(), wxString::FromUTF8("Aspects sur planètes"));
    gui_test::SaveScreenshot(dialog, "aspects_sur_planetes");
    child->received.clear();
    Tab(dialog, c::kPlanetChartTab)->SetSelection(0);
    gui_test::Pump();
    EXPECT_EQ(Redraws(), 0u) << "a tab change redraws nothing";
    Toggle(dialog, 1181);  // "S&oleil"
    EXPECT_EQ(Redraws(), 1u);
    // From -1 on tab 0 the Soleil click gives 0x7E7E, while the other chart's mask stays -1.
    EXPECT_EQ(Options().display.aspectedBodies[0], 0x7E7E);
    EXPECT_EQ(Options().display.aspectedBodies[1], -1);
    Toggle(dialog, 1242);  // hide Saturn
    Click(dialog, c::kPlanetAspectNone);
    // Three redraws: the Soleil click, the Saturn click and the None button each send one.
    EXPECT_EQ(Redraws(), 3u);
    EXPECT_EQ(Options().display.aspectedBodies[0], 0);
    // Hiding Saturn clears bit 6 of the shown mask; None zeroes the aspected mask but leaves the
    // shown mask alone.
    EXPECT_EQ(Options().display.shownBodies[0], ~(1 << 6));

    PressKey(dialog, WXK_ESCAPE);
    EXPECT_EQ(DialogOf(command::kPlanetAspectFilter), nullptr);
    // Escape sends one more redraw as it puts -1 back in both masks.
    EXPECT_EQ(Redraws(), 4u);
    EXPECT_EQ(Options().display.aspectedBodies[0], -1);
    EXPECT_EQ(Options().display.shownBodies[0], -1);
}

TEST_F(AspectFilterDialogsTest, SavingWritesTheMasksOfTheTabAndInitThenShowsTheSavedOnes) {
    wxWindow* dialog = Command(command::kPlanetAspectFilter);
    ASSERT_NE(dialog, nullptr);
    Tab(dialog, c::kPlanetChartTab)->SetSelection(0);
    gui_test::Pump();
    Toggle(dialog, 1181);
    Ok(dialog);  // "Définir comme d&éfaut"
    ASSERT_EQ(DialogOf(command::kPlanetAspectFilter), dialog) << "the save button does not close";
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
    // 32382 is 0x7E7E in decimal; the untouched chart's mask and the shown bodies are saved as -1.
    EXPECT_TRUE(Reads("aspectedBodies0=32382 aspectedBodies1=-1 shownBodies0=-1"));

    Toggle(dialog, 1182);  // "&Lune"
    EXPECT_FALSE(Box(dialog, 1182)->GetValue());
    // Init reloads the saved masks rather than those of opening time, so Soleil stays off and the
    // Lune click is undone.
    Click(dialog, c::kPlanetInit);
    EXPECT_FALSE(Box(dialog, 1181)->GetValue()) << "the saved masks, not those of opening time";
    EXPECT_TRUE(Box(dialog, 1182)->GetValue());
    EXPECT_EQ(Options().display.aspectedBodies[0], 0x7E7E);

    // Enter on a box saves too, and does not close.
    Toggle(dialog, 1183);
    Box(dialog, 1183)->SetFocus();
    gui_test::Pump();
    PressKey(dialog, WXK_RETURN);
    ASSERT_EQ(DialogOf(command::kPlanetAspectFilter), dialog);
    // 0x7E7E less bit 2 (value 4) is 32378.
    EXPECT_TRUE(Reads("aspectedBodies0=" + std::to_string(0x7E7E & ~(1 << 2))));
    dialog->Close();
    gui_test::Pump();
    EXPECT_EQ(Options().display.aspectedBodies[0], 0x7E7E & ~(1 << 2)) << "kept: it was saved";
}

TEST_F(AspectFilterDialogsTest, AFailedSaveIsShownAndEscapeStillPutsBackTheMasksOfOpeningTime) {
    wxWindow* dialog = Command(command::kHouseAspectFilter);
    ASSERT_NE(dialog, nullptr);
    std::filesystem::remove(folder.OptionsFile());
    // A folder at the options path makes the write fail.
    std::filesystem::create_directory(folder.OptionsFile());
    Toggle(dialog, 1215);  // house II on the internal chart
    gui_test::Messages().Clear();
    Ok(dialog);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, folder.OptionsFile().u16string());
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, LoadResString(kStrCannotOpenFileForWriting));
    // The failed save leaves the edited mask in memory: 585 with bit value 2 added is 587.
    EXPECT_EQ(Options().display.aspectedHouses[1], 585 | 2);
    PressKey(dialog, WXK_ESCAPE);
    EXPECT_EQ(Options().display.aspectedHouses[1], 585);
}

}  // namespace
}  // namespace kv
