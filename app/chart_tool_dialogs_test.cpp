/*
 * Drives the time-moves and primary-directions dialogs through the main frame's menu commands and
 * checks their controls, message boxes and effects on a chart. Command sends a menu event, pumps
 * events and reads the dialog back from the frame's slot, and Find looks controls up by their
 * dialog number. Date shifts are measured by writing the chart's XML before and after each step
 * and handing both files to a Python script, which prints four shifts in minutes. The directions
 * test builds the expected report itself and compares it with the new window's text.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>
#include <sstream>

#include "app/chart_windows.h"
#include "app/child_test_fixture.h"
#include "app/command_ids.h"
#include "app/dialog_openers.h"
#include "app/mdi_client.h"
#include "app/option_dialog_test_fixture.h"
#include "app/text_views.h"
#include "dialogs/chart/chart_controls.h"
#include "dialogs/chart/primary_directions_dialog_ui.h"
#include "dialogs/chart/time_move_dialog_ui.h"
#include "dialogs/settings/control_numbers.h"
#include "platform/system_values_port.h"
#include "platform/wx/wx_text.h"
#include "reports/directions_dasa_reports.h"
#include "runtime/message_texts.h"
#include "util/file_test_support.h"

namespace kv {
namespace {

namespace c = dialogs::chart_control;
using testing_support::ClickButton;
using testing_support::PressKey;

class ChartToolDialogsTest : public testing_support::ChildTest {
  protected:
    // The pump runs the events the command queued before the slot is read, so the dialog it opened
    // is already in the slot.
    wxWindow* Command(int id, DialogSlot slot) {
        wxCommandEvent event(wxEVT_MENU, command::WxIdOf(id));
        frame->ProcessWindowEvent(event);
        gui_test::Pump();
        return frame->Slots().Get(slot);
    }
    template <typename T>
    static T* Find(wxWindow* dialog, int number) {
        // dynamic_cast yields null when the window with that number is not a T, so a wrong type
        // shows up as a null dereference in the test.
        return dynamic_cast<T*>(dialog->FindWindow(dialogs::control::Name(number)));
    }
    // The chart file as it would be saved now.
    std::filesystem::path WriteChart(int index, const std::string& name) {
        std::string xml;
        // EXPECT rather than ASSERT: a failed write is reported but the file is still written,
        // with whatever text came back.
        EXPECT_TRUE(Store().GetEntry(index)->Chart().WriteXml(&xml));
        const std::filesystem::path file = temp.Path() / name;
        std::ofstream(file, std::ios::binary) << xml;
        return file;
    }
    // How far the dates moved since the last WriteChart, in minutes, read by Python's datetime:
    // universal, local, initial universal, initial local.
    std::vector<double> MovedSince(int index, const std::filesystem::path& before) {
        const std::filesystem::path after = WriteChart(index, "after.xml");
        int status = -1;
        // The path is joined at compile time from KV_SOURCE_DIR; both file names are quoted so
        // spaces in the temporary folder survive the shell.
        const std::string out = test::RunCommand("/usr/bin/python3 " KV_SOURCE_DIR
                                                 "/app/tests/chart_dates.py " +
                                                     test::Quoted(before) + " " + test::Quoted(after),
                                                 &status);
        EXPECT_EQ(status, 0) << out;
        std::istringstream in(out);
        // Starting at -1 makes a short or failed script output visible as -1 instead of a
        // plausible zero.
        std::vector<double> minutes(4, -1.0);
        for (double& m : minutes) in >> m;
        // Renaming the new file onto the old one makes the next call measure only the step taken
        // since this one.
        std::filesystem::rename(after, before);
        return minutes;
    }

    testing::TempFolder temp{"kv_chart_tools"};
};

TEST_F(ChartToolDialogsTest, TimeMovesStepTheActiveWindowsChartBySolarOrSiderealAmounts) {
    const int chart = AddChart(u"Dupont", 0, u"Jean");
    TMDIKelvoraChild* wheel = OpenWheelWindow(*frame, chart, -1);
    ASSERT_NE(wheel, nullptr);
    // The page's view records what reaches it; the dates are read from the chart.
    auto* view = ViewOf(wheel);
    gui_test::Pump();
    wxWindow* dialog = Command(command::kTimeMoves, DialogSlot::DlgTransits);
    ASSERT_NE(dialog, nullptr);
    // Issuing the command again returns the same window: an open dialog is reused, not duplicated.
    EXPECT_EQ(Command(command::kTimeMoves, DialogSlot::DlgTransits), dialog);
    EXPECT_EQ(dialog->GetLabel(), wxString::FromUTF8("Déplacements"));
    // Defaults: the active window's own (internal) chart, with the unit list on "S".
    EXPECT_TRUE(Find<wxRadioButton>(dialog, c::kMoveInternal)->GetValue());
    EXPECT_EQ(Find<wxChoice>(dialog, c::kMoveUnit)->GetStringSelection(), "S");
    gui_test::SaveScreenshot(dialog, "deplacements");

    // before and saved start identical; before is overwritten by each measurement, while saved
    // keeps the dates of the last save for the "Init." check.
    std::filesystem::path before = WriteChart(chart, "before.xml");
    const std::filesystem::path saved = WriteChart(chart, "saved.xml");
    // Universal and local dates move together, while the initial universal date must stay where
    // the save left it.
    auto expectMoved = [&](double minutes, double tolerance, const char* what) {
        const std::vector<double> moved = MovedSince(chart, before);
        EXPECT_NEAR(moved[0], minutes, tolerance) << what;
        EXPECT_NEAR(moved[1], minutes, tolerance) << what;
        EXPECT_EQ(moved[2], 0.0) << what << ": the dates of the last save stay";
    };
    // One month is 43830 minutes, which is 30.4375 days of 1440 minutes.
    ClickButton(dialog, c::kPlusOneMonth);
    expectMoved(43830, 1e-6, "+1 mois");
    ClickButton(dialog, c::kPlusOneYear);
    // One year is 525960 minutes, which is 365.25 days of 1440 minutes.
    expectMoved(525960, 1e-6, "+1 an");
    // Moving the dates marks the store entry as modified.
    EXPECT_TRUE(Store().GetEntry(chart)->IsModified());
    Find<wxCheckBox>(dialog, c::kMoveSidereal)->SetValue(true);
    ClickButton(dialog, c::kPlusOneDay);
    // A sidereal day is about 1436.068 minutes, nearly four minutes short of 1440, hence the
    // tolerance of 1e-3.
    expectMoved(1436.068, 1e-3, "sidereal +1 jour");
    // Unchecked so the typed amounts below move by solar units.
    Find<wxCheckBox>(dialog, c::kMoveSidereal)->SetValue(false);
    auto* amount = Find<wxTextCtrl>(dialog, c::kMoveAmount);
    auto* unit = Find<wxChoice>(dialog, c::kMoveUnit);
    const struct {
        const char* amount;
        const char* unit;
        double minutes;
    } typed[] = {{"3", "H", 180}, {"-2", "J", -2880}, {"90", "S", 1.5}, {" 7 ", "MN", 7}};
    for (const auto& t : typed) {
        amount->ChangeValue(t.amount);
        unit->SetStringSelection(t.unit);
        ClickButton(dialog, c::kMoveByAmount);
        expectMoved(t.minutes, 1e-3, t.amount);
    }
    // None of the accepted amounts raised a message box.
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());

    // Refused amounts: the box, the focus on the amount, nothing moved.
    for (const char* text : {"1.5", ""}) {
        // Cleared for each attempt so the size check counts only that attempt's box.
        gui_test::Messages().Clear();
        amount->ChangeValue(text);
        ClickButton(dialog, c::kMoveByAmount);
        ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u) << text;
        EXPECT_EQ(gui_test::Messages().Boxes()[0].text, LoadResString(kStrValueNotValidForField));
        EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, LoadResString(kStrBadInput));
        expectMoved(0, 0, text);
    }

    // 0 moves nothing, yet the chart's windows hear of it; so does "Externe" without an
    // external chart, which changes nothing and tells no one.
    view->ClearMessages();
    amount->ChangeValue("0");
    ClickButton(dialog, c::kMoveByAmount);
    expectMoved(0, 0, "0");
    // The page passes the notice on as a rebuild of its view.
    const size_t notices = view->Messages().size();
    // A zero move still notifies the chart's windows, so at least one message reached the view.
    ASSERT_GT(notices, 0u);
    EXPECT_EQ(view->Messages()[0].message, platform::WM_VIEW_REFRESH);
    // With "Externe" selected and no external chart, "+1 heure" and "Init." change nothing and
    // send nothing, so the message count stays the same.
    Find<wxRadioButton>(dialog, c::kMoveExternal)->SetValue(true);
    ClickButton(dialog, c::kPlusOneHour);
    ClickButton(dialog, c::kMoveInit);
    expectMoved(0, 0, "Externe without an external chart");
    EXPECT_EQ(view->Messages().size(), notices);
    // Back to the internal chart for the Enter and "Init." checks.
    Find<wxRadioButton>(dialog, c::kMoveInternal)->SetValue(true);

    // Enter in the amount box moves; elsewhere it does nothing and the dialog stays.
    amount->ChangeValue("2");
    unit->SetStringSelection("MN");
    amount->SetFocus();
    gui_test::Pump();
    // The Enter check runs only when the window system actually gave focus to the amount box.
    if (wxWindow::FindFocus() == amount) {
        PressKey(dialog, WXK_RETURN);
        expectMoved(2, 1e-6, "Enter in the amount box");
    }
    unit->SetFocus();
    gui_test::Pump();
    // Enter with the focus on the unit list neither moves the dates nor closes the dialog, which
    // is still in its slot.
    PressKey(dialog, WXK_RETURN);
    expectMoved(0, 0, "Enter on the unit list");
    EXPECT_EQ(frame->Slots().Get(DialogSlot::DlgTransits), dialog);

    // "Init." puts back the dates of the last save.
    ClickButton(dialog, c::kMoveInit);
    // "Init." restores the saved dates, so measured against the saved file the shift is zero.
    before = saved;
    expectMoved(0, 0, "Init.");

    // Escape closes the dialog and empties its slot.
    PressKey(dialog, WXK_ESCAPE);
    EXPECT_FALSE(frame->Slots().IsSet(DialogSlot::DlgTransits));
}

TEST_F(ChartToolDialogsTest, PrimaryDirectionsOfAChosenChartOpenInTheirWindow) {
    const int source = AddChart(u"Dupont", 0, u"Jean");
    const std::filesystem::path file = WriteChart(source, "dupont.xml");
    // The queued answer makes the file dialog opened by the command return dupont.xml, so the
    // chart is read back from that file.
    gui_test::Dialogs().QueueFile({platform::DialogStatus::Ok, {file.u16string()}});
    wxWindow* dialog = Command(command::kPrimaryDirections, DialogSlot::DlgDirectionsPrimaires);
    ASSERT_NE(dialog, nullptr);
    // The chart read from the file is added as the store's last entry, after the source chart.
    const int chart = Store().GetCount() - 1;
    ASSERT_GT(chart, source);
    EXPECT_EQ(dialog->GetLabel(), "Directions primaires");
    gui_test::SaveScreenshot(dialog, "directions_primaires");

    // The defaults.
    EXPECT_EQ(Find<wxStaticText>(dialog, c::kDirectionsLastName)->GetLabel(), "Dupont");
    EXPECT_EQ(Find<wxStaticText>(dialog, c::kDirectionsFirstName)->GetLabel(), "Jean");
    // Default ages run from 0 to 120, Placidus with latitude, sorted by age, no Sun correction.
    EXPECT_EQ(Find<wxTextCtrl>(dialog, c::kDirectionsStartAge)->GetValue(), "0");
    EXPECT_EQ(Find<wxTextCtrl>(dialog, c::kDirectionsEndAge)->GetValue(), "120");
    EXPECT_TRUE(Find<wxRadioButton>(dialog, c::kDirectionsPlacidus)->GetValue());
    EXPECT_TRUE(Find<wxCheckBox>(dialog, c::kDirectionsWithLatitude)->GetValue());
    EXPECT_TRUE(Find<wxCheckBox>(dialog, c::kDirectionsSortByAge)->GetValue());
    EXPECT_FALSE(Find<wxCheckBox>(dialog, c::kDirectionsSunCorrection)->GetValue());
    const AspectList& aspects = *app->AspectsHolder().get();
    for (int number : {c::kDirectionsAspects, c::kDirectionsFilterAspects}) {
        auto* list = Find<wxCheckListBox>(dialog, number);
        ASSERT_EQ(static_cast<int>(list->GetCount()), aspects.GetCount());
        for (unsigned i = 0; i < list->GetCount(); ++i) EXPECT_TRUE(list->IsChecked(i));
    }
    for (int number : {c::kDirectionsBodies, c::kDirectionsFilterBodies}) {
        auto* list = Find<wxCheckListBox>(dialog, number);
        // Bodies 0 to 8 and 11 to 13 are checked by default, twelve of the eighteen, in both
        // lists.
        ASSERT_EQ(list->GetCount(), 18u);
        EXPECT_EQ(list->GetString(0), "Soleil");
        for (unsigned i = 0; i < 18; ++i) {
            EXPECT_EQ(list->IsChecked(i), i != 9 && i != 10 && i < 14) << i;
        }
    }

    // 50 to 50 is refused on "Age fin:".
    auto* start = Find<wxTextCtrl>(dialog, c::kDirectionsStartAge);
    auto* end = Find<wxTextCtrl>(dialog, c::kDirectionsEndAge);
    start->ChangeValue("50");
    end->ChangeValue("50");
    // Equal start and end ages are refused: one box, and the dialog stays open.
    ClickButton(dialog, wxID_OK, false);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, LoadResString(kStrBadInput));
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, LoadResString(kStrError));
    long from = -1, to = -1;
    // The whole end age is selected for retyping: "50" gives the selection 0 to 2.
    end->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 2);
    ASSERT_EQ(frame->Slots().Get(DialogSlot::DlgDirectionsPrimaires), dialog);

    // Campanus from 20 to 60 without latitude.
    start->ChangeValue("20");
    end->ChangeValue("60");
    Find<wxRadioButton>(dialog, c::kDirectionsCampanus)->SetValue(true);
    Find<wxCheckBox>(dialog, c::kDirectionsWithLatitude)->SetValue(false);
    const size_t pages = frame->Client()->GetPageCount();
    ClickButton(dialog, wxID_OK, false);
    // An accepted form closes the dialog and opens one new page, the current one.
    EXPECT_FALSE(frame->Slots().IsSet(DialogSlot::DlgDirectionsPrimaires));
    ASSERT_EQ(frame->Client()->GetPageCount(), pages + 1);
    auto* child = dynamic_cast<TMDIKelvoraChild*>(frame->Client()->GetCurrentPage());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Kind(), platform::ChartWindowKind::Directions);
    auto* view = dynamic_cast<TWDirectionsTexte*>(child->View());
    ASSERT_NE(view, nullptr);
    gui_test::SaveScreenshot(frame, "directions_primaires_window");

    const std::u16string title =
        u"Direction primaires pour Dupont Jean de 20 à  60 sans latitude (Campanus)";
    // Every aspect index and the twelve default bodies, the same choices as the checked lists in
    // the dialog.
    std::vector<int32_t> allAspects(aspects.GetCount());
    for (int32_t i = 0; i < aspects.GetCount(); ++i) allAspects[i] = i;
    const std::vector<uint8_t> bodies = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13};
    // The expected list is computed directly from the loaded chart, with ages 20 to 60 as typed.
    const std::unique_ptr<PrimaryDirectionList> expected = ComputePrimaryDirections(
        &Store().GetEntry(chart)->Chart(), &aspects,
        {bodies.data(), static_cast<int8_t>(bodies.size()), allAspects.data(), aspects.GetCount()},
        {bodies.data(), static_cast<int8_t>(bodies.size()), allAspects.data(), aspects.GetCount()},
        {20.0F, 60.0F, 0, 1, 0, 1});
    ASSERT_NE(expected, nullptr);
    EXPECT_GT(expected->GetCount(), 0);
    TextBuffer report;
    ASSERT_TRUE(CreateDirectionsReport(title.c_str(), &aspects, expected.get(), app->OptionsHolder(),
                                       &report, platform::GetSystemValuesPort()));
    // The window's text must equal the report built from the expected list, byte for byte.
    EXPECT_EQ(view->Buffer().View(), report.View());
}

}  // namespace
}  // namespace kv
