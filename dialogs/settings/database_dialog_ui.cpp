/*
 * Shows the database settings in three length-limited text edits and two check boxes, and reads
 * them back as one DatabaseFields for both OK and the connection test. SetupWindow fills the
 * controls from the form's private copy. StoreFields passes what ReadFields gathers to the form's
 * Store. CmTest tries a connection with the typed values under a busy cursor and reports the
 * outcome in a message box.
 */
#include "dialogs/settings/database_dialog_ui.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "dialogs/settings/control_numbers.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"

namespace kv::dialogs {
namespace {

using platform::FromWx;
using platform::ToWx;

constexpr OptionDialogSpec kDatabaseSpec{"DLG_21000", 0, control::kHelpButton, u"adlglogdb.htm", 0};
// The edits accept at most 99 characters, and ReadFields cuts to the same count, which is the
// form's 100-unit buffers less their terminator.
constexpr unsigned long kTextLimit = 99;

}  // namespace

DlgOptDb::DlgOptDb(wxWindow* parent, Shared<OptionsRecord> holder)
    : OptionDialog(parent, kDatabaseSpec), form_(holder) {
    BindButton(control::kTestConnection, &DlgOptDb::CmTest);
}

void DlgOptDb::SetupWindow() {
    const DatabaseFields fields = form_.Fill();
    const struct {
        int number;
        const std::u16string& text;
    } edits[] = {{control::kDataSource, fields.dataSource},
                 {control::kDatabaseLogin, fields.login},
                 {control::kDatabasePassword, fields.password}};
    // ChangeValue fills the edit without raising a text event.
    for (const auto& edit : edits) {
        Control<wxTextCtrl>(edit.number)->SetMaxLength(kTextLimit);
        Control<wxTextCtrl>(edit.number)->ChangeValue(ToWx(edit.text));
    }
    Control<wxCheckBox>(control::kSaveNewChartsToDatabase)->SetValue(fields.saveNewCharts);
    Control<wxCheckBox>(control::kHostInChartId)->SetValue(fields.hostInChartId);
}

DatabaseFields DlgOptDb::ReadFields() const {
    auto text = [this](int number) {
        return FieldText(FromWx(Control<wxTextCtrl>(number)->GetValue()), kTextLimit);
    };
    return {text(control::kDataSource), text(control::kDatabaseLogin), text(control::kDatabasePassword),
            Control<wxCheckBox>(control::kSaveNewChartsToDatabase)->GetValue(),
            Control<wxCheckBox>(control::kHostInChartId)->GetValue()};
}

StoreResult DlgOptDb::StoreFields() {
    return form_.Store(ReadFields());
}

void DlgOptDb::CmTest() {
    bool connected = false;
    {
        // The busy cursor's scope ends before the message box opens, so the box is not shown with
        // it.
        wxBusyCursor busy;
        connected = TestDatabaseConnection(ReadFields(), platform::OwnerOf(this));
    }
    if (connected) {
        // On success the same text serves as both title and message.
        ShowBox(platform::OwnerOf(this), kStrDatabaseConnected, kStrDatabaseConnected,
                platform::MessageIcon::Information);
    } else {
        ShowBox(platform::OwnerOf(this), kStrDatabaseConnectionFailed, kStrError,
                platform::MessageIcon::Warning);
    }
}

}  // namespace kv::dialogs
