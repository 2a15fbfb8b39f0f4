#pragma once

// What the shared GoogleTest main for GUI tests (gui_test_main.cpp, library kvgui_test) gives a
// test. The main starts wx on the display of the test run (make test runs under Xvfb), with
// GTK printing limited to files, and installs recording ports: every test starts with them
// installed and emptied, whatever the test before it installed. Link a test executable with
// kv_add_tests(... GUI): it then runs on its own (RUN_SERIAL) with the label "gui".

#include <wx/window.h>

#include <functional>
#include <string>

#include "platform/recording_message_port.h"
#include "platform/recording_window_message_port.h"
#include "platform/scripted_dialog_port.h"
#include "platform/window_message_port.h"

namespace kv::gui_test {

// The boxes shown since the test began (answers can be queued).
platform::RecordingMessagePort& Messages();
// File and folder dialogs: Cancelled unless answers are queued.
platform::ScriptedDialogPort& Dialogs();
// Window messages sent, posted and broadcast, and the windows asked for.
platform::RecordingWindowMessagePort& WindowMessages();

// Lets wx do what is waiting - GTK events, queued events and CallAfter calls, idle handlers and
// pending deletions - for about ms milliseconds.
void Pump(int ms = 50);
// Pumps until done() holds or timeoutMs has passed; done()'s last value.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Saves what the screen shows of the window (its outer rectangle) as
// build/screenshots/<suite>_<test>_<name>.png after letting it paint. The file's path; empty
// when the picture could not be taken.
std::string SaveScreenshot(const wxWindow* window, const std::string& name);
// The same for a rectangle of the screen (windows of other processes), without waiting.
std::string SaveScreenRect(const wxRect& rect, const std::string& name);

// Installs a window-message port (the wx one, for a test of real windows) for its lifetime;
// the recording one comes back afterwards.
class ScopedWindowMessagePort {
  public:
    explicit ScopedWindowMessagePort(platform::WindowMessagePort* port) {
        platform::SetWindowMessagePort(port);
    }
    ~ScopedWindowMessagePort() { platform::SetWindowMessagePort(&WindowMessages()); }
    ScopedWindowMessagePort(const ScopedWindowMessagePort&) = delete;
    ScopedWindowMessagePort& operator=(const ScopedWindowMessagePort&) = delete;
};

}  // namespace kv::gui_test
