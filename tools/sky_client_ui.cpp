#include "tools/sky_client_ui.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/settings.h>

namespace kv {

const wxBitmap* SkyPicture::At(const wxSize& size) {
    if (reload_) {
        reload_ = false;
        // A missing or unreadable file is no error: the client keeps its plain colour.
        wxLogNull quiet;
        wxImage image;
        ready_ = wxFileName::FileExists(path_) && image.LoadFile(path_, wxBITMAP_TYPE_BMP) &&
                 image.IsOk();
        if (ready_) source_ = wxBitmap(image);
        ready_ = ready_ && source_.IsOk();
    }
    if (!ready_ || size.x <= 0 || size.y <= 0) return nullptr;
    if (!stretched_.IsOk() || stretched_.GetSize() != size) {
        // Device to device, filtered by the graphics library: a frame's worth of time even for
        // a large picture on a large window.
        stretched_ = wxBitmap(size.x, size.y);
        wxMemoryDC source;
        source.SelectObjectAsSource(source_);
        wxMemoryDC target(stretched_);
        target.StretchBlit(0, 0, size.x, size.y, &source, 0, 0, source_.GetWidth(),
                           source_.GetHeight());
    }
    return &stretched_;
}

FClientOutilsKv::FClientOutilsKv(wxWindow* parent, const wxString& picturePath)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE),
      picture_(picturePath) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &FClientOutilsKv::OnPaint, this);
    // A new size stretches the picture again over the whole client.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Refresh(false);
        event.Skip();
    });
}

void FClientOutilsKv::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (const wxBitmap* picture = picture_.At(GetClientSize())) {
        dc.DrawBitmap(*picture, 0, 0);
        return;
    }
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
}

}  // namespace kv
