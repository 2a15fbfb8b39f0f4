/*
 * Three option dialogs over their forms. Each reads its form in SetupWindow, and Couleurs and
 * Dessin gather their controls into the form's Fields in StoreFields. Nakshatras works
 * differently: each list selection fills the fields from the live table, and each edit of name,
 * description or colour writes the shown entry straight into the live record and rebuilds the
 * list, so its StoreFields has nothing left to do. The filling_ flag keeps the fields' notices
 * from storing while an entry is being shown. Couleurs can also browse for a background image.
 */
#include "dialogs/settings/display_dialogs_ui.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include <algorithm>

#include "colourctl/colour_square_events.h"
#include "dialogs/settings/control_numbers.h"
#include "platform/window_message_port.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"

namespace kv::dialogs {
namespace {

using platform::FromWx;
using platform::ToWx;

constexpr OptionDialogSpec kNaksSpec{"DLG_2867", control::kApply, control::kHelpButton, u"h_dlg_naks.htm",
                                     platform::WM_NAKSHATRAS_CHANGED};
constexpr OptionDialogSpec kCouleursSpec{"DLG_1650", control::kDrawingApply, control::kHelpButton,
                                         u"adlgcouleurs.htm", platform::WM_COLOURS_CHANGED};
constexpr OptionDialogSpec kDessinSpec{"DLG_2100", control::kDrawingApply, control::kHelpButton,
                                       u"adlgdessin.htm", platform::WM_DRAWING_OPTIONS_CHANGED};
constexpr int kListMargin = 40;  // the nakshatra list's scroll bar and padding, pixels at 96 ppi

}  // namespace

// ---- Nakshatras ----

DlgNaks::DlgNaks(wxWindow* parent, Shared<OptionsRecord> holder)
    : OptionDialog(parent, kNaksSpec),
      form_(holder),
      list_(Control<wxListBox>(control::kNakshatraList)) {
    // Selecting a line shows its entry. Name and description edits and colour-square changes each
    // store the shown entry back.
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowSelectedNakshatra(); });
    for (int field : {control::kNakshatraName, control::kNakshatraDescription}) {
        ControlWindow(field)->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { StoreSelectedNakshatra(); });
    }
    Bind(colour_square::EVT_COLOURSQUARE_CHANGED, [this](wxCommandEvent&) { StoreSelectedNakshatra(); });
}

void DlgNaks::SetupWindow() {
    // StoreSelected still cuts the name to 98 units and the description to 298.
    Control<wxTextCtrl>(control::kNakshatraName)->SetMaxLength(200);
    Control<wxTextCtrl>(control::kNakshatraDescription)->SetMaxLength(600);
    FillNakshatraList();
    // Wide enough for every line as it opens, within reason; longer ones scroll sideways.
    int widest = 0;
    for (const wxString& line : list_->GetStrings())
        widest = std::max(widest, list_->GetTextExtent(line).x);
    // Example: a widest line of 300 pixels plus a 40-pixel margin at 96 ppi on a display 1920 wide
    // gives min(340, 960) = 340. The minimum size only ever grows here.
    const int width = std::min(widest + FromDIP(kListMargin), wxGetDisplaySize().GetWidth() / 2);
    if (width > list_->GetMinSize().GetWidth())
        list_->SetMinSize(wxSize(width, list_->GetMinSize().GetHeight()));
}

void DlgNaks::FillNakshatraList() {
    // The selection index is kept across the refill, so the same row stays selected after a stored
    // edit rewrites its line. It is dropped if the list has become shorter.
    const int selected = list_->GetSelection();
    // Freeze and Thaw keep the list from repainting for every append.
    list_->Freeze();
    list_->Clear();
    for (const std::u16string& line : form_.Lines()) list_->Append(ToWx(line));
    if (selected != wxNOT_FOUND && selected < static_cast<int>(list_->GetCount())) list_->SetSelection(selected);
    list_->Thaw();
    list_->Refresh();
}

void DlgNaks::ShowSelectedNakshatra() {
    const int selected = list_->GetSelection();
    if (selected == wxNOT_FOUND) return;
    // Show parses the number before the first "@", which is the format ListLine builds.
    const std::optional<NakshatraForm::Shown> shown = form_.Show(FromWx(list_->GetString(selected)));
    if (!shown) return;
    // Notices raised while the fields are being written store nothing, so a half-written entry is
    // never stored over the shown one.
    filling_ = true;
    Control<wxStaticText>(control::kNakshatraNumber)->SetLabel(ToWx(shown->number));
    Control<wxTextCtrl>(control::kNakshatraName)->ChangeValue(ToWx(shown->name));
    Control<wxTextCtrl>(control::kNakshatraDescription)->ChangeValue(ToWx(shown->description));
    // Its change notice comes back after this handler and stores the entry as shown.
    colour_square::SetColour(ControlWindow(control::kNakshatraColour), shown->colour);
    filling_ = false;
}

void DlgNaks::StoreSelectedNakshatra() {
    if (filling_) return;
    wxWindow* square = ControlWindow(control::kNakshatraColour);
    const std::optional<uint32_t> colour = colour_square::GetColour(square);
    // The number comes from the static label that ShowSelectedNakshatra set, not from the list, so
    // edits go to the entry last shown. Before any selection the label holds the template's text,
    // and StoreSelected refuses it.
    const std::u16string number = FromWx(Control<wxStaticText>(control::kNakshatraNumber)->GetLabel());
    // A stand-in square (no colour library) keeps the stored colour.
    uint32_t stored = 0;
    // When the square reports no colour, the entry's stored colour is looked up and written back
    // unchanged.
    if (!colour) {
        const std::optional<NakshatraForm::Shown> shown = form_.Show(number);
        if (!shown) return;
        stored = shown->colour;
    }
    if (form_.StoreSelected(number, FromWx(Control<wxTextCtrl>(control::kNakshatraName)->GetValue()),
                            FromWx(Control<wxTextCtrl>(control::kNakshatraDescription)->GetValue()),
                            colour.value_or(stored))) {
        // The refill shows the edited name and description in the list line at once.
        FillNakshatraList();
    }
}

// ---- Couleurs ----

DlgOptCouleurs::DlgOptCouleurs(wxWindow* parent, Shared<OptionsRecord> holder)
    : OptionDialog(parent, kCouleursSpec), form_(holder) {
    BindButton(control::kBrowseImage, &DlgOptCouleurs::BrowseBackgroundImage);
}

void DlgOptCouleurs::SetupWindow() {
    // With no live record the controls keep their template values.
    if (form_.Live() == nullptr) return;
    const ColoursForm::Fields fields = form_.Fill();
    // The squares' change notices come back to the dialog, which does not listen to them.
    for (const ColoursForm::Square& square : ColoursForm::Squares()) {
        colour_square::SetColour(ControlWindow(square.control), fields.colours[square.index].value_or(0));
    }
    Control<wxTextCtrl>(control::kBackgroundImage)->ChangeValue(ToWx(fields.image));
}

StoreResult DlgOptCouleurs::StoreFields() {
    ColoursForm::Fields fields;
    for (const ColoursForm::Square& square : ColoursForm::Squares()) {
        // A square that reports no colour leaves its slot empty, and Store then keeps the stored
        // colour.
        fields.colours[square.index] = colour_square::GetColour(ControlWindow(square.control));
    }
    fields.image = FromWx(Control<wxTextCtrl>(control::kBackgroundImage)->GetValue());
    return form_.Store(fields);
}

void DlgOptCouleurs::BrowseBackgroundImage() {
    TextString path(u"");
    bool error = false;
    const FileDialogFlags flags = FileDialogFlags::kHideReadOnly | FileDialogFlags::kPathMustExist |
                                  FileDialogFlags::kFileMustExist;
    // When OpenFileDialog returns false, the field is left as it was.
    if (!OpenFileDialog(platform::OwnerOf(this), u"Choose image file",
                        u"(jpeg files *.jpg)|*.jpg|(gif files *.gif)|*.gif|(png files *.png)|*.png|(bmp files "
                        u"*.bmp)|*.bmp",
                        flags, u"", path, &error)) {
        return;
    }
    auto* image = Control<wxTextCtrl>(control::kBackgroundImage);
    image->ChangeValue(ToWx(std::u16string(path.View())));
    // ChangeValue raises no text event, so the edit is marked modified by hand. Focus and
    // selection then put the chosen path in front of the user.
    image->MarkDirty();
    image->SetFocus();
    image->SelectAll();
}

// ---- Dessin ----

DlgOptDessin::DlgOptDessin(wxWindow* parent, Shared<OptionsRecord> holder)
    : OptionDialog(parent, kDessinSpec), form_(holder) {
    // Typed digits only; the degrees of the stored angle are shown with their marks.
    Control<wxTextCtrl>(control::kZodiacOrigin)->SetValidator(wxTextValidator(wxFILTER_DIGITS));
}

void DlgOptDessin::SetupWindow() {
    const DrawingForm::Fields fields = form_.Fill();
    auto* type = Control<wxChoice>(control::kDrawingType);
    type->Clear();
    type->Append(ToWx(std::u16string(LoadResString(kStrChoisnardDrawing))));
    // An unknown stored type arrives as -1, which leaves the choice with no selection.
    type->SetSelection(fields.drawingType);
    auto* smoothing = Control<wxChoice>(control::kSmoothingMode);
    smoothing->Clear();
    // The modes are appended in stored-value order, so the selection index equals the stored
    // smoothing value.
    for (const std::u16string& mode : DrawingForm::SmoothingModes()) smoothing->Append(ToWx(mode));
    smoothing->SetSelection(fields.smoothing);
    // SwitchControls and Fields::switches share one order, so index i pairs each box with its
    // value.
    for (int i = 0; i < DrawingForm::kSwitchCount; ++i) {
        Control<wxCheckBox>(DrawingForm::SwitchControls()[i])->SetValue(fields.switches[i]);
    }
    Control<wxTextCtrl>(control::kZodiacOrigin)->ChangeValue(ToWx(fields.origin));
    Control<wxTextCtrl>(control::kAspectRatio)->ChangeValue(ToWx(fields.aspectRatio));
}

StoreResult DlgOptDessin::StoreFields() {
    DrawingForm::Fields fields;
    fields.drawingType = Control<wxChoice>(control::kDrawingType)->GetSelection();
    fields.smoothing = Control<wxChoice>(control::kSmoothingMode)->GetSelection();
    for (int i = 0; i < DrawingForm::kSwitchCount; ++i) {
        fields.switches[i] = Control<wxCheckBox>(DrawingForm::SwitchControls()[i])->GetValue();
    }
    fields.origin = FromWx(Control<wxTextCtrl>(control::kZodiacOrigin)->GetValue());
    fields.aspectRatio = FromWx(Control<wxTextCtrl>(control::kAspectRatio)->GetValue());
    return form_.Store(fields);
}

}  // namespace kv::dialogs
