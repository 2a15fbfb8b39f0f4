#pragma once

// The scrolling client of the large chart dialogs: their controls sit on one scrolled panel
// of the template, named kScrollableClientName. Made smaller than its design size, the dialog
// scrolls the panel one pixel a line step and one client width or height a page step, the
// thumb drag scrolls live, and enlarging it again leaves no empty band. Positions start at 0.

#include <wx/scrolwin.h>

class wxDialog;

namespace kv::dialogs {

inline constexpr char kScrollableClientName[] = "SCROLL_CLIENT";

class ScrollableDialogClient {
  public:
    // Finds the dialog's scrolled panel, sets its scroll rate to 1 pixel and its virtual size
    // to the design size (what its sizer needs), scrolls it to 0, 0 and sizes the dialog to
    // show the whole design. Call at every set-up: a dialog opened again starts unscrolled.
    static wxScrolledWindow* Setup(wxDialog* dialog);
};

}  // namespace kv::dialogs
