/*
 * Supplies the wx side of the option dialogs: templates loaded once from XRC, controls found by
 * their numbered names, and F1 routed to per-control help. OptionDialog turns OK, apply, Cancel
 * and the close box into calls to StoreFields, Report, Finish and the settings-changed broadcast.
 * Filling and storing are left to the subclass and its form. Finish is the one exit, and a flag
 * makes it run once per dialog.
 */
#include "dialogs/settings/option_dialog_ui.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <cstdlib>
#include <mutex>

#include "colourctl/colour_square_events.h"
#include "platform/window_message_port.h"
#include "platform/wx/wx_owner.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"

extern void InitDialogsXmlResource();

namespace kv::dialogs {

namespace {

// Stands in for a colour square when libtessil.so could not be loaded (that was reported at
// start-up): an empty frame that answers none of the square's events, so the dialog keeps the
// stored colours. The library puts its own handler first whenever it is loaded.
class StandInSquareHandler final : public wxXmlResourceHandler {
  public:
    // The frame is disabled, so it takes neither focus nor input; SetupWindow applies the
    // template's remaining properties to it.
    wxObject* DoCreateResource() override {
        auto* standIn = new wxWindow(m_parentAsWindow, GetID(), GetPosition(), GetSize(), wxBORDER_SIMPLE, GetName());
        standIn->Enable(false);
        SetupWindow(standIn);
        return standIn;
    }
    bool CanHandle(wxXmlNode* node) override { return IsOfClass(node, colour_square::kClassName); }
};

}  // namespace

void LoadDialogTemplates() {
    static std::once_flag once;
    std::call_once(once, [] {
        wxXmlResource::Get()->InitAllHandlers();
        // Registered once, together with the standard handlers, before the dialog resources are
        // initialised.
        wxXmlResource::Get()->AddHandler(new StandInSquareHandler);
        InitDialogsXmlResource();
    });
}

void LoadDialogTemplate(wxDialog* dialog, wxWindow* parent, const char* templateName) {
    LoadDialogTemplates();
    // A template that does not load ends the process rather than leaving a half-built dialog.
    if (!wxXmlResource::Get()->LoadDialog(dialog, parent, templateName)) std::abort();
}

wxWindow* FindControl(const wxWindow* dialog, int number) {
    wxWindow* window = dialog->FindWindow(control::Name(number));
    if (window == nullptr) std::abort();
    return window;
}

void HandleHelpKey(wxKeyEvent& event) {
    // Only a plain F1 is taken. Other keys, and F1 with a modifier, are skipped so that they go on
    // to their usual handling.
    if (event.GetKeyCode() != WXK_F1 || event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    const wxWindow* focused = wxWindow::FindFocus();
    const int number = ControlNumber(focused);
    // The control's number serves as both help arguments; a window without a number gives 0.
    ShowControlHelp(platform::OwnerOf(focused), number, number);
}

int ControlNumber(const wxWindow* window) {
    if (window == nullptr) return 0;
    const wxString name = window->GetName();
    long number = 0;
    // "ID_1552" gives 1552. A name without the prefix, or with text after it that ToLong rejects,
    // gives 0.
    if (!name.StartsWith("ID_") || !name.Mid(3).ToLong(&number)) return 0;
    return static_cast<int>(number);
}

OptionDialog::OptionDialog(wxWindow* parent, const OptionDialogSpec& spec) : spec_(spec) {
    LoadDialogTemplate(this, parent, spec.templateName);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CmOk(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(wxID_CANCEL); }, wxID_CANCEL);
    // The close box goes through Finish as well, so it restores and broadcasts just as Annuler
    // does.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Finish(wxID_CANCEL); });
    Bind(wxEVT_CHAR_HOOK, &HandleHelpKey);
    if (spec.applyButton != 0) BindButton(spec.applyButton, &OptionDialog::CmApply);
    if (spec.helpButton != 0) BindButton(spec.helpButton, &OptionDialog::CmHelp);
}

wxWindow* OptionDialog::ControlWindow(int number) const {
    return FindControl(this, number);
}

void OptionDialog::BindButton(int number, void (OptionDialog::*handler)()) {
    ControlWindow(number)->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
}

void OptionDialog::Open() {
    // SetupWindow runs first so that FitToContents measures the filled controls.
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
    // IncTo only grows the size: 400×300 with a fitting size of 420×280 becomes 420×300.
    size.IncTo(sizer->ComputeFittingWindowSize(this));
    if (size != GetSize()) {
        SetMinSize(size);
        SetSize(size);
    }
}

void OptionDialog::CmOk() {
    // A refused field keeps the dialog open. A failed options write does not, since
    // SaveOptionsAfterOk has already shown that failure.
    if (!Report(StoreFields())) return;
    if (const OptionsRecord* live = Form().Live()) {
        static_cast<void>(SaveOptionsAfterOk(platform::OwnerOf(this), *live));  // shown there
    }
    Finish(wxID_OK);
}

void OptionDialog::CmApply() {
    if (Report(StoreFields())) BroadcastSettingsChanged();
}

void OptionDialog::Finish(int code) {
    // A box shown while closing may let a second close through.
    if (finishing_) return;
    finishing_ = true;
    // Only Cancel restores; values stored by OK or apply stay.
    if (code == wxID_CANCEL) Form().RestoreBackup();
    BeforeBroadcast();
    BroadcastSettingsChanged();
    // A modal dialog hands the code back through ShowModal; a modeless one is destroyed.
    if (IsModal()) EndModal(code);
    else Destroy();
}

void OptionDialog::BroadcastSettingsChanged() {
    if (spec_.message != 0) platform::GetWindowMessagePort().Broadcast(spec_.message, 0, 0);
}

bool OptionDialog::Report(const StoreResult& result) {
    // A result that is not stored and carries no error returns false without any box.
    if (result.stored || !result.error) return result.stored;
    ShowBox(platform::OwnerOf(this), result.error->text, spec_.fieldCaption, platform::MessageIcon::Warning);
    wxWindow* field = ControlWindow(result.error->control);
    field->SetFocus();
    // Only a text control gets its text selected; other controls just take the focus.
    if (auto* text = dynamic_cast<wxTextCtrl*>(field)) text->SelectAll();
    return false;
}

void OptionDialog::CmHelp() {
    ShowDialogHelp(platform::OwnerOf(this), spec_.helpPage);
}

}  // namespace kv::dialogs
