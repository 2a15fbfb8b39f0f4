/*
 * Two colour dialogs, one for glyph styles of planets in signs and one for halos of planets in
 * houses, each with live previews. PairColoursDialog fills its list from Lines, shows the selected
 * line through the subclass's ShowLine, and writes the controls back through StoreShownFields when
 * an edit, a check box or a colour square changes. After each show or store, the previews repaint
 * from the live options through DrawGlyphPreview. Filling the controls must not store them back:
 * loading_ blocks stores while a line is shown, and fillNotices_ swallows the notices that colour
 * squares send when they are set in code.
 */
#include "dialogs/settings/glyph_colour_dialogs_ui.h"

#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <cmath>

#include "colourctl/colour_square_events.h"
#include "dialogs/settings/control_numbers.h"
#include "drawing/canvas.h"
#include "drawing/glyphs.h"
#include "platform/window_message_port.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"

namespace kv::dialogs {
namespace {

using platform::FromWx;
using platform::ToWx;

// Each spec gives a dialog resource, its two controls, its help page and the colours-changed
// message.
constexpr OptionDialogSpec kColorsPlanetsSpec{"DLG_108", control::kStyleApply, control::kHelpButton,
                                              u"h_dlg_colors_planets.htm", platform::WM_COLOURS_CHANGED};
constexpr OptionDialogSpec kColorsPlanetsHousesSpec{"DLG_29104", control::kHaloApply, control::kHelpButton,
                                                    u"h_dlg_colors_planets_houses.htm",
                                                    platform::WM_COLOURS_CHANGED};

// The preview is first filled with opaque white, so a background colour that is not opaque is
// drawn over white.
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
// Room kept between the halo and the preview's edge.
constexpr float kPreviewMargin = 5.0f;

// The controls of one glyph style.
struct StyleControls {
    // Control numbers of one glyph style. kDirect and kRetrograde let one piece of code show and
    // read both styles.
    int pen, brush, width, halo, centre, edge, size;
};
constexpr StyleControls kDirect{control::kDirectPenColour,  control::kDirectBrushColour, control::kDirectPenWidth,
                                control::kDirectHalo,       control::kDirectHaloCentre,  control::kDirectHaloEdge,
                                control::kDirectHaloSize};
constexpr StyleControls kRetrograde{control::kRetroPenColour,  control::kRetroBrushColour, control::kRetroPenWidth,
                                    control::kRetroHalo,       control::kRetroHaloCentre,  control::kRetroHaloEdge,
                                    control::kRetroHaloSize};

}  // namespace

void DrawGlyphPreview(Canvas& canvas, int width, int height, const OptionsRecord& options,
                      const GlyphPreviewSubject& subject) {
    const auto [body, sign, house, retrograde, haloSize] = subject;
    canvas.SetSmoothingMode(options.display.smoothingMode);
    canvas.FillRectangle(kOpaqueWhite, 0, 0, width, height);
    canvas.FillRectangle(options.colours.colours[ChartColours::kDrawingBackground], 0, 0, width, height);
    // Copies: the drawing reads the tables as they stand now.
    const ChartColours colours = options.colours;
    const auto styles = std::make_unique<PlanetSignStyleTable>(options.glyphStyles);
    const auto halos = std::make_unique<PlanetHouseHaloTable>(options.houseHalos);
    // Half the smaller side, minus the halo and the margin. For example, 100×80 with a halo of 10
    // gives 40 − 10 − 5 = 25.
    const float size = std::min(width, height) / 2.0f - haloSize - kPreviewMargin;
    // A stored size too large (or not finite, from an old file) leaves no room for a glyph.
    if (!(size > 0.0f) || !IsTableBody(body)) return;
    // A sign or house out of range is drawn as none rather than being cast into an index.
    DrawPlanetGlyph(canvas,
                    {static_cast<uint8_t>(body), width / 2.0f, height / 2.0f, size,
                     IsSign(sign) ? static_cast<uint8_t>(sign) : kNoSign,
                     house >= 0 && house < kHouseCount ? static_cast<uint8_t>(house) : kNoHouse,
                     retrograde},
                    true, colours, *styles, *halos);
}

// ---- the preview ----

GlyphPreview::GlyphPreview(wxWindow* parent, const wxString& name, Drawer drawer)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, parent->GetClientSize(), wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE,
               name),
      drawer_(std::move(drawer)) {
    // With a paint background style, the whole window is drawn in Paint and nothing is erased in
    // between.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
}

// Draws into an image the size of the window, then blits it in one step.
void GlyphPreview::Paint() {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    // A zero-sized window has nothing to draw, and no image is made for it.
    if (size.x <= 0 || size.y <= 0) return;
    wxImage image(size.x, size.y);
    if (auto canvas = Canvas::ForImage(image)) {
        drawer_(*canvas, size.x, size.y);
    }  // the image receives the drawing here
    dc.DrawBitmap(wxBitmap(image), 0, 0);
}

// ---- the shared half ----

PairColoursDialog::PairColoursDialog(wxWindow* parent, const OptionDialogSpec& spec, int listNumber)
    : OptionDialog(parent, spec), list_(Control<wxListBox>(listNumber)) {
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowSelected(); });
    Bind(colour_square::EVT_COLOURSQUARE_CHANGED, [this](wxCommandEvent&) { SquareChanged(); });
}

void PairColoursDialog::SetupWindow() {
    list_->Freeze();
    list_->Clear();
    for (const std::u16string& line : Lines()) list_->Append(ToWx(line));
    list_->Thaw();
    if (list_->GetCount() > 0) list_->SetSelection(0);
    ShowSelected();
}

void PairColoursDialog::ShowSelected() {
    const int selected = list_->GetSelection();
    if (selected == wxNOT_FOUND) return;
    // While the line is shown, any ApplyFields reached is ignored, so controls that are only half
    // filled are never stored.
    loading_ = true;
    ShowLine(FromWx(list_->GetString(selected)));
    loading_ = false;
    for (GlyphPreview* preview : previews_) preview->Refresh();
}

void PairColoursDialog::ApplyFields() {
    if (loading_) return;
    StoreShownFields();
    for (GlyphPreview* preview : previews_) preview->Refresh();
}

// SetSquare counts one notice for each SetColour that returns true. Those notices are dropped
// here, and only other changes reach ApplyFields.
void PairColoursDialog::SquareChanged() {
    if (fillNotices_ > 0) {
        --fillNotices_;
        return;
    }
    ApplyFields();
}

void PairColoursDialog::SetSquare(int number, uint32_t colour) {
    if (colour_square::SetColour(ControlWindow(number), colour)) ++fillNotices_;
}

std::optional<uint32_t> PairColoursDialog::Square(int number) const {
    return colour_square::GetColour(ControlWindow(number));
}

void PairColoursDialog::SetText(int number, const std::u16string& text) {
    Control<wxTextCtrl>(number)->ChangeValue(ToWx(text));
}

// Reads the label of any window. It is used for the static texts that name the body, sign or
// house.
std::u16string PairColoursDialog::Text(int number) const {
    return FromWx(Control<wxWindow>(number)->GetLabel());
}

bool PairColoursDialog::Checked(int number) const {
    return Control<wxCheckBox>(number)->GetValue();
}

void PairColoursDialog::SetChecked(int number, bool checked) {
    Control<wxCheckBox>(number)->SetValue(checked);
}

void PairColoursDialog::SetLabelOf(int number, const std::u16string& text) {
    Control<wxStaticText>(number)->SetLabel(ToWx(text));
}

// Edits store on each text change and boxes on each click. Colour squares store through
// SquareChanged instead.
void PairColoursDialog::StoreOnChange(std::initializer_list<int> edits, std::initializer_list<int> boxes) {
    for (int number : edits) ControlWindow(number)->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ApplyFields(); });
    for (int number : boxes) ControlWindow(number)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyFields(); });
}

// After the table changes, ShowSelected reloads the controls and previews from the changed table.
void PairColoursDialog::BindTableButton(int number, std::function<void()> change) {
    ControlWindow(number)->Bind(wxEVT_BUTTON, [this, change](wxCommandEvent&) {
        change();
        ShowSelected();
    });
}

// The preview is a child of the placeholder, so the window tree owns it; previews_ keeps plain
// pointers for refreshing.
void PairColoursDialog::AddPreview(int number, GlyphPreview::Drawer drawer) {
    wxWindow* placeholder = ControlWindow(number);
    auto* preview = new GlyphPreview(placeholder, "preview", std::move(drawer));
    // The preview follows the placeholder's size, and Skip lets the placeholder keep its own size
    // handling.
    placeholder->Bind(wxEVT_SIZE, [preview, placeholder](wxSizeEvent& event) {
        preview->SetSize(placeholder->GetClientSize());
        event.Skip();
    });
    previews_.push_back(preview);
}

// ---- Couleurs planètes en signes ----

DlgColorsPlanets::DlgColorsPlanets(wxWindow* parent, Shared<OptionsRecord> holder)
    : PairColoursDialog(parent, kColorsPlanetsSpec, control::kStyleList), form_(holder) {
    // Only the width and size edits and the halo boxes are bound here; colours arrive through the
    // square events.
    StoreOnChange({kDirect.width, kDirect.size, kRetrograde.width, kRetrograde.size}, {kDirect.halo, kRetrograde.halo});
    BindTableButton(control::kStyleHalosOff, [this] { form_.AllHalosOff(); });
    BindTableButton(control::kStyleDefaults, [this] { form_.ResetDefaults(); });
    AddPreview(control::kDirectPreview, [this](Canvas& c, int w, int h) { DrawPreview(c, w, h, false); });
    AddPreview(control::kRetroPreview, [this](Canvas& c, int w, int h) { DrawPreview(c, w, h, true); });
}

void DlgColorsPlanets::ShowLine(const std::u16string& line) {
    const std::optional<GlyphStyleForm::Shown> shown = form_.Show(line);
    if (!shown) return;
    SetLabelOf(control::kStyleBody, shown->body);
    SetLabelOf(control::kStyleSign, shown->sign);
    // The same seven controls are filled once for the direct style and once for the retrograde
    // style.
    for (const auto& [controls, style] :
         {std::pair{kDirect, shown->direct}, std::pair{kRetrograde, shown->retrograde}}) {
        // A missing colour is shown as 0.
        SetSquare(controls.pen, style.pen.value_or(0));
        SetSquare(controls.brush, style.brush.value_or(0));
        SetText(controls.width, style.penWidth);
        SetChecked(controls.halo, style.haloOn);
        SetSquare(controls.centre, style.haloCentre.value_or(0));
        SetSquare(controls.edge, style.haloEdge.value_or(0));
        SetText(controls.size, style.haloSize);
    }
}

void DlgColorsPlanets::StoreShownFields() {
    // Reads every control of one style; a square with no colour gives an empty optional.
    const auto read = [this](const StyleControls& c) {
        return GlyphStyleForm::StyleFields{Square(c.pen), Square(c.brush), FromWx(Control<wxTextCtrl>(c.width)->GetValue()),
                                           Checked(c.halo), Square(c.centre), Square(c.edge),
                                           FromWx(Control<wxTextCtrl>(c.size)->GetValue())};
    };
    // The body and sign are taken from the labels ShowLine set, so the store targets the line last
    // shown.
    form_.Store(Text(control::kStyleBody), Text(control::kStyleSign), read(kDirect), read(kRetrograde));
}

// Draws nothing while there are no live options. The halo size comes from the live table for this
// pair and direction.
void DlgColorsPlanets::DrawPreview(Canvas& canvas, int width, int height, bool retrograde) {
    const OptionsRecord* live = form_.Live();
    if (live == nullptr) return;
    const GlyphStyleForm::Pair pair = GlyphStyleForm::PairOf(Text(control::kStyleBody), Text(control::kStyleSign));
    DrawGlyphPreview(canvas, width, height, *live,
                     {pair.body, pair.sign, kNoHouse, retrograde,
                      live->glyphStyles.GetStyle(pair.body, pair.sign, retrograde).haloSize});
}

// ---- Couleurs des halos des planètes en maisons ----

DlgColorsPlanetsHouses::DlgColorsPlanetsHouses(wxWindow* parent, Shared<OptionsRecord> holder)
    : PairColoursDialog(parent, kColorsPlanetsHousesSpec, control::kHaloList), form_(holder) {
    StoreOnChange({control::kHouseHaloSize}, {control::kHouseHaloOn});
    BindTableButton(control::kHouseHalosOff, [this] { form_.AllHalosOff(); });
    BindTableButton(control::kHaloDefaults, [this] { form_.ResetDefaults(); });
    AddPreview(control::kHaloPreview, [this](Canvas& c, int w, int h) { DrawPreview(c, w, h); });
}

void DlgColorsPlanetsHouses::ShowLine(const std::u16string& line) {
    const std::optional<HouseHaloForm::Shown> shown = form_.Show(line);
    if (!shown) return;
    SetLabelOf(control::kHaloBody, shown->body);
    SetLabelOf(control::kHaloHouse, shown->house);
    SetChecked(control::kHouseHaloOn, shown->halo.on);
    SetSquare(control::kHouseHaloCentre, shown->halo.centre.value_or(0));
    SetSquare(control::kHouseHaloEdge, shown->halo.edge.value_or(0));
    SetText(control::kHouseHaloSize, shown->halo.size);
}

void DlgColorsPlanetsHouses::StoreShownFields() {
    form_.Store(Text(control::kHaloBody), Text(control::kHaloHouse),
                {Checked(control::kHouseHaloOn), Square(control::kHouseHaloCentre), Square(control::kHouseHaloEdge),
                 FromWx(Control<wxTextCtrl>(control::kHouseHaloSize)->GetValue())});
}

// A house halo has no sign; its halo size is taken from the form for this pair.
void DlgColorsPlanetsHouses::DrawPreview(Canvas& canvas, int width, int height) {
    const OptionsRecord* live = form_.Live();
    if (live == nullptr) return;
    const HouseHaloForm::Pair pair = HouseHaloForm::PairOf(Text(control::kHaloBody), Text(control::kHaloHouse));
    DrawGlyphPreview(canvas, width, height, *live, {pair.body, kNoSign, pair.house, false, form_.HaloOf(pair).size});
}

}  // namespace kv::dialogs
