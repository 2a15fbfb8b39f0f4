#include "platform/wx/wx_message_port.h"

#include <wx/msgdlg.h>
#include <wx/wx.h>

#include <future>

namespace kv::platform {
namespace {

wxString ToWx(const std::u16string& s) {
    wxString out;
    for (char16_t c : s) out += static_cast<wxUniChar>(static_cast<unsigned>(c));
    return out;
}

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
    auto* parent = static_cast<wxWindow*>(const_cast<void*>(r.owner));
    wxMessageDialog dlg(parent, ToWx(r.text), ToWx(r.caption), StyleOf(r));
    switch (dlg.ShowModal()) {
        case wxID_YES: return MessageAnswer::Yes;
        case wxID_NO: return MessageAnswer::No;
        case wxID_CANCEL: return MessageAnswer::Cancel;
        default: return MessageAnswer::Ok;
    }
}

}  // namespace

MessageAnswer WxMessagePort::Show(const MessageRequest& request) {
    if (wxThread::IsMain()) return ShowOnGuiThread(request);
    std::promise<MessageAnswer> answer;
    auto future = answer.get_future();
    wxTheApp->CallAfter([&request, &answer] { answer.set_value(ShowOnGuiThread(request)); });
    return future.get();
}

}  // namespace kv::platform
