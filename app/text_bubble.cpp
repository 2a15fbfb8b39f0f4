#include "app/text_bubble.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>

#include "platform/wx/wx_font.h"
#include "platform/wx/wx_text.h"
#include "settings/options_record.h"

namespace kv {
namespace {

constexpr int kCornerShift = 3;
constexpr int kBorder = 1;  // the frame, in the text colour
constexpr int kMargin = 3;  // between the frame and the text, on each side
constexpr int kInset = kBorder + kMargin;

wxColour ColourOf(uint32_t argb) {
    return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

// The lines as a graphics context sets them in the font: each line's width (0 for an empty
// one) and height, and the box that holds them inside the margin and the frame.
struct TextLayout {
    std::vector<double> widths, heights;
    double textWidth = 0.0, textHeight = 0.0;
    wxSize box;
};

// Sizing and painting both lay out through this, on the same kind of context, so the box
// the window takes is the box the text is drawn in.
TextLayout LayOutText(wxGraphicsContext& gc, const wxFont& font, const wxColour& colour,
                      const std::vector<wxString>& lines) {
    TextLayout layout;
    gc.SetFont(font, colour);
    for (const wxString& line : lines) {
        double w = 0.0, h = 0.0;
        gc.GetTextExtent(line.empty() ? wxString(wxS(" ")) : line, &w, &h);
        layout.widths.push_back(line.empty() ? 0.0 : w);
        layout.heights.push_back(h);
        layout.textWidth = std::max(layout.textWidth, layout.widths.back());
        layout.textHeight += h;
    }
    layout.box = wxSize(static_cast<int>(std::ceil(layout.textWidth)) + 2 * kInset,
                        static_cast<int>(std::ceil(layout.textHeight)) + 2 * kInset);
    return layout;
}

}  // namespace

TWBulleTexte::TWBulleTexte(wxWindow* parent, int x, int y, HoverZone* zone,
                           Shared<const wxBitmap> backBuffer, const float* offsetX,
                           const float* offsetY, Shared<OptionsRecord> options)
    : wxWindow(parent, wxID_ANY, wxPoint(x - kCornerShift, y - kCornerShift), wxSize(10, 10),
               wxBORDER_NONE),
      backBuffer_(backBuffer),
      offsetX_(offsetX),
      offsetY_(offsetY) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (const OptionsRecord* record = options.get()) {
        background_ = record->colours.colours[ChartColours::kTooltipBackground];
        const FontSetting& tooltip = record->fonts.fonts[FontSettings::kTooltip];
        textColour_ = SystemColourToArgb(tooltip.GetColour(), 0xFF);
        font_ = wxFont(wxFontInfo(std::max(1, tooltip.GetPointSize()))
                           .FaceName(wxString::FromUTF8(platform::NearestFace(tooltip.logFont))));
    }
    if (!font_.IsOk()) font_ = *wxNORMAL_FONT;
    if (zone != nullptr) text_ = platform::ToWx(std::u16string(zone->text.View()));
    wxString unified = text_;
    unified.Replace(wxS("\r\n"), wxS("\n"));
    wxStringTokenizer lines(unified, wxS("\n"), wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens()) lines_.push_back(lines.GetNextToken());
    if (lines_.empty()) lines_.emplace_back();

    Bind(wxEVT_PAINT, &TWBulleTexte::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &TWBulleTexte::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &TWBulleTexte::OnLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &TWBulleTexte::OnRightDown, this);
    Bind(wxEVT_MOTION, &TWBulleTexte::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    PlaceInParent(x, y);
}

wxSize TWBulleTexte::MeasureText() {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(this));
    if (!gc) gc.reset(wxGraphicsContext::Create());  // a measuring context
    if (!gc) return wxSize(2 * kInset, 2 * kInset);
    return LayOutText(*gc, font_, ColourOf(textColour_), lines_).box;
}

// Inside the parent's client area; its top-left corner wins when it is larger.
void TWBulleTexte::PlaceInParent(int x, int y) {
    const wxSize size = MeasureText();
    int left = x - kCornerShift;
    int top = y - kCornerShift;
    if (wxWindow* parent = GetParent()) {
        const wxSize client = parent->GetClientSize();
        if (top + size.y > client.y) top = client.y - size.y;
        if (left + size.x > client.x) left = client.x - size.x;
        left = std::max(left, 0);
        top = std::max(top, 0);
    }
    SetSize(left, top, size.x, size.y);
    Refresh(false);
    Update();
}

void TWBulleTexte::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxPoint place = GetPosition();  // in the parent's client area
    if (GetParent() != nullptr && backBuffer_.get() != nullptr && backBuffer_->IsOk()) {
        const double left = place.x + (offsetX_ ? *offsetX_ : 0.0f);
        const double top = place.y + (offsetY_ ? *offsetY_ : 0.0f);
        dc.DrawBitmap(*backBuffer_, static_cast<int>(-std::floor(left)),
                      static_cast<int>(-std::floor(top)), false);
    }
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc) return;
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(ColourOf(background_)));
    gc->DrawRectangle(0, 0, size.x, size.y);
    const TextLayout layout = LayOutText(*gc, font_, ColourOf(textColour_), lines_);
    // Centred in the window, on whole pixels; inside the margin when the window has its size.
    double lineTop = std::round((size.y - layout.textHeight) / 2.0);
    for (size_t i = 0; i < lines_.size(); ++i) {
        gc->DrawText(lines_[i], std::round((size.x - layout.widths[i]) / 2.0), lineTop);
        lineTop += layout.heights[i];
    }
    // The frame on the outer pixels: a context that offsets one-pixel pens by half a pixel
    // (one made on a DC) takes whole coordinates.
    gc->SetPen(wxPen(ColourOf(textColour_), kBorder));
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    const double edge = gc->OffsetEnabled() ? 0.0 : 0.5;
    gc->DrawRectangle(edge, edge, size.x - 1, size.y - 1);
}

void TWBulleTexte::CloseAndDestroy() {
    Destroy();
}

void TWBulleTexte::CloseSelf() {
    if (HasCapture()) ReleaseMouse();
    if (HoverZone* zone = Zone()) {
        zone->ReleaseBubble();  // unlinks both ways; destroys the window unless kept
        if (zone->keep == 0) return;
    }
    Destroy();
}

void TWBulleTexte::OnLeftDown(wxMouseEvent& event) {
    dragStart_ = event.GetPosition();
    HoverZone* zone = Zone();
    if (zone != nullptr && zone->open == 0) {
        CloseSelf();  // not skipped: the window is gone
        return;
    }
    if (zone != nullptr) zone->keep = 1;
    if (!HasCapture()) CaptureMouse();
}

void TWBulleTexte::OnLeftUp(wxMouseEvent& event) {
    if (HasCapture()) ReleaseMouse();
    event.Skip();
}

void TWBulleTexte::OnRightDown(wxMouseEvent& event) {
    if (HoverZone* zone = Zone()) {
        zone->keep = zone->keep != 0 ? 0 : 1;
        event.Skip();
        return;
    }
    CloseSelf();
}

void TWBulleTexte::OnMotion(wxMouseEvent& event) {
    if (!event.LeftIsDown()) {
        event.Skip();
        return;
    }
    wxWindow* parent = GetParent();
    if (parent == nullptr) return;
    const wxPoint place = GetPosition();
    Move(event.GetX() + place.x - dragStart_.x, event.GetY() + place.y - dragStart_.y);
    parent->Refresh(false);
    parent->Update();
}

}  // namespace kv
