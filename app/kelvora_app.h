#pragma once

#include <wx/app.h>

#include <memory>

namespace kv {

class ApplicationObjects;
class MDIFPCadre;

namespace platform {
class WxPortSet;
class WxWindowMessagePort;
}  // namespace platform

// The application object: installs the platform services, loads the settings and lists (which
// it owns until exit), builds the main window, and releases everything in a fixed order at the
// end.
class TKelvoraApp : public wxApp {
  public:
    TKelvoraApp();
    ~TKelvoraApp() override;
    bool OnInit() override;
    int OnExit() override;

  private:
    std::unique_ptr<platform::WxPortSet> ports_;
    std::unique_ptr<platform::WxWindowMessagePort> windows_;
    std::unique_ptr<ApplicationObjects> objects_;
    MDIFPCadre* frame_ = nullptr;
};

}  // namespace kv
