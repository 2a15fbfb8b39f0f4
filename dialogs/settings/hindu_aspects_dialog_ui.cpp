/*
 * Builds and drives the "Aspects Hindous" dialog on top of HinduAspectsForm. The constructor lays
 * out a grid of toggle buttons, one per body row and sign offset, and binds the store button and
 * the aspect checkbox. SetupWindow fills each pen's style list and sets every button from the
 * form's CellChecks. A click records the cell's control number in selected_, shows its title and
 * pens, and puts the toggle back, so the button keeps showing the stored state. The store button
 * hands the checkbox and pen controls to the form's StoreCell, and the button changes only when
 * the form accepts them.
 */
#include "dialogs/settings/hindu_aspects_dialog_ui.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "colourctl/colour_square_events.h"
#include "dialogs/settings/control_numbers.h"
#include "platform/message_port.h"
#include "platform/window_message_port.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"

namespace kv::dialogs {
namespace {

using platform::FromWx;
using platform::ToWx;

constexpr OptionDialogSpec kHinduSpec{"DLG_107", control::kHinduApply, control::kHelpButton,
                                      u"h_dlg_hindus_aspects.htm", platform::WM_ASPECTS_CHANGED};

// Sized by kHinduCellBodies, so kRowLabels[row] labels the same row whose body BuildGrid reads
// from kHinduCellBodies[row].
constexpr const char* kRowLabels[kHinduCellBodies.size()] = {
    "Soleil:", "Lune:", "Mercure:", "Vénus:", "Mars:", "Jupiter:", "Saturne:", "Uranus:", "Neptune:", "Pluton:",
};

}  // namespace

DlgAspectsHindous::DlgAspectsHindous(wxWindow* parent, Shared<OptionsRecord> options,
                                     Shared<HinduAspectList> aspects)
    : OptionDialog(parent, kHinduSpec), form_(options, aspects) {
    // Cell() finds the toggle buttons by the names given in BuildGrid, so the grid has to exist
    // before SetupWindow or any click looks a cell up.
    BuildGrid();
    BindButton(control::kHinduStore, &DlgAspectsHindous::StoreCell);
    // Ticking or clearing the box enables or disables the pen controls at once, before the cell is
    // stored.
    ControlWindow(control::kHinduIsAspect)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        EnablePens(event.IsChecked());
    });
    // Runs after BuildGrid so the dialog's minimum size takes in the whole grid.
    GetSizer()->SetSizeHints(this);
}

void DlgAspectsHindous::BuildGrid() {
    auto* grid = static_cast<wxPanel*>(FindWindow("CELL_GRID"));
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    // "planète aspectante", one letter a line, beside the rows; the space is an empty line.
    wxString vertical;
    // FromUTF8 is needed for the 'è', and iterating wxUniChar keeps it a single letter. Each
    // letter is followed by "\n", and the space adds only "\n", which leaves the empty line
    // between the words.
    for (wxUniChar letter : wxString::FromUTF8("planète aspectante")) {
        if (letter != ' ') vertical << letter;
        vertical << "\n";
    }
    // Drops the newline added after the final 'e', so no blank line trails the caption.
    vertical.RemoveLast();
    auto* caption = new wxStaticText(grid, wxID_ANY, vertical, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTER);
    caption->SetFont(caption->GetFont().Smaller());
    outer->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(grid, wxID_ANY, wxString::FromUTF8("Signes depuis la position de la planète")), 0,
                wxALIGN_RIGHT | wxBOTTOM, 4);
    // One column for the row labels plus one per sign offset, with 2-pixel gaps. The spacer fills
    // the top-left corner above the labels.
    auto* cells = new wxFlexGridSizer(kSignCount + 1, 2, 2);
    cells->AddSpacer(0);
    // Given in dialog units, so the cells scale with the dialog font.
    const wxSize cellSize = ConvertDialogToPixels(wxSize(16, 10));
    for (int offset = 0; offset < kSignCount; ++offset) {
        // Offsets 0..kSignCount-1 are headed 1..kSignCount, so offset 2 shows as "3", as in the
        // title "Soleil 3".
        cells->Add(new wxStaticText(grid, wxID_ANY, wxString::Format("%d", offset + 1)), 0, wxALIGN_CENTER);
    }
    for (size_t row = 0; row < kHinduCellBodies.size(); ++row) {
        cells->Add(new wxStaticText(grid, wxID_ANY, wxString::FromUTF8(kRowLabels[row])), 0,
                   wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxRIGHT, 4);
        for (int offset = 0; offset < kSignCount; ++offset) {
            const int id = CellControlId(kHinduCellBodies[row], offset);
            // The button keeps wxID_ANY, and its control number travels only as the window name
            // from control::Name. Cell() finds it by that name.
            auto* cell = new wxToggleButton(grid, wxID_ANY, wxString(), wxDefaultPosition, cellSize, 0,
                                            wxDefaultValidator, control::Name(id));
            cell->Bind(wxEVT_TOGGLEBUTTON, [this, cell](wxCommandEvent&) { SelectCell(cell); });
            cells->Add(cell);
        }
    }
    column->Add(cells);
    outer->Add(column);
    grid->SetSizer(outer);
    grid->Layout();
    outer->SetSizeHints(grid);
}

// The reverse lookup turns away -1 (selected_ before any click) and any other non-cell number
// before any window search. The dynamic_cast yields null if the named window is not a toggle
// button.
wxToggleButton* DlgAspectsHindous::Cell(int id) const {
    if (CellFromControlId(id).first == kNoBody) return nullptr;
    return dynamic_cast<wxToggleButton*>(FindWindow(control::Name(id)));
}

void DlgAspectsHindous::SetupWindow() {
    for (const HinduPenControls& pen : HinduPenControlNumbers()) {
        auto* styles = Control<wxChoice>(pen.style);
        // Clearing first keeps items from piling up if SetupWindow runs again. Choice index i then
        // equals PenFields::styleItem: 0 for the empty item, i + 1 for style i.
        styles->Clear();
        for (const std::u16string& item : HinduAspectsForm::StyleItems()) styles->Append(ToWx(item));
    }
    // The ids come from CellControlId and are kept only when non-negative, so Cell(id) finds a
    // button. When two entries share a body, the later SetValue wins.
    for (const auto& [id, checked] : form_.CellChecks()) Cell(id)->SetValue(checked);
}

void DlgAspectsHindous::EnablePens(bool on) {
    for (const HinduPenControls& pen : HinduPenControlNumbers()) {
        for (int number : {pen.width, pen.colour, pen.style}) ControlWindow(number)->Enable(on);
    }
}

void DlgAspectsHindous::SelectCell(wxToggleButton* cell) {
    selected_ = ControlNumber(cell);
    const auto [body, offset] = CellFromControlId(selected_);
    ShowCell(body, offset);
    // The click toggled the cell; only "&Valider" changes it.
    cell->SetValue(!cell->GetValue());
    EnablePens(cell->GetValue());
}

void DlgAspectsHindous::ShowCell(int body, int offset) {
    // Clears title and pens first, so a body without an entry shows empty fields with style item
    // 0, the empty one.
    Control<wxStaticText>(control::kHinduCellTitle)->SetLabel(wxString());
    for (const HinduPenControls& pen : HinduPenControlNumbers()) {
        Control<wxTextCtrl>(pen.width)->ChangeValue(wxString());
        colour_square::SetColour(ControlWindow(pen.colour), 0xFFFFFFFF);
        Control<wxChoice>(pen.style)->SetSelection(0);
    }
    const HinduAspectsForm::Cell cell = form_.ShowCell(body, offset);
    Control<wxStaticText>(control::kHinduCellTitle)->SetLabel(ToWx(cell.title));
    EnablePens(false);
    // With no entry the checkbox keeps whatever it showed before.
    if (cell.flag) Control<wxCheckBox>(control::kHinduIsAspect)->SetValue(*cell.flag);
    if (!cell.pens) return;
    for (int p = 0; p < kHinduPens; ++p) {
        const HinduPenControls& pen = HinduPenControlNumbers()[p];
        const HinduAspectsForm::PenFields& fields = (*cell.pens)[p];
        Control<wxTextCtrl>(pen.width)->ChangeValue(ToWx(fields.width));
        if (fields.colour) colour_square::SetColour(ControlWindow(pen.colour), *fields.colour);
        // styleItem -1, meaning no style name matched, equals wxNOT_FOUND and leaves the choice
        // with no selection.
        Control<wxChoice>(pen.style)->SetSelection(fields.styleItem);
        for (int number : {pen.width, pen.colour, pen.style}) ControlWindow(number)->Enable(true);
    }
    if (cell.flag && *cell.flag) EnablePens(true);
}

void DlgAspectsHindous::StoreCell() {
    wxToggleButton* cell = Cell(selected_);
    // No cell has been clicked yet, so there is nothing to store.
    if (cell == nullptr) return;
    const bool flag = Control<wxCheckBox>(control::kHinduIsAspect)->GetValue();
    // All four pens are read even when the box is clear; StoreCell then ignores them.
    HinduAspectsForm::Pens pens;
    for (int p = 0; p < kHinduPens; ++p) {
        const HinduPenControls& pen = HinduPenControlNumbers()[p];
        pens[p].width = FromWx(Control<wxTextCtrl>(pen.width)->GetValue());
        pens[p].colour = colour_square::GetColour(ControlWindow(pen.colour));
        pens[p].styleItem = Control<wxChoice>(pen.style)->GetSelection();
    }
    // On a refusal the button and pen controls stay as they were.
    if (!Report(form_.StoreCell(selected_, flag, pens))) return;
    // The button takes the flag just stored, so the grid matches the list.
    cell->SetValue(flag);
    EnablePens(flag);
}

bool DlgAspectsHindous::StoreOk() {
    if (!form_.Save()) {
        // The active chart window owns the box, or the frame's client when none is active.
        platform::WindowMessagePort& windows = platform::GetWindowMessagePort();
        const platform::ActiveChild active = windows.GetActiveChild();
        platform::OwnerHandle owner = windows.OwnerOf(active.window);
        // Falls back to the dialog's parent when no active child has an owner.
        if (owner.IsNone()) owner = platform::OwnerOf(GetParent());
        // No caption of its own.
        platform::ShowMessage(owner, LoadResString(kStrHinduAspectsWriteError), u"", platform::MessageIcon::Error);
    }
    // Returns true even after a failed write, so OK always closes the dialog.
    return true;
}

}  // namespace kv::dialogs
