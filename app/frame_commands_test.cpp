// The frame's dispatcher, enabler, file and chart commands and dialog openers, on a real frame.

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/menu.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/about_box.h"
#include "app/chart_windows.h"
#include "app/child_test_fixture.h"
#include "app/command_ids.h"
#include "app/dialog_openers.h"
#include "app/mdi_client.h"
#include "drawing/printer.h"
#include "platform/recording_help_port.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "settings/options_record.h"
#include "settings/recent_files.h"
#include "settings/script_menu.h"
#include "util/file_test_support.h"
#include "util/shared.h"

namespace kv {
namespace {

namespace c = command;
using platform::ChartWindowKind;
using platform::WindowMessageEvent;

// A page of the MDI client standing in for a chart window: kind, charts and unsaved state set
// by the test; it records the messages that reach it.
class StandInPage : public wxPanel, public MdiChildPage {
  public:
    // Every window message that reaches the page is appended to `received` in arrival order, so
    // tests can compare the whole sequence, repeats included, against an expected vector.
    StandInPage(MDIFPClient* client, ChartWindowKind kind) : wxPanel(client), kind_(kind) {
        Bind(platform::EVT_WINDOW_MESSAGE,
             [this](WindowMessageEvent& e) { received.push_back(e.Message()); });
    }
    // These overrides answer straight from fields the test sets, so the frame's enabler and
    // dispatcher see whatever kind, charts and unsaved state a case needs, without a real view.
    ChartWindowKind Kind() const override { return kind_; }
    int32_t InternalChart() const override { return internal; }
    int32_t ExternalChart() const override { return external; }
    bool NeedsSave() override { return unsaved; }
    int PopupMenuId() const override { return 0; }

    // -1 means no chart. In the swap test, a window whose external chart is -1 is left unswapped.
    // AddPage passes 0 to give a page an inner chart.
    int32_t internal = -1;
    int32_t external = -1;
    bool unsaved = false;
    std::vector<uint32_t> received;

  private:
    ChartWindowKind kind_;
};

// Reads in binary mode, so line endings come back unchanged. A file that cannot be opened yields
// an empty string, because its stream buffer reads end-of-file at once.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Loads the sample chart and replaces every occurrence of the sample last-name element with the
// given name. Charts written from it can then be told apart through LastNameOf once loaded.
std::string ChartFileText(const std::string& lastName) {
    const std::string text = ReadFile(KV_SOURCE_DIR "/app/tests/testdata/x.xml");
    return std::regex_replace(text, std::regex("<lastname>Durand</lastname>"),
                              "<lastname>" + lastName + "</lastname>");
}

class FrameCommandsTest : public testing_support::ChildTest {
  protected:
    // Maps the command id to its wx id and sends a menu event through the frame's handler chain.
    // It then pumps the event loop so queued work is done before the caller asserts.
    void Run(int id) {
        wxCommandEvent event(wxEVT_MENU, c::WxIdOf(id));
        frame->ProcessWindowEvent(event);
        gui_test::Pump();
    }
    // The enabler's answer for a menu item: enabled, and pressed for the toggles.
    std::pair<bool, bool> State(int id) {
        // The update event names the bar's first menu as its source object.
        wxMenu* menu = frame->GetMenuBar()->GetMenu(0);
        wxUpdateUIEvent event(c::WxIdOf(id));
        event.SetEventObject(menu);
        frame->ProcessWindowEvent(event);
        // GetSetEnabled is true only if some handler called Enable. An id the enabler ignores
        // therefore fails here, and the pair would then carry wxUpdateUIEvent's defaults.
        EXPECT_TRUE(event.GetSetEnabled()) << id;
        return {event.GetEnabled(), event.GetChecked()};
    }
    // The page is registered with `windows` and then added to the client with the select flag. It
    // becomes the active window, which the help test relies on when it asks for the wheel's topic.
    StandInPage* AddPage(ChartWindowKind kind, int32_t internal = -1, int32_t external = -1) {
        auto* page = new StandInPage(frame->Client(), kind);
        page->internal = internal;
        page->external = external;
        windows.Register(page);
        frame->Client()->AddPage(page, "page", true);
        gui_test::Pump();
        return page;
    }
    // A chart file in the horoscopes folder, its person's last name given.
    std::u16string WriteChart(const std::string& name) {
        // Writes `<name>.xml` under horoscopes with the name as the person's last name, and
        // returns the full path as UTF-16 for the frame's file APIs.
        folder.Write("horoscopes/" + name + ".xml", ChartFileText(name));
        return (folder.Root() / "horoscopes" / (name + ".xml")).u16string();
    }
    std::u16string LastNameOf(int index) {
        // Reads the name of the store entry at `index`. Because each written chart carries its own
        // last name, this tells which file went to which index.
        return std::u16string(Store().GetEntry(index)->GetName().View());
    }
    // Gives the child a recording view in place of its own.
    static StandInView* Observe(TMDIKelvoraChild* child) {
        // The new view gets the child's kind. The old view is destroyed only after SetView, so the
        // child never holds a pointer to a destroyed window.
        ChildViewRequest request;
        request.kind = child->Kind();
        wxWindow* old = child->View();
        auto* view = new StandInView(child, request);
        child->SetView(view);
        if (old != nullptr) old->Destroy();
        return view;
    }
    std::vector<std::u16string> Boxes() {
        // Gathers the text of every message box shown so far, in order.
        std::vector<std::u16string> texts;
        for (const auto& box : gui_test::Messages().Boxes()) texts.push_back(box.text);
        return texts;
    }
};

TEST_F(FrameCommandsTest, TheEnablingTableFollowsTheActiveWindowsKind) {
    AddChart(u"Liste");  // the store holds a chart list from now on
    // The order of `ids` fixes the column order of each `expected` row. For example, the
    // DasaPeriods row reads Save on, Save as off, Convert on, then the three wheel commands off.
    const int ids[] = {c::kSave,      c::kSaveAs,           c::kConvert,          c::kTimeMoves,
                       c::kPlanetAspectFilter, c::kHouseAspectFilter, c::kNewChart};
    // Per kind: Save (the child has unsaved work), Save as, Convert, the three wheel commands,
    // and an ordinary command.
    struct Case {
        ChartWindowKind kind;
        bool expected[7];
    } cases[] = {
        {ChartWindowKind::None, {false, false, false, false, false, false, true}},
        {ChartWindowKind::Results, {true, true, true, true, true, true, true}},
        {ChartWindowKind::Wheel, {true, true, true, true, true, true, true}},
        {ChartWindowKind::Directions, {true, true, false, false, false, false, true}},
        {ChartWindowKind::DasaPeriods, {true, false, true, false, false, false, true}},
        {ChartWindowKind::ScriptResult, {true, true, false, false, false, false, true}},
    };
    // Each kind but None gets a page with inner chart 0 and unsaved work, which makes Save's
    // column depend on the kind alone. None adds no page, so no chart window is active.
    for (const Case& kase : cases) {
        StandInPage* page = nullptr;
        if (kase.kind != ChartWindowKind::None) {
            page = AddPage(kase.kind, 0);
            page->unsaved = true;
        }
        for (size_t i = 0; i < std::size(ids); ++i) {
            EXPECT_EQ(State(ids[i]).first, kase.expected[i])
                << "kind " << static_cast<int>(kase.kind) << " command " << ids[i];
        }
        // With the unsaved flag cleared, Save must turn off, which shows it follows NeedsSave. The
        // page is then deleted so the next case starts from an empty client.
        if (page != nullptr) {
            page->unsaved = false;
            EXPECT_FALSE(State(c::kSave).first);
            frame->Client()->DeletePage(frame->Client()->GetPageIndex(page));
            gui_test::Pump();
        }
    }
}

TEST_F(FrameCommandsTest, TheZodiacButtonTwiceRestoresTheByteAndTellsEveryChildTwice) {
    StandInPage* first = AddPage(ChartWindowKind::Wheel, 0);
    StandInPage* second = AddPage(ChartWindowKind::Results, 0);
    OptionsRecord& options = *app->OptionsHolder().get();
    // The toggles' pressed state mirrors the option bytes: zodiac 0 shows unpressed, and a
    // direction of 1 shows pressed.
    options.astrology.zodiac = 0;
    options.astrology.signsAndHousesSameDirection = 1;
    EXPECT_FALSE(State(c::kTropicalZodiac).second);
    EXPECT_TRUE(State(c::kSameDirection).second);

    // Each press flips zodiac 0→1→0 and sends WM_ASTRO_OPTIONS_CHANGED to every page. Both pages
    // therefore end up holding exactly two copies of that message.
    Run(c::kTropicalZodiac);
    EXPECT_EQ(options.astrology.zodiac, 1);
    EXPECT_TRUE(State(c::kTropicalZodiac).second);
    Run(c::kTropicalZodiac);
    EXPECT_EQ(options.astrology.zodiac, 0);
    const std::vector<uint32_t> twice(2, platform::WM_ASTRO_OPTIONS_CHANGED);
    EXPECT_EQ(first->received, twice);
    EXPECT_EQ(second->received, twice);

    // Any value but 1 turns the direction switch on.
    Run(c::kSameDirection);
    EXPECT_EQ(options.astrology.signsAndHousesSameDirection, 0);
    // 7 is neither 0 nor 1, yet the press yields 1. The command maps any value other than 1 to 1
    // and maps 1 to 0, rather than inverting bits.
    options.astrology.signsAndHousesSameDirection = 7;
    Run(c::kSameDirection);
    EXPECT_EQ(options.astrology.signsAndHousesSameDirection, 1);
}

TEST_F(FrameCommandsTest, SwapExchangesTheChartsOnlyWhenBothAreSet) {
    const int inner = AddChart(u"Interne");
    const int outer = AddChart(u"Externe");
    // With only an inner chart (external -1), swapping leaves both indices as they were and sends
    // nothing to the view.
    TMDIKelvoraChild* single = OpenWheelWindow(*frame, inner, -1);
    ASSERT_NE(single, nullptr);
    gui_test::Pump();
    StandInView* view = Observe(single);
    Run(c::kSwapCharts);
    EXPECT_EQ(single->InternalChart(), inner);
    EXPECT_EQ(single->ExternalChart(), -1);
    EXPECT_TRUE(view->Messages().empty());

    // With both charts set, swapping exchanges them. The view then receives set-internal,
    // set-external and a rebuild refresh, in that order.
    TMDIKelvoraChild* both = OpenWheelWindow(*frame, inner, outer);
    gui_test::Pump();
    view = Observe(both);
    Run(c::kSwapCharts);
    EXPECT_EQ(both->InternalChart(), outer);
    EXPECT_EQ(both->ExternalChart(), inner);
    const std::vector<StandInView::Received> expected{
        {platform::WM_VIEW_SET_INTERNAL_INDEX, 0, outer},
        {platform::WM_VIEW_SET_EXTERNAL_INDEX, 0, inner},
        {platform::WM_VIEW_REFRESH, platform::kRefreshDrawings, platform::kRefreshRebuild}};
    EXPECT_EQ(view->Messages(), expected);
}

TEST_F(FrameCommandsTest, RecentFileCommandsOpenNewestFirstAndScriptEntriesGoToTheRunner) {
    DerniersFic* recent = app->RecentFiles();
    // Added oldest first, so "Recent" ends up newest.
    for (const char* name : {"Ancien", "Moyen", "Recent"}) {
        ASSERT_TRUE(recent->Add(TextString(WriteChart(name).c_str())));
    }
    // The first recent-file command opens the newest file ("Recent") and the one two places
    // further opens the oldest ("Ancien"). The store then holds Recent at 0 and Ancien at 1.
    Run(c::kFirstRecentFile);
    Run(c::kFirstRecentFile + 2);
    ASSERT_EQ(Store().GetCount(), 2);
    EXPECT_EQ(LastNameOf(0), u"Recent");
    EXPECT_EQ(LastNameOf(1), u"Ancien");
    // Each opened chart brings two pages, so two charts give 4. Reopening files already in the
    // list leaves its count at 3.
    EXPECT_EQ(frame->Client()->GetPageCount(), 4u);
    EXPECT_EQ(recent->GetCount(), 3);

    // Both script entries are placed at position 1.
    auto scripts = std::make_unique<TclMenuList>();
    TclMenuEntry entry;
    entry.position = 1;
    for (const auto& [file, kind] : {std::pair{u"premier.tk", ScriptKind::Tk},
                                     std::pair{u"second.tcl", ScriptKind::Tcl}}) {
        std::u16string(file).copy(entry.fileName, std::u16string(file).size());
        entry.kind = kind;
        scripts->Append(entry);
    }
    app->ScriptMenuHolder().Replace(std::move(scripts));
    std::vector<std::pair<std::u16string, bool>> runs;
    // The runner is replaced by a recorder of (path, tk) pairs, so no script actually runs.
    frame->SetScriptRunner([&](const std::u16string& path, bool tk) { runs.push_back({path, tk}); });
    Run(40074);
    Run(40073);
    // Of the two commands sent, only one reaches the runner: the Tk entry, with the tk flag set.
    EXPECT_EQ(runs, (std::vector<std::pair<std::u16string, bool>>{{u"premier.tk", true}}));
}

TEST_F(FrameCommandsTest, HelpShowsTheTopicOfTheActiveWindowAndReportsAFailure) {
    // The port records each request and can show only the topics listed here.
    platform::RecordingHelpPort help({u"html/sujets/welcome.htm", u"html/dialogs/acarteciel.htm"});
    // With no chart window, contents asks for the welcome topic. With a wheel active, it asks for
    // the wheel's dialog topic in the `default_dlg` window, while the index stays on the welcome
    // topic.
    Run(c::kHelpContents);
    AddPage(ChartWindowKind::Wheel, 0);
    Run(c::kHelpContents);
    Run(c::kHelpIndex);
    EXPECT_EQ(help.Asked(), (std::vector<std::u16string>{
                                u"Kelvhlp_fr.chm|html/sujets/welcome.htm",
                                u"Kelvhlp_fr.chm>default_dlg|html/dialogs/acarteciel.htm",
                                u"Kelvhlp_fr.chm|html/sujets/welcome.htm"}));
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());

    // A topic the viewer cannot show gets the system-error box, whatever errno held.
    errno = 0;
    // The results topic is not among the port's topics, so showing it fails and exactly one box
    // appears.
    Run(c::kResultsHelp);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"GetLastError: Kelvhlp_fr.chm");

    // Every topic page is well-formed HTML.
    const std::filesystem::path book = KV_SOURCE_DIR "/data/help/Kelvhlp_fr";
    for (const char* page : {"html/sujets/welcome.htm", "html/dialogs/acalculs.htm",
                             "html/dialogs/acarteciel.htm", "html/dialogs/alistedirections.htm",
                             "html/dialogs/adessinashtaka.htm", "html/dialogs/aeditor.htm",
                             "html/dialogs/adlgimporttxt.htm", "html/dialogs/adlgexporttxt.htm",
                             "html/dialogs/adlgexportdb.htm"}) {
        int status = -1;
        const std::string out =
            test::RunCommand("xmllint --html --noout " + test::Quoted(book / page) + " 2>&1", &status);
        EXPECT_EQ(status, 0) << page << out;
        EXPECT_NE(ReadFile(book / "Kelvhlp_fr.hhp").find(page), std::string::npos)
            << page;
    }
}

TEST_F(FrameCommandsTest, AboutGivesTheReleaseAndTheBuildDate) {
    Run(c::kAbout);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    const auto box = gui_test::Messages().Boxes()[0];
    EXPECT_EQ(box.caption, u"Kelvora FR");
    EXPECT_EQ(box.icon, platform::MessageIcon::Information);
    // Converted to UTF-8 before matching, because the text holds non-ASCII letters. The last line
    // must end with a build date in three-letter-month, space-padded-day, four-digit-year form.
    const std::string text = platform::ToWx(box.text).ToStdString(wxConvUTF8);
    EXPECT_TRUE(std::regex_match(
        text, std::regex("Kelvora FR \\(Release\\) 2\\.4\\.9 Unicode\n[^\n]+\nDernière "
                         "compilation: [A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}\n")))
        << text;
}

TEST_F(FrameCommandsTest, OpeningThreeFilesGivesSixPagesAndTheRecentFilesNewestLast) {
    platform::FileDialogResult chosen;
    chosen.status = platform::DialogStatus::Ok;
    for (const char* name : {"Un", "Deux", "Trois"}) chosen.paths.push_back(WriteChart(name));
    // The queued result answers the next file dialog with all three paths at once.
    gui_test::Dialogs().QueueFile(chosen);
    Run(c::kOpenCharts);

    // Each chart opens a results page and then a wheel page. Even indices are results and odd ones
    // are wheels, with inner chart i/2; page 3, for example, is the wheel of chart 1.
    ASSERT_EQ(frame->Client()->GetPageCount(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        auto* child = dynamic_cast<TMDIKelvoraChild*>(frame->Client()->GetPage(i));
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->Kind(), i % 2 == 0 ? ChartWindowKind::Results : ChartWindowKind::Wheel);
        EXPECT_EQ(child->InternalChart(), static_cast<int32_t>(i / 2));
    }
    EXPECT_EQ(LastNameOf(0), u"Un");
    EXPECT_EQ(LastNameOf(2), u"Trois");
    // last_files.ini lists the files in opening order, newest last, each followed by CRLF. The
    // menu's first recent-file item is the newest one (Trois), and its help string holds that
    // path.
    const std::string expected = platform::ToWx(chosen.paths[0]).ToStdString(wxConvUTF8) +
                                 "\r\n" +
                                 platform::ToWx(chosen.paths[1]).ToStdString(wxConvUTF8) +
                                 "\r\n" +
                                 platform::ToWx(chosen.paths[2]).ToStdString(wxConvUTF8) + "\r\n";
    EXPECT_EQ(folder.Read("private/last_files.ini"), expected);
    wxMenu* file = frame->GetMenuBar()->GetMenu(0);
    ASSERT_NE(file->FindItem(c::WxIdOf(c::kFirstRecentFile)), nullptr);
    EXPECT_EQ(file->FindItem(c::WxIdOf(c::kFirstRecentFile))->GetHelp(),
              platform::ToWx(chosen.paths[2]));
}

TEST_F(FrameCommandsTest, SaveStoresTheInnerChartFirstAndTheOuterOneAfterACancel) {
    const int inner = AddChart(u"Interne", 1);
    const int outer = AddChart(u"Externe", 1);
    TMDIKelvoraChild* wheel = OpenWheelWindow(*frame, inner, outer);
    ASSERT_NE(wheel, nullptr);
    gui_test::Pump();
    StandInView* view = Observe(wheel);
    // No file yet: each chart asks for one; the first dialog is cancelled.
    const std::filesystem::path saved = folder.Root() / "horoscopes" / "externe.xml";
    // Earlier requests are counted first, so only the dialogs of this save are checked.
    const size_t asked = gui_test::Dialogs().FileRequests().size();
    gui_test::Dialogs().QueueFile({});
    platform::FileDialogResult chosen;
    chosen.status = platform::DialogStatus::Ok;
    chosen.paths = {saved.u16string()};
    gui_test::Dialogs().QueueFile(chosen);
    // Save on a wheel handles the inner chart first. Its dialog is cancelled, giving one error box
    // and leaving it modified. The outer chart is then written to externe.xml.
    Run(c::kSave);

    ASSERT_EQ(gui_test::Dialogs().FileRequests().size(), asked + 2);
    EXPECT_EQ(Boxes(), (std::vector<std::u16string>{LoadResString(kStrSaveFailedOrCancelled)}));
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, LoadResString(kStrError));
    EXPECT_TRUE(Store().GetEntry(inner)->IsModified());
    EXPECT_FALSE(Store().GetEntry(outer)->IsModified());
    int status = -1;
    // The written file must be well-formed XML, and reloading it must give back the same last name
    // and UT date.
    test::RunCommand("xmllint --noout " + test::Quoted(saved) + " 2>&1", &status);
    EXPECT_EQ(status, 0);
    const int reloaded =
        Store().OpenChartFile(TextString(saved.u16string().c_str()), app->OptionsHolder().get(),
                              false, TextString(u""), {}, app->Threads());
    ASSERT_GE(reloaded, 0);
    EXPECT_EQ(LastNameOf(reloaded), u"Externe");
    EXPECT_EQ(Store().GetEntry(reloaded)->Chart().GetDateUt().ToIsoText().View(),
              Store().GetEntry(outer)->Chart().GetDateUt().ToIsoText().View());
    // The wheel's windows were told of the save.
    const auto& messages = view->Messages();
    // The view must receive WM_CHART_SAVED exactly twice.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const StandInView::Received& m) {
                                return m.message == platform::WM_CHART_SAVED;
                            }),
              2);
}

TEST_F(FrameCommandsTest, SaveOnAScriptResultWindowAsksTheWindowAndSavesNoChart) {
    const int chart = AddChart(u"Carte", 1);
    StandInPage* page = AddPage(ChartWindowKind::ScriptResult);
    const size_t asked = gui_test::Dialogs().FileRequests().size();
    // On a script-result window both save commands are forwarded as window messages. No file
    // dialog opens, and the store's chart stays modified.
    Run(c::kSave);
    Run(c::kSaveAs);
    EXPECT_EQ(page->received,
              (std::vector<uint32_t>{platform::WM_VIEW_SAVE, platform::WM_VIEW_SAVE_AS}));
    EXPECT_EQ(gui_test::Dialogs().FileRequests().size(), asked);
    EXPECT_TRUE(Store().GetEntry(chart)->IsModified());
}

TEST_F(FrameCommandsTest, ChartForNowOpensItsTwoWindowsAndSuperposeNowNeedsAWindow) {
    // Superposing needs an active wheel. With none, the store stays empty.
    Run(c::kSuperposeNow);
    EXPECT_EQ(Store().GetCount(), 0);
    // The chart for now is created modified, with two pages, and the wheel page is left active.
    Run(c::kChartForNow);
    ASSERT_EQ(Store().GetCount(), 1);
    EXPECT_TRUE(Store().GetEntry(0)->IsModified());
    ASSERT_EQ(frame->Client()->GetPageCount(), 2u);
    auto* wheel = dynamic_cast<TMDIKelvoraChild*>(frame->Client()->GetCurrentPage());
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Kind(), ChartWindowKind::Wheel);
    // Superposing adds a second chart as the wheel's external chart (index 1) without opening any
    // page.
    Run(c::kSuperposeNow);
    ASSERT_EQ(Store().GetCount(), 2);
    EXPECT_EQ(wheel->ExternalChart(), 1);
    EXPECT_EQ(frame->Client()->GetPageCount(), 2u);
}

TEST_F(FrameCommandsTest, ACancelledPageSetupKeepsThePrintSettings) {
    TImprimante& printer = frame->Printer();
    // Non-default orientation and margins, so that any reset by the cancelled dialog would show.
    printer.PageSetupData().GetPrintData().SetOrientation(wxLANDSCAPE);
    printer.PageSetupData().SetMarginTopLeft(wxPoint(17, 23));
    // The page set-up dialog is GTK's own, with a loop of its own: Escape is typed into it
    // from outside once it shows.
    std::string found;
    // Waits up to 20 s for a visible window titled "Page Setup" or "Mise en page" and saves a
    // screenshot. It then prints the window's name, which makes `found` non-empty, and types
    // Escape into it.
    std::thread escape([&found] {
        const std::string shot = KV_BIN_DIR "/../screenshots/FrameCommandsTest_page_setup.png";
        found = test::RunCommand(
            "w=$(timeout 20 xdotool search --sync --onlyvisible --name 'Page Setup|Mise en page' "
            "| head -1); [ -n \"$w\" ] || exit 1; sleep 0.5; mkdir -p \"$(dirname " + shot +
            ")\"; import -silent -window \"$w\" " + shot + "; xdotool getwindowname \"$w\"; "
            "xdotool windowfocus --sync \"$w\" key Escape");
    });
    // Blocks inside the dialog's own loop until Escape closes it; the thread is joined afterwards.
    Run(c::kPrinterSetup);
    escape.join();
    EXPECT_FALSE(found.empty());
    EXPECT_EQ(printer.PageSetupData().GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(printer.PageSetupData().GetMarginTopLeft(), wxPoint(17, 23));
    // A cancel must leave no settings copy held by the printer.
    EXPECT_FALSE(printer.HasSettingsCopy());
}

// The stand-in dialogs: each factory call makes a plain dialog and counts.
int g_made = 0;
// Shows a modeless dialog and counts the call, so a test can tell a new dialog from a reused one.
wxWindow* MakeStandIn(wxWindow* parent, Shared<OptionsRecord>) {
    ++g_made;
    auto* dialog = new wxDialog(parent, wxID_ANY, "Stand-in");
    dialog->Show();
    return dialog;
}
// Makes every call of its factory fail, to drive the dispatcher's error path.
wxWindow* Throw(wxWindow*, Shared<OptionsRecord>) {
    throw std::runtime_error("no dialog");
}
int g_modalRuns = 0;
// Stands in for a modal opener; it only counts runs.
void RunModalStandIn(MDIFPCadre&) {
    ++g_modalRuns;
}

TEST_F(FrameCommandsTest, EachModelessCommandOpensOneDialogAndAThrowingOneLeavesItsSlotFree) {
    using S = DialogSlot;
    const std::pair<int, DialogSlot> modeless[] = {
        {c::kNewChart, S::DlgNouvelleCarte},
        {c::kSolarReturn, S::DlgRevolutionSolaire},
        {c::kPrimaryDirections, S::DlgDirectionsPrimaires},
        {c::kExportDatabase, S::dlg_export_db},
        {c::kImportText, S::DlgImportTxt},
        {c::kExportText, S::dlg_export_txt},
        {c::kAspects, S::DlgAspects},
        {c::kHinduAspects, S::DlgAspectsHindous},
        {c::kAstrologyOptions, S::DlgOptAstro},
        {c::kAyanamsa, S::DlgOptAyanamsa},
        {c::kHouseSystem, S::DlgOptDomification},
        {c::kDasaAyanamsa, S::DlgAstaka},
        {c::kColours, S::DlgOptCouleurs},
        {c::kPlanetColours, S::DlgColorsPlanets},
        {c::kPlanetHouseColours, S::DlgColorsPlanetsHouses},
        {c::kExaltations, S::DlgExaltations},
        {c::kNakshatras, S::DlgNaks},
        {c::kFonts, S::DlgKelvoraFonte},
        {c::kFoldersAndFiles, S::DlgOptRepertoires},
        {c::kInterpretationList, S::DlgListInter},
        {c::kInterface, S::DlgOptInterface},
        {c::kDrawingOptions, S::DlgOptDessin},
        {c::kHomeTown, S::DlgVotreVille},
        {c::kDatabase, S::DlgOptDb},
        {c::kEphemeris, S::DlgOptFM},
        {c::kTimeMoves, S::DlgTransits},
        {c::kPlanetAspectFilter, S::DlgSelectionPlanetesAspectees},
        {c::kHouseAspectFilter, S::DlgSelectionMaisonsAspectees},
    };
    std::vector<DialogOpener> rows;
    for (const auto& [id, slot] : modeless) rows.push_back({id, slot, MakeStandIn});
    const ModalDialogOpener modal[] = {{c::kPrivateFolder, RunModalStandIn},
                                       {c::kHoroscopesFolder, RunModalStandIn}};
    ScopedDialogOpeners standIns(rows, modal);

    // For each command: the first run makes a dialog and fills the slot, and the second reuses it
    // (count still 1, same pointer). Destroying the dialog frees the slot, so the third run makes
    // a new one (count 2).
    for (const auto& [id, slot] : modeless) {
        g_made = 0;
        Run(id);
        wxWindow* dialog = frame->Slots().Get(slot);
        ASSERT_NE(dialog, nullptr) << id;
        Run(id);
        EXPECT_EQ(g_made, 1) << id;
        EXPECT_EQ(frame->Slots().Get(slot), dialog) << id;
        dialog->Destroy();
        gui_test::Pump();
        EXPECT_FALSE(frame->Slots().IsSet(slot)) << id;
        Run(id);
        EXPECT_EQ(g_made, 2) << id;
        frame->Slots().Get(slot)->Destroy();
        gui_test::Pump();
    }
    // Recompute opens the new-chart dialog too, once a file is chosen.
    platform::FileDialogResult chosen;
    chosen.status = platform::DialogStatus::Ok;
    chosen.paths = {u"/charts/a.xml"};
    // The new-chart slot was emptied at the end of the loop, so recompute makes a fresh dialog
    // once the queued file is chosen. The file request carries the recompute title.
    gui_test::Dialogs().QueueFile(chosen);
    g_made = 0;
    Run(c::kRecomputeChart);
    EXPECT_EQ(g_made, 1);
    EXPECT_EQ(gui_test::Dialogs().FileRequests().back().title,
              LoadResString(kStrChooseChartToRecompute));

    // Modal openers run on every command and raise no box.
    g_modalRuns = 0;
    Run(c::kPrivateFolder);
    Run(c::kHoroscopesFolder);
    EXPECT_EQ(g_modalRuns, 2);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());

    const DialogOpener throwing[] = {{c::kAstrologyOptions, S::DlgOptAstro, Throw}};
    {
        ScopedDialogOpeners failing(throwing, {});
        Run(c::kAstrologyOptions);
    }
    // A throwing factory leaves its slot empty and raises one run-time error box with the error
    // caption.
    EXPECT_FALSE(frame->Slots().IsSet(S::DlgOptAstro));
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, LoadResString(kStrRunTimeError));
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, LoadResString(kStrError));
    g_made = 0;
    Run(c::kAstrologyOptions);
    EXPECT_EQ(g_made, 1);
}

TEST_F(FrameCommandsTest, TheWindowsMenuTilesAndGathersThePages) {
    const int chart = AddChart(u"Carte");
    // Three results windows of one chart give three pages to lay out.
    for (int i = 0; i < 3; ++i) OpenResultsWindow(*frame, chart);
    gui_test::Pump();
    MDIFPClient* client = frame->Client();
    const wxRect area = client->GetScreenRect();
    // Recomputes the screen rectangle of every page after each layout command.
    auto rects = [&] {
        std::vector<wxRect> r;
        for (size_t i = 0; i < client->GetPageCount(); ++i) {
            r.push_back(client->GetPage(i)->GetScreenRect());
        }
        return r;
    };
    // Horizontal tiling stacks the pages top to bottom, each wider than 3/4 of the client, with
    // heights within 20 px of each other.
    Run(c::kTileHorizontal);
    gui_test::Pump(100);
    std::vector<wxRect> r = rects();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_LT(r[0].GetBottom(), r[1].GetTop());
    EXPECT_LT(r[1].GetBottom(), r[2].GetTop());
    EXPECT_GT(r[0].width, area.width * 3 / 4);
    EXPECT_NEAR(r[0].height, r[2].height, 20);
    gui_test::SaveScreenshot(frame, "tiled_horizontally");

    // Vertical tiling puts the pages side by side, each taller than 3/4 of the client, with widths
    // within 20 px.
    Run(c::kTileVertical);
    gui_test::Pump(100);
    r = rects();
    EXPECT_LT(r[0].GetRight(), r[1].GetLeft());
    EXPECT_LT(r[1].GetRight(), r[2].GetLeft());
    EXPECT_GT(r[0].height, area.height * 3 / 4);
    EXPECT_NEAR(r[0].width, r[2].width, 20);
    gui_test::SaveScreenshot(frame, "tiled_vertically");

    // After cascading, the first and third pages share one screen rectangle and no page is closed.
    Run(c::kCascade);
    gui_test::Pump(100);
    r = rects();
    EXPECT_EQ(r[0], r[2]);
    EXPECT_EQ(client->GetPageCount(), 3u);
    gui_test::SaveScreenshot(frame, "cascade");
}

}  // namespace
}  // namespace kv
