#include "app/kelvora_app.h"

#include <wx/image.h>

#include <string>

#include "app/application_objects.h"
#include "app/main_frame.h"
#include "platform/wx/wx_message_port.h"
#include "platform/wx/wx_ports.h"
#include "platform/wx/wx_text.h"
#include "platform/wx/wx_window_message_port.h"
#include "runtime/message_texts.h"
#include "scripting/script_host.h"
#include "util/directory_listing.h"

namespace kv {

TKelvoraApp::TKelvoraApp() = default;
TKelvoraApp::~TKelvoraApp() = default;

bool TKelvoraApp::OnInit() {
    // wxApp::OnInit is not called: it would refuse the chart files named on the command line.
    SetAppName(wxS("Kelvora"));
    // Once, before any script: Tcl learns where the program is (Tk never runs in this process).
    InitialiseTcl();
    wxInitAllImageHandlers();

    const TextString programFolder = GetProgramFolder();
    messages_ = std::make_unique<platform::WxMessagePort>();
    dialogs_ = std::make_unique<platform::WxDialogPort>();
    help_ = std::make_unique<platform::WxHelpPort>(programFolder.ToUtf8() + "/help");
    systemValues_ = std::make_unique<platform::WxSystemValues>();
    windows_ = std::make_unique<platform::WxWindowMessagePort>();
    platform::SetMessagePort(messages_.get());
    platform::SetDialogPort(dialogs_.get());
    platform::SetHelpPort(help_.get());
    platform::SetSystemValuesPort(systemValues_.get());
    platform::SetWindowMessagePort(windows_.get());

    objects_ = std::make_unique<ApplicationObjects>();
    objects_->Start(programFolder);

    const wxString title = platform::ToWx(std::u16string(LoadResString(kStrProgramTitle)));
    frame_ = new MDIFPCadre(title, *objects_, *windows_);
    SetTopWindow(frame_);
    frame_->Show();
    frame_->SetupWindow();
    return true;
}

int TKelvoraApp::OnExit() {
    // The frame is gone: it wrote its layout when it closed.
    frame_ = nullptr;
    objects_.reset();
    platform::SetWindowMessagePort(nullptr);
    platform::SetHelpPort(nullptr);
    platform::SetDialogPort(nullptr);
    platform::SetSystemValuesPort(nullptr);
    platform::SetMessagePort(nullptr);
    return wxApp::OnExit();
}

}  // namespace kv
