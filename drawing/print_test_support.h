#pragma once

// Printing without a print dialog: a printout's pages run through wx's page loop onto a PDF
// file whose pages are the printer settings' paper, at a printer resolution.

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/print.h>

#include <filesystem>
#include <string>

#include "drawing/print_page.h"
#include "drawing/printer.h"

namespace kv::test {

// What the print dialog would offer, and what was printed.
struct PrintRun {
    int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
    bool begun = false;  // the printout accepted the document
    int printed = 0;     // pages printed
};

// The printout's pages `first` to `last` (0, 0: all it offers) into a PDF file, as wx's page
// loop prints them: prepare, page range, begin printing and document, then each page while
// the printout has it. A printout that offers no page prints nothing and makes no file.
inline PrintRun PrintToPdf(wxPrintout& printout, const TImprimante& printer,
                           const std::filesystem::path& path, int ppi, int first = 0,
                           int last = 0) {
    PrintRun run;
    const wxSize paper = PaperSizeTenthsOfMm(printer.PageSetupData().GetPrintData());
    const wxSize pixels(static_cast<int>(paper.x / 254.0 * ppi),
                        static_cast<int>(paper.y / 254.0 * ppi));
    cairo_surface_t* surface = cairo_pdf_surface_create(
        path.string().c_str(), paper.x / 254.0 * 72.0, paper.y / 254.0 * 72.0);
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, 72.0 / ppi, 72.0 / ppi);
    {
        CairoPageDC dc(cairo, pixels, ppi);
        SetUpPrintoutPage(printout, dc, paper, ppi);
        printout.OnPreparePrinting();
        printout.GetPageInfo(&run.minPage, &run.maxPage, &run.fromPage, &run.toPage);
        if (run.maxPage > 0) {
            if (first == 0) first = run.minPage;
            if (last == 0) last = run.maxPage;
            printout.OnBeginPrinting();
            run.begun = printout.OnBeginDocument(first, last);
            for (int page = first; run.begun && page <= last && printout.HasPage(page); ++page) {
                if (!printout.OnPrintPage(page)) break;
                cairo_show_page(cairo);
                ++run.printed;
            }
            if (run.begun) printout.OnEndDocument();
            printout.OnEndPrinting();
        }
        printout.SetDC(nullptr);
    }
    cairo_destroy(cairo);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    if (run.printed == 0) std::filesystem::remove(path);
    return run;
}

}  // namespace kv::test
