#pragma once

// "Ma ville" (DLG_2500): the home place of the options, typed or filled by the lookup in the
// reference-data files, the geocoding service or the two pickers. Boxes of refused fields are
// captioned "Mauvaise saisie."; the live record changes only on OK, so Annuler restores
// nothing, and no settings-changed message is sent.

#include "dialogs/common/option_dialog_ui.h"
#include "dialogs/settings/home_town_form.h"
#include "util/shared.h"

namespace kv::dialogs {

class DlgVotreVille final : public OptionDialog {
  public:
    DlgVotreVille(wxWindow* parent, Shared<OptionsRecord> holder);

    // The buttons' commands.
    void FindInFiles();
    void FindOnWeb();
    void ChooseCity();
    void ChooseDstPeriod();

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;
    HomeTownFields ReadFields() const;
    void WriteFields(const HomeTownFields& fields);
    // Writes the computer's offset into the offset edit (left as it is without one).
    void ShowComputerOffset();

    Shared<OptionsRecord> holder_;
    HomeTownForm form_;
};

}  // namespace kv::dialogs
