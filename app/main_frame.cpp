#include "app/main_frame.h"

namespace kv {

MDIFPCadre::MDIFPCadre() : wxFrame(nullptr, wxID_ANY, wxS("Kelvora"), wxDefaultPosition, wxSize(1024, 768)) {
    CreateStatusBar();
}

}  // namespace kv
