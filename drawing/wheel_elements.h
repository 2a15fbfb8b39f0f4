#pragma once

// The wheel's elements that follow the bodies and houses of the charts: the fixed-star ring,
// the planet bands, the house cusps, the aspect lines and the Hindu aspect arrows. The layouts
// (wheel_layouts.cpp) call them in their drawing order with the radii, flags and masks of
// each layout.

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

// The stars whose draw flag is set, as dots of their spectral class's colour in four lanes
// across the ring, at their longitudes referred to the equinox of the UT date (zodiac other
// than 0) or of the zero date, with their azimuth and altitude at the chart's place.
void DrawStarRing(const WheelFrame& frame, double outer, double width, const DateTime& dateUt,
                  const DateTime& zeroDate, const AngleValue& siderealTime,
                  const AngleValue& latitude, Shared<StarList> stars, bool showStars, Zodiac zodiac,
                  const ChartColours& colours, HoverZoneList* zones);

// A planet band of outer radius `outer`: its circles and ticks by the band flags, and a glyph
// per shown body, spread when asked, styled by sign, motion and house, with its hover text.
void DrawPlanetRing(const WheelFrame& frame, double outer, double width, uint8_t bandFlags,
                    HoverZoneList* zones, int32_t shownBodies, bool nicePlacement,
                    const BodyPositionTable& bodies, const HouseCuspTable& cusps,
                    bool sameDirection, bool housesCentred, const HorizontalTable& horizontal,
                    const ChartColours& colours, const PlanetSignStyleTable& styles,
                    const PlanetHouseHaloTable& halos, const QualityTable& qualities, bool sidereal,
                    const ShadbalaTable& shadbala);

// The shown cusps as arrows from outer - depth to the rim, the angles one unit wider, with
// their numerals outside the rim and a zone at each head.
void DrawHouseCusps(const WheelFrame& frame, double outer, double depth, double numeralSize,
                    double penWidth, uint32_t colour, const HouseCuspTable& cusps,
                    const FontSettings& fonts, bool sameDirection, int32_t shownHouses,
                    const HorizontalTable& horizontal, HoverZoneList* zones);

// Set masks: DisplaySettings::AspectSet bits. Zodiac 0 takes the sidereal tables.
// The Western aspect lines between bodies, within each chart and between the charts.
void DrawAspectLines(const WheelFrame& frame, const AspectChart& external,
                     const AspectChart& internal, Shared<const AspectList> aspects, int32_t setMask,
                     Zodiac zodiac, HoverZoneList* zones);
// The Western aspect lines between bodies and house cusps.
void DrawCuspAspectLines(const WheelFrame& frame, const AspectChart& external,
                         const AspectChart& internal, Shared<const AspectList> aspects,
                         int32_t setMask, bool sameDirection, Zodiac zodiac, HoverZoneList* zones);
// The Hindu aspects as arrows from the aspecting body towards the aspected body, or
// towards the aspected house cusp.
void DrawHinduAspectsOnBodies(const WheelFrame& frame, const AspectChart& external,
                              const AspectChart& internal,
                              Shared<const HinduAspectList> hinduAspects, int32_t setMask,
                              Zodiac zodiac, HoverZoneList* zones);
void DrawHinduAspectsOnHouses(const WheelFrame& frame, const AspectChart& external,
                              const AspectChart& internal,
                              Shared<const HinduAspectList> hinduAspects, int32_t setMask,
                              bool sameDirection, Zodiac zodiac, HoverZoneList* zones);

}  // namespace kv
