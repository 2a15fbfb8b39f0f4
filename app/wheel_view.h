#pragma once

// The wheel view: one chart of the application store as a wheel, or an internal chart inside
// an external one. The drawing can be enlarged (x1 to x4, the back buffer being zoom times the
// client) and dragged with the left button; the window's own scroll bars, shown above x1,
// move it too. Hovering over a drawn element opens its bubbles.

#include <cstdint>
#include <memory>

#include "app/drawing_view.h"
#include "app/store_chart_source.h"
#include "drawing/wheel.h"

namespace kv {

class ApplicationObjects;
struct ChildViewRequest;

class TWAstroCarte final : public DrawingView {
  public:
    // Steps of the scroll bars across the part of the drawing outside the window.
    static constexpr int kScrollRangeX = 30;
    static constexpr int kScrollRangeY = 40;

    TWAstroCarte(wxWindow* parent, ApplicationObjects& app, int32_t internal, int32_t external);

    double Zoom() const { return zoom_; }
    int32_t Internal() const { return internal_; }
    int32_t External() const { return external_; }
    bool Dragging() const { return dragging_; }
    // The scroll bars' positions, 0 .. kScrollRangeX (kScrollRangeY).
    int ScrollX() const { return scrollX_; }
    int ScrollY() const { return scrollY_; }

    // Drops the drawing and repaints at once: the next paint draws anew.
    void Redraw();
    // Factors of 0 or less are ignored.
    void SetZoom(double zoom);
    // Prints the wheel through the application's printer, its dialog shown.
    void Print();

  private:
    void UpdateTitle();
    void SaveAsImage();
    void UpdateCursor();
    void ShowScrollBars(bool show);
    // The buffer's size for the client size.
    wxSize BufferSize(const wxSize& client) const;
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnWindowMessage(platform::WindowMessageEvent& event);
    void DragTo(const wxPoint& pointer);

    ApplicationObjects& app_;
    StoreChartSource charts_;
    WheelLists lists_;
    double zoom_ = 1.0;
    int32_t internal_;
    int32_t external_;
    wxPoint dragStart_;
    wxPoint lastDrag_;
    bool dragging_ = false;
    int scrollX_ = 0;
    int scrollY_ = 0;
};

// The view of a wheel child; null without the application's objects.
wxWindow* MakeWheelView(wxWindow* parent, const ChildViewRequest& request);

}  // namespace kv
