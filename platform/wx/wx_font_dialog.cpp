/*
 * Builds a small modal dialog around wx's font picker, adding a colour picker and underline and
 * strike-out boxes, and converts between its controls and a logical font record with a packed
 * colour. The constructor fills the controls from the starting choice through ToWxFont. Chosen
 * reads them back into a copy of that choice, so fields the dialog does not show, such as the
 * character set, come back unchanged. RunFontChooser ties the two together and writes the choice
 * only when the user presses OK.
 */
#include "platform/wx/wx_font_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/fontpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "platform/wx/wx_font.h"
#include "platform/wx/wx_text.h"

namespace kv::platform {
namespace {

// Windows' pitch and family bits, which the font mapping reads back.
constexpr uint8_t kFixedPitch = 0x01;
constexpr uint8_t kVariablePitch = 0x02;

// Mirrors the family mapping in wx_font.cpp. Modern and teletype both give 0x30, and an unknown
// family gives no family bits. The pitch field is always set: 0x01 for a fixed-width font, 0x02
// otherwise.
uint8_t FamilyBits(const wxFont& font) {
    uint8_t family = 0;
    switch (font.GetFamily()) {
        case wxFONTFAMILY_ROMAN: family = 0x10; break;
        case wxFONTFAMILY_SWISS: family = 0x20; break;
        case wxFONTFAMILY_MODERN:
        case wxFONTFAMILY_TELETYPE: family = 0x30; break;
        case wxFONTFAMILY_SCRIPT: family = 0x40; break;
        case wxFONTFAMILY_DECORATIVE: family = 0x50; break;
        default: break;
    }
    return family | (font.IsFixedWidth() ? kFixedPitch : kVariablePitch);
}

wxColour FromColourRef(uint32_t colour) {
    // Red is the lowest byte and blue the third; ToColourRef(wxColour(0x12, 0x34, 0x56)) packs to
    // 0x00563412, and this unpacks it back.
    return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

uint32_t ToColourRef(const wxColour& colour) {
    return colour.Red() | (colour.Green() << 8) | (static_cast<uint32_t>(colour.Blue()) << 16);
}

std::u16string StyleName(bool bold, bool italic) {
    if (bold && italic) return u"Gras Italique";
    if (bold) return u"Gras";
    if (italic) return u"Italique";
    return u"Normal";
}

}  // namespace

FontChooserDialog::FontChooserDialog(wxWindow* parent, const FontChoice& start, int pixelsPerInch)
    : wxDialog(parent, wxID_ANY, wxS("Police")), start_(start), pixelsPerInch_(pixelsPerInch) {
    wxFont initial = ToWxFont(start.font, pixelsPerInch);
    // The picker does not show underline or strike-out. The check boxes carry them instead, so the
    // font handed to the picker drops both.
    initial.SetUnderlined(false);
    initial.SetStrikethrough(false);
    font_ = new wxFontPickerCtrl(this, wxID_ANY, initial, wxDefaultPosition, wxDefaultSize,
                                 wxFNTP_FONTDESC_AS_LABEL);
    colour_ = new wxColourPickerCtrl(this, wxID_ANY, FromColourRef(start.colour));
    underline_ = new wxCheckBox(this, wxID_ANY, wxS("&Souligné"));
    underline_->SetValue(start.font.underline != 0);
    strikeOut_ = new wxCheckBox(this, wxID_ANY, wxString::FromUTF8("&Barré"));
    strikeOut_->SetValue(start.font.strikeOut != 0);

    auto* grid = new wxFlexGridSizer(2, 8, 10);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, wxS("&Police :")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(font_, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, wxS("&Couleur :")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(colour_, 0);
    auto* effects = new wxBoxSizer(wxHORIZONTAL);
    effects->Add(underline_, 0, wxRIGHT, 16);
    effects->Add(strikeOut_, 0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, wxS("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxLEFT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxS("Annuler")), 0, wxLEFT, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL | wxEXPAND, 10);
    top->Add(effects, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    top->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 10);
    SetSizerAndFit(top);
    // The dialog is at least 380 pixels wide, whatever its fitted size, and opens at that minimum.
    SetMinSize(wxSize(std::max(GetSize().x, 380), GetSize().y));
    SetSize(GetMinSize());
    CentreOnParent();
    font_->SetFocus();
}

FontChoice FontChooserDialog::Chosen() const {
    const wxFont font = font_->GetSelectedFont();
    FontChoice chosen = start_;
    LogicalFont& record = chosen.font;
    // A size below 1 point counts as 1. The stored height is negative, the character height in
    // pixels: 12 points at 96 pixels per inch gives -16, and at 144 gives -24.
    const int points = std::max(1, font.GetPointSize());
    record.height = -MulDiv(points, pixelsPerInch_, 72);
    record.width = 0;
    record.escapement = 0;
    record.orientation = 0;
    record.weight = font.GetNumericWeight();
    // Any style other than normal counts as italic, so a slanted font does too.
    record.italic = font.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0;
    record.underline = underline_->GetValue() ? 1 : 0;
    record.strikeOut = strikeOut_->GetValue() ? 1 : 0;
    record.pitchAndFamily = FamilyBits(font);
    const std::u16string face = FromWx(font.GetFaceName());
    // The array is zeroed first and at most 31 units are copied, so a shorter name ends in zeros
    // and a longer one is cut.
    std::fill(std::begin(record.faceName), std::end(record.faceName), u'\0');
    std::copy_n(face.begin(), std::min<size_t>(face.size(), 31), record.faceName);
    chosen.colour = ToColourRef(colour_->GetColour());
    // Weights of 600 and above are named bold; 700 with italic gives "Gras Italique".
    chosen.styleName = StyleName(record.weight >= 600, record.italic != 0);
    return chosen;
}

bool RunFontChooser(wxWindow* parent, FontChoice& choice, int pixelsPerInch) {
    FontChooserDialog dialog(parent, choice, pixelsPerInch);
    if (dialog.ShowModal() != wxID_OK) return false;
    choice = dialog.Chosen();
    return true;
}

}  // namespace kv::platform
