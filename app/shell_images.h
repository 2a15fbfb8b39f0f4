#pragma once

// The shell's images, built into the program from app/resources/*.png.

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

namespace kv {

// The image of that name (the PNG's base name); an invalid bitmap when there is none.
wxBitmap ShellBitmap(const char* name);
// The program's own image in every size drawn, for the main window.
wxIconBundle ShellIcons();

}  // namespace kv
