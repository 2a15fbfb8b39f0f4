#include "app/drawing_view.h"

#include <cairo.h>
#include <wx/dcmemory.h>

#include <cmath>

#include "app/mdi_kelvora_child.h"
#include "app/text_bubble.h"
#include "drawing/canvas.h"
#include "drawing/image_files.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "settings/chart_colours.h"
#include "settings/options_record.h"

namespace kv {

DrawingView::DrawingView(wxWindow* parent, Shared<OptionsRecord> options, long style)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(300, 300), style), options_(options) {
    // The paint covers the whole window.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (parent != nullptr) parent->Bind(wxEVT_SHOW, &DrawingView::OnParentShown, this);
}

void DrawingView::OnParentShown(wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown()) {
        DiscardBuffer();
        spare_.reset();
    }
}

DrawingView::~DrawingView() {
    // The zones close the bubbles that are not kept; wx destroys the kept ones with the view.
    zones_.reset();
}

bool DrawingView::MakeBuffer(int width, int height, const std::function<void(Canvas&)>& draw) {
    const OptionsRecord* options = Options();
    if (width <= 0 || height <= 0 || options == nullptr) return false;
    // The bitmap of the last drawing is drawn over again when it has the size: a new one per
    // redraw costs page faults on every time step. It is cleared first, as a new one starts.
    std::unique_ptr<wxBitmap> bitmap = std::move(spare_);
    const bool reused = bitmap && bitmap->IsOk() && bitmap->GetSize() == wxSize(width, height);
    if (!reused) {
        bitmap = std::make_unique<wxBitmap>();
        if (!bitmap->Create(width, height, 32) || !bitmap->IsOk()) return false;
    }
    {
        wxMemoryDC dc(*bitmap);
        if (!dc.IsOk()) return false;
        // An opaque solid background covers every pixel the last drawing left.
        const bool opaque =
            options->colours.backgroundImage[0] == 0 &&
            options->colours.colours[ChartColours::kDrawingBackground] >> 24 == 0xFF;
        if (reused && !opaque) {
            auto* cairo = static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext());
            if (cairo == nullptr) return false;
            cairo_save(cairo);
            cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cairo);
            cairo_restore(cairo);
        }
        background_.Fill(dc, wxRect(-1, -1, width + 2, height + 2), options->colours);
        std::unique_ptr<Canvas> canvas = Canvas::ForMemoryDC(dc);
        if (!canvas) return false;
        canvas->SetSmoothingMode(options->display.smoothingMode);
        draw(*canvas);
    }
    buffer_ = std::move(bitmap);
    ++drawings_;
    return true;
}

void DrawingView::DiscardBuffer() {
    if (buffer_) spare_ = std::move(buffer_);
    background_.Release();
}

Shared<HoverZoneList> DrawingView::ZoneHolder() {
    const OptionsRecord* options = Options();
    return options != nullptr && options->display.tooltips != 0 ? &zones_ : nullptr;
}

void DrawingView::TrackHover(const wxPoint& pointer) {
    const OptionsRecord* options = Options();
    if (options == nullptr || options->display.tooltips == 0) {
        zones_.reset();
        return;
    }
    if (!zones_) return;
    int opened = 0;
    for (int i = 0; i < zones_->Count(); ++i) {
        HoverZone& zone = zones_->At(i);
        const float x = zone.centreX - offsetX_;
        const float y = zone.centreY - offsetY_;
        const float dx = x - static_cast<float>(pointer.x);
        const float dy = y - static_cast<float>(pointer.y);
        if (std::sqrt(dx * dx + dy * dy) < zone.radius) {
            if (zone.open != 0) continue;
            const int step = kBubbleStep * opened;
            auto* bubble = new TWBulleTexte(this, static_cast<int>(std::floor(x + step)),
                                            static_cast<int>(std::floor(y + step)), &zone, &buffer_,
                                            &offsetX_, &offsetY_, options_);
            zone.open = 1;
            ++opened;
            zone.AttachBubble(bubble);
            bubble->Refresh(false);
            bubble->Update();
        } else if (zone.keep == 0 && zone.Bubble() != nullptr) {
            zone.ReleaseBubble();  // closes it: the zone is not kept
            zone.open = 0;
            zone.keep = 0;
        }
    }
}

void DrawingView::SetStockCursor(wxStockCursor id) {
    if (id <= wxCURSOR_NONE || id >= wxCURSOR_MAX) return;
    wxCursor& cursor = cursors_[static_cast<size_t>(id)];
    if (!cursor.IsOk()) cursor = wxCursor(id);
    SetCursor(cursor);
}

void DrawingView::SetViewTitle(const wxString& title) {
    SetLabel(title);
    if (auto* child = dynamic_cast<TMDIKelvoraChild*>(GetParent())) child->SetCaption(title);
}

void DrawingView::SaveBufferAsImage(const ImageSaveProposal& proposal) {
    wxImage image;
    if (buffer_) image = buffer_->ConvertToImage();
    if (!SaveImageDialog(platform::OwnerOf(this), image.IsOk() ? &image : nullptr, proposal)) {
        // Without a drawing there is nothing to save; a failed write has shown its box.
    }
}

// Only when the drawing under the bubbles has changed: GTK repaints the view beneath a child
// that repaints, and that paint must not ask the children again.
void DrawingView::PostRedrawChildren() {
    if (drawings_ == childrenDrawing_ && offsetX_ == childrenOffsetX_ &&
        offsetY_ == childrenOffsetY_) {
        return;
    }
    childrenDrawing_ = drawings_;
    childrenOffsetX_ = offsetX_;
    childrenOffsetY_ = offsetY_;
    GetEventHandler()->QueueEvent(
        new platform::WindowMessageEvent(platform::WM_VIEW_REDRAW_CHILDREN, 0, 0));
}

void DrawingView::RedrawChildren() {
    for (wxWindow* child : GetChildren()) {
        child->Refresh(false);
        child->Update();
    }
}

bool DrawingView::HandleSharedMessage(platform::WindowMessageEvent& event) {
    if (event.Message() != platform::WM_VIEW_REDRAW_CHILDREN) return false;
    RedrawChildren();
    return true;
}

}  // namespace kv
