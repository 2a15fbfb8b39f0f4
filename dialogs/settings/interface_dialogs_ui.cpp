/*
 * Implements the two option dialogs declared in the header on top of OptionDialog; each moves
 * values between its controls and its form, and the form reads and writes the live record. The
 * fonts dialog binds every row's change button and the RTF-tables box in its constructor, so font
 * changes and the flag reach the form as soon as they are made. The interface dialog loads its
 * check boxes in SetupWindow and reads them back in StoreFields, then runs the optional stored
 * callback.
 */
#include "dialogs/settings/interface_dialogs_ui.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "dialogs/settings/control_numbers.h"
#include "platform/window_message_port.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"

namespace kv::dialogs {
namespace {

using platform::ToWx;

// The fonts spec names an apply control and WM_FONTS_CHANGED; the interface spec gives 0 in both
// places.
constexpr OptionDialogSpec kFontsSpec{"DLG_20020", control::kFontsApply, control::kHelpButton, u"adlgfonte.htm",
                                      platform::WM_FONTS_CHANGED};
constexpr OptionDialogSpec kInterfaceSpec{"DLG_2000", 0, control::kHelpButton, u"adlginter.htm", 0};

}  // namespace

// ---- Fontes ----

DlgKelvoraFonte::DlgKelvoraFonte(wxWindow* parent, Shared<OptionsRecord> holder)
    : OptionDialog(parent, kFontsSpec), form_(holder) {
    for (int k = 0; k < FontsForm::kFontCount; ++k) {
        // k is captured by value, so each button changes its own row.
        ControlWindow(FontsForm::Rows()[k].change)->Bind(wxEVT_BUTTON, [this, k](wxCommandEvent&) { ChangeFont(k); });
    }
    ControlWindow(control::kRtfTables)->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { StoreRtfTablesFlag(); });
}

void DlgKelvoraFonte::SetupWindow() {
    ShowFonts();
    // The edits are read-only: the first font's button takes the focus.
    ControlWindow(FontsForm::Rows()[0].change)->SetFocus();
}

void DlgKelvoraFonte::ShowFonts() {
    const FontsForm::Shown shown = form_.Fill();
    for (int k = 0; k < FontsForm::kFontCount; ++k) {
        Control<wxTextCtrl>(FontsForm::Rows()[k].face)->ChangeValue(ToWx(shown.faces[k]));
        Control<wxTextCtrl>(FontsForm::Rows()[k].size)->ChangeValue(ToWx(shown.sizes[k]));
    }
    Control<wxCheckBox>(control::kRtfTables)->SetValue(shown.useRtfTables);
}

void DlgKelvoraFonte::ChangeFont(int k) {
    // The controls are shown again only when the form reports that the font changed.
    if (form_.ChangeFont(k, platform::OwnerOf(this))) ShowFonts();
}

void DlgKelvoraFonte::StoreRtfTablesFlag() {
    form_.StoreRtfTablesFlag(Control<wxCheckBox>(control::kRtfTables)->GetValue());
}

// Stores the box's current value before broadcasting, so receivers see the flag as shown.
void DlgKelvoraFonte::CmApply() {
    StoreRtfTablesFlag();
    BroadcastSettingsChanged();
}

// ---- Interface ----

DlgOptInterface::DlgOptInterface(wxWindow* parent, Shared<OptionsRecord> holder,
                                 std::function<void()> stored)
    : OptionDialog(parent, kInterfaceSpec), form_(holder), stored_(std::move(stored)) {}

void DlgOptInterface::SetupWindow() {
    const InterfaceForm::Fields fields = form_.Fill();
    // Boxes()[i] and fields[i] use the same order, both here and in StoreFields.
    for (int i = 0; i < InterfaceForm::kBoxCount; ++i) {
        Control<wxCheckBox>(InterfaceForm::Boxes()[i])->SetValue(fields[i]);
    }
}

StoreResult DlgOptInterface::StoreFields() {
    InterfaceForm::Fields fields{};
    for (int i = 0; i < InterfaceForm::kBoxCount; ++i) {
        fields[i] = Control<wxCheckBox>(InterfaceForm::Boxes()[i])->GetValue();
    }
    form_.Store(fields);
    // Runs only after the form has stored the fields; an empty callback is skipped.
    if (stored_) stored_();
    return StoreResult::Stored();
}

}  // namespace kv::dialogs
