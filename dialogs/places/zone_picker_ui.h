#pragma once

// "Liste des fuseaux horaires": the modal picker of one daylight-saving period. ShowModal
// gives wxID_OK when a period was chosen; Result() then holds it.

#include "dialogs/common/chart_dialog_ui.h"
#include "dialogs/places/zone_picker_form.h"

namespace kv::dialogs {

class ZoneListCtrl;

class DlgListeZones : public ChartDialog {
  public:
    explicit DlgListeZones(wxWindow* parent);

    const DstCorrection& Result() const { return result_; }

    // The commands, as the buttons run them.
    void FillZoneList();
    void CmNextPage();
    void CmPreviousPage();
    void CmChoose();

  private:
    void CmBrowse();
    std::u16string TypedPath() const;
    void UpdatePageButtons();
    void ShowPage();

    ZonePickerForm form_;
    ZoneListCtrl* list_;
    DstCorrection result_;
};

}  // namespace kv::dialogs
