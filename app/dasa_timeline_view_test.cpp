/*
 * Tests the dasa timeline view through a frame-opened child window. The fixture opens the child,
 * takes its view and paints it once, so each test starts with a drawn buffer and listed periods.
 * The tests cover refused go-to-year texts, the go-to-year dialog answered from inside its own
 * modal loop, century stepping against the maha dasa lengths in years, and the button layout for a
 * fixed client size.
 */
#include "app/dasa_timeline_view.h"

#include <gtest/gtest.h>
#include <wx/textdlg.h>

#include <cmath>
#include <map>

#include "app/drawing_view_test_support.h"
#include "drawing/dasa_timeline.h"
#include "runtime/message_texts.h"

namespace kv {
namespace {

class DasaTimelineTest : public testing_support::DrawingViewTest {
  protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        // OpenDasaWindow goes through the frame as a command would; a null child or a view of
        // another type stops the test here.
        TMDIKelvoraChild* child = OpenDasaWindow(*frame, inner);
        ASSERT_TRUE(child);
        view = dynamic_cast<TWDessinAshtaka*>(child->View());
        ASSERT_TRUE(view);
        Paint(view);
    }
    // Needs a non-empty period list, which the fixture's first paint relies on too.
    const DasaPeriod& First() const { return *view->Periods()->GetAt(0); }

    TWDessinAshtaka* view = nullptr;
};

TEST_F(DasaTimelineTest, AYearOutOfTheLimitsIsRefusedAndChangesNothing) {
    const DateTime start = view->Start();
    // An unchanged drawing count after the final paint shows that no refused year dropped the
    // buffer.
    const int drawn = view->DrawingCount();
    // Covers both limits, a word, and an empty text; each must give exactly one warning box.
    for (const char* text : {"6000", "-6000", "année", ""}) {
        gui_test::Messages().Clear();
        EXPECT_FALSE(view->GotoYear(wxString::FromUTF8(text))) << text;
        const auto boxes = gui_test::Messages().Boxes();
        ASSERT_EQ(boxes.size(), 1u) << text;
        EXPECT_EQ(boxes[0].text, LoadResString(kStrInvalidYear));
        EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Warning);
        EXPECT_EQ(view->Start(), start);
    }
    Paint(view);
    EXPECT_EQ(view->DrawingCount(), drawn);
}

// The go-to-year command as the user runs it: the dialog answered with 1990.
TEST_F(DasaTimelineTest, AYearStartsTheViewAtThePeriodHoldingItsSixthOfJune) {
    bool answered = false;
    // ShowModal blocks Send until the dialog ends, so the answer is queued with CallAfter to run
    // inside the dialog's own event loop. There it finds the modal text dialog, types 1990 and
    // ends it with OK.
    view->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxTextEntryDialog*>(window);
            if (dialog == nullptr || !dialog->IsModal()) continue;
            EXPECT_EQ(dialog->GetTitle(), wxString::FromUTF8("Aller à l'an..."));
            gui_test::SaveScreenshot(dialog, "goto_year");
            dialog->SetValue(wxS("1990"));
            dialog->EndModal(wxID_OK);
            answered = true;
        }
    });
    Send(view, platform::WM_DASA_GOTO_YEAR, 0, 0);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());

    const DateTime june(1990, 6, 6, 0, 0, 0.0);
    DasaPeriod holding;
    // PeriodAt returns a negative value when no period holds the date. Start must equal the
    // holding period's start because RebuildPeriods snaps to it.
    ASSERT_GE(view->Dasa()->PeriodAt(june, &holding), 0);
    EXPECT_EQ(view->Start(), holding.start);
    EXPECT_LE(First().start, june);
    EXPECT_GT(First().end, june);
    Paint(view);
    gui_test::SaveScreenshot(frame, "year_timeline");
}

TEST_F(DasaTimelineTest, CenturyStepsFollowThePublishedMahaDasaLengths) {
    // Years of each lord and the lord after it in the cycle.
    const std::map<uint8_t, std::pair<double, uint8_t>> cycle = {
        {kKethu, {7, kVenus}},    {kVenus, {20, kSun}},     {kSun, {6, kMoon}},
        {kMoon, {10, kMars}},     {kMars, {7, kRahu}},      {kRahu, {18, kJupiter}},
        {kJupiter, {16, kSaturn}}, {kSaturn, {19, kMercury}}, {kMercury, {17, kKethu}},
    };
    Send(view, platform::WM_DASA_ZOOM_CENTURY, 0, 0);
    EXPECT_EQ(view->Zoom(), kDasaCenturyZoom);
    Paint(view);
    gui_test::SaveScreenshot(frame, "century_timeline");

    // The first step reaches the start of the next maha dasa; each later one spans a whole one.
    view->Next();
    // Each step checks that the view moved forward by its lord's years times 365.25 days, within
    // one day, and landed on the next lord. For example, a Venus step moves about 7305 days and
    // lands on the Sun.
    for (int step = 0; step < 10; ++step) {
        const DateTime start = view->Start();
        const uint8_t lord = First().GetLord(0);
        ASSERT_TRUE(cycle.count(lord)) << int(lord);
        view->Next();
        EXPECT_NEAR(view->Start().DaysSince(start), cycle.at(lord).first * 365.25, 1.0)
            << "step " << step << " lord " << int(lord);
        EXPECT_EQ(First().GetLord(0), cycle.at(lord).second);
    }
    // Back one maha dasa.
    const DateTime here = view->Start();
    const uint8_t lord = First().GetLord(0);
    // Previous must land on the lord whose successor is the current one, a whole maha dasa
    // earlier.
    view->Previous();
    const uint8_t before = First().GetLord(0);
    EXPECT_EQ(cycle.at(before).second, lord);
    EXPECT_NEAR(here.DaysSince(view->Start()), cycle.at(before).first * 365.25, 1.0);
}

TEST_F(DasaTimelineTest, TheButtonsStandBelowTheTimeline) {
    view->SetSize(800, 600);
    Paint(view);
    ASSERT_EQ(view->GetClientSize(), wxSize(800, 600));
    const int pen = static_cast<int>(2 * Options().colours.penWidth);
    // With an 800 by 600 client, third is 200, height is 50 and width is 100. Previous stands at x
    // 100 and next at 800 - 2 * 100 = 600.
    const int y = 400 + pen + (200 - 50) / 2;
    EXPECT_EQ(view->PreviousButton()->GetRect(), wxRect(100, y, 100, 50));
    EXPECT_EQ(view->NextButton()->GetRect(), wxRect(600, y, 100, 50));
    EXPECT_EQ(view->NextButton()->GetLabel(), wxS("-&>"));
    EXPECT_EQ(view->PreviousButton()->GetLabel(), wxS("&<-"));
    EXPECT_TRUE(view->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_TRUE(view->NextButton()->CanAcceptFocus());
}

}  // namespace
}  // namespace kv
