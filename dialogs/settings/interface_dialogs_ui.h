#pragma once

// "Fontes" (DlgKelvoraFonte): the five report fonts, each changed in the font chooser and
// written into the live record at once, and the RTF-tables switch, written when clicked; OK
// only saves, Annuler puts the fonts back, both broadcast WM_FONTS_CHANGED.
// "Interface" (DlgOptInterface): where the frame shows its bars; it stores only on OK (with
// the screen's work area as window rectangle), saves, and broadcasts nothing; the frame that
// opened it lays its bars out again through `stored`.

#include <functional>

#include "dialogs/common/option_dialog_ui.h"
#include "dialogs/settings/interface_forms.h"
#include "util/shared.h"

namespace kv::dialogs {

class DlgKelvoraFonte final : public OptionDialog {
  public:
    DlgKelvoraFonte(wxWindow* parent, Shared<OptionsRecord> holder);

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    // The fonts are in the record already: OK only saves.
    StoreResult StoreFields() override { return StoreResult::Stored(); }
    void CmApply() override;
    void ShowFonts();
    void ChangeFont(int k);
    void StoreRtfTablesFlag();

    FontsForm form_;
};

class DlgOptInterface final : public OptionDialog {
  public:
    // stored: runs once OK has stored the six bytes; may be empty.
    DlgOptInterface(wxWindow* parent, Shared<OptionsRecord> holder,
                    std::function<void()> stored = {});

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;

    InterfaceForm form_;
    std::function<void()> stored_;
};

}  // namespace kv::dialogs
