/*
 * Lets a wxPrintout lay out and print pages through cairo without a printer. CairoPageDCImpl puts
 * wx's graphics-context DC over a cairo context and answers size, millimetres and resolution from
 * the page's pixels, not from the surface. SetUpPrintoutPage hands such a DC and those metrics to
 * a printout; PreparePrintout runs the layout calls on a recording surface and keeps only the page
 * range, and PrintToPdfFile runs the page loop onto a PDF surface. Both detach the DC from the
 * printout before it leaves scope and destroy the cairo objects after it.
 */
#include "drawing/print_page.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/paper.h>
#include <wx/print.h>

namespace kv {
namespace {

// 25.4 millimetres to the inch, counted in tenths.
constexpr double kTenthsOfMmPerInch = 254.0;
// The screen resolution the printout is told, whatever the page's resolution.
constexpr int kScreenPixelsPerInch = 96;

class CairoPageDCImpl : public wxGCDCImpl {
  public:
    CairoPageDCImpl(wxDC* owner, cairo_t* cairo, wxSize pixels, int pixelsPerInch)
        : wxGCDCImpl(owner,
                     wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cairo)),
          pixels_(pixels),
          pixelsPerInch_(pixelsPerInch) {}

    // The page's pixel size as given, since a recording surface has no size of its own to ask.
    void DoGetSize(int* width, int* height) const override {
        if (width) *width = pixels_.x;
        if (height) *height = pixels_.y;
    }
    // Millimetres are truncated from pixels: A4 at 300 pixels an inch is 2480 pixels wide, and
    // 2480 × 25.4 / 300 = 209.97 is reported as 209.
    void DoGetSizeMM(int* width, int* height) const override {
        if (width) *width = static_cast<int>(pixels_.x * 25.4 / pixelsPerInch_);
        if (height) *height = static_cast<int>(pixels_.y * 25.4 / pixelsPerInch_);
    }
    wxSize GetPPI() const override { return wxSize(pixelsPerInch_, pixelsPerInch_); }

  private:
    wxSize pixels_;
    int pixelsPerInch_;
};

}  // namespace

CairoPageDC::CairoPageDC(cairo_t* cairo, wxSize pixels, int pixelsPerInch)
    : wxDC(new CairoPageDCImpl(this, cairo, pixels, pixelsPerInch)) {}

wxSize PaperSizeTenthsOfMm(const wxPrintData& data) {
    // Print settings naming no paper count as A4.
    const wxPaperSize paper = data.GetPaperId() == wxPAPER_NONE ? wxPAPER_A4 : data.GetPaperId();
    wxSize size = wxThePrintPaperDatabase ? wxThePrintPaperDatabase->GetSize(paper) : wxSize();
    // No paper database, or a size it does not know, also falls back to A4, 2100 by 2970 tenths.
    if (size.x <= 0 || size.y <= 0) size = wxSize(2100, 2970);
    if (data.GetOrientation() == wxLANDSCAPE) size = wxSize(size.y, size.x);
    return size;
}

void SetUpPrintoutPage(wxPrintout& printout, wxDC& dc, wxSize paperTenthsOfMm, int pixelsPerInch) {
    int width = 0, height = 0;
    dc.GetSize(&width, &height);
    printout.SetDC(&dc);
    printout.SetPPIScreen(kScreenPixelsPerInch, kScreenPixelsPerInch);
    printout.SetPPIPrinter(pixelsPerInch, pixelsPerInch);
    printout.SetPageSizePixels(width, height);
    // Integer division turns tenths into whole millimetres, e.g. 2970 into 297.
    printout.SetPageSizeMM(paperTenthsOfMm.x / 10, paperTenthsOfMm.y / 10);
    // The paper rectangle is the whole page, with no unprintable margin.
    printout.SetPaperRectPixels(wxRect(0, 0, width, height));
}

PrintoutPages PreparePrintout(wxPrintout& printout, const wxPrintData& data, int pixelsPerInch) {
    PrintoutPages pages;
    const wxSize paper = PaperSizeTenthsOfMm(data);
    // A4 at 300 gives 2100 / 254 × 300 = 2480.3 and 2970 / 254 × 300 = 3507.9, truncated to 2480
    // by 3507 pixels.
    const wxSize pixels(static_cast<int>(paper.x / kTenthsOfMmPerInch * pixelsPerInch),
                        static_cast<int>(paper.y / kTenthsOfMmPerInch * pixelsPerInch));
    // A recording surface keeps nothing that is drawn on it.
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cairo = cairo_create(surface);
    {
        CairoPageDC dc(cairo, pixels, pixelsPerInch);
        SetUpPrintoutPage(printout, dc, paper, pixelsPerInch);
        printout.OnPreparePrinting();
        printout.GetPageInfo(&pages.minPage, &pages.maxPage, &pages.fromPage, &pages.toPage);
        pages.canBegin = printout.OnBeginDocument(pages.minPage, pages.maxPage);
        // A document that begins is ended at once, as nothing is printed here.
        if (pages.canBegin) printout.OnEndDocument();
        // The printout must forget the DC before the DC is destroyed at the end of the block; the
        // printer resolution is cleared for the real printer to set.
        printout.SetDC(nullptr);
        printout.SetPPIPrinter(0, 0);
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return pages;
}

PrintRun PrintToPdfFile(wxPrintout& printout, const wxPrintData& data,
                        const std::filesystem::path& path, int pixelsPerInch, int first, int last) {
    PrintRun run;
    const wxSize paper = PaperSizeTenthsOfMm(data);
    const double inches[2] = {paper.x / kTenthsOfMmPerInch, paper.y / kTenthsOfMmPerInch};
    const wxSize pixels(static_cast<int>(inches[0] * pixelsPerInch),
                        static_cast<int>(inches[1] * pixelsPerInch));
    constexpr double kPointsPerInch = 72.0;
    cairo_surface_t* surface = cairo_pdf_surface_create(
        path.string().c_str(), inches[0] * kPointsPerInch, inches[1] * kPointsPerInch);
    cairo_t* cairo = cairo_create(surface);
    // The PDF page is in points, 72 an inch; scaling by 72 / pixelsPerInch (0.24 at 300) lets the
    // DC draw in page pixels.
    cairo_scale(cairo, kPointsPerInch / pixelsPerInch, kPointsPerInch / pixelsPerInch);
    {
        CairoPageDC dc(cairo, pixels, pixelsPerInch);
        SetUpPrintoutPage(printout, dc, paper, pixelsPerInch);
        printout.OnPreparePrinting();
        printout.GetPageInfo(&run.minPage, &run.maxPage, &run.fromPage, &run.toPage);
        // With no page nothing begins, printed stays 0, and the file is removed below.
        if (run.maxPage > 0) {
            // 0 for either end means the printout's own first or last page.
            if (first == 0) first = run.minPage;
            if (last == 0) last = run.maxPage;
            printout.OnBeginPrinting();
            run.begun = printout.OnBeginDocument(first, last);
            // The loop stops past last, at a page the printout does not have, or when OnPrintPage
            // fails; a failed page is neither shown nor counted.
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
    // Finishing writes the PDF out before the surface is released.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    std::error_code ignored;
    // A run without a printed page leaves no file; a failed removal is ignored.
    if (run.printed == 0) std::filesystem::remove(path, ignored);
    return run;
}

}  // namespace kv
