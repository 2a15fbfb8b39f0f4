/*
 * Keeps the new-chart dialog's controls and a NewChartFields value in step. Each command reads the
 * controls with ControlsToFields, passes the value to a function of the widget-free form, and
 * writes the result back with FieldsToControls. The only state kept between commands is
 * zoneIndex_: Pour maintenant and the web lookup set it to 0, the local lookup receives its
 * address, and StoreOk passes it to BuildChartInputs. OK relies on the ValidateOk and StoreOk
 * overrides. Cancel and the close box destroy the window without reading its fields.
 */
#include "dialogs/chart/new_chart_dialog_ui.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "dialogs/chart/chart_controls.h"
#include "dialogs/chart/new_chart_lookups.h"
#include "dialogs/chart/scrollable_client_ui.h"
#include "dialogs/places/city_picker_ui.h"
#include "dialogs/places/zone_picker_ui.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "settings/dst_correction.h"
#include "store/chart_store.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;
using platform::FromWx;
using platform::ToWx;

// Edit controls and the characters each keeps (the read-only search result is filled by the
// lookups, which bound it themselves).
constexpr TextLimit kTextLimits[] = {
    {c::kLastName, 254}, {c::kFirstName, 254}, {c::kAlias, 254},
    {c::kLocalDay, 2},  {c::kLocalMonth, 2},  {c::kLocalYear, 5},
    {c::kLocalHour, 2}, {c::kLocalMinute, 2}, {c::kLocalSecond, 2},
    {c::kCity, 254},    {c::kCounty, 254},    {c::kState, 254},
    {c::kCountry, 254},
    {c::kUniversalDay, 2},  {c::kUniversalMonth, 2},  {c::kUniversalYear, 5},
    {c::kUniversalHour, 2}, {c::kUniversalMinute, 2}, {c::kUniversalSecond, 2},
    {c::kLongitude, 49}, {c::kLatitude, 49},
};

// Control numbers for one date block, so the local and universal dates share the same read and
// write lambdas.
struct DateControlSet {
    int day, month, year, hour, minute, second, beforeChrist, julian;
};
// The two sets differ only in which controls they name; the before-Christ and Julian entries are
// the check boxes.
constexpr DateControlSet kLocal{c::kLocalDay,    c::kLocalMonth,  c::kLocalYear,
                                c::kLocalHour,   c::kLocalMinute, c::kLocalSecond,
                                c::kLocalBeforeChrist, c::kLocalJulian};
constexpr DateControlSet kUniversal{c::kUniversalDay,    c::kUniversalMonth,
                                    c::kUniversalYear,   c::kUniversalHour,
                                    c::kUniversalMinute, c::kUniversalSecond,
                                    c::kUniversalBeforeChrist, c::kUniversalJulian};

}  // namespace

// Every button is bound before SetupWindow runs, so a pre-filled dialog is usable as soon as it
// shows.
DlgNouvelleCarte::DlgNouvelleCarte(wxWindow* parent, Shared<OptionsRecord> options,
                                   const TextString& sourcePath)
    : ChartDialog(parent, "DLG_600", c::kNewChartHelp, u"adlgnc.htm"), options_(options) {
    BindButton(wxID_OK, [this] { CmOk(); });
    BindButton(wxID_CANCEL, [this] { Destroy(); });
    // The close box behaves like Cancel: the dialog is destroyed and nothing is checked or saved.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    BindButton(c::kNow, [this] { CmNow(); });
    BindButton(c::kCities, [this] { CmCities(); });
    BindButton(c::kTimeZones, [this] { CmTimeZones(); });
    BindButton(c::kLocalLookup, [this] { CmLocalLookup(); });
    BindButton(c::kWebLookup, [this] { CmWebLookup(); });
    SetupWindow(sourcePath);
}

// Defaults are set before the pre-fill: sex "N", Rodden "U", the text-file box checked, and the
// database box checked only when there is an options record whose saveNewCharts is nonzero.
void DlgNouvelleCarte::SetupWindow(const TextString& sourcePath) {
    client_ = ScrollableDialogClient::Setup(this);
    Raise();
    SetTextLimits(kTextLimits);
    SetupChoice(c::kSex, u"N");
    SetupChoice(c::kRodden, u"U");
    Control<wxCheckBox>(c::kSaveToTextFile)->SetValue(true);
    const OptionsRecord* options = options_.get();
    Control<wxCheckBox>(c::kSaveToDatabase)
        ->SetValue(options != nullptr && options->database.saveNewCharts != 0);
    Move(20, 20);
    // The pre-fill starts from the controls' defaults, so a file whose Rodden text is not a list
    // item keeps "U". If the file cannot be read or is blank, the defaults stay.
    NewChartFields fields = ControlsToFields();
    if (!sourcePath.IsNullOrEmpty() && ReadChartFileFields(sourcePath, &fields)) {
        FieldsToControls(fields);
    }
    Control<wxTextCtrl>(c::kLastName)->SetFocus();
}

// The match is case-sensitive; a text that is not in the list leaves the current selection
// unchanged.
void DlgNouvelleCarte::SetupChoice(int number, const std::u16string& text) {
    auto* choice = Control<wxChoice>(number);
    const int item = choice->FindString(ToWx(text), true);
    if (item != wxNOT_FOUND) choice->SetSelection(item);
}

NewChartFields DlgNouvelleCarte::ControlsToFields() const {
    auto text = [this](int number) { return FromWx(Control<wxTextCtrl>(number)->GetValue()); };
    // The braces follow DateFields' member order (day through second, then before-Christ, then
    // Julian), because the aggregate is filled by position.
    auto date = [&](const DateControlSet& s) {
        return DateFields{text(s.day),    text(s.month),  text(s.year),
                          text(s.hour),   text(s.minute), text(s.second),
                          Control<wxCheckBox>(s.beforeChrist)->GetValue(),
                          Control<wxCheckBox>(s.julian)->GetValue()};
    };
    NewChartFields f;
    f.lastName = text(c::kLastName);
    f.firstName = text(c::kFirstName);
    f.alias = text(c::kAlias);
    // With nothing selected, GetStringSelection gives an empty string, which FieldsToControls then
    // skips.
    f.sex = FromWx(Control<wxChoice>(c::kSex)->GetStringSelection());
    f.rodden = FromWx(Control<wxChoice>(c::kRodden)->GetStringSelection());
    f.local = date(kLocal);
    f.city = text(c::kCity);
    f.county = text(c::kCounty);
    f.state = text(c::kState);
    f.country = text(c::kCountry);
    f.universal = date(kUniversal);
    f.longitude = text(c::kLongitude);
    f.latitude = text(c::kLatitude);
    f.searchResult = text(c::kSearchResult);
    return f;
}

// ChangeValue writes the text without raising text-change events, so filling many controls fires
// no handlers along the way.
void DlgNouvelleCarte::FieldsToControls(const NewChartFields& f) {
    auto put = [this](int number, const std::u16string& value) {
        Control<wxTextCtrl>(number)->ChangeValue(ToWx(value));
    };
    auto date = [&](const DateControlSet& s, const DateFields& d) {
        put(s.day, d.day);
        put(s.month, d.month);
        put(s.year, d.year);
        put(s.hour, d.hour);
        put(s.minute, d.minute);
        put(s.second, d.second);
        Control<wxCheckBox>(s.beforeChrist)->SetValue(d.beforeChrist);
        Control<wxCheckBox>(s.julian)->SetValue(d.julian);
    };
    put(c::kLastName, f.lastName);
    put(c::kFirstName, f.firstName);
    put(c::kAlias, f.alias);
    // An empty sex or Rodden text leaves the choice as it is; CmNow depends on this when it clears
    // them.
    if (!f.sex.empty()) SetupChoice(c::kSex, f.sex);
    if (!f.rodden.empty()) SetupChoice(c::kRodden, f.rodden);
    date(kLocal, f.local);
    put(c::kCity, f.city);
    put(c::kCounty, f.county);
    put(c::kState, f.state);
    put(c::kCountry, f.country);
    date(kUniversal, f.universal);
    put(c::kLongitude, f.longitude);
    put(c::kLatitude, f.latitude);
    put(c::kSearchResult, f.searchResult);
}

// The whole-date error is the one case that focuses its field without selecting the text.
bool DlgNouvelleCarte::ValidateOk() {
    const std::optional<FieldError> error = ValidateForOk(ControlsToFields());
    if (error) ReportField(error, kStrBadInput, SelectsText(*error));
    return !error;
}

// If the inputs do not build, false comes back and no box is shown; AddNewChart returns -1 on
// failure and the new index otherwise.
bool DlgNouvelleCarte::StoreOk() {
    const std::optional<ChartInputs> inputs = BuildChartInputs(ControlsToFields(), zoneIndex_);
    if (!inputs) return false;
    NewChartTargets targets;
    targets.store = GetApplicationChartStore();
    targets.options = options_.get();
    targets.threads = GetProcessThreadTable();
    targets.saveToTextFile = Control<wxCheckBox>(c::kSaveToTextFile)->GetValue();
    targets.saveToDatabase = Control<wxCheckBox>(c::kSaveToDatabase)->GetValue();
    return AddNewChart(*inputs, targets, platform::OwnerOf(this)) >= 0;
}

// All text and check controls are blanked first and the zone index is dropped, so without options
// the dialog stays empty. When the home place has no usable angles, FieldsForNow leaves sex and
// Rodden empty and the choices keep their values.
void DlgNouvelleCarte::CmNow() {
    NewChartFields empty;
    empty.sex.clear();
    empty.rodden.clear();
    FieldsToControls(empty);
    zoneIndex_ = 0;
    const OptionsRecord* options = options_.get();
    if (options == nullptr) return;
    FieldsToControls(FieldsForNow(*options, LocalNow()));
}

// When the place cannot be applied, its city and county are still shown. The local lookup runs
// only after a city has been applied completely.
void DlgNouvelleCarte::CmCities() {
    DlgListeVilles picker(this, options_);
    if (picker.ShowModal() != wxID_OK) return;
    NewChartFields fields = ControlsToFields();
    if (!ApplyChosenCity(picker.Place(), picker.Country(), picker.State(), &fields)) {
        FieldsToControls(fields);
        return;
    }
    FieldsToControls(fields);
    CmLocalLookup();
}

// On NeedsLongitude, or when there is no valid local date, the fields are left untouched; only the
// first case shows a warning.
void DlgNouvelleCarte::CmTimeZones() {
    DlgListeZones picker(this);
    if (picker.ShowModal() != wxID_OK) return;
    NewChartFields fields = ControlsToFields();
    switch (ApplyChosenPeriod(picker.Result(), &fields)) {
        case PeriodOutcome::Applied: FieldsToControls(fields); break;
        case PeriodOutcome::NeedsLongitude:
            ShowBox(platform::OwnerOf(this), kStrLocalTimeNeedsLongitude, kStrBadInput,
                    platform::MessageIcon::Warning);
            break;
        case PeriodOutcome::NoLocalDate: break;
    }
}

}  // namespace kv::dialogs

namespace kv::dialogs {

// ReportField is called even on success, with the select flag set to true in that case.
bool DlgNouvelleCarte::CheckLookupInputs(const NewChartFields& fields) {
    const std::optional<FieldError> error = dialogs::CheckLookupInputs(fields);
    ReportField(error, kStrBadInput, !error || SelectsText(*error));
    return !error;
}

void DlgNouvelleCarte::CmLocalLookup() {
    const OptionsRecord* options = Options();
    if (options == nullptr) return;
    NewChartFields fields = ControlsToFields();
    if (!CheckLookupInputs(fields)) return;
    {
        // The busy cursor lasts only for the lookup and is restored before the controls are
        // rewritten.
        wxBusyCursor wait;
        LookupPlaceLocally(options->paths, &fields, &zoneIndex_);
    }
    FieldsToControls(fields);
}

void DlgNouvelleCarte::CmWebLookup() {
    // The zone index is cleared before any early return, and the web lookup never supplies one, so
    // a chart saved after a web lookup gets -1 as its table.
    zoneIndex_ = 0;
    if (Options() == nullptr) return;
    NewChartFields fields = ControlsToFields();
    if (!CheckLookupInputs(fields)) return;
    std::string geocodeKey;
    std::string timeZoneKey;
    // Both keys are read each time; if they cannot be read, the lookup stops and the fields are
    // unchanged.
    if (!ReadWebKeysOrWarn(platform::OwnerOf(this), &geocodeKey, &timeZoneKey)) return;
    {
        wxBusyCursor wait;
        LookupPlaceOnWeb(geocodeKey, timeZoneKey, &fields);
    }
    FieldsToControls(fields);
}

}  // namespace kv::dialogs
