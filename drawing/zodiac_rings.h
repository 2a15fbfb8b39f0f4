#pragma once

// The wheel's elements that follow the zodiac rather than the bodies' places: the rings of the
// nakshatras, the signs and the graduations, the aspect circle with its body ticks, and the
// exaltation and debilitation marks. A ring is given by its outer radius and its width; the
// colours, fonts and flags are the settings'.

#include <cstdint>

#include "chart/body_tables.h"
#include "drawing/hover_zones.h"
#include "drawing/wheel.h"
#include "settings/chart_colours.h"
#include "settings/glyph_styles.h"
#include "settings/nakshatra_table.h"
#include "settings/options_parts.h"
#include "util/date_time.h"

namespace kv {

// The 27 nakshatras from longitude 0 of the drawn zodiac, each sector in its colour (with the
// display's nakshatra colouring, else only outlined) with its lord's glyph, of half the ring's
// width less 2, and a zone naming and describing it. A ring too narrow for the glyphs shows
// only its sectors, with no zone.
void DrawNakshatraRing(const WheelFrame& frame, const WheelSettings& settings, Ring ring,
                       HoverZoneList* zones);

// The twelve signs, each sector in its colour (with the display's sign colouring, else only
// outlined), then the glyphs in the display's sign font with a zone naming the sign and its
// rulers.
void DrawSignRing(const WheelFrame& frame, const WheelSettings& settings, Ring ring,
                  HoverZoneList* zones);

// A tick every 5 degrees, longer every 10 and across the ring every 30, each 30-degree sector
// filled in its sign's colour when the sign ring is not shown, else only outlined.
void DrawGraduationRing(const WheelFrame& frame, const WheelSettings& settings, Ring ring);

// The aspect circle and, for each shown body with a longitude, a tick inwards from it.
void DrawBodyTicks(const WheelFrame& frame, double radius, int tickLength, int32_t bodyMask,
                   const BodyPositionTable& bodies);

// Where the exaltation marks stand: within `size` inside `radius`, each halfWidthDegrees to
// either side of its point.
struct MarkRing {
    double radius = 0.0;
    double size = 0.0;
    double halfWidthDegrees = 0.0;
};

// For each body with a debilitation point at the chart's date (the UT date in the tropical
// zodiac, else the zero date): a triangle at the point, apex inwards, and one at the opposite
// point, apex outwards.
void DrawExaltationMarks(const WheelFrame& frame, const WheelSettings& settings,
                         const WheelChartData& chart, const MarkRing& marks, HoverZoneList* zones);

}  // namespace kv
