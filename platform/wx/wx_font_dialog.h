#pragma once

// The font chooser of the wx dialog port: GTK's own font picker (face, size, bold, italic)
// with the colour, underline and strike-out that it lacks, in one small modal dialog.

#include <wx/dialog.h>

#include "platform/dialog_port.h"

class wxCheckBox;
class wxColourPickerCtrl;
class wxFontPickerCtrl;

namespace kv::platform {

class FontChooserDialog final : public wxDialog {
  public:
    // Starts from the choice's font and colour, its size taken in pixelsPerInch.
    FontChooserDialog(wxWindow* parent, const FontChoice& start, int pixelsPerInch);
    // What the controls hold, as the 92-byte record and a 0x00BBGGRR colour.
    FontChoice Chosen() const;

  private:
    FontChoice start_;
    int pixelsPerInch_;
    wxFontPickerCtrl* font_;
    wxColourPickerCtrl* colour_;
    wxCheckBox* underline_;
    wxCheckBox* strikeOut_;
};

// Shows the chooser modally; true, with the choice filled, when the user pressed OK.
bool RunFontChooser(wxWindow* parent, FontChoice& choice, int pixelsPerInch);

}  // namespace kv::platform
