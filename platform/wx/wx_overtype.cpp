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

bool IsTypedCharacter(const wxKeyEvent& key) {
    const wxChar typed = key.GetUnicodeKey();
    return typed >= WXK_SPACE && typed != WXK_DELETE && !key.ControlDown() && !key.AltDown();
}

// Removes the character after the caret, the one a typed character replaces; a line end, or
// the end of the text, is never taken.
template <typename Control>
void RemoveNext(Control& control) {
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
        if (type != wxEVT_CHAR || !OvertypeMode() || typing_) return Event_Skip;
        const auto& key = static_cast<wxKeyEvent&>(event);
        if (!IsTypedCharacter(key)) return Event_Skip;
        if (auto* rich = dynamic_cast<wxRichTextCtrl*>(event.GetEventObject())) {
            // Its own handler types the character after the caret.
            if (rich->IsEditable() && !rich->HasSelection()) RemoveNext(*rich);
            return Event_Skip;
        }
        auto* text = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
        if (text == nullptr || !text->IsEditable() || text->HasSelection()) return Event_Skip;
        // The control's own handlers see the character first: one may refuse it (a field of
        // digits), and then nothing is replaced. Otherwise it is typed here, over the next one.
        typing_ = true;
        wxKeyEvent own(key);
        const bool taken = text->GetEventHandler()->ProcessEvent(own);
        typing_ = false;
        if (!taken) {
            RemoveNext(*text);
            text->WriteText(wxString(key.GetUnicodeKey()));
        }
        return Event_Processed;
    }

  private:
    bool typing_ = false;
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
