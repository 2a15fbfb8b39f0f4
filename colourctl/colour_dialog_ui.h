#pragma once

// The square's modal "Color" dialog, opened in full: 48 basic and 16 custom colours, the
// hue/saturation field and the luminosity bar (colour_fields_ui.h), red, green, blue and hue,
// saturation, luminosity edits, all kept in step with a sample, "&Add to Custom Colors" (into
// the selected custom slot, then the next), the "Alpha:" edit (control 1001, digits only), OK
// and Cancel. It changes nothing outside itself: the caller takes the colour and the custom
// colours after OK.

#include <wx/dialog.h>

#include <array>
#include <cstdint>

#include "colourctl/palette.h"

class wxTextCtrl;

namespace kv::colour_square {

class HueSaturationField;
class LuminosityBar;
class Swatch;

class ColourDialog final : public wxDialog {
  public:
    ColourDialog(wxWindow* parent, uint32_t argb, const Palette& custom);

    // The chosen colour with the alpha of edit 1001.
    uint32_t Colour() const;
    const Palette& Custom() const { return custom_; }

  private:
    void PickColour(const Rgb& rgb);
    void PickHsl(const Hsl& hsl);
    void OnRgbEdited();
    void OnHslEdited();
    // Shows rgb_ and hsl_ everywhere but in the edits being typed into.
    void ShowColour(bool rgbEdits, bool hslEdits);
    void SelectCustomSlot(int slot);
    void AddToCustom();

    Palette custom_;
    Rgb rgb_;
    // Kept as chosen in the field, the bar or the edits: the conversion from rgb_ would round.
    Hsl hsl_;
    int customSlot_ = 0;
    bool updating_ = false;
    std::array<wxTextCtrl*, 3> rgbEdits_{};
    std::array<wxTextCtrl*, 3> hslEdits_{};
    wxTextCtrl* alpha_ = nullptr;
    wxWindow* sample_ = nullptr;
    HueSaturationField* field_ = nullptr;
    LuminosityBar* bar_ = nullptr;
    std::array<Swatch*, 16> customSwatches_{};
};

}  // namespace kv::colour_square
