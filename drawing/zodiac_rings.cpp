/*
 * Draws the wheel's zodiac-based rings onto the frame's canvas and records hover zones for their
 * glyphs and marks. Each ring function steps through equal angular sectors, starting at the
 * frame's rotation and running in the frame's direction. It fills each sector with DrawRingSector,
 * then places glyphs at sector middles found with WheelFrame::At. AddZone turns those world points
 * into page points before appending them. A null zone list only stops the recording; the drawing
 * is the same.
 */
#include "drawing/zodiac_rings.h"

#include <cmath>

#include "chart/astro_rules.h"
#include "chart/chart_vocabulary.h"
#include "drawing/glyphs.h"
#include "drawing/primitives.h"
#include "runtime/message_texts.h"
#include "settings/chart_names.h"
#include "settings/options_record.h"
#include "util/code_page.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

// Hover texts of the signs: the name and the rulers.
constexpr const char16_t* kSignTexts[kSignCount] = {
    u"Aries(Mars,Pluton)",
    u"Taurus(Vénus)",
    u"Gemini(Mercure)",
    u"Cancer(Lune)",
    u"Leo(Soleil)",
    u"Virgo(Mercure)",
    u"Libra(Vénus)",
    u"Scorpio(Mars,Pluton)",
    u"Sagittarius(Jupiter,Neptune)",
    u"Capricornus(Saturne,Uranus)",
    u"Aquarius(Saturne,Uranus)",
    u"Pisces(Jupiter,Neptune)",
};
// Capacity of the sign text buffer; the longest entry, "Sagittarius(Jupiter,Neptune)", is 28 units
// and fits with its terminator.
constexpr int kSignTextUnits = 50;
// Shared capacity of the label, body name and longitude parts, and of the text they are joined
// into; every copy and concatenation is bounded by it.
constexpr int kMarkTextUnits = 150;

// "Débilitation de Soleil 19.00 Libra" and its like, within the mark's text buffer.
TextString MarkText(StringId label, int body, double longitudeDegrees) {
    // Both buffers start zeroed, so text and part are terminated before anything is written.
    char16_t text[kMarkTextUnits] = {};
    char16_t part[kMarkTextUnits] = {};
    // The label comes first, then the body name, a space and the longitude within its sign.
    CopyBounded(text, LoadResString(label), kMarkTextUnits);
    BodyNameFrench(body, part, kMarkTextUnits, false);
    ConcatBounded(text, part, kMarkTextUnits);
    ConcatBounded(text, u" ", kMarkTextUnits);
    FormatLongitudeInSign(AngleValue(longitudeDegrees, AngleUnit::Degrees), part, kMarkTextUnits);
    ConcatBounded(text, part, kMarkTextUnits);
    return TextString(text);
}

}  // namespace

// The angle is in radians, counter-clockwise from the x axis; y is subtracted because page y grows
// downwards. For example, radius 10 at angle pi/2 gives (cx, cy - 10), straight above the centre.
PointD WheelFrame::At(double radius, double angle) const {
    return {cx + radius * std::cos(angle), cy - radius * std::sin(angle)};
}

void WheelFrame::AddZone(HoverZoneList* zones, PointD centre, double radius,
                         TextString text) const {
    // With no list, nothing is recorded and the drawing is unaffected.
    if (!zones) return;
    // Zones hold page coordinates, while the radius is kept as given in world units.
    const PointD page = canvas.WorldToPage(centre);
    zones->Append(HoverZone(std::move(text), static_cast<float>(page.x), static_cast<float>(page.y),
                            static_cast<float>(radius)));
}

void DrawNakshatraRing(const WheelFrame& frame, const WheelSettings& settings, Ring ring,
                       HoverZoneList* zones) {
    const double outer = ring.outer, width = ring.width;
    const NakshatraTable& nakshatras = settings.nakshatras;
    const ChartColours& colours = settings.colours;
    const PlanetSignStyleTable& styles = settings.glyphStyles;
    const PlanetHouseHaloTable& halos = settings.houseHalos;
    const bool colourNakshatras = settings.display.colourNakshatras != 0;
    const bool gradient = settings.display.useGradients != 0;
    // One sector per nakshatra: 2 pi / 27, about 13.33 degrees each.
    const double step = 2.0 * kPi / NakshatraTable::kCount;
    const double inner = outer - width;
    // A ring width of 4 or less makes glyphSize zero or negative, so the loop skips every glyph
    // and zone.
    const double glyphSize = width / 2.0 - 2.0;
    for (int k = 0; k < NakshatraTable::kCount; ++k) {
        const NakshatraEntry entry = nakshatras.Get(k);
        // Sector k runs from k steps to k + 1 steps past the rotation; with dir -1 the sectors run
        // the other way round.
        const double a0 = frame.dir * k * step + frame.rot;
        const double a1 = frame.dir * (k + 1) * step + frame.rot;
        DrawRingSector(frame.canvas, {frame.cx, frame.cy, inner, width, a0, a1},
                       SectorFillOf(colourNakshatras, gradient), frame.pen, entry.colour,
                       colours.colours[ChartColours::kDrawingBackground]);
        // A ring too narrow for its glyphs shows only its sectors.
        if (glyphSize <= 0.0) continue;
        // The glyph and its zone sit at the sector's mid-radius and mid-angle.
        const PointD centre = frame.At(inner + width / 2.0, a0 + frame.dir * step / 2.0);
        DrawPlanetGlyph(frame.canvas,
                        {entry.lord, static_cast<float>(centre.x), static_cast<float>(centre.y),
                         static_cast<float>(glyphSize), kNoSign, kNoHouse, false},
                        false, colours, styles, halos);
        TextString text(entry.name);
        text.Append(u" ");
        text.Append(entry.description);
        frame.AddZone(zones, centre, glyphSize, std::move(text));
    }
}

void DrawSignRing(const WheelFrame& frame, const WheelSettings& settings, Ring ring,
                  HoverZoneList* zones) {
    const double outer = ring.outer, width = ring.width;
    const uint8_t symbolFont = settings.display.signGlyphFont;
    const bool colourSigns = settings.display.colourSigns != 0;
    const bool gradient = settings.display.useGradients != 0;
    const ChartColours& colours = settings.colours;
    // Thirty degrees per sign.
    const double step = kPi / 6.0;
    const double inner = outer - width;
    // Every sector is filled in this first pass, so the glyphs drawn in the second pass are never
    // painted over by a later sector.
    for (int i = 0; i < kSignCount; ++i) {
        DrawRingSector(frame.canvas,
                       {frame.cx, frame.cy, inner, width, frame.dir * i * step + frame.rot,
                        frame.dir * (i + 1) * step + frame.rot},
                       SectorFillOf(colourSigns, gradient), frame.pen,
                       colours.colours[ChartColours::kSignFirst + i],
                       colours.colours[ChartColours::kDrawingBackground]);
    }
    // Glyph size and zone radius: a third of the ring's width.
    const double half = width / 3.0;
    for (int i = 0; i < kSignCount; ++i) {
        // The middle of sign i, at i * 30 + 15 degrees from the rotation; Aries is at 15 and Libra
        // at 195.
        const double angle = frame.dir * i * step + frame.dir * step / 2.0 + frame.rot;
        const PointD centre = frame.At(outer - width / 2.0, angle);
        DrawSignGlyph(frame.canvas, static_cast<uint8_t>(i), static_cast<float>(centre.x),
                      static_cast<float>(centre.y), static_cast<float>(half), symbolFont,
                      colours.colours[ChartColours::kPen], colours.penWidth);
        // The buffer is not initialised; CopyBounded fills it and terminates it.
        char16_t text[kSignTextUnits];
        CopyBounded(text, kSignTexts[i], kSignTextUnits);
        frame.AddZone(zones, centre, half, TextString(text));
    }
}

void DrawGraduationRing(const WheelFrame& frame, const WheelSettings& settings, Ring ring) {
    const double outer = ring.outer, width = ring.width;
    // Sectors are coloured only when the sign ring is hidden, so the graduations can stand in for
    // it.
    const bool fill = !settings.display.showSigns;
    const ChartColours& colours = settings.colours;
    const bool gradient = settings.display.useGradients != 0;
    // Five degrees per tick, 72 ticks round the wheel.
    const double step = kPi / 36.0;
    const double inner = outer - width;
    const Pen sectorPen{colours.colours[ChartColours::kPen], colours.penWidth};
    for (int k = 0; k < 72; ++k) {
        const double a = frame.dir * k * step + frame.rot;
        double inset = 0.0, extra = 0.0;
        // Every 30 degrees (k % 6 == 0) the tick crosses the whole ring, one unit wider. At 10 and
        // 20 degrees it is inset by a fifth of the width at each end, and elsewhere by a third.
        // With width 15, the three kinds are 15, 9 and 5 long.
        switch (k % 6) {
            case 0:
                extra = 1.0;
                break;
            case 2:
            case 4:
                inset = width / 5.0;
                break;
            default:
                inset = width / 3.0;
                break;
        }
        // Without the frame's pen no ticks are drawn, but the sectors below still are, outlined
        // with sectorPen.
        if (frame.pen) {
            Pen tick = *frame.pen;
            tick.width += extra;
            const PointD from = frame.At(inner + inset, a);
            const PointD to = frame.At(outer - inset, a);
            frame.canvas.DrawLine(tick, from.x, from.y, to.x, to.y);
        }
        // One sector per sign, starting at each 30-degree tick; k / 6 is the sign's index.
        if (k % 6 == 0) {
            DrawRingSector(
                frame.canvas,
                {frame.cx, frame.cy, inner, width, a, a + frame.dir * DegreesToRadians(30.0)},
                SectorFillOf(fill, gradient), &sectorPen,
                colours.colours[ChartColours::kSignFirst + (k / 6) % kSignCount],
                colours.colours[ChartColours::kDrawingBackground]);
        }
    }
}

void DrawBodyTicks(const WheelFrame& frame, double radius, int tickLength, int32_t bodyMask,
                   const BodyPositionTable& bodies) {
    // Without a pen neither the circle nor any tick is drawn.
    if (!frame.pen) return;
    frame.canvas.DrawEllipse(*frame.pen, frame.cx - radius, frame.cy - radius, 2.0 * radius,
                             2.0 * radius);
    for (int i = 0; i < kBodyTableSize; ++i) {
        const BodyPosition body = bodies.Get(i);
        if (!body.longitude.IsDefined() || !BodyInMask(body.body, static_cast<uint16_t>(bodyMask)))
            continue;
        // Each tick starts on the circle at the body's wheel angle and runs tickLength inwards.
        const double a = frame.AngleOf(body.longitude.GetRadians());
        const PointD from = frame.At(radius, a);
        const PointD to = frame.At(radius - tickLength, a);
        frame.canvas.DrawLine(*frame.pen, from.x, from.y, to.x, to.y);
    }
}

void DrawExaltationMarks(const WheelFrame& frame, const WheelSettings& settings,
                         const WheelChartData& chart, const MarkRing& marks, HoverZoneList* zones) {
    const auto [radius, size, halfWidthDegrees] = marks;
    // The tropical zodiac takes the chart's UT date and any other zodiac its zero date; the
    // exaltation table's positions depend on that date.
    const DateTime& date =
        settings.astrology.GetZodiac() == Zodiac::kTropical ? chart.dateUt : chart.zeroDate;
    const ExaltationTable& exaltations = settings.exaltations;
    for (int body = 0; body < kBodyTableSize; ++body) {
        const AngleValue point = exaltations.GetPosition(body, date);
        // Bodies without a point, or with a negative one, get no marks.
        if (!point.IsDefined() || point.GetRadians() < 0.0) continue;
        const ExaltationEntry& entry = exaltations.entries[body];
        // d is the debilitation point on the wheel. The exaltation mark is drawn at d + pi,
        // wrapped back to [0, 2 pi) by Mod2Pi. Its text adds 180 degrees modulo 360, so a point at
        // 190 degrees is labelled 10.
        const double d = frame.AngleOf(point.GetRadians());
        DrawTriangleMark(frame.canvas,
                         {frame.cx, frame.cy, radius - size, size, d, halfWidthDegrees, false},
                         entry.debilitationColour, frame.pen,
                         MarkText(kStrDebilitationOf, body, point.GetDegrees()), zones);
        DrawTriangleMark(
            frame.canvas,
            {frame.cx, frame.cy, radius - size, size, Mod2Pi(d + kPi), halfWidthDegrees, true},
            entry.exaltationColour, frame.pen,
            MarkText(kStrExaltationOf, body, Mod360(point.GetDegrees() + 180.0)), zones);
    }
}

}  // namespace kv
