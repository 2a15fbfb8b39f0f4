/*
 * Draws chart primitives on a Canvas: aspect lines between two bodies or between a body and a
 * house cusp, each with an optional square marker and hover text, plus line pairs, arrows,
 * triangle marks and ring sectors. Points come from polar coordinates through OnCircle, which
 * subtracts the sine so positive angles turn counter-clockwise on a y-down canvas. Aspect
 * functions draw nothing when an end's position is undefined. Hover zones are registered in page
 * coordinates obtained from WorldToPage at the marker or mark.
 */
#include "drawing/primitives.h"

#include <cmath>
#include <numbers>

#include "chart/chart_vocabulary.h"
#include "settings/chart_names.h"

namespace kv {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Angles are in radians. π/2 gives the point straight above the centre.
PointD OnCircle(double cx, double cy, double radius, double angle) {
    return {cx + radius * std::cos(angle), cy - radius * std::sin(angle)};
}

// The largest sums of two body numbers, and of a body number and a cusp index.
constexpr double kBodySumSpan = 2 * kArudha;
constexpr double kBodyCuspSumSpan = kArudha + (kHouseCount - 1);

// Where along the line the marker stands: the numbers' sum over their span, kept off the ends.
double MarkerRatio(int sum, double span) {
    // The ratio is taken as an absolute value, so negative sums count like positive ones. A sum of
    // 0 gives 0.4; a sum at or beyond the span gives 0.6; a sum of half the span gives 0.5.
    double t = std::abs(sum / span);
    if (t <= 0.0) return 0.4;
    if (t >= 1.0) return 0.6;
    return t;
}

// " (" separation ")" in degrees, minutes and seconds.
TextString SeparationSuffix(const AngleValue& separation) {
    TextString degrees = separation.ToDegreesText(2);
    // Removes padding spaces so the parentheses sit against the value.
    degrees.Trim(u" ");
    TextString text(u" (");
    text += degrees;
    text.Append(u")");
    return text;
}

void DrawMarkedLine(Canvas& canvas, uint32_t colour, const AspectDef& aspect, PointD a, PointD b,
                    double t, HoverZoneList* zones, TextString text) {
    // The line uses the aspect's width and dash style.
    Pen pen{colour, aspect.penWidth, static_cast<DashStyle>(aspect.dashStyle)};
    canvas.DrawLine(pen, a.x, a.y, b.x, b.y);
    if (!aspect.showInformation) return;

    PointD m{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    double side = aspect.haloSize;
    // The marker square is outlined solid even on dashed lines. It is filled in the line colour
    // and is haloSize on each side.
    pen.dash = DashStyle::Solid;
    canvas.FillRectangle(colour, m.x - side / 2.0, m.y - side / 2.0, side, side);
    canvas.DrawRectangle(pen, m.x - side / 2.0, m.y - side / 2.0, side, side);
    if (!zones) return;
    PointD page = canvas.WorldToPage(m);
    // The text is moved into the zone. The zone's radius is half the pen width plus 0.5.
    zones->Append(HoverZone(std::move(text), static_cast<float>(page.x), static_cast<float>(page.y),
                            aspect.penWidth / 2.0f + 0.5f));
}

// Requires a non-negative body number and a defined longitude, latitude and distance.
bool Placeable(const BodyPosition& body) {
    return body.body >= 0 && body.longitude.IsDefined() && body.latitude.IsDefined() &&
           !body.distance.IsUndefined();
}

// Builds "first aspect second (separation)".
TextString AspectText(const TextString& first, const AspectDef& aspect, const TextString& second,
                      const AngleValue& separation) {
    TextString text(first);
    text.Append(u" ");
    text += aspect.GetName();
    text.Append(u" ");
    text += second;
    text += SeparationSuffix(separation);
    return text;
}

}  // namespace

PointD AspectOrigin::At(double radius, const AngleValue& longitude) const {
    // direction multiplies the longitude before originAngle is added, setting which way longitudes
    // run around the wheel.
    return OnCircle(cx, cy, radius, direction * longitude.GetRadians() + originAngle);
}

void DrawAspectLine(Canvas& canvas, const AspectOrigin& origin, const AspectStroke& stroke,
                    OnRadius<BodyPosition> onA, OnRadius<BodyPosition> onB, HoverZoneList* zones) {
    const AspectDef& aspect = stroke.aspect;
    const BodyPosition& a = onA.point;
    const BodyPosition& b = onB.point;
    // Either end unplaceable means no line, marker or zone.
    if (!Placeable(a) || !Placeable(b)) return;
    DrawMarkedLine(canvas, stroke.colour, aspect, origin.At(onA.radius, a.longitude),
                   origin.At(onB.radius, b.longitude), MarkerRatio(a.body + b.body, kBodySumSpan),
                   zones, AspectText(a.GetName(), aspect, b.GetName(), stroke.separation));
}

void DrawCuspAspectLine(Canvas& canvas, const AspectOrigin& origin, const AspectStroke& stroke,
                        OnRadius<BodyPosition> onBody, OnRadius<CuspEntry> onCusp,
                        uint8_t counterClockwise, HoverZoneList* zones) {
    const AspectDef& aspect = stroke.aspect;
    const BodyPosition& body = onBody.point;
    const CuspEntry& cusp = onCusp.point;
    // The cusp needs a non-negative index and a defined longitude and latitude.
    if (!Placeable(body) || cusp.index < 0 || !cusp.longitude.IsDefined() ||
        !cusp.latitude.IsDefined())
        return;
    // In the hover text the house label comes first and the body name second.
    TextString label = HouseLabel(static_cast<int8_t>(cusp.index), counterClockwise);
    DrawMarkedLine(canvas, stroke.colour, aspect, origin.At(onBody.radius, body.longitude),
                   origin.At(onCusp.radius, cusp.longitude),
                   MarkerRatio(body.body + cusp.index, kBodyCuspSumSpan), zones,
                   AspectText(label, aspect, body.GetName(), stroke.separation));
}

void DrawLinePair(Canvas& canvas, const Pen* pen, PointD p1, PointD p2, PointD p3, PointD p4) {
    if (!pen) return;
    canvas.DrawLine(*pen, p1.x, p1.y, p2.x, p2.y);
    canvas.DrawLine(*pen, p3.x, p3.y, p4.x, p4.y);
}

// The head sits at p1 + (p2 − p1) / divisor: 1 puts it at p2, 2 at the midpoint. Each barb runs
// from theta ± barbDegrees back to the head, so 140 degrees makes the barbs point back along the
// line.
void DrawArrow(Canvas& canvas, const Pen* pen, PointD p1, PointD p2, int divisor, double barbLength,
               double barbDegrees) {
    if (pen) canvas.DrawLine(*pen, p1.x, p1.y, p2.x, p2.y);
    double dx = p2.x - p1.x, dy = p2.y - p1.y;
    PointD head{p1.x + dx / divisor, p1.y + dy / divisor};
    double length = std::sqrt(dx * dx + dy * dy);
    // A zero-length line has no direction, so only the main line is drawn.
    if (length == 0.0 || !pen) return;
    double theta = std::atan2(dy / length, dx / length);
    double h = barbDegrees * kDegree;
    for (double side : {theta + h, theta - h}) {
        canvas.DrawLine(*pen, head.x + barbLength * std::cos(side),
                        head.y + barbLength * std::sin(side), head.x, head.y);
    }
}

void DrawTriangleMark(Canvas& canvas, const TriangleMark& mark, uint32_t brushColour,
                      const Pen* pen, const TextString& markText, HoverZoneList* zones) {
    const auto [cx, cy, baseRadius, height, angle, halfWidthDegrees, outward] = mark;
    // Outward marks put the apex at baseRadius + height and the corners on the base circle. Inward
    // marks swap them, so the apex points toward the centre.
    double f = halfWidthDegrees * kDegree;
    double apexRadius = outward ? baseRadius + height : baseRadius;
    double cornerRadius = outward ? baseRadius : baseRadius + height;
    PointD points[3] = {OnCircle(cx, cy, cornerRadius, angle - f),
                        OnCircle(cx, cy, apexRadius, angle),
                        OnCircle(cx, cy, cornerRadius, angle + f)};
    canvas.FillPolygon(brushColour, points);
    if (pen) canvas.DrawPolygon(*pen, points);
    if (!zones) return;
    PointD centroid{(points[0].x + points[1].x + points[2].x) / 3.0,
                    (points[0].y + points[1].y + points[2].y) / 3.0};
    PointD page = canvas.WorldToPage(centroid);
    // The zone radius is the arc length of the half width at mid-height. With base 100, height 10
    // and 3 degrees, that is 105 × 0.0524 ≈ 5.5.
    zones->Append(HoverZone(markText, static_cast<float>(page.x), static_cast<float>(page.y),
                            static_cast<float>((baseRadius + height / 2.0) * f)));
}

void DrawRingSector(Canvas& canvas, const RingSector& sector, SectorFill paint, const Pen* pen,
                    uint32_t fillColour, uint32_t edgeColour) {
    const auto [cx, cy, r, w, a1, a2] = sector;
    const bool fill = paint != SectorFill::kOutline;
    const bool gradient = paint == SectorFill::kGradient;
    double outer = r + w;
    // Path arcs run clockwise in degrees with y down, while OnCircle runs counter-clockwise, so
    // the angles are negated. For a1 = 0 and a2 = π/2, the outer arc starts at −90 (straight up)
    // and sweeps 90 degrees to 0, meeting the radial line at a1. The inner arc then sweeps −90
    // degrees back to the top.
    double d1 = a1 / kDegree, d2 = a2 / kDegree;
    Path path;
    path.AddLine(OnCircle(cx, cy, r, a2), OnCircle(cx, cy, outer, a2));
    path.AddArc(cx - outer, cy - outer, 2.0 * outer, 2.0 * outer, -d2, -(d1 - d2));
    path.AddLine(OnCircle(cx, cy, outer, a1), OnCircle(cx, cy, r, a1));
    path.AddArc(cx - r, cy - r, 2.0 * r, 2.0 * r, -d1, -(d2 - d1));
    path.CloseFigure();

    // Outline mode strokes only, and only with a pen.
    if (!fill) {
        if (pen) canvas.StrokePath(*pen, path);
        return;
    }
    if (!gradient) {
        canvas.FillPath(fillColour, path);
        return;
    }
    // The edge colour turns into the fill colour over the outer fifth of the way in.
    static constexpr double kPositions[] = {0.0,  0.05, 0.10, 0.15, 0.20, 0.25, 0.30,
                                            0.35, 0.40, 0.45, 0.50, 0.55, 0.60, 0.65,
                                            0.70, 0.75, 0.80, 0.85, 0.90, 0.95, 1.0};
    // Each factor rises by 0.25 per 0.05 step and stays at 1 from position 0.2 onward.
    static constexpr double kFactors[] = {0.0, 0.25, 0.5, 0.75, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0,
                                          1.0, 1.0,  1.0, 1.0,  1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    // The gradient centre is the middle of the ring at the mean of the two angles, with focus 0.
    double middle = (a1 + a2) / 2.0;
    canvas.FillPathGradient(path, OnCircle(cx, cy, r + w / 2.0, middle), fillColour, edgeColour,
                            0.0, kPositions, kFactors);
}

}  // namespace kv
