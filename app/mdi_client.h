#pragma once

// The MDI client: the notebook in the middle of the frame, each MDI child one of its pages.

#include <wx/aui/auibook.h>

namespace kv {

class MDIFPClient : public wxAuiNotebook {
  public:
    explicit MDIFPClient(wxWindow* parent)
        : wxAuiNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxAUI_NB_DEFAULT_STYLE | wxAUI_NB_WINDOWLIST_BUTTON | wxNO_BORDER) {}
};

}  // namespace kv
