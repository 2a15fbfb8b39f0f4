#include "platform/wx/wx_overtype.h"

#include <wx/eventfilter.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>

#include <atomic>

namespace kv::platform {
namespace {

std::atomic<bool> g_overtype{false};

bool IsInsertKey(const wxKeyEvent& key) {
    const int code = key.GetKeyCode();
    return (code == WXK_INSERT || code == WXK_NUMPAD_INSERT) && key.GetModifiers() == wxMOD_NONE;
}

bool IsTextControl(const wxObject* object) {
    return dynamic_cast<const wxTextCtrl*>(object) != nullptr ||
           dynamic_cast<const wxRichTextCtrl*>(object) != nullptr;
}

// A typed character replaces the next one, which goes first (GTK's entries would insert beside
// a selection made here). A line end is never taken.
template <typename Control>
void RemoveOverwritten(Control& control, const wxKeyEvent& key) {
    if (!control.IsEditable() || control.HasSelection()) return;
    const wxChar typed = key.GetUnicodeKey();
    if (typed < WXK_SPACE || typed == WXK_DELETE || key.ControlDown() || key.AltDown()) return;
    const long at = control.GetInsertionPoint();
    if (at >= control.GetLastPosition()) return;
    const wxString next = control.GetRange(at, at + 1);
    if (next.empty() || next[0] == '\n' || next[0] == '\r') return;
    control.Remove(at, at + 1);
    control.SetInsertionPoint(at);
}

class OvertypeKeys final : public wxEventFilter {
  public:
    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_KEY_DOWN && IsInsertKey(static_cast<wxKeyEvent&>(event))) {
            SetOvertypeMode(!OvertypeMode());
            // A text control would otherwise toggle a mode of its own (GTK's entries do).
            return IsTextControl(event.GetEventObject()) ? Event_Processed : Event_Skip;
        }
        if (type == wxEVT_CHAR && OvertypeMode()) {
            const auto& key = static_cast<wxKeyEvent&>(event);
            if (auto* text = dynamic_cast<wxTextCtrl*>(event.GetEventObject())) {
                RemoveOverwritten(*text, key);
            } else if (auto* rich = dynamic_cast<wxRichTextCtrl*>(event.GetEventObject())) {
                RemoveOverwritten(*rich, key);
            }
        }
        return Event_Skip;
    }
};

}  // namespace

bool OvertypeMode() {
    return g_overtype.load();
}

void SetOvertypeMode(bool on) {
    g_overtype.store(on);
}

void InstallOvertypeKeys() {
    static OvertypeKeys* keys = nullptr;
    if (keys != nullptr) return;
    keys = new OvertypeKeys;
    wxEvtHandler::AddFilter(keys);
}

}  // namespace kv::platform
