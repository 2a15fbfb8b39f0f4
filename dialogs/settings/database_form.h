#pragma once

// "Connexion base de données" without widgets: a private copy of the database settings, what
// the edits hold, OK's store into the live record and the connection test. The password goes
// only to the connection and, through the options file's save, to the credential store.

#include <string>

#include "dialogs/common/option_form.h"
#include "settings/options_parts.h"
#include "util/shared.h"

namespace kv::dialogs {

struct DatabaseFields {
    std::u16string dataSource, login, password;
    bool saveNewCharts = false;
    bool hostInChartId = false;
};

class DatabaseForm final : public OptionForm {
  public:
    // The private copy is taken from the live record now.
    explicit DatabaseForm(Shared<OptionsRecord> holder);

    DatabaseFields Fill() const;
    // Into the private copy (at most 99 units a text), then into the live record. Nothing is
    // checked: empty values are stored as they are.
    StoreResult Store(const DatabaseFields& fields);

  private:
    // The live record changes only on OK: Cancel has nothing to put back.
    void CopyEditedFields(const OptionsRecord&, OptionsRecord&) const override {}

    DatabaseSettings copy_;
};

// Connects with the typed values and disconnects at once; the failing step's diagnostics are
// shown, owned by `owner`. An empty data-source name fails without connecting.
[[nodiscard]] bool TestDatabaseConnection(const DatabaseFields& fields,
                                          platform::OwnerHandle owner);

}  // namespace kv::dialogs
