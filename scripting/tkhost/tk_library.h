#pragma once

// The Tk calls of kelvora-tk, apart: tk.h brings X11's macros (None, Status, ...), which clash
// with the program's names.

#include <tcl.h>

namespace kv::tk {

// Tk_Init on the interpreter: TCL_OK or TCL_ERROR.
int Initialise(Tcl_Interp* interp);
// Tk's main windows still open.
int MainWindowCount();

}  // namespace kv::tk
