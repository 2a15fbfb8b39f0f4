#pragma once

// The MDI client's tab art: wx's generic tabs, whose sizes are measured once for each caption.
// wx sizes every tab of the notebook whenever a page comes, goes or is selected, measuring
// each caption's text again; with many charts open that measuring was most of opening one.

#include <wx/aui/tabart.h>

#include <map>
#include <tuple>

namespace kv {

class MeasuredTabArt : public wxAuiGenericTabArt {
  public:
    MeasuredTabArt() = default;

    wxAuiTabArt* Clone() override { return new MeasuredTabArt(*this); }
    void SetFlags(unsigned int flags) override;
    void SetNormalFont(const wxFont& font) override;
    void SetSelectedFont(const wxFont& font) override;
    void SetMeasuringFont(const wxFont& font) override;

    // The generic art's size, kept for the caption and everything else it depends on.
    wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption,
                      const wxBitmapBundle& bitmap, bool active, int closeButtonState,
                      int* xExtent) override;

  private:
    // Caption, active, close button shown, bitmap size, the window's and the DC's scales.
    using Key = std::tuple<wxString, bool, bool, int, int, double, double>;
    std::map<Key, std::pair<wxSize, int>> sizes_;
};

}  // namespace kv
