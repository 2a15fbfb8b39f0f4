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

// The line between two bodies placed at direction * longitude + originAngle on their radii,
// in the aspect's pen; when the aspect shows its information, a square marker of its halo
// size on the line and a hover zone there (added to the list when one is given).
void DrawAspectLine(Canvas& canvas, uint32_t colour, double cx, double cy, const AspectDef& aspect,
                    const BodyPosition& a, double radiusA, const BodyPosition& b, double radiusB,
                    int8_t direction, const AngleValue& separation, HoverZoneList* zones,
                    double originAngle);

// The same between a body and a house cusp; the counter-clockwise flag numbers the houses
// of the hover text.
void DrawCuspAspectLine(Canvas& canvas, uint32_t colour, double cx, double cy,
                        const AspectDef& aspect, const BodyPosition& body, double bodyRadius,
                        const CuspEntry& cusp, double cuspRadius, int8_t direction,
                        const AngleValue& separation, uint8_t counterClockwise,
                        HoverZoneList* zones, double originAngle);

// Two segments in one pen; nothing without a pen.
void DrawLinePair(Canvas& canvas, const Pen* pen, double x1, double y1, double x2, double y2,
                  double x3, double y3, double x4, double y4);

// The line p1-p2 with a head 1/divisor of the way from p1 (divisor 1: at p2). The barbs, of
// length barbLength, stand at barbDegrees from the direction p1 -> p2 in device orientation
// (y down): above 90 degrees they lean back towards p1. Coinciding points give no head.
void DrawArrow(Canvas& canvas, const Pen* pen, PointD p1, PointD p2, int divisor, double barbLength,
               double barbDegrees);

// A filled triangle on a ring at angle `angle`, halfWidthDegrees to each side: outward, its
// apex at baseRadius + height and its base on baseRadius; otherwise the apex on baseRadius,
// pointing to the centre. The hover zone, when a list is given, carries markText.
void DrawTriangleMark(Canvas& canvas, uint32_t brushColour, double cx, double cy, double baseRadius,
                      double height, bool outward, HoverZoneList* zones, double angle,
                      double halfWidthDegrees, const Pen* pen, const TextString& markText);

// The ring sector between radii r and r + w from angle a1 to a2: outlined when fill is
// clear (with a pen), else filled solid, or with the gradient flag from the edge colour at
// its boundary into the fill colour within the outer fifth towards its middle. A filled
// sector is never outlined.
void DrawRingSector(Canvas& canvas, const Pen* pen, uint32_t fillColour, uint32_t edgeColour,
                    bool fill, bool gradient, double cx, double cy, double r, double w, double a1,
                    double a2);

}  // namespace kv
