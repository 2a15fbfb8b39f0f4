/*
 * Splits the target at half its height. The top half goes to the rulers and the bottom half to
 * DrawDasaLevels, after the hover zones are prepared and a target that is too small for the screen
 * is turned away. DrawDasaLevels groups consecutive periods that share a lord at each level into
 * runs and passes each run to DrawDasaBar. DrawDasaBar paints the bar and the lord's glyph, and
 * records a hover zone whose text BarZoneText builds from the bar's dates and the ages at them.
 */
#include "drawing/dasa_timeline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drawing/glyphs.h"
#include "drawing/text_layout.h"
#include "platform/system_values_port.h"
#include "runtime/message_texts.h"
#include "settings/chart_names.h"

namespace kv {
namespace {

constexpr double kYearDays = 365.25;
constexpr int kTooSmallDivisor = 12;

// Days of a listed period; one whose dates are not both valid counts for none.
double DaysOf(const DasaPeriod& period) {
    if (!period.start.IsValid() || !period.end.IsValid()) return 0.0;
    return period.end.DaysSince(period.start);
}

// An age in years with two decimals; "ERROR" when a date is undefined.
std::u16string AgeText(const DateTime& date, const DateTime& birth) {
    // Ages are divided by a year of 365.25 days, so 7,305 days after the birth gives 20.00.
    const double years = date.DaysSince(birth) / kYearDays;
    if (!std::isfinite(years)) return u"ERROR";
    return std::u16string(TextString(years, 2).View());
}

// The hover text is the start date and age, the kStrAgeTo word, then the end date and age, with
// the lord's name on a second line.
TextString BarZoneText(const DateTime& start, const DateTime& end, const DateTime& birth,
                       uint8_t lord) {
    std::u16string text(start.ToShortText().View());
    text += u" (" + AgeText(start, birth) + u" years old) ";
    text += LoadResString(kStrAgeTo);
    text += u" ";
    text += end.ToShortText().View();
    text += u" (" + AgeText(end, birth) + u" years old)\n";
    char16_t name[64] = {};
    BodyNameFrench(lord, name, 64, false);
    text += name;
    return TextString(text.c_str());
}

}  // namespace

bool TimelineTooSmall(const wxRect& target) {
    const platform::ScreenRect work = platform::GetSystemValuesPort().WorkArea();
    // Integer twelfths of the work area, each compared strictly: a 1280 x 1024 area gives 106 for
    // the width and 85 for the height.
    return target.width < (work.right - work.left) / kTooSmallDivisor ||
           target.height < (work.bottom - work.top) / kTooSmallDivisor;
}

void DrawDasaTimeline(Canvas& canvas, const wxRect& target, const DasaPeriodList* periods,
                      const DateTime* birth, const ChartDasa* dasa, Shared<OptionsRecord> options,
                      Shared<HoverZoneList> zones, double zoom) {
    // The zones are prepared before the size check, so a target that shows only the notice leaves
    // the zone list empty.
    HoverZoneList* list = PrepareHoverZones(zones);
    const OptionsRecord* record = options.get();
    // Any zoom above kDasaYearZoom gives the century view, which has decade rulers, two rows and
    // no antar glyphs.
    const bool century = zoom > kDasaYearZoom;

    if (TimelineTooSmall(target)) {
        // Across the top of the drawing, wherever the target stands in it.
        DrawTooSmallNotice(canvas, RectD{0.0, 0.0, double(target.width), double(target.height)},
                           record ? record->colours.colours[ChartColours::kPen] : Pen{}.colour);
        return;
    }
    if (!dasa) return;
    const DateTime born = birth ? *birth : DateTime();
    // Integer split: a target at y 0 with height 600 gives a ruler over rows 0 to 299 and bars
    // from row 300.
    const int middle = target.y + target.height / 2;
    const wxRect ruler(target.x, target.y, target.width, middle - target.y);
    const wxRect bars(target.x, middle, target.width, target.y + target.height - middle);
    DrawDasaRulers(canvas, ruler, periods, born, century, record);
    DrawDasaLevels(canvas, bars, periods, *dasa, DasaRows{!century, !century}, born, record, list);
}

bool DrawDasaLevels(Canvas& canvas, const wxRect& bars, const DasaPeriodList* periods,
                    const ChartDasa& dasa, DasaRows shown, const DateTime& birth,
                    const OptionsRecord* options, HoverZoneList* zones) {
    const auto [threeLevels, antarGlyphs] = shown;
    if (!periods || !options || periods->GetCount() < 1) return false;
    const int count = periods->GetCount();
    double total = 0.0;
    // Periods with an invalid date add nothing here, so a list made only of such periods returns
    // false below.
    for (int k = 0; k < count; ++k) total += DaysOf(*periods->GetAt(k));
    if (!std::isfinite(total) || total <= 0.0) return false;

    const double left = bars.x, right = bars.x + bars.width;
    const double top = bars.y + 1.0, bottom = bars.y + bars.height;
    const int rows = threeLevels ? 3 : 2;
    const double rowHeight = (bottom - top) / rows;
    for (int level = 0; level < rows; ++level) {
        const double y = top + level * rowHeight;
        // Rows 0 and 2 always carry glyphs; row 1 carries them only when antarGlyphs is set.
        const bool glyph = level != 1 || antarGlyphs;
        double x = left;
        // Runs of consecutive periods with one lord at this level; each becomes a bar.
        int runLast = 0;
        uint8_t runLord = periods->GetAt(0)->GetLord(level);
        double runDays = DaysOf(*periods->GetAt(0));
        // k runs one past the end of the list. The null period at k == count flushes the last run,
        // and the break comes after that final bar.
        for (int k = 1; k <= count; ++k) {
            const DasaPeriod* period = k < count ? periods->GetAt(k) : nullptr;
            if (period && period->GetLord(level) == runLord) {
                runDays += DaysOf(*period);
                runLast = k;
                continue;
            }
            DateTime start, end;
            // The bar's dates are the level's bounds for the run's last period.
            dasa.PeriodBounds(*periods->GetAt(runLast), level, &start, &end);
            // Each bar is its run's share of the listed days: 300 of 1,200 days in a 1,000-pixel
            // row is 250 pixels. Adding each width to x makes the row's last bar end at its right
            // edge.
            const double width = (right - left) * runDays / total;
            DrawDasaBar(canvas, RectD{x, y, width, rowHeight}, DasaBar{runLord, start, end, glyph},
                        birth, options, zones);
            x += width;
            if (!period) break;
            runLast = k;
            runLord = period->GetLord(level);
            runDays = DaysOf(*period);
        }
    }
    return true;
}

bool DrawDasaBar(Canvas& canvas, const RectD& box, const DasaBar& bar, const DateTime& birth,
                 const OptionsRecord* options, HoverZoneList* zones) {
    const auto [x, y, width, height] = box;
    const auto& [lord, start, end, glyph] = bar;
    if (lord >= kBodyTableSize || !options) return false;
    const uint32_t colour = options->glyphStyles.bodyColours[lord];
    if (width > 0.0 && height > 0.0) {
        canvas.FillRectangle(colour, x, y, width, height);
        canvas.DrawRectangle(Pen{colour, 1.0}, x, y, width, height);
    }
    // The glyph size is the smaller of a third of the height and half the width, less 2. A 100 x
    // 30 box gives 8 and an 8 x 30 box gives 2. A 100 x 3 box gives -1, and that, like NaN,
    // becomes 2.
    double size = std::min(height / 3.0, width / 2.0) - 2.0;
    if (!(size > 0.0)) size = 2.0;
    const double cx = x + width / 2.0, cy = y + height / 2.0;
    const PointD centre = canvas.WorldToPage({cx, cy});
    // A size of exactly 2 counts as too little room, so no glyph is drawn.
    if (size > 2.0 && glyph) {
        DrawPlanetGlyph(canvas,
                        {lord, static_cast<float>(cx), static_cast<float>(cy),
                         static_cast<float>(size), kNoSign, kNoHouse, false},
                        false, options->colours, options->glyphStyles, options->houseHalos);
    }
    // The zone is recorded even when the glyph is not. It is centred in page coordinates and takes
    // the glyph size as its radius.
    if (zones) {
        zones->Append(HoverZone(BarZoneText(start, end, birth, lord), static_cast<float>(centre.x),
                                static_cast<float>(centre.y), static_cast<float>(size)));
    }
    return true;
}

}  // namespace kv
