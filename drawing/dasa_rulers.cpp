// The calendar rulers of the dasa timeline.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/dasa_timeline.h"
#include "drawing/text_layout.h"
#include "platform/wx/wx_font.h"
#include "runtime/message_texts.h"

namespace kv {
namespace {

// Julian year in days. A decade cell is ten of them.
constexpr double kYearDays = 365.25;
constexpr double kDecadeDays = 3652.5;

// The nearest whole number, exact halves going down.
int RoundHalfDown(double value) {
    // ceil(value - 0.5): 2.5 gives 2, 2.6 gives 3, -1.5 gives -2.
    return static_cast<int>(std::ceil(value - 0.5));
}

// The age in whole years on 6 June of the year, and the date's text. False, the text still
// set, when that date cannot be read or the age is not a finite number.
bool AgeAtMidYear(int year, const DateTime& birth, TextString* dateText, int* age) {
    // For example "1990-06-06". It is set before parsing, so a caller still has it when parsing
    // fails.
    dateText->Format(u"%d-06-06", year);
    DateTime date;
    if (!date.SetFromText(*dateText)) return false;
    const double years = date.DaysSince(birth) / kYearDays;
    // Refusing ages beyond a million years keeps the conversion to int in range.
    if (!std::isfinite(years) || std::fabs(years) > 1e6) return false;
    *age = RoundHalfDown(years);
    return true;
}

std::vector<std::u16string> Lines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(u'\n', start);
        // With no newline left, npos takes the rest. Empty text gives one empty line, and a
        // trailing newline gives a final empty line.
        lines.push_back(text.substr(start, end == std::u16string::npos ? end : end - start));
        if (end == std::u16string::npos) return lines;
        start = end + 1;
    }
}

// A cell of a ruler, or a row of cells: its sides in whole units, its top and bottom.
struct CellBox {
    int left = 0;
    int right = 0;
    double top = 0.0;
    double bottom = 0.0;
};

// The text centred both ways in the cell, when its widest line fits the cell's width; with
// `wrap`, lines wider than the cell are first broken to its width. Lines that would stand
// outside the cell's height are left out, as a clipped format would.
void DrawCellText(Canvas& canvas, const std::u16string& text, const wxFont& font, uint32_t colour,
                  const CellBox& cell, bool wrap = false) {
    // The cell's whole-unit sides become doubles for the centring arithmetic.
    const double left = cell.left, right = cell.right, top = cell.top, bottom = cell.bottom;
    struct Line {
        TextString text;
        SizeD size;
    };
    std::vector<Line> lines;
    double width = 0.0, height = 0.0;
    for (const std::u16string& piece :
         wrap ? WrapText(canvas, text, font, right - left) : Lines(text)) {
        Line line{TextString(piece.c_str()), {}};
        line.size = canvas.MeasureText(line.text, font);
        width = std::max(width, line.size.width);
        height += line.size.height;
        lines.push_back(std::move(line));
    }
    // If even one line is wider than the cell, nothing is drawn. A word wider than the cell can
    // still be too wide after wrapping.
    if (width > right - left) return;
    // Text taller than the cell starts above its top. Lines falling outside are skipped, but y
    // still advances past them.
    double y = top + (bottom - top - height) / 2.0;
    for (const Line& line : lines) {
        if (y >= top && y + line.size.height <= bottom)
            canvas.DrawText(line.text, font, colour, left + (right - left - line.size.width) / 2.0,
                            y);
        y += line.size.height;
    }
}

// Cells of `unitDays` (`divisions` to a unit) from 1 January of the first start's year across
// the row's width, the span being the listed days; label(i, cellLeft, cellRight) draws the
// i-th cell's text.
template <typename Label>
bool DrawCells(Canvas& canvas, const Pen& pen, const CellBox& row, const DateTime& firstStart,
               double span, double unitDays, double divisions, Label&& label) {
    const auto [left, right, top, bottom] = row;
    if (!std::isfinite(span) || span <= 0.0 || right <= left || !firstStart.IsValid()) return false;
    const DateTime january(firstStart.GetYear(), 1, 1, 0, 0, 0.0);
    // w is the width of one unit. For example, 600 across a span of 7305 days with a 3652.5-day
    // decade gives w = 300.
    const double w = (right - left) * unitDays / span;
    // Cells start on 1 January of the first start's year, left of `left`. A start of 1 July puts
    // it about 181 / 3652.5 × 300 ≈ 14.9 units left of `left`.
    const double first = left - firstStart.DaysSince(january) / unitDays * w;
    const double step = w / divisions;
    // The negated comparison also refuses a NaN step.
    if (!std::isfinite(first) || !(step > 0.0)) return false;
    for (int i = 0;; ++i) {
        const double x = first + i * step;
        if (x >= right) break;
        // The first cell can begin left of the row, so its sides are clipped to the row and
        // truncated to whole units.
        const int cellLeft = std::max(static_cast<int>(x), left);
        const int cellRight = std::min(static_cast<int>(x + step), right);
        if (cellRight > cellLeft)
            canvas.DrawRectangle(pen, cellLeft, top, cellRight - cellLeft, bottom - top);
        // The label is called even when clipping left the cell no width and no rectangle was
        // drawn.
        label(i, cellLeft, cellRight);
    }
    return true;
}

}  // namespace

bool DrawDecadeRuler(Canvas& canvas, const Pen& pen, uint32_t textColour, const wxFont& font,
                     const wxRect& ruler, const DateTime& firstStart, const DateTime& lastEnd,
                     const DateTime& birth) {
    const double top = ruler.y, bottom = ruler.y + ruler.height;
    const int firstYear = firstStart.GetYear();
    return DrawCells(
        canvas, pen, {ruler.x, ruler.x + ruler.width, top, bottom}, firstStart,
        lastEnd.DaysSince(firstStart), kDecadeDays, 1.0, [&](int i, int cellLeft, int cellRight) {
            // Decade cell i begins in firstYear + 10i, counted from the first start's year, not
            // from birth.
            const int year = firstYear + 10 * i;
            TextString date;
            int age = 0;
            std::u16string text;
            if (AgeAtMidYear(year, birth, &date, &age)) {
                TextString t;
                // Four lines, such as "1990", "2000", "(12 old" and "22 old)".
                t.Format(u"%d\n%d\n(%d old\n%d old)", year, year + 10, age, age + 10);
                text = t.View();
            } else {
                // When the age cannot be found, the cell shows the mid-year date text instead.
                text = date.View();
            }
            DrawCellText(canvas, text, font, textColour, {cellLeft, cellRight, top, bottom});
        });
}

bool DrawYearMonthRuler(Canvas& canvas, const Pen& pen, uint32_t textColour, const wxFont& font,
                        const wxRect& ruler, const DateTime& firstStart, const DateTime& lastEnd,
                        const DateTime& birth) {
    const double h = ruler.height;
    const double top = ruler.y;
    // The middle and bottom are truncated to whole units, so the two rows meet on one line.
    const double middle = static_cast<int>(top + h / 2.0);
    const double bottom = static_cast<int>(top + h);
    const int left = ruler.x, right = ruler.x + ruler.width;
    const double span = lastEnd.DaysSince(firstStart);
    const int firstYear = firstStart.GetYear();
    const std::u16string years = LoadResString(kStrYears);

    const bool drawn = DrawCells(canvas, pen, {left, right, top, middle}, firstStart, span,
                                 kYearDays, 1.0, [&](int i, int cellLeft, int cellRight) {
                                     const int year = firstYear + i;
                                     TextString date;
                                     int age = 0;
                                     TextString text;
                                     if (AgeAtMidYear(year, birth, &date, &age))
                                         text.Format(u"%d (%d %s)", year, age, years.c_str());
                                     else
                                         text.Format(u"%d", year);
                                     DrawCellText(canvas, std::u16string(text.View()), font,
                                                  textColour, {cellLeft, cellRight, top, middle});
                                 });
    if (!drawn) return false;
    // Month row: twelve cells per year. i % 12 + 1 numbers them 1 to 12 from January, and their
    // text may wrap to the cell.
    return DrawCells(canvas, pen, {left, right, middle, bottom}, firstStart, span, kYearDays, 12.0,
                     [&](int i, int cellLeft, int cellRight) {
                         const std::u16string month(TextString(i % 12 + 1).View());
                         DrawCellText(canvas, month, font, textColour,
                                      {cellLeft, cellRight, middle, bottom}, true);
                     });
}

bool DrawDasaRulers(Canvas& canvas, const wxRect& ruler, const DasaPeriodList* periods,
                    const DateTime& birth, bool decades, const OptionsRecord* options) {
    // Needs a period list with at least one period and options. Otherwise nothing is drawn and
    // false is returned.
    if (!periods || !options || periods->GetCount() < 1) return false;
    const DateTime& firstStart = periods->GetAt(0)->start;
    // The span runs from the first period's start to the last period's end.
    const DateTime& lastEnd = periods->GetAt(periods->GetCount() - 1)->end;
    const Pen pen{options->colours.colours[ChartColours::kPen], 1.0};
    // The text colour comes from the global font setting, while the face and size come from the
    // information font.
    const uint32_t textColour =
        SystemColourToArgb(options->fonts.fonts[FontSettings::kGlobal].GetColour(), 0xFF);
    const FontSetting& information = options->fonts.fonts[FontSettings::kInformation];
    const wxFont font(
        wxFontInfo(information.GetPointSize())
            .FaceName(wxString::FromUTF8(platform::NearestFace(information.logFont))));
    return decades
               ? DrawDecadeRuler(canvas, pen, textColour, font, ruler, firstStart, lastEnd, birth)
               : DrawYearMonthRuler(canvas, pen, textColour, font, ruler, firstStart, lastEnd,
                                    birth);
}

}  // namespace kv
