// The two wheel layouts: their rings from the rim inwards and their drawing orders.

#include <optional>

#include "drawing/chart_info_block.h"
#include "drawing/text_layout.h"
#include "drawing/wheel.h"
#include "drawing/wheel_elements.h"
#include "drawing/zodiac_rings.h"

namespace kv {
namespace {

// The steps both layouts take first and last: the placement with the information block, the
// rotation, the aspect-ratio scaling and the common pen; the world transform is reset at the
// end.
class WheelScope {
  public:
    // Placement gives the centre, the radius and an optional information block. The block is drawn
    // before the aspect-ratio scale is applied, so it is not stretched.
    WheelScope(Canvas& canvas, const RectD& target, const WheelSettings& settings,
               const WheelChartData& internal, const WheelChartData* external)
        : canvas_(canvas) {
        const WheelPlacement p = PlaceWheel(canvas, target, settings, internal, external);
        if (p.information)
            DrawChartInfoBlock(canvas, *p.information, settings.fonts,
                               settings.astrology.GetZodiac(), internal, external, true);
        const DisplaySettings& d = settings.display;
        // A ratio of 0 means no scaling; scaled_ records whether the destructor has to reset the
        // transform.
        if (d.aspectRatio != 0.0f) {
            canvas.ScaleTransform(d.aspectRatio, 1.0);
            scaled_ = true;
        }
        // The frame stores a pointer to pen_, so pen_ is set before the frame is built, and the
        // scope must outlive every use of the frame.
        pen_ = Pen{settings.colours.colours[ChartColours::kPen], settings.colours.penWidth};
        radius_ = p.radius;
        // A counter-clockwise display gives direction 1, anything else -1; the rotation depends on
        // the display, the zodiac and the internal chart.
        frame_.emplace(WheelFrame{canvas, &pen_, p.cx, p.cy, d.counterClockwise ? 1 : -1,
                                  WheelRotation(d, settings.astrology.GetZodiac(), internal)});
    }
    // ResetTransform runs only when a scale was applied here, and it resets the whole world
    // transform.
    ~WheelScope() {
        if (scaled_) canvas_.ResetTransform();
    }
    // Copying is deleted: a copied frame would still point at the original scope's pen.
    WheelScope(const WheelScope&) = delete;
    WheelScope& operator=(const WheelScope&) = delete;

    const WheelFrame& Frame() const { return *frame_; }
    double Radius() const { return radius_; }

  private:
    Canvas& canvas_;
    Pen pen_;
    // Filled in at the end of the constructor, once placement has given the centre; Frame()
    // dereferences it.
    std::optional<WheelFrame> frame_;
    double radius_ = 0.0;
    bool scaled_ = false;
};

// Marks at the sign ring's outer radius, a third of its width deep; without the ring just
// inside the stars.
void DrawMarks(const WheelFrame& f, const WheelSettings& s, const WheelChartData& chart,
               Ring signRing, double starWidth, double R, double halfWidthDegrees,
               HoverZoneList* zones) {
    // With exaltations off, nothing is drawn and no zones are added.
    if (!s.display.showExaltations) return;
    const bool signs = s.display.showSigns != 0;
    // With R = 320 and the single wheel's sign ring 40 wide, the marks are 40 / 3 ≈ 13.3 deep at
    // its outer edge. With signs hidden they are 320 / 32 = 10 deep at R - starWidth.
    DrawExaltationMarks(f, s, chart,
                        {signs ? signRing.outer : R - starWidth,
                         signs ? signRing.width / 3.0 : R / 32.0, halfWidthDegrees},
                        zones);
}

void DrawAspects(const WheelFrame& f, const WheelLists& lists, const WheelSettings& s,
                 const AspectChart& external, const AspectChart& internal, HoverZoneList* zones) {
    // All four share the zone list, so zones are added in this order, and later drawings paint
    // over earlier ones.
    DrawAspectLines(f, s, external, internal, lists.aspects, zones);
    DrawCuspAspectLines(f, s, external, internal, lists.aspects, zones);
    DrawHinduAspectsOnBodies(f, s, external, internal, lists.hinduAspects, zones);
    DrawHinduAspectsOnHouses(f, s, external, internal, lists.hinduAspects, zones);
}

// The cusps of a chart from `depth` inside the rim R to it, numerals of R / 28.
void DrawCusps(const WheelFrame& f, const WheelSettings& s, const WheelChartData& chart, double R,
               double depth, uint32_t colour, int32_t shownHouses, HoverZoneList* zones) {
    // Numerals are R / 28 in size; with R = 280 that is 10.
    DrawHouseCusps(f, s, chart, {R, depth, R / 28.0, colour, shownHouses}, zones);
}

}  // namespace

// Each hidden ring's width becomes 0, so the rings inside it move outwards and the aspect circle
// grows.
void DrawSingleWheel(Canvas& canvas, const RectD& target, const WheelLists& lists,
                     const WheelSettings& s, const WheelChartData& internal, HoverZoneList* zones) {
    WheelScope scope(canvas, target, s, internal, nullptr);
    const WheelFrame& f = scope.Frame();
    const DisplaySettings& d = s.display;
    const Zodiac zodiac = s.astrology.GetZodiac();
    // With R = 320 and every ring shown: stars 20, band 80, graduations 10, nakshatras 17.78 and
    // signs 40. That gives gradOuter 220, nakOuter 210, signOuter 192.22 and an aspect circle of
    // 152.22.
    const double R = scope.Radius();

    // From the rim inwards: stars, planets, graduations, nakshatras, signs, aspect circle.
    const double starWidth = d.showStars ? R / 16.0 : 0.0;
    const double band = R / 4.0;
    const double gradWidth = d.showGraduations ? R / 32.0 : 0.0;
    const double nakWidth = d.showNakshatras ? R / 18.0 : 0.0;
    const double signWidth = d.showSigns ? 3.0 * R / 24.0 : 0.0;
    const double gradOuter = R - starWidth - band;
    const double nakOuter = gradOuter - gradWidth;
    const double signOuter = nakOuter - nakWidth;
    const double aspectRadius = signOuter - signWidth;
    // One chart: its masks serve for both roles.
    const ChartMasks masks = ChartMasks::Of(d, DisplaySettings::kInternal);

    if (d.showStars)
        DrawPlacedStars(f, s, internal, nullptr, {R, starWidth}, lists.stars.get(), zones);
    DrawPlanetRing(f, s, internal,
                   {{R - starWidth, band}, kBandInnerCircle | kBandTicksOutward, masks.shownBodies},
                   zones);
    // Tick length is band / 10 truncated: 8 when R = 320.
    DrawBodyTicks(f, aspectRadius, static_cast<int>(band / 10.0), masks.shownBodies,
                  internal.Bodies(zodiac));
    if (d.showGraduations) DrawGraduationRing(f, s, {gradOuter, gradWidth});
    if (d.showSigns) DrawSignRing(f, s, {signOuter, signWidth}, zones);
    if (d.showNakshatras) DrawNakshatraRing(f, s, {nakOuter, nakWidth}, zones);
    DrawMarks(f, s, internal, {signOuter, signWidth}, starWidth, R, 2.4, zones);
    // The depth R - aspectRadius makes the cusps run from the aspect circle out to the rim.
    DrawCusps(f, s, internal, R, R - aspectRadius, s.colours.colours[ChartColours::kInternalHouses],
              masks.shownHouses, zones);
    // No external chart; the same radius and masks serve for both roles.
    DrawAspects(f, lists, s, AspectChart{nullptr, aspectRadius, masks},
                AspectChart{&internal, aspectRadius, masks}, zones);
}

void DrawDoubleWheel(Canvas& canvas, const RectD& target, const WheelLists& lists,
                     const WheelSettings& s, const WheelChartData& internal,
                     const WheelChartData* external, HoverZoneList* zones) {
    WheelScope scope(canvas, target, s, internal, external);
    const WheelFrame& f = scope.Frame();
    const DisplaySettings& d = s.display;
    const Zodiac zodiac = s.astrology.GetZodiac();
    // With R = 320, every ring shown and an external chart: stars 20, both bands 80, signs 26.67,
    // nakshatras 17.78 and graduations 10. That gives signOuter 220, nakOuter 193.33, gradOuter
    // 175.56, an aspect circle of 85.56 and an external radius of 220.
    const double R = scope.Radius();
    const bool outer = external != nullptr;

    // From the rim inwards: stars, external planets, signs, nakshatras, graduations, internal
    // planets, aspect circle.
    const double starWidth = d.showStars ? R / 16.0 : 0.0;
    const double band = R / 4.0;
    // Without an external chart the outer band takes no room, and externalRadius falls back to the
    // aspect circle.
    const double externalBand = outer ? band : 0.0;
    const double signWidth = d.showSigns ? R / 12.0 : 0.0;
    const double nakWidth = d.showNakshatras ? R / 18.0 : 0.0;
    const double gradWidth = d.showGraduations ? R / 32.0 : 0.0;
    const double signOuter = R - starWidth - externalBand;
    const double nakOuter = signOuter - signWidth;
    const double gradOuter = nakOuter - nakWidth;
    const double aspectRadius = gradOuter - gradWidth - band;
    const double externalRadius = outer ? R - starWidth - band : aspectRadius;
    const ChartMasks internalMasks = ChartMasks::Of(d, DisplaySettings::kInternal);
    const ChartMasks externalMasks = ChartMasks::Of(d, DisplaySettings::kExternal);

    if (d.showStars)
        DrawPlacedStars(f, s, internal, external, {R, starWidth}, lists.stars.get(), zones);
    if (d.showSigns) DrawSignRing(f, s, {signOuter, signWidth}, zones);
    if (d.showNakshatras) DrawNakshatraRing(f, s, {nakOuter, nakWidth}, zones);
    if (d.showGraduations) DrawGraduationRing(f, s, {gradOuter, gradWidth});
    // The marks are drawn over the sign, nakshatra and graduation rings drawn just before.
    DrawMarks(f, s, internal, {signOuter, signWidth}, starWidth, R, 2.5, zones);
    if (outer) {
        // Tropical: an inner circle and outward ticks only. Otherwise: an outer circle and ticks
        // both ways.
        const uint8_t flags = zodiac == Zodiac::kTropical
                                  ? kBandInnerCircle | kBandTicksOutward
                                  : kBandOuterCircle | kBandTicksInward | kBandTicksOutward;
        DrawPlanetRing(f, s, *external, {{R - starWidth, band}, flags, externalMasks.shownBodies},
                       zones);
    }
    // With signs or graduations shown, the internal band gets no outer circle; without them it
    // gets one too.
    const uint8_t innerFlags =
        d.showSigns || d.showGraduations
            ? kBandInnerCircle | kBandTicksInward | kBandTicksOutward
            : kBandOuterCircle | kBandInnerCircle | kBandTicksInward | kBandTicksOutward;
    // The internal band's outer edge is aspectRadius + band, which equals gradOuter - gradWidth.
    DrawPlanetRing(f, s, internal,
                   {{aspectRadius + band, band}, innerFlags, internalMasks.shownBodies}, zones);
    // The depth leaves out the external band. At R = 320 with every ring shown, cusps start at
    // 165.56 either way: on the aspect circle without an external chart, and at the internal
    // band's outer edge (aspect circle at 85.56) with one.
    DrawCusps(f, s, internal, R, band + signWidth + nakWidth + starWidth + gradWidth,
              s.colours.colours[ChartColours::kInternalHouses], internalMasks.shownHouses, zones);
    if (outer)
        DrawCusps(f, s, *external, R, band + starWidth,
                  s.colours.colours[ChartColours::kExternalHouses], externalMasks.shownHouses,
                  zones);
    // The external chart is null when absent; its masks and radius are passed anyway.
    DrawAspects(f, lists, s, AspectChart{outer ? external : nullptr, externalRadius, externalMasks},
                AspectChart{&internal, aspectRadius, internalMasks}, zones);
}

}  // namespace kv
