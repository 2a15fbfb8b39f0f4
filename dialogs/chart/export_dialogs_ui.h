#pragma once

// The export dialogs: the charts of a list of chart files go out, as a background job, either
// as exchange lines appended to a text file ("Exporter cartes vers fichier") or as rows of a
// database in one transaction ("Exporter carttes dans base de données"). Each job works on a
// snapshot of the dialog's fields and list taken when it starts; the list and its buttons
// stay usable meanwhile.

#include "dialogs/chart/job_dialog_ui.h"
#include "settings/options_record.h"
#include "util/shared.h"

class wxListBox;

namespace kv::dialogs {

// What tells the two export dialogs apart: their template, help page, the control numbers of
// the list, its buttons, the gauge and the status text, and the title of the add dialog.
struct ExportDialogSpec {
    const char* templateName;
    const char16_t* helpPage;
    int list;
    int add;
    int remove;
    int progress;
    int status;
    const char16_t* addTitle;
};

class ExportJobDialog : public JobDialog {
  public:
    wxListBox* List() const { return list_; }
    void CmAdd();
    void CmRemove();

  protected:
    ExportJobDialog(wxWindow* parent, const ExportDialogSpec& spec, ThreadTable* threads,
                    Shared<OptionsRecord> options);

    void JobEnded() override;
    void EvJobProgress(int percent, const char16_t* item) override;

    Shared<OptionsRecord> options_;

  private:
    const ExportDialogSpec& spec_;
    wxListBox* list_;
};

class dlg_export_txt : public ExportJobDialog {
  public:
    dlg_export_txt(wxWindow* parent, Shared<OptionsRecord> options, ThreadTable* threads);
    void CmExport();
    void CmBrowseFile();
};

class dlg_export_db : public ExportJobDialog {
  public:
    dlg_export_db(wxWindow* parent, Shared<OptionsRecord> options, ThreadTable* threads);
    void CmExport();
};

}  // namespace kv::dialogs
