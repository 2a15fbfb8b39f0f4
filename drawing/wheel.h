#pragma once

// The chart wheel: one chart, or an internal chart inside an external one, drawn as concentric
// rings (fixed stars, planets, signs, nakshatras, graduations) around house cusps, exaltation
// marks and aspects, with an optional information block beside or above it. Every element
// that carries information adds a hover zone.
//
// A longitude λ (radians) stands at the wheel angle dir·λ + rot, and the point at radius r and
// angle a is (cx + r cos a, cy - r sin a).

#include <cstdint>
#include <memory>
#include <optional>

#include "chart/body_tables.h"
#include "chart/hindu_aspects.h"
#include "chart/horoscope_record.h"
#include "chart/indian_tables.h"
#include "chart/person.h"
#include "drawing/canvas.h"
#include "drawing/chart_source.h"
#include "drawing/hover_zones.h"
#include "settings/aspect_list.h"
#include "settings/birth_place.h"
#include "settings/options_record.h"
#include "settings/star_list.h"
#include "util/angle_value.h"
#include "util/date_time.h"
#include "util/shared.h"
#include "util/text_string.h"

namespace kv {

// The application's lists, by the addresses of its pointers to them; any may be null.
struct WheelLists {
    Shared<StarList> stars = nullptr;
    Shared<const AspectList> aspects = nullptr;
    Shared<const HinduAspectList> hinduAspects = nullptr;
};

// What the wheel shows of one chart, copied when a drawing starts. The zero date and the
// house-system caption are the application's, not the chart's own options'.
struct WheelChartData {
    AngleValue siderealTime;  // local, radians
    Person person;
    BirthPlace place;
    TextString country;
    DateTime dateLocal;
    DateTime dateUt;
    DateTime zeroDate;
    TextString houseSystemCaption;
    BodyPositionTable sidereal;  // referred to the equinox of the zero date
    BodyPositionTable tropical;  // of date
    HouseCuspTable tropicalCusps;
    HouseCuspTable siderealCusps;
    HorizontalTable horizontal;
    QualityTable qualities;
    ShadbalaTable shadbala;
    CompoundRelationshipTable relationships;

    static WheelChartData From(const HoroscopeRecord& chart, const OptionsRecord& application);

    // The tables of the zodiac: sidereal for kSidereal, tropical for any other value.
    const BodyPositionTable& Bodies(Zodiac zodiac) const {
        return zodiac == Zodiac::kSidereal ? sidereal : tropical;
    }
    const HouseCuspTable& Cusps(Zodiac zodiac) const {
        return zodiac == Zodiac::kSidereal ? siderealCusps : tropicalCusps;
    }
};

// The option blocks the elements read, all of the application's options record.
struct WheelSettings {
    const AstrologySettings& astrology;
    const FontSettings& fonts;
    const ChartColours& colours;
    const PlanetSignStyleTable& glyphStyles;
    const PlanetHouseHaloTable& houseHalos;
    const DisplaySettings& display;
    const ExaltationTable& exaltations;
    const NakshatraTable& nakshatras;

    static WheelSettings Of(const OptionsRecord& options);
};

// What every element of a wheel receives.
struct WheelFrame {
    Canvas& canvas;
    const Pen* pen;  // the common pen, or none
    double cx;
    double cy;
    int dir;     // +1 counter-clockwise, -1 clockwise
    double rot;  // radians

    double AngleOf(double longitudeRadians) const { return dir * longitudeRadians + rot; }
    PointD At(double radius, double angle) const;
    // A zone around a world point, taken to the page; nothing without a list.
    void AddZone(HoverZoneList* zones, PointD centre, double radius, TextString text) const;
};

// One ring of a wheel: its outer radius and its width; the inner radius is outer - width.
struct Ring {
    double outer = 0.0;
    double width = 0.0;
};

// Where a wheel goes in its target: the numeral margins, the wheel's radius and centre, and
// the information block's rectangle when it is shown. Sizes are in world units before the
// aspect-ratio scaling.
struct WheelPlacement {
    double marginX = 0.0;
    double marginY = 0.0;
    double radius = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    std::optional<RectD> information;
};

// Draws the wheel of the internal chart, with the external chart around it when the index
// names one (-1: none), into the target rectangle. Nothing is drawn without an options
// record, without a chart list or with an internal index outside it. With a holder the view's
// hover-zone list is created or emptied, then filled; without one no zone is recorded.
void DrawChart(Canvas& canvas, const RectD& target, const ChartSource& charts,
               const WheelLists& lists, int internalIndex, int externalIndex,
               Shared<OptionsRecord> options, Shared<HoverZoneList> zones);

// The two layouts, for a target that is not too small; the stars' places must be in their
// records (PlaceStars). They only read what they share, so that bands can draw them at once.
// The single wheel, for a tropical chart without external chart.
void DrawSingleWheel(Canvas& canvas, const RectD& target, const WheelLists& lists,
                     const WheelSettings& settings, const WheelChartData& internal,
                     HoverZoneList* zones);

// The double wheel: an external chart (when given) around the internal one; also any chart
// of the sidereal zodiac, then with an empty external part.
void DrawDoubleWheel(Canvas& canvas, const RectD& target, const WheelLists& lists,
                     const WheelSettings& settings, const WheelChartData& internal,
                     const WheelChartData* external, HoverZoneList* zones);

// Room for the house numerals outside the wheel: twice the extent of "VIII" in the bold
// information face at min(width, height) / 56.
void MeasureNumeralMargins(Canvas& canvas, const FontSettings& fonts, double width, double height,
                           double* marginX, double* marginY);

// True when the target is narrower or lower than a sixth of the screen's work area: the
// wheel then only says so.
bool TargetTooSmall(const RectD& target);

// The placement of either layout, with the information block measured in it when shown
// (the external chart's part with one given).
WheelPlacement PlaceWheel(Canvas& canvas, const RectD& target, const WheelSettings& settings,
                          const WheelChartData& internal, const WheelChartData* external);

// The rotation: with the horizontal horizon and a defined ascendant, the ascendant on the
// horizontal diameter (left when counter-clockwise, right otherwise); else the zodiac origin.
double WheelRotation(const DisplaySettings& display, Zodiac zodiac, const WheelChartData& internal);

}  // namespace kv
