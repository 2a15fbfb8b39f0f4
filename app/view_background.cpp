/*
 * Paints a view's background with one cached brush. The brush tiles the options' background image
 * when that file loads, and is otherwise a solid brush in the drawing-background colour. Fill
 * rebuilds the brush only when the image path differs from the cached one or no brush is left;
 * Release clears all three members together.
 */
#include "app/view_background.h"

#include <wx/image.h>

#include "platform/wx/wx_text.h"
#include "settings/chart_colours.h"
#include "util/disk_file.h"

namespace kv {

void ViewBackground::Fill(wxDC& dc, const wxRect& rect, const ChartColours& colours) {
    const std::u16string path(colours.backgroundImage);
    // An empty or missing path is cached too, so later fills skip the file check and keep the
    // solid brush.
    if (path != path_) {
        Release();
        path_ = path;
        if (!path_.empty() && FileExists(path_.c_str())) {
            wxImage image;
            // A file that is not an image leaves the solid colour.
            if (image.LoadFile(platform::ToWx(path_)) && image.IsOk()) {
                image_ = wxBitmap(image);
                brush_ = std::make_unique<wxBrush>(image_);
            }
        }
    }
    if (!brush_) {
        // ARGB, alpha in the top byte: 0xFF102030 gives red 0x10, green 0x20, blue 0x30, alpha
        // 0xFF.
        const uint32_t argb = colours.colours[ChartColours::kDrawingBackground];
        brush_ = std::make_unique<wxBrush>(wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF,
                                                    argb & 0xFF, (argb >> 24) & 0xFF));
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*brush_);
    dc.DrawRectangle(rect);
    dc.SetBrush(wxNullBrush);
}

void ViewBackground::Release() {
    brush_.reset();
    image_ = wxBitmap();
    path_.clear();
}

}  // namespace kv
