/*
 * Starts and stops the tools program. OnInit brings up the French interface, the image handlers,
 * the platform ports and overtype keys, then the help library and resources, and finally shows the
 * main frame. OnExit unloads help, forgets the frame and removes the ports.
 */
#include "tools/tools_app_ui.h"

#include <wx/image.h>

#include "platform/wx/wx_interface.h"
#include "platform/wx/wx_overtype.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_ports.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "tools/ayanamsa_dialogs_ui.h"
#include "tools/tools_commands.h"
#include "tools/tools_frame_ui.h"
#include "util/directory_listing.h"

namespace kv {

TOutilsKvApp::TOutilsKvApp() = default;

TOutilsKvApp::~TOutilsKvApp() {
    // Runs again after OnExit's unload, which left nothing loaded.
    tools::UnloadHtmlHelpLibrary();
}

bool TOutilsKvApp::OnInit() {
    if (!wxApp::OnInit()) return false;
    platform::StartFrenchInterface();
    wxInitAllImageHandlers();
    // The ports are rooted at the help folder beside the program.
    ports_ = std::make_unique<platform::WxPortSet>(GetProgramFolder().ToUtf8() + "/help");
    ports_->Install();
    platform::InstallOvertypeKeys();

    tools::LoadHtmlHelpLibrary();
    InitToolsResources();
    InitMainWindow();
    return true;
}

void TOutilsKvApp::InitMainWindow() {
    auto* frame = new FCadreOutilsKv(platform::ToWx(LoadResString(kStrToolsTitle)));
    SetTopWindow(frame);
    tools::SetMainFrame(platform::OwnerOf(frame));
    frame->Show(true);
}

int TOutilsKvApp::OnExit() {
    tools::UnloadHtmlHelpLibrary();
    // Clears the shared handle so no command reaches the destroyed frame.
    tools::SetMainFrame({});
    // ports_ is null when wxApp::OnInit failed before it was made.
    if (ports_) ports_->Remove();
    return wxApp::OnExit();
}

}  // namespace kv
