#pragma once

// The tools program's main window: a plain frame placed by the screen's size, with its menu,
// the hints of the menu items and the Caps Lock, Num Lock and overtype indicators in the
// status bar, and the sky picture as its client.

#include <wx/frame.h>

namespace kv {

class FCadreOutilsKv : public wxFrame {
  public:
    // picturePath: the background picture, "sky.bmp" beside the program by default.
    explicit FCadreOutilsKv(const wxString& title, const wxString& picturePath = wxString());

  private:
    void OnCommand(wxCommandEvent& event);
    void RunDialog(int command);
};

}  // namespace kv
