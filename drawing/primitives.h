#pragma once

// The drawing primitives that the wheel and the glyphs share. Angles are radians counted
// counter-clockwise from the positive x axis; the point at angle a and radius r around
// (cx, cy) is (cx + r cos a, cy - r sin a). Positions that are not defined draw nothing.

#include <cstdint>

#include "chart/body_tables.h"
#include "drawing/canvas.h"
#include "drawing/hover_zones.h"
#include "settings/aspect_def.h"
#include "util/angle_value.h"

namespace kv {

// Where an aspect line's ends stand: a longitude λ at direction * λ + originAngle around
// (cx, cy).
struct AspectOrigin {
    double cx = 0.0;
    double cy = 0.0;
    int8_t direction = 1;
    double originAngle = 0.0;

    // The point of a longitude on the circle of the radius.
    PointD At(double radius, const AngleValue& longitude) const;
};

// How an aspect line is drawn: the aspect, the colour of its pen, and the separation its hover
// text gives.
struct AspectStroke {
    const AspectDef& aspect;
    uint32_t colour;
    AngleValue separation;
};

// A point of a chart on the radius where it is drawn.
template <typename Point>
struct OnRadius {
    const Point& point;
    double radius;
};

// The line between two bodies on their radii, in the aspect's pen; when the aspect shows its
// information, a square marker of its halo size on the line and a hover zone there (added to
// the list when one is given).
void DrawAspectLine(Canvas& canvas, const AspectOrigin& origin, const AspectStroke& stroke,
                    OnRadius<BodyPosition> a, OnRadius<BodyPosition> b, HoverZoneList* zones);

// The same between a body and a house cusp; the counter-clockwise flag numbers the houses
// of the hover text.
void DrawCuspAspectLine(Canvas& canvas, const AspectOrigin& origin, const AspectStroke& stroke,
                        OnRadius<BodyPosition> body, OnRadius<CuspEntry> cusp,
                        uint8_t counterClockwise, HoverZoneList* zones);

// Two segments p1-p2 and p3-p4 in one pen; nothing without a pen.
void DrawLinePair(Canvas& canvas, const Pen* pen, PointD p1, PointD p2, PointD p3, PointD p4);

// The line p1-p2 with a head 1/divisor of the way from p1 (divisor 1: at p2). The barbs, of
// length barbLength, stand at barbDegrees from the direction p1 -> p2 in device orientation
// (y down): above 90 degrees they lean back towards p1. Coinciding points give no head.
void DrawArrow(Canvas& canvas, const Pen* pen, PointD p1, PointD p2, int divisor, double barbLength,
               double barbDegrees);

// A triangle on a ring around (cx, cy) at angle `angle`, halfWidthDegrees to each side:
// outward, its apex at baseRadius + height and its base on baseRadius; otherwise the apex on
// baseRadius, pointing to the centre.
struct TriangleMark {
    double cx = 0.0;
    double cy = 0.0;
    double baseRadius = 0.0;
    double height = 0.0;
    double angle = 0.0;
    double halfWidthDegrees = 0.0;
    bool outward = false;
};

// The mark filled in the brush colour and outlined with the pen when one is given. The hover
// zone, when a list is given, carries markText.
void DrawTriangleMark(Canvas& canvas, const TriangleMark& mark, uint32_t brushColour,
                      const Pen* pen, const TextString& markText, HoverZoneList* zones);

// The ring sector around (cx, cy) between radii r and r + w from angle a1 to a2.
struct RingSector {
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
    double w = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
};

// How a sector is painted: outlined (with a pen), filled solid, or filled from the edge
// colour at its boundary into the fill colour within the outer fifth towards its middle.
enum class SectorFill : uint8_t { kOutline, kSolid, kGradient };

// Outline when `fill` is clear, else solid or, with `gradient`, the gradient.
inline SectorFill SectorFillOf(bool fill, bool gradient) {
    if (!fill) return SectorFill::kOutline;
    return gradient ? SectorFill::kGradient : SectorFill::kSolid;
}

// A filled sector is never outlined.
void DrawRingSector(Canvas& canvas, const RingSector& sector, SectorFill paint, const Pen* pen,
                    uint32_t fillColour, uint32_t edgeColour);

}  // namespace kv
