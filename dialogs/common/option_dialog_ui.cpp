/*
 * Runs an option dialog described by its spec. OK validates and stores, while Cancel and the close
 * box restore the backup. Apply stores and broadcasts without closing. Either way the dialog ends
 * through Finish, which broadcasts the spec's message and then ends the modal loop or destroys a
 * modeless window.
 */
#include "dialogs/common/option_dialog_ui.h"

#include <wx/sizer.h>

#include "platform/window_message_port.h"
#include "platform/wx/wx_owner.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"

namespace kv::dialogs {

OptionDialog::OptionDialog(wxWindow* parent, const OptionDialogSpec& spec)
    : KitDialog(parent, spec.templateName, &LoadDialogTemplates), spec_(spec) {
    // Cancel and the close box take the same path, so both restore the backup.
    BindButton(wxID_OK, [this] { CmOk(); });
    BindButton(wxID_CANCEL, [this] { Finish(wxID_CANCEL); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Finish(wxID_CANCEL); });
    if (spec.applyButton != 0) BindButton(spec.applyButton, &OptionDialog::CmApply);
    if (spec.helpButton != 0) BindButton(spec.helpButton, &OptionDialog::CmHelp);
}

void OptionDialog::Open() {
    SetupWindow();
    FitToContents();
    Show();
}

int OptionDialog::RunModal() {
    SetupWindow();
    FitToContents();
    return ShowModal();
}

// The lists SetupWindow fills may need more room than the template had: the window grows
// before it shows, so that no control is ever laid out below its size.
void OptionDialog::FitToContents() {
    wxSizer* sizer = GetSizer();
    if (sizer == nullptr) return;
    wxSize size = GetSize();
    size.IncTo(sizer->ComputeFittingWindowSize(this));
    if (size != GetSize()) {
        SetMinSize(size);
        SetSize(size);
    }
}

bool OptionDialog::ValidateOk() {
    return Report(StoreFields());
}

bool OptionDialog::StoreOk() {
    // Only a form with a live record is saved; a save failure has already been shown and does not
    // keep the dialog open.
    if (const OptionsRecord* live = Form().Live()) {
        static_cast<void>(SaveOptionsAfterOk(platform::OwnerOf(this), *live));  // shown there
    }
    return true;
}

void OptionDialog::CmApply() {
    if (Report(StoreFields())) BroadcastSettingsChanged();
}

void OptionDialog::Finish(int code) {
    // A box shown while closing may let a second close through.
    if (finishing_) return;
    finishing_ = true;
    // The backup comes back before the broadcast, so the windows redraw with the restored options.
    if (code == wxID_CANCEL) Form().RestoreBackup();
    BeforeBroadcast();
    BroadcastSettingsChanged();
    if (IsModal()) EndModal(code);
    else Destroy();
}

void OptionDialog::BroadcastSettingsChanged() {
    if (spec_.message != 0) platform::GetWindowMessagePort().Broadcast(spec_.message, 0, 0);
}

bool OptionDialog::Report(const StoreResult& result) {
    // A failure without an error returns false with no box shown.
    if (result.stored || !result.error) return result.stored;
    ReportField(result.error->text, result.error->control, spec_.fieldCaption);
    return false;
}

void OptionDialog::CmHelp() {
    ShowDialogHelp(platform::OwnerOf(this), spec_.helpPage);
}

}  // namespace kv::dialogs
