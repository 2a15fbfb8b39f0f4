// The Western aspects inside the wheel: lines between the bodies of one chart, between the
// bodies of the two charts, and between bodies and house cusps, one per matching definition
// of the aspect list.

#include "chart/astro_rules.h"
#include "chart/chart_vocabulary.h"
#include "drawing/primitives.h"
#include "drawing/wheel_elements.h"
#include "util/shared.h"

namespace kv {
namespace {

using Set = DisplaySettings::AspectSet;

// The definition's colour with the exactness of the aspect as its opacity.
uint32_t LineColour(const AspectDef& aspect, uint8_t intensity) {
    // The exactness becomes the alpha byte, and the pen's own alpha is dropped; intensity 128 with
    // pen 0xFF336699 gives 0x80336699.
    return (static_cast<uint32_t>(intensity) << 24) | (aspect.penColour & 0x00FFFFFF);
}

AspectOrigin OriginOf(const WheelFrame& f) {
    return {f.cx, f.cy, static_cast<int8_t>(f.dir), f.rot};
}

// A line for each definition to draw that the two bodies form, a at radius ra, b at rb.
void DrawBodyPair(const WheelFrame& f, const AspectList& list, const BodyPosition& a, double ra,
                  const BodyPosition& b, double rb, HoverZoneList* zones) {
    // TestBodies fills separation and intensity only when the pair forms this definition, and
    // every definition is tried, so one pair can get several lines.
    for (int k = 0; k < list.GetCount(); ++k) {
        const AspectDef& aspect = *list.GetAt(k);
        AngleValue separation;
        uint8_t intensity = 0;
        if (!aspect.draw || !aspect.TestBodies(a, b, separation, intensity)) continue;
        DrawAspectLine(f.canvas, OriginOf(f), {aspect, LineColour(aspect, intensity), separation},
                       {a, ra}, {b, rb}, zones);
    }
}

// A body takes part only if it is both shown and marked for aspects.
int32_t AspectedBodies(const ChartMasks& m) {
    return m.shownBodies & m.aspectedBodies;
}
int32_t AspectedHouses(const ChartMasks& m) {
    return m.shownHouses & m.aspectedHouses;
}

// The mask is narrowed to 16 bits, so any bit above 15 is ignored.
bool InMask(int body, int32_t mask) {
    return BodyInMask(body, static_cast<uint16_t>(mask));
}

// The pairs of one chart; Rahu and Kethu, always opposite, are left alone.
void DrawWithin(const WheelFrame& f, const AspectList& list, const AspectChart& chart,
                Zodiac zodiac, HoverZoneList* zones) {
    // A chart without data draws nothing.
    if (!chart.data) return;
    const BodyPositionTable& bodies = chart.data->Bodies(zodiac);
    const int32_t mask = AspectedBodies(chart.masks);
    // The outer index stops one short because the last body has no later partner; each unordered
    // pair is visited once.
    for (int i = 0; i < kBodyTableSize - 1; ++i) {
        if (!InMask(i, mask)) continue;
        const BodyPosition b = bodies.Get(i);
        if (!b.longitude.IsDefined()) continue;
        for (int j = i + 1; j < kBodyTableSize; ++j) {
            // Only the Rahu-to-Kethu pair is skipped; both nodes still pair with every other body.
            if (!InMask(j, mask) || (i == kRahu && j == kKethu)) continue;
            const BodyPosition a = bodies.Get(j);
            if (!a.longitude.IsDefined()) continue;
            // The body with the higher number is named first.
            DrawBodyPair(f, list, a, chart.radius, b, chart.radius, zones);
        }
    }
}

}  // namespace

void DrawAspectLines(const WheelFrame& frame, const WheelSettings& settings,
                     const AspectChart& external, const AspectChart& internal,
                     Shared<const AspectList> aspects, HoverZoneList* zones) {
    const int32_t setMask = settings.display.bodyAspectSets[DisplaySettings::kWestern];
    const Zodiac zodiac = settings.astrology.GetZodiac();
    // A missing aspect list means no lines at all, whatever the set mask says.
    if (!aspects) return;
    const AspectList& list = *aspects;
    if (setMask & Set::kOwnExternal) DrawWithin(frame, list, external, zodiac, zones);
    if (setMask & Set::kOwnInternal) DrawWithin(frame, list, internal, zodiac, zones);
    // Either cross-chart bit, or both, leads to the same single pass below; both charts must have
    // data.
    if (!(setMask & (Set::kExternalOnInternal | Set::kInternalOnExternal)) || !external.data ||
        !internal.data)
        return;
    const BodyPositionTable& inner = internal.data->Bodies(zodiac);
    const BodyPositionTable& outer = external.data->Bodies(zodiac);
    const int32_t innerMask = AspectedBodies(internal.masks);
    const int32_t outerMask = AspectedBodies(external.masks);
    // Every inner body meets every outer body, including the same body in both charts, and the
    // outer body is named first.
    for (int i = 0; i < kBodyTableSize; ++i) {
        const BodyPosition b = inner.Get(i);
        if (!InMask(i, innerMask) || !b.longitude.IsDefined()) continue;
        for (int j = 0; j < kBodyTableSize; ++j) {
            const BodyPosition a = outer.Get(j);
            if (!InMask(j, outerMask) || !a.longitude.IsDefined()) continue;
            DrawBodyPair(frame, list, a, external.radius, b, internal.radius, zones);
        }
    }
}

void DrawCuspAspectLines(const WheelFrame& frame, const WheelSettings& settings,
                         const AspectChart& external, const AspectChart& internal,
                         Shared<const AspectList> aspects, HoverZoneList* zones) {
    const int32_t setMask = settings.display.houseAspectSets[DisplaySettings::kWestern];
    // The flag goes both to the house mask test and, as 1 or 0, to the line drawing.
    const bool sameDirection = settings.astrology.signsAndHousesSameDirection != 0;
    const Zodiac zodiac = settings.astrology.GetZodiac();
    if (!aspects) return;
    const AspectList& list = *aspects;
    // (set bit, the bodies' chart, the cusps' chart)
    const struct {
        int32_t bit;
        const AspectChart& bodies;
        const AspectChart& cusps;
    } passes[] = {{Set::kOwnExternal, external, external},
                  {Set::kOwnInternal, internal, internal},
                  {Set::kExternalOnInternal, external, internal},
                  {Set::kInternalOnExternal, internal, external}};
    for (const auto& pass : passes) {
        if (!(setMask & pass.bit) || !pass.bodies.data || !pass.cusps.data) continue;
        const BodyPositionTable& bodies = pass.bodies.data->Bodies(zodiac);
        const HouseCuspTable& cusps = pass.cusps.data->Cusps(zodiac);
        // Bodies here need only be shown, while cusps must be both shown and aspected.
        const int32_t bodyMask = pass.bodies.masks.shownBodies;
        const auto houseMask = static_cast<uint16_t>(AspectedHouses(pass.cusps.masks));
        for (int b = 0; b < kBodyTableSize; ++b) {
            const BodyPosition body = bodies.Get(b);
            if (!InMask(b, bodyMask) || !body.longitude.IsDefined()) continue;
            // Every shown cusp is tested against every definition, so one body and cusp can get
            // several lines.
            for (int k = 0; k < kHouseCount; ++k) {
                const CuspEntry cusp = cusps.Get(k);
                if (!SignInMask(k, houseMask, sameDirection) || !cusp.longitude.IsDefined())
                    continue;
                for (int d = 0; d < list.GetCount(); ++d) {
                    const AspectDef& aspect = *list.GetAt(d);
                    AngleValue separation;
                    uint8_t intensity = 0;
                    if (!aspect.draw || !aspect.TestBodyCusp(body, cusp, separation, intensity))
                        continue;
                    DrawCuspAspectLine(frame.canvas, OriginOf(frame),
                                       {aspect, LineColour(aspect, intensity), separation},
                                       {body, pass.bodies.radius}, {cusp, pass.cusps.radius},
                                       sameDirection ? 1 : 0, zones);
                }
            }
        }
    }
}

}  // namespace kv
