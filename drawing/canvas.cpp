/*
 * Wraps a wxGraphicsContext backed by cairo for all chart drawing. The factories build it for an
 * image, a memory DC, a printer DC or a raw cairo context, each with its pixels per inch. The
 * constructor turns off wx's offset and smoothing and keeps the starting matrix, which
 * ResetTransform restores. Bad arguments make Check record InvalidParameter and drop the call, and
 * NoteCairoStatus turns cairo errors after drawing into the same status. Solid strokes and fills
 * go straight to cairo; dashed strokes and radial fills take other routes. The font helpers
 * convert between device pixels and Pango's 96 units per inch.
 */
#include "drawing/canvas.h"

#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cmath>
#include <string>

#include "drawing/canvas_native.h"
#include "platform/system_values_port.h"
#include "platform/wx/wx_text.h"

namespace kv {

namespace {

// Pango lays text out at 96 units per inch of the context's user space, whatever the target.
constexpr double kTextUnitsPerInch = 96.0;

// The colour is packed as ARGB with alpha in the top byte; 0x80FF0000 is red at alpha 128.
wxColour ToWxColour(uint32_t argb) {
    return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24);
}

// Each path op maps to one wx call; in this file only FillCircleRadial needs a wx path.
wxGraphicsPath ToWxPath(wxGraphicsContext& context, const Path& path) {
    wxGraphicsPath out = context.CreatePath();
    for (const Path::Element& e : path.Elements()) {
        switch (e.op) {
            case Path::Op::Move:
                out.MoveToPoint(e.p[0].x, e.p[0].y);
                break;
            case Path::Op::Line:
                out.AddLineToPoint(e.p[0].x, e.p[0].y);
                break;
            case Path::Op::Curve:
                out.AddCurveToPoint(e.p[0].x, e.p[0].y, e.p[1].x, e.p[1].y, e.p[2].x, e.p[2].y);
                break;
            case Path::Op::Close:
                out.CloseSubpath();
                break;
        }
    }
    return out;
}

// Any NaN or infinity fails, and an empty list passes.
bool Finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Zero or negative sizes are refused as well as non-finite values.
bool ValidBox(double x, double y, double width, double height) {
    return Finite({x, y, width, height}) && width > 0.0 && height > 0.0;
}

}  // namespace

// Each factory returns null when wx cannot make a context. Image and memory targets use the
// screen's vertical resolution, and printers use their own.
std::unique_ptr<Canvas> Canvas::ForImage(wxImage& image) {
    std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(image));
    if (!context) return nullptr;
    return std::make_unique<Canvas>(std::move(context),
                                    platform::GetSystemValuesPort().PixelsPerInchY());
}

std::unique_ptr<Canvas> Canvas::ForMemoryDC(wxMemoryDC& dc) {
    std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
    if (!context) return nullptr;
    return std::make_unique<Canvas>(std::move(context),
                                    platform::GetSystemValuesPort().PixelsPerInchY());
}

std::unique_ptr<Canvas> Canvas::ForPrinterDC(const wxPrinterDC& dc) {
    std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
    if (!context) return nullptr;
    return std::make_unique<Canvas>(std::move(context), dc.GetPPI().y);
}

// Needs wx's cairo renderer; a null context or a missing renderer gives null.
std::unique_ptr<Canvas> Canvas::ForCairo(cairo_t* cairo, double pixelsPerInch) {
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
    if (!cairo || !renderer) return nullptr;
    std::unique_ptr<wxGraphicsContext> context(renderer->CreateContextFromNativeContext(cairo));
    if (!context) return nullptr;
    return std::make_unique<Canvas>(std::move(context), pixelsPerInch);
}

// A resolution that is zero, negative or not finite falls back to 96, so the font scaling never
// divides by zero.
Canvas::Canvas(std::unique_ptr<wxGraphicsContext> context, double pixelsPerInch)
    : context_(std::move(context)),
      pixelsPerInch_(std::isfinite(pixelsPerInch) && pixelsPerInch > 0.0 ? pixelsPerInch
                                                                         : kTextUnitsPerInch) {
    // Coordinates then reach cairo without wx's pixel offset.
    context_->DisableOffset();
    SetSmoothingMode(0);
    // This is read after the setup above, and ResetTransform goes back to it rather than to the
    // identity.
    wxGraphicsMatrix m = context_->GetTransform();
    m.Get(&initialMatrix_[0], &initialMatrix_[1], &initialMatrix_[2], &initialMatrix_[3],
          &initialMatrix_[4], &initialMatrix_[5]);
}

Canvas::~Canvas() = default;

// Every direct cairo call goes through this, so it relies on the context being cairo-backed.
cairo_t* Canvas::Native() const {
    return static_cast<cairo_t*>(context_->GetNativeContext());
}

// The status is sticky: a failure sets it and a later valid call never clears it.
bool Canvas::Check(bool valid) {
    if (!valid) status_ = Status::InvalidParameter;
    return valid;
}

// Success leaves any earlier status in place, and cairo errors not listed here become
// GenericError.
void Canvas::NoteCairoStatus() {
    switch (cairo_status(Native())) {
        case CAIRO_STATUS_SUCCESS:
            return;
        case CAIRO_STATUS_NO_MEMORY:
            status_ = Status::OutOfMemory;
            return;
        case CAIRO_STATUS_INVALID_MATRIX:
        case CAIRO_STATUS_INVALID_DASH:
        case CAIRO_STATUS_INVALID_PATH_DATA:
            status_ = Status::InvalidParameter;
            return;
        default:
            status_ = Status::GenericError;
            return;
    }
}

void Canvas::SetSmoothingMode(int mode) {
    smoothingMode_ = mode;
    // Only modes 2 and 4 smooth; any other value, unknown ones included, draws without
    // antialiasing.
    const bool smooth = mode == 2 || mode == 4;
    context_->SetAntialiasMode(smooth ? wxANTIALIAS_DEFAULT : wxANTIALIAS_NONE);
    // Shapes on a 4 x 4 coverage grid, near the 8 x 4 box filter these modes stand for: a wheel
    // draws a third faster than on cairo's finest grid, which wx picks.
    if (smooth) cairo_set_antialias(Native(), CAIRO_ANTIALIAS_FAST);
}

void Canvas::ScaleTransform(double sx, double sy) {
    // A zero scale would leave the transform without an inverse, and cairo would stop drawing.
    if (!Check(Finite({sx, sy}) && sx != 0.0 && sy != 0.0)) return;
    context_->Scale(sx, sy);
}

void Canvas::TranslateTransform(double dx, double dy) {
    if (!Check(Finite({dx, dy}))) return;
    context_->Translate(dx, dy);
}

// Throws away every scale and translation since construction.
void Canvas::ResetTransform() {
    const double* m = initialMatrix_;
    context_->SetTransform(context_->CreateMatrix(m[0], m[1], m[2], m[3], m[4], m[5]));
}

// Applies the current transform, so the result is in the target's own units.
PointD Canvas::WorldToPage(PointD point) const {
    wxGraphicsMatrix m = context_->GetTransform();
    m.TransformPoint(&point.x, &point.y);
    return point;
}

void Canvas::StrokePath(const Pen& pen, const Path& path) {
    // A non-finite path or width refuses the whole stroke.
    if (!Check(path.IsFinite() && std::isfinite(pen.width))) return;
    int dash = static_cast<int>(pen.dash);
    Pen used = pen;
    // An unknown dash style is refused and the pen stays solid.
    if (!Check(dash >= 0 && dash <= 4)) used.dash = DashStyle::Solid;
    // Converting one device pixel into user units: under a scale of 2 the width becomes 0.5.
    if (used.width <= 0.0) {
        // A pen without width draws one device pixel wide.
        double ux = 1.0, uy = 0.0;
        cairo_device_to_user_distance(Native(), &ux, &uy);
        used.width = std::hypot(ux, uy);
    }
    // Validation comes first, so an empty but bad path still records the error.
    if (path.IsEmpty()) return;
    // When banding is active, a path wholly outside the band is skipped. The margin covers miter
    // spikes: width 4 with a miter limit of 10 gives 20.
    if (bandRows_ &&
        OutsideBand(path, used.width / 2.0 * std::max(1.0, cairo_get_miter_limit(Native()))))
        return;
    if (used.dash != DashStyle::Solid) {
        StrokeNative(used, path);  // wx widens user dash gaps
        return;
    }
    // Straight on cairo, in the state a wx pen sets: the same pixels without wx's path and pen
    // objects.
    cairo_t* cr = Native();
    // There is no save and restore here, so source, width, cap, join and dash are all set each
    // time; state left by earlier calls cannot leak in.
    SetCairoPathOnFixedGrid(cr, path);
    const Rgba c = ToRgba(used.colour);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_set_line_width(cr, used.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    cairo_stroke(cr);
    NoteCairoStatus();
}

void Canvas::StrokeNative(const Pen& pen, const Path& path) {
    // The patterns are in pen widths and scaled below: a dash at width 2 becomes 6 on, 2 off. Six
    // slots fit the longest pattern.
    static constexpr double kDash[] = {3, 1};
    static constexpr double kDot[] = {1, 1};
    static constexpr double kDashDot[] = {3, 1, 1, 1};
    static constexpr double kDashDotDot[] = {3, 1, 1, 1, 1, 1};
    std::span<const double> unit;
    switch (pen.dash) {
        case DashStyle::Dash:
            unit = kDash;
            break;
        case DashStyle::Dot:
            unit = kDot;
            break;
        case DashStyle::DashDot:
            unit = kDashDot;
            break;
        default:
            unit = kDashDotDot;
            break;
    }
    double lengths[6];
    for (size_t i = 0; i < unit.size(); ++i) lengths[i] = unit[i] * pen.width;

    cairo_t* cr = Native();
    // The save and restore keep the dash and the antialias change from outliving this stroke; the
    // status is read before the restore.
    cairo_save(cr);
    SetCairoPath(cr, path);
    Rgba c = ToRgba(pen.colour);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_set_line_width(cr, pen.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_dash(cr, lengths, static_cast<int>(unit.size()), 0.0);
    // cairo 1.16's coarse scan converter writes past its span buffer on some dashed strokes;
    // a dashed line takes the next finer grid, which looks the same at these widths.
    if (cairo_get_antialias(cr) == CAIRO_ANTIALIAS_FAST)
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    cairo_stroke(cr);
    NoteCairoStatus();
    cairo_restore(cr);
}

void Canvas::FillPath(uint32_t colour, const Path& path) {
    // Fills get no margin beyond the path's own extent.
    if (!Check(path.IsFinite()) || path.IsEmpty() || (bandRows_ && OutsideBand(path, 0.0))) return;
    cairo_t* cr = Native();
    SetCairoPathOnFixedGrid(cr, path);
    const Rgba c = ToRgba(colour);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    // With even-odd, an ellipse inside a rectangle leaves a hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    NoteCairoStatus();
}

// Each shape helper builds a Path and goes through StrokePath or FillPath, so they share its
// checks and banding.
void Canvas::DrawLine(const Pen& pen, double x1, double y1, double x2, double y2) {
    Path path;
    path.AddLine({x1, y1}, {x2, y2});
    StrokePath(pen, path);
}

void Canvas::DrawLines(const Pen& pen, std::span<const PointD> points) {
    Path path;
    path.AddLines(points);
    StrokePath(pen, path);
}

void Canvas::DrawPolygon(const Pen& pen, std::span<const PointD> points) {
    Path path;
    path.AddPolygon(points);
    StrokePath(pen, path);
}

void Canvas::FillPolygon(uint32_t colour, std::span<const PointD> points) {
    Path path;
    path.AddPolygon(points);
    FillPath(colour, path);
}

void Canvas::DrawRectangle(const Pen& pen, double x, double y, double width, double height) {
    Path path;
    path.AddRectangle(x, y, width, height);
    StrokePath(pen, path);
}

void Canvas::FillRectangle(uint32_t colour, double x, double y, double width, double height) {
    Path path;
    path.AddRectangle(x, y, width, height);
    FillPath(colour, path);
}

// Refused boxes set InvalidParameter and give no path. The angles are checked for every shape but
// used only by Arc and Pie.
std::optional<Path> Canvas::BoxPath(BoxShape shape, double x, double y, double width, double height,
                                    double startDegrees, double sweepDegrees) {
    if (!Check(ValidBox(x, y, width, height) && Finite({startDegrees, sweepDegrees})))
        return std::nullopt;
    Path path;
    switch (shape) {
        case BoxShape::Ellipse:
            path.AddEllipse(x, y, width, height);
            break;
        case BoxShape::Arc:
            path.AddArc(x, y, width, height, startDegrees, sweepDegrees);
            break;
        case BoxShape::Pie:
            path.AddPie(x, y, width, height, startDegrees, sweepDegrees);
            break;
    }
    return path;
}

void Canvas::DrawEllipse(const Pen& pen, double x, double y, double width, double height) {
    if (auto path = BoxPath(BoxShape::Ellipse, x, y, width, height)) StrokePath(pen, *path);
}

void Canvas::FillEllipse(uint32_t colour, double x, double y, double width, double height) {
    if (auto path = BoxPath(BoxShape::Ellipse, x, y, width, height)) FillPath(colour, *path);
}

void Canvas::DrawArc(const Pen& pen, double x, double y, double width, double height,
                     double startDegrees, double sweepDegrees) {
    if (auto path = BoxPath(BoxShape::Arc, x, y, width, height, startDegrees, sweepDegrees))
        StrokePath(pen, *path);
}

void Canvas::DrawPie(const Pen& pen, double x, double y, double width, double height,
                     double startDegrees, double sweepDegrees) {
    if (auto path = BoxPath(BoxShape::Pie, x, y, width, height, startDegrees, sweepDegrees))
        StrokePath(pen, *path);
}

void Canvas::FillPie(uint32_t colour, double x, double y, double width, double height,
                     double startDegrees, double sweepDegrees) {
    if (auto path = BoxPath(BoxShape::Pie, x, y, width, height, startDegrees, sweepDegrees))
        FillPath(colour, *path);
}

void Canvas::FillCircleRadial(double cx, double cy, double radius, uint32_t centreColour,
                              uint32_t edgeColour, double solidFraction) {
    // A zero or negative radius is refused.
    if (!Check(Finite({cx, cy, radius, solidFraction}) && radius > 0.0)) return;
    // The centre colour runs from the middle out to solidFraction and then blends to the edge
    // colour at the rim. With radius 10 and fraction 0.5, the disc is solid out to 5. The fraction
    // is clamped to 0..1.
    wxGraphicsGradientStops stops(ToWxColour(centreColour), ToWxColour(edgeColour));
    stops.Add(ToWxColour(centreColour), std::clamp(solidFraction, 0.0, 1.0));
    // This goes through wx with its own brush and skips the band test that the direct cairo paths
    // use.
    context_->SetBrush(context_->CreateRadialGradientBrush(cx, cy, cx, cy, radius, stops));
    Path path;
    path.AddEllipse(cx - radius, cy - radius, 2.0 * radius, 2.0 * radius);
    context_->FillPath(ToWxPath(*context_, path), wxODDEVEN_RULE);
    NoteCairoStatus();
}

// Turns an em in device pixels into points: 24 px at 96 ppi gives 18 pt. A bad size gives the
// default font.
wxFont Canvas::FontWithEmSize(const char* face, double em) const {
    if (!std::isfinite(em) || em <= 0.0) return wxFont();
    return wxFont(wxFontInfo(em * 72.0 / pixelsPerInch_).FaceName(face));
}

wxFont Canvas::ForLayout(const wxFont& font) const {
    // Scales by the device resolution over Pango's 96: 24 px at 192 ppi becomes 9 pt, then 18 pt
    // here, which lays out as 24 units. At exactly 96 the font is returned as is.
    if (pixelsPerInch_ == kTextUnitsPerInch) return font;
    wxFont scaled(font);
    scaled.SetFractionalPointSize(font.GetFractionalPointSize() * pixelsPerInch_ /
                                  kTextUnitsPerInch);
    return scaled;
}

}  // namespace kv
