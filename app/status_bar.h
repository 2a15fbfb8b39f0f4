#pragma once

// The frame's status bar: the hint of the menu item or command under the pointer, the Caps Lock
// and Num Lock indicators, an overtype indicator that stays empty (there is no overtype mode
// here) and a clock that shows the local time, updated every second.

#include <wx/statusbr.h>
#include <wx/timer.h>

#include <ctime>
#include <functional>

namespace kv {

class KelvoraStatusBar : public wxStatusBar {
  public:
    enum Field {
        kHintField,
        kCapsLockField,
        kNumLockField,
        kOvertypeField,
        kClockField,
        kFieldCount
    };

    // clock: the time shown; the system's by default.
    explicit KelvoraStatusBar(wxWindow* parent, std::function<std::time_t()> clock = {});

    // Reads the lock keys and the clock again.
    void UpdateIndicators();

  private:
    std::function<std::time_t()> clock_;
    wxString clockPadding_;
    wxTimer timer_;
};

}  // namespace kv
