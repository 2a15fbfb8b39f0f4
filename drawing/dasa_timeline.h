#pragma once

// The Vimshottari periods of a chart as a timeline: a calendar ruler in the upper half of the
// target and, in the lower half, one row of bars per period level, each bar in its lord's
// colour with the lord's glyph and a hover zone giving its dates. Positions along the ruler
// follow time over the listed span; the bars follow the listed periods' summed lengths.

#include <wx/font.h>
#include <wx/gdicmn.h>

#include <cstdint>
#include <memory>

#include "chart/chart_dasa.h"
#include "chart/dasa_period.h"
#include "drawing/canvas.h"
#include "drawing/hover_zones.h"
#include "settings/options_record.h"
#include "util/date_time.h"
#include "util/shared.h"

namespace kv {

// The zoom factors of the timeline: a year with a year-and-month ruler and three rows of
// bars, or (any zoom above 1) a century with a decade ruler and two rows.
inline constexpr double kDasaYearZoom = 1.0;
inline constexpr double kDasaCenturyZoom = 100.0;

// Draws the timeline of the listed periods into the target. With a holder the view's
// hover-zone list is created or emptied before anything is drawn; without one no zone is
// recorded. A target narrower or lower than a twelfth of the screen's work area shows only
// a notice; otherwise nothing is drawn without a ChartDasa, a list, periods or options.
void DrawDasaTimeline(Canvas& canvas, const wxRect& target, const DasaPeriodList* periods,
                      const DateTime* birth, const ChartDasa* dasa, Shared<OptionsRecord> options,
                      Shared<HoverZoneList> zones, double zoom);

// True when the target is narrower or lower than a twelfth of the screen's work area.
bool TimelineTooSmall(const wxRect& target);

// The ruler over the span from the first period's start to the last one's end: decades, or
// years over months. False without periods or options, or when the span is not a finite
// positive number of days.
bool DrawDasaRulers(Canvas& canvas, const wxRect& ruler, const DasaPeriodList* periods,
                    const DateTime& birth, bool decades, const OptionsRecord* options);

// Cells of ten years, or of one year above cells of one month, from 1 January of the start's
// year; each cell is outlined with the pen and labelled with its years and the ages reached
// in them, when the label fits. False when the span is not a finite positive number of days
// or the rectangle has no width.
bool DrawDecadeRuler(Canvas& canvas, const Pen& pen, uint32_t textColour, const wxFont& font,
                     const wxRect& ruler, const DateTime& firstStart, const DateTime& lastEnd,
                     const DateTime& birth);
bool DrawYearMonthRuler(Canvas& canvas, const Pen& pen, uint32_t textColour, const wxFont& font,
                        const wxRect& ruler, const DateTime& firstStart, const DateTime& lastEnd,
                        const DateTime& birth);

// What the rows of bars show: a third level, and the lords' glyphs on the antar dasa row.
struct DasaRows {
    bool threeLevels = true;
    bool antarGlyphs = true;
};

// The rows of bars: level 0 (maha dasa), 1 (antar dasa) and, with threeLevels, 2. Each run
// of periods sharing a lord at a level is one bar, as wide as the run's share of the listed
// days; the bars of a row therefore fill its width. False without periods or options, or
// when the listed periods add up to no positive number of days.
bool DrawDasaLevels(Canvas& canvas, const wxRect& bars, const DasaPeriodList* periods,
                    const ChartDasa& dasa, DasaRows rows, const DateTime& birth,
                    const OptionsRecord* options, HoverZoneList* zones);

// One bar: its lord, its dates, and whether it shows the lord's glyph.
struct DasaBar {
    uint8_t lord = 0;
    DateTime start;
    DateTime end;
    bool glyph = true;
};

// The bar in the box, in the lord's colour, with the lord's glyph when asked and when there
// is room for it, and a hover zone around its centre giving its dates and the ages at them.
// False for a lord above 17 or without options.
bool DrawDasaBar(Canvas& canvas, const RectD& box, const DasaBar& bar, const DateTime& birth,
                 const OptionsRecord* options, HoverZoneList* zones);

}  // namespace kv
