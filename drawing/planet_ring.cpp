// The planet band: its circles and position ticks, and the glyph of each shown body with its
// hover text.

#include <cmath>

#include "chart/astro_rules.h"
#include "chart/chart_vocabulary.h"
#include "chart/qualities.h"
#include "chart/vargas.h"
#include "drawing/glyph_placement.h"
#include "drawing/glyphs.h"
#include "drawing/wheel_elements.h"
#include "runtime/message_texts.h"
#include "settings/options_record.h"
#include "util/code_page.h"

namespace kv {
namespace {

// Buffer length, in char16_t, for the formatted longitude.
constexpr int kLongitudeUnits = 499;
// Buffer length for the strength line; the line is copied into it before being appended.
constexpr int kStrengthUnits = 250;
constexpr double kShashtiamsasPerRupa = 60.0;

// The body's place, its horizontal coordinates and, in the sidereal zodiac, its quality marks
// and (for the seven planets) its strength.
TextString BodyText(const BodyPosition& body, const HorizontalTable& horizontal,
                    const QualityTable& qualities, bool sidereal, const ShadbalaTable& shadbala) {
    // First line: the name, the retrograde mark, the longitude within the sign and the latitude.
    // Second line: azimuth and altitude.
    TextString text = body.GetName();
    if (body.IsRetrograde()) {
        text.Append(u" ");
        text.Append(LoadResString(kStrRetrograde));
    }
    char16_t longitude[kLongitudeUnits];
    FormatLongitudeInSign(body.longitude, longitude, kLongitudeUnits);
    text.Append(u" ");
    text.Append(longitude);
    text.Append(u" ");
    text.Append(LoadResString(kStrLatitudeLabel));
    text += body.latitude.ToDegreesText(2);

    const HorizontalEntry place = horizontal.Get(body.body);
    text.Append(u"\n");
    text.Append(LoadResString(kStrAzimuthLabel));
    text += place.azimuth.ToDegreesText(2);
    text.Append(u" ");
    text.Append(LoadResString(kStrAltitudeLabel));
    text += place.altitude.ToDegreesText(2);
    // Outside the sidereal zodiac the text stops after the horizontal coordinates.
    if (!sidereal) return text;

    text.Append(u"\r\nQualité en recoupements As: ");
    text.Append(QualityLetterAt(qualities, body.body, kCuspColumn));
    text.Append(u", Lune: ");
    text.Append(QualityLetterAt(qualities, body.body, kMoon));
    text.Append(u", Nav: ");
    text.Append(QualityLetterAt(qualities, body.body, kNavamsaColumn));
    // Strength is only added for bodies IsPlanet accepts.
    if (IsPlanet(body.body)) {
        // The total is divided by 60, so a total of 390 gives 6.5 rupas. The percentage below
        // compares this with RequiredStrengthRupas.
        const double rupas = shadbala.Get(body.body).GetTotal() / kShashtiamsasPerRupa;
        TextString strength;
        if (std::isfinite(rupas)) {
            strength.Format(u"\r\nForce: %05.2Lf rupas (%06.2Lf%%)", rupas,
                            100.0 * rupas / RequiredStrengthRupas(body.body));
        } else {
            // Not known without a sunrise (polar day or night).
            strength.Assign(u"\r\nForce: N/A");
        }
        char16_t bounded[kStrengthUnits];
        CopyBounded(bounded, strength.GetBuffer(), kStrengthUnits);
        text.Append(bounded);
    }
    return text;
}

}  // namespace

// Slots are filled from the bodies and, with decorated glyphs, spread before anything is drawn.
// The ticks then read each slot's true longitude, while glyphs and hover zones use its display
// angle.
void DrawPlanetRing(const WheelFrame& frame, const WheelSettings& settings,
                    const WheelChartData& chart, const PlanetBand& band, HoverZoneList* zones) {
    const Zodiac zodiac = settings.astrology.GetZodiac();
    const double outer = band.ring.outer, width = band.ring.width;
    const uint8_t bandFlags = band.flags;
    const int32_t shownBodies = band.shownBodies;
    const bool nicePlacement = settings.display.decoratedGlyphs != 0;
    const BodyPositionTable& bodies = chart.Bodies(zodiac);
    const HouseCuspTable& cusps = chart.Cusps(zodiac);
    const bool sameDirection = settings.astrology.signsAndHousesSameDirection != 0;
    const bool housesCentred = settings.astrology.housesCentredOnCusp != 0;
    const HorizontalTable& horizontal = chart.horizontal;
    const ChartColours& colours = settings.colours;
    const PlanetSignStyleTable& styles = settings.glyphStyles;
    const PlanetHouseHaloTable& halos = settings.houseHalos;
    const QualityTable& qualities = chart.qualities;
    const bool sidereal = zodiac == Zodiac::kSidereal;
    const ShadbalaTable& shadbala = chart.shadbala;
    // The band is drawn between inner and outer, its width measured inward from outer.
    const double inner = outer - width;
    GlyphSlotTable slots;
    ClearGlyphSlots(slots);
    FillGlyphSlots(slots, bodies, shownBodies, width, inner);
    if (nicePlacement) SpreadGlyphSlots(slots, width, inner);

    // Without a frame pen the circles and ticks are skipped, but the glyphs are still drawn.
    if (frame.pen) {
        const Pen& pen = *frame.pen;
        if (bandFlags & kBandOuterCircle)
            frame.canvas.DrawEllipse(pen, frame.cx - outer, frame.cy - outer, 2.0 * outer,
                                     2.0 * outer);
        if (bandFlags & kBandInnerCircle)
            frame.canvas.DrawEllipse(pen, frame.cx - inner, frame.cy - inner, 2.0 * inner,
                                     2.0 * inner);
        // The ticks mark the true longitudes, also where the glyphs were moved.
        const double tick = width / 10.0;
        for (const GlyphSlot& slot : slots) {
            if (!slot.position.longitude.IsDefined()) continue;
            const double a = frame.AngleOf(slot.position.longitude.GetRadians());
            auto line = [&](double from, double to) {
                const PointD p = frame.At(from, a), q = frame.At(to, a);
                frame.canvas.DrawLine(pen, p.x, p.y, q.x, q.y);
            };
            // Outward ticks rise from the inner circle; inward ticks hang from the outer circle.
            if (bandFlags & kBandTicksOutward) line(inner, inner + tick);
            if (bandFlags & kBandTicksInward) line(outer - tick, outer);
        }
    }

    for (const GlyphSlot& slot : slots) {
        if (!slot.IsUsable()) continue;
        const BodyPosition& body = slot.position;
        const PointD centre = frame.At(slot.radius, frame.AngleOf(slot.displayAngle.GetRadians()));
        // A found house is decremented before use. On failure the house is reset to kNoHouse.
        uint8_t house = kNoHouse;
        // The direction flag is the inverse of the setting that signs and houses run the same way.
        if (HouseOfLongitudeInCusps(cusps, !sameDirection, housesCentred, &house, body.longitude))
            --house;
        else
            house = kNoHouse;
        // fill is always true here, so a glyph with a brush colour is always filled.
        DrawPlanetGlyph(frame.canvas,
                        {static_cast<uint8_t>(body.body), static_cast<float>(centre.x),
                         static_cast<float>(centre.y), static_cast<float>(slot.size),
                         SignOfAngle(body.longitude), house, body.IsRetrograde()},
                        true, colours, styles, halos);
        // Hover text is built only when a zone list is given, centred on the glyph, with its size
        // as the extent.
        if (zones)
            frame.AddZone(zones, centre, slot.size,
                          BodyText(body, horizontal, qualities, sidereal, shadbala));
    }
}

}  // namespace kv
