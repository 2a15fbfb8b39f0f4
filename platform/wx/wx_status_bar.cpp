/*
 * Builds the status bar's fields and keeps the lock, overtype and optional clock indicators
 * current. The constructor sizes each field from the font's text widths and lays the fields out.
 * It then calls UpdateIndicators once, and again on every one-second timer tick and every idle
 * event. UpdateIndicators rewrites a field only when its text has changed, so the frequent idle
 * calls cost little.
 */
#include "platform/wx/wx_status_bar.h"

#include <wx/dcclient.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

#include "platform/wx/wx_overtype.h"

namespace kv::platform {
namespace {

const wxString kCapsLockText = "MAJ";
const wxString kNumLockText = "NUM";
const wxString kOvertypeText = "RFP";

std::time_t SystemClock() {
    return std::time(nullptr);
}

}  // namespace

IndicatorStatusBar::IndicatorStatusBar(wxWindow* parent, int pointSize, bool withClock,
                                       std::function<std::time_t()> clock)
    : wxStatusBar(parent, wxID_ANY,
                  wxSTB_SHOW_TIPS | wxSTB_ELLIPSIZE_END | wxFULL_REPAINT_ON_RESIZE),
      withClock_(withClock),
      clock_(clock ? std::move(clock) : SystemClock),
      timer_(this) {
    SetFont(wxFontInfo(pointSize));
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    const int margin = dc.GetTextExtent("MM").x;
    auto width = [&](const wxString& sample) { return dc.GetTextExtent(sample).x + margin; };
    // The -1 makes the hint field stretch over whatever width the fixed indicator fields leave;
    // each indicator is as wide as its text plus a margin of two capital Ms.
    std::vector<int> widths{-1, width(kCapsLockText), width(kNumLockText), width(kOvertypeText)};
    if (withClock_) {
        // The clock's field holds twelve characters; the time is centred by leading blanks.
        const int clockWidth = width(wxString('0', 12));
        widths.push_back(clockWidth);
        // Example: if free is 20 pixels and a blank is 4 wide, the padding is 20 / 2 / 4 = 2
        // blanks; max(1, ...) guards against a zero-width blank, and max(0, ...) against a
        // negative free width.
        const int free = clockWidth - margin - dc.GetTextExtent("00:00:00").x;
        clockPadding_ =
            wxString(' ', std::max(0, free / 2 / std::max(1, dc.GetTextExtent(" ").x)));
    }
    const std::vector<int> styles(widths.size(), wxSB_SUNKEN);
    SetFieldsCount(static_cast<int>(widths.size()), widths.data());
    SetStatusStyles(static_cast<int>(styles.size()), styles.data());
    // Tall enough for a capital and a descender, plus six pixels.
    SetMinHeight(dc.GetTextExtent("Mg").y + 6);

    UpdateIndicators();
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { UpdateIndicators(); });
    // Lock keys change between ticks: look again whenever the program goes idle.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        UpdateIndicators();
        event.Skip();
    });
    timer_.Start(1000);
}

void IndicatorStatusBar::UpdateIndicators() {
    auto set = [this](int field, const wxString& text) {
        // Comparing first means unchanged text is never set again, which matters because this runs
        // on every idle event as well as every second.
        if (GetStatusText(field) != text) SetStatusText(text, field);
    };
    set(kCapsLockField, wxGetKeyState(WXK_CAPITAL) ? kCapsLockText : wxString());
    set(kNumLockField, wxGetKeyState(WXK_NUMLOCK) ? kNumLockText : wxString());
    set(kOvertypeField, OvertypeMode() ? kOvertypeText : wxString());
    if (withClock_) set(kClockField, clockPadding_ + wxDateTime(clock_()).Format("%H:%M:%S"));
}

}  // namespace kv::platform
