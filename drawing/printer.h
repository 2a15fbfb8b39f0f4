#pragma once

// The application's one printer: the print settings and the page set-up that every view's
// printout uses, with a snapshot that the page set-up command restores when its dialog is
// not confirmed.

#include <wx/cmndata.h>

#include <filesystem>
#include <memory>

class wxPrintout;
class wxWindow;

namespace kv {

class TImprimante {
  public:
    TImprimante();
    ~TImprimante();
    TImprimante(const TImprimante&) = delete;
    TImprimante& operator=(const TImprimante&) = delete;

    // Prints through the print dialog (without prompting, with the stored settings), with
    // wx's abort dialog, page loop, copies and collation. True when the printout was printed;
    // false when the dialog was cancelled or printing failed (wx reports the failure).
    // With a file set by PrintToFileForTesting, every page the printout offers goes into that
    // PDF file instead, without any dialog.
    bool Print(wxWindow* parent, wxPrintout& printout, bool prompt = true);
    // Tests only: the PDF file of the next prints; an empty path prints to the printer again.
    void PrintToFileForTesting(std::filesystem::path pdf) { testFile_ = std::move(pdf); }
    // The page set-up dialog; true, the choice kept, when it is confirmed.
    bool Setup(wxWindow* parent);

    // Paper, orientation, margins (in millimetres) and the printer's other settings.
    wxPageSetupDialogData& PageSetupData() { return pageSetup_; }
    const wxPageSetupDialogData& PageSetupData() const { return pageSetup_; }
    // The print dialog's page range, copies and collation, with the same print settings.
    wxPrintDialogData& PrintDialogData() { return printDialog_; }

    // With save set, snapshots both settings (a previous snapshot is replaced); otherwise
    // writes a snapshot back and frees it. Restoring without a snapshot changes nothing.
    void SaveOrRestoreSettings(bool save);
    void FreeSettingsCopy();
    bool HasSettingsCopy() const { return savedPageSetup_ != nullptr; }

  private:
    wxPageSetupDialogData pageSetup_;
    wxPrintDialogData printDialog_;
    std::unique_ptr<wxPageSetupDialogData> savedPageSetup_;
    std::unique_ptr<wxPrintDialogData> savedPrintDialog_;
    std::filesystem::path testFile_;
};

}  // namespace kv
