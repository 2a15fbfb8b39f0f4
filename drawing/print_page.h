#pragma once

// A printer page without a printer: a device context over a cairo context whose units are
// the pixels of a page of the given size and resolution. The printer lays printouts out on
// one before the print dialog; a PDF surface under it prints a printout into a file.

#include <wx/cmndata.h>
#include <wx/dc.h>

#include <filesystem>
#include <memory>

typedef struct _cairo cairo_t;
class wxPrintout;

namespace kv {

class CairoPageDC : public wxDC {
  public:
    // The cairo context must map the page's pixels (`pixels` at `pixelsPerInch`) onto its
    // surface; it must outlive the DC.
    CairoPageDC(cairo_t* cairo, wxSize pixels, int pixelsPerInch);
};

// The paper of the print settings in tenths of a millimetre, turned for landscape; A4 when
// the settings name none.
wxSize PaperSizeTenthsOfMm(const wxPrintData& data);

// Gives the printout the page of the print settings' paper at that resolution, as a printer
// would: its device context, resolutions and sizes.
void SetUpPrintoutPage(wxPrintout& printout, wxDC& dc, wxSize paperTenthsOfMm, int pixelsPerInch);

// The page range a prepared printout offers.
struct PrintoutPages {
    int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
    // False when the printout refused to begin its document: a printing error.
    bool canBegin = true;
};

// Lays the printout out on a page of the print settings' paper without printing anything:
// prepares it, reads its page range, and lets it begin and end its document. The printout keeps its
// layout (so a print dialog can offer its range) and forgets the page's resolution, which the real
// printer gives it again.
PrintoutPages PreparePrintout(wxPrintout& printout, const wxPrintData& data, int pixelsPerInch);

// What the print dialog would offer, and what was printed.
struct PrintRun {
    int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
    bool begun = false;  // the printout accepted the document
    int printed = 0;     // pages printed
};

// Prints pages `first` to `last` (0, 0: all the printout offers) into a PDF file whose pages
// are the print settings' paper, as wx's page loop prints them: prepare, page range, begin
// printing and document, then each page while the printout has it. A printout that offers no
// page prints nothing and makes no file.
PrintRun PrintToPdfFile(wxPrintout& printout, const wxPrintData& data,
                        const std::filesystem::path& path, int pixelsPerInch, int first = 0,
                        int last = 0);

}  // namespace kv
