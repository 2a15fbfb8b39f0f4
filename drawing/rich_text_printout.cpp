// The printout of a report view's rich text, paginated by wx's rich-text printing.

#include <wx/richtext/richtextctrl.h>

#include "drawing/printouts.h"

namespace kv {
namespace {

// Tenths of a millimetre, as the rich-text printout takes its margins.
int TenthsOfMm(int millimetres) {
    return millimetres * 10;
}

// The first character of each page as the rich-text printout breaks the laid-out buffer into
// pages of the text rectangle: a line that would cross the rectangle's bottom begins a page
// (unless it is taller than a page), a hard page break always does, and a line taller than a
// page takes further pages that begin with it. Ends with the text's end.
std::vector<long> PageStartsOf(const wxRichTextBuffer& buffer, const wxRect& rect, long textEnd) {
    std::vector<long> starts{0};
    int yOffset = 0;
    long pageStart = 0;
    bool firstLine = true;
    for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext()) {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        if (!paragraph) continue;
        const wxRichTextLineVector& lines = paragraph->GetLines();
        for (size_t i = 0; i < lines.size(); ++i) {
            const wxRichTextLine* line = lines[i];
            const int lineHeight = line->GetSize().y;
            const int lineY = paragraph->GetPosition().y + line->GetPosition().y - yOffset;
            const bool hardBreak = i == 0 && paragraph->GetAttributes().HasPageBreak();
            if (lineY + lineHeight > rect.GetBottom() || hardBreak) {
                if (!firstLine && (hardBreak || lineHeight <= rect.height)) {
                    yOffset += lineY - rect.y;
                    pageStart = line->GetAbsoluteRange().GetStart();
                    starts.push_back(pageStart);
                }
                for (int left = lineHeight - rect.height; left >= 0; left -= rect.height) {
                    yOffset += rect.height;
                    starts.push_back(pageStart);
                }
            }
            firstLine = false;
        }
    }
    starts.push_back(textEnd);
    return starts;
}

}  // namespace

TPrintoutImprimeRTF::TPrintoutImprimeRTF(const TImprimante& printer, const wxRichTextCtrl& text)
    : wxRichTextPrintout(kPrintoutTitle),
      printer_(printer),
      text_(text),
      buffer_(std::make_unique<wxRichTextBuffer>(text.GetBuffer())),
      pageStarts_{0} {
    SetRichTextBuffer(buffer_.get());
}

TPrintoutImprimeRTF::~TPrintoutImprimeRTF() = default;

void TPrintoutImprimeRTF::OnPreparePrinting() {
    pageCount_ = 0;
    noRoom_ = false;
    pageStarts_.assign(1, 0);
    const long length = text_.GetLastPosition();
    if (length <= 0 || !GetDC()) return;

    const wxPageSetupDialogData& setup = printer_.PageSetupData();
    const wxPoint topLeft = setup.GetMarginTopLeft();
    const wxPoint bottomRight = setup.GetMarginBottomRight();
    SetMargins(TenthsOfMm(topLeft.y), TenthsOfMm(bottomRight.y), TenthsOfMm(topLeft.x),
               TenthsOfMm(bottomRight.x));
    // With no room left between the margins no page would ever take a character.
    wxRect text, header, footer;
    CalculateScaling(GetDC(), text, header, footer);
    if (text.width <= 0 || text.height <= 0) {
        noRoom_ = true;
        return;
    }
    wxRichTextPrintout::OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    wxRichTextPrintout::GetPageInfo(&minPage, &maxPage, &from, &to);
    pageCount_ = maxPage;
    pageStarts_ = PageStartsOf(*buffer_, text, length);
}

void TPrintoutImprimeRTF::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom,
                                      int* selPageTo) {
    *minPage = *maxPage = *selPageFrom = *selPageTo = 0;
    if (pageCount_ <= 0) return;
    *minPage = 1;
    *maxPage = pageCount_;
    long start = 0, end = 0;
    text_.GetSelection(&start, &end);
    int page = 1;
    if (start != end) {
        page = 0;
        for (int k = 1; k < static_cast<int>(pageStarts_.size()) && k <= pageCount_; ++k) {
            if (pageStarts_[k - 1] <= start && start <= pageStarts_[k]) {
                page = k;
                break;
            }
        }
    }
    *selPageFrom = page;
    *selPageTo = page < pageCount_ ? page + 1 : page;
}

bool TPrintoutImprimeRTF::HasPage(int page) {
    return page >= 1 && page <= pageCount_;
}

bool TPrintoutImprimeRTF::OnBeginDocument(int startPage, int endPage) {
    if (noRoom_) return false;
    return wxRichTextPrintout::OnBeginDocument(startPage, endPage);
}

}  // namespace kv
