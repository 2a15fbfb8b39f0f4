// The GoogleTest main of the GUI tests: wx on the test run's display, recording ports.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/wx/gui_test/gui_test.h"
#include "platform/wx/wx_interface.h"

namespace kv::gui_test {
namespace {

// The run's recording ports, created in main after wx has started; g_ports stays null until then.
struct Ports {
    platform::RecordingMessagePort messages;
    platform::ScriptedDialogPort dialogs;
    platform::RecordingWindowMessagePort windows;
};
Ports* g_ports = nullptr;

// Needs g_ports set. Installing comes before emptying, so a port a test left installed is
// replaced, and the main's ports start with no queued answers or records.
void InstallPorts() {
    platform::SetMessagePort(&g_ports->messages);
    platform::SetDialogPort(&g_ports->dialogs);
    platform::SetWindowMessagePort(&g_ports->windows);
    g_ports->messages.Clear();
    g_ports->dialogs.Clear();
    g_ports->windows.Clear();
}

// Each test starts from the main's ports, emptied: a test that installed its own (and took it
// away at its end) leaves nothing behind.
class PortReset : public ::testing::EmptyTestEventListener {
    // Added only after g_ports is set, so every test start finds the ports.
    void OnTestStart(const ::testing::TestInfo&) override { InstallPorts(); }
};

class GuiTestApp : public wxApp {
  public:
    bool OnInit() override {
        // The programs' own interface: French toolkit, "C" numbers, the window conventions.
        platform::StartFrenchInterface();
        wxInitAllImageHandlers();
        return true;
    }
};

// GTK reads its settings once, at start-up, from $XDG_CONFIG_HOME/gtk-3.0/settings.ini: print
// only to files (no print service is waited for). Tests move XDG_CONFIG_HOME afterwards.
std::filesystem::path PrepareGtkSettings() {
    // mkdtemp rewrites the X characters in the string's own buffer. This runs before wxEntryStart,
    // so GTK reads these settings at start-up.
    std::string pattern = (std::filesystem::temp_directory_path() / "kv_gui_test_XXXXXX").string();
    std::filesystem::path root = mkdtemp(pattern.data());
    std::filesystem::create_directories(root / "gtk-3.0");
    std::ofstream(root / "gtk-3.0" / "settings.ini") << "[Settings]\ngtk-print-backends=file\n";
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    // GSettings writes stay in memory for this run.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    return root;
}

}  // namespace

platform::RecordingMessagePort& Messages() {
    return g_ports->messages;
}
platform::ScriptedDialogPort& Dialogs() {
    return g_ports->dialogs;
}
platform::RecordingWindowMessagePort& WindowMessages() {
    return g_ports->windows;
}

void Pump(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The do-while runs one pass even when ms is zero or less; each pass yields, handles pending
    // events and idle work, then sleeps 2 ms.
    do {
        wxYield();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(2);
    } while (std::chrono::steady_clock::now() < end);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        // At the time-out done() is asked once more, so a condition met during the last pump still
        // counts.
        if (std::chrono::steady_clock::now() >= end) return done();
        Pump(10);
    }
    return true;
}

std::string SaveScreenshot(const wxWindow* window, const std::string& name) {
    if (window == nullptr) return {};
    // Lets the window paint before the screen is captured.
    Pump(150);
    return SaveScreenRect(window->GetScreenRect(), name);
}

std::string SaveScreenRect(const wxRect& r, const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // With a current test the file is "<suite>_<test>_<name>.png"; outside a test it is
    // "<name>.png". KV_SCREENSHOT_DIR is fixed at build time.
    std::string file = KV_SCREENSHOT_DIR "/";
    if (test != nullptr) file += std::string(test->test_suite_name()) + "_" + test->name() + "_";
    file += name + ".png";
    std::filesystem::create_directories(KV_SCREENSHOT_DIR);
    // The ImageMagick import command captures the root window cropped to W x H + X + Y; +repage
    // drops that offset from the saved image.
    const std::string command = "import -silent -window root -crop " + std::to_string(r.width) +
                                "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
                                std::to_string(r.y) + " +repage '" + file + "'";
    // Any nonzero exit of the command gives an empty path.
    return std::system(command.c_str()) == 0 ? file : std::string();
}

}  // namespace kv::gui_test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    // Prepared before wx starts, since GTK reads the settings only once.
    const std::filesystem::path gtkSettings = kv::gui_test::PrepareGtkSettings();
    wxApp::SetInstance(new kv::gui_test::GuiTestApp);
    // Either wx not starting or OnInit failing ends the run with exit code 1 before any test runs.
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "GUI tests need a display (run them under xvfb-run)\n");
        return 1;
    }
    // The event listener is appended only after g_ports is set; googletest takes ownership of
    // appended listeners.
    auto ports = std::make_unique<kv::gui_test::Ports>();
    kv::gui_test::g_ports = ports.get();
    ::testing::UnitTest::GetInstance()->listeners().Append(new kv::gui_test::PortReset);

    const int result = RUN_ALL_TESTS();

    // The ports are destroyed only after wx cleanup, and the temporary GTK settings folder is
    // removed last.
    wxTheApp->OnExit();
    wxEntryCleanup();
    ports.reset();
    std::filesystem::remove_all(gtkSettings);
    return result;
}
