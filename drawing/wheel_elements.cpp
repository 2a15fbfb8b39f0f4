/*
 * Builds one chart's masks from entry `chart` of each of the display's four mask arrays.
 */
#include "drawing/wheel_elements.h"

namespace kv {

ChartMasks ChartMasks::Of(const DisplaySettings& display, DisplaySettings::Chart chart) {
    return {display.shownBodies[chart], display.shownHouses[chart], display.aspectedBodies[chart],
            display.aspectedHouses[chart]};
}

}  // namespace kv
