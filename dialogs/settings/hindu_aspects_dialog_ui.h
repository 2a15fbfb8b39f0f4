#pragma once

// "Aspects Hindous": the whole-sign aspects of ten bodies (hindu_aspects_form.h). A click on a
// cell selects it and shows its pens without changing its check; "&Valider" stores the cell
// with "&Est Aspect" and, when that is ticked, the four pens. OK writes hindus_aspects.ini.

#include <memory>

#include "dialogs/common/option_dialog_ui.h"
#include "dialogs/settings/hindu_aspects_form.h"
#include "util/shared.h"

class wxToggleButton;

namespace kv::dialogs {

class DlgAspectsHindous final : public OptionDialog {
  public:
    DlgAspectsHindous(wxWindow* parent, Shared<OptionsRecord> options,
                      Shared<HinduAspectList> aspects);

    // The cell with that control number; null for a number that is no cell's.
    wxToggleButton* Cell(int id) const;

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    // Cells are stored one at a time by "&Valider".
    StoreResult StoreFields() override { return StoreResult::Stored(); }
    // OK writes the Hindu aspects file; a failed write is shown and the dialog closes all the same.
    bool StoreOk() override;
    void CmApply() override { BroadcastSettingsChanged(); }

    void BuildGrid();
    void EnablePens(bool on);
    void SelectCell(wxToggleButton* cell);
    void ShowCell(int body, int offset);
    void StoreCell();

    HinduAspectsForm form_;
    // The control number of the cell last clicked; -1 until one is.
    int selected_ = -1;
};

}  // namespace kv::dialogs
