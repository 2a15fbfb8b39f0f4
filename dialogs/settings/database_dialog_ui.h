#pragma once

// "Connexion base de données" (DLG_21000): the data source, login and password of the
// database export and its two switches. "&Tester" connects with the typed values and stores
// nothing; OK stores them and writes the options file. The password edit is masked.

#include "dialogs/common/option_dialog_ui.h"
#include "dialogs/settings/database_form.h"
#include "util/shared.h"

namespace kv::dialogs {

class DlgOptDb final : public OptionDialog {
  public:
    DlgOptDb(wxWindow* parent, Shared<OptionsRecord> holder);

    void CmTest();

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;
    DatabaseFields ReadFields() const;

    DatabaseForm form_;
};

}  // namespace kv::dialogs
