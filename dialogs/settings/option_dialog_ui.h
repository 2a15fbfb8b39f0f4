#pragma once

// The window half of the option dialog protocol. An option dialog is modeless, made from its
// XRC template "DLG_<template>" with the frame as parent, and works on the live options through
// its form (option_form.h):
//   - OK (wxID_OK): StoreFields; when stored, options.kvr is written (a failed write is shown)
//     and the dialog closes with wxID_OK. Dialogs with another rule override CmOk.
//   - the apply button: StoreFields; when stored, the settings-changed message is broadcast.
//   - Annuler, Escape and the close box: Finish(wxID_CANCEL).
//   - Finish(code): on Cancel the form's fields of the backup go back into the live record;
//     then the message is broadcast to every MDI child (sent, so each child has handled it when
//     the broadcast returns), and the window is destroyed, which frees the frame's slot.
//   - the help button: the dialog's page; F1: the popup help of the focused control.
// A refused field shows its box (caption "Erreur" unless the dialog names another), and gets the focus with its text selected.

#include <wx/dialog.h>

#include <cstdint>

#include "dialogs/settings/control_numbers.h"
#include "dialogs/settings/option_form.h"

class wxTextCtrl;

namespace kv::dialogs {

struct OptionDialogSpec {
    const char* templateName;  // the XRC object, "DLG_1550"
    int applyButton;           // control number; 0 for none
    int helpButton;            // control number; 0 for none
    const char16_t* helpPage;  // under html/dialogs/ of the main help file
    uint32_t message;          // the settings-changed message; 0 for none
    StringId fieldCaption = kStrError;  // the caption of a refused field's box
};

class OptionDialog : public wxDialog {
  public:
    // Fills the controls from the live record and shows the dialog.
    void Open();
    // The same for a modal dialog: shows it and returns its close code.
    int RunModal();
    // Closes as Annuler does: restore, broadcast, destroy.
    void Cancel() { Finish(wxID_CANCEL); }

  protected:
    OptionDialog(wxWindow* parent, const OptionDialogSpec& spec);

    virtual OptionForm& Form() = 0;
    // Fills every control from the live record.
    virtual void SetupWindow() = 0;
    // Reads and checks the controls and stores them (through the form).
    virtual StoreResult StoreFields() = 0;

    virtual void CmOk();
    virtual void CmApply();
    void Finish(int code);
    // Runs when the dialog closes, after the restore on Cancel and before the broadcast.
    virtual void BeforeBroadcast() {}
    void BroadcastSettingsChanged();

    // Stored; otherwise shows the field's box and selects the field. The result's `stored`.
    bool Report(const StoreResult& result);

    // The control with that number in the template; never null (a missing one is a template
    // fault, checked when the dialog is made).
    template <typename T>
    T* Control(int number) const {
        return static_cast<T*>(ControlWindow(number));
    }
    wxWindow* ControlWindow(int number) const;
    // Binds a button of the template by its number.
    void BindButton(int number, void (OptionDialog::*handler)());
    template <typename Dialog>
    void BindButton(int number, void (Dialog::*handler)()) {
        BindButton(number, static_cast<void (OptionDialog::*)()>(handler));
    }

    const OptionDialogSpec& Spec() const { return spec_; }

  private:
    void FitToContents();
    void CmHelp();

    const OptionDialogSpec& spec_;
    bool finishing_ = false;
};

// Registers the library's XRC templates with wx, once.
void LoadDialogTemplates();

// Loads the template into the dialog, made with that parent; aborts on a template fault.
void LoadDialogTemplate(wxDialog* dialog, wxWindow* parent, const char* templateName);
// The control of a template by number; aborts when it is missing (a template fault).
wxWindow* FindControl(const wxWindow* dialog, int number);
// F1 as the dialogs take it: the popup help of the focused control, its number as context.
// Other keys go on.
void HandleHelpKey(wxKeyEvent& event);

// The number of a control of a template ("ID_1552" gives 1552); 0 for any other window.
int ControlNumber(const wxWindow* window);

}  // namespace kv::dialogs
