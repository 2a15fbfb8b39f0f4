#pragma once

// "Aspects": the aspect definitions, edited in place (aspects_form.h). The list shows one row
// a definition, one column a tab-separated field of its line; the fields below show the
// selected one, and each valid change goes into it at once (the status line tells why a change
// is not taken). "&Tester" lets the views redraw; OK sorts and saves aspects.kvr.

#include <memory>
#include <string>

#include "dialogs/common/option_dialog_ui.h"
#include "dialogs/settings/aspects_form.h"
#include "util/shared.h"

class wxListCtrl;
class wxPanel;

namespace kv::dialogs {

class DlgAspects final : public OptionDialog {
  public:
    DlgAspects(wxWindow* parent, Shared<OptionsRecord> options, Shared<AspectList> aspects);

    // The line of a row, its columns joined by tabs.
    std::u16string LineAt(int row) const;

  private:
    OptionForm& Form() override { return form_; }
    void SetupWindow() override;
    // The fields reach the list as they change.
    StoreResult StoreFields() override { return StoreResult::Stored(); }
    // OK writes the aspect list; a failed write is shown and the dialog closes all the same.
    bool StoreOk() override;
    void CmApply() override { BroadcastSettingsChanged(); }

    void FillList();
    void SetLine(int row, const std::u16string& line);
    int Selected() const;
    void Select(int row);
    void ShowSelected();
    AspectsForm::Fields ReadControls() const;
    void ApplyFields();
    void CmAdd();
    void CmDelete();
    void PaintSample();

    AspectsForm form_;
    wxListCtrl* list_;
    wxPanel* sample_;
    // Set while a definition is written into the fields: their notices store nothing.
    bool loading_ = false;
};

}  // namespace kv::dialogs
