// The colour square and its XRC class "tessil". Loading the library registers the handler
// (first in wx's list, so it wins over any stand-in); wx cannot remove a handler, so the
// library is loaded to stay (RTLD_NODELETE) and the handler goes with wx at process end.

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/settings.h>
#include <wx/xrc/xmlres.h>

#include <memory>

#include "colourctl/colour_dialog_ui.h"
#include "colourctl/colour_square_events.h"
#include "colourctl/palette.h"

namespace kv::colour_square {
namespace {

wxColour Opaque(const wxColour& c) {
    return wxColour(c.Red(), c.Green(), c.Blue(), 255);
}

// A frame pen: square corners, so that the corner pixels are the frame's colour too.
wxPen Frame(const wxColour& colour, int width) {
    wxPen pen(colour, width);
    pen.SetJoin(wxJOIN_MITER);
    return pen;
}

class ColourSquare final : public wxWindow {
  public:
    ColourSquare(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                 const wxString& name)
        : wxWindow(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE, name) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &ColourSquare::OnPaint, this);
        Bind(wxEVT_SET_FOCUS, &ColourSquare::OnFocus, this);
        Bind(wxEVT_KILL_FOCUS, &ColourSquare::OnFocus, this);
        Bind(wxEVT_KEY_DOWN, &ColourSquare::OnKeyDown, this);
        Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { Choose(); });
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { SetFocus(); });
        Bind(EVT_COLOURSQUARE_GET, [this](wxCommandEvent& event) { event.SetExtraLong(static_cast<long>(colour_)); });
        Bind(EVT_COLOURSQUARE_SET, [this](wxCommandEvent& event) {
            colour_ = static_cast<uint32_t>(event.GetExtraLong());
            Repaint();
            QueueChanged();
        });
    }

    bool AcceptsFocus() const override { return true; }
    bool AcceptsFocusFromKeyboard() const override { return true; }

  protected:
    wxSize DoGetBestSize() const override { return FromDIP(wxSize(32, 20)); }

  private:
    void Repaint() {
        Refresh(false);
        Update();
    }

    void QueueChanged() {
        wxWindow* parent = GetParent();
        if (parent == nullptr) return;
        auto* event = new wxCommandEvent(EVT_COLOURSQUARE_CHANGED, wxID_ANY);
        event->SetEventObject(parent);
        wxQueueEvent(parent->GetEventHandler(), event);
    }

    void OnFocus(wxFocusEvent& event) {
        Repaint();
        event.Skip();
    }

    // Space opens the dialog; every other key keeps its meaning (Tab moves on).
    void OnKeyDown(wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_SPACE && !event.HasAnyModifiers()) Choose();
        else event.Skip();
    }

    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        const wxSize size = GetClientSize();
        if (size.x <= 0 || size.y <= 0) return;
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (!gc) return;
        gc->DisableOffset();
        const bool focused = HasFocus();
        const double w = size.x, h = size.y;
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(Opaque(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW))));
        gc->DrawRectangle(0, 0, w, h);
        // Blended over the window colour: a transparent colour lets it through.
        gc->SetBrush(wxBrush(wxColour(colour_ >> 16 & 0xFF, colour_ >> 8 & 0xFF, colour_ & 0xFF, colour_ >> 24)));
        gc->DrawRectangle(0, 0, w, h);
        gc->SetBrush(*wxTRANSPARENT_BRUSH);
        if (focused) {
            // Two pixels in the colour's complement, inside the edge.
            gc->SetPen(Frame(wxColour(255 - (colour_ >> 16 & 0xFF), 255 - (colour_ >> 8 & 0xFF), 255 - (colour_ & 0xFF)), 2));
            gc->DrawRectangle(1, 1, w - 2, h - 2);
        } else {
            // One pixel in the window text colour, on the edge (pixel centres).
            gc->SetPen(Frame(Opaque(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)), 1));
            gc->DrawRectangle(0.5, 0.5, w - 1, h - 1);
        }
    }

    // The modal colour dialog; one at a time in the process.
    void Choose() {
        static bool open = false;
        if (open) return;
        open = true;
        const std::string path = PalettePath();
        ColourDialog dialog(this, colour_, ReadPalette(path));
        const bool ok = dialog.ShowModal() == wxID_OK;
        if (ok) colour_ = dialog.Colour();
        Repaint();
        if (ok) {
            QueueChanged();
            static_cast<void>(WritePalette(path, dialog.Custom()));  // kept for the next time only
        }
        open = false;
        if (wxWindow* top = wxGetTopLevelParent(this)) top->Raise();
    }

    uint32_t colour_ = 0xFFFFFFFF;
};

class ColourSquareXmlHandler final : public wxXmlResourceHandler {
  public:
    wxObject* DoCreateResource() override {
        auto* square = new ColourSquare(m_parentAsWindow, GetID(), GetPosition(), GetSize(),
                                        GetStyle(), GetName());
        SetupWindow(square);
        return square;
    }
    bool CanHandle(wxXmlNode* node) override { return IsOfClass(node, kClassName); }
};

struct Registration {
    Registration() { wxXmlResource::Get()->InsertHandler(new ColourSquareXmlHandler); }
};
const Registration registration;

}  // namespace
}  // namespace kv::colour_square
