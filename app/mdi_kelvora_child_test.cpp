#include "app/mdi_kelvora_child.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextctrl.h>

#include <memory>
#include <vector>

#include "app/application_objects.h"
#include "app/chart_windows.h"
#include "app/child_views.h"
#include "app/main_frame.h"
#include "app/mdi_client.h"
#include "app/child_test_fixture.h"
#include "platform/wx/gui_test/gui_test.h"
#include "runtime/message_texts.h"
#include "settings/options_record.h"
#include "store/chart_store.h"
#include "util/code_page.h"

namespace kv {
namespace {

using platform::ChartWindowKind;
using Received = StandInView::Received;
using testing_support::ChildTest;

// Every message in kRoutes is sent to a wheel, plus one that is not in the table. The view's log
// must match each case exactly.
TEST_F(ChildTest, MessagesReachTheViewAsTheRoutingTableSays) {
    const int inner = AddChart(u"Inner");
    const int outer = AddChart(u"Outer");
    TMDIKelvoraChild* wheel = OpenWheelWindow(*frame, inner, outer);
    TMDIKelvoraChild* dasa = OpenDasaWindow(*frame, inner);
    ASSERT_TRUE(wheel && dasa);
    using namespace platform;
    constexpr uintptr_t D = kRefreshDrawings, T = kRefreshResultsText;
    constexpr intptr_t B = kRefreshRebuild, S = kRefreshStyles;
    const struct Case {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
        // For Zero routes the 4, 5 or 1, 1 sent become 0, 0. WM_VIEW_ZOOM keeps its 0, 3.
        std::vector<Received> wheel;  // what the wheel's view receives
    } cases[] = {
        {WM_VIEW_SAVE, 4, 5, {{WM_VIEW_SAVE, 0, 0}}},
        {WM_VIEW_SAVE_AS, 4, 5, {{WM_VIEW_SAVE_AS, 0, 0}}},
        {WM_CHART_SAVED, 4, 5, {{WM_CHART_SAVED, 0, 0}}},
        {WM_VIEW_ZOOM, 0, 3, {{WM_VIEW_ZOOM, 0, 3}}},
        {WM_DASA_GOTO_YEAR, 1, 1, {{WM_DASA_GOTO_YEAR, 0, 0}}},
        {WM_DASA_ZOOM_YEAR, 1, 1, {{WM_DASA_ZOOM_YEAR, 0, 0}}},
        {WM_DASA_ZOOM_CENTURY, 1, 1, {{WM_DASA_ZOOM_CENTURY, 0, 0}}},
        {WM_ASTRO_OPTIONS_CHANGED, 0, 0, {{WM_VIEW_REFRESH, D, B}}},
        {WM_DRAWING_OPTIONS_CHANGED, 0, 0, {{WM_VIEW_REFRESH, D, B}}},
        {WM_ASPECTS_CHANGED, 0, 0, {{WM_VIEW_REFRESH, D, B}}},
        {WM_NAKSHATRAS_CHANGED, 0, 0, {{WM_VIEW_REFRESH, D, S}}},
        {WM_COLOURS_CHANGED, 0, 0, {{WM_VIEW_REFRESH, D, B}, {WM_VIEW_REFRESH, T, S}}},
        {WM_FONTS_CHANGED, 0, 0, {{WM_VIEW_REFRESH, D, B}, {WM_VIEW_REFRESH, T, B}}},
        {WM_FOLDERS_CHANGED, 0, 0, {{WM_VIEW_REFRESH, D, B}, {WM_VIEW_REFRESH, T, B}}},
        {WM_CHART_TIME_CHANGED, 0, 0, {{WM_VIEW_REFRESH, D, B}, {WM_VIEW_REFRESH, T, B}}},
        {WM_AYANAMSA_CHANGED, 0, 0, {{WM_VIEW_REFRESH, D, B}, {WM_VIEW_REFRESH, T, B}}},
        {WM_HOUSE_SYSTEM_CHANGED, 0, 0, {{WM_VIEW_REFRESH, D, B}, {WM_VIEW_REFRESH, T, B}}},
        {WM_EXALTATIONS_CHANGED, 0, 0, {{WM_VIEW_REFRESH, D, B}, {WM_VIEW_REFRESH, T, B}}},
        {WM_DASA_SETTINGS_CHANGED, 0, 0, {}},  // not for a wheel
        {WM_VIEW_PRINT, 0, 0, {}},             // not the child's to pass on
    };
    // The log is cleared before each send, so each case sees only the messages its own send
    // produced.
    for (const Case& c : cases) {
        ViewOf(wheel)->ClearMessages();
        windows.Send(wheel->Handle(), c.message, c.wParam, c.lParam);
        EXPECT_EQ(ViewOf(wheel)->Messages(), c.wheel) << std::hex << c.message;
    }
    ViewOf(dasa)->ClearMessages();
    windows.Send(dasa->Handle(), WM_DASA_SETTINGS_CHANGED, 0, 0);
    // The dasa page is the only one that reacts to dasa settings, with a single rebuild refresh
    // whose wParam is 0.
    EXPECT_EQ(ViewOf(dasa)->Messages(), (std::vector<Received>{{WM_VIEW_REFRESH, 0, B}}));

    // A forwarded message gives the view's answer back.
    ViewOf(wheel)->SetModified(true);
    // The answer checked is the view's zoom result, which stays 0 even though the view was just
    // marked modified.
    EXPECT_EQ(windows.Send(wheel->Handle(), WM_VIEW_ZOOM, 0, 2), 0);
    gui_test::SaveScreenshot(frame, "wheel_and_dasa_pages");
}

// The inner chart's time is moved first, so that its initial and current dates differ and a
// recompute that reset them would show.
TEST_F(ChildTest, SettingsChangesRecomputeBothChartsBeforeTheRefreshesAndKeepInitialDates) {
    const int inner = AddChart(u"Inner");
    const int outer = AddChart(u"Outer");
    ASSERT_TRUE(Store().MoveChartTime(inner, {}, 90.0));
    const DateTime initial = Store().GetEntry(inner)->Chart().GetInitialDateUt();
    const DateTime moved = Store().GetEntry(inner)->Chart().GetDateUt();
    ASSERT_NE(initial.ToIsoText().ToUtf8(), moved.ToIsoText().ToUtf8());
    TMDIKelvoraChild* wheel = OpenWheelWindow(*frame, inner, outer);
    ASSERT_TRUE(wheel);

    const uint8_t koch = static_cast<uint8_t>(HouseSystem::Regiomontanus);
    app->OptionsHolder()->astrology.houseSystem = koch;
    std::vector<uint8_t> seenAtFirstRefresh;
    // The observer records each chart's last house system at the first WM_VIEW_REFRESH only. Both
    // values being the new one proves the recompute ran before any refresh.
    ViewOf(wheel)->SetObserver([&](const Received& r) {
        if (r.message != platform::WM_VIEW_REFRESH || !seenAtFirstRefresh.empty()) return;
        for (int index : {inner, outer}) {
            seenAtFirstRefresh.push_back(
                Store().GetEntry(index)->Chart().GetLastOptions().astrology.houseSystem);
        }
    });
    windows.Send(wheel->Handle(), platform::WM_HOUSE_SYSTEM_CHANGED, 0, 0);
    EXPECT_EQ(seenAtFirstRefresh, (std::vector<uint8_t>{koch, koch}));
    const HoroscopeRecord& chart = Store().GetEntry(inner)->Chart();
    // The initial date and the moved date both survive the recompute.
    EXPECT_EQ(chart.GetInitialDateUt().ToIsoText().ToUtf8(), initial.ToIsoText().ToUtf8());
    EXPECT_EQ(chart.GetDateUt().ToIsoText().ToUtf8(), moved.ToIsoText().ToUtf8());
    // No box means neither computation failed.
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
}

TEST_F(ChildTest, NeedsSaveAndCanCloseFollowTheChartsAndTheTexts) {
    const int saved = AddChart(u"Saved");
    // The "Modified" chart starts flagged as unsaved; "Saved" does not.
    const int modified = AddChart(u"Modified", ChartStoreEntry::kModified);
    struct Case {
        TMDIKelvoraChild* child;
        bool viewModified;
        bool needsSave;
    } cases[] = {
        {OpenResultsWindow(*frame, saved), true, false},
        {OpenResultsWindow(*frame, modified), false, true},
        {OpenWheelWindow(*frame, saved, modified), false, true},
        {OpenDasaWindow(*frame, modified), true, false},
        {OpenDirectionsWindow(*frame, nullptr, u"Directions"), true, true},
        {OpenDirectionsWindow(*frame, nullptr, u"Directions"), false, false},
        {OpenScriptResultWindow(*frame, u"sortie"), true, true},
        {OpenScriptResultWindow(*frame, u"sortie"), false, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.child);
        // The text views answer from their control's modified flag.
        if (auto* text = dynamic_cast<wxRichTextCtrl*>(c.child->View())) {
            c.viewModified ? text->MarkDirty() : text->DiscardEdits();
        } else {
            ViewOf(c.child)->SetModified(c.viewModified);
        }
        EXPECT_EQ(c.child->NeedsSave(), c.needsSave) << static_cast<int>(c.child->Kind());
    }
    // The modified chart is shown in two windows: either closes without a question.
    EXPECT_TRUE(cases[1].child->CloseChild());
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
    // Now the wheel shows it alone: Cancel keeps the page, No lets it go.
    gui_test::Messages().QueueAnswer(platform::MessageAnswer::Cancel);
    // Cancel leaves the wheel's page in the notebook after exactly one save-chart box.
    EXPECT_FALSE(cases[2].child->CloseChild());
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, LoadResString(kStrSaveChartCaption));
    EXPECT_NE(frame->Client()->GetPageIndex(cases[2].child), wxNOT_FOUND);
    gui_test::Messages().QueueAnswer(platform::MessageAnswer::No);
    // No closes without saving. After the pump, the modified chart has no windows left and the
    // saved one only the results page.
    EXPECT_TRUE(cases[2].child->CloseChild());
    gui_test::Pump();
    EXPECT_TRUE(RefsOf(modified).empty());
    EXPECT_EQ(RefsOf(saved),
              (std::vector<ChartWindowRef>{{cases[0].child->Handle(), ChartWindowKind::Results}}));
}

// The outer chart is modified, so every attempt to let it go raises a prompt.
TEST_F(ChildTest, TheOuterChartChangesOnlyWhenItsSavePromptLetsItGo) {
    const int inner = AddChart(u"Inner");
    const int outer = AddChart(u"Outer", ChartStoreEntry::kModified);
    const int other = AddChart(u"Other");
    TMDIKelvoraChild* wheel = OpenWheelWindow(*frame, inner, outer);
    ASSERT_TRUE(wheel);
    ViewOf(wheel)->ClearMessages();

    // A negative index fails before any prompt. The two boxes counted below come from the two
    // cancelled prompts.
    EXPECT_FALSE(wheel->SetExternalChart(-1));
    gui_test::Messages().QueueAnswer(platform::MessageAnswer::Cancel);
    EXPECT_FALSE(wheel->SetExternalChart(other));
    gui_test::Messages().QueueAnswer(platform::MessageAnswer::Cancel);
    EXPECT_FALSE(wheel->HideExternalChart());
    EXPECT_EQ(wheel->ExternalChart(), outer);
    EXPECT_EQ(RefsOf(outer).size(), 1u);
    EXPECT_TRUE(RefsOf(other).empty());
    // No cancelled change reached the view or moved any store reference.
    EXPECT_TRUE(ViewOf(wheel)->Messages().empty());
    EXPECT_EQ(gui_test::Messages().Boxes().size(), 2u);

    gui_test::Messages().QueueAnswer(platform::MessageAnswer::No);
    // Answering No lets the old outer chart go unsaved: it loses its reference and the new chart
    // is attached as a wheel.
    EXPECT_TRUE(wheel->SetExternalChart(other));
    EXPECT_EQ(wheel->ExternalChart(), other);
    EXPECT_TRUE(RefsOf(outer).empty());
    EXPECT_EQ(RefsOf(other), (std::vector<ChartWindowRef>{{wheel->Handle(), ChartWindowKind::Wheel}}));
    EXPECT_TRUE(wheel->HideExternalChart());
    EXPECT_EQ(wheel->ExternalChart(), -1);
    EXPECT_TRUE(RefsOf(other).empty());
    // With no outer chart left this fails without a prompt, and the view receives no third
    // message.
    EXPECT_FALSE(wheel->HideExternalChart());
    const std::vector<Received> expected = {{platform::WM_VIEW_SET_EXTERNAL, 0, other},
                                            {platform::WM_VIEW_SET_EXTERNAL, 0, -1}};
    EXPECT_EQ(ViewOf(wheel)->Messages(), expected);
}

TEST_F(ChildTest, AWheelShowingOneChartInsideAndOutsideLeavesNoReferenceBehind) {
    for (int i = 0; i < 4; ++i) AddChart(u"Chart");
    // Chart 3 is both inner and outer here, so together with the results page it holds three
    // references.
    TMDIKelvoraChild* wheel = OpenWheelWindow(*frame, 3, 3);
    TMDIKelvoraChild* results = OpenResultsWindow(*frame, 3);
    ASSERT_TRUE(wheel && results);
    EXPECT_EQ(RefsOf(3).size(), 3u);
    // Destroy skips every prompt. Once pumped, both of the wheel's references are gone and only
    // the results page remains.
    wheel->Destroy();
    gui_test::Pump();
    EXPECT_EQ(RefsOf(3),
              (std::vector<ChartWindowRef>{{results->Handle(), ChartWindowKind::Results}}));
}

TEST_F(ChildTest, ShowChartWindowBringsTheOpenPageForwardOrMakesResultsAndWheels) {
    const int chart = AddChart(u"Chart");
    TMDIKelvoraChild* results = OpenResultsWindow(*frame, chart);
    OpenScriptResultWindow(*frame, u"autre");
    MDIFPClient* client = frame->Client();
    ASSERT_EQ(client->GetPageCount(), 2u);
    // An open results page for the chart is brought forward rather than duplicated.
    ShowChartWindow(*frame, chart, ChartWindowKind::Results);
    EXPECT_EQ(client->GetPageCount(), 2u);
    EXPECT_EQ(client->GetCurrentPage(), results);
    // Neither a Directions request nor an index past the one chart added makes a page; the count
    // stays at 2.
    ShowChartWindow(*frame, chart, ChartWindowKind::Directions);
    ShowChartWindow(*frame, chart + 1, ChartWindowKind::Results);
    EXPECT_EQ(client->GetPageCount(), 2u);
    // A wheel request makes a new current page with no outer chart.
    ShowChartWindow(*frame, chart, ChartWindowKind::Wheel);
    ASSERT_EQ(client->GetPageCount(), 3u);
    auto* wheel = dynamic_cast<TMDIKelvoraChild*>(client->GetCurrentPage());
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->Kind(), ChartWindowKind::Wheel);
    EXPECT_EQ(wheel->ExternalChart(), -1);
    // Each page's tab: the chart's title, or "Résultat" for a script's output.
    EXPECT_EQ(client->GetPageText(0), wxS("Chart"));
    EXPECT_EQ(client->GetPageText(1), wxS("Résultat"));
    EXPECT_TRUE(client->GetPageBitmap(0).IsOk());
    gui_test::SaveScreenshot(frame, "three_pages");
}

TEST_F(ChildTest, TheCommandLinesChartFilesOpenInOrderAndQuittingAsksAboutUnsavedCharts) {
    std::vector<std::u16string> arguments;
    // Two charts are saved to files named after their last names, so their store order can be
    // checked afterwards.
    for (const char16_t* name : {u"Xavier", u"Yvonne"}) {
        auto chart = HoroscopeRecord::Create();
        Person person = inputs.person;
        person.SetLastName(name);
        inputs.person = person;
        ASSERT_TRUE(inputs.SetAndCompute(*chart, app->Threads()));
        const std::string file = folder.Root() / (name[0] == u'X' ? "x.xml" : "y.xml");
        ASSERT_TRUE(chart->SaveToFile(TextString::FromUtf8(file)));
        arguments.push_back(Utf8ToUtf16(file));
    }
    // The switches and an empty argument go between the two files. They add no page, so the count
    // stays at four.
    arguments.insert(arguments.begin() + 1, {u"/p", u"-q", u""});
    frame->SetupWindow(arguments);
    MDIFPClient* client = frame->Client();
    // Each file gives a results page, then a wheel page, and the files open in command-line order.
    ASSERT_EQ(client->GetPageCount(), 4u);
    const struct {
        ChartWindowKind kind;
        int chart;
    } expected[] = {{ChartWindowKind::Results, 0},
                    {ChartWindowKind::Wheel, 0},
                    {ChartWindowKind::Results, 1},
                    {ChartWindowKind::Wheel, 1}};
    for (size_t i = 0; i < 4; ++i) {
        auto* child = dynamic_cast<TMDIKelvoraChild*>(client->GetPage(i));
        ASSERT_TRUE(child);
        EXPECT_EQ(child->Kind(), expected[i].kind) << i;
        EXPECT_EQ(child->InternalChart(), expected[i].chart) << i;
    }
    EXPECT_EQ(Store().GetEntry(0)->GetName().ToUtf8(), "Xavier");
    EXPECT_EQ(Store().GetEntry(1)->GetName().ToUtf8(), "Yvonne");
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
    gui_test::SaveScreenshot(frame, "command_line_charts");

    // Marking chart 1 modified makes quitting ask. The first answer, No, keeps the frame open
    // after one box.
    Store().GetEntry(1)->SetModified(ChartStoreEntry::kModified);
    gui_test::Messages().QueueAnswer(platform::MessageAnswer::No);
    frame->Close();
    gui_test::Pump();
    ASSERT_TRUE(frame);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, LoadResString(kStrQuitWithoutSaving));
    // Yes quits. The frame is gone with the second box, chart 1 still modified and no references
    // left.
    gui_test::Messages().QueueAnswer(platform::MessageAnswer::Yes);
    frame->Close();
    ASSERT_TRUE(gui_test::PumpUntil([this] { return !frame; }));
    // Nothing was saved or asked on the way out.
    EXPECT_EQ(gui_test::Messages().Boxes().size(), 2u);
    EXPECT_TRUE(Store().GetEntry(1)->IsModified());
    EXPECT_TRUE(RefsOf(0).empty() && RefsOf(1).empty());
}

// The cases expect the corner to step down 24 per child after the first, and right 24 at a time
// over four places. With 6 children that is (5 % 4) × 24 = 24 across and 5 × 24 = 120 down. With 0
// or 1 child the corner stays at the origin. The bottom-right always stays at the client's.
TEST(NextChildPosition, StepsDownOneCaptionAndRightOverFourPlaces) {
    const wxRect client(0, 0, 800, 600);
    const struct Case {
        int children;
        wxPoint corner;
    } cases[] = {{0, {0, 0}}, {1, {0, 0}}, {2, {24, 24}}, {5, {0, 96}}, {6, {24, 120}}};
    for (const Case& c : cases) {
        const wxRect r = NextChildPosition(client, c.children, 24);
        EXPECT_EQ(r.GetTopLeft(), c.corner) << c.children;
        EXPECT_EQ(r.GetBottomRight(), client.GetBottomRight()) << c.children;
    }
    EXPECT_GT(CaptionHeight(), 0);
}

}  // namespace
}  // namespace kv
