#pragma once

// What the wheel and the dasa timeline views share: the back buffer the drawing goes into
// (a 32-bit bitmap, drawn once and then only copied), the background under it, the hover
// zones of the last drawing with the bubbles they open, the caption and the image save.
//
// wx forbids repainting from inside a paint handler: a view that finds no buffer draws it and
// copies it in the same paint.

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/window.h>

#include <array>
#include <functional>
#include <memory>

#include "app/view_background.h"
#include "drawing/hover_zones.h"
#include "drawing/image_files.h"
#include "platform/wx/wx_window_message_port.h"
#include "util/shared.h"

class wxDC;

namespace kv {

class Canvas;
struct OptionsRecord;

class DrawingView : public wxWindow {
  public:
    // Bubbles stand this far apart when one pointer move opens several.
    static constexpr int kBubbleStep = 10;

    DrawingView(wxWindow* parent, Shared<OptionsRecord> options, long style);
    ~DrawingView() override;

    const wxBitmap* BackBuffer() const { return buffer_.get(); }
    HoverZoneList* HoverZones() const { return zones_.get(); }
    float OffsetX() const { return offsetX_; }
    float OffsetY() const { return offsetY_; }
    OptionsRecord* Options() const { return options_.get(); }
    // Buffers drawn since the view was made.
    int DrawingCount() const { return drawings_; }

  protected:
    // Makes the width x height buffer, fills it with the background from (-1, -1) one pixel
    // beyond each edge, then lets draw add the drawing. False, no buffer kept, when the
    // bitmap or its canvas cannot be made.
    bool MakeBuffer(int width, int height, const std::function<void(Canvas&)>& draw);
    // Drops the buffer and the background, so that the next paint draws anew; the bitmap is
    // kept for the next buffer of its size until the page is hidden.
    void DiscardBuffer();
    // The holder the next drawing fills, or none when the tooltips are off.
    Shared<HoverZoneList> ZoneHolder();
    // Opens the bubbles of the zones under the pointer (view coordinates), closes those of
    // the zones it left unless they are kept; with the tooltips off the zones go.
    void TrackHover(const wxPoint& pointer);
    // One of the toolkit's cursors, made once per view: a redraw sets two.
    void SetStockCursor(wxStockCursor id);
    // The caption of the view and of its MDI child.
    void SetViewTitle(const wxString& title);
    // The save dialog for the buffer, with what it proposes.
    void SaveBufferAsImage(const ImageSaveProposal& proposal);
    // After a paint that shows a new drawing or offset: the bubbles paint themselves again
    // over it.
    void PostRedrawChildren();
    // The shared messages (WM_VIEW_REDRAW_CHILDREN); false for the others.
    bool HandleSharedMessage(platform::WindowMessageEvent& event);

    Shared<OptionsRecord> options_;
    std::unique_ptr<wxBitmap> buffer_;
    std::unique_ptr<HoverZoneList> zones_;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
    ViewBackground background_;

  private:
    void RedrawChildren();
    // A page the notebook hides gives its buffer back: a drawing of a large window holds
    // megabytes, and astrologers keep many charts open. It is drawn again when shown.
    void OnParentShown(wxShowEvent& event);

    std::unique_ptr<wxBitmap> spare_;
    std::array<wxCursor, wxCURSOR_MAX> cursors_;
    int drawings_ = 0;
    // The drawing and offsets the children were last asked to paint over.
    int childrenDrawing_ = -1;
    float childrenOffsetX_ = 0.0f;
    float childrenOffsetY_ = 0.0f;
};

}  // namespace kv
