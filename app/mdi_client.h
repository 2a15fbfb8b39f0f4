#pragma once

// The MDI client: the notebook in the middle of the frame, each MDI child one of its pages.

#include <wx/aui/auibook.h>

#include "app/tab_art.h"

namespace kv {

class MDIFPClient : public wxAuiNotebook {
  public:
    explicit MDIFPClient(wxWindow* parent)
        : wxAuiNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxAUI_NB_DEFAULT_STYLE | wxAUI_NB_WINDOWLIST_BUTTON | wxNO_BORDER) {
        SetArtProvider(new MeasuredTabArt);
    }

    // Every page into one tab area, in order; the selected page stays selected.
    void GatherPages();
    // Each page in a tab area of its own, of equal sizes: one above another (wxBOTTOM) or
    // side by side (wxRIGHT).
    void TilePages(int direction);

  protected:
    wxSize CalculateNewSplitSize() override;

  private:
    wxSize splitSize_ = wxDefaultSize;
};

}  // namespace kv
