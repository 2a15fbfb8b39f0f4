#pragma once

// The text beside or above the wheel: the zodiac, then for each chart the person, the place,
// the birth dates in local time and in UT, the ayanamsa zero date and the house system; with
// an external chart also the time between the two charts and the transits that cancel one
// another.

#include <cstdint>

#include "drawing/canvas.h"
#include "drawing/wheel.h"
#include "settings/font_settings.h"

namespace kv {

// Lays the block out in the rectangle, in the information font, and gives back the rectangle
// with the height the text needs; the external chart's part only with one given. Draws only
// with `draw` set; otherwise it only measures.
RectD DrawChartInfoBlock(Canvas& canvas, const RectD& rect, const FontSettings& fonts,
                         Zodiac zodiac, const WheelChartData& internal,
                         const WheelChartData* external, bool draw);

}  // namespace kv
