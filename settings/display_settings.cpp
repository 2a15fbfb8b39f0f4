/*
 * Fills the wheel's display options with their defaults and compares two sets of them. SetDefaults
 * zeroes the whole block first, reserved bytes included, then sets each option that is not zero by
 * default. The constructor runs it, so every new object starts from those values.
 */
#include "settings/display_settings.h"

#include <cstring>

namespace kv {

void DisplaySettings::SetDefaults() {
    // Zeroing first leaves every field not set below at zero, the reserved bytes included.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    // -1 sets every bit of a 32-bit mask, so all bodies and cusps are shown, and all bodies take
    // part in aspects, in both charts.
    shownBodies[kExternal] = shownBodies[kInternal] = -1;
    shownHouses[kExternal] = shownHouses[kInternal] = -1;
    aspectedBodies[kExternal] = aspectedBodies[kInternal] = -1;
    aspectedHouses[kExternal] = 0;
    aspectedHouses[kInternal] = 585;  // houses I, IV, VII and X
    // 29 is 1 + 4 + 8 + 16, the sum of the four AspectSet bits.
    bodyAspectSets[kWestern] = 29;    // every set
    bodyAspectSets[kHindu] = 0;
    houseAspectSets[kWestern] = 29;
    houseAspectSets[kHindu] = 0;
    drawingType = kWheelDrawing;
    signGlyphFont = horizonHorizontal = counterClockwise = 1;
    zodiacOrigin = AngleValue(180.0, AngleUnit::Degrees);
    decoratedGlyphs = tooltips = showStars = 1;
    reservedValue = 10.0;
    showNakshatras = colourNakshatras = colourSigns = showInformation = showSigns =
        showExaltations = showGraduations = 1;
    smoothingMode = 4;
    useGradients = 0;
    aspectRatio = 1.0f;
}

bool DisplaySettings::Equals(const DisplaySettings& o) const {
    // Index 0 and 1 are both charts for the shown and aspected masks, and both kinds for the
    // aspect-set masks.
    for (int i = 0; i < 2; ++i) {
        if (shownBodies[i] != o.shownBodies[i] || shownHouses[i] != o.shownHouses[i] ||
            aspectedBodies[i] != o.aspectedBodies[i] || aspectedHouses[i] != o.aspectedHouses[i] ||
            bodyAspectSets[i] != o.bodyAspectSets[i] ||
            houseAspectSets[i] != o.houseAspectSets[i]) {
            return false;
        }
    }
    // Floating fields are compared exactly. Reserved bytes are not compared, so settings that
    // differ only there are equal.
    return drawingType == o.drawingType && signGlyphFont == o.signGlyphFont &&
           horizonHorizontal == o.horizonHorizontal && counterClockwise == o.counterClockwise &&
           zodiacOrigin == o.zodiacOrigin && decoratedGlyphs == o.decoratedGlyphs &&
           tooltips == o.tooltips && showStars == o.showStars && reservedValue == o.reservedValue &&
           showNakshatras == o.showNakshatras && colourNakshatras == o.colourNakshatras &&
           colourSigns == o.colourSigns && showInformation == o.showInformation &&
           showSigns == o.showSigns && showExaltations == o.showExaltations &&
           showGraduations == o.showGraduations && smoothingMode == o.smoothingMode &&
           useGradients == o.useGradients && aspectRatio == o.aspectRatio;
}

}  // namespace kv
