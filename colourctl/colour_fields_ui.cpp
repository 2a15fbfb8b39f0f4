/*
 * Implements the two mouse-driven colour controls on the 0..240 scale. ValueAt maps pixels to
 * values and PixelOf maps values back to mark positions. Each control caches its gradient in a
 * bitmap, rebuilt only when its size changes (for the bar, also when hue or saturation changes),
 * and draws its mark over the cache. Follows turns a left press into a mouse capture, so a drag
 * past the edges keeps reporting, clamped to the window. Set only stores the colour and repaints.
 */
#include "colourctl/colour_fields_ui.h"

#include <wx/dcbuffer.h>
#include <wx/image.h>

#include <algorithm>

namespace kv::colour_square {
namespace {

// Saturation and luminosity run 0..kScale and hue 0..kHueMax. The field is painted at the middle
// luminosity, kFieldLuminosity.
constexpr int kScale = 240;
constexpr int kHueMax = 239;
constexpr int kFieldLuminosity = 120;

// The value of a pixel along a length: 0 at the first pixel, `high` at the last.
int ValueAt(int pixel, int length, int high) {
    // A length of one pixel or less has no span to divide, so it maps to 0.
    if (length <= 1) return 0;
    // Rounds to the nearest value. For a length of 200 and a high of 239, pixel 100 gives
    // (23900+99)/199 = 120.
    return std::clamp((pixel * high + (length - 1) / 2) / (length - 1), 0, high);
}
// The pixel of a value, the inverse of ValueAt.
int PixelOf(int value, int length, int high) {
    if (high <= 0) return 0;
    // Rounds the same way: value 120, length 200 and high 239 give (23880+119)/239 = 100, so the
    // mark lands on the pixel that picks that value.
    return (value * (length - 1) + high / 2) / high;
}

// The mouse drives a field while its left button is held: the press captures the mouse.
// True when the event carries a value to report.
bool Follows(wxWindow& window, wxMouseEvent& event) {
    if (event.LeftDown()) {
        // The guard keeps each capture paired with exactly one release.
        if (!window.HasCapture()) window.CaptureMouse();
        return true;
    }
    if (event.LeftUp()) {
        if (window.HasCapture()) window.ReleaseMouse();
        return false;
    }
    // Moves report only while the button is down and this window holds the capture. Hovering after
    // the release, or a drag that started elsewhere, reports nothing.
    return event.Dragging() && event.LeftIsDown() && window.HasCapture();
}

}  // namespace

HueSaturationField::HueSaturationField(wxWindow* parent, std::function<void(int, int)> picked)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, parent->FromDIP(wxSize(200, 168)),
               wxBORDER_SUNKEN, "hue_saturation"),
      picked_(std::move(picked)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &HueSaturationField::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &HueSaturationField::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &HueSaturationField::OnMouse, this);
    Bind(wxEVT_MOTION, &HueSaturationField::OnMouse, this);
    // wx expects a handler for lost capture whenever a window captures the mouse. An empty one is
    // enough because Follows checks HasCapture on every move.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    // Dropping the bitmap makes the next paint rebuild it at the new size; Skip lets the default
    // size handling run.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        field_ = wxBitmap();
        Refresh(false);
        event.Skip();
    });
}

// The gradient does not depend on the current colour, so only the cross moves. Nothing is
// reported.
void HueSaturationField::Set(const Hsl& hsl) {
    hsl_ = hsl;
    Refresh(false);
}

void HueSaturationField::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    // An empty client area cannot hold a wxImage, so nothing is drawn.
    if (size.x <= 0 || size.y <= 0) return;
    if (!field_.IsOk() || field_.GetSize() != size) {
        wxImage image(size);
        for (int y = 0; y < size.y; ++y) {
            // Saturation is 240 on the top row and 0 on the bottom row; hue grows from left to
            // right.
            const int saturation = kScale - ValueAt(y, size.y, kScale);
            for (int x = 0; x < size.x; ++x) {
                const Rgb rgb = ToRgb({ValueAt(x, size.x, kHueMax), saturation, kFieldLuminosity});
                image.SetRGB(x, y, static_cast<unsigned char>(rgb.red),
                             static_cast<unsigned char>(rgb.green),
                             static_cast<unsigned char>(rgb.blue));
            }
        }
        field_ = wxBitmap(image);
    }
    dc.DrawBitmap(field_, 0, 0);
    // A cross with an open centre, as the system's colour dialogs draw it.
    const int x = PixelOf(hsl_.hue, size.x, kHueMax);
    const int y = PixelOf(kScale - hsl_.saturation, size.y, kScale);
    // The arms run from 3 to 9 DIPs out from the centre, leaving the picked pixel visible.
    const int gap = FromDIP(3);
    const int arm = FromDIP(9);
    dc.SetPen(wxPen(*wxBLACK, FromDIP(2)));
    dc.DrawLine(x - arm, y, x - gap, y);
    dc.DrawLine(x + gap, y, x + arm, y);
    dc.DrawLine(x, y - arm, x, y - gap);
    dc.DrawLine(x, y + gap, x, y + arm);
}

// Positions outside the window are clamped to its edge pixels, so a drag past the left edge gives
// hue 0 and past the top gives saturation 240. hsl_ is updated here so the cross moves before the
// dialog calls Set.
void HueSaturationField::OnMouse(wxMouseEvent& event) {
    if (!Follows(*this, event)) return;
    const wxSize size = GetClientSize();
    const wxPoint at = event.GetPosition();
    hsl_.hue = ValueAt(std::clamp(at.x, 0, size.x - 1), size.x, kHueMax);
    hsl_.saturation = kScale - ValueAt(std::clamp(at.y, 0, size.y - 1), size.y, kScale);
    Refresh(false);
    if (picked_) picked_(hsl_.hue, hsl_.saturation);
}

LuminosityBar::LuminosityBar(wxWindow* parent, std::function<void(int)> picked)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, parent->FromDIP(wxSize(26, 168)), wxBORDER_NONE,
               "luminosity"),
      picked_(std::move(picked)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &LuminosityBar::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &LuminosityBar::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &LuminosityBar::OnMouse, this);
    Bind(wxEVT_MOTION, &LuminosityBar::OnMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
}

// The window is 26 DIPs wide: the gradient takes 14 and the arrow uses the rest.
int LuminosityBar::BarWidth() const {
    return FromDIP(14);
}

void LuminosityBar::Set(const Hsl& hsl) {
    // The gradient depends on hue and saturation only, so a change of luminosity just moves the
    // arrow over the cached bitmap.
    if (hsl.hue != hsl_.hue || hsl.saturation != hsl_.saturation) bar_ = wxBitmap();
    hsl_ = hsl;
    Refresh(false);
}

void LuminosityBar::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    // The area to the right of the bar is cleared on every paint, because the arrow moves there.
    dc.SetBackground(GetParent()->GetBackgroundColour());
    dc.Clear();
    const int width = BarWidth();
    // Nothing is drawn until the window is tall enough and wide enough for the bar.
    if (size.y <= 0 || size.x < width) return;
    if (!bar_.IsOk() || bar_.GetHeight() != size.y) {
        wxImage image(width, size.y);
        for (int y = 0; y < size.y; ++y) {
            // Luminosity is 240 on the top row and 0 on the bottom row.
            const Rgb rgb = ToRgb({hsl_.hue, hsl_.saturation, kScale - ValueAt(y, size.y, kScale)});
            for (int x = 0; x < width; ++x) {
                image.SetRGB(x, y, static_cast<unsigned char>(rgb.red),
                             static_cast<unsigned char>(rgb.green),
                             static_cast<unsigned char>(rgb.blue));
            }
        }
        bar_ = wxBitmap(image);
    }
    dc.DrawBitmap(bar_, 0, 0);
    dc.SetPen(wxPen(wxColour(128, 128, 128)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, width, size.y);
    // The arrow points at the current luminosity from the right.
    const int y = PixelOf(kScale - hsl_.luminosity, size.y, kScale);
    const int tip = width + FromDIP(2);
    const int half = FromDIP(5);
    const wxPoint arrow[] = {{tip, y}, {tip + half + 2, y - half}, {tip + half + 2, y + half}};
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(3, arrow);
}

// Only luminosity changes here; hue and saturation stay as the dialog last set them.
void LuminosityBar::OnMouse(wxMouseEvent& event) {
    if (!Follows(*this, event)) return;
    const int height = GetClientSize().y;
    hsl_.luminosity =
        kScale - ValueAt(std::clamp(event.GetPosition().y, 0, height - 1), height, kScale);
    Refresh(false);
    if (picked_) picked_(hsl_.luminosity);
}

}  // namespace kv::colour_square
