#pragma once

// The "Color" dialog's two colour fields, on the dialog's 0..240 scale (hue 0..239):
//   HueSaturationField: hue from left to right, saturation from 240 at the top to 0 at the
//     bottom, painted at luminosity 120, with a cross at the current hue and saturation;
//   LuminosityBar: the current hue and saturation from luminosity 240 at the top to 0 at the
//     bottom, with an arrow beside it at the current luminosity.
// A press of the left button and every move while it is held report the value under the
// pointer (clamped to the field) through the callback; Set moves the marks without reporting.

#include <wx/bitmap.h>
#include <wx/window.h>

#include <functional>

#include "colourctl/palette.h"

namespace kv::colour_square {

class HueSaturationField final : public wxWindow {
  public:
    HueSaturationField(wxWindow* parent, std::function<void(int hue, int saturation)> picked);
    void Set(const Hsl& hsl);
    bool AcceptsFocus() const override { return false; }

  private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    std::function<void(int, int)> picked_;
    Hsl hsl_;
    wxBitmap field_;
};

class LuminosityBar final : public wxWindow {
  public:
    LuminosityBar(wxWindow* parent, std::function<void(int luminosity)> picked);
    void Set(const Hsl& hsl);
    bool AcceptsFocus() const override { return false; }

  private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    int BarWidth() const;

    std::function<void(int)> picked_;
    Hsl hsl_;
    wxBitmap bar_;
};

}  // namespace kv::colour_square
