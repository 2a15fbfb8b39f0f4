// Path gradients as cairo mesh patterns: each edge of the flattened boundary sweeps a strip
// of patches towards the centre point, one patch per straight piece of the blend.

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/canvas.h"
#include "drawing/canvas_native.h"

namespace kv {

namespace {

struct Knot {
    double position;  // 0 the boundary .. 1 the focus
    double factor;    // share of the centre colour
};

// The blend as a piecewise-linear function, without the knots that lie on a straight run.
std::vector<Knot> BlendKnots(std::span<const double> positions, std::span<const double> factors) {
    std::vector<Knot> knots;
    // Pairs past the shorter of the two spans are ignored, pairs with a value that is not finite
    // are skipped, and the rest are clamped into 0..1.
    size_t n = std::min(positions.size(), factors.size());
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(positions[i]) || !std::isfinite(factors[i])) continue;
        knots.push_back({std::clamp(positions[i], 0.0, 1.0), std::clamp(factors[i], 0.0, 1.0)});
    }
    // A stable sort keeps knots of equal position in their given order, so two knots at one
    // position make a step in the blend.
    std::stable_sort(knots.begin(), knots.end(),
                     [](const Knot& a, const Knot& b) { return a.position < b.position; });
    // With no usable knot, the blend is linear: the surround colour at the boundary and the centre
    // colour at the focus.
    if (knots.empty()) knots = {{0.0, 0.0}, {1.0, 1.0}};
    // Flat ends are added. A lone knot {0.5, 0.3} becomes {0, 0.3}, {0.5, 0.3}, {1, 0.3}, and the
    // loop below then drops the middle knot.
    if (knots.front().position > 0.0) knots.insert(knots.begin(), {0.0, knots.front().factor});
    if (knots.back().position < 1.0) knots.push_back({1.0, knots.back().factor});

    std::vector<Knot> kept{knots.front()};
    for (size_t i = 1; i + 1 < knots.size(); ++i) {
        const Knot& a = kept.back();
        const Knot& b = knots[i];
        const Knot& c = knots[i + 1];
        // The factor that b would have on the line from the last kept knot to the next one. For
        // (0, 0), (0.5, 0.5), (1, 1) it is 0.5, so b is dropped. The 1e-12 keeps a step, where a
        // and c share a position, from dividing by zero.
        double expected = a.factor + (c.factor - a.factor) * (b.position - a.position) /
                                         std::max(c.position - a.position, 1e-12);
        if (std::abs(expected - b.factor) > 1e-9) kept.push_back(b);
    }
    kept.push_back(knots.back());
    return kept;
}

// f = 0 gives the surround colour and f = 1 the centre colour, mixed linearly in each channel,
// alpha included.
Rgba Mix(const Rgba& surround, const Rgba& centre, double f) {
    return {surround.r + f * (centre.r - surround.r), surround.g + f * (centre.g - surround.g),
            surround.b + f * (centre.b - surround.b), surround.a + f * (centre.a - surround.a)};
}

}  // namespace

void Canvas::FillPathGradient(const Path& path, PointD centre, uint32_t centreColour,
                              uint32_t surroundColour, double focusScale,
                              std::span<const double> blendPositions,
                              std::span<const double> blendFactors) {
    // Input that is not finite sets the status. An empty path, or one that a band's rows cannot
    // reach, is left out with no status.
    if (!Check(path.IsFinite() && std::isfinite(centre.x) && std::isfinite(centre.y) &&
               std::isfinite(focusScale)) ||
        path.IsEmpty() || (bandRows_ && OutsideBand(path, 0.0)))
        return;
    double focus = std::clamp(focusScale, 0.0, 1.0);
    Rgba inner = ToRgba(centreColour), outer = ToRgba(surroundColour);

    // Rings by their shrink s about the centre: 0 on the boundary, 1 at the centre. The first
    // ring lies a little outside, so that the clip to the path, not the chords, makes the edge.
    struct Ring {
        double shrink;
        Rgba colour;
    };
    std::vector<Ring> rings;
    std::vector<Knot> knots = BlendKnots(blendPositions, blendFactors);
    rings.push_back({-0.05, Mix(outer, inner, knots.front().factor)});
    for (const Knot& k : knots)
        rings.push_back({k.position * (1.0 - focus), Mix(outer, inner, k.factor)});
    if (focus > 0.0) rings.push_back({1.0, inner});

    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    // Moves p the fraction shrink of the way toward the centre: 0 gives p itself, 1 the centre,
    // and -0.05 a point 5% beyond p.
    auto at = [&](const PointD& p, double shrink) {
        return PointD{centre.x + (1.0 - shrink) * (p.x - centre.x),
                      centre.y + (1.0 - shrink) * (p.y - centre.y)};
    };
    for (const std::vector<PointD>& figure : path.Flatten(8)) {
        size_t n = figure.size();
        if (n < 2) continue;
        // The modulo joins each figure's last point back to its first, so the strips go round the
        // whole closed figure.
        for (size_t i = 0; i < n; ++i) {
            const PointD& p = figure[i];
            const PointD& q = figure[(i + 1) % n];
            for (size_t r = 0; r + 1 < rings.size(); ++r) {
                const Ring& a = rings[r];
                const Ring& b = rings[r + 1];
                // Two corners lie on the outer ring and two on the inner one, so a patch shades
                // only from ring to ring. On the ring at 1.0 both inner corners meet at the
                // centre.
                PointD corners[4] = {at(p, a.shrink), at(q, a.shrink), at(q, b.shrink),
                                     at(p, b.shrink)};
                const Rgba* colours[4] = {&a.colour, &a.colour, &b.colour, &b.colour};
                cairo_mesh_pattern_begin_patch(mesh);
                cairo_mesh_pattern_move_to(mesh, corners[0].x, corners[0].y);
                for (int c = 1; c < 4; ++c)
                    cairo_mesh_pattern_line_to(mesh, corners[c].x, corners[c].y);
                for (int c = 0; c < 4; ++c)
                    cairo_mesh_pattern_set_corner_color_rgba(mesh, c, colours[c]->r, colours[c]->g,
                                                             colours[c]->b, colours[c]->a);
                cairo_mesh_pattern_end_patch(mesh);
            }
        }
    }

    // On a band whose surface the path runs past, the paint is made there, and the mesh is freed
    // either way.
    if (PaintClippedAsOnePass(path, mesh)) {
        cairo_pattern_destroy(mesh);
        return;
    }
    cairo_t* cr = Native();
    // The save and restore drop the clip and the source again, so later drawing is not clipped to
    // this path.
    cairo_save(cr);
    SetCairoPath(cr, path);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_source(cr, mesh);
    cairo_paint(cr);
    NoteCairoStatus();
    cairo_restore(cr);
    cairo_pattern_destroy(mesh);
}

}  // namespace kv
