/*
 * Forwards Tk initialisation and the count of open main windows to Tk.
 */
#include "scripting/tkhost/tk_library.h"

#include <tk.h>

namespace kv::tk {

int Initialise(Tcl_Interp* interp) {
    return Tk_Init(interp);
}

int MainWindowCount() {
    return Tk_GetNumMainWindows();
}

}  // namespace kv::tk
