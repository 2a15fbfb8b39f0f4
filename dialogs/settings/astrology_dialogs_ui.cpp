/*
 * Five option dialogs that edit astrology settings through form objects held in `form_`. Each
 * constructor binds the preset buttons and any controls that drive other controls. `SetupWindow`
 * fills the controls from the form's `Fill()`. `StoreFields` gathers the controls into the form's
 * `Store()`, and the `OptionDialog` base acts on the `StoreResult` it returns. Every form is built
 * on the same shared `OptionsRecord` holder, so what one dialog stores is what the others read
 * when they fill.
 */
#include "dialogs/settings/astrology_dialogs_ui.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/settings/control_numbers.h"
#include "platform/window_message_port.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"

namespace kv::dialogs {
namespace {

using platform::FromWx;
using platform::ToWx;

// The Astaka spec uses `kDasaApply` and `kHelpButton`; its own Fagan-Bradley preset is number
// 1019, the same as `kApply`.
constexpr OptionDialogSpec kAstroSpec{"DLG_1550", control::kApply, control::kHelp, u"adlgoa.htm",
                                      platform::WM_ASTRO_OPTIONS_CHANGED};
constexpr OptionDialogSpec kAyanamsaSpec{"DLG_29101", control::kApply, control::kHelp,
                                         u"adlgaya.htm", platform::WM_AYANAMSA_CHANGED};
constexpr OptionDialogSpec kDomificationSpec{"DLG_29102", control::kApply, control::kHelp,
                                             u"adlgdomification.htm",
                                             platform::WM_HOUSE_SYSTEM_CHANGED};
constexpr OptionDialogSpec kAstakaSpec{"DLG_3000", control::kDasaApply, control::kHelpButton,
                                       u"h_dlg_astaka.htm", platform::WM_DASA_SETTINGS_CHANGED};
constexpr OptionDialogSpec kExaltationsSpec{"DLG_2866", control::kApply, control::kHelpButton,
                                            u"h_dlg_exaltations.htm",
                                            platform::WM_EXALTATIONS_CHANGED};

// The hidden third button of the zodiac pair: checked, it shows neither zodiac as chosen.
constexpr char kNoZodiac[] = "ID_NONE";

}  // namespace

DlgOptAstro::DlgOptAstro(wxWindow* parent, Shared<OptionsRecord> holder)
    : OptionDialog(parent, kAstroSpec), form_(holder) {}

void DlgOptAstro::SetupWindow() {
    const AstrologyForm::Fields fields = form_.Fill();
    // `Fill` sets at most one of `tropical` and `sidereal`. When neither is set, checking the
    // hidden button clears both visible ones, since a radio group always keeps one button checked.
    if (fields.tropical) Control<wxRadioButton>(control::kTropical)->SetValue(true);
    else if (fields.sidereal) Control<wxRadioButton>(control::kSidereal)->SetValue(true);
    else static_cast<wxRadioButton*>(FindWindow(kNoZodiac))->SetValue(true);
    Control<wxCheckBox>(control::kFortuneDayNight)->SetValue(fields.fortuneDayNight);
}

StoreResult DlgOptAstro::StoreFields() {
    return form_.Store({Control<wxRadioButton>(control::kTropical)->GetValue(),
                        Control<wxRadioButton>(control::kSidereal)->GetValue(),
                        Control<wxCheckBox>(control::kFortuneDayNight)->GetValue()});
}

// `Control()` works in the member initializer because the `OptionDialog` base is constructed
// before any member.
DlgOptAyanamsa::DlgOptAyanamsa(wxWindow* parent, Shared<OptionsRecord> holder)
    : OptionDialog(parent, kAyanamsaSpec),
      form_(holder),
      zeroDate_(Control<wxTextCtrl>(control::kZeroDate)) {
    // Every change to the zero date, whether typed, set by a preset or set in `SetupWindow`,
    // recomputes the two derived labels.
    zeroDate_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateDerivedFields(); });
    for (int preset : {control::kPresetKelvora, control::kPresetFaganBradley, control::kPresetRaman}) {
        // `preset` is captured by value, so each button passes its own number to
        // `SetPresetZeroDate`.
        ControlWindow(preset)->Bind(wxEVT_BUTTON, [this, preset](wxCommandEvent&) { SetPresetZeroDate(preset); });
    }
}

void DlgOptAyanamsa::SetupWindow() {
    // SetValue raises the text event: the derived values follow at once.
    zeroDate_->SetValue(ToWx(form_.Fill()));
}

void DlgOptAyanamsa::SetPresetZeroDate(int control) {
    // `SetValue`, unlike `ChangeValue`, raises the text event, so for example the Raman button
    // writes "390-03-21" and the labels are refreshed at once.
    zeroDate_->SetValue(ToWx(AyanamsaForm::PresetZeroDate(control)));
}

void DlgOptAyanamsa::UpdateDerivedFields() {
    // The namespace qualifier is required because the member function of the same name would
    // otherwise hide the free function. The free function leaves `derived_` as it was when the
    // text does not parse, so the labels keep their last values.
    kv::dialogs::UpdateDerivedFields(FromWx(zeroDate_->GetValue()), derived_);
    Control<wxStaticText>(control::kAyanamsa2000)->SetLabel(ToWx(derived_.ayanamsa2000));
    Control<wxStaticText>(control::kAquariusAge)->SetLabel(ToWx(derived_.aquariusAge));
}

StoreResult DlgOptAyanamsa::StoreFields() {
    return form_.Store(FromWx(zeroDate_->GetValue()));
}

DlgOptDomification::DlgOptDomification(wxWindow* parent, Shared<OptionsRecord> holder)
    : OptionDialog(parent, kDomificationSpec), form_(holder) {}

void DlgOptDomification::SetupWindow() {
    auto* systems = Control<wxChoice>(control::kHouseSystem);
    // Clearing first keeps the seven names from being appended again if the setup runs twice.
    systems->Clear();
    for (const std::u16string& name : HouseSystemForm::SystemNames()) systems->Append(ToWx(name));
    const HouseSystemForm::Fields fields = form_.Fill();
    // A stored system outside 0..6 comes back as -1, so nothing is selected. An OK that follows is
    // then refused silently.
    systems->SetSelection(fields.selection >= 0 ? fields.selection : wxNOT_FOUND);
    Control<wxCheckBox>(control::kSameDirection)->SetValue(fields.sameDirection);
    Control<wxCheckBox>(control::kCentredOnCusp)->SetValue(fields.centredOnCusp);
}

StoreResult DlgOptDomification::StoreFields() {
    return form_.Store({Control<wxChoice>(control::kHouseSystem)->GetSelection(),
                        Control<wxCheckBox>(control::kSameDirection)->GetValue(),
                        Control<wxCheckBox>(control::kCentredOnCusp)->GetValue()});
}

bool DlgOptDomification::StoreOk() {
    // A refused store skips the base step, but true is still returned, so the dialog closes
    // without writing.
    if (StoreFields().stored) static_cast<void>(OptionDialog::StoreOk());  // always true
    return true;
}

DlgAstaka::DlgAstaka(wxWindow* parent, Shared<OptionsRecord> holder)
    : OptionDialog(parent, kAstakaSpec), form_(holder) {
    // Caps how much text can be typed into the zero date and year length fields.
    for (int id : {control::kDasaZeroDate, control::kDasaYearLength}) Control<wxTextCtrl>(id)->SetMaxLength(200);
    for (int preset : {control::kDasaPresetKelvora, control::kDasaPresetFaganBradley, control::kDasaPresetRaman}) {
        ControlWindow(preset)->Bind(wxEVT_BUTTON, [this, preset](wxCommandEvent&) { SetPresetDasaValues(preset); });
    }
}

void DlgAstaka::SetupWindow() {
    const DasaForm::Fields fields = form_.Fill();
    Control<wxTextCtrl>(control::kDasaZeroDate)->ChangeValue(ToWx(fields.zeroDate));
    Control<wxTextCtrl>(control::kDasaYearLength)->ChangeValue(ToWx(fields.yearLength));
}

void DlgAstaka::SetPresetDasaValues(int control) {
    DasaForm::Fields fields;
    // An id that `DasaForm::Preset` does not know leaves both fields unchanged.
    if (!DasaForm::Preset(control, fields)) return;
    // `ChangeValue` sets the text without raising a text event; no text handler is bound here.
    Control<wxTextCtrl>(control::kDasaZeroDate)->ChangeValue(ToWx(fields.zeroDate));
    Control<wxTextCtrl>(control::kDasaYearLength)->ChangeValue(ToWx(fields.yearLength));
}

StoreResult DlgAstaka::StoreFields() {
    return form_.Store({FromWx(Control<wxTextCtrl>(control::kDasaZeroDate)->GetValue()),
                        FromWx(Control<wxTextCtrl>(control::kDasaYearLength)->GetValue())});
}

void DlgAstaka::CmApply() {
    // A refused store is still reported, and the broadcast still goes out.
    static_cast<void>(Report(StoreFields()));  // the views redraw with what the record holds
    BroadcastSettingsChanged();
}

DlgExaltations::DlgExaltations(wxWindow* parent, Shared<OptionsRecord> holder)
    : OptionDialog(parent, kExaltationsSpec), form_(holder) {
    for (int id : {control::kAbsoluteLongitudes, control::kSiderealLongitudes}) {
        // Either radio button re-evaluates whether the zero date can be edited.
        ControlWindow(id)->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateZeroDateField(); });
    }
}

void DlgExaltations::SetupWindow() {
    const ExaltationForm::Fields fields = form_.Fill();
    // `FieldControl(i)` maps field slot `i` to its edit control, and `StoreFields` reads the
    // controls back in the same order.
    for (int i = 0; i < ExaltationForm::kFieldCount; ++i) {
        Control<wxTextCtrl>(ExaltationForm::FieldControl(i))->ChangeValue(ToWx(fields.degrees[i]));
    }
    Control<wxRadioButton>(fields.absolute ? control::kAbsoluteLongitudes : control::kSiderealLongitudes)
        ->SetValue(true);
    Control<wxTextCtrl>(control::kExaltationZeroDate)->ChangeValue(ToWx(fields.zeroDate));
    // Called directly because a programmatic `SetValue` on a radio button raises no event.
    UpdateZeroDateField();
}

void DlgExaltations::UpdateZeroDateField() {
    const bool absolute = Control<wxRadioButton>(control::kAbsoluteLongitudes)->GetValue();
    auto* zeroDate = Control<wxTextCtrl>(control::kExaltationZeroDate);
    // The zero date is both read-only and disabled while absolute longitudes are chosen.
    zeroDate->SetEditable(!absolute);
    zeroDate->Enable(!absolute);
}

StoreResult DlgExaltations::StoreFields() {
    ExaltationForm::Fields fields;
    for (int i = 0; i < ExaltationForm::kFieldCount; ++i) {
        fields.degrees[i] = FromWx(Control<wxTextCtrl>(ExaltationForm::FieldControl(i))->GetValue());
    }
    // `absolute` is taken as "sidereal not checked," so it is true whenever the sidereal button is
    // off.
    fields.absolute = !Control<wxRadioButton>(control::kSiderealLongitudes)->GetValue();
    // The zero date is read even while it is disabled, so its text is always passed to `Store`.
    fields.zeroDate = FromWx(Control<wxTextCtrl>(control::kExaltationZeroDate)->GetValue());
    return form_.Store(fields);
}

}  // namespace kv::dialogs
