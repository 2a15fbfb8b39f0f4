/*
 * Shows a chart pair from the application store as a wheel in a child window. The drawing is made
 * into a back buffer zoom times the client size. A paint that finds no buffer makes one, and
 * Redraw, SetZoom and every resize discard it. Each paint blits the buffer shifted by offsetX_ and
 * offsetY_. The offsets follow the scroll positions, except during a left-button drag, when
 * pointer moves set them; the drag's end turns them back into scroll positions. Window messages
 * route zoom, print, image saving and chart-index changes to these methods.
 */
#include "app/wheel_view.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "app/application_objects.h"
#include "app/child_views.h"
#include "drawing/printer.h"
#include "drawing/printouts.h"
#include "platform/wx/wx_text.h"
#include "settings/options_record.h"
#include "store/chart_store.h"

namespace kv {
namespace {

// The only drawing type that is drawn.
constexpr int32_t kWheelDrawingType = 0;

}  // namespace

TWAstroCarte::TWAstroCarte(wxWindow* parent, ApplicationObjects& app, int32_t internal,
                           int32_t external)
    : DrawingView(parent, app.OptionsHolder(),
                  wxBORDER_NONE | wxCLIP_CHILDREN | wxHSCROLL | wxVSCROLL),
      app_(app),
      lists_{app.StarsHolder(), app.AspectsHolder(), app.HinduAspectsHolder()},
      internal_(internal),
      external_(external) {
    // The zoom starts at x1, so the bars start hidden.
    ShowScrollBars(false);
    UpdateTitle();
    Bind(wxEVT_PAINT, &TWAstroCarte::OnPaint, this);
    Bind(wxEVT_SIZE, &TWAstroCarte::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &TWAstroCarte::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &TWAstroCarte::OnLeftUp, this);
    Bind(wxEVT_MOTION, &TWAstroCarte::OnMotion, this);
    // A lost capture ends the drag without OnLeftUp's conversion to scroll positions.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { dragging_ = false; });
    // Every scroll kind goes to OnScroll, which keeps its own positions instead of relying on the
    // window's.
    for (const auto& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
          wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
          wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
        Bind(type, &TWAstroCarte::OnScroll, this);
    }
    Bind(platform::EVT_WINDOW_MESSAGE, &TWAstroCarte::OnWindowMessage, this);
}

wxSize TWAstroCarte::BufferSize(const wxSize& client) const {
    // Zoom 2 with a 400x300 client gives an 800x600 buffer; fractions are truncated.
    return wxSize(static_cast<int>(zoom_ * client.x), static_cast<int>(zoom_ * client.y));
}

void TWAstroCarte::UpdateTitle() {
    const ChartStore* store = GetApplicationChartStore();
    // Without a store the title is emptied.
    SetViewTitle(store != nullptr ? platform::ToWx(std::u16string(
                                        store->ChartWindowTitle(internal_, external_).View()))
                                  : wxString());
}

// Under the charts' own names, in the folder of the inner chart's file.
void TWAstroCarte::SaveAsImage() {
    // Without a store the proposal keeps its defaults.
    ImageSaveProposal proposal;
    if (const ChartStore* store = GetApplicationChartStore()) {
        proposal.name = store->ChartImageName(internal_, external_);
        proposal.folder = store->ChartFolder(internal_);
    }
    SaveBufferAsImage(proposal);
}

void TWAstroCarte::UpdateCursor() {
    // The hand shows that dragging works, which is only above x1.
    SetStockCursor(zoom_ > 1.0 ? wxCURSOR_HAND : wxCURSOR_ARROW);
}

// The positions are kept while the bars are hidden: a new zoom starts where the last one was.
// A bar whose thumb covers its range is hidden.
void TWAstroCarte::ShowScrollBars(bool show) {
    // A range one more than the last step with a thumb of 1 gives positions 0 to kScrollRangeX,
    // e.g. range 31 for 0 to 30.
    SetScrollbar(wxHORIZONTAL, show ? scrollX_ : 0, 1, show ? kScrollRangeX + 1 : 1);
    SetScrollbar(wxVERTICAL, show ? scrollY_ : 0, 1, show ? kScrollRangeY + 1 : 1);
}

void TWAstroCarte::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    // A zero-sized client draws nothing and makes no buffer.
    if (client.x <= 0 || client.y <= 0) return;
    const wxSize size = BufferSize(client);
    if (zoom_ <= 1.0) {
        offsetX_ = offsetY_ = 0.0f;
    } else if (!dragging_) {
        // Zoom 2, client width 400, buffer 800, scrollX_ 15: offset 15 * 400 / 30 = 200. While
        // dragging, DragTo's offsets are kept instead.
        offsetX_ = static_cast<float>(scrollX_) * (size.x - client.x) / kScrollRangeX;
        offsetY_ = static_cast<float>(scrollY_) * (size.y - client.y) / kScrollRangeY;
    }
    if (!buffer_) {
        UpdateTitle();
        // The wait cursor lasts while drawing; UpdateCursor below restores the zoom's cursor.
        SetStockCursor(wxCURSOR_WAIT);
        const bool made = MakeBuffer(size.x, size.y, [&](Canvas& canvas) {
            const OptionsRecord* options = Options();
            if (options->display.drawingType == kWheelDrawingType) {
                DrawChart(canvas, RectD{0.0, 0.0, double(size.x), double(size.y)}, charts_,
                          lists_, internal_, external_, options_, ZoneHolder());
            } else if (zones_) {
                zones_->Clear();  // nothing drawn: no element to show a bubble for
            }
        });
        UpdateCursor();
        // With no buffer made, the blit is skipped, but PostRedrawChildren still runs, as it does
        // on success.
        if (!made) {
            PostRedrawChildren();
            return;
        }
    }
    // Negative offsets place the buffer point at the offset on the client's origin.
    dc.DrawBitmap(*buffer_, static_cast<int>(-offsetX_), static_cast<int>(-offsetY_), false);
    PostRedrawChildren();
}

void TWAstroCarte::Redraw() {
    DiscardBuffer();
    UpdateTitle();
    // Update paints at once, so the buffer is remade before this returns.
    Refresh(true);
    Update();
    UpdateCursor();
}

void TWAstroCarte::SetZoom(double zoom) {
    if (zoom <= 0.0) return;
    DiscardBuffer();
    zoom_ = zoom;
    // Positions are kept across hiding, so the bars come back where they were.
    ShowScrollBars(zoom_ > 1.0);
    Refresh(true);
    Update();
}

void TWAstroCarte::OnSize(wxSizeEvent& event) {
    // Skip lets the base size handling run as well.
    event.Skip();
    Redraw();
}

void TWAstroCarte::OnLeftDown(wxMouseEvent& event) {
    if (zoom_ <= 1.0) return;
    dragStart_ = lastDrag_ = event.GetPosition();
    dragging_ = true;
    // With the mouse captured, the button release reaches this window even outside it.
    if (!HasCapture()) CaptureMouse();
}

void TWAstroCarte::DragTo(const wxPoint& pointer) {
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0) return;
    const wxSize size = BufferSize(client);
    // The offset moves against the pointer, so the drawing follows the hand.
    offsetX_ -= static_cast<float>(pointer.x - lastDrag_.x);
    offsetY_ -= static_cast<float>(pointer.y - lastDrag_.y);
    // Offsets stay within the buffer's overhang: an 800 buffer in a 400 client allows 0 to 400.
    offsetX_ = std::clamp(offsetX_, 0.0f, static_cast<float>(std::max(0, size.x - client.x)));
    offsetY_ = std::clamp(offsetY_, 0.0f, static_cast<float>(std::max(0, size.y - client.y)));
    lastDrag_ = pointer;
    // The buffer is kept; only the blit is repeated, without erasing.
    Refresh(false);
    Update();
}

void TWAstroCarte::OnLeftUp(wxMouseEvent& event) {
    if (zoom_ <= 1.0 || !dragging_) return;
    DragTo(event.GetPosition());
    if (HasCapture()) ReleaseMouse();
    dragging_ = false;
    const wxSize client = GetClientSize();
    if (client.x > 0 && client.y > 0) {
        const wxSize size = BufferSize(client);
        // Offset 210 with step 400 / 30 = 13.33 gives position 15, so after the redraw the paint
        // places the drawing at 200: it can settle up to one step back.
        const double stepX = double(size.x - client.x) / kScrollRangeX;
        const double stepY = double(size.y - client.y) / kScrollRangeY;
        scrollX_ = stepX > 0.0 ? static_cast<int>(offsetX_ / stepX) : 0;
        scrollY_ = stepY > 0.0 ? static_cast<int>(offsetY_ / stepY) : 0;
        SetScrollPos(wxHORIZONTAL, scrollX_);
        SetScrollPos(wxVERTICAL, scrollY_);
    }
    Redraw();
}

void TWAstroCarte::OnMotion(wxMouseEvent& event) {
    if (dragging_) {
        // While dragging, motion only pans; hover tracking waits.
        DragTo(event.GetPosition());
        return;
    }
    event.Skip();
    TrackHover(event.GetPosition());
}

void TWAstroCarte::OnScroll(wxScrollWinEvent& event) {
    const int orientation = event.GetOrientation();
    const int last = orientation == wxHORIZONTAL ? kScrollRangeX : kScrollRangeY;
    int& kept = orientation == wxHORIZONTAL ? scrollX_ : scrollY_;
    int position = kept;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_TOP) position = 0;
    else if (type == wxEVT_SCROLLWIN_BOTTOM) position = last;
    else if (type == wxEVT_SCROLLWIN_LINEUP) position -= 1;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN) position += 1;
    else if (type == wxEVT_SCROLLWIN_PAGEUP) position -= 5;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN) position += 5;
    else position = event.GetPosition();
    kept = std::clamp(position, 0, last);
    SetScrollPos(orientation, kept);
    // The buffer is kept; the paint recomputes the offset from the new position.
    Refresh(false);
    Update();
}

void TWAstroCarte::Print() {
    TImprimante* printer = app_.Printer();
    if (printer == nullptr) return;
    // The printout draws the same options, charts and lists as the view.
    TPrintoutImprimeCarte printout(options_, charts_, lists_, internal_, external_);
    if (!printer->Print(this, printout, true)) {
        // Cancelled, or wx has reported the failure.
    }
}

void TWAstroCarte::OnWindowMessage(platform::WindowMessageEvent& event) {
    using namespace platform;
    switch (event.Message()) {
        case WM_VIEW_SAVE_IMAGE: SaveAsImage(); return;
        case WM_VIEW_SET_EXTERNAL:
            // A new external chart changes the drawing, so it is redrawn; the index messages below
            // only store the value.
            external_ = static_cast<int32_t>(event.LParam());
            Redraw();
            return;
        // LParam is an integer, so this route gives whole factors only.
        case WM_VIEW_ZOOM: SetZoom(static_cast<double>(event.LParam())); return;
        case WM_VIEW_REFRESH:
            // Other refresh kinds leave the drawing as it is.
            if (event.WParam() == kRefreshDrawings) Redraw();
            return;
        case WM_CHART_SAVED: UpdateTitle(); return;
        case WM_VIEW_SET_INTERNAL_INDEX: internal_ = static_cast<int32_t>(event.LParam()); return;
        case WM_VIEW_SET_EXTERNAL_INDEX: external_ = static_cast<int32_t>(event.LParam()); return;
        case WM_VIEW_PRINT: Print(); return;
        default:
            // Anything the shared handler does not take is skipped on to other handlers.
            if (!HandleSharedMessage(event)) event.Skip();
    }
}

wxWindow* MakeWheelView(wxWindow* parent, const ChildViewRequest& request) {
    if (request.app == nullptr) return nullptr;
    return new TWAstroCarte(parent, *request.app, request.internal, request.external);
}

}  // namespace kv
