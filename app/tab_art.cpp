/*
 * Caches the generic tab art's measurements in a map keyed by everything the size depends on. Each
 * setter that changes flags or fonts empties the cache before passing the change on, so later
 * sizes are measured afresh. On a miss, GetTabSize measures through the base class and keeps both
 * the size and the x extent. On a hit, it returns the kept pair without measuring.
 */
#include "app/tab_art.h"

#include <wx/aui/auibook.h>
#include <wx/dc.h>
#include <wx/window.h>

namespace kv {

void MeasuredTabArt::SetFlags(unsigned int flags) {
    sizes_.clear();
    wxAuiGenericTabArt::SetFlags(flags);
}

void MeasuredTabArt::SetNormalFont(const wxFont& font) {
    sizes_.clear();
    wxAuiGenericTabArt::SetNormalFont(font);
}

void MeasuredTabArt::SetSelectedFont(const wxFont& font) {
    sizes_.clear();
    wxAuiGenericTabArt::SetSelectedFont(font);
}

void MeasuredTabArt::SetMeasuringFont(const wxFont& font) {
    sizes_.clear();
    wxAuiGenericTabArt::SetMeasuringFont(font);
}

wxSize MeasuredTabArt::GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption,
                                  const wxBitmapBundle& bitmap, bool active, int closeButtonState,
                                  int* xExtent) {
    // Fixed-width tabs take their width from the tab control's size at the time.
    if ((m_flags & wxAUI_NB_TAB_FIXED_WIDTH) != 0 || wnd == nullptr) {
        // A null window offers no DPI scale for the key, so it is measured each time as well.
        return wxAuiGenericTabArt::GetTabSize(dc, wnd, caption, bitmap, active, closeButtonState,
                                              xExtent);
    }
    const wxSize bitmapSize = bitmap.IsOk() ? bitmap.GetDefaultSize() : wxSize();
    const Key key{caption,
                  active,
                  closeButtonState != wxAUI_BUTTON_STATE_HIDDEN,
                  bitmapSize.x,
                  bitmapSize.y,
                  wnd->GetDPIScaleFactor(),
                  dc.GetContentScaleFactor()};
    if (const auto found = sizes_.find(key); found != sizes_.end()) {
        *xExtent = found->second.second;
        return found->second.first;
    }
    const wxSize size =
        wxAuiGenericTabArt::GetTabSize(dc, wnd, caption, bitmap, active, closeButtonState, xExtent);
    sizes_.emplace(key, std::make_pair(size, *xExtent));
    return size;
}

}  // namespace kv
