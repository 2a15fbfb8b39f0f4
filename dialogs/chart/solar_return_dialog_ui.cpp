/*
 * Connects the solar return dialog's controls to the widget-free functions of solar_return_form.
 * Each command reads the controls into a SolarReturnFields, lets a form function change it, then
 * writes it back with FieldsToControls. Set-up fills the natal chart's labels and a proposed age
 * and title. ValidateOk checks the fields and StoreOk builds and adds the chart. options_ may be
 * null: each command that needs it returns without effect, and StoreOk reports failure.
 */
#include "dialogs/chart/solar_return_dialog_ui.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "dialogs/chart/chart_controls.h"
#include "dialogs/chart/scrollable_client_ui.h"
#include "dialogs/places/city_picker_ui.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "store/chart_store.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;
using platform::FromWx;
using platform::ToWx;

// Edit controls and the characters each keeps (the read-only search result is filled by the
// lookups, which bound it themselves).
constexpr TextLimit kTextLimits[] = {
    {c::kSolarReturnAge, 49},        {c::kSolarReturnTitle, 254},
    {c::kSolarReturnCity, 254},      {c::kSolarReturnCounty, 254},
    {c::kSolarReturnState, 254},     {c::kSolarReturnCountry, 254},
    {c::kSolarReturnLongitude, 49},  {c::kSolarReturnLatitude, 49},
};

}  // namespace

// Cancel and the close box both destroy the window rather than hide it. Every handler is bound
// before SetupWindow fills the controls.
DlgRevolutionSolaire::DlgRevolutionSolaire(wxWindow* parent, Shared<OptionsRecord> options,
                                           int natalIndex)
    : ChartDialog(parent, "DLG_2851", c::kSolarReturnHelp, u"adlgrs.htm"),
      options_(options),
      natalIndex_(natalIndex) {
    BindButton(wxID_OK, [this] { CmOk(); });
    BindButton(wxID_CANCEL, [this] { Destroy(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    BindButton(c::kSolarReturnLocalLookup, [this] { CmLocalLookup(); });
    BindButton(c::kSolarReturnWebLookup, [this] { CmWebLookup(); });
    BindButton(c::kSolarReturnHomeTown, [this] { CmHomeTown(); });
    BindButton(c::kSolarReturnCities, [this] { CmCities(); });
    SetupWindow();
}

// Runs the scroll set-up each time, so the panel starts unscrolled at position 0, 0.
void DlgRevolutionSolaire::SetupWindow() {
    client_ = ScrollableDialogClient::Setup(this);
    SetTextLimits(kTextLimits);
    const NatalChartTexts natal = NatalChartTextsOf(natalIndex_);
    // Each label gets its text and a tooltip with the same full text.
    const std::pair<int, const std::u16string*> shown[] = {
        {c::kNatalLastName, &natal.lastName},
        {c::kNatalFirstName, &natal.firstName},
        {c::kNatalBirthDate, &natal.birthDateUt},
        {c::kNatalCity, &natal.city},
    };
    for (const auto& [number, text] : shown) {
        auto* label = Control<wxStaticText>(number);
        label->SetLabelText(ToWx(*text));
        label->SetToolTip(ToWx(*text));
    }
    // The proposal uses the natal birth date and UniversalNow. The age is the difference of the
    // two years, and the title is built from it and the last name.
    FieldsToControls(
        ProposeSolarReturn(GetChartBirthDateUT(natalIndex_), natal.lastName, UniversalNow()));
    Move(20, 20);
    Control<wxTextCtrl>(c::kSolarReturnAge)->SetFocus();
}

SolarReturnFields DlgRevolutionSolaire::ControlsToFields() const {
    // Reads every edit control, including the read-only search result, plus the tropical checkbox.
    auto text = [this](int number) { return FromWx(Control<wxTextCtrl>(number)->GetValue()); };
    SolarReturnFields f;
    f.age = text(c::kSolarReturnAge);
    f.title = text(c::kSolarReturnTitle);
    f.city = text(c::kSolarReturnCity);
    f.county = text(c::kSolarReturnCounty);
    f.state = text(c::kSolarReturnState);
    f.country = text(c::kSolarReturnCountry);
    f.longitude = text(c::kSolarReturnLongitude);
    f.latitude = text(c::kSolarReturnLatitude);
    f.searchResult = text(c::kSolarReturnSearchResult);
    f.tropical = Control<wxCheckBox>(c::kSolarReturnTropical)->GetValue();
    return f;
}

void DlgRevolutionSolaire::FieldsToControls(const SolarReturnFields& f) {
    auto put = [this](int number, const std::u16string& value) {
        // ChangeValue fills the control without sending text-change events, unlike SetValue.
        Control<wxTextCtrl>(number)->ChangeValue(ToWx(value));
    };
    put(c::kSolarReturnAge, f.age);
    put(c::kSolarReturnTitle, f.title);
    put(c::kSolarReturnCity, f.city);
    put(c::kSolarReturnCounty, f.county);
    put(c::kSolarReturnState, f.state);
    put(c::kSolarReturnCountry, f.country);
    put(c::kSolarReturnLongitude, f.longitude);
    put(c::kSolarReturnLatitude, f.latitude);
    put(c::kSolarReturnSearchResult, f.searchResult);
    Control<wxCheckBox>(c::kSolarReturnTropical)->SetValue(f.tropical);
}

// Returns true only when ValidateSolarReturnFields finds no error. A refusal goes to ReportField
// with the "bad input" caption.
bool DlgRevolutionSolaire::ValidateOk() {
    const std::optional<FieldError> error = ValidateSolarReturnFields(ControlsToFields());
    ReportField(error, kStrBadInput);
    return !error;
}

// A missing options record, inputs that cannot be built (a polar latitude or no return found) and
// a failed add all end in the same warning box. The dialog then stays open because false is
// returned.
bool DlgRevolutionSolaire::StoreOk() {
    const SolarReturnFields fields = ControlsToFields();
    OptionsRecord* options = Options();
    const std::optional<ChartInputs> inputs =
        options != nullptr
            ? SolarReturnInputs(fields, GetChartBirthDateUT(natalIndex_), *options)
            : std::nullopt;
    if (inputs && AddSolarReturnChart(*inputs, natalIndex_, *options, platform::OwnerOf(this))) {
        return true;
    }
    ShowBox(platform::OwnerOf(this), kStrCannotComputeSolarReturn, kStrError,
            platform::MessageIcon::Warning);
    return false;
}

// Refuses only an empty city; a city of blanks goes on to the lookup.
bool DlgRevolutionSolaire::CheckCity(const SolarReturnFields& fields) {
    if (!fields.city.empty()) return true;
    ReportField(FieldError{kStrInvalidCityName, c::kSolarReturnCity}, kStrBadInput);
    return false;
}

// The busy cursor's scope ends before the controls are refilled, so the cursor is restored first.
void DlgRevolutionSolaire::CmLocalLookup() {
    const OptionsRecord* options = Options();
    if (options == nullptr) return;
    SolarReturnFields fields = ControlsToFields();
    if (!CheckCity(fields)) return;
    {
        wxBusyCursor wait;
        LookupSolarReturnPlaceLocally(options->paths, &fields);
    }
    FieldsToControls(fields);
}

// Both keys must be read, but only the geocode key is passed to the lookup.
void DlgRevolutionSolaire::CmWebLookup() {
    if (Options() == nullptr) return;
    SolarReturnFields fields = ControlsToFields();
    if (!CheckCity(fields)) return;
    std::string geocodeKey;
    std::string timeZoneKey;
    if (!ReadWebKeysOrWarn(platform::OwnerOf(this), &geocodeKey, &timeZoneKey)) return;
    {
        wxBusyCursor wait;
        LookupSolarReturnPlaceOnWeb(geocodeKey, &fields);
    }
    FieldsToControls(fields);
}

// Overwrites the place, state and country fields. The search result is left as it was.
void DlgRevolutionSolaire::CmHomeTown() {
    const OptionsRecord* options = Options();
    if (options == nullptr) return;
    SolarReturnFields fields = ControlsToFields();
    FillFromHomeTown(*options, &fields);
    FieldsToControls(fields);
}

// The picker is modal and shares options_. Cancelling leaves the fields unchanged, and a choice
// also clears the search result.
void DlgRevolutionSolaire::CmCities() {
    DlgListeVilles picker(this, options_);
    if (picker.ShowModal() != wxID_OK) return;
    SolarReturnFields fields = ControlsToFields();
    FillFromChosenCity(picker.Place(), picker.Country(), picker.State(), &fields);
    FieldsToControls(fields);
}

}  // namespace kv::dialogs
