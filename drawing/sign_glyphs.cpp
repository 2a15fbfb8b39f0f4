/*
 * Draws the twelve zodiac sign glyphs, either as pen strokes or as characters of a symbol font. In
 * stroke mode, each sign is a function that lays out polylines, circles and arcs on a local grid
 * through Strokes. Strokes scales and offsets every coordinate onto the canvas, and kSigns maps
 * the sign index to its function. In font mode, the sign's Unicode character is measured and
 * centred over the same square the strokes fill.
 */
#include <wx/font.h>

#include <initializer_list>
#include <vector>

#include "chart/chart_vocabulary.h"
#include "drawing/glyphs.h"
#include "drawing/primitives.h"

namespace kv {

namespace {

// Strokes in the sign unit u around (x, y).
struct Strokes {
    // Holds the canvas and pen by reference, so a Strokes must not outlive the call that builds
    // it.
    Canvas& canvas;
    const Pen& pen;
    double x, y, u;

    // Maps a grid point onto the canvas: with x = 100, y = 50 and u = 2, the grid point (-6, 3)
    // lands at (88, 56).
    PointD At(double dx, double dy) const { return {x + dx * u, y + dy * u}; }
    void Polyline(std::initializer_list<PointD> points) const {
        std::vector<PointD> scaled;
        scaled.reserve(points.size());
        for (const PointD& p : points) scaled.push_back(At(p.x, p.y));
        canvas.DrawLines(pen, scaled);
    }
    void Line(double x1, double y1, double x2, double y2) const { Polyline({{x1, y1}, {x2, y2}}); }
    void Circle(double dx, double dy, double r) const {
        // The bounding box's corner is the centre minus the radius, both scaled, and its side is
        // the scaled diameter.
        canvas.DrawEllipse(pen, x + (dx - r) * u, y + (dy - r) * u, 2 * r * u, 2 * r * u);
    }
    void Arc(double dx, double dy, double r, double start, double sweep) const {
        // A circular arc goes through the bounding-box form with a square box.
        ArcInBox(dx - r, dy - r, 2 * r, 2 * r, start, sweep);
    }
    void ArcInBox(double bx, double by, double bw, double bh, double start, double sweep) const {
        // Only positions and sizes are scaled by u; the start and sweep angles pass through
        // unchanged.
        canvas.DrawArc(pen, x + bx * u, y + by * u, bw * u, bh * u, start, sweep);
    }
};

// Point lists stay in rows.
// clang-format off
void Aries(const Strokes& s) {
    s.Polyline({{-4.5, -1.5}, {-4, -3.5}, {-3, -4.5}, {-1.5, -4.5}, {1, -2.5}, {1.5, -1},
                {1.5, 1},     {1, 3.5},   {0, 4.5},   {-1, 3.5},    {-1.5, 1}, {-1.5, -1},
                {-1, -2.5},   {1.5, -4.5}, {3, -4.5}, {4, -3.5},    {4.5, -1.5}});
}

void Taurus(const Strokes& s) {
    s.Circle(0, 0, 4);
    s.ArcInBox(-6, -8, 12, 4, 0, 180);
}

void Gemini(const Strokes& s) {
    s.Line(-6, -6, -2.5, -3.5);
    s.Line(6, -6, 2.5, -3.5);
    s.Line(-6, 6, -2.5, 3.5);
    s.Line(6, 6, 2.5, 3.5);
    s.Line(-2.5, -3.5, 2.5, -3.5);
    s.Line(2.5, -3.5, 2.5, 3.5);
    s.Line(2.5, 3.5, -2.5, 3.5);
    s.Line(-2.5, 3.5, -2.5, -3.5);
}

void Cancer(const Strokes& s) {
    s.Circle(-3, 0, 3);
    s.Circle(3, 0, 3);
    s.Line(-3, -3, 1, -5);
    s.Line(3, 3, -1, 5);
}

void Leo(const Strokes& s) {
    s.Circle(-3, 3, 2);
    s.Polyline({{-3, 1}, {-3.5, -1}, {-4, -2.5}, {-3.5, -4}, {-2, -5}, {0, -5}, {2, -3.5},
                {2.5, -0.5}, {2.5, 2.5}, {3.5, 3.5}, {4.5, 3.5}, {5.5, 2.5}});
}

void Virgo(const Strokes& s) {
    s.Polyline({{-6, -3}, {-4.5, -4.5}, {-3, -2}, {-3, 4.5}, {-3, -2}, {-1.5, -4.5}, {0, -2},
                {0, 4.5}, {0, -2}, {1.5, -4.5}, {3, -2}, {3, 0}, {6, 5.5}});
    s.Polyline({{3, -2}, {4.5, -4.5}, {6, -2}, {6, 1}, {2, 5.5}});
}

void Libra(const Strokes& s) {
    s.Arc(0, -0.5, 4, 123.69, 292.62);
    s.Line(-2, 3, -6, 3);
    s.Line(2, 3, 6, 3);
    s.Line(-6, 5, 6, 5);
}

void Scorpio(const Strokes& s) {
    s.Polyline({{-6, -3}, {-4.5, -4.5}, {-3, -2}, {-3, 4.5}, {-3, -2}, {-1.5, -4.5},
                {0, -2}, {0, 4.5}, {0, -2}, {1.5, -4.5}, {3, -2}, {3, 4.5}, {4.25, 5.5},
                {5.5, 4.5}, {5.5, -0.5}, {4, 1}, {5.5, -0.5}, {7, 1}});
}

void Sagittarius(const Strokes& s) {
    // The arrow's end points go through At, while the size argument 4 * s.u is scaled by hand,
    // since DrawArrow is given canvas values rather than grid ones.
    DrawArrow(s.canvas, &s.pen, s.At(-4.5, 4.5), s.At(4.5, -4.5), 1, 4 * s.u, 130);
    s.Line(-1.5, -0.5, 0.5, 1.5);
}

void Capricorn(const Strokes& s) {
    s.Polyline({{-4.5, -4.5}, {3, -4.5}, {0.5, -3.5}, {-1.5, -2}, {-2.5, 0}, {-3, 2},
                {-1.5, 4.5}, {0, 5}, {1.5, 4.5}, {2, 3}, {1.5, 1.5}, {0, 1}, {-1.5, 1.5},
                {-3, 4}, {-3.5, 5.5}});
}

void Aquarius(const Strokes& s) {
    s.Polyline({{-6, -0.5}, {-4, -4.5}, {-2, -0.5}, {0, -4.5}, {2, -0.5}, {4, -4.5}, {6, -0.5}});
    s.Polyline({{-6, 5.5}, {-4, 1.5}, {-2, 5.5}, {0, 1.5}, {2, 5.5}, {4, 1.5}, {6, 5.5}});
}

void Pisces(const Strokes& s) {
    s.Arc(-6, 0, 5, 270, 180);
    s.Arc(6, 0, 5, 90, 180);
    s.Line(-4, 0, 4, 0);
}

// clang-format on

constexpr void (*kSigns[kSignCount])(const Strokes&) = {Aries,       Taurus,    Gemini,   Cancer,
                                                        Leo,         Virgo,     Libra,    Scorpio,
                                                        Sagittarius, Capricorn, Aquarius, Pisces};

// The symbol-font characters: the zodiac block from Aries, each asked for in text
// presentation so that no colour emoji stands in.
constexpr char16_t kAriesCharacter = 0x2648;
constexpr char16_t kTextPresentation = 0xFE0E;
constexpr const char* kSymbolFace = "DejaVu Sans";
// The font's em is 1.5 times the half-size s, which is three quarters of the 2s box's side.
constexpr double kSymbolEmPerHalfSize = 1.5;

}  // namespace

void DrawSignGlyphStrokes(Canvas& canvas, uint8_t sign, const Pen& pen, float x, float y, float s) {
    // A sign index outside the range draws nothing, which keeps kSigns from being read past its
    // end.
    if (!IsSign(sign)) return;
    // The unit is s / 6, so grid coordinates of ±6 reach ±s; with s = 12, a stroke at grid x = 6
    // ends 12 canvas units right of x.
    kSigns[sign](Strokes{canvas, pen, x, y, s / 6.0});
}

void DrawSignGlyph(Canvas& canvas, uint8_t sign, float x, float y, float s, uint8_t symbolFont,
                   uint32_t colour, float penWidth) {
    // Any symbolFont value other than 1 draws strokes, with a pen built from the colour and width.
    if (symbolFont != 1) {
        DrawSignGlyphStrokes(canvas, sign, Pen{colour, penWidth}, x, y, s);
        return;
    }
    // The text starts as a question mark, which stays for an invalid sign; the trailing zeros end
    // the text.
    char16_t units[3] = {u'?', 0, 0};
    if (IsSign(sign)) {
        // Characters follow the sign order from Aries: sign 2 gives 0x2648 + 2 = 0x264A.
        units[0] = static_cast<char16_t>(kAriesCharacter + sign);
        units[1] = kTextPresentation;
    }
    TextString text(units);
    wxFont font = canvas.FontWithEmSize(kSymbolFace, kSymbolEmPerHalfSize * s);
    // Centred across the box (x - s, y - s, 2s, 2s), its first line at the box's top.
    SizeD extent = canvas.MeasureText(text, font);
    canvas.DrawText(text, font, colour, x - extent.width / 2.0, y - s);
}

}  // namespace kv
