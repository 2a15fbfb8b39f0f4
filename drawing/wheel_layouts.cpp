// The two wheel layouts: their rings from the rim inwards and their drawing orders.

#include <optional>

#include "drawing/chart_info_block.h"
#include "drawing/text_layout.h"
#include "drawing/wheel.h"
#include "drawing/wheel_elements.h"
#include "drawing/zodiac_rings.h"

namespace kv {
namespace {

// The steps both layouts take first and last: the size test, the placement with the
// information block, the rotation, the aspect-ratio scaling and the common pen; the world
// transform is reset at the end.
class WheelScope {
  public:
    WheelScope(Canvas& canvas, const RectD& target, const WheelSettings& settings,
               const WheelChartData& internal, const WheelChartData* external, bool externalPresent)
        : canvas_(canvas) {
        if (TargetTooSmall(target)) {
            DrawTooSmallNotice(canvas, target, settings.colours.colours[ChartColours::kPen]);
            return;
        }
        const WheelPlacement p =
            PlaceWheel(canvas, target, settings, internal, external, externalPresent);
        if (p.information)
            DrawChartInfoBlock(canvas, *p.information, settings.fonts,
                               settings.astrology.GetZodiac(), internal, external, externalPresent,
                               true);
        const DisplaySettings& d = settings.display;
        if (d.aspectRatio != 0.0f) {
            canvas.ScaleTransform(d.aspectRatio, 1.0);
            scaled_ = true;
        }
        pen_ = Pen{settings.colours.colours[ChartColours::kPen], settings.colours.penWidth};
        radius_ = p.radius;
        frame_.emplace(WheelFrame{canvas, &pen_, p.cx, p.cy, d.counterClockwise ? 1 : -1,
                                  WheelRotation(d, settings.astrology.GetZodiac(), internal)});
    }
    ~WheelScope() {
        if (scaled_) canvas_.ResetTransform();
    }
    WheelScope(const WheelScope&) = delete;
    WheelScope& operator=(const WheelScope&) = delete;

    // None when the target is too small for a wheel.
    const WheelFrame* Frame() const { return frame_ ? &*frame_ : nullptr; }
    double Radius() const { return radius_; }

  private:
    Canvas& canvas_;
    Pen pen_;
    std::optional<WheelFrame> frame_;
    double radius_ = 0.0;
    bool scaled_ = false;
};

// Marks at the sign ring's outer radius, a third of its width deep; without the ring just
// inside the stars.
void DrawMarks(const WheelFrame& f, const WheelSettings& s, const WheelChartData& chart,
               double signOuter, double signWidth, double starWidth, double R,
               double halfWidthDegrees, HoverZoneList* zones) {
    if (!s.display.showExaltations) return;
    const bool signs = s.display.showSigns != 0;
    const DateTime& date =
        s.astrology.GetZodiac() == Zodiac::kTropical ? chart.dateUt : chart.zeroDate;
    DrawExaltationMarks(f, signs ? signOuter : R - starWidth, signs ? signWidth / 3.0 : R / 32.0,
                        date, s.exaltations, zones, halfWidthDegrees);
}

void DrawAspects(const WheelFrame& f, const WheelLists& lists, const WheelSettings& s,
                 const AspectChart& external, const AspectChart& internal, HoverZoneList* zones) {
    const DisplaySettings& d = s.display;
    const Zodiac zodiac = s.astrology.GetZodiac();
    const bool same = s.astrology.signsAndHousesSameDirection != 0;
    DrawAspectLines(f, external, internal, lists.aspects,
                    d.bodyAspectSets[DisplaySettings::kWestern], zodiac, zones);
    DrawCuspAspectLines(f, external, internal, lists.aspects,
                        d.houseAspectSets[DisplaySettings::kWestern], same, zodiac, zones);
    DrawHinduAspectsOnBodies(f, external, internal, lists.hinduAspects,
                             d.bodyAspectSets[DisplaySettings::kHindu], zodiac, zones);
    DrawHinduAspectsOnHouses(f, external, internal, lists.hinduAspects,
                             d.houseAspectSets[DisplaySettings::kHindu], same, zodiac, zones);
}

void DrawBand(const WheelFrame& f, const WheelSettings& s, const WheelChartData& chart,
              double outer, double width, uint8_t flags, int32_t shownBodies,
              HoverZoneList* zones) {
    const Zodiac zodiac = s.astrology.GetZodiac();
    DrawPlanetRing(f, outer, width, flags, zones, shownBodies, s.display.decoratedGlyphs != 0,
                   chart.Bodies(zodiac), chart.Cusps(zodiac),
                   s.astrology.signsAndHousesSameDirection != 0,
                   s.astrology.housesCentredOnCusp != 0, chart.horizontal, s.colours, s.glyphStyles,
                   s.houseHalos, chart.qualities, zodiac == Zodiac::kSidereal, chart.shadbala);
}

void DrawCusps(const WheelFrame& f, const WheelSettings& s, const WheelChartData& chart, double R,
               double depth, uint32_t colour, int32_t shownHouses, HoverZoneList* zones) {
    DrawHouseCusps(f, R, depth, R / 28.0, s.colours.penWidth, colour,
                   chart.Cusps(s.astrology.GetZodiac()), s.fonts,
                   s.astrology.signsAndHousesSameDirection != 0, shownHouses, chart.horizontal,
                   zones);
}

}  // namespace

void DrawSingleWheel(Canvas& canvas, const RectD& target, const WheelLists& lists,
                     const WheelSettings& s, const WheelChartData& internal, HoverZoneList* zones) {
    WheelScope scope(canvas, target, s, internal, nullptr, false);
    const WheelFrame* frame = scope.Frame();
    if (!frame) return;
    const WheelFrame& f = *frame;
    const DisplaySettings& d = s.display;
    const Zodiac zodiac = s.astrology.GetZodiac();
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
        DrawStarRing(f, R, starWidth, internal.dateUt, internal.zeroDate, internal.siderealTime,
                     internal.place.GetLatitude(), lists.stars, true, zodiac, s.colours, zones);
    DrawBand(f, s, internal, R - starWidth, band, kBandInnerCircle | kBandTicksOutward,
             masks.shownBodies, zones);
    DrawBodyTicks(f, aspectRadius, static_cast<int>(band / 10.0), masks.shownBodies,
                  internal.Bodies(zodiac));
    if (d.showGraduations)
        DrawGraduationRing(f, gradOuter, gradWidth, !d.showSigns, s.colours, d.useGradients);
    if (d.showSigns)
        DrawSignRing(f, signOuter, signWidth, d.signGlyphFont, d.colourSigns, d.useGradients,
                     s.colours, zones);
    if (d.showNakshatras)
        DrawNakshatraRing(f, nakOuter, nakWidth, s.nakshatras, s.colours, s.glyphStyles,
                          s.houseHalos, d.colourNakshatras, d.useGradients, zones);
    DrawMarks(f, s, internal, signOuter, signWidth, starWidth, R, 2.4, zones);
    DrawCusps(f, s, internal, R, R - aspectRadius, s.colours.colours[ChartColours::kInternalHouses],
              masks.shownHouses, zones);
    DrawAspects(f, lists, s, AspectChart{nullptr, aspectRadius, masks},
                AspectChart{&internal, aspectRadius, masks}, zones);
}

void DrawDoubleWheel(Canvas& canvas, const RectD& target, const WheelLists& lists,
                     const WheelSettings& s, const WheelChartData& internal,
                     const WheelChartData* external, bool externalPresent, HoverZoneList* zones) {
    WheelScope scope(canvas, target, s, internal, external, externalPresent);
    const WheelFrame* frame = scope.Frame();
    if (!frame) return;
    const WheelFrame& f = *frame;
    const DisplaySettings& d = s.display;
    const Zodiac zodiac = s.astrology.GetZodiac();
    const double R = scope.Radius();
    const bool outer = externalPresent && external;

    // From the rim inwards: stars, external planets, signs, nakshatras, graduations, internal
    // planets, aspect circle.
    const double starWidth = d.showStars ? R / 16.0 : 0.0;
    const double band = R / 4.0;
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

    if (d.showStars) {
        const WheelChartData& dated = outer ? *external : internal;
        DrawStarRing(f, R, starWidth, dated.dateUt, dated.zeroDate, internal.siderealTime,
                     internal.place.GetLatitude(), lists.stars, true, zodiac, s.colours, zones);
    }
    if (d.showSigns)
        DrawSignRing(f, signOuter, signWidth, d.signGlyphFont, d.colourSigns, d.useGradients,
                     s.colours, zones);
    if (d.showNakshatras)
        DrawNakshatraRing(f, nakOuter, nakWidth, s.nakshatras, s.colours, s.glyphStyles,
                          s.houseHalos, d.colourNakshatras, d.useGradients, zones);
    if (d.showGraduations)
        DrawGraduationRing(f, gradOuter, gradWidth, !d.showSigns, s.colours, d.useGradients);
    DrawMarks(f, s, internal, signOuter, signWidth, starWidth, R, 2.5, zones);
    if (outer) {
        const uint8_t flags = zodiac == Zodiac::kTropical
                                  ? kBandInnerCircle | kBandTicksOutward
                                  : kBandOuterCircle | kBandTicksInward | kBandTicksOutward;
        DrawBand(f, s, *external, R - starWidth, band, flags, externalMasks.shownBodies, zones);
    }
    const uint8_t innerFlags =
        d.showSigns || d.showGraduations
            ? kBandInnerCircle | kBandTicksInward | kBandTicksOutward
            : kBandOuterCircle | kBandInnerCircle | kBandTicksInward | kBandTicksOutward;
    DrawBand(f, s, internal, aspectRadius + band, band, innerFlags, internalMasks.shownBodies,
             zones);
    DrawCusps(f, s, internal, R, band + signWidth + nakWidth + starWidth + gradWidth,
              s.colours.colours[ChartColours::kInternalHouses], internalMasks.shownHouses, zones);
    if (outer)
        DrawCusps(f, s, *external, R, band + starWidth,
                  s.colours.colours[ChartColours::kExternalHouses], externalMasks.shownHouses,
                  zones);
    DrawAspects(f, lists, s, AspectChart{outer ? external : nullptr, externalRadius, externalMasks},
                AspectChart{&internal, aspectRadius, internalMasks}, zones);
}

}  // namespace kv
