#include "app/main_frame.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/application_objects.h"
#include "app/command_ids.h"
#include "app/dialog_openers.h"
#include "app/mdi_child.h"
#include "app/mdi_client.h"
#include "app/shell_test_folder.h"
#include "app/status_bar.h"
#include "dialogs/settings/control_numbers.h"
#include "platform/wx/gui_test/gui_test.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "runtime/thread_table.h"
#include "settings/options_file.h"
#include "settings/options_record.h"
#include "settings/recent_files.h"

namespace kv {
namespace {

using platform::ChartWindowKind;
using testing_support::ShellTestFolder;

// A page of the MDI client standing in for a chart window: its kind, charts and unsaved state
// are set by the test; it counts the messages that reach it.
class StandInChild : public wxPanel, public MdiChildPage {
  public:
    // Fixed charts, 2 and for a wheel an external 5 (otherwise -1), let the ActiveChild check
    // compare exact numbers.
    StandInChild(MDIFPClient* client, ChartWindowKind kind, int popup)
        : wxPanel(client), kind_(kind), popup_(popup) {
        // Every window message is counted, so a broadcast can be seen reaching each page once.
        Bind(platform::EVT_WINDOW_MESSAGE, [this](platform::WindowMessageEvent&) { ++messages; });
    }
    ChartWindowKind Kind() const override { return kind_; }
    int32_t InternalChart() const override { return 2; }
    int32_t ExternalChart() const override { return kind_ == ChartWindowKind::Wheel ? 5 : -1; }
    bool NeedsSave() override { return unsaved; }
    int PopupMenuId() const override { return popup_; }

    bool unsaved = false;
    int messages = 0;

  private:
    ChartWindowKind kind_;
    int popup_;
};

class FrameTest : public ::testing::Test {
  protected:
    // The test folder must be ready before the application starts from its program folder.
    void SetUp() override {
        ASSERT_TRUE(folder.Ready());
        StartApplication();
    }
    void TearDown() override {
        // The weak reference is null when a test has already closed the frame; the pump lets a
        // pending Destroy finish before the next test.
        if (frame) frame->Destroy();
        gui_test::Pump();
    }

    void StartApplication() {
        app = std::make_unique<ApplicationObjects>();
        app->Start(folder.ProgramFolder());
        // Boxes from start-up are cleared, so each test sees only the boxes its own actions raise.
        gui_test::Messages().Clear();
    }
    MDIFPCadre* OpenFrame() {
        frame = new MDIFPCadre(wxS("Kelvora"), *app, windows);
        frame->Show();
        // 100 ms of pumping lets the frame show, lay out and run its first idle events before any
        // check.
        gui_test::Pump(100);
        return frame;
    }
    // Valid only after Start; tests set layout fields here before OpenFrame so that the
    // constructor reads them.
    OptionsRecord& Options() { return *app->OptionsHolder().get(); }
    StandInChild* AddChild(ChartWindowKind kind, int popup) {
        auto* child = new StandInChild(frame->Client(), kind, popup);
        // Registering gives the page a handle; without one, ChildWindows would leave the page out.
        windows.Register(child);
        // Selecting the new page fires a page change, which merges the page's popup before the
        // pump returns.
        frame->Client()->AddPage(child, "page", true);
        gui_test::Pump();
        return child;
    }
    void CloseFrame() {
        frame->Close();
        // Close without force goes through CanClose; the wait ends when the weak reference sees
        // the frame destroyed.
        ASSERT_TRUE(gui_test::PumpUntil([this] { return !frame; }));
    }

    ShellTestFolder folder;
    platform::WxWindowMessagePort windows;
    // Declared after windows, so it goes away before windows is destroyed.
    gui_test::ScopedWindowMessagePort installed{&windows};
    std::unique_ptr<ApplicationObjects> app;
    wxWeakRef<MDIFPCadre> frame;
};

// Separators are skipped and wx ids are mapped back to command numbers, so the lists compare
// against command constants.
std::vector<int> CommandIds(const wxMenu* menu) {
    std::vector<int> ids;
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (!item->IsSeparator()) ids.push_back(command::CommandOf(item->GetId()));
    }
    return ids;
}

// Asking for more than there are returns the whole vector instead of reaching before begin().
std::vector<int> Tail(std::vector<int> ids, size_t n) {
    return std::vector<int>(ids.end() - static_cast<std::ptrdiff_t>(std::min(n, ids.size())),
                            ids.end());
}

std::u16string Hint(int id) {
    return LoadResString(id);
}

TEST_F(FrameTest, MenusToolbarAndHintsFollowTheTables) {
    OpenFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    const std::vector<wxString> titles{
        wxS("&Fichier"),       wxS("&Interprétation"), wxS("&Outils"),   wxS("&Données"),
        wxS("&Configuration"), wxS("Op&tions"),        wxS("&Fenêtres"), wxS("&Aide")};
    // Without a child page, the bar holds exactly the eight frame menus.
    ASSERT_EQ(bar->GetMenuCount(), titles.size());
    for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(bar->GetMenuLabel(i), titles[i]) << i;

    namespace c = command;
    EXPECT_EQ(Tail(CommandIds(bar->GetMenu(0)), 2),
              (std::vector<int>{c::kPrinterSetup, c::kPrint}));
    EXPECT_EQ(CommandIds(bar->GetMenu(1)),
              (std::vector<int>{c::kRunTclScript, c::kRunTkScript, c::kScriptMenu}));
    EXPECT_TRUE(bar->GetMenu(1)->FindItem(c::WxIdOf(c::kScriptMenu))->IsSubMenu());
    EXPECT_EQ(CommandIds(bar->GetMenu(2)),
              (std::vector<int>{c::kSolarReturn, c::kDasaPeriods, c::kPrimaryDirections}));
    EXPECT_EQ(CommandIds(bar->GetMenu(3)),
              (std::vector<int>{c::kExportDatabase, c::kExportText, c::kImportText}));
    EXPECT_EQ(CommandIds(bar->GetMenu(4)).size(), 7u);
    EXPECT_EQ(CommandIds(bar->GetMenu(5)).size(), 15u);
    EXPECT_EQ(Tail(CommandIds(bar->GetMenu(5)), 1), (std::vector<int>{c::kImportOldOptions}));
    EXPECT_EQ(CommandIds(bar->GetMenu(6)),
              (std::vector<int>{c::kCascade, c::kTileHorizontal, c::kTileVertical}));
    EXPECT_EQ(CommandIds(bar->GetMenu(7)),
              (std::vector<int>{c::kHelpIndex, c::kHelpContents, c::kAbout}));

    // Every command of the frame's menus has its hint, shown in the status bar.
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        for (const wxMenuItem* item : bar->GetMenu(i)->GetMenuItems()) {
            if (item->IsSeparator()) continue;
            // Each item's help must be non-empty and equal to the resource string of its command.
            EXPECT_FALSE(item->GetHelp().empty()) << item->GetItemLabel();
            EXPECT_EQ(item->GetHelp(), platform::ToWx(Hint(c::CommandOf(item->GetId()))));
        }
    }
    EXPECT_EQ(Hint(c::kNewChart), u"Nouvelle carte du ciel...");

    // The toolbar: the buttons in order, each with its hint as tooltip; two toggles.
    myTDockableControlBar* toolbar = frame->Toolbar();
    std::vector<int> tools;
    for (size_t i = 0; i < toolbar->GetToolCount(); ++i) {
        const wxAuiToolBarItem* tool = toolbar->FindToolByIndex(static_cast<int>(i));
        // Separators are recorded as 0, so their positions in the toolbar are checked too.
        if (tool->GetKind() == wxITEM_SEPARATOR) {
            tools.push_back(0);
            continue;
        }
        const int id = c::CommandOf(tool->GetId());
        tools.push_back(id);
        EXPECT_TRUE(tool->GetBitmapBundle().IsOk()) << id;
        EXPECT_EQ(tool->GetShortHelp(), platform::ToWx(Hint(id)));
        // Only the two astrology toggles are check tools; all the others are plain buttons.
        EXPECT_EQ(tool->GetKind(), id == c::kTropicalZodiac || id == c::kSameDirection
                                       ? wxITEM_CHECK
                                       : wxITEM_NORMAL);
    }
    EXPECT_EQ(tools,
              (std::vector<int>{c::kNewChart, c::kOpenCharts, c::kSave, 0, c::kChartForNow, 0,
                                c::kTimeMoves, 0, c::kPlanetAspectFilter, c::kHouseAspectFilter, 0,
                                c::kTropicalZodiac, c::kSameDirection}));
    EXPECT_EQ(toolbar->GetToolShortHelp(c::kTropicalZodiac),
              wxS("Si enfoncé, astrologie tropicale si relevé astrologie sidérale"));
    EXPECT_EQ(toolbar->GetToolShortHelp(c::WxIdOf(c::kTimeMoves)),
              wxS("Afficher dialogue pour changer date/heure carte"));
    gui_test::SaveScreenshot(frame, "frame");
}

// The script menu's entries, written out of order, are offered by menu position.
TEST_F(FrameTest, TheScriptSubmenuListsTheScriptsByPosition) {
    // The rows are in positions 2, 0, 1; the frame must list them as 0, 1, 2.
    folder.Write("private/menu_tcl_tk.ini",
                 "#menu position; filename; menu txt; TCL or TK\r\n"
                 "2; c.tcl; Troisième; TCL\r\n0; a.tcl; Premier; TCL\r\n1; b.tcl; Second; TK\r\n");
    // The application is restarted so that the new menu file is read; the fixture's first start
    // ran before the file was written.
    app.reset();
    StartApplication();
    OpenFrame();
    const wxMenuItem* item =
        frame->GetMenuBar()->GetMenu(1)->FindItem(command::WxIdOf(command::kScriptMenu));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabelText(), wxS("Menu personnalisable..."));
    std::vector<int> ids;
    std::vector<wxString> texts;
    for (const wxMenuItem* script : item->GetSubMenu()->GetMenuItems()) {
        ids.push_back(command::CommandOf(script->GetId()));
        texts.push_back(script->GetItemLabelText());
    }
    // The command ids follow menu order, not the order of the file's rows.
    EXPECT_EQ(ids, (std::vector<int>{40073, 40074, 40075}));
    EXPECT_EQ(texts, (std::vector<wxString>{wxS("Premier"), wxS("Second"), wxS("Troisième")}));
}

TEST_F(FrameTest, AcceleratorsGiveTheirCommands) {
    OpenFrame();
    std::vector<int> commands;
    frame->Bind(wxEVT_MENU,
                [&](wxCommandEvent& e) { commands.push_back(command::CommandOf(e.GetId())); });
    frame->Raise();
    frame->SetFocus();
    gui_test::Pump(100);
    wxUIActionSimulator keys;
    // F2, then F1; the handler records commands as they arrive, and up to three seconds are
    // allowed for both.
    keys.Char(WXK_F2);
    keys.Char(WXK_F1);
    ASSERT_TRUE(gui_test::PumpUntil([&] { return commands.size() == 2; }, 3000));
    EXPECT_EQ(commands, (std::vector<int>{command::kChartForNow, command::kHelpContents}));
}

TEST_F(FrameTest, TheActiveChildsPopupFollowsFichierAndTheChildrenServeThePort) {
    OpenFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    // The results popup goes in at position 1, pushing "&Interprétation" to 2, for nine menus.
    StandInChild* results = AddChild(ChartWindowKind::Results, menu::kResultsPopup);
    ASSERT_EQ(bar->GetMenuCount(), 9u);
    EXPECT_EQ(bar->GetMenuLabel(1), wxS("&Résultats"));
    EXPECT_EQ(bar->GetMenuLabel(2), wxS("&Interprétation"));
    // A second child replaces the popup rather than adding one: the count stays at nine.
    StandInChild* wheel = AddChild(ChartWindowKind::Wheel, menu::kWheelPopup);
    ASSERT_EQ(bar->GetMenuCount(), 9u);
    EXPECT_EQ(bar->GetMenuLabel(1), "&Dessin");
    EXPECT_NE(bar->GetMenu(1)->FindItem(command::WxIdOf(command::kZoom2)), nullptr);

    const platform::ActiveChild active = windows.GetActiveChild();
    EXPECT_EQ(active.window, windows.HandleOf(wheel));
    EXPECT_EQ(active.kind, ChartWindowKind::Wheel);
    EXPECT_EQ(active.internal, 2);
    EXPECT_EQ(active.external, 5);
    EXPECT_EQ(frame->ChildWindows(),
              (std::vector{windows.HandleOf(results), windows.HandleOf(wheel)}));
    // The broadcast reaches each of the two registered pages once.
    windows.Broadcast(platform::WM_FONTS_CHANGED, 0, 0);
    EXPECT_EQ(results->messages, 1);
    EXPECT_EQ(wheel->messages, 1);

    // Back and forth: each child's menu is put back whole.
    for (int round = 0; round < 2; ++round) {
        frame->Client()->SetSelection(0);
        gui_test::Pump();
        ASSERT_EQ(bar->GetMenuCount(), 9u);
        EXPECT_EQ(bar->GetMenuLabel(1), wxS("&Résultats"));
        // The results menu must not carry the wheel's zoom item, which shows that the menus are
        // kept apart per popup.
        EXPECT_EQ(bar->GetMenu(1)->FindItem(command::WxIdOf(command::kZoom2)), nullptr);
        frame->Client()->SetSelection(1);
        gui_test::Pump();
        ASSERT_EQ(bar->GetMenuCount(), 9u);
        EXPECT_EQ(bar->GetMenuLabel(1), "&Dessin");
        EXPECT_NE(bar->GetMenu(1)->FindItem(command::WxIdOf(command::kZoom2)), nullptr);
    }

    // Deleting the selected wheel page leaves the results page active and its popup merged.
    frame->Client()->DeletePage(1);
    gui_test::Pump();
    EXPECT_EQ(bar->GetMenuLabel(1), wxS("&Résultats"));
    frame->Client()->DeletePage(0);
    gui_test::Pump();
    // With no page left, the popup goes and the bar is back to eight menus, while the port reports
    // no active child.
    EXPECT_EQ(bar->GetMenuCount(), 8u);
    EXPECT_EQ(windows.GetActiveChild().kind, ChartWindowKind::None);
}

// Newest first under a separator; re-read when "&Fichier" opens, unless the status bar is hidden.
TEST_F(FrameTest, RecentFilesAreListedNewestFirstInFichier) {
    DerniersFic* recent = app->RecentFiles();
    // a, b&c and d are added in turn: d is the newest, so it takes the first recent id, 55000.
    ASSERT_TRUE(recent->Add(TextString(u"/charts/a.xml")));
    ASSERT_TRUE(recent->Add(TextString(u"/charts/b&c.xml")));
    ASSERT_TRUE(recent->Add(TextString(u"/charts/d.xml")));
    OpenFrame();
    wxMenu* file = frame->GetMenuBar()->GetMenu(0);
    // The recent items follow kPrint directly in command order; the separator is missing from this
    // list because CommandIds skips it.
    EXPECT_EQ(Tail(CommandIds(file), 4), (std::vector<int>{command::kPrint, 55000, 55001, 55002}));
    EXPECT_NE(file->FindItem(command::WxIdOf(command::kRecentFilesSeparator)), nullptr);
    EXPECT_EQ(file->FindItem(command::WxIdOf(55000))->GetItemLabelText(), "/charts/d.xml");
    EXPECT_EQ(file->FindItem(command::WxIdOf(55001))->GetItemLabelText(), "/charts/b&c.xml");
    EXPECT_EQ(file->FindItem(command::WxIdOf(55002))->GetItemLabelText(), "/charts/a.xml");

    auto openFile = [&] {
        // Sends the menu-open event for "&Fichier" straight to the frame, as opening the menu
        // would.
        wxMenuEvent open(wxEVT_MENU_OPEN, 0, file);
        frame->GetEventHandler()->ProcessEvent(open);
    };
    ASSERT_TRUE(recent->Add(TextString(u"/charts/e.xml")));
    openFile();
    EXPECT_EQ(file->FindItem(command::WxIdOf(55000))->GetItemLabelText(), "/charts/e.xml");
    // After e is added there are four items, so a fourth id, 55003, appears.
    EXPECT_NE(file->FindItem(command::WxIdOf(55003)), nullptr);

    // With the status bar gone, the frame no longer re-reads the list: f stays out and e is still
    // the newest.
    Options().interface.showStatusBar = 0;
    frame->BuildStatusBar();
    ASSERT_TRUE(recent->Add(TextString(u"/charts/f.xml")));
    openFile();
    EXPECT_EQ(file->FindItem(command::WxIdOf(55000))->GetItemLabelText(), "/charts/e.xml");

    // Removal takes the separator and all the items, leaving kPrint last.
    frame->RemoveRecentFileItems();
    EXPECT_EQ(Tail(CommandIds(file), 1), (std::vector<int>{command::kPrint}));
    EXPECT_EQ(file->FindItem(command::WxIdOf(command::kRecentFilesSeparator)), nullptr);
}

TEST_F(FrameTest, ADialogSlotIsFreeOnceItsDialogIsGone) {
    OpenFrame();
    auto* dialog = new wxDialog(frame, wxID_ANY, "Astrologie");
    // The slot is filled by hand with a shown dialog of the frame.
    frame->Slots().Set(DialogSlot::DlgOptAstro, dialog);
    dialog->Show();
    EXPECT_EQ(frame->Slots().Get(DialogSlot::DlgOptAstro), dialog);
    EXPECT_FALSE(frame->Slots().IsSet(DialogSlot::DlgOptAyanamsa));
    dialog->Destroy();
    gui_test::Pump();
    // Destroying the dialog empties its slot once the pump runs.
    EXPECT_FALSE(frame->Slots().IsSet(DialogSlot::DlgOptAstro));
}

// Read on the worker thread while the test writes it, hence atomic.
std::atomic<bool> g_workerMayEnd{false};
void WaitingWorker(void*) {
    while (!g_workerMayEnd) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TEST_F(FrameTest, ClosingIsRefusedWhileAWorkerRunsAndAsksAboutUnsavedWork) {
    OpenFrame();
    g_workerMayEnd = false;
    // A negative slot would mean the worker did not start.
    const int slot = StartWorkerThread(app->Threads(), WaitingWorker, nullptr);
    ASSERT_GE(slot, 0);
    frame->Close();
    gui_test::Pump();
    // The veto leaves the frame alive and shown.
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->IsShown());
    auto boxes = gui_test::Messages().Boxes();
    // CanClose returns after the threads box, so it is the only box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Hint(kStrThreadsStillRunning));
    EXPECT_EQ(boxes[0].caption, Hint(kStrError));
    EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Warning);
    g_workerMayEnd = true;
    // The worker is released and joined before the second close, so that CanClose goes on to the
    // pages.
    app->Threads()->WaitAndRelease(slot);

    StandInChild* child = AddChild(ChartWindowKind::Wheel, menu::kWheelPopup);
    child->unsaved = true;
    gui_test::Messages().Clear();
    // The queued No refuses quitting without saving.
    gui_test::Messages().QueueAnswer(platform::MessageAnswer::No);
    frame->Close();
    gui_test::Pump();
    ASSERT_TRUE(frame);
    boxes = gui_test::Messages().Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Hint(kStrQuitWithoutSaving));
    EXPECT_EQ(boxes[0].caption, Hint(kStrConfirmation));
    EXPECT_EQ(boxes[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(boxes[0].defaultButton, platform::MessageDefault::Second);

    // Yes lets the close go on and the frame be destroyed.
    gui_test::Messages().QueueAnswer(platform::MessageAnswer::Yes);
    CloseFrame();
}

bool OptionsFileHolds(const std::filesystem::path& file, const std::string& checks) {
    // Runs a script on the options file with name=value checks; exit status 0 means every check
    // held.
    const std::string command = "/usr/bin/python3 " KV_SOURCE_DIR "/app/tests/options_layout.py '" +
                                file.string() + "' " + checks;
    return std::system(command.c_str()) == 0;
}

std::string RectText(const wxRect& r) {
    // Right and bottom as x+width and y+height, the form StoreLayout writes.
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.x + r.width) +
           "," + std::to_string(r.y + r.height);
}

// The user drags the toolbar by its gripper to the frame's left edge and drops it just past it,
// where a floating toolbar docks. The last stretch goes in small steps, as a hand moves: the
// floating toolbar takes only those as a move it should finish with a drop.
void DragToolbarToTheLeft(MDIFPCadre* frame) {
    const wxRect bar = frame->Toolbar()->GetScreenRect();
    const wxRect window = frame->GetScreenRect();
    // Four pixels in from the toolbar's left end and halfway down it, on the gripper.
    const wxPoint start(bar.x + 4, bar.y + bar.height / 2);
    // Ten pixels past the frame's left edge, at half its height.
    const wxPoint target(window.x - 10, window.y + window.height / 2);
    const wxPoint near(target.x + 40, target.y);
    wxUIActionSimulator mouse;
    mouse.MouseMove(start);
    gui_test::Pump(50);
    mouse.MouseDown();
    gui_test::Pump(50);
    for (int step = 1; step <= 10; ++step) {
        // Ten even steps to a point 40 pixels right of the target.
        mouse.MouseMove(start + (near - start) * step / 10);
        gui_test::Pump(20);
    }
    // Then 2-pixel steps from 38 pixels out down to the target, twenty moves in all.
    for (int x = near.x - 2; x >= target.x; x -= 2) {
        mouse.MouseMove(x, target.y);
        gui_test::Pump(10);
    }
    // Releasing the button drops the toolbar; the pump gives the harbor time to dock it.
    mouse.MouseUp();
    gui_test::Pump(100);
}

TEST_F(FrameTest, TheToolbarDroppedAtTheLeftStaysThereAfterARestart) {
    // Set before OpenFrame, so the constructor places the frame at (20,10), 1000 by 750.
    Options().interface.windowRect[0] = 20;
    Options().interface.windowRect[1] = 10;
    Options().interface.windowRect[2] = 1020;
    Options().interface.windowRect[3] = 760;
    OpenFrame();
    EXPECT_EQ(frame->Harbor().LocationOf(frame->Toolbar()), DockLocation::Top);
    EXPECT_TRUE(frame->Toolbar()->IsHorizontal());
    gui_test::SaveScreenshot(frame, "toolbar_top");

    DragToolbarToTheLeft(frame);
    EXPECT_EQ(frame->Harbor().LocationOf(frame->Toolbar()), DockLocation::Left);
    // The drop posts WM_TOOLBAR_MOVED; the frame writes the new edge into the options.
    ASSERT_TRUE(gui_test::PumpUntil([this] {
        return Options().interface.toolbarHorizontal == 0 && Options().interface.toolbarLeft == 1;
    }));
    EXPECT_FALSE(frame->Toolbar()->IsHorizontal());
    gui_test::SaveScreenshot(frame, "toolbar_left");

    const wxRect window = frame->GetScreenRect();
    CloseFrame();
    // The closed frame wrote options.kvr with the left edge and the rectangle it had.
    EXPECT_TRUE(OptionsFileHolds(
        folder.OptionsFile(),
        "showToolbar=1 toolbarHorizontal=0 toolbarLeft=1 rect=" + RectText(window)));

    app.reset();
    StartApplication();
    OpenFrame();
    // After a restart, the frame opens at the same rectangle and the toolbar docks at the left
    // again.
    EXPECT_EQ(frame->GetScreenRect(), window);
    EXPECT_EQ(frame->Harbor().LocationOf(frame->Toolbar()), DockLocation::Left);
    EXPECT_FALSE(frame->Toolbar()->IsHorizontal());
    gui_test::SaveScreenshot(frame, "toolbar_left_next_start");
}

// "Interface" from its command: the six boxes set as given (in the order of the bytes), then OK.
void ChooseInterface(MDIFPCadre* frame, const std::array<bool, 6>& boxes, const std::string& shot) {
    namespace control = dialogs::control;
    // The dialog is opened through its command, as the menu would do, and found in its slot.
    ASSERT_TRUE(OpenDialogForCommand(*frame, command::kInterface));
    auto* dialog = dynamic_cast<wxDialog*>(frame->Slots().Get(DialogSlot::DlgOptInterface));
    ASSERT_NE(dialog, nullptr);
    gui_test::Pump(100);
    // Same order as the six interface bytes and as the boxes argument.
    const int numbers[] = {control::kShowToolbar,   control::kToolbarHorizontal,
                           control::kToolbarLeft,   control::kToolbarTop,
                           control::kShowStatusBar, control::kStatusBarTop};
    for (size_t i = 0; i < boxes.size(); ++i) {
        auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(control::Name(numbers[i])));
        ASSERT_NE(box, nullptr) << numbers[i];
        box->SetValue(boxes[i]);
    }
    gui_test::SaveScreenshot(dialog, shot);
    // OK is clicked as a button event sent to the OK button.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(dialog->FindWindow(wxID_OK));
    dialog->FindWindow(wxID_OK)->ProcessWindowEvent(ok);
    gui_test::Pump(100);
    // Closing the dialog frees its slot.
    EXPECT_FALSE(frame->Slots().IsSet(DialogSlot::DlgOptInterface));
}

// The choices of "Interface" take effect at OK, and the frame's close keeps them: it stores only
// its rectangle.
TEST_F(FrameTest, InterfaceChoicesTakeEffectAndSurviveARestart) {
    OpenFrame();
    ASSERT_EQ(frame->Harbor().LocationOf(frame->Toolbar()), DockLocation::Top);
    ASSERT_NE(frame->StatusBar(), nullptr);

    // The toolbar upright at the right edge, the status bar above the client.
    ChooseInterface(frame, {true, false, false, false, true, true}, "interface_right_top");
    auto rightAndTop = [this] {
        EXPECT_EQ(frame->Harbor().LocationOf(frame->Toolbar()), DockLocation::Right);
        EXPECT_FALSE(frame->Toolbar()->IsHorizontal());
        ASSERT_NE(frame->StatusBar(), nullptr);
        // At the top, the status bar ends above the client.
        EXPECT_LE(frame->StatusBar()->GetScreenRect().GetBottom(),
                  frame->Client()->GetScreenRect().GetTop());
    };
    rightAndTop();
    gui_test::SaveScreenshot(frame, "interface_applied");
    wxRect window = frame->GetScreenRect();
    CloseFrame();
    // Only the bytes that matter for this choice are checked; toolbarTop is not among them.
    EXPECT_TRUE(OptionsFileHolds(folder.OptionsFile(),
                                 "showToolbar=1 toolbarHorizontal=0 toolbarLeft=0 showStatusBar=1 "
                                 "statusBarTop=1 rect=" +
                                     RectText(window)));
    app.reset();
    StartApplication();
    OpenFrame();
    rightAndTop();
    gui_test::SaveScreenshot(frame, "interface_next_start");

    // Neither bar.
    ChooseInterface(frame, {false, true, false, true, false, false}, "interface_no_bars");
    EXPECT_FALSE(frame->Toolbar()->IsShown());
    EXPECT_EQ(frame->StatusBar(), nullptr);
    window = frame->GetScreenRect();
    CloseFrame();
    // The hidden toolbar's edge bytes are still written as the dialog set them.
    EXPECT_TRUE(OptionsFileHolds(
        folder.OptionsFile(),
        "showToolbar=0 toolbarHorizontal=1 toolbarTop=1 showStatusBar=0 rect=" + RectText(window)));
    app.reset();
    StartApplication();
    OpenFrame();
    // A restart with these bytes shows neither bar.
    EXPECT_FALSE(frame->Toolbar()->IsShown());
    EXPECT_EQ(frame->StatusBar(), nullptr);
    gui_test::SaveScreenshot(frame, "interface_no_bars_next_start");
}

TEST_F(FrameTest, TheStatusBarSitsAboveTheClientWhenAskedAndShowsTheClock) {
    // Set before the frame is built, so BuildStatusBar puts the bar in the top layer.
    Options().interface.statusBarTop = 1;
    OpenFrame();
    KelvoraStatusBar* status = frame->StatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_LE(status->GetScreenRect().GetBottom(), frame->Client()->GetScreenRect().GetTop());
    // Layer 0 at the top lies inside the toolbar's layer, so the bar sits between the toolbar and
    // the client.
    EXPECT_GE(status->GetScreenRect().GetTop(), frame->Toolbar()->GetScreenRect().GetBottom());
    // The clock field shows a time with a colon.
    EXPECT_TRUE(status->GetStatusText(KelvoraStatusBar::kClockField).Contains(":"));
    gui_test::SaveScreenshot(frame, "status_bar_top");

    Options().interface.statusBarTop = 0;
    // Rebuilding destroys the old bar, so the pointer is fetched again before use.
    frame->BuildStatusBar();
    gui_test::Pump();
    status = frame->StatusBar();
    EXPECT_GE(status->GetScreenRect().GetTop(), frame->Client()->GetScreenRect().GetBottom());

    // Caps Lock on, then off again: the indicator follows.
    wxUIActionSimulator keys;
    // With Caps Lock on, "MAJ" appears within two seconds; turning it off again empties the field.
    keys.Char(WXK_CAPITAL);
    EXPECT_TRUE(gui_test::PumpUntil(
        [status] { return status->GetStatusText(KelvoraStatusBar::kCapsLockField) == "MAJ"; },
        2000));
    keys.Char(WXK_CAPITAL);
    EXPECT_TRUE(gui_test::PumpUntil(
        [status] { return status->GetStatusText(KelvoraStatusBar::kCapsLockField).empty(); },
        2000));
}

// Work area 1280 by 1000; the default placement is 960 by 750 at (160,125).
TEST(InitialFrameRect, TheStoredRectangleUnlessAllFourAreNegative) {
    const wxRect workArea(0, 0, 1280, 1000);
    struct Case {
        int32_t rect[4];
        wxRect expected;
    } cases[] = {
        {{40, 30, 840, 630}, wxRect(40, 30, 800, 600)},
        {{-1, -1, -1, -1}, wxRect(160, 125, 960, 750)},
        {{-8, -8, 1288, 1008}, wxRect(-8, -8, 1296, 1016)},  // maximised: kept as stored
        {{100, 100, 100, 500}, wxRect(160, 125, 960, 750)},  // no width: the default
    };
    for (const Case& c : cases) {
        InterfaceSettings layout;
        // Each case's four values go into a fresh InterfaceSettings; the first value tags a
        // failing case.
        std::copy(c.rect, c.rect + 4, layout.windowRect);
        EXPECT_EQ(InitialFrameRect(layout, workArea), c.expected) << c.rect[0];
    }
}

}  // namespace
}  // namespace kv
