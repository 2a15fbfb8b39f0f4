#pragma once

// The wheel's elements that follow the zodiac rather than the bodies' places: the rings of the
// nakshatras, the signs and the graduations, the aspect circle with its body ticks, and the
// exaltation and debilitation marks. A ring is given by its outer radius and its width.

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

// The 27 nakshatras from longitude 0 of the drawn zodiac, each sector in its colour (or only
// outlined) with its lord's glyph and a zone naming and describing it.
void DrawNakshatraRing(const WheelFrame& frame, double outer, double width,
                       const NakshatraTable& nakshatras, const ChartColours& colours,
                       const PlanetSignStyleTable& styles, const PlanetHouseHaloTable& halos,
                       bool colourNakshatras, bool gradient, HoverZoneList* zones);

// The twelve signs, each sector in its colour (or only outlined), then the glyphs with a zone
// naming the sign and its rulers.
void DrawSignRing(const WheelFrame& frame, double outer, double width, uint8_t symbolFont,
                  bool colourSigns, bool gradient, const ChartColours& colours,
                  HoverZoneList* zones);

// A tick every 5 degrees, longer every 10 and across the ring every 30, each 30-degree sector
// filled in its sign's colour with the fill flag, else only outlined.
void DrawGraduationRing(const WheelFrame& frame, double outer, double width, bool fill,
                        const ChartColours& colours, bool gradient);

// The aspect circle and, for each shown body with a longitude, a tick inwards from it.
void DrawBodyTicks(const WheelFrame& frame, double radius, int tickLength, int32_t bodyMask,
                   const BodyPositionTable& bodies);

// For each body with a debilitation point: a triangle at the point, apex inwards, and one at
// the opposite point, apex outwards, both within `size` inside the radius.
void DrawExaltationMarks(const WheelFrame& frame, double radius, double size, const DateTime& date,
                         const ExaltationTable& exaltations, HoverZoneList* zones,
                         double halfWidthDegrees);

}  // namespace kv
