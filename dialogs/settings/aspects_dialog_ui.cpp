/*
 * Runs the "Aspects" dialog over an AspectsForm. The list control mirrors the form's tab-separated
 * lines, the edit controls mirror the selected definition, and a paint handler draws that
 * definition's sample. Every edit notice goes through ApplyFields, which hands the controls to the
 * form and, when the form stores them, rewrites only that row and repaints the sample.
 * ShowSelected fills the controls under the loading_ flag so that filling them is not taken as an
 * edit. Add and Delete change the form first and the list control second, so row numbers stay
 * equal to list indices.
 */
#include "dialogs/settings/aspects_dialog_ui.h"

#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>

#include "colourctl/colour_square_events.h"
#include "dialogs/settings/aspect_sample_ui.h"
#include "dialogs/settings/control_numbers.h"
#include "platform/window_message_port.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"

namespace kv::dialogs {
namespace {

using platform::FromWx;
using platform::ToWx;

constexpr OptionDialogSpec kAspectsSpec{"DLG_900", control::kAspectApply, control::kHelpButton, u"adlgaspects.htm",
                                        platform::WM_ASPECTS_CHANGED};

// The list's columns, one a field of the line; each as wide as its head or its widest text.
constexpr std::array<const char*, 10> kColumnHeads = {
    "Nom", "Degrés", "Orbe", "Couleur", "Crayon", "Hallo", "Type", "Dessiner", "Opaque", "Infos"};

}  // namespace

DlgAspects::DlgAspects(wxWindow* parent, Shared<OptionsRecord> options, Shared<AspectList> aspects)
    : OptionDialog(parent, kAspectsSpec),
      form_(options, aspects),
      list_(Control<wxListCtrl>(control::kAspectList)),
      sample_(Control<wxPanel>(control::kAspectSample)) {
    // Columns are inserted in kColumnHeads order, which SetLine and LineAt rely on to map tab
    // fields to columns.
    for (size_t column = 0; column < kColumnHeads.size(); ++column) {
        list_->InsertColumn(static_cast<long>(column), wxString::FromUTF8(kColumnHeads[column]));
    }
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { ShowSelected(); });
    // Text, check box, choice and colour notices all end in ApplyFields, so each keystroke is
    // checked and, when valid, stored at once.
    for (int field : {control::kAspectPenWidth, control::kAspectName, control::kAspectAngle, control::kAspectOrb,
                      control::kAspectSquareSize}) {
        ControlWindow(field)->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ApplyFields(); });
    }
    for (int box : {control::kAspectDraw, control::kAspectFade, control::kAspectInformation}) {
        ControlWindow(box)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyFields(); });
    }
    ControlWindow(control::kAspectDashStyle)->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ApplyFields(); });
    Bind(colour_square::EVT_COLOURSQUARE_CHANGED, [this](wxCommandEvent&) {
        // Showing a definition sets the square, whose notice comes back here later: a colour
        // that is already the definition's changes nothing.
        const AspectList* list = form_.List();
        const AspectDef* shown = list != nullptr ? list->GetAt(Selected()) : nullptr;
        const std::optional<uint32_t> colour = colour_square::GetColour(ControlWindow(control::kAspectColour));
        // An empty colour from the square never equals the stored one, so it still goes on to
        // ApplyFields; so does any colour when nothing is selected.
        if (shown != nullptr && colour == shown->penColour) return;
        ApplyFields();
    });
    BindButton(control::kAspectAdd, &DlgAspects::CmAdd);
    BindButton(control::kAspectDelete, &DlgAspects::CmDelete);
    // PaintSample covers the whole panel, so the background is left to it and is not erased first.
    sample_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    sample_->SetCanFocus(false);
    sample_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintSample(); });
}

// The style choice is filled before ShowSelected, because ShowSelected looks the definition's
// style name up among the choice's items.
void DlgAspects::SetupWindow() {
    FillList();
    auto* styles = Control<wxChoice>(control::kAspectDashStyle);
    styles->Clear();
    for (const std::u16string& name : AspectsForm::DashStyleNames()) styles->Append(ToWx(name));
    Select(0);
    ShowSelected();
}

// Rebuilds every row from the form's lines and does nothing without a list. Freeze and Thaw hold
// back the redraws until all rows are in.
void DlgAspects::FillList() {
    if (form_.List() == nullptr) return;
    wxBusyCursor busy;
    list_->Freeze();
    list_->DeleteAllItems();
    const std::vector<std::u16string> lines = form_.Lines();
    for (size_t row = 0; row < lines.size(); ++row) {
        list_->InsertItem(static_cast<long>(row), wxString());
        SetLine(static_cast<int>(row), lines[row]);
    }
    list_->Thaw();
    list_->Refresh();
}

// The last column does no tab search. For "a\tb" in ten columns, column 0 gets "a" and column 1
// gets "b"; start then passes the end, so each further column gets an empty text.
void DlgAspects::SetLine(int row, const std::u16string& line) {
    // One column a field; anything past the last tab stop stays in the last column.
    size_t start = 0;
    for (size_t column = 0; column < kColumnHeads.size(); ++column) {
        const size_t tab =
            column + 1 < kColumnHeads.size() ? line.find(u'\t', start) : std::u16string::npos;
        const size_t end = tab == std::u16string::npos ? line.size() : tab;
        list_->SetItem(row, static_cast<int>(column), ToWx(start <= line.size() ? line.substr(start, end - start) : u""));
        start = tab == std::u16string::npos ? line.size() + 1 : tab + 1;
    }
    // Widths are recomputed for every line, so an edit that lengthens a field widens its column.
    for (size_t column = 0; column < kColumnHeads.size(); ++column) {
        list_->SetColumnWidth(static_cast<int>(column), wxLIST_AUTOSIZE_USEHEADER);
    }
}

// Joins the cells with tabs. Cells "a", "b" and eight empty ones give "a\tb" once the trailing
// tabs are dropped below.
std::u16string DlgAspects::LineAt(int row) const {
    std::u16string line;
    for (int column = 0; column < list_->GetColumnCount(); ++column) {
        if (column > 0) line += u'\t';
        line += FromWx(list_->GetItemText(row, column));
    }
    // The columns past the end of a cut line are empty.
    while (!line.empty() && line.back() == u'\t') line.pop_back();
    return line;
}

// Only the first selected row is returned, or -1 when no row is selected.
int DlgAspects::Selected() const {
    return static_cast<int>(list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

// Every selection is cleared first, so at most one row stays selected. A row out of range, such as
// -1, leaves none.
void DlgAspects::Select(int row) {
    for (long selected = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); selected != -1;
         selected = list_->GetNextItem(selected, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        list_->SetItemState(selected, 0, wxLIST_STATE_SELECTED);
    }
    if (row < 0 || row >= list_->GetItemCount()) return;
    list_->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list_->EnsureVisible(row);
}

void DlgAspects::ShowSelected() {
    // The flag is raised before the check below and lowered only at the end. ChangeValue and
    // SetValue raise no notices, but the colour square's notice arrives after the flag is lowered,
    // which is why its handler compares the colour itself.
    loading_ = true;
    const AspectList* list = form_.List();
    const AspectDef* aspect = list != nullptr ? list->GetAt(Selected()) : nullptr;
    // Without a selection the fields keep what they show, and edits store nothing.
    if (aspect == nullptr) return;
    const AspectsForm::Fields fields = AspectsForm::ShowDefinition(*aspect);
    Control<wxTextCtrl>(control::kAspectName)->ChangeValue(ToWx(fields.name));
    Control<wxTextCtrl>(control::kAspectAngle)->ChangeValue(ToWx(fields.angle));
    Control<wxTextCtrl>(control::kAspectOrb)->ChangeValue(ToWx(fields.orb));
    Control<wxTextCtrl>(control::kAspectPenWidth)->ChangeValue(ToWx(fields.penWidth));
    Control<wxTextCtrl>(control::kAspectSquareSize)->ChangeValue(ToWx(fields.squareSize));
    colour_square::SetColour(ControlWindow(control::kAspectColour), aspect->penColour);
    auto* styles = Control<wxChoice>(control::kAspectDashStyle);
    // A style name the choice lacks, or none, leaves the choice unselected. ReadControls then
    // passes that on as no style, which the form refuses silently.
    styles->SetSelection(fields.dashName ? styles->FindString(ToWx(*fields.dashName), true) : wxNOT_FOUND);
    Control<wxCheckBox>(control::kAspectDraw)->SetValue(fields.draw);
    Control<wxCheckBox>(control::kAspectFade)->SetValue(fields.fade);
    Control<wxCheckBox>(control::kAspectInformation)->SetValue(fields.information);
    sample_->Refresh();
    loading_ = false;
}

// Gathers the controls into Fields. An unselected choice leaves dashName empty, and the colour
// square may give no colour.
AspectsForm::Fields DlgAspects::ReadControls() const {
    AspectsForm::Fields fields;
    fields.name = FromWx(Control<wxTextCtrl>(control::kAspectName)->GetValue());
    fields.angle = FromWx(Control<wxTextCtrl>(control::kAspectAngle)->GetValue());
    fields.orb = FromWx(Control<wxTextCtrl>(control::kAspectOrb)->GetValue());
    fields.colour = colour_square::GetColour(ControlWindow(control::kAspectColour));
    fields.penWidth = FromWx(Control<wxTextCtrl>(control::kAspectPenWidth)->GetValue());
    fields.squareSize = FromWx(Control<wxTextCtrl>(control::kAspectSquareSize)->GetValue());
    const auto* styles = Control<wxChoice>(control::kAspectDashStyle);
    if (styles->GetSelection() != wxNOT_FOUND) fields.dashName = FromWx(styles->GetStringSelection());
    fields.draw = Control<wxCheckBox>(control::kAspectDraw)->GetValue();
    fields.fade = Control<wxCheckBox>(control::kAspectFade)->GetValue();
    fields.information = Control<wxCheckBox>(control::kAspectInformation)->GetValue();
    return fields;
}

// The status label is set on every call that gets past loading_: the error text, or empty on
// success or for a missing style. On success only the edited row is rewritten, from the stored
// definition rather than the controls, so the list shows the values as they were read.
void DlgAspects::ApplyFields() {
    if (loading_) return;
    const int selected = Selected();
    const AspectsForm::Applied applied = form_.ApplyFields(selected, ReadControls());
    Control<wxStaticText>(control::kAspectStatus)->SetLabel(ToWx(applied.status));
    if (!applied.stored) return;
    list_->Freeze();
    SetLine(selected, AspectsForm::FormatAspectLine(*form_.List()->GetAt(selected)));
    list_->Thaw();
    list_->Refresh();
    sample_->Refresh();
}

// When the form refuses, the list control is left unchanged. Otherwise the row goes in at the
// index the form gives, the last one, and is then selected and shown.
void DlgAspects::CmAdd() {
    Control<wxStaticText>(control::kAspectStatus)->SetLabel(wxString());
    int index = -1;
    if (!Report(form_.Add(Selected(), ReadControls(), &index))) return;
    list_->InsertItem(index, wxString());
    SetLine(index, AspectsForm::FormatAspectLine(*form_.List()->GetAt(index)));
    Select(index);
    ShowSelected();
}

// Like the form, this refuses when one row is left, so the list control and the list never part.
// Deleting row 3 selects row 2; deleting row 0 leaves no selection, because Select(-1) only
// clears.
void DlgAspects::CmDelete() {
    if (list_->GetItemCount() <= 1 || form_.List() == nullptr) return;
    const int selected = Selected();
    if (selected < 0 || !form_.Delete(selected)) return;
    list_->Freeze();
    list_->DeleteItem(selected);
    list_->Thaw();
    Select(selected - 1);
    list_->Refresh();
    ShowSelected();
}

bool DlgAspects::StoreOk() {
    if (!form_.SortAndSave()) {
        ShowBox(platform::OwnerOf(this), kStrCannotWriteAspectFile, kStrCannotOpenFileForWriting,
                platform::MessageIcon::Warning);
    }
    return true;
}

// Paints white when nothing is selected or the panel has no area. Otherwise it draws the selected
// definition through SampleImage, with the options' smoothing mode and drawing-background colour,
// or mode 0 and the default colour when no options record is live.
void DlgAspects::PaintSample() {
    wxPaintDC dc(sample_);
    const wxSize size = sample_->GetClientSize();
    const AspectList* list = form_.List();
    const AspectDef* aspect = list != nullptr ? list->GetAt(Selected()) : nullptr;
    if (aspect == nullptr || size.x <= 0 || size.y <= 0) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
    }
    const OptionsRecord* options = form_.Live();
    const int smoothing = options != nullptr ? options->display.smoothingMode : 0;
    const uint32_t background =
        options != nullptr ? options->colours.colours[ChartColours::kDrawingBackground] : 0xFFFFFFFF;
    dc.DrawBitmap(wxBitmap(SampleImage(*aspect, size.x, size.y, smoothing, background)), 0, 0);
}

}  // namespace kv::dialogs
