#pragma once

#include <wx/wx.h>

namespace kv {

// The application object: builds the main window and owns what lives as long as the program.
class TKelvoraApp : public wxApp {
public:
    bool OnInit() override;
};

}  // namespace kv
