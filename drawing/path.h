#pragma once

// A vector path in world coordinates: figures of lines and cubic curves. Arcs follow the
// conventions of the drawing code: a bounding box, a start angle and a sweep in degrees,
// clockwise with y pointing down, and on an ellipse both ends are true angles (rays from the
// centre), not the ellipse's parametric angles.

#include <cstdint>
#include <span>
#include <vector>

namespace kv {

struct PointD {
    double x = 0.0;
    double y = 0.0;
};

class Path {
  public:
    enum class Op : uint8_t { Move, Line, Curve, Close };
    // Line and Move use p[0]; Curve has its two control points in p[0], p[1], its end in p[2].
    struct Element {
        Op op;
        PointD p[3];
    };

    // The next line or arc begins a new figure instead of joining the current one.
    void StartFigure() { figureOpen_ = false; }
    void CloseFigure();

    // A line or an arc joins the open figure with a straight line from its last point.
    void AddLine(PointD from, PointD to);
    void AddLines(std::span<const PointD> points);
    void AddArc(double x, double y, double width, double height, double startDegrees,
                double sweepDegrees);
    // Closed figures of their own.
    void AddEllipse(double x, double y, double width, double height);
    void AddRectangle(double x, double y, double width, double height);
    void AddPie(double x, double y, double width, double height, double startDegrees,
                double sweepDegrees);
    void AddPolygon(std::span<const PointD> points);

    const std::vector<Element>& Elements() const { return elements_; }
    bool IsEmpty() const { return elements_.empty(); }
    // True when every coordinate is finite.
    bool IsFinite() const;
    // Each figure as a closed polygon, curves cut into `segmentsPerCurve` chords.
    std::vector<std::vector<PointD>> Flatten(int segmentsPerCurve) const;

  private:
    void JoinAt(PointD point);
    void CurveTo(PointD c1, PointD c2, PointD end);

    std::vector<Element> elements_;
    PointD last_;
    bool figureOpen_ = false;
};

// The parametric angle (degrees) of the point of an ellipse with half-axes a and b that lies on
// the ray at trueDegrees from its centre.
double EllipseParametricAngle(double a, double b, double trueDegrees);

}  // namespace kv
