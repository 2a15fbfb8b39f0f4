/*
 * Draws the symbol of each chart body as strokes in a unit u of size/6 around the glyph centre, so
 * each drawing function works in coordinates of about −6 to 6. Glyph bundles the canvas, an
 * optional pen and brush, and the placement. Its helpers skip stroking when the pen is null and
 * fill circles only when both fill and brush are set. kDrawers maps each body number to a drawer
 * built from one template wrapper; the moon has its own drawer because its shape depends on size.
 * DrawPlanetGlyph picks a style, paints the sign and house halos underneath, then calls the
 * drawer.
 */
#include <array>

#include "chart/chart_vocabulary.h"
#include "drawing/glyphs.h"
#include "drawing/primitives.h"

namespace kv {

namespace {

// Strokes in the glyph unit u around (x, y).
struct Glyph {
    Canvas& canvas;
    // May be null, in which case nothing is stroked.
    const Pen* pen;
    std::optional<uint32_t> brush;
    bool fill;
    double x, y, u;

    PointD At(double dx, double dy) const { return {x + dx * u, y + dy * u}; }
    void Line(double x1, double y1, double x2, double y2) const {
        if (pen) canvas.DrawLine(*pen, x + x1 * u, y + y1 * u, x + x2 * u, y + y2 * u);
    }
    void LinePair(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4) const {
        DrawLinePair(canvas, pen, At(x1, y1), At(x2, y2), At(x3, y3), At(x4, y4));
    }
    // A closed circle: filled first, then outlined.
    void Circle(double dx, double dy, double r) const {
        // For dx 0, dy −2, r 4 and u 2, the box is at (x − 8, y − 12) and 16 units on each side.
        double left = x + (dx - r) * u, top = y + (dy - r) * u, side = 2.0 * r * u;
        if (fill && brush) canvas.FillEllipse(*brush, left, top, side, side);
        if (pen) canvas.DrawEllipse(*pen, left, top, side, side);
    }
    void Arc(double dx, double dy, double r, double start, double sweep) const {
        ArcInBox(dx - r, dy - r, 2.0 * r, 2.0 * r, start, sweep);
    }
    // Only the box is scaled by u; the angles pass through in degrees.
    void ArcInBox(double bx, double by, double bw, double bh, double start, double sweep) const {
        if (pen) canvas.DrawArc(*pen, x + bx * u, y + by * u, bw * u, bh * u, start, sweep);
    }
};

void Sun(const Glyph& g) {
    // A radius of 6 units is the full size, so size acts as the glyph's outer radius.
    g.Circle(0, 0, 6);
    // The centre cross is two device units wide at every size.
    if (!g.pen) return;
    g.canvas.DrawLine(*g.pen, g.x, g.y - 1.0, g.x, g.y + 1.0);
    g.canvas.DrawLine(*g.pen, g.x - 1.0, g.y, g.x + 1.0, g.y);
}

void Moon(const Glyph& g, float size) {
    double r = 6.0 * g.u;
    // Below size 8 a simple pie wedge replaces the crescent.
    if (size < 8.0f) {
        if (g.pen) g.canvas.DrawPie(*g.pen, g.x - r, g.y - r, 2 * r, 2 * r, 240, 240);
        if (g.fill && g.brush) g.canvas.FillPie(*g.brush, g.x - r, g.y - r, 2 * r, 2 * r, 240, 240);
        return;
    }
    // The crescent: the lens of the left circle taken out of the disc's segment (even-odd).
    Path path;
    // The 120-degree arc of the left circle ends where the disc's 240-degree arc begins and ends,
    // at (x − r/2, y ∓ 0.866r). Together the two arcs form the lens and the segment.
    path.AddArc(g.x - 2 * r, g.y - r, 2 * r, 2 * r, 300, 120);
    // Keeps the second arc a separate figure, so it is not joined to the first by a line.
    path.StartFigure();
    path.AddArc(g.x - r, g.y - r, 2 * r, 2 * r, 240, 240);
    if (g.fill && g.brush) g.canvas.FillPath(*g.brush, path);
    if (g.pen) g.canvas.StrokePath(*g.pen, path);
}

void Mercury(const Glyph& g) {
    g.Line(0, 2, 0, 6);
    g.Line(-2, 4, 2, 4);
    g.Arc(0, -9, 5, 30, 120);
    g.Circle(0, -1, 3);
}

void Venus(const Glyph& g) {
    g.Line(0, 2, 0, 6);
    g.Line(-2, 4, 2, 4);
    g.Circle(0, -2, 4);
}

void Mars(const Glyph& g) {
    // From the circle's point at 45 degrees.
    DrawArrow(g.canvas, g.pen, g.At(3.181981, -3.181981), g.At(6, -5), 1, 2 * g.u, 140);
    g.Circle(0, 0, 4.5);
}

void Jupiter(const Glyph& g) {
    // p is 0 without a pen, and then DrawLinePair draws nothing anyway.
    double u = g.u, p = g.pen ? g.pen->width : 0.0;  // the bar sits one pen width lower
    DrawLinePair(g.canvas, g.pen, {g.x + 3 * u, g.y + 3 * u}, {g.x + 3 * u, g.y + 6 * u},
                 {g.x - 6 * u, g.y + 4 * u + p}, {g.x + 6 * u, g.y + 4 * u + p});
    g.ArcInBox(-16, -6, 20, 10, 270, 180);
}

void Saturn(const Glyph& g) {
    g.LinePair(0, -6, 0, 0, -2, -3.5, 2, -3.5);
    g.ArcInBox(-6, 0, 12, 6, 270, 225);
}

void Rahu(const Glyph& g) {
    // With radius 5 the arc runs from (−3, 4), through 286.26 degrees, round to (3, 4). These are
    // the inner ends of the two bars.
    g.Arc(0, 0, 5, 126.87, 286.26);
    g.Line(-6, 4, -3, 4);
    g.Line(3, 4, 6, 4);
}

void Kethu(const Glyph& g) {
    // The same arc turned by half a turn: it runs from (3, −4) to (−3, −4), meeting the upper
    // bars.
    g.Arc(0, 0, 5, 306.87, 286.26);
    g.Line(-6, -4, -3, -4);
    g.Line(3, -4, 6, -4);
}

void Uranus(const Glyph& g) {
    g.Arc(-9, 0, 6, 300, 120);
    g.Arc(9, 0, 6, 120, 120);
    g.Line(0, 0, 0, 2);
    g.Line(-3, 0, 3, 0);
    g.Circle(0, 4, 2);
}

void Neptune(const Glyph& g) {
    g.LinePair(0, -3, 0, 6, -3, 3, 3, 3);
    g.Arc(0, -6, 6, 0, 180);
}

void Pluto(const Glyph& g) {
    g.Line(0, 1, 0, 6);
    g.Line(-2, 4, 2, 4);
    g.Circle(0, -2, 3);
    g.ArcInBox(-4, -5, 8, 6, 0, 180);
}

void Fortune(const Glyph& g) {
    g.Circle(0, 0, 4);
    g.Line(0, -4, 0, 4);
    g.Line(-4, 0, 4, 0);
}

// size 12 gives u = 2, so a 6-unit radius spans 12 device units.
template <void (*Draw)(const Glyph&)>
void Drawer(Canvas& canvas, const Pen* pen, std::optional<uint32_t> brush, float x, float y,
            float size, bool fill) {
    Draw(Glyph{canvas, pen, brush, fill, x, y, size / 6.0});
}

// Also receives size, which Moon needs to choose its shape.
void MoonDrawer(Canvas& canvas, const Pen* pen, std::optional<uint32_t> brush, float x, float y,
                float size, bool fill) {
    Moon(Glyph{canvas, pen, brush, fill, x, y, size / 6.0}, size);
}

// By body; null for the bodies without a glyph.
constexpr std::array<GlyphDrawer, kBodyTableSize> kDrawers = [] {
    // Value-initialised, so bodies not assigned below stay null, and DrawPlanetGlyph skips them.
    std::array<GlyphDrawer, kBodyTableSize> d{};
    d[kSun] = Drawer<Sun>;
    d[kMoon] = MoonDrawer;
    d[kMercury] = Drawer<Mercury>;
    d[kVenus] = Drawer<Venus>;
    d[kMars] = Drawer<Mars>;
    d[kJupiter] = Drawer<Jupiter>;
    d[kSaturn] = Drawer<Saturn>;
    d[kRahu] = Drawer<Rahu>;
    d[kKethu] = Drawer<Kethu>;
    d[kUranus] = Drawer<Uranus>;
    d[kNeptune] = Drawer<Neptune>;
    d[kPluto] = Drawer<Pluto>;
    d[kFortune] = Drawer<Fortune>;
    return d;
}();

// Turns from the edge colour to the centre colour over the outer quarter of the radius.
constexpr double kSignHaloSolid = 0.75;
// The house halo's square keeps its centre colour over a fifth of its size.
constexpr double kHouseHaloFocus = 0.2;

}  // namespace

void DrawPlanetGlyph(Canvas& canvas, const PlacedGlyph& glyph, bool fill,
                     const ChartColours& colours, const PlanetSignStyleTable& styles,
                     const PlanetHouseHaloTable& halos) {
    const auto [body, x, y, size, sign, house, retrograde] = glyph;
    // Bodies outside the table and bodies without a drawer draw nothing and report nothing.
    if (!IsTableBody(body) || !kDrawers[body]) return;

    GlyphStyle style;
    if (IsSign(sign)) {
        style = styles.GetStyle(body, sign, retrograde);
    } else {
        style.penColour = colours.colours[ChartColours::kPen];
        style.penWidth = colours.penWidth;
        style.brushColour = styles.bodyColours[body];
        style.haloOn = 0;
    }
    // A house outside the table means no house halo.
    const HouseHalo* houseHalo = house < kHouseCount ? &halos.At(body, house) : nullptr;

    Pen pen{style.penColour, style.penWidth};
    // The glyph's radius plus its stroke, measured from the centre. Both halos extend beyond it:
    // size 12, pen width 1 and halo size 4 give a sign halo of radius 17.
    double r0 = size + style.penWidth;
    if (style.haloOn) {
        canvas.FillCircleRadial(x, y, r0 + style.haloSize, style.haloCentreColour,
                                style.haloEdgeColour, kSignHaloSolid);
    }
    if (houseHalo && houseHalo->haloOn) {
        double r2 = r0 + houseHalo->size;
        Path square;
        // A square of half side r2 centred on the glyph.
        square.AddRectangle(x - r2, y - r2, 2 * r2, 2 * r2);
        canvas.FillPathGradient(square, {x, y}, houseHalo->centreColour, houseHalo->edgeColour,
                                kHouseHaloFocus);
    }
    // Drawn last so the glyph sits on top of both halos. The pen is a local, so the drawer always
    // gets a non-null pen here.
    kDrawers[body](canvas, &pen, style.brushColour, x, y, size, fill);
}

}  // namespace kv
