#pragma once

#include <wx/wx.h>

#include <memory>

namespace kv {

struct OptionsRecord;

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

    // The live options record; windows and dialogs keep the address of this holder.
    OptionsRecord** GetOptionsHolder() { return &options_; }

private:
    OptionsRecord* options_ = nullptr;
    std::unique_ptr<OptionsRecord> ownedOptions_;
    std::unique_ptr<platform::WxMessagePort> messages_;
    std::unique_ptr<platform::WxDialogPort> dialogs_;
    std::unique_ptr<platform::WxHelpPort> help_;
    std::unique_ptr<platform::WxSystemValues> systemValues_;
};

}  // namespace kv
