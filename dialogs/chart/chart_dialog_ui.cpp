/*
 * Implements the shared chart dialog window and a key binding helper. The constructor loads the
 * XRC template and wires F1 and the help button. Controls are found by number, text limits are
 * applied per control, and button handlers are bound to either a control or a standard id. A
 * refused field shows its warning box before it gets the focus.
 */
#include "dialogs/chart/chart_dialog_ui.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include "dialogs/settings/option_dialog_ui.h"
#include "platform/wx/wx_owner.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"

namespace kv::dialogs {

ChartDialog::ChartDialog(wxWindow* parent, const char* templateName, int helpButton,
                         const char16_t* helpPage)
    : helpPage_(helpPage) {
    LoadDialogTemplate(this, parent, templateName);
    Bind(wxEVT_CHAR_HOOK, &HandleHelpKey);
    // The help page pointer is stored, not copied, so the string must outlive the dialog.
    BindButton(helpButton, [this] { ShowDialogHelp(platform::OwnerOf(this), helpPage_); });
}

wxWindow* ChartDialog::ControlWindow(int number) const {
    return FindControl(this, number);
}

void ChartDialog::SetTextLimits(std::span<const TextLimit> limits) {
    // Each number must name a wxTextCtrl, since Control casts without checking.
    for (const TextLimit& limit : limits) Control<wxTextCtrl>(limit.number)->SetMaxLength(limit.units);
}

void ChartDialog::BindButton(int number, std::function<void()> handler) {
    auto run = [handler = std::move(handler)](wxCommandEvent&) { handler(); };
    // OK and Cancel are wx ids, not numbers in the template, so their handler is bound on the
    // dialog by id. Other buttons are bound on the control itself.
    if (number == wxID_OK || number == wxID_CANCEL) {
        Bind(wxEVT_BUTTON, run, number);
    } else {
        ControlWindow(number)->Bind(wxEVT_BUTTON, run);
    }
}

void ChartDialog::ReportField(const std::optional<FieldError>& error, StringId caption,
                              bool select) {
    if (!error) return;
    ShowBox(platform::OwnerOf(this), error->text, caption, platform::MessageIcon::Warning);
    FocusField(error->control, select);
}

void ChartDialog::FocusField(int number, bool select) {
    wxWindow* field = ControlWindow(number);
    field->SetFocus();
    // Only text controls are selected; any other control only gets the focus.
    if (auto* text = dynamic_cast<wxTextCtrl*>(field); text != nullptr && select) text->SelectAll();
}

void BindEscapeAndEnter(wxDialog* dialog, std::function<void()> onEscape,
                        std::function<void()> onEnter) {
    // No button stands for Escape: wx would otherwise press the affirmative one.
    dialog->SetEscapeId(wxID_NONE);
    dialog->Bind(wxEVT_CHAR_HOOK, [onEscape = std::move(onEscape),
                                   onEnter = std::move(onEnter)](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        // Keys pressed with Ctrl, Alt or Shift pass through untouched, so shortcuts keep working.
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

}  // namespace kv::dialogs
