#include "app/kelvora_app.h"

#include "app/main_frame.h"

namespace kv {

bool TKelvoraApp::OnInit() {
    if (!wxApp::OnInit()) return false;
    SetAppName(wxS("Kelvora"));
    auto* frame = new MDIFPCadre();
    frame->Show(true);
    SetTopWindow(frame);
    return true;
}

}  // namespace kv

wxIMPLEMENT_APP(kv::TKelvoraApp);
