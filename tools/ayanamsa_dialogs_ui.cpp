/*
 * Builds the tools program's ayanamsa and equinox dialogs on the dialog kit. ToolDialog loads the
 * XRC resources through InitToolsResources, caps the length of typed fields, and opens its help
 * book from the help button or from F1. Each subclass binds one button to Compute. Compute reads
 * every field's text, passes it to the matching function of ayanamsa_tools, and then either shows
 * the refusal or writes the result texts into the result fields.
 */
#include "tools/ayanamsa_dialogs_ui.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <string>

#include "platform/message_port.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "tools/ayanamsa_tools.h"
#include "tools/tools_commands.h"
#include "tools/tools_ids.h"

// Made by wxrc from the folder's XRC files.
void InitKelvoraToolsXrc();

namespace kv {
namespace {

// A control that is not a text field reads as empty text, which the compute functions handle like
// any typed text.
std::u16string Text(const ToolDialog& dialog, int control) {
    const wxTextCtrl* field = dialog.Field(control);
    return field != nullptr ? platform::FromWx(field->GetValue()) : std::u16string();
}

void SetResult(const ToolDialog& dialog, int control, const std::u16string& text) {
    // ChangeValue sets the text without sending a text-change event; a missing field is skipped.
    if (wxTextCtrl* field = dialog.Field(control)) field->ChangeValue(platform::ToWx(text));
}

}  // namespace

void InitToolsResources() {
    // The flag makes later calls do nothing, so every dialog can pass this function as its loader.
    static bool loaded = false;
    if (loaded) return;
    wxXmlResource::Get()->InitAllHandlers();
    InitKelvoraToolsXrc();
    loaded = true;
}

// A null help file or topic becomes empty, and each is cut to 259 units.
ToolDialog::ToolDialog(wxWindow* parent, const char* templateName, const char16_t* helpFile,
                       const char16_t* helpTopic)
    : KitDialog(parent, templateName, &InitToolsResources),
      helpFile_(std::u16string(helpFile != nullptr ? helpFile : u"").substr(0, 259)),
      helpTopic_(std::u16string(helpTopic != nullptr ? helpTopic : u"").substr(0, 259)) {
    // Typed fields are read up to their first kToolFieldUnits characters: no more can be typed.
    for (wxWindow* child : GetChildren()) {
        // Only editable fields get the limit; read-only ones are left as they are.
        if (auto* edit = dynamic_cast<wxTextCtrl*>(child); edit != nullptr && edit->IsEditable())
            edit->SetMaxLength(kToolFieldUnits);
    }
    BindButton(wxID_HELP, [this] { ShowHelp(); });
}

wxTextCtrl* ToolDialog::Field(int control) const {
    return dynamic_cast<wxTextCtrl*>(ControlWindow(control));
}

void ToolDialog::Refuse(const ToolResult& result) {
    ReportField(LoadResString(result.message), tools::kProgramCaption, platform::MessageIcon::None,
                result.field);
}

void ToolDialog::OnHelpKey(wxKeyEvent& event) {
    // Only a bare F1 opens help; every other key, including F1 with a modifier, goes on to normal
    // handling.
    if (event.GetKeyCode() == WXK_F1 && event.GetModifiers() == wxMOD_NONE) {
        ShowHelp();
    } else {
        event.Skip();
    }
}

void ToolDialog::ShowHelp() {
    tools::ShowToolsHelp(platform::OwnerOf(this), helpFile_.c_str(), helpTopic_.c_str());
}

DlgAya2Date::DlgAya2Date(wxWindow* parent, const char16_t* helpFile, const char16_t* helpTopic)
    : ToolDialog(parent, "DLG_2541", helpFile, helpTopic) {
    // "Calculer" computes and the dialog stays; "Fermer" and Escape close it.
    BindButton(wxID_OK, [this] { Compute(); });
}

// On a refusal the result field is left as it was; on success only texts[0] is used.
void DlgAya2Date::Compute() {
    const ToolResult result =
        ComputeAyanamsaToZeroDate(Text(*this, tools::kIdDate), Text(*this, tools::kIdAyanamsa));
    if (!result.ok) return Refuse(result);
    SetResult(*this, tools::kIdZeroDateResult, result.texts[0]);
}

DlgDate2Aya::DlgDate2Aya(wxWindow* parent, const char16_t* helpFile, const char16_t* helpTopic)
    : ToolDialog(parent, "DLG_2550", helpFile, helpTopic) {
    BindButton(wxID_OK, [this] { Compute(); });
}

void DlgDate2Aya::Compute() {
    const ToolResult result =
        ComputeZeroDateToAyanamsa(Text(*this, tools::kIdDate), Text(*this, tools::kIdZeroDate));
    if (!result.ok) return Refuse(result);
    SetResult(*this, tools::kIdAyanamsaResult, result.texts[0]);
}

DlgChangeEquinoxEcliptic::DlgChangeEquinoxEcliptic(wxWindow* parent, const char16_t* helpFile,
                                                   const char16_t* helpTopic)
    : ToolDialog(parent, "DLG_1000", helpFile, helpTopic) {
    // "Fermer" is the dialog's OK and closes it, as Escape does; "Calculer" computes.
    SetEscapeId(wxID_OK);
    // The compute runs from kIdComputeEquinox rather than wxID_OK, so the OK button keeps its
    // closing role.
    BindButton(tools::kIdComputeEquinox, [this] { Compute(); });
}

void DlgChangeEquinoxEcliptic::Compute() {
    // A missing check box counts as unchecked, so Delta T is then not ignored.
    const auto* ignore = dynamic_cast<wxCheckBox*>(ControlWindow(tools::kIdIgnoreDeltaT));
    const ToolResult result = ComputeEquinoxChange(
        Text(*this, tools::kIdInitialEquinox), Text(*this, tools::kIdFinalEquinox),
        Text(*this, tools::kIdLongitude), Text(*this, tools::kIdLatitude),
        Text(*this, tools::kIdDistance), ignore != nullptr && ignore->IsChecked());
    if (!result.ok) return Refuse(result);
    // The three texts fill longitude, latitude and distance, in that order.
    SetResult(*this, tools::kIdNewLongitude, result.texts[0]);
    SetResult(*this, tools::kIdNewLatitude, result.texts[1]);
    SetResult(*this, tools::kIdNewDistance, result.texts[2]);
}

}  // namespace kv
