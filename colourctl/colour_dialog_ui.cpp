/*
 * Builds the modal colour dialog and keeps one current colour in two forms, rgb_ and hsl_, which
 * every input path updates together. Swatch clicks go through PickColour, the hue/saturation field
 * and the luminosity bar through PickHsl, and typing through OnRgbEdited or OnHslEdited. Each of
 * these then calls ShowColour, which rewrites the edits it is told to, moves the marks of the
 * field and the bar and repaints the sample. The updating_ flag keeps the edit handlers quiet
 * while ShowColour writes. Custom colours live in custom_ and its 16 swatches, and customSlot_
 * names the slot that the next Add writes to.
 */
#include "colourctl/colour_dialog_ui.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>

#include "colourctl/colour_fields_ui.h"

namespace kv::colour_square {

// One colour to click on; the selected one has a double frame.
class Swatch final : public wxWindow {
  public:
    // Sized 22x18 in the parent's DIPs. The callback runs on the left button press, not the
    // release, so a press alone picks the colour.
    Swatch(wxWindow* parent, const Rgb& rgb, std::function<void()> onClick)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, parent->FromDIP(wxSize(22, 18))),
          rgb_(rgb), onClick_(std::move(onClick)) {
        // The paint style tells wx that OnPaint covers every pixel itself, so no background erase
        // runs under it.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &Swatch::OnPaint, this);
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { onClick_(); });
    }
    // Swatches never take keyboard focus, so Tab moves only among the edits and buttons.
    bool AcceptsFocus() const override { return false; }
    void SetRgb(const Rgb& rgb) {
        rgb_ = rgb;
        // Refresh(false) repaints without an erase, since OnPaint fills the whole area anyway.
        Refresh(false);
    }
    void Select(bool selected) {
        selected_ = selected;
        Refresh(false);
    }

  private:
    // Fills the client area with the parent's background, then draws the colour inset by 2 pixels
    // inside a one-pixel frame: black when selected, grey otherwise. A selected swatch also gets a
    // second black frame at the client edge. For a 22x18 swatch the colour box spans x 2..19 and y
    // 2..15.
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        const wxSize size = GetClientSize();
        dc.SetBrush(GetParent()->GetBackgroundColour());
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(wxPoint(0, 0), size);
        dc.SetPen(wxPen(selected_ ? *wxBLACK : wxColour(128, 128, 128)));
        dc.SetBrush(wxColour(rgb_.red, rgb_.green, rgb_.blue));
        dc.DrawRectangle(2, 2, size.x - 4, size.y - 4);
        if (selected_) {
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(0, 0, size.x, size.y);
        }
    }

    Rgb rgb_;
    bool selected_ = false;
    std::function<void()> onClick_;
};

namespace {

// The basic colours, row by row.
constexpr Rgb kBasicColours[48] = {
    {255, 128, 128}, {255, 255, 128}, {128, 255, 128}, {0, 255, 128},  {128, 255, 255}, {0, 128, 255},   {255, 128, 192}, {255, 128, 255},
    {255, 0, 0},     {255, 255, 0},   {128, 255, 0},   {0, 255, 64},   {0, 255, 255},   {0, 128, 192},   {128, 128, 192}, {255, 0, 255},
    {128, 64, 64},   {255, 128, 64},  {0, 255, 0},     {0, 128, 128},  {0, 64, 128},    {128, 128, 255}, {128, 0, 64},    {255, 0, 128},
    {128, 0, 0},     {255, 128, 0},   {0, 128, 0},     {0, 128, 64},   {0, 0, 255},     {0, 0, 160},     {128, 0, 128},   {128, 0, 255},
    {64, 0, 0},      {128, 64, 0},    {0, 64, 0},      {0, 64, 64},    {0, 0, 128},     {0, 0, 64},      {64, 0, 64},     {64, 0, 128},
    {0, 0, 0},       {128, 128, 0},   {128, 128, 64},  {128, 128, 128},{64, 128, 128},  {192, 192, 192}, {64, 0, 64},     {255, 255, 255},
};

// A number field: digits and editing keys only.
wxTextCtrl* NumberEdit(wxWindow* parent, const char* name, int maxLength) {
    // 48 DIPs wide. The name lets callers find the edit with FindWindow.
    auto* edit = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                wxSize(parent->FromDIP(48), -1), 0, wxDefaultValidator, name);
    edit->SetMaxLength(maxLength);
    // A key that is not skipped is swallowed. Accepted keys are the digits, codes below space
    // (Backspace, Tab, Return), Delete, the non-character keys above WXK_START such as the arrows
    // and Home, and any Ctrl combination. FieldValue reads any text that is not a number as 0.
    edit->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if ((key >= '0' && key <= '9') || key < WXK_SPACE || key == WXK_DELETE || key > WXK_START ||
            event.ControlDown()) {
            event.Skip();
        }
    });
    return edit;
}

// Reads the edit as a whole number clamped to 0..high. Empty or unparsable text gives 0, and "300"
// with a high of 255 gives 255.
int FieldValue(const wxTextCtrl* edit, int high) {
    long value = 0;
    if (!edit->GetValue().ToLong(&value)) value = 0;
    return static_cast<int>(std::clamp(value, 0L, static_cast<long>(high)));
}

// Eight swatches per row with 2-pixel gaps: the 48 basic colours make 6 rows, the 16 custom
// colours 2.
wxSizer* SwatchGrid(const std::vector<wxWindow*>& swatches) {
    auto* grid = new wxGridSizer(8, 2, 2);
    for (wxWindow* swatch : swatches) grid->Add(swatch);
    return grid;
}

}  // namespace

// custom_ is a copy of the caller's palette, so the caller's own palette is untouched until it
// reads Custom(). hsl_ is derived from the starting colour only here.
ColourDialog::ColourDialog(wxWindow* parent, uint32_t argb, const Palette& custom)
    : wxDialog(parent, wxID_ANY, "Color"),
      custom_(custom),
      rgb_(FromArgb(argb)),
      hsl_(ToHsl(rgb_)) {
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "&Basic colors:"), 0, wxBOTTOM, FromDIP(4));
    std::vector<wxWindow*> basic;
    // Each basic swatch captures its colour by value and picks it without moving the custom slot
    // selection.
    for (const Rgb& rgb : kBasicColours) basic.push_back(new Swatch(this, rgb, [this, rgb] { PickColour(rgb); }));
    left->Add(SwatchGrid(basic));
    left->Add(new wxStaticText(this, wxID_ANY, "&Custom colors:"), 0, wxTOP | wxBOTTOM, FromDIP(8));
    std::vector<wxWindow*> customs;
    for (int slot = 0; slot < 16; ++slot) {
        // The click reads custom_[slot] when it happens, not the colour captured at construction,
        // so a slot refilled by Add picks its new colour.
        customSwatches_[slot] = new Swatch(this, FromColorref(custom_[slot]), [this, slot] {
            SelectCustomSlot(slot);
            PickColour(FromColorref(custom_[slot]));
        });
        // Named custom0..custom15 so each slot can be found by name.
        customSwatches_[slot]->SetName(wxString::Format("custom%d", slot));
        customs.push_back(customSwatches_[slot]);
    }
    left->Add(SwatchGrid(customs));
    left->AddStretchSpacer();
    // The dialog always opens in full: the button that would open it stays greyed.
    auto* define = new wxButton(this, wxID_ANY, "&Define Custom Colors >>");
    define->Disable();
    left->Add(define, 0, wxEXPAND | wxTOP, FromDIP(10));

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* fieldRow = new wxBoxSizer(wxHORIZONTAL);
    // The field reports hue and saturation and keeps the current luminosity; the bar reports
    // luminosity and keeps hue and saturation. Each control therefore changes only its own
    // components of hsl_.
    field_ = new HueSaturationField(this, [this](int hue, int saturation) {
        PickHsl({hue, saturation, hsl_.luminosity});
    });
    bar_ = new LuminosityBar(this, [this](int luminosity) {
        PickHsl({hsl_.hue, hsl_.saturation, luminosity});
    });
    fieldRow->Add(field_, 0);
    fieldRow->Add(bar_, 0, wxLEFT, FromDIP(8));
    right->Add(fieldRow);

    auto* sampleColumn = new wxBoxSizer(wxVERTICAL);
    sample_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(60, 44)),
                           wxBORDER_SIMPLE, "sample");
    sampleColumn->Add(sample_, 0, wxEXPAND);
    sampleColumn->Add(new wxStaticText(this, wxID_ANY, "Color|Solid"), 0, wxTOP, FromDIP(2));
    // Four columns per row: HSL label, HSL edit, RGB label, RGB edit, one row per component.
    auto* fields = new wxFlexGridSizer(4, FromDIP(6), FromDIP(8));
    const char* hslLabels[] = {"Hu&e:", "&Sat:", "&Lum:"};
    const char* rgbLabels[] = {"&Red:", "&Green:", "Bl&ue:"};
    static constexpr const char* kHslNames[] = {"hue", "sat", "lum"};
    static constexpr const char* kRgbNames[] = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
        // A maximum length of 3 allows up to 999; FieldValue clamps the value to the component's
        // range.
        hslEdits_[i] = NumberEdit(this, kHslNames[i], 3);
        rgbEdits_[i] = NumberEdit(this, kRgbNames[i], 3);
        fields->Add(new wxStaticText(this, wxID_ANY, hslLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        fields->Add(hslEdits_[i]);
        fields->Add(new wxStaticText(this, wxID_ANY, rgbLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        fields->Add(rgbEdits_[i]);
        // Typing in an HSL edit recomputes RGB, and typing in an RGB edit recomputes HSL.
        hslEdits_[i]->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnHslEdited(); });
        rgbEdits_[i]->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnRgbEdited(); });
    }
    // Starts at the top byte of the given ARGB, so 0x80112233 shows 128. ChangeValue sets the text
    // without a text event. The text is read back only in Colour().
    alpha_ = NumberEdit(this, "ID_1001", 49);
    alpha_->ChangeValue(wxString::Format("%u", argb >> 24));
    // Two spacers leave the first two columns empty, so Alpha lines up under the RGB label and
    // edit.
    fields->AddSpacer(0);
    fields->AddSpacer(0);
    fields->Add(new wxStaticText(this, wxID_ANY, "Alpha:"), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(alpha_);
    auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
    valueRow->Add(sampleColumn, 0, wxRIGHT, FromDIP(12));
    valueRow->Add(fields);
    right->Add(valueRow, 0, wxTOP, FromDIP(10));
    auto* add = new wxButton(this, wxID_ANY, "&Add to Custom Colors");
    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddToCustom(); });
    right->Add(add, 0, wxEXPAND | wxTOP, FromDIP(10));

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 0, wxEXPAND | wxALL, FromDIP(10));
    columns->Add(right, 0, wxTOP | wxBOTTOM | wxRIGHT, FromDIP(10));
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(columns);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
    SetSizerAndFit(top);
    // Escape ends the dialog with wxID_CANCEL.
    SetEscapeId(wxID_CANCEL);
    // Return in a field is OK, as in the system's colour dialogs.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
            dynamic_cast<wxTextCtrl*>(FindFocus()) != nullptr) {
            EndModal(wxID_OK);
            return;
        }
        event.Skip();
    });

    // Runs after every control exists. Slot 0 becomes the first target of Add, and ShowColour
    // fills all six edits, the marks and the sample from the starting colour.
    SelectCustomSlot(0);
    ShowColour(true, true);
    CentreOnParent();
}

// Only rgb_ and the alpha text count here. Whatever rounding HSL picks caused has already gone
// into rgb_.
uint32_t ColourDialog::Colour() const {
    return ToArgb(AlphaFromText(alpha_->GetValue().utf8_string()), rgb_);
}

// Swatch path: HSL is derived from RGB and both rows of edits are rewritten.
void ColourDialog::PickColour(const Rgb& rgb) {
    rgb_ = rgb;
    hsl_ = ToHsl(rgb_);
    ShowColour(true, true);
}

// Field and bar path: hsl_ is kept exactly as picked and RGB is derived from it. The HSL edits
// therefore show the picked values, not ones recomputed from the rounded RGB.
void ColourDialog::PickHsl(const Hsl& hsl) {
    hsl_ = hsl;
    rgb_ = ToRgb(hsl_);
    ShowColour(true, true);
}

// Rebuilds rgb_ from all three edits, each clamped to 0..255, and rewrites only the HSL edits. The
// RGB edit being typed in keeps its text and caret, so "300" stays on screen while rgb_ holds 255.
void ColourDialog::OnRgbEdited() {
    if (updating_) return;
    rgb_ = {FieldValue(rgbEdits_[0], 255), FieldValue(rgbEdits_[1], 255), FieldValue(rgbEdits_[2], 255)};
    hsl_ = ToHsl(rgb_);
    ShowColour(false, true);
}

// Hue is clamped to 0..239, saturation and luminosity to 0..240. Only the RGB edits are rewritten,
// so the HSL text being typed is left alone.
void ColourDialog::OnHslEdited() {
    if (updating_) return;
    hsl_ = {FieldValue(hslEdits_[0], 239), FieldValue(hslEdits_[1], 240),
            FieldValue(hslEdits_[2], 240)};
    rgb_ = ToRgb(hsl_);
    ShowColour(true, false);
}

// updating_ is set only around the edit writes. The field and the bar report through their
// callbacks only on mouse events, not from Set, so their updates need no guard.
void ColourDialog::ShowColour(bool rgbEdits, bool hslEdits) {
    updating_ = true;
    if (rgbEdits) {
        const int values[] = {rgb_.red, rgb_.green, rgb_.blue};
        for (int i = 0; i < 3; ++i) rgbEdits_[i]->ChangeValue(wxString::Format("%d", values[i]));
    }
    if (hslEdits) {
        const int values[] = {hsl_.hue, hsl_.saturation, hsl_.luminosity};
        for (int i = 0; i < 3; ++i) hslEdits_[i]->ChangeValue(wxString::Format("%d", values[i]));
    }
    updating_ = false;
    field_->Set(hsl_);
    bar_->Set(hsl_);
    // Setting the background does not repaint by itself, hence the Refresh.
    sample_->SetBackgroundColour(wxColour(rgb_.red, rgb_.green, rgb_.blue));
    sample_->Refresh();
}

// Exactly one custom swatch is framed: the slot that Add writes to next.
void ColourDialog::SelectCustomSlot(int slot) {
    customSlot_ = slot;
    for (int i = 0; i < 16; ++i) customSwatches_[i]->Select(i == slot);
}

// Stores the current colour into the selected slot through ToColorref, repaints that swatch, and
// moves the selection on, wrapping from 15 to 0. The 17th Add in one session overwrites slot 0
// again.
void ColourDialog::AddToCustom() {
    custom_[customSlot_] = ToColorref(rgb_);
    customSwatches_[customSlot_]->SetRgb(rgb_);
    SelectCustomSlot((customSlot_ + 1) % 16);
}

}  // namespace kv::colour_square
