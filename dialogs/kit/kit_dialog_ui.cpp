/*
 * Implements the dialog kit: a KitDialog loads its XRC template when made and binds F1. Controls
 * are found through their "ID_<n>" names, and buttons are bound either on the dialog or on the
 * control itself. OK runs ValidateOk, StoreOk and CloseOk in turn and stops at the first refusal.
 * A refused field gets its box first, then the focus and, for a text control, the selection.
 */
#include "dialogs/kit/kit_dialog_ui.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>

#include "dialogs/kit/control_name.h"
#include "platform/wx/wx_control_popup.h"
#include "platform/wx/wx_owner.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"

namespace kv::dialogs {

void LoadTemplate(wxDialog* dialog, wxWindow* parent, const char* templateName,
                  TemplateRegistrar registrar) {
    // The registrar runs before every load, so no other setup has to register the templates first.
    registrar();
    if (!wxXmlResource::Get()->LoadDialog(dialog, parent, templateName)) std::abort();
}

wxWindow* FindControl(const wxWindow* dialog, int number) {
    wxWindow* window = dialog->FindWindow(control::Name(number));
    if (window == nullptr) std::abort();
    return window;
}

int ControlNumber(const wxWindow* window) {
    if (window == nullptr) return 0;
    const wxString name = window->GetName();
    long number = 0;
    // "ID_1552" gives 1552; a name without the prefix, or with a remainder that is not a number
    // such as "ID_x", gives 0.
    if (!name.StartsWith("ID_") || !name.Mid(3).ToLong(&number)) return 0;
    return static_cast<int>(number);
}

void HandleHelpKey(wxKeyEvent& event) {
    // Only a bare F1 is taken; any other key, or F1 with a modifier, is skipped so that later
    // handlers still see it.
    if (event.GetKeyCode() != WXK_F1 || event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    // The focus is looked up under the key's top-level window, or with no window when the event's
    // object is not a window.
    const wxWindow* focused =
        platform::FocusedWindow(source != nullptr ? wxGetTopLevelParent(source) : nullptr);
    const int number = ControlNumber(focused);
    ShowControlHelp(platform::OwnerOf(focused), number, number);
}

void BindEscapeAndEnter(wxDialog* dialog, std::function<void()> onEscape,
                        std::function<void()> onEnter) {
    // No button stands for Escape: wx would otherwise press the affirmative one.
    dialog->SetEscapeId(wxID_NONE);
    dialog->Bind(wxEVT_CHAR_HOOK, [onEscape = std::move(onEscape),
                                   onEnter = std::move(onEnter)](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        // Modified keys pass on untouched; Escape is not skipped, so wx's own handling never sees
        // it.
        if (event.HasAnyModifiers()) {
            event.Skip();
        } else if (key == WXK_ESCAPE) {
            onEscape();
        } else if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) &&
                   dynamic_cast<wxButton*>(wxWindow::FindFocus()) == nullptr) {
            onEnter();
        } else {
            event.Skip();
        }
    });
}

KitDialog::KitDialog(wxWindow* parent, const char* templateName, TemplateRegistrar registrar) {
    LoadTemplate(this, parent, templateName, registrar);
    // The lambda calls the virtual OnHelpKey only when a key arrives, after construction is over,
    // so a derived dialog's override is the one that runs.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { OnHelpKey(event); });
}

void KitDialog::CmOk() {
    // StoreOk runs only when ValidateOk accepted, and CloseOk only when both did; a false step
    // leaves the dialog open.
    if (!ValidateOk() || !StoreOk()) return;
    CloseOk();
}

void KitDialog::CloseOk() {
    if (IsModal()) EndModal(wxID_OK);
    else Destroy();
}

void KitDialog::OnHelpKey(wxKeyEvent& event) {
    HandleHelpKey(event);
}

wxWindow* KitDialog::ControlWindow(int number) const {
    return FindControl(this, number);
}

void KitDialog::SetTextLimits(std::span<const TextLimit> limits) {
    for (const TextLimit& limit : limits) Control<wxTextCtrl>(limit.number)->SetMaxLength(limit.units);
}

void KitDialog::BindButton(int number, std::function<void()> handler) {
    auto run = [handler = std::move(handler)](wxCommandEvent&) { handler(); };
    // The three standard ids are bound on the dialog itself; any other number is looked up as
    // "ID_<n>" and bound on that control, which aborts when the template lacks it.
    if (number == wxID_OK || number == wxID_CANCEL || number == wxID_HELP) {
        Bind(wxEVT_BUTTON, run, number);
    } else {
        ControlWindow(number)->Bind(wxEVT_BUTTON, run);
    }
}

void KitDialog::ReportField(StringId text, int control, StringId caption, bool select) {
    ShowBox(platform::OwnerOf(this), text, caption, platform::MessageIcon::Warning);
    FocusField(control, select);
}

void KitDialog::ReportField(std::u16string_view text, std::u16string_view caption,
                            platform::MessageIcon icon, int control, bool select) {
    platform::ShowMessage(platform::OwnerOf(this), text, caption, icon);
    FocusField(control, select);
}

void KitDialog::FocusField(int number, bool select) {
    // With 0 the box has still been shown, but the focus stays where it was.
    if (number == 0) return;
    wxWindow* field = ControlWindow(number);
    field->SetFocus();
    // Only a text control gets its text selected; any other control just takes the focus.
    if (auto* text = dynamic_cast<wxTextCtrl*>(field); text != nullptr && select) text->SelectAll();
}

}  // namespace kv::dialogs
