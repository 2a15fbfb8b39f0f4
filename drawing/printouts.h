#pragma once

// The printouts of the views: the chart wheel, the dasa timeline and the rich text of the
// report views, each
// printed through the application's printer (TImprimante). Drawings go onto the page in the
// printer's pixels; font points are points of the printer.

#include <wx/print.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextprint.h>

#include <memory>
#include <vector>

#include "chart/chart_dasa.h"
#include "chart/dasa_period.h"
#include "drawing/canvas.h"
#include "drawing/chart_source.h"
#include "drawing/printer.h"
#include "drawing/wheel.h"
#include "settings/options_record.h"
#include "util/date_time.h"
#include "util/shared.h"

class wxRichTextCtrl;

namespace kv {

// The title every printout of the program carries.
inline constexpr char kPrintoutTitle[] = "Kelvora";

// A canvas on the printout's device context, in the printer's pixels; none without one.
std::unique_ptr<Canvas> CanvasForPrintout(wxPrintout& printout);

// The wheel of a view on one page, whatever range is asked for; drawn only when the options'
// drawing type is the wheel (0), otherwise the page stays empty.
class TPrintoutImprimeCarte : public wxPrintout {
  public:
    // The charts, the lists and the options holder must outlive the printout.
    TPrintoutImprimeCarte(Shared<OptionsRecord> options, const ChartSource& charts,
                          const WheelLists& lists, int internalIndex, int externalIndex);

    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    bool OnPrintPage(int page) override;

  private:
    Shared<OptionsRecord> options_;
    const ChartSource& charts_;
    WheelLists lists_;
    int internalIndex_;
    int externalIndex_;
};

// The timeline of a view on one page, whatever range is asked for.
class TPrintoutImprimeAstakavarga : public wxPrintout {
  public:
    // The view's list, ChartDasa and options holder must outlive the printout.
    TPrintoutImprimeAstakavarga(const DasaPeriodList* periods, const DateTime& birth,
                                const ChartDasa* dasa, double zoom, Shared<OptionsRecord> options);

    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    bool OnPrintPage(int page) override;

  private:
    const DasaPeriodList* periods_;
    DateTime birth_;
    const ChartDasa* dasa_;
    double zoom_;
    Shared<OptionsRecord> options_;
};

// The text of a report view, paginated with the printer's margins. A page-setup whose
// margins leave no room for text fails the printing instead of paginating forever.
class TPrintoutImprimeRTF : public wxRichTextPrintout {
  public:
    // Prints a copy of the control's text, taken now, so that laying it out for the printer
    // leaves the view alone; the selection is read from the control when printing starts.
    TPrintoutImprimeRTF(const TImprimante& printer, const wxRichTextCtrl& text);
    ~TPrintoutImprimeRTF() override;

    void OnPreparePrinting() override;
    // No text: no pages and no range. Otherwise pages 1 to the count, and the page of the
    // selection's start with the one after it (that page alone when it is the last).
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
    bool HasPage(int page) override;
    // False, so that printing stops as failed, when the margins leave no room for text.
    bool OnBeginDocument(int startPage, int endPage) override;

    int PageCount() const { return pageCount_; }
    // Element 0 is 0, element k the first character after page k.
    const std::vector<long>& PageStarts() const { return pageStarts_; }

  private:
    const TImprimante& printer_;
    const wxRichTextCtrl& text_;
    std::unique_ptr<wxRichTextBuffer> buffer_;
    int pageCount_ = 0;
    bool noRoom_ = false;
    std::vector<long> pageStarts_;
};

}  // namespace kv
