#pragma once

// Helpers of the canvas for the drawing it does on its native cairo context.

#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "drawing/path.h"

namespace kv {

// Replaces cairo's current path by the path.
inline void SetCairoPath(cairo_t* cr, const Path& path) {
    cairo_new_path(cr);
    for (const Path::Element& e : path.Elements()) {
        switch (e.op) {
            case Path::Op::Move:
                cairo_move_to(cr, e.p[0].x, e.p[0].y);
                break;
            case Path::Op::Line:
                cairo_line_to(cr, e.p[0].x, e.p[0].y);
                break;
            case Path::Op::Curve:
                cairo_curve_to(cr, e.p[0].x, e.p[0].y, e.p[1].x, e.p[1].y, e.p[2].x, e.p[2].y);
                break;
            case Path::Op::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

// The same path with every coordinate first rounded to cairo's 1/256 grid in user space, as a
// path built on a context of its own and appended to this one is: the pixels do not depend
// on which of the two ways a path takes.
inline void SetCairoPathOnFixedGrid(cairo_t* cr, const Path& path) {
    auto snap = [](double v) { return std::nearbyint(v * 256.0) / 256.0; };
    cairo_new_path(cr);
    for (const Path::Element& e : path.Elements()) {
        switch (e.op) {
            case Path::Op::Move:
                cairo_move_to(cr, snap(e.p[0].x), snap(e.p[0].y));
                break;
            case Path::Op::Line:
                cairo_line_to(cr, snap(e.p[0].x), snap(e.p[0].y));
                break;
            case Path::Op::Curve:
                cairo_curve_to(cr, snap(e.p[0].x), snap(e.p[0].y), snap(e.p[1].x), snap(e.p[1].y),
                               snap(e.p[2].x), snap(e.p[2].y));
                break;
            case Path::Op::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

struct Rgba {
    double r, g, b, a;
};

inline Rgba ToRgba(uint32_t argb) {
    return {((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
            (argb >> 24) / 255.0};
}

}  // namespace kv
