#include "platform/wx/wx_message_port.h"

#include <wx/msgdlg.h>
#include <wx/wx.h>

#include "platform/wx/gui_thread.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"

namespace kv::platform {
namespace {

long StyleOf(const MessageRequest& r) {
    long style = 0;
    switch (r.buttons) {
        case MessageButtons::Ok: style |= wxOK; break;
        case MessageButtons::OkCancel: style |= wxOK | wxCANCEL; break;
        case MessageButtons::YesNo: style |= wxYES_NO; break;
        case MessageButtons::YesNoCancel: style |= wxYES_NO | wxCANCEL; break;
    }
    switch (r.icon) {
        case MessageIcon::Error: style |= wxICON_ERROR; break;
        case MessageIcon::Warning: style |= wxICON_WARNING; break;
        case MessageIcon::Information: style |= wxICON_INFORMATION; break;
        case MessageIcon::Question: style |= wxICON_QUESTION; break;
        case MessageIcon::None: break;
    }
    return style;
}

MessageAnswer ShowOnGuiThread(const MessageRequest& r) {
    wxMessageDialog dlg(WindowOf(r.owner), ToWx(r.text), ToWx(r.caption), StyleOf(r));
    switch (dlg.ShowModal()) {
        case wxID_YES: return MessageAnswer::Yes;
        case wxID_NO: return MessageAnswer::No;
        case wxID_CANCEL: return MessageAnswer::Cancel;
        default: return MessageAnswer::Ok;
    }
}

}  // namespace

MessageAnswer WxMessagePort::Show(const MessageRequest& request) {
    return RunOnGuiThread([&request] { return ShowOnGuiThread(request); });
}

}  // namespace kv::platform
