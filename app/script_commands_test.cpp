// The frame's script commands on a real frame: Tcl runs with their result pages, Tk runs in
// kelvora-tk processes with their windows driven by xdotool.

#include <signal.h>
#include <unistd.h>
#include <wx/richtext/richtextctrl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/child_test_fixture.h"
#include "app/command_ids.h"
#include "app/mdi_client.h"
#include "platform/wx/wx_text.h"
#include "runtime/manual_reset_event.h"
#include "runtime/message_texts.h"
#include "runtime/thread_table.h"
#include "scripting/script_host.h"
#include "settings/options_record.h"
#include "util/code_page.h"
#include "util/file_test_support.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
namespace c = command;

// The one time limit, in milliseconds, used by every PumpUntil in this file, both for Tk windows
// to appear and for the worker slots to empty.
constexpr int kTkTimeoutMs = 20000;

// Reads the whole file as bytes. A missing file gives an empty string, which the marker checks
// then compare against.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A Tk script whose toplevel, titled and placed, holds one button that writes marker.txt (the
// title and $mark) by a relative open and destroys ".". `after` follows the window's making.
std::string TkScript(const std::string& title, int x, const std::string& after = "") {
    // The button's command reads $mark only when clicked, so `after` must set it before a click.
    // For example, TkScript("kv-tk-two", 420, "set mark {}\n") places the window at +420+80, and a
    // click writes "kv-tk-two\n". The relative open puts marker.txt in the Tk process's working
    // folder.
    return "wm title . " + title + "\nwm geometry . +" + std::to_string(x) +
           "+80\nbutton .b -text \"Marquer " + title +
           "\" -command {set f [open marker.txt w]; puts $f \"" + title +
           "$mark\"; close $f; destroy .}\npack .b -padx 30 -pady 20\n" + after;
}

// The X window of that exact title, 0 when there is none.
unsigned long FindWindow(const std::string& title) {
    // xdotool's --name takes a regular expression, so ^ and $ make the match exact. When several
    // windows match, stoul reads only the first id.
    const std::string out = test::RunCommand("xdotool search --name '^" + title + "$' 2>/dev/null");
    return out.empty() ? 0 : std::stoul(out);
}

wxRect WindowRect(unsigned long window) {
    // --shell prints NAME=value lines; only X, Y, WIDTH and HEIGHT are kept. An unknown window
    // gives no such lines and leaves the default rect.
    std::istringstream shell(test::RunCommand("xdotool getwindowgeometry --shell " +
                                              std::to_string(window) + " 2>/dev/null"));
    wxRect rect;
    for (std::string line; std::getline(shell, line);) {
        const size_t equal = line.find('=');
        if (equal == std::string::npos) continue;
        const std::string name = line.substr(0, equal);
        const int value = std::atoi(line.c_str() + equal + 1);
        if (name == "X") rect.x = value;
        if (name == "Y") rect.y = value;
        if (name == "WIDTH") rect.width = value;
        if (name == "HEIGHT") rect.height = value;
    }
    return rect;
}

// A click in the middle of the window, where its button is.
void Click(unsigned long window) {
    const wxRect rect = WindowRect(window);
    // xdotool clicks where the pointer is, so the pointer is moved to the window's centre first.
    test::RunCommand("xdotool mousemove " + std::to_string(rect.x + rect.width / 2) + " " +
                     std::to_string(rect.y + rect.height / 2) + " click 1 2>/dev/null");
}

// The kelvora-tk processes this test process started.
std::vector<pid_t> TkHostChildren() {
    std::vector<pid_t> children;
    // Entries of /proc that are not processes have no readable stat; they read as empty and are
    // skipped.
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string stat = ReadFile(entry.path() / "stat");
        const size_t open = stat.find('(');
        // The name lies between the first '(' and the last ')', and rfind copes with a name
        // holding parentheses. The state and the parent id follow after the ") ".
        const size_t close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        if (stat.substr(open + 1, close - open - 1) != "kelvora-tk") continue;
        std::istringstream rest(stat.substr(close + 2));
        std::string state;
        pid_t parent = 0;
        rest >> state >> parent;
        // Only direct children of this test process count, so Tk hosts started by anything else
        // are left alone.
        if (parent == getpid()) children.push_back(std::stoi(entry.path().filename().string()));
    }
    return children;
}

class ScriptCommandsTest : public testing_support::ChildTest {
  protected:
    void SetUp() override {
        ChildTest::SetUp();
        SetScriptProgramFolderForTesting(TextString::FromUtf8(KV_BIN_DIR));
        OptionsRecord* options = app->OptionsHolder().get();
        // The test's own scripts folder becomes the options' scripts folder. The dialog test
        // expects it as the initial folder, and the missing-file test as the base of a relative
        // script path.
        CopyBounded(options->paths.scriptsFolder, folder.Path("scripts").c_str(), 260);
        options->ephemeris.SetModuleKind(static_cast<int16_t>(EphemerisModuleKind::LowPrecision));
        // Recorded so a Tk test can check that no run changed this process's folder or wrote a
        // marker there.
        startFolder = fs::current_path();
    }
    void TearDown() override {
        // No run outlives its test: a process a failed test left is ended (its box follows).
        for (pid_t child : TkHostChildren()) kill(child, SIGKILL);
        // The killed processes' worker threads must finish and free their slots before the fixture
        // takes the frame down.
        EXPECT_TRUE(
            gui_test::PumpUntil([this] { return !app->Threads()->AnyBusy(); }, kTkTimeoutMs));
        // The override is cleared so the next test starts without it.
        SetScriptProgramFolderForTesting(TextString(u""));
        ChildTest::TearDown();
    }

    std::u16string WriteScript(const std::string& relative, const std::string& text) {
        folder.Write("scripts/" + relative, text);
        return folder.Path("scripts/" + relative);
    }
    void Run(int id) {
        // The menu command goes through the frame's own event handling as a real menu pick would,
        // then a pump lets its dialog and run finish.
        wxCommandEvent event(wxEVT_MENU, c::WxIdOf(id));
        frame->ProcessWindowEvent(event);
        gui_test::Pump();
    }
    // Result pages are the MDI pages of kind ScriptResult, and each one's tab text is also checked
    // to read "Résultat".
    std::vector<TMDIKelvoraChild*> ResultPages() {
        std::vector<TMDIKelvoraChild*> pages;
        for (size_t i = 0; i < frame->Client()->GetPageCount(); ++i) {
            auto* child = dynamic_cast<TMDIKelvoraChild*>(frame->Client()->GetPage(i));
            if (child != nullptr && child->Kind() == ChartWindowKind::ScriptResult) {
                EXPECT_EQ(frame->Client()->GetPageText(i), wxString::FromUTF8("Résultat"));
                pages.push_back(child);
            }
        }
        return pages;
    }
    std::string LastPageText() {
        const std::vector<TMDIKelvoraChild*> pages = ResultPages();
        if (pages.empty()) return {};
        // The text is read from the newest result page. No page, or a view that is not a rich-text
        // control, gives an empty string.
        auto* text = dynamic_cast<wxRichTextCtrl*>(pages.back()->View());
        return text == nullptr ? std::string() : text->GetValue().ToStdString(wxConvUTF8);
    }
    std::vector<std::u16string> BoxTexts() {
        std::vector<std::u16string> texts;
        for (const platform::MessageRequest& box : gui_test::Messages().Boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }
    // Counts the occupied slots of the thread table; each Tk run holds one while its process
    // lives.
    int BusySlots() {
        int busy = 0;
        for (int i = 0; i < ThreadTable::kSlotCount; ++i) busy += !app->Threads()->IsSlotFree(i);
        return busy;
    }
    unsigned long WaitForWindow(const std::string& title) {
        unsigned long window = 0;
        // The lambda keeps the last id found. On timeout the result is 0, which the callers assert
        // against.
        gui_test::PumpUntil([&] { return (window = FindWindow(title)) != 0; }, kTkTimeoutMs);
        return window;
    }

    fs::path startFolder;
};

TEST_F(ScriptCommandsTest, TclRunsShowTheirOutputInAResultPageAndARunDuringOneIsIgnored) {
    // A Tcl run happens on the GUI thread within RunScript, so its page exists as soon as the call
    // returns.
    frame->RunScript(WriteScript("hello.tcl", "PutTxt hello\n"), false);
    ASSERT_EQ(ResultPages().size(), 1u);
    EXPECT_EQ(LastPageText().substr(0, 5), "hello");
    gui_test::SaveScreenshot(frame, "hello");

    // An empty script still opens a page with the no-information text, while a script whose only
    // command prints nothing adds no page and shows no box.
    frame->RunScript(WriteScript("empty.tcl", ""), false);
    EXPECT_EQ(LastPageText(), "No informations available");
    frame->RunScript(u"" KV_SOURCE_DIR "/scripting/testdata/error_line1.tcl", false);
    ASSERT_EQ(ResultPages().size(), 3u);
    EXPECT_NE(LastPageText().find("invalid command name \"nosuchcommand\""), std::string::npos);
    EXPECT_TRUE(LastPageText().ends_with("Line: 1 (from 1)\n")) << LastPageText();
    frame->RunScript(WriteScript("silent.tcl", "set x 1\n"), false);
    EXPECT_EQ(ResultPages().size(), 3u);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());

    // A Tcl run asked for while exit's box is up is dropped.
    class ReentrantPort final : public platform::MessagePort {
      public:
        explicit ReentrantPort(std::function<void()> onBox) : onBox_(std::move(onBox)) {}
        platform::MessageAnswer Show(const platform::MessageRequest& request) override {
            texts.push_back(request.text);
            onBox_();
            return platform::MessageAnswer::Ok;
        }
        std::vector<std::u16string> texts;

      private:
        std::function<void()> onBox_;
    };
    const std::u16string second = WriteScript("second.tcl", "PutTxt second\n");
    ReentrantPort port([&] { frame->RunScript(second, false); });
    platform::SetMessagePort(&port);
    // The exit shows one box, and the nested run asked for during it is dropped. Only exit.tcl's
    // own page is added: the count goes from 3 to 4, and that page's text is "after".
    frame->RunScript(WriteScript("exit.tcl", "exit\nPutTxt after\n"), false);
    // The test's port is put back before the assertions, so a failing check cannot leave the
    // stack-local port installed.
    platform::SetMessagePort(&gui_test::Messages());
    ASSERT_EQ(port.texts.size(), 1u);
    ASSERT_EQ(ResultPages().size(), 4u);
    EXPECT_EQ(LastPageText().substr(0, 5), "after");
    // Once it ended, Tcl runs go again.
    frame->RunScript(second, false);
    EXPECT_EQ(ResultPages().size(), 5u);
}

TEST_F(ScriptCommandsTest, TheScriptCommandsAskForAScriptWithTheirFilters) {
    const std::u16string hello = WriteScript("hello.tcl", "PutTxt hello\n");
    // The scripted port keeps the requests of earlier tests: only this test's count.
    const size_t earlier = gui_test::Dialogs().FileRequests().size();
    // Only one answer is queued, for the first dialog the commands raise.
    gui_test::Dialogs().QueueFile({platform::DialogStatus::Ok, {hello}, 1});
    Run(c::kRunTclScript);
    Run(c::kRunTkScript);  // cancelled: nothing runs
    EXPECT_EQ(ResultPages().size(), 1u);
    // No worker slot is taken, so the cancelled Tk command started no thread.
    EXPECT_EQ(BusySlots(), 0);

    auto requests = gui_test::Dialogs().FileRequests();
    // The earlier requests are dropped, so index 0 is the Tcl command's dialog and index 1 the Tk
    // command's.
    requests.erase(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(earlier));
    ASSERT_EQ(requests.size(), 2u);
    using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;
    // The filter strings split into description and pattern pairs. The Tcl dialog has one pair;
    // the Tk dialog has three, starting with all files.
    const Pairs expected[] = {{{u"(TCL file *.tcl)", u"*.tcl"}},
                              {{u"(All files *.*)", u"*.*"},
                               {u"(TCL file *.tcl)", u"*.tcl"},
                               {u"(TK file *.tk)", u"*.tk"}}};
    for (size_t i = 0; i < requests.size(); ++i) {
        Pairs got;
        for (const platform::FileFilter& f : requests[i].filters)
            got.push_back({f.description, f.pattern});
        EXPECT_EQ(got, expected[i]);
        EXPECT_EQ(requests[i].kind, platform::FileDialogRequest::Kind::Open);
        EXPECT_TRUE(requests[i].mustExist);
        // Both dialogs have an empty title and open in the scripts folder set in SetUp.
        EXPECT_EQ(requests[i].title, u"");
        EXPECT_EQ(requests[i].initialFolder, folder.Path("scripts"));
    }
}

TEST_F(ScriptCommandsTest, TwoTkScriptsRunSideBySideEachInItsOwnFolder) {
    // The first computes a chart: its process has the module bound and worker slots of its own.
    frame->RunScript(
        WriteScript("one/run.tk",
                    TkScript("kv-tk-one", 60,
                             "ComputeHoroscope -datehourUT 2000-01-01 12:00:00 "
                             "-place_longitude 2d E -place_latitude 48d N -name Durand\n"
                             "set mark \" [GetHoroscopeCount]\"\n")),
        true);
    frame->RunScript(WriteScript("two/run.tk", TkScript("kv-tk-two", 420, "set mark {}\n")), true);
    const unsigned long one = WaitForWindow("kv-tk-one");
    const unsigned long two = WaitForWindow("kv-tk-two");
    ASSERT_NE(one, 0u);
    ASSERT_NE(two, 0u);
    // Each live Tk process holds one worker slot, so two runs hold two.
    EXPECT_EQ(BusySlots(), 2);
    // A short pump lets both windows draw before the screenshot of the union of their rects.
    gui_test::Pump(300);
    gui_test::SaveScreenRect(WindowRect(one).Union(WindowRect(two)).Inflate(10), "two_tk_windows");

    // The frame stays while a run lives.
    EXPECT_FALSE(frame->CanClose());
    // CanClose refuses and shows the threads-still-running box. The box is cleared so the last
    // check sees only boxes raised later.
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{LoadResString(kStrThreadsStillRunning)});
    gui_test::Messages().Clear();

    // Each button writes its marker and destroys its window, ending that process and freeing its
    // slot.
    Click(two);
    Click(one);
    ASSERT_TRUE(gui_test::PumpUntil([this] { return !app->Threads()->AnyBusy(); }, kTkTimeoutMs));
    // The first run's mark is the horoscope count after its computation, giving "kv-tk-one 1"; the
    // second's mark is empty.
    EXPECT_EQ(ReadFile(folder.Root() / "scripts/one/marker.txt"), "kv-tk-one 1\n");
    EXPECT_EQ(ReadFile(folder.Root() / "scripts/two/marker.txt"), "kv-tk-two\n");
    // Both markers came from a relative open, yet none landed in the test's folder and that folder
    // is unchanged. Each process therefore ran in its own script's folder.
    EXPECT_FALSE(fs::exists(startFolder / "marker.txt"));
    EXPECT_EQ(fs::current_path(), startFolder);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
    // Tk runs that end without an error open no result page.
    EXPECT_TRUE(ResultPages().empty());
    EXPECT_TRUE(frame->CanClose());
}

TEST_F(ScriptCommandsTest, ATkScriptThatFailsShowsItsErrorWhileItsWindowLivesThenTheFailureBox) {
    // The window goes by itself a while after the error.
    frame->RunScript(
        WriteScript(
            "fail/run.tk",
            TkScript("kv-tk-fail", 60, "after 3000 {destroy .}\nerror {boom après la fenêtre}\n")),
        true);
    // The error page appears while the window still lives: the script's after 3000 keeps the
    // window for three seconds.
    ASSERT_TRUE(gui_test::PumpUntil([this] { return !ResultPages().empty(); }, kTkTimeoutMs));
    const unsigned long window = FindWindow("kv-tk-fail");
    ASSERT_NE(window, 0u);
    const std::string text = LastPageText();
    EXPECT_TRUE(text.starts_with(Utf16ToUtf8(folder.Path("scripts/fail/run.tk")) +
                                 "\nboom après la fenêtre\n *** errorInfo *** \n"))
        << text;
    EXPECT_TRUE(text.ends_with("\n Line: 6 (from 1)\n")) << text;
    gui_test::SaveScreenshot(frame, "error_page");
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());

    // Closing the result page leaves the script running.
    frame->Client()->DeletePage(frame->Client()->GetPageIndex(ResultPages().back()));
    gui_test::Pump(200);
    EXPECT_NE(FindWindow("kv-tk-fail"), 0u);
    // The run keeps its slot although its page is gone.
    EXPECT_EQ(BusySlots(), 1);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());

    ASSERT_TRUE(gui_test::PumpUntil([this] { return !app->Threads()->AnyBusy(); }, kTkTimeoutMs));
    EXPECT_EQ(FindWindow("kv-tk-fail"), 0u);
    // Only after the window closed and the process ended does the failure box appear, once, and
    // the closed page is not reopened.
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{LoadResString(kStrTclScriptFailed)});
    EXPECT_TRUE(ResultPages().empty());
}

TEST_F(ScriptCommandsTest, AKilledOrMissingTkRunFailsAloneWithItsBoxes) {
    frame->RunScript(WriteScript("kill/run.tk", TkScript("kv-tk-kill", 60)), true);
    ASSERT_NE(WaitForWindow("kv-tk-kill"), 0u);
    // Exactly one Tk host is a child of this process, the one just started.
    const std::vector<pid_t> children = TkHostChildren();
    ASSERT_EQ(children.size(), 1u);
    ASSERT_EQ(kill(children[0], SIGKILL), 0);
    ASSERT_TRUE(gui_test::PumpUntil([this] { return !app->Threads()->AnyBusy(); }, kTkTimeoutMs));
    gui_test::Pump(200);
    // A killed process counts as a failed run: one failure box and no result page.
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{LoadResString(kStrTclScriptFailed)});
    EXPECT_TRUE(ResultPages().empty());

    gui_test::Messages().Clear();
    // A relative path that does not exist is resolved against the scripts folder, as the first
    // box's text shows. It is reported in a box with the not-found caption, followed by the
    // failure box.
    frame->RunScript(u"gone.tk", true);
    ASSERT_TRUE(gui_test::PumpUntil([this] { return !app->Threads()->AnyBusy(); }, kTkTimeoutMs));
    const auto boxes = gui_test::Messages().Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, folder.Path("scripts/gone.tk"));
    EXPECT_EQ(boxes[0].caption, LoadResString(kStrConfigFileNotFound));
    EXPECT_EQ(boxes[1].text, LoadResString(kStrTclScriptFailed));
    // Both boxes are owned by the store's client window, the owner that RunScript gives the Tk
    // run.
    for (const auto& box : boxes) EXPECT_EQ(box.owner, app->Store()->GetClient());
}

TEST_F(ScriptCommandsTest, AFullSlotTableStartsNoTkRun) {
    // The workers wait on this event: it must outlive them, so the test waits for their end.
    ManualResetEvent release;
    // The table starts empty, so the loop below counts every slot.
    ASSERT_TRUE(gui_test::PumpUntil([this] { return !app->Threads()->AnyBusy(); }, kTkTimeoutMs));
    int started = 0;
    // StartWorkerThread returns a negative value once no slot is free; each worker started here
    // blocks on the event.
    while (StartWorkerThread(
               app->Threads(), [](void* event) { static_cast<ManualResetEvent*>(event)->Wait(); },
               &release) >= 0) {
        ++started;
    }
    EXPECT_EQ(started, ThreadTable::kSlotCount);
    // With no free slot the Tk run starts no process and shows no box.
    frame->RunScript(WriteScript("full/run.tk", TkScript("kv-tk-full", 60)), true);
    gui_test::Pump(300);
    EXPECT_TRUE(TkHostChildren().empty());
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
    // Setting the event lets every blocked worker return, and the wait below keeps the event alive
    // until they have.
    release.Set();
    EXPECT_TRUE(gui_test::PumpUntil([this] { return !app->Threads()->AnyBusy(); }, kTkTimeoutMs));
}

// The script menu's Tk script: the chart chosen in its dialog, asked through the frame, drawn as
// an Indian square chart in a window of its own, which its button closes. Without a chart it
// opens nothing and shows no box.
TEST_F(ScriptCommandsTest, TheHinduChartScriptDrawsTheChosenChartInItsWindow) {
    const std::u16string script = Utf8ToUtf16(KV_BIN_DIR "/tcltkscript/hindu_horoscope_tk.tcl");
    const size_t asked = gui_test::Dialogs().FileRequests().size();
    // The chart file is queued as the answer to the file dialog the script asks for through the
    // frame.
    gui_test::Dialogs().QueueFile(
        {platform::DialogStatus::Ok, {Utf8ToUtf16(KV_SOURCE_DIR "/app/tests/testdata/x.xml")}, 1});
    frame->RunScript(script, true);
    // A regular expression that FindWindow anchors: the title must end with the chart's name, with
    // any text after the dash.
    const std::string title = "Carte hindoue - .*Durand";
    const unsigned long window = WaitForWindow(title);
    ASSERT_NE(window, 0u);
    gui_test::Pump(500);
    const wxRect rect = WindowRect(window);
    EXPECT_GT(rect.width, 600);
    EXPECT_GT(rect.height, 550);
    gui_test::SaveScreenRect(rect, "hindu_chart");
    // The script asked through the frame's dialog port: exactly one more open request.
    ASSERT_EQ(gui_test::Dialogs().FileRequests().size(), asked + 1);
    EXPECT_EQ(gui_test::Dialogs().FileRequests().back().kind,
              platform::FileDialogRequest::Kind::Open);

    // "Fermer", centred under the drawing.
    test::RunCommand("xdotool mousemove " + std::to_string(rect.x + rect.width / 2) + " " +
                     std::to_string(rect.y + rect.height - 24) + " click 1 2>/dev/null");
    // The click on the button closes the window, which ends the process and frees its slot.
    ASSERT_TRUE(gui_test::PumpUntil([this] { return !app->Threads()->AnyBusy(); }, kTkTimeoutMs));
    EXPECT_EQ(FindWindow(title), 0u);
    EXPECT_TRUE(ResultPages().empty());

    frame->RunScript(script, true);  // the dialog cancelled
    ASSERT_TRUE(gui_test::PumpUntil([this] { return !app->Threads()->AnyBusy(); }, kTkTimeoutMs));
    // The second run asked once more, two requests in all. With its dialog cancelled, it opened no
    // window, no page and no box.
    EXPECT_EQ(gui_test::Dialogs().FileRequests().size(), asked + 2);
    EXPECT_TRUE(ResultPages().empty());
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
}

}  // namespace
}  // namespace kv
