#include "drawing/printer.h"

#include <wx/print.h>
#include <wx/printdlg.h>

#include "drawing/print_page.h"
#include "platform/message_port.h"
#include "platform/wx/wx_owner.h"

namespace kv {
namespace {

// The resolution a printout is first laid out at, before a printer is chosen. Printouts lay
// out in physical sizes, so their pages hardly depend on it; printing lays them out again.
constexpr int kLayoutPixelsPerInch = 300;

}  // namespace

TImprimante::TImprimante() = default;

TImprimante::~TImprimante() {
    FreeSettingsCopy();
}

bool TImprimante::Print(wxWindow* parent, wxPrintout& printout, bool prompt) {
    // wx asks a printout for its pages before the print dialog, but gives it a page only after:
    // the printout is laid out on the page set-up's paper first, so that the dialog offers its
    // pages and selection, a printout without pages prints nothing, and one that cannot lay
    // itself out is a printing error before anything reaches the printer.
    const PrintoutPages pages =
        PreparePrintout(printout, pageSetup_.GetPrintData(), kLayoutPixelsPerInch);
    if (!pages.canBegin) {
        platform::ShowMessage(platform::OwnerOf(parent), u"Impossible de lancer l'impression.",
                              u"Erreur d'impression", platform::MessageIcon::Error);
        return false;
    }
    if (pages.maxPage < 1) return false;
    if (!testFile_.empty()) {
        return PrintToPdfFile(printout, pageSetup_.GetPrintData(), testFile_, kLayoutPixelsPerInch)
                   .printed > 0;
    }
    // The page set-up's print settings (paper, orientation, printer) are the ones printed with.
    printDialog_.SetPrintData(pageSetup_.GetPrintData());
    wxPrinter printer(&printDialog_);
    if (!printer.Print(parent, &printout, prompt)) return false;
    printDialog_ = printer.GetPrintDialogData();
    pageSetup_.SetPrintData(printDialog_.GetPrintData());
    return true;
}

bool TImprimante::Setup(wxWindow* parent) {
    wxPageSetupDialog dialog(parent, &pageSetup_);
    if (dialog.ShowModal() != wxID_OK) return false;
    pageSetup_ = dialog.GetPageSetupDialogData();
    printDialog_.SetPrintData(pageSetup_.GetPrintData());
    return true;
}

void TImprimante::SaveOrRestoreSettings(bool save) {
    if (save) {
        savedPageSetup_ = std::make_unique<wxPageSetupDialogData>(pageSetup_);
        savedPrintDialog_ = std::make_unique<wxPrintDialogData>(printDialog_);
        return;
    }
    if (!savedPageSetup_ || !savedPrintDialog_) return;
    pageSetup_ = *savedPageSetup_;
    printDialog_ = *savedPrintDialog_;
    FreeSettingsCopy();
}

void TImprimante::FreeSettingsCopy() {
    savedPageSetup_.reset();
    savedPrintDialog_.reset();
}

}  // namespace kv
