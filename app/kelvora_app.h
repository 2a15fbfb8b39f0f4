#pragma once

#include <wx/wx.h>

#include <memory>

namespace kv {

namespace platform {
class WxMessagePort;
class WxDialogPort;
class WxHelpPort;
class WxSystemValues;
}  // namespace platform

// The application object: installs the platform services, builds the main window and owns
// what lives as long as the program.
class TKelvoraApp : public wxApp {
public:
    TKelvoraApp();
    ~TKelvoraApp() override;
    bool OnInit() override;
    int OnExit() override;

private:
    std::unique_ptr<platform::WxMessagePort> messages_;
    std::unique_ptr<platform::WxDialogPort> dialogs_;
    std::unique_ptr<platform::WxHelpPort> help_;
    std::unique_ptr<platform::WxSystemValues> systemValues_;
};

}  // namespace kv
