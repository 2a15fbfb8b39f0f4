#pragma once

#include <wx/app.h>

#include <memory>

namespace kv {

namespace platform {
class WxPortSet;
}  // namespace platform

// The tools program's application: installs the platform services and the help library,
// and makes the main window.
class TOutilsKvApp : public wxApp {
  public:
    TOutilsKvApp();
    ~TOutilsKvApp() override;
    bool OnInit() override;
    int OnExit() override;

  private:
    void InitMainWindow();

    std::unique_ptr<platform::WxPortSet> ports_;
};

}  // namespace kv
