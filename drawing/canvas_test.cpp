/*
 * Tests of Canvas that draw into an image through DrawImage and read it back with Pixel, or, for
 * fonts and PDF output, build a Canvas on a cairo context with ForCairo. Dash periods are checked
 * as dark and light runs along one row. Refused calls must leave an error status while later calls
 * still draw. Only some smoothing modes may leave grey pixels. The tests also cover the
 * world-to-page transform, font points at the target's resolution and text that can be extracted
 * from a PDF page.
 */
#include "drawing/canvas.h"

#include <cairo-pdf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <vector>

#include "drawing/drawing_test_support.h"

namespace kv {
namespace {

using test::DrawImage;
using test::Pixel;

constexpr uint32_t kBlack = 0x000000;
// Any pixel other than this one counts as dark in Runs and in the dash test, so antialiased grey
// counts as dark there.
constexpr uint32_t kWhite = 0xFFFFFF;

// Lengths of the alternating dark and light runs along a row, from the first dark pixel.
std::vector<int> Runs(const wxImage& image, int row, int from, int to) {
    std::vector<int> runs;
    // Counting starts on a dark run. A row that starts light therefore gives a first run of 0.
    bool dark = true;
    int length = 0;
    for (int x = from; x < to; ++x) {
        bool pixelDark = Pixel(image, x, row) != kWhite;
        if (pixelDark == dark) {
            ++length;
        } else {
            runs.push_back(length);
            dark = pixelDark;
            length = 1;
        }
    }
    // The run still open at `to` is not pushed. A row that is all dark gives an empty vector, and
    // one that is all light gives {0}.
    return runs;
}

TEST(Canvas, DashStylesRepeatTheirLengthsInPenWidths) {
    struct Case {
        DashStyle dash;
        // Dark and light lengths in turn, dark first. Dash is 3 pen widths on and 1 off, which is
        // 6 and 2 pixels at width 2.
        std::vector<int> period;  // pixels at width 2
    };
    const Case cases[] = {
        {DashStyle::Dash, {6, 2}},
        {DashStyle::Dot, {2, 2}},
        {DashStyle::DashDot, {6, 2, 2, 2}},
        {DashStyle::DashDotDot, {6, 2, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dash));
        wxImage image = DrawImage(220, 40, [&](Canvas& canvas) {
            canvas.DrawLine(Pen{0xFF000000, 2.0, c.dash}, 10, 20, 210, 20);
        });
        // Row 19 is the upper of the two rows that the width-2 line at y 20 covers. Reading stops
        // at 200, short of the line's end at 210.
        std::vector<int> runs = Runs(image, 19, 10, 200);
        // At least three whole periods, so each length of the pattern is checked several times.
        ASSERT_GE(runs.size(), 3 * c.period.size());
        for (size_t i = 0; i + 1 < runs.size(); ++i)  // the last run is cut by the window
            EXPECT_NEAR(runs[i], c.period[i % c.period.size()], 1) << "run " << i;
    }
}

TEST(Canvas, ArcEndsAreTrueAnglesOnAnEllipse) {
    // Half-axes 6 and 3: the ray at 135 degrees meets the ellipse at parametric 116.565.
    struct Case {
        double a, b, trueDegrees, parametric;
    };
    // The parametric angle t satisfies tan t = (a / b) tan θ in θ's quadrant. With a 3, b 6 and θ
    // 45, tan t is 0.5, giving 26.5651. 495 keeps its extra turn: 360 + 116.5651. Equal half-axes
    // leave the angle unchanged.
    const Case cases[] = {
        {6, 3, 135, 116.5651}, {6, 3, 0, 0},        {6, 3, 90, 90},
        {6, 3, 495, 476.5651}, {3, 6, 45, 26.5651}, {5, 5, 210, 210},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EllipseParametricAngle(c.a, c.b, c.trueDegrees), c.parametric, 1e-4)
            << c.a << " " << c.b << " " << c.trueDegrees;
}

TEST(Canvas, RefusedCallsKeepTheirStatusAndDrawingGoesOn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Canvas::Status status = Canvas::Status::Ok;
    wxImage image = DrawImage(
        60, 60,
        [&](Canvas& canvas) {
            // A NaN end point is refused, and LastStatus reports InvalidParameter at once.
            canvas.DrawLine(Pen{}, 0, 0, nan, 10);
            EXPECT_EQ(canvas.LastStatus(), Canvas::Status::InvalidParameter);
            canvas.ClearStatus();
            canvas.ScaleTransform(0.0, 1.0);  // would leave no inverse
            canvas.DrawEllipse(Pen{}, 10, 10, 0, 20);
            // Dash value 9 is none of the listed styles. The line at y 50.5 covers row 50, which
            // is checked below.
            canvas.DrawLine(Pen{0xFF000000, 1.0, static_cast<DashStyle>(9)}, 0, 50.5, 60, 50.5);
            canvas.FillRectangle(0xFF000000, 10, 10, 20, 20);
        },
        &status);
    // Although ClearStatus ran, the status DrawImage hands back is InvalidParameter again, set by
    // one of the later refused calls.
    EXPECT_EQ(status, Canvas::Status::InvalidParameter);
    // (20, 20) is black only if the zero scale was refused and the transform stayed the identity,
    // so that the rectangle still covers 10 to 30.
    EXPECT_EQ(Pixel(image, 20, 20), kBlack);
    EXPECT_EQ(Pixel(image, 40, 50), kBlack) << "an unknown dash style draws solid";
}

TEST(Canvas, OnlySmoothingModesTwoAndFourAntialias) {
    for (int mode = 0; mode <= 4; ++mode) {
        wxImage image = DrawImage(40, 40, [&](Canvas& canvas) {
            canvas.SetSmoothingMode(mode);
            canvas.DrawLine(Pen{0xFF000000, 3.0}, 5, 5, 35, 22);
        });
        bool grey = false;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                uint32_t p = Pixel(image, x, y);
                grey = grey || (p != kBlack && p != kWhite);
            }
        EXPECT_EQ(grey, mode == 2 || mode == 4) << "mode " << mode;
    }
}

// A one-pixel segment that cairo's coarse scan converter once overran its buffer on: drawn with
// every smoothing mode and dash style, it lands on the image and leaves the heap whole (the test
// runs with glibc's heap checks).
TEST(Canvas, DashedSegmentDrawsInEverySmoothingMode) {
    for (int mode = 0; mode <= 4; ++mode)
        for (DashStyle dash : {DashStyle::Solid, DashStyle::Dash, DashStyle::Dot,
                               DashStyle::DashDot, DashStyle::DashDotDot}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " dash " << int(dash));
            // The status starts at GenericError, so Ok must come from the drawing itself.
            Canvas::Status status = Canvas::Status::GenericError;
            wxImage image = DrawImage(
                1000, 1000,
                [&](Canvas& canvas) {
                    canvas.SetSmoothingMode(mode);
                    // Twenty nearly horizontal lines about 116 long, their start points 0.05 apart
                    // in y.
                    for (int i = 0; i < 20; ++i)
                        canvas.DrawLine(Pen{0xFF000000, 1.0, dash}, 215.48, 340.25 + i * 0.05,
                                        331.86, 339.00);
                },
                &status);
            EXPECT_EQ(status, Canvas::Status::Ok);
            int dark = 0;
            for (int x = 216; x < 331; ++x)
                for (int y = 337; y < 343; ++y) dark += Pixel(image, x, y) != kWhite;
            // The window x 216 to 330, y 337 to 342 must hold more than 50 dark pixels, so the
            // lines reached the image.
            EXPECT_GT(dark, 50);
        }
}

TEST(Canvas, WorldToPageFollowsTheTransform) {
    DrawImage(10, 10, [](Canvas& canvas) {
        canvas.ScaleTransform(2.0, 1.0);
        canvas.TranslateTransform(5.0, 3.0);  // in scaled units
        PointD p = canvas.WorldToPage({10.0, 10.0});
        // The translation is applied in scaled units: x = 2 × (10 + 5) = 30, and y = 1 × (10 + 3)
        // = 13.
        EXPECT_DOUBLE_EQ(p.x, 30.0);
        EXPECT_DOUBLE_EQ(p.y, 13.0);
        canvas.ResetTransform();
        p = canvas.WorldToPage({10.0, 10.0});
        EXPECT_DOUBLE_EQ(p.x, 10.0);
        EXPECT_DOUBLE_EQ(p.y, 10.0);
    });
}

TEST(Canvas, FontPointsArePointsOfTheTarget) {
    // DejaVu Sans advances "M" by 1767/2048 em. Twelve points are 16 pixels per em at 96 per
    // inch and 32 at 192; a font made for an em size keeps that size in world units.
    const TextString tenM(u"MMMMMMMMMM");
    for (double ppi : {96.0, 192.0}) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
        cairo_t* cr = cairo_create(surface);
        {
            std::unique_ptr<Canvas> canvas = Canvas::ForCairo(cr, ppi);
            wxFont twelve(wxFontInfo(12).FaceName("DejaVu Sans"));
            // One M's advance. At 96 per inch: 1767 / 2048 × 12 × 96 / 72 ≈ 13.80 pixels. At 192
            // per inch it doubles.
            EXPECT_NEAR(canvas->MeasureText(tenM, twelve).width / 10, 1767.0 / 2048 * 12 * ppi / 72,
                        0.5)
                << ppi;
            wxFont em40 = canvas->FontWithEmSize("DejaVu Sans", 40);
            // About 34.51 at both resolutions: an em size set with FontWithEmSize does not scale
            // with ppi.
            EXPECT_NEAR(canvas->MeasureText(tenM, em40).width / 10, 1767.0 / 2048 * 40, 0.5) << ppi;
        }
        // The canvas was destroyed when the braces closed, before its context and surface.
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
}

TEST(Canvas, DrawsOnAPdfPage) {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kv_canvas_" + std::to_string(getpid()) + ".pdf");
    cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), 595, 842);
    cairo_t* cr = cairo_create(surface);
    {
        // At 72 per inch one point is one PDF unit, so the page is 595 by 842 points.
        std::unique_ptr<Canvas> canvas = Canvas::ForCairo(cr, 72.0);
        ASSERT_TRUE(canvas);
        canvas->DrawEllipse(Pen{}, 100, 100, 200, 100);
        canvas->DrawText(TextString(u"Bélier"), canvas->FontWithEmSize("DejaVu Sans", 20),
                         0xFF000000, 100, 300);
        EXPECT_EQ(canvas->LastStatus(), Canvas::Status::Ok);
    }
    cairo_destroy(cr);
    // Finishing writes the PDF out before pdftotext reads it.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    std::string command = "pdftotext '" + file.string() + "' - | grep -q 'Bélier'";
    // grep -q exits 0 only if the extracted text holds the word, so the text must reach the page
    // as extractable text.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace kv
