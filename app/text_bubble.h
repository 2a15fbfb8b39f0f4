#pragma once

// A text bubble: a small child window of a drawing view showing the text of one hover zone.
// It paints the part of the view's back buffer under it, then its background colour (which
// may be translucent), its centred text and a border. A left click pins it and starts a drag;
// a right click toggles the pin. A bubble whose zone has gone (the drawing was redrawn while
// it was pinned) is closed by a right click.

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/window.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/hover_zones.h"
#include "util/shared.h"

namespace kv {

struct OptionsRecord;

class TWBulleTexte final : public wxWindow, public HoverBubble {
  public:
    // The bubble's top-left corner near (x - 3, y - 3) in the view, moved inside it; sized to
    // its text and margin. The buffer and the offsets are the view's, read at each paint.
    TWBulleTexte(wxWindow* parent, int x, int y, HoverZone* zone, Shared<const wxBitmap> backBuffer,
                 const float* offsetX, const float* offsetY, Shared<OptionsRecord> options);

    void CloseAndDestroy() override;

    const wxString& Text() const { return text_; }
    uint32_t BackgroundColour() const { return background_; }

  private:
    // The size the text needs inside a margin and a one-pixel frame, as a graphics context
    // on the window (the kind the paint draws with) lays it out.
    wxSize MeasureText();
    void PlaceInParent(int x, int y);
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    // Unlinks from the zone and destroys the window.
    void CloseSelf();

    uint32_t background_ = 0xFF000000;  // ARGB
    uint32_t textColour_ = 0xFF000000;
    wxFont font_;
    wxPoint dragStart_;
    Shared<const wxBitmap> backBuffer_;
    const float* offsetX_;
    const float* offsetY_;
    wxString text_;
    std::vector<wxString> lines_;
};

}  // namespace kv
