#pragma once

// The background under a view's drawing: the options' background image tiled, or, without
// one, a solid fill of the drawing-background colour. The brush is made once and kept until
// the image path changes or the view releases it (each redraw does, so that an edited image
// file is read again).

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>

#include <memory>
#include <string>

namespace kv {

struct ChartColours;

class ViewBackground {
  public:
    // Fills the rectangle of the DC, making the brush first when there is none.
    void Fill(wxDC& dc, const wxRect& rect, const ChartColours& colours);
    // Drops the brush, the image and the cached path.
    void Release();

    bool IsTiled() const { return image_.IsOk(); }

  private:
    std::u16string path_;
    wxBitmap image_;
    std::unique_ptr<wxBrush> brush_;
};

}  // namespace kv
