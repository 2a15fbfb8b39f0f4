#include "platform/wx/wx_message_port.h"

#include <wx/msgdlg.h>
// After msgdlg.h, which it needs.
#include <wx/generic/msgdlgg.h>
#include <wx/textwrapper.h>
#include <wx/wx.h>

#include <algorithm>
#include <vector>

#include "platform/wx/gui_thread.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"

namespace kv::platform {
namespace {

long StyleOf(const MessageRequest& r) {
    long style = 0;
    switch (r.buttons) {
        case MessageButtons::Ok:
            style |= wxOK;
            break;
        case MessageButtons::OkCancel:
            style |= wxOK | wxCANCEL;
            break;
        case MessageButtons::YesNo:
            style |= wxYES_NO;
            break;
        case MessageButtons::YesNoCancel:
            style |= wxYES_NO | wxCANCEL;
            break;
    }
    switch (r.icon) {
        case MessageIcon::Error:
            style |= wxICON_ERROR;
            break;
        case MessageIcon::Warning:
            style |= wxICON_WARNING;
            break;
        case MessageIcon::Information:
            style |= wxICON_INFORMATION;
            break;
        case MessageIcon::Question:
            style |= wxICON_QUESTION;
            break;
        case MessageIcon::None:
            break;  // no icon flag: the generic dialog shows none
    }
    return style;
}

// The wx ids of the buttons, in their order.
std::vector<int> ButtonIds(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return {wxID_OK};
        case MessageButtons::OkCancel:
            return {wxID_OK, wxID_CANCEL};
        case MessageButtons::YesNo:
            return {wxID_YES, wxID_NO};
        case MessageButtons::YesNoCancel:
            return {wxID_YES, wxID_NO, wxID_CANCEL};
    }
    return {wxID_OK};
}

// The text broken at word boundaries into lines no wider than the width (independent pixels),
// as a dialog's font measures them; the generic dialog itself breaks only at the text's own
// line ends. A box's window is made only when it shows, and measuring on it before then asks
// the toolkit about a widget not made yet: the text is measured on a hidden dialog, a child of
// the box's owner where there is one, so that its end never counts as the program's last
// window closing.
class LineBreaker final : public wxTextWrapper {
  public:
    wxString Break(wxWindow* owner, const wxString& text, int width) {
        wxDialog probe(owner, wxID_ANY, wxString());
        Wrap(&probe, text, probe.FromDIP(width));
        return lines_;
    }

  private:
    void OnOutputLine(const wxString& line) override { lines_ += line; }
    void OnNewLine() override { lines_ += '\n'; }

    wxString lines_;
};

constexpr int kTextWidth = 480;  // independent pixels

MessageAnswer ShowOnGuiThread(const MessageRequest& r) {
    // GTK 3's own message dialog draws no icon: the generic one shows the theme's.
    wxWindow* const owner = WindowOf(r.owner);
    const wxString lines = LineBreaker().Break(owner, ToWx(r.text), kTextWidth);
    wxGenericMessageDialog dlg(owner, lines, ToWx(r.caption), StyleOf(r));
    const std::vector<int> ids = ButtonIds(r.buttons);
    const int defaultId = ids[std::min(static_cast<size_t>(r.defaultButton), ids.size() - 1)];
    // Escape answers the last button: Cancel, or No where there is no Cancel (never Yes).
    dlg.SetEscapeId(ids.back());
    // The buttons exist once the dialog shows: the default one is marked and focused then.
    dlg.CallAfter([&dlg, defaultId] {
        if (auto* button = dynamic_cast<wxButton*>(dlg.FindWindow(defaultId))) {
            button->SetDefault();
            button->SetFocus();
        }
    });
    switch (dlg.ShowModal()) {
        case wxID_YES:
            return MessageAnswer::Yes;
        case wxID_NO:
            return MessageAnswer::No;
        // A Yes/No box closed otherwise answers No.
        case wxID_CANCEL:
            return r.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
        default:
            return MessageAnswer::Ok;
    }
}

}  // namespace

MessageAnswer WxMessagePort::Show(const MessageRequest& request) {
    return RunOnGuiThread([&request] { return ShowOnGuiThread(request); });
}

}  // namespace kv::platform
