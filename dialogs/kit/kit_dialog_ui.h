#pragma once

// The protocol every dialog of both programs follows, written once:
//   - made from its XRC template "DLG_<n>", after its library's templates are registered; a
//     missing template or control is a template fault and aborts;
//   - its controls found by number: the control named "ID_<n>", the number also its help
//     context (never a wx id);
//   - its buttons bound by number: wxID_OK, wxID_CANCEL and wxID_HELP on the dialog, any other
//     number on the control;
//   - a refused field: its box, then the focus, with its whole text selected;
//   - OK (CmOk) one sequence: ValidateOk, then StoreOk, then CloseOk, each step only when the
//     one before went through. A family binds wxID_OK to CmOk where OK ends the dialog.

#include <wx/dialog.h>

#include <functional>
#include <span>
#include <string_view>

#include "platform/message_port.h"
#include "runtime/string_ids.h"

namespace kv::dialogs {

// Registers a library's XRC templates with wx; called before every load, so it runs its work
// once itself.
using TemplateRegistrar = void (*)();

// An edit control and the characters it keeps.
struct TextLimit {
    int number;
    unsigned long units;
};

class KitDialog : public wxDialog {
  public:
    // OK: ValidateOk, StoreOk, CloseOk.
    void CmOk();

  protected:
    KitDialog(wxWindow* parent, const char* templateName, TemplateRegistrar registrar);

    // Reads and checks what OK takes; false when refused (the refusal has been shown).
    virtual bool ValidateOk() { return true; }
    // Does what OK is for; false keeps the dialog open.
    virtual bool StoreOk() { return true; }
    // Ends the dialog: EndModal(wxID_OK) when modal, else Destroy().
    virtual void CloseOk();

    // F1, bound when the dialog is made; by default the popup help of the focused control
    // (HandleHelpKey).
    virtual void OnHelpKey(wxKeyEvent& event);

    // The control with that number; never null.
    template <typename T>
    T* Control(int number) const {
        return static_cast<T*>(ControlWindow(number));
    }
    wxWindow* ControlWindow(int number) const;
    void SetTextLimits(std::span<const TextLimit> limits);

    void BindButton(int number, std::function<void()> handler);
    template <typename Dialog>
    void BindButton(int number, void (Dialog::*handler)()) {
        BindButton(number, [this, handler] { (static_cast<Dialog*>(this)->*handler)(); });
    }

    // A refused field: the box (text and caption from the string table, warning icon), then
    // FocusField. The second form takes the caller's texts and icon.
    void ReportField(StringId text, int control, StringId caption, bool select = true);
    void ReportField(std::u16string_view text, std::u16string_view caption,
                     platform::MessageIcon icon, int control, bool select = true);
    // The field takes the focus, with `select` its whole text selected; 0 is no field.
    void FocusField(int number, bool select);
};

// Registers the templates, then loads one into the dialog, made with that parent.
void LoadTemplate(wxDialog* dialog, wxWindow* parent, const char* templateName,
                  TemplateRegistrar registrar);
// The control of a template by number; aborts when it is missing (a template fault).
wxWindow* FindControl(const wxWindow* dialog, int number);
// The number of a control of a template ("ID_1552" gives 1552); 0 for any other window.
int ControlNumber(const wxWindow* window);
// F1 as the dialogs take it: the popup help of the focused control, its number as context.
// Other keys go on.
void HandleHelpKey(wxKeyEvent& event);

// The keys of a dialog with no Annuler button: Escape runs onEscape; Enter (also the keypad's)
// presses a focused push button as usual and otherwise runs onEnter.
void BindEscapeAndEnter(wxDialog* dialog, std::function<void()> onEscape,
                        std::function<void()> onEnter);

}  // namespace kv::dialogs
