/*
 * GUI tests of the solar return dialog, driven through the frame as a user would. The fixture pins
 * the dialog's universal clock, so the proposed age is always 45. Open saves a natal chart to a
 * temporary file, queues it as the file dialog's answer and sends the menu command. The tests then
 * check how bad and impossible places are reported. They also check that OK appends one chart to
 * the store and opens a results window and a wheel window. Finally, they check that the sidereal
 * return is computed against the options' zero date.
 */
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>

#include "app/child_test_fixture.h"
#include "app/command_ids.h"
#include "app/mdi_client.h"
#include "chart/solar_return.h"
#include "dialogs/chart/chart_controls.h"
#include "dialogs/chart/solar_return_dialog_ui.h"
#include "dialogs/settings/control_numbers.h"
#include "platform/wx/wx_text.h"
#include "util/code_page.h"
#include "util/testdata/run_tool.h"

namespace kv {
namespace {

namespace c = dialogs::chart_control;
namespace fs = std::filesystem;
using dialogs::DlgRevolutionSolaire;
using platform::ToWx;

class SolarReturnDialogTest : public testing_support::ChildTest {
  protected:
    void SetUp() override {
        ChildTest::SetUp();
        // The fixed clock keeps the proposed age and the return's year independent of when the
        // test runs.
        dialogs::SetUniversalClock([] { return DateTime(2025, 3, 1, 12, 0, 0.0); });
    }
    void TearDown() override {
        // Cleared so later tests see the real clock again.
        dialogs::SetUniversalClock(nullptr);
        ChildTest::TearDown();
    }

    DlgRevolutionSolaire* Dialog() {
        // The dialog lives in the frame's slot while open; the cast gives null once it is closed
        // or was never opened.
        return dynamic_cast<DlgRevolutionSolaire*>(
            frame->Slots().Get(DialogSlot::DlgRevolutionSolaire));
    }
    // Through the frame's dispatcher, as the menu does: the natal chart file is chosen first.
    DlgRevolutionSolaire* Open() {
        inputs.person.SetLastName(u"Dupont");
        inputs.ut = DateTime(1980, 6, 21, 10, 15, 0.0);
        inputs.local = DateTime(1980, 6, 21, 12, 15, 0.0);
        auto chart = HoroscopeRecord::Create();
        // The chart must really be saved, because the dialog loads the natal chart from the chosen
        // file, not from memory.
        EXPECT_TRUE(inputs.Set(*chart));
        const fs::path file = temp / "dupont.xml";
        EXPECT_TRUE(chart->SaveToFile(TextString::FromUtf8(file.string())));
        platform::FileDialogResult chosen;
        chosen.status = platform::DialogStatus::Ok;
        chosen.paths = {Utf8ToUtf16(file.string())};
        // Queued before the menu event, so the file dialog the command opens gets this answer at
        // once instead of blocking.
        gui_test::Dialogs().QueueFile(chosen);
        wxCommandEvent event(wxEVT_MENU, command::WxIdOf(command::kSolarReturn));
        frame->ProcessWindowEvent(event);
        // Lets the posted events run so that the dialog exists before it is looked up.
        gui_test::Pump();
        return Dialog();
    }
    template <typename T>
    T* Find(int number) {
        // The cast trusts the caller to name the control's real type; a wrong type is not
        // detected.
        return static_cast<T*>(Dialog()->FindWindow(dialogs::control::Name(number)));
    }
    void Type(int number, const std::u16string& text) {
        // ChangeValue sets the text without a change event, as the dialog reads the fields only
        // when OK is pressed.
        Find<wxTextCtrl>(number)->ChangeValue(ToWx(text));
    }
    size_t Pages() { return frame->Client()->GetPageCount(); }

    testing::TempFolder temp{"kv_solar_return"};
};

TEST_F(SolarReturnDialogTest, ProposesTheAgeAndCastsTheReturnAroundTheNatalChart) {
    // Cancelling the choice of the natal chart opens nothing.
    wxCommandEvent event(wxEVT_MENU, command::WxIdOf(command::kSolarReturn));
    // Nothing is queued here, so the file dialog's answer is not Ok and no dialog must appear.
    frame->ProcessWindowEvent(event);
    gui_test::Pump();
    EXPECT_EQ(Dialog(), nullptr);

    DlgRevolutionSolaire* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Kept to check the wheel's inner chart and to recompute the expected return from the same
    // birth.
    const int natal = dialog->NatalIndex();
    EXPECT_EQ(Find<wxStaticText>(c::kNatalLastName)->GetLabel(), "Dupont");
    EXPECT_EQ(Find<wxStaticText>(c::kNatalCity)->GetLabel(), "Paris");
    dialogs::SolarReturnFields f = dialog->ControlsToFields();
    EXPECT_EQ(f.age, u"45");
    EXPECT_EQ(f.title, u"SR45 Dupont");
    EXPECT_FALSE(f.tropical);
    EXPECT_EQ(wxWindow::FindFocus(), Find<wxWindow>(c::kSolarReturnAge));
    gui_test::Pump(200);
    gui_test::SaveScreenshot(dialog, "solar_return");

    // Longitude -12 h is refused, its field focused and selected.
    const OptionsRecord& options = *app->OptionsHolder().get();
    // Fills the place fields from the home place in the options, which the city check below relies
    // on.
    dialog->CmHomeTown();
    EXPECT_EQ(platform::FromWx(Find<wxTextCtrl>(c::kSolarReturnCity)->GetValue()),
              std::u16string(options.homePlace.GetPlace().GetCity().View()));
    Type(c::kSolarReturnLongitude, u"12h00'00.00\" W");
    // Counted before OK, so a chart that is added gets index charts.
    const int charts = Store().GetCount();
    dialog->CmOk();
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, u"Longitude non valide.");
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"Mauvaise saisie.");
    EXPECT_EQ(wxWindow::FindFocus(), Find<wxWindow>(c::kSolarReturnLongitude));

    // A pole passes the checks, then no chart is made.
    gui_test::Messages().Clear();
    Type(c::kSolarReturnLongitude, u"12h00'00.00\" E");
    Type(c::kSolarReturnLatitude, u" 90d00'00.00\" N");
    dialog->CmOk();
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, u"Impossible de calculer la révolution solaire.");
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"Erreur");
    EXPECT_EQ(Store().GetCount(), charts);
    // A failed computation leaves the dialog open for another try.
    ASSERT_EQ(Dialog(), dialog);

    gui_test::Messages().Clear();
    Type(c::kSolarReturnCity, u"Lyon");
    Type(c::kSolarReturnLongitude, u"  4d51'00.00\" E");
    Type(c::kSolarReturnLatitude, u" 45d45'00.00\" N");
    Find<wxCheckBox>(c::kSolarReturnTropical)->SetValue(true);
    // Counted before OK to see that exactly two windows open.
    const size_t pages = Pages();
    dialog->CmOk();
    gui_test::Pump(300);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
    ASSERT_EQ(Store().GetCount(), charts + 1);
    EXPECT_EQ(Dialog(), nullptr) << "OK closes the dialog";
    const HoroscopeRecord& sr = Store().GetEntry(charts)->Chart();
    EXPECT_TRUE(Store().GetEntry(charts)->IsModified());
    DateTime expected;
    // The expected date is recomputed with the same birth, zero date, age and tropical flag that
    // the dialog was given, so the dialog must pass these on unchanged.
    ASSERT_TRUE(FindSolarReturn(Store().GetEntry(natal)->Chart().GetDateUt(), expected,
                                options.astrology.GetZeroDate().GetJdTT(), 45,
                                true));
    EXPECT_EQ(sr.GetDateUt(), expected);
    // The stored return has its local date equal to UT and no time zone index.
    EXPECT_EQ(sr.GetDateLocal(), expected);
    EXPECT_EQ(sr.GetDateUt().GetYear(), 2025);
    EXPECT_EQ(sr.GetPerson().GetLastName().View(), u"SR45 Dupont");
    EXPECT_EQ(sr.GetBirthPlace().GetCity().View(), u"Lyon");
    EXPECT_EQ(sr.GetBirthPlace().GetTimeZoneIndex(), -1);

    ASSERT_EQ(Pages(), pages + 2) << "a results and a wheel window";
    // The wheel is the last page opened; it shows the natal chart inside and the new return
    // outside.
    auto* wheel = dynamic_cast<TMDIKelvoraChild*>(frame->Client()->GetPage(Pages() - 1));
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Kind(), ChartWindowKind::Wheel);
    EXPECT_EQ(wheel->InternalChart(), natal);
    EXPECT_EQ(wheel->ExternalChart(), charts);
    gui_test::Pump(300);
    gui_test::SaveScreenshot(frame, "solar_return_wheel");
}

// The sidereal return differs from the tropical one by the precession since birth.
TEST_F(SolarReturnDialogTest, TheSiderealReturnIsReferredToTheZeroDate) {
    DlgRevolutionSolaire* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const int natal = dialog->NatalIndex();
    Type(c::kSolarReturnCity, u"Paris");
    Type(c::kSolarReturnLongitude, u"  2d20'14.00\" E");
    Type(c::kSolarReturnLatitude, u" 48d51'24.00\" N");
    const int charts = Store().GetCount();
    dialog->CmOk();
    gui_test::Pump(200);
    ASSERT_EQ(Store().GetCount(), charts + 1);
    DateTime sidereal, tropical;
    const double zero = app->OptionsHolder()->astrology.GetZeroDate().GetJdTT();
    const DateTime birth = Store().GetEntry(natal)->Chart().GetDateUt();
    // With the tropical box left unchecked, the dialog's chart must match the sidereal
    // computation.
    ASSERT_TRUE(FindSolarReturn(birth, sidereal, zero, 45, false));
    ASSERT_TRUE(FindSolarReturn(birth, tropical, zero, 45, true));
    EXPECT_EQ(Store().GetEntry(charts)->Chart().GetDateUt(), sidereal);
    // A fifth of a day is the least gap accepted between the two returns.
    EXPECT_GT(std::abs(sidereal.GetJd() - tropical.GetJd()), 0.2) << "45 years of precession";
}

}  // namespace
}  // namespace kv
