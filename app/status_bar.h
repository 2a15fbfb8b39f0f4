#pragma once

// The frame's status bar: hint, Caps Lock, Num Lock, overtype and the clock.

#include <ctime>
#include <functional>
#include <utility>

#include "platform/wx/wx_status_bar.h"

namespace kv {

class KelvoraStatusBar : public platform::IndicatorStatusBar {
  public:
    // clock: the time shown; the system's by default.
    explicit KelvoraStatusBar(wxWindow* parent, std::function<std::time_t()> clock = {})
        : IndicatorStatusBar(parent, 8, true, std::move(clock)) {}
};

}  // namespace kv
