#pragma once

// Pop-up help of a dialog's control: a text of the help book shown beside the control, in the
// colours of a tooltip, until a click or a key.

#include <string>

#include "platform/owner_handle.h"

class wxString;
class wxWindow;

namespace kv::platform {

// The window of `top` (a top-level window) that has the keyboard focus; null when none has it.
// wx follows the focus of most controls, but not a drop-down list's, which GTK gives to the
// list's inner button: then the window whose widget holds the toolkit's focus.
wxWindow* FocusedWindow(wxWindow* top);

// Shows the text just below the control (moved up or left to stay on its screen); the popup.
wxWindow* ShowControlPopup(wxWindow* control, const wxString& text);

// The pop-up of a control from a book's text file, "<book>.chm::<file>" read from
// <helpRoot>/<book>/<file> (popup_texts.h): the text of the context id in the control's dialog
// (its top-level window's name), else the book's. 1 when it was shown, or when the book has no
// text for it (nothing is shown); 0 when the file cannot be read.
int ShowBookPopup(const std::string& helpRoot, OwnerHandle control, const std::u16string& book,
                  int contextId);

}  // namespace kv::platform
