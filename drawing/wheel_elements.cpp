#include "drawing/wheel_elements.h"

namespace kv {

ChartMasks ChartMasks::Of(const DisplaySettings& display, DisplaySettings::Chart chart) {
    return {display.shownBodies[chart], display.shownHouses[chart], display.aspectedBodies[chart],
            display.aspectedHouses[chart]};
}

// The elements below are not drawn yet: the wheel calls them in place, and each will get a
// file of its own.

void DrawStarRing(const WheelFrame&, double, double, const DateTime&, const DateTime&,
                  const AngleValue&, const AngleValue&, const std::unique_ptr<StarList>*, bool,
                  uint8_t, const ChartColours&, HoverZoneList*) {}

void DrawPlanetRing(const WheelFrame&, double, double, uint8_t, HoverZoneList*, int32_t, bool,
                    const BodyPositionTable&, const HouseCuspTable&, bool, bool,
                    const HorizontalTable&, const ChartColours&, const PlanetSignStyleTable&,
                    const PlanetHouseHaloTable&, const QualityTable&, bool, const ShadbalaTable&) {}

void DrawHouseCusps(const WheelFrame&, double, double, double, double, uint32_t,
                    const HouseCuspTable&, const FontSettings&, bool, int32_t,
                    const HorizontalTable&, HoverZoneList*) {}

void DrawAspectLines(const WheelFrame&, const AspectChart&, const AspectChart&,
                     const std::unique_ptr<AspectList>*, int32_t, uint8_t, HoverZoneList*) {}

void DrawCuspAspectLines(const WheelFrame&, const AspectChart&, const AspectChart&,
                         const std::unique_ptr<AspectList>*, int32_t, bool, uint8_t,
                         HoverZoneList*) {}

void DrawHinduAspectsOnBodies(const WheelFrame&, const AspectChart&, const AspectChart&,
                              const std::unique_ptr<HinduAspectList>*, int32_t, uint8_t,
                              HoverZoneList*) {}

void DrawHinduAspectsOnHouses(const WheelFrame&, const AspectChart&, const AspectChart&,
                              const std::unique_ptr<HinduAspectList>*, int32_t, bool, uint8_t,
                              HoverZoneList*) {}

}  // namespace kv
