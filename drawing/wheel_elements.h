#pragma once

// The wheel's elements that follow the bodies and houses of the charts: the fixed-star ring,
// the planet bands, the house cusps, the aspect lines and the Hindu aspect arrows. A ring or
// the cusps take the wheel's frame, the settings, the chart drawn and their own geometry
// (radii, flags, masks); the aspects take both charts with their radii and masks. The layouts
// (wheel_layouts.cpp) call them in their drawing order.

#include <cstdint>
#include <memory>

#include "drawing/hover_zones.h"
#include "drawing/wheel.h"
#include "util/shared.h"

namespace kv {

// Parts of a planet band.
enum BandFlag : uint8_t {
    kBandOuterCircle = 1,
    kBandInnerCircle = 4,
    kBandTicksInward = 8,    // at each body, inwards from the outer circle
    kBandTicksOutward = 16,  // at each body, outwards from the inner circle
};

// The masks that choose one chart's bodies and houses.
struct ChartMasks {
    int32_t shownBodies = 0;
    int32_t shownHouses = 0;
    int32_t aspectedBodies = 0;
    int32_t aspectedHouses = 0;

    static ChartMasks Of(const DisplaySettings& display, DisplaySettings::Chart chart);
};

// One chart as the aspects see it: its data (none when absent), the radius its points stand
// on, and its masks.
struct AspectChart {
    const WheelChartData* data = nullptr;
    double radius = 0.0;
    ChartMasks masks;
};

// With the display's star flag set, the stars whose draw flag is set, as dots of their spectral
// class's colour in four lanes across the ring, at their longitudes referred to the equinox of
// the UT date (zodiac other than sidereal) or of the zero date, with their azimuth and
// altitude at the chart's place and sidereal time. The dates are the dated chart's when one is
// given (the external chart), else the chart's. Drawn in two steps: PlaceStars computes the
// places into the stars' caches, then DrawPlacedStars only reads them (and may run on several
// threads at once).
void PlaceStars(const WheelSettings& settings, const WheelChartData& chart,
                const WheelChartData* dated, Shared<StarList> stars);
void DrawPlacedStars(const WheelFrame& frame, const WheelSettings& settings,
                     const WheelChartData& chart, const WheelChartData* dated, Ring ring,
                     const StarList* stars, HoverZoneList* zones);

// A planet band: its ring, its parts (BandFlag bits) and the mask of the bodies it shows.
struct PlanetBand {
    Ring ring;
    uint8_t flags = 0;
    int32_t shownBodies = 0;
};

// The band's circles and ticks by its flags, and a glyph per shown body of the chart in the
// zodiac of the settings, spread when the display decorates glyphs, styled by sign, motion
// and house, with its hover text (in the sidereal zodiac with qualities and strength).
void DrawPlanetRing(const WheelFrame& frame, const WheelSettings& settings,
                    const WheelChartData& chart, const PlanetBand& band, HoverZoneList* zones);

// The cusp arrows of one chart: from outer - depth to the rim at `outer`, numerals of the
// size, the colour, the mask of the houses shown.
struct CuspArrows {
    double outer = 0.0;
    double depth = 0.0;
    double numeralSize = 0.0;
    uint32_t colour = 0;
    int32_t shownHouses = 0;
};

// The shown cusps of the chart as arrows in the chart pen's width, the angles one unit wider,
// with their numerals (information face) outside the rim and a zone at each head.
void DrawHouseCusps(const WheelFrame& frame, const WheelSettings& settings,
                    const WheelChartData& chart, const CuspArrows& arrows, HoverZoneList* zones);

// The sets drawn are the display's aspect sets (DisplaySettings::AspectSet bits) of the kind,
// between bodies or between bodies and houses; the tables are those of the settings' zodiac.
// The Western aspect lines between bodies, within each chart and between the charts.
void DrawAspectLines(const WheelFrame& frame, const WheelSettings& settings,
                     const AspectChart& external, const AspectChart& internal,
                     Shared<const AspectList> aspects, HoverZoneList* zones);
// The Western aspect lines between bodies and house cusps.
void DrawCuspAspectLines(const WheelFrame& frame, const WheelSettings& settings,
                         const AspectChart& external, const AspectChart& internal,
                         Shared<const AspectList> aspects, HoverZoneList* zones);
// The Hindu aspects as arrows from the aspecting body towards the aspected body, or
// towards the aspected house cusp.
void DrawHinduAspectsOnBodies(const WheelFrame& frame, const WheelSettings& settings,
                              const AspectChart& external, const AspectChart& internal,
                              Shared<const HinduAspectList> hinduAspects, HoverZoneList* zones);
void DrawHinduAspectsOnHouses(const WheelFrame& frame, const WheelSettings& settings,
                              const AspectChart& external, const AspectChart& internal,
                              Shared<const HinduAspectList> hinduAspects, HoverZoneList* zones);

}  // namespace kv
