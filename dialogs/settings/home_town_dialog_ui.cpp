/*
 * Binds the home-town dialog's edits to HomeTownFields through a table of field members, control
 * numbers and length limits, so SetupWindow, ReadFields and WriteFields walk the same list.
 * Storing passes the read fields to the form. Each of the four buttons reads the edits, lets a
 * helper update the fields from the files, a web geocode, the city picker or the zone picker, and
 * writes the fields back. The two searches first put the computer's offset into the offset edit
 * when one is available.
 */
#include "dialogs/settings/home_town_dialog_ui.h"

#include <wx/textctrl.h>
#include <wx/utils.h>

#include <string>

#include "dialogs/places/city_picker_ui.h"
#include "dialogs/places/place_lookups.h"
#include "dialogs/places/zone_picker_ui.h"
#include "dialogs/settings/control_numbers.h"
#include "exchange/web_service.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"

namespace kv::dialogs {
namespace {

using platform::FromWx;
using platform::ToWx;

constexpr OptionDialogSpec kHomeTownSpec{"DLG_2500", 0, control::kHelpButton, u"adlgvville.htm", 0,
                                         kStrBadInput};

// The edits and their fields, with the room each gives its text.
struct FieldEdit {
    // A member pointer lets one loop read or write every field.
    std::u16string HomeTownFields::*field;
    int number;
    unsigned long limit;
};
// Each limit goes both to the edit's SetMaxLength and to FieldText when the text is read.
constexpr FieldEdit kEdits[] = {
    {&HomeTownFields::city, control::kHomeCity, 253},
    {&HomeTownFields::county, control::kHomeCounty, 253},
    {&HomeTownFields::state, control::kHomeState, 253},
    {&HomeTownFields::country, control::kHomeCountry, 253},
    {&HomeTownFields::longitude, control::kHomeLongitude, 49},
    {&HomeTownFields::latitude, control::kHomeLatitude, 49},
    {&HomeTownFields::offset, control::kHomeOffset, 48},
};

}  // namespace

DlgVotreVille::DlgVotreVille(wxWindow* parent, Shared<OptionsRecord> holder)
    : OptionDialog(parent, kHomeTownSpec), holder_(holder), form_(holder) {
    BindButton(control::kHomeFindInFiles, &DlgVotreVille::FindInFiles);
    BindButton(control::kHomeFindOnWeb, &DlgVotreVille::FindOnWeb);
    BindButton(control::kHomeChooseCity, &DlgVotreVille::ChooseCity);
    BindButton(control::kHomeChooseDstPeriod, &DlgVotreVille::ChooseDstPeriod);
}

void DlgVotreVille::SetupWindow() {
    for (const FieldEdit& edit : kEdits) Control<wxTextCtrl>(edit.number)->SetMaxLength(edit.limit);
    // Limits are set before filling, so filled text is held to them too.
    WriteFields(form_.Fill());
}

HomeTownFields DlgVotreVille::ReadFields() const {
    HomeTownFields fields;
    for (const FieldEdit& edit : kEdits) {
        fields.*edit.field = FieldText(FromWx(Control<wxTextCtrl>(edit.number)->GetValue()), edit.limit);
    }
    return fields;
}

void DlgVotreVille::WriteFields(const HomeTownFields& fields) {
    for (const FieldEdit& edit : kEdits) Control<wxTextCtrl>(edit.number)->ChangeValue(ToWx(fields.*edit.field));
    // wx ends the lines of a multi-line edit with "\n" alone.
    wxString result = ToWx(fields.searchResult);
    result.Replace(wxS("\r\n"), wxS("\n"));
    Control<wxTextCtrl>(control::kHomeSearchResult)->ChangeValue(result);
}

StoreResult DlgVotreVille::StoreFields() {
    return form_.Store(ReadFields());
}

void DlgVotreVille::ShowComputerOffset() {
    // With no offset the edit keeps its text.
    if (const std::optional<std::u16string> offset = ComputerOffsetText()) {
        Control<wxTextCtrl>(control::kHomeOffset)->ChangeValue(ToWx(*offset));
    }
}

void DlgVotreVille::FindInFiles() {
    ShowComputerOffset();
    HomeTownFields fields = ReadFields();
    // The edits change only when the file search reports success.
    if (form_.FindInFiles(&fields)) WriteFields(fields);
}

void DlgVotreVille::FindOnWeb() {
    ShowComputerOffset();
    HomeTownFields fields = ReadFields();
    // With no live record, nothing is requested.
    if (form_.Live() == nullptr) return;
    std::string geocodeKey;
    std::string timeZoneKey;
    // When the keys cannot be read, the search stops before any request.
    if (!ReadWebKeysOrWarn(platform::OwnerOf(this), &geocodeKey, &timeZoneKey)) return;
    // The request is synchronous, bounded by the client's time-outs.
    wxBusyCursor busy;
    TextString status;
    bool failed = false;
    const WebResponse response = RequestGeocode(GeocodeAddress(fields), geocodeKey, status, failed);
    // The reply is applied and written back even when the request failed, with the status and
    // failed flag passed along.
    ApplyGeocodeReply(response, status, failed, &fields);
    WriteFields(fields);
}

void DlgVotreVille::ChooseCity() {
    DlgListeVilles picker(this, holder_);
    if (picker.ShowModal() != wxID_OK) return;
    HomeTownFields fields = ReadFields();
    TakeChosenCity(picker.Place(), picker.Country(), picker.State(), &fields);
    WriteFields(fields);
    // Runs the file search on the chosen city just written, which reads the edits again.
    FindInFiles();
}

void DlgVotreVille::ChooseDstPeriod() {
    DlgListeZones picker(this);
    // A cancelled picker leaves the edits as they were.
    if (picker.ShowModal() != wxID_OK) return;
    HomeTownFields fields = ReadFields();
    TakeChosenPeriod(picker.Result(), &fields);
    WriteFields(fields);
}

}  // namespace kv::dialogs
