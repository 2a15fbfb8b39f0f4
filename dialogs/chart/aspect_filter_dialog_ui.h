#pragma once

// "Aspects sur maisons" and "Aspects sur planètes": the modeless dialogs that filter the
// aspects the wheels draw (aspect_filter_form.h). Every click stores the boxes into the live
// options and tells every MDI child that the drawing options changed. The chart tab
// ("Externe", "Interne") and the tradition tab ("Occidentale", "Hindou") choose which masks the
// shared boxes show. The save button, and Enter elsewhere than on a button, writes options.kvr
// without closing and makes the masks the ones to come back to; "Init" puts those back;
// Escape and the close box put them back and close.

#include <vector>

#include "dialogs/chart/aspect_filter_form.h"
#include "dialogs/common/option_dialog_ui.h"
#include "util/shared.h"

class wxNotebook;

namespace kv::dialogs {

class AspectFilterDialog : public OptionDialog {
  public:
    AspectFilterDialog(wxWindow* parent, Shared<OptionsRecord> options,
                       const AspectFilterSpec& spec, const OptionDialogSpec& dialogSpec);

    // OK: the boxes stored, options.kvr written, the children told; the dialog stays open.
    void CmSave() { CmOk(); }
    void CmInit();

  protected:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    StoreResult StoreFields() override;
    bool StoreOk() override;

  private:
    int ChartTab() const;
    int TraditionTab() const;
    std::vector<bool> Ticked(bool hideColumn) const;
    void Tick(bool hideColumn, const std::vector<bool>& ticked);
    void TickAll(bool hideColumn, bool ticked);

    void ReadAspectedMask();
    void ReadShownMask();
    void ReadAspectFlags();
    void WriteAspectedBoxes(bool fromBackup);
    void WriteShownBoxes(bool fromBackup);
    void WriteAspectFlagBoxes(bool fromBackup);

    AspectFilterForm form_;
    wxNotebook* chartTab_ = nullptr;
    wxNotebook* traditionTab_ = nullptr;
};

class DlgSelectionMaisonsAspectees final : public AspectFilterDialog {
  public:
    DlgSelectionMaisonsAspectees(wxWindow* parent, Shared<OptionsRecord> options);
};

class DlgSelectionPlanetesAspectees final : public AspectFilterDialog {
  public:
    DlgSelectionPlanetesAspectees(wxWindow* parent, Shared<OptionsRecord> options);
};

}  // namespace kv::dialogs
