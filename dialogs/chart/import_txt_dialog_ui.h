#pragma once

// "Importer fichier texte  ou répertoire cartes": a text file of exchange lines, or a folder of
// chart files, becomes chart files in a target folder, with a log; "&Importer" checks the
// fields and runs the import as a background job, the progress bar pulsing until it ends.

#include <memory>

#include "dialogs/chart/import_txt_form.h"
#include "dialogs/chart/job_dialog_ui.h"
#include "settings/options_record.h"
#include "util/shared.h"

class wxTimer;

namespace kv::dialogs {

class DlgImportTxt : public JobDialog {
  public:
    DlgImportTxt(wxWindow* parent, Shared<OptionsRecord> options, ThreadTable* threads);
    ~DlgImportTxt() override;

    ImportTxtFields ReadControls() const;
    // As the buttons run them.
    void CmImport();
    void CmBrowse(int edit);

  private:
    void JobEnded() override;
    void EvJobProgress(int percent, const char16_t* item) override;
    void SetText(int number, const TextString& text);

    Shared<OptionsRecord> options_;
    std::unique_ptr<wxTimer> marquee_;
};

}  // namespace kv::dialogs
