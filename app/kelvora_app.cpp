#include "app/kelvora_app.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "app/main_frame.h"
#include "platform/wx/wx_message_port.h"
#include "platform/wx/wx_ports.h"
#include "scripting/script_host.h"
#include "settings/folder_settings.h"
#include "settings/options_file.h"

namespace kv {

TKelvoraApp::TKelvoraApp() = default;
TKelvoraApp::~TKelvoraApp() = default;

bool TKelvoraApp::OnInit() {
    if (!wxApp::OnInit()) return false;
    SetAppName(wxS("Kelvora"));
    // Once, before any script: Tcl learns where the program is (Tk never runs in this process).
    InitialiseTcl();

    messages_ = std::make_unique<platform::WxMessagePort>();
    dialogs_ = std::make_unique<platform::WxDialogPort>();
    const wxString programFolder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    help_ = std::make_unique<platform::WxHelpPort>((programFolder + wxS("/help")).utf8_string());
    systemValues_ = std::make_unique<platform::WxSystemValues>();
    platform::SetMessagePort(messages_.get());
    platform::SetDialogPort(dialogs_.get());
    platform::SetHelpPort(help_.get());
    platform::SetSystemValuesPort(systemValues_.get());

    // The folders come first: without a private folder and its options the program cannot go on.
    FirstRunFolders();
    ownedOptions_ = LoadOptionsFile(nullptr);
    options_ = ownedOptions_.get();
    CheckConfiguredPaths(&options_);

    auto* frame = new MDIFPCadre();
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

int TKelvoraApp::OnExit() {
    help_->Uninitialise();
    platform::SetHelpPort(nullptr);
    platform::SetDialogPort(nullptr);
    platform::SetSystemValuesPort(nullptr);
    platform::SetMessagePort(nullptr);
    return wxApp::OnExit();
}

}  // namespace kv

wxIMPLEMENT_APP(kv::TKelvoraApp);
