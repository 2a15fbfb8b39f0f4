/*
 * Builds a path as a flat list of Move, Line, Curve and Close elements. JoinAt is the single entry
 * for straight segments: it starts a figure with a Move when none is open, and otherwise appends a
 * Line unless the point repeats the last one. Arcs are turned from true angles into the ellipse's
 * parametric angles and emitted as cubic Bézier pieces of at most a quarter turn each. The closed
 * shapes wrap these calls between StartFigure and CloseFigure so they never join a neighbouring
 * figure, and Flatten replays the elements, sampling each curve from the point before it.
 */
#include "drawing/path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Keeps the ellipse's own parametrisation so that the curves stay exact under the box's
// affine stretch of a circle.
struct Ellipse {
    double cx, cy, a, b;
    PointD At(double t) const { return {cx + a * std::cos(t), cy + b * std::sin(t)}; }
    PointD Tangent(double t) const { return {-a * std::sin(t), b * std::cos(t)}; }
};

}  // namespace

// A point (a cos t, b sin t) lies on the ray at θ when tan t = a tan θ / b, which atan2 solves in
// (−180, 180]. For a = 2, b = 1 and 45 degrees, t = atan2(1.414, 0.707) ≈ 63.43.
double EllipseParametricAngle(double a, double b, double trueDegrees) {
    double theta = trueDegrees * kDegree;
    double t = std::atan2(a * std::sin(theta), b * std::cos(theta)) / kDegree;
    // Same quadrant as the true angle: bring it within half a turn of it.
    return t + 360.0 * std::round((trueDegrees - t) / 360.0);
}

// A repeated point adds no zero-length line. With no open figure the point becomes a Move, so
// every figure starts with one. last_ is updated in both cases.
void Path::JoinAt(PointD point) {
    if (figureOpen_) {
        if (point.x != last_.x || point.y != last_.y) elements_.push_back({Op::Line, {point}});
    } else {
        elements_.push_back({Op::Move, {point}});
        figureOpen_ = true;
    }
    last_ = point;
}

// Leaves figureOpen_ alone; callers must JoinAt the curve's start first so that the curve has a
// current point.
void Path::CurveTo(PointD c1, PointD c2, PointD end) {
    elements_.push_back({Op::Curve, {c1, c2, end}});
    last_ = end;
}

// Does nothing without an open figure, so repeated closes add only one Close. The next JoinAt then
// starts a new figure with a Move.
void Path::CloseFigure() {
    if (!figureOpen_) return;
    elements_.push_back({Op::Close, {}});
    figureOpen_ = false;
}

void Path::AddLine(PointD from, PointD to) {
    JoinAt(from);
    JoinAt(to);
}

void Path::AddLines(std::span<const PointD> points) {
    for (const PointD& p : points) JoinAt(p);
}

// The sweep correction keeps full turns. For start 0 and sweep 360, the end maps to 0 + 360 = 360,
// so delta is 360 and it is cut into four 90-degree pieces. A zero sweep still gives one
// degenerate curve, since k is 0.
void Path::AddArc(double x, double y, double width, double height, double startDegrees,
                  double sweepDegrees) {
    Ellipse e{x + width / 2.0, y + height / 2.0, width / 2.0, height / 2.0};
    double sweep = std::clamp(sweepDegrees, -360.0, 360.0);
    double t0 = EllipseParametricAngle(e.a, e.b, startDegrees);
    double delta = EllipseParametricAngle(e.a, e.b, startDegrees + sweep) - t0;
    // The parametric sweep differs from the true one by less than half a turn.
    delta += 360.0 * std::round((sweep - delta) / 360.0);

    t0 *= kDegree;
    delta *= kDegree;
    JoinAt(e.At(t0));
    // The 1e-9 keeps an exact quarter turn from becoming two pieces through rounding.
    int pieces =
        std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (kDegree * 90.0) - 1e-9)));
    double step = delta / pieces;
    // This control distance is exact for circular arcs. Scaling it along the ellipse's own tangent
    // keeps it exact after the box stretch.
    double k = 4.0 / 3.0 * std::tan(step / 4.0);
    for (int i = 0; i < pieces; ++i) {
        double ta = t0 + i * step;
        double tb = ta + step;
        PointD pa = e.At(ta), pb = e.At(tb), da = e.Tangent(ta), db = e.Tangent(tb);
        CurveTo({pa.x + k * da.x, pa.y + k * da.y}, {pb.x - k * db.x, pb.y - k * db.y}, pb);
    }
}

// StartFigure first, so the ellipse never joins an earlier open figure with a line.
void Path::AddEllipse(double x, double y, double width, double height) {
    StartFigure();
    AddArc(x, y, width, height, 0.0, 360.0);
    CloseFigure();
}

void Path::AddRectangle(double x, double y, double width, double height) {
    PointD corners[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    AddPolygon(corners);
}

// The centre becomes the figure's Move, so the arc joins it with one radius, and the Close draws
// the other radius back.
void Path::AddPie(double x, double y, double width, double height, double startDegrees,
                  double sweepDegrees) {
    StartFigure();
    JoinAt({x + width / 2.0, y + height / 2.0});
    AddArc(x, y, width, height, startDegrees, sweepDegrees);
    CloseFigure();
}

void Path::AddPolygon(std::span<const PointD> points) {
    StartFigure();
    AddLines(points);
    CloseFigure();
}

bool Path::IsFinite() const {
    for (const Element& e : elements_) {
        // The number of points each op uses; Close has none.
        int n = e.op == Op::Curve ? 3 : (e.op == Op::Close ? 0 : 1);
        for (int i = 0; i < n; ++i)
            if (!std::isfinite(e.p[i].x) || !std::isfinite(e.p[i].y)) return false;
    }
    return true;
}

// figures.back() relies on every figure beginning with a Move, which JoinAt guarantees. Curves are
// sampled at t = i/n for i from 1, so the start point is not repeated and the last sample is the
// curve's end. With segmentsPerCurve ≤ 0, curves add no points.
std::vector<std::vector<PointD>> Path::Flatten(int segmentsPerCurve) const {
    std::vector<std::vector<PointD>> figures;
    // Curve elements do not store their start, so the last end point is carried here.
    PointD current;
    for (const Element& e : elements_) {
        switch (e.op) {
            case Op::Move:
                figures.push_back({e.p[0]});
                current = e.p[0];
                break;
            case Op::Line:
                figures.back().push_back(e.p[0]);
                current = e.p[0];
                break;
            case Op::Curve:
                for (int i = 1; i <= segmentsPerCurve; ++i) {
                    double t = static_cast<double>(i) / segmentsPerCurve, s = 1.0 - t;
                    double w0 = s * s * s, w1 = 3 * s * s * t, w2 = 3 * s * t * t, w3 = t * t * t;
                    figures.back().push_back(
                        {w0 * current.x + w1 * e.p[0].x + w2 * e.p[1].x + w3 * e.p[2].x,
                         w0 * current.y + w1 * e.p[0].y + w2 * e.p[1].y + w3 * e.p[2].y});
                }
                current = e.p[2];
                break;
            case Op::Close:
                break;
        }
    }
    return figures;
}

}  // namespace kv
