#pragma once

// The client of the tools program's frame: the picture "sky.bmp" beside the program,
// stretched over the whole client (its proportions not kept). Without the picture the client
// shows the system's window colour.

#include <wx/bitmap.h>
#include <wx/window.h>

namespace kv {

// The picture file, read at the first request (never again when that fails), and its copy
// stretched to the last size asked for, kept until another size is asked.
class SkyPicture {
  public:
    explicit SkyPicture(wxString path) : path_(std::move(path)) {}

    // The picture at that size; null when the file is missing or unreadable.
    const wxBitmap* At(const wxSize& size);
    bool IsReady() const { return ready_; }

  private:
    wxString path_;
    bool reload_ = true;
    bool ready_ = false;
    wxBitmap source_;
    wxBitmap stretched_;
};

class FClientOutilsKv : public wxWindow {
  public:
    FClientOutilsKv(wxWindow* parent, const wxString& picturePath);

  private:
    void OnPaint(wxPaintEvent& event);

    SkyPicture picture_;
};

}  // namespace kv
