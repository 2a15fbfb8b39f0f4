#pragma once

#include <wx/wx.h>

namespace kv {

// The main window of the program.
class MDIFPCadre : public wxFrame {
public:
    MDIFPCadre();
};

}  // namespace kv
