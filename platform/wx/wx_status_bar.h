#pragma once

// A frame's status bar: the hint of the menu item or command under the pointer, the Caps Lock,
// Num Lock and overtype (wx_overtype.h) indicators and, when asked for, a clock that shows the
// local time, updated every second.

#include <wx/statusbr.h>
#include <wx/timer.h>

#include <ctime>
#include <functional>

namespace kv::platform {

class IndicatorStatusBar : public wxStatusBar {
  public:
    enum Field { kHintField, kCapsLockField, kNumLockField, kOvertypeField, kClockField };

    // pointSize: the fields' font. clock: the time shown, the system's when empty; used only
    // withClock.
    IndicatorStatusBar(wxWindow* parent, int pointSize, bool withClock,
                       std::function<std::time_t()> clock = {});

    // Reads the lock keys, the overtype mode (and the clock) again.
    void UpdateIndicators();

  private:
    bool withClock_;
    std::function<std::time_t()> clock_;
    wxString clockPadding_;
    wxTimer timer_;
};

}  // namespace kv::platform
