// The Hindu aspects inside the wheel: arrows from the aspecting body towards the aspected body
// or house cusp, in the pen the Hindu aspect list gives for the chart combination, each with
// a hover zone at its head.

#include "chart/astro_rules.h"
#include "chart/chart_vocabulary.h"
#include "chart/hindu_aspect_rules.h"
#include "chart/qualities.h"
#include "drawing/primitives.h"
#include "drawing/wheel_elements.h"
#include "settings/chart_names.h"
#include "util/shared.h"

namespace kv {
namespace {

using Set = DisplaySettings::AspectSet;

constexpr int kHeadDivisor = 3;  // the head a third of the way from the aspecting body
constexpr double kBarbDegrees = 150.0;
constexpr double kBarbWidths = 5.0;  // barb length and zone radius, in pen widths

// One pass: its set bit, the aspecting and the aspected chart, and the pen the list gives:
// between the charts or within one, the external chart acting or the internal one.
struct Pass {
    int32_t bit;
    const AspectChart& actor;
    const AspectChart& target;
    bool betweenCharts;
    uint8_t externalActs;
};

// Calls visit(pass) for each pass whose bit is in the set mask and whose charts are present.
template <typename Visit>
void ForEachPass(const AspectChart& external, const AspectChart& internal, int32_t setMask,
                 Visit&& visit) {
    const Pass passes[] = {{Set::kOwnExternal, external, external, false, 1},
                           {Set::kOwnInternal, internal, internal, false, 0},
                           {Set::kExternalOnInternal, external, internal, true, 1},
                           {Set::kInternalOnExternal, internal, external, true, 0}};
    for (const Pass& pass : passes)
        if ((setMask & pass.bit) && pass.actor.data && pass.target.data) visit(pass);
}

bool InMask(int body, int32_t mask) {
    return BodyInMask(body, static_cast<uint16_t>(mask));
}

// The arrow from p1 to p2 with its zone; the text is completed by the caller.
void DrawHinduArrow(const WheelFrame& f, PointD p1, PointD p2, uint32_t colour, float width,
                    int32_t dash, TextString text, HoverZoneList* zones) {
    const Pen pen{colour, width, static_cast<DashStyle>(dash)};
    DrawArrow(f.canvas, &pen, p1, p2, kHeadDivisor, kBarbWidths * width, kBarbDegrees);
    const PointD head{p1.x + (p2.x - p1.x) / kHeadDivisor, p1.y + (p2.y - p1.y) / kHeadDivisor};
    f.AddZone(zones, head, kBarbWidths * width, std::move(text));
}

TextString Joined(const TextString& first, const TextString& middle, const TextString& last) {
    TextString text(first);
    text.Append(u" ");
    text += middle;
    text.Append(u" ");
    text += last;
    return text;
}

}  // namespace

void DrawHinduAspectsOnBodies(const WheelFrame& frame, const WheelSettings& settings,
                              const AspectChart& external, const AspectChart& internal,
                              Shared<const HinduAspectList> hinduAspects,
                              HoverZoneList* zones) {
    const int32_t setMask = settings.display.bodyAspectSets[DisplaySettings::kHindu];
    const Zodiac zodiac = settings.astrology.GetZodiac();
    if (!hinduAspects) return;
    const HinduAspectList* list = hinduAspects.get();
    ForEachPass(external, internal, setMask, [&](const Pass& pass) {
        const BodyPositionTable& actors = pass.actor.data->Bodies(zodiac);
        const BodyPositionTable& targets = pass.target.data->Bodies(zodiac);
        const int32_t actorMask = pass.actor.masks.shownBodies;
        const int32_t targetMask = pass.target.masks.shownBodies & pass.target.masks.aspectedBodies;
        // The quality of an aspect is judged within one chart of the sidereal zodiac.
        const bool quality = !pass.betweenCharts && zodiac == Zodiac::kSidereal;
        for (int p = 0; p < kBodyTableSize; ++p) {
            if (!InMask(p, actorMask)) continue;
            const BodyPosition from = actors.Get(p);
            for (int q = 0; q < kBodyTableSize; ++q) {
                if (!InMask(q, targetMask)) continue;
                HinduAspectPen pen;
                if (!HinduAspectOnBody(q, p, &targets, &actors, false, list,
                                       {pass.betweenCharts, &pass.externalActs}, &pen))
                    continue;
                const auto& [colour, width, dash, aspect] = pen;
                const BodyPosition to = targets.Get(q);
                if (!from.longitude.IsDefined() || !to.longitude.IsDefined()) continue;
                TextString text = Joined(from.GetName(), aspect, to.GetName());
                if (quality) {
                    // Aspected q, aspecting p.
                    const int8_t mark = AspectQualityFromTables(q, p, pass.actor.data->qualities,
                                                                pass.actor.data->relationships);
                    if (mark >= -2 && mark <= 2) {
                        text.Append(u"\r\nQualité de l'aspect: ");
                        text.Append(QualityLetter(mark));
                    }
                }
                DrawHinduArrow(
                    frame, frame.At(pass.actor.radius, frame.AngleOf(from.longitude.GetRadians())),
                    frame.At(pass.target.radius, frame.AngleOf(to.longitude.GetRadians())), colour,
                    width, dash, std::move(text), zones);
            }
        }
    });
}

void DrawHinduAspectsOnHouses(const WheelFrame& frame, const WheelSettings& settings,
                              const AspectChart& external, const AspectChart& internal,
                              Shared<const HinduAspectList> hinduAspects,
                              HoverZoneList* zones) {
    const int32_t setMask = settings.display.houseAspectSets[DisplaySettings::kHindu];
    const bool sameDirection = settings.astrology.signsAndHousesSameDirection != 0;
    const Zodiac zodiac = settings.astrology.GetZodiac();
    if (!hinduAspects) return;
    const HinduAspectList* list = hinduAspects.get();
    ForEachPass(external, internal, setMask, [&](const Pass& pass) {
        const BodyPositionTable& bodies = pass.actor.data->Bodies(zodiac);
        const HouseCuspTable& cusps = pass.target.data->Cusps(zodiac);
        const auto houseMask =
            static_cast<uint16_t>(pass.target.masks.shownHouses & pass.target.masks.aspectedHouses);
        for (int b = 0; b < kBodyTableSize; ++b) {
            if (!InMask(b, pass.actor.masks.shownBodies)) continue;
            const BodyPosition body = bodies.Get(b);
            for (int k = 0; k < kHouseCount; ++k) {
                if (!SignInMask(k, houseMask, sameDirection)) continue;
                HinduAspectPen pen;
                if (!HinduAspectOnHouse(k, b, &cusps, &bodies, list,
                                        {pass.betweenCharts, &pass.externalActs}, &pen))
                    continue;
                const auto& [colour, width, dash, aspect] = pen;
                const CuspEntry cusp = cusps.Get(k);
                if (!body.longitude.IsDefined() || !cusp.longitude.IsDefined()) continue;
                DrawHinduArrow(
                    frame, frame.At(pass.actor.radius, frame.AngleOf(body.longitude.GetRadians())),
                    frame.At(pass.target.radius, frame.AngleOf(cusp.longitude.GetRadians())),
                    colour, width, dash,
                    Joined(body.GetName(), aspect,
                           HouseLabel(static_cast<int8_t>(k), sameDirection ? 1 : 0)),
                    zones);
            }
        }
    });
}

}  // namespace kv
