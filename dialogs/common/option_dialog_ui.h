#pragma once

// The window half of the option dialog protocol, on the dialog kit (kit_dialog_ui.h). An
// option dialog is modeless, made from its XRC template "DLG_<template>" with the frame as
// parent, and works on the live options through its form (option_form.h):
//   - OK (wxID_OK) runs the kit's sequence: ValidateOk is StoreFields, a refused field shown;
//     StoreOk writes options.kvr (a failed write is shown, the dialog closes all the same);
//     CloseOk is Finish(wxID_OK). A dialog with another rule overrides the step it changes.
//   - the apply button: StoreFields; when stored, the settings-changed message is broadcast.
//   - Annuler, Escape and the close box: Finish(wxID_CANCEL).
//   - Finish(code): on Cancel the form's fields of the backup go back into the live record;
//     then the message is broadcast to every MDI child (sent, so each child has handled it when
//     the broadcast returns), and the window is destroyed, which frees the frame's slot.
//   - the help button: the dialog's page; F1: the popup help of the focused control.
// A refused field shows its box (caption "Erreur" unless the dialog names another), and gets the focus with its text selected.

#include <cstdint>

#include "dialogs/common/dialog_templates_ui.h"
#include "dialogs/common/option_form.h"
#include "dialogs/kit/kit_dialog_ui.h"

namespace kv::dialogs {

struct OptionDialogSpec {
    const char* templateName;  // the XRC object, "DLG_1550"
    int applyButton;           // control number; 0 for none
    int helpButton;            // control number; 0 for none
    const char16_t* helpPage;  // under html/dialogs/ of the main help file
    uint32_t message;          // the settings-changed message; 0 for none
    StringId fieldCaption = kStrError;  // the caption of a refused field's box
};

class OptionDialog : public KitDialog {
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

    bool ValidateOk() override;
    bool StoreOk() override;
    void CloseOk() override { Finish(wxID_OK); }
    virtual void CmApply();
    void Finish(int code);
    // Runs when the dialog closes, after the restore on Cancel and before the broadcast.
    virtual void BeforeBroadcast() {}
    void BroadcastSettingsChanged();

    // Stored; otherwise shows the field's box and selects the field. The result's `stored`.
    bool Report(const StoreResult& result);

    const OptionDialogSpec& Spec() const { return spec_; }

  private:
    void FitToContents();
    void CmHelp();

    const OptionDialogSpec& spec_;
    bool finishing_ = false;
};

}  // namespace kv::dialogs
