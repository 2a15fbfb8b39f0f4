#pragma once

// Canvas: the drawing surface of wheels, timelines and glyphs, over a wxGraphicsContext on
// cairo. It is made on a wxImage (no display needed), a window's back buffer, a printer DC or
// a cairo surface such as a PDF page. Colours are ARGB (0xAARRGGBB); coordinates are world
// coordinates, mapped to the page by the world transform; pen widths are in world units.
//
// A failed operation stores its status and draws nothing; drawing goes on with the next call
// and nothing else is reported, so a drawing never stops half-way.

#include <wx/font.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "drawing/path.h"
#include "util/text_string.h"

class wxGraphicsContext;
class wxImage;
class wxMemoryDC;
class wxPrinterDC;
typedef struct _cairo cairo_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace kv {

enum class DashStyle : int32_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

// A pen with flat caps and mitred joins; the dash lengths are in pen widths.
struct Pen {
    uint32_t colour = 0xFF000000;
    double width = 1.0;
    DashStyle dash = DashStyle::Solid;
};

struct SizeD {
    double width = 0.0;
    double height = 0.0;
};

struct RectD {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

class Canvas {
  public:
    enum class Status { Ok, InvalidParameter, OutOfMemory, GenericError };

    // The image receives the drawing when the canvas is destroyed. Images and back buffers
    // take the screen's pixels per inch (system-values port), a printer page the printer's.
    // Null when the context cannot be made.
    static std::unique_ptr<Canvas> ForImage(wxImage& image);
    static std::unique_ptr<Canvas> ForMemoryDC(wxMemoryDC& dc);
    static std::unique_ptr<Canvas> ForPrinterDC(const wxPrinterDC& dc);
    // A cairo context of the caller's (for example on a PDF surface: 72 units per inch).
    static std::unique_ptr<Canvas> ForCairo(cairo_t* cairo, double pixelsPerInch);

    Canvas(std::unique_ptr<wxGraphicsContext> context, double pixelsPerInch);
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Status LastStatus() const { return status_; }
    void ClearStatus() { status_ = Status::Ok; }
    // Of the target, for turning font points into world units.
    double PixelsPerInch() const { return pixelsPerInch_; }

    // Smoothing modes of the display settings: 2 (high quality) and 4 (anti-alias) draw
    // antialiased; 0 (default), 1 (high speed) and 3 (none) do not. A new canvas uses 0.
    void SetSmoothingMode(int mode);

    // Runs draw once for each horizontal band of the target, on a canvas of that band with
    // this canvas's transform, smoothing and pixels per inch: the top band (band 0) on a worker
    // thread, the bottom one (band 1) on the calling thread. The bands draw the same pixels as
    // one pass would; a band leaves out what cannot reach its rows, but the bottom band
    // rasterises the shapes that cross into it from their first rows, so it has the more work.
    // With a target that cannot be split (not a cairo image surface, clipped, offset or
    // scaled, under two rows), on a canvas of a derived class, or while the thread is busy
    // with another drawing, draw runs once, on this canvas, as band 0. What the two calls
    // share they may only read; neither may wait for the GUI thread.
    void DrawInBands(const std::function<void(Canvas& canvas, int band)>& draw);
    // The rows of the top band: by default a share that follows the bands' last times toward
    // equal times; with a share given here (0.2 to 0.8), that share at every drawing.
    static void SetBandShareForTesting(std::optional<double> topShare);

    // World transform. Scaling applies before the current transform (to world coordinates).
    void ScaleTransform(double sx, double sy);
    void TranslateTransform(double dx, double dy);
    void ResetTransform();
    PointD WorldToPage(PointD point) const;

    void StrokePath(const Pen& pen, const Path& path);
    // Even-odd filling.
    void FillPath(uint32_t colour, const Path& path);

    // Virtual, as DrawText, so that a test can record the lines.
    virtual void DrawLine(const Pen& pen, double x1, double y1, double x2, double y2);
    void DrawLines(const Pen& pen, std::span<const PointD> points);
    void DrawPolygon(const Pen& pen, std::span<const PointD> points);
    void FillPolygon(uint32_t colour, std::span<const PointD> points);
    void DrawRectangle(const Pen& pen, double x, double y, double width, double height);
    void FillRectangle(uint32_t colour, double x, double y, double width, double height);
    // Boxes must have a positive width and height.
    void DrawEllipse(const Pen& pen, double x, double y, double width, double height);
    void FillEllipse(uint32_t colour, double x, double y, double width, double height);
    void DrawArc(const Pen& pen, double x, double y, double width, double height,
                 double startDegrees, double sweepDegrees);
    void DrawPie(const Pen& pen, double x, double y, double width, double height,
                 double startDegrees, double sweepDegrees);
    void FillPie(uint32_t colour, double x, double y, double width, double height,
                 double startDegrees, double sweepDegrees);

    // A circle filled from its centre: the centre colour out to solidFraction of the radius,
    // then turning into the edge colour at the rim.
    void FillCircleRadial(double cx, double cy, double radius, uint32_t centreColour,
                          uint32_t edgeColour, double solidFraction);
    // A path filled from a centre point outwards: the path, shrunk about the centre by
    // focusScale, takes the centre colour; between its edge and the path's boundary the colour
    // turns from the centre colour into the surround colour. The blend gives, at positions
    // from 0 (the boundary) to 1 (the focus), the share of the centre colour; without one
    // the turn is linear. Gamma correction is not applied.
    void FillPathGradient(const Path& path, PointD centre, uint32_t centreColour,
                          uint32_t surroundColour, double focusScale,
                          std::span<const double> blendPositions = {},
                          std::span<const double> blendFactors = {});

    // Text with its top left corner at (x, y). A font's points are points of the target:
    // 1/72 inch at the canvas's pixels per inch. Virtual so that a test can record the texts.
    // The texts of all canvases are set one at a time, under one lock of the process: cairo
    // deadlocks when two threads set texts at once (see canvas_text.cpp).
    virtual void DrawText(const TextString& text, const wxFont& font, uint32_t colour, double x,
                          double y);
    SizeD MeasureText(const TextString& text, const wxFont& font);
    // A font of that face whose em measures `em` world units (before the world transform).
    wxFont FontWithEmSize(const char* face, double em) const;

  private:
    enum class BoxShape { Ellipse, Arc, Pie };

    bool Check(bool valid);
    // None, with the status set, for a box without area or an angle that is not finite.
    std::optional<Path> BoxPath(BoxShape shape, double x, double y, double width, double height,
                                double startDegrees = 0.0, double sweepDegrees = 0.0);
    void NoteCairoStatus();
    void StrokeNative(const Pen& pen, const Path& path);
    cairo_t* Native() const;
    wxFont ForLayout(const wxFont& font) const;
    // The device rows the path's points span, widened by reach (user units).
    std::pair<double, double> DeviceRows(const Path& path, double reach) const;
    // On a band's canvas: true when nothing within reach (user units) of the path's points
    // can reach the band's own rows, so that the band may leave the path out.
    bool OutsideBand(const Path& path, double reach) const;
    // On a band's canvas: paints the source through the path as one pass over the whole target
    // would (see canvas_bands.cpp). False when the band may paint as usual.
    bool PaintClippedAsOnePass(const Path& path, cairo_pattern_t* source);

    std::unique_ptr<wxGraphicsContext> context_;
    double pixelsPerInch_;
    double initialMatrix_[6];
    int smoothingMode_ = 0;
    // On a band's canvas, the device rows the band keeps, [top, bottom), and the target's
    // height.
    std::optional<std::pair<double, double>> bandRows_;
    int targetHeight_ = 0;
    Status status_ = Status::Ok;
};

}  // namespace kv
