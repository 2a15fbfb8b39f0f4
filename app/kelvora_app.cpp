#include "app/kelvora_app.h"

#include <wx/image.h>

#include <string>
#include <vector>

#include "app/application_objects.h"
#include "app/main_frame.h"
#include "platform/wx/wx_interface.h"
#include "platform/wx/wx_overtype.h"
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
    // After Tcl, which sets the character type from the environment when it starts.
    platform::StartFrenchInterface();
    wxInitAllImageHandlers();

    const TextString programFolder = GetProgramFolder();
    ports_ = std::make_unique<platform::WxPortSet>(programFolder.ToUtf8() + "/help");
    ports_->Install();
    platform::InstallOvertypeKeys();
    windows_ = std::make_unique<platform::WxWindowMessagePort>();
    platform::SetWindowMessagePort(windows_.get());

    objects_ = std::make_unique<ApplicationObjects>();
    objects_->Start(programFolder);

    const wxString title = platform::ToWx(std::u16string(LoadResString(kStrProgramTitle)));
    frame_ = new MDIFPCadre(title, *objects_, *windows_);
    SetTopWindow(frame_);
    frame_->Show();
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(platform::FromWx(argv[i]));
    frame_->SetupWindow(arguments);
    return true;
}

int TKelvoraApp::OnExit() {
    // The frame is gone: it wrote its layout when it closed.
    frame_ = nullptr;
    objects_.reset();
    platform::SetWindowMessagePort(nullptr);
    if (ports_) ports_->Remove();
    return wxApp::OnExit();
}

}  // namespace kv
