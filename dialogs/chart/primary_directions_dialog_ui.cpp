/*
 * Primary-directions dialog for one chart, built on wxWidgets. The constructor binds the OK,
 * cancel and close actions and fills the controls from the chart, the aspect list and the body
 * names. ValidateOk reads every control into DirectionsFields and validates them into request_,
 * reporting the first error. StoreOk then computes the directions from that request_ under a busy
 * cursor and hands the list to a new window. StoreOk depends on the request_ left by a successful
 * ValidateOk.
 */
#include "dialogs/chart/primary_directions_dialog_ui.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include "dialogs/chart/chart_controls.h"
#include "dialogs/chart/scrollable_client_ui.h"
#include "platform/window_message_port.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "settings/chart_names.h"
#include "store/chart_store.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;
using platform::FromWx;
using platform::ToWx;

// The result has one flag per item in list order. Indices therefore match the order in which items
// were appended: aspect positions for the aspect lists, body numbers for the body lists.
std::vector<bool> TickedItems(const wxCheckListBox* list) {
    std::vector<bool> ticked(list->GetCount());
    for (unsigned i = 0; i < list->GetCount(); ++i) ticked[i] = list->IsChecked(i);
    return ticked;
}

}  // namespace

DlgDirectionsPrimaires::DlgDirectionsPrimaires(wxWindow* parent, int chart,
                                               Shared<AspectList> aspects)
    : ChartDialog(parent, "DLG_2900", c::kDirectionsHelp, u"adlgdp.htm"),
      chart_(chart),
      aspects_(aspects) {
    BindButton(wxID_OK, [this] { CmOk(); });
    // Cancel and close destroy the dialog without validating or computing anything.
    BindButton(wxID_CANCEL, [this] { Destroy(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    SetupWindow();
}

void DlgDirectionsPrimaires::SetupWindow() {
    // Both aspect lists get the same items, all ticked. If Aspects() is null, both lists stay
    // empty.
    for (int number : {c::kDirectionsAspects, c::kDirectionsFilterAspects}) {
        auto* list = Control<wxCheckListBox>(number);
        if (const AspectList* aspects = Aspects()) {
            for (int i = 0; i < aspects->GetCount(); ++i) {
                const AspectDef* aspect = aspects->GetAt(i);
                // The name is a fixed-width buffer. It is cut at the first NUL, or taken whole
                // when it contains none.
                const std::u16string_view name(aspect->name, AspectDef::kNameUnits);
                list->Check(list->Append(ToWx(std::u16string(name.substr(0, name.find(u'\0'))))));
            }
        }
    }
    for (int number : {c::kDirectionsBodies, c::kDirectionsFilterBodies}) {
        auto* list = Control<wxCheckListBox>(number);
        // Bodies are numbered 0 to kDirectionBodyCount - 1. Which of them start ticked is decided
        // by DirectionBodyTickedAtStart.
        for (int body = 0; body < kDirectionBodyCount; ++body) {
            char16_t name[kBodyNameUnits] = {};
            BodyNameFrench(body, name, kBodyNameUnits, false);
            list->Check(list->Append(ToWx(name)), DirectionBodyTickedAtStart(body));
        }
    }
    ScrollableDialogClient::Setup(this);
    Control<wxRadioButton>(c::kDirectionsPlacidus)->SetValue(true);
    Control<wxCheckBox>(c::kDirectionsWithLatitude)->SetValue(true);
    Control<wxCheckBox>(c::kDirectionsSortByAge)->SetValue(true);
    Control<wxCheckBox>(c::kDirectionsSunCorrection)->SetValue(false);
    // Both ages accept digits only and start at 0 and 120.
    for (const auto& [number, text] : {std::pair{c::kDirectionsStartAge, u"0"},
                                       std::pair{c::kDirectionsEndAge, u"120"}}) {
        auto* age = Control<wxTextCtrl>(number);
        age->SetValidator(wxTextValidator(wxFILTER_DIGITS));
        age->SetMaxLength(499);
        age->ChangeValue(ToWx(text));
    }
    const DateTime birth = GetChartBirthDateUT(chart_);
    char16_t date[98] = {};
    // If the birth date cannot be written as ISO text, the label is left empty.
    if (!birth.ToIsoText(date, 98)) date[0] = u'\0';
    const std::pair<int, std::u16string> texts[] = {
        {c::kDirectionsLastName, std::u16string(GetChartLastName(chart_).View())},
        {c::kDirectionsFirstName, std::u16string(GetChartFirstName(chart_).View())},
        {c::kDirectionsBirthDate, date},
        {c::kDirectionsCity, std::u16string(GetChartCity(chart_).View())},
    };
    for (const auto& [number, text] : texts) Control<wxStaticText>(number)->SetLabel(ToWx(text));
}

DirectionsFields DlgDirectionsPrimaires::ControlsToFields() const {
    DirectionsFields f;
    f.startAge = FromWx(Control<wxTextCtrl>(c::kDirectionsStartAge)->GetValue());
    f.endAge = FromWx(Control<wxTextCtrl>(c::kDirectionsEndAge)->GetValue());
    // Only the Campanus button is read; Placidus is the one selected at start.
    f.campanus = Control<wxRadioButton>(c::kDirectionsCampanus)->GetValue();
    f.withLatitude = Control<wxCheckBox>(c::kDirectionsWithLatitude)->GetValue();
    f.sortByAge = Control<wxCheckBox>(c::kDirectionsSortByAge)->GetValue();
    f.sunCorrection = Control<wxCheckBox>(c::kDirectionsSunCorrection)->GetValue();
    f.bodies = TickedItems(Control<wxCheckListBox>(c::kDirectionsBodies));
    f.aspects = TickedItems(Control<wxCheckListBox>(c::kDirectionsAspects));
    f.filterBodies = TickedItems(Control<wxCheckListBox>(c::kDirectionsFilterBodies));
    f.filterAspects = TickedItems(Control<wxCheckListBox>(c::kDirectionsFilterAspects));
    return f;
}

bool DlgDirectionsPrimaires::ValidateOk() {
    // request_ is reset first, so a failed validation leaves no values from an earlier attempt.
    request_ = DirectionsRequest{};
    if (const std::optional<DirectionsError> error = ValidateDirections(ControlsToFields(), &request_)) {
        // An error tied to a control is reported at that field. One with control 0 gets a plain
        // warning box instead.
        if (error->control != 0) {
            ReportField(FieldError{error->text, error->control}, error->caption);
        } else {
            ShowBox(platform::OwnerOf(this), error->text, error->caption,
                    platform::MessageIcon::Warning);
        }
        return false;
    }
    return true;
}

bool DlgDirectionsPrimaires::StoreOk() {
    std::unique_ptr<PrimaryDirectionList> directions;
    std::u16string title;
    {
        // The busy cursor is scoped to the block, so it ends before the result is checked or a
        // window opens.
        wxBusyCursor wait;
        directions = ComputeDirections(chart_, Aspects(), request_);
        title = DirectionsTitle(std::u16string(GetChartLastName(chart_).View()),
                                std::u16string(GetChartFirstName(chart_).View()), request_);
    }
    if (!directions) return false;  // refused: the dialog stays open, as the computation left it
    // The window receives ownership of the computed list.
    platform::GetWindowMessagePort().OpenDirectionsWindow(std::move(directions), title);
    return true;
}

}  // namespace kv::dialogs
