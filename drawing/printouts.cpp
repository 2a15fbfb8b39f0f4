/*
 * Renders a view's chart wheel or dasa timeline as a single printed page. CanvasForPrintout wraps
 * the device context that the print framework hands the printout in a Canvas. Each printout's
 * OnPrintPage then draws across the full page rectangle from PageSize. Both printouts report pages
 * 1..1 through OnePage, so any range the print dialog asks for collapses to one page. They read
 * the view's charts, options and periods only when the page is drawn.
 */
#include "drawing/printouts.h"

#include <wx/dcprint.h>
#include <wx/graphics.h>
#include <wx/utils.h>

#include "drawing/dasa_timeline.h"

namespace kv {

std::unique_ptr<Canvas> CanvasForPrintout(wxPrintout& printout) {
    // Without a device context there is nothing to draw on, so no canvas is returned and
    // OnPrintPage fails the page.
    wxDC* dc = printout.GetDC();
    if (!dc) return nullptr;
    int ppiX = 0, ppiY = 0;
    // Only the vertical printer resolution is handed on, and only to the cairo canvas.
    printout.GetPPIPrinter(&ppiX, &ppiY);
    // A device context drawn through a graphics context (a page of a file) shares its cairo
    // context; a printer's gives its own.
    if (wxGraphicsContext* context = dc->GetGraphicsContext())
        return Canvas::ForCairo(static_cast<cairo_t*>(context->GetNativeContext()), ppiY);
    // A plain printer context without a graphics context gets its own canvas; any other kind of
    // context yields none.
    if (auto* printer = dynamic_cast<wxPrinterDC*>(dc)) return Canvas::ForPrinterDC(*printer);
    return nullptr;
}

namespace {

// The page's pixels, as a printer page's rectangle: the drawings fill it.
wxSize PageSize(const wxPrintout& printout) {
    // The size is in the printer's pixels, matching the device context's scale; for example, an A4
    // page at 300 ppi is about 2480 × 3508.
    int width = 0, height = 0;
    printout.GetPageSizePixels(&width, &height);
    return wxSize(width, height);
}

// Wheels and timelines are one page.
void OnePage(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
    *minPage = *maxPage = *selPageFrom = *selPageTo = 1;
}

}  // namespace

TPrintoutImprimeCarte::TPrintoutImprimeCarte(Shared<OptionsRecord> options,
                                             const ChartSource& charts, const WheelLists& lists,
                                             int internalIndex, int externalIndex)
    : wxPrintout(kPrintoutTitle),
      options_(options),
      charts_(charts),
      lists_(lists),
      internalIndex_(internalIndex),
      externalIndex_(externalIndex) {}

void TPrintoutImprimeCarte::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom,
                                        int* selPageTo) {
    OnePage(minPage, maxPage, selPageFrom, selPageTo);
}

bool TPrintoutImprimeCarte::OnPrintPage(int page) {
    // Pages other than the first, a missing options holder or a non-wheel drawing type all report
    // success with nothing drawn, which leaves a blank page rather than cancelling the print job.
    if (page != 1 || !options_ || options_->display.drawingType != DisplaySettings::kWheelDrawing)
        return true;
    wxBusyCursor wait;
    const std::unique_ptr<Canvas> canvas = CanvasForPrintout(*this);
    // Returning false makes the print framework abandon the job.
    if (!canvas) return false;
    const wxSize size = PageSize(*this);
    DrawChart(*canvas, RectD{0.0, 0.0, double(size.x), double(size.y)}, charts_, lists_,
              internalIndex_, externalIndex_, options_, nullptr);
    return true;
}

TPrintoutImprimeAstakavarga::TPrintoutImprimeAstakavarga(const DasaPeriodList* periods,
                                                         const DateTime& birth,
                                                         const ChartDasa* dasa, double zoom,
                                                         Shared<OptionsRecord> options)
    : wxPrintout(kPrintoutTitle),
      periods_(periods),
      birth_(birth),
      dasa_(dasa),
      zoom_(zoom),
      options_(options) {}

void TPrintoutImprimeAstakavarga::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom,
                                              int* selPageTo) {
    OnePage(minPage, maxPage, selPageFrom, selPageTo);
}

bool TPrintoutImprimeAstakavarga::OnPrintPage(int page) {
    // Unlike the wheel printout, there is no drawing-type check: any options holder lets page 1
    // draw.
    if (page != 1 || !options_) return true;
    wxBusyCursor wait;
    const std::unique_ptr<Canvas> canvas = CanvasForPrintout(*this);
    if (!canvas) return false;
    // The timeline gets an integer wxRect of the same page size, along with the zoom chosen in the
    // view.
    DrawDasaTimeline(*canvas, wxRect(wxPoint(0, 0), PageSize(*this)), periods_, &birth_, dasa_,
                     options_, nullptr, zoom_);
    return true;
}

}  // namespace kv
