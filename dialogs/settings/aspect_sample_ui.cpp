/*
 * Renders the preview of one aspect definition. DrawSample paints onto a canvas it is given.
 * SampleImage makes an image of the asked size, asks for a canvas on it and runs DrawSample there,
 * so the dialog's paint handler only has to blit the result. When no canvas can be had, the image
 * comes back undrawn.
 */
#include "dialogs/settings/aspect_sample_ui.h"

#include <wx/image.h>

#include "drawing/canvas.h"
#include "settings/aspect_def.h"

namespace kv::dialogs {

void DrawSample(Canvas& canvas, const AspectDef& aspect, double width, double height, int smoothingMode,
                uint32_t background) {
    canvas.SetSmoothingMode(smoothingMode);
    // This first fill gives a known base under the background colour, which is laid over it next.
    canvas.FillRectangle(0xFFFFFFFF, 0, 0, width, height);
    canvas.FillRectangle(background, 0, 0, width, height);
    if (aspect.draw == 0) return;
    // A style outside the five draws solid.
    const bool known = aspect.dashStyle >= AspectDef::kSolid && aspect.dashStyle <= AspectDef::kDashDotDot;
    const Pen pen{aspect.penColour, aspect.penWidth, known ? static_cast<DashStyle>(aspect.dashStyle) : DashStyle::Solid};
    canvas.DrawLine(pen, 0, height / 2, width, height / 2);
    if (aspect.showInformation == 0) return;
    const double side = aspect.haloSize;
    // The square is centred on the line. For a 100 x 40 area and a halo size of 4, it spans x 48
    // to 52 and y 18 to 22.
    const double x = width / 2 - side / 2;
    const double y = height / 2 - side / 2;
    canvas.FillRectangle(aspect.penColour, x, y, side, side);
    // The outline is always drawn solid, whatever dash style the line used.
    canvas.DrawRectangle(Pen{aspect.penColour, aspect.penWidth, DashStyle::Solid}, x, y, side, side);
}

wxImage SampleImage(const AspectDef& aspect, int width, int height, int smoothingMode, uint32_t background) {
    // A zero or negative size still makes a 1 x 1 image, while DrawSample is given the size as
    // asked.
    wxImage image(width > 0 ? width : 1, height > 0 ? height : 1);
    if (auto canvas = Canvas::ForImage(image)) {
        DrawSample(*canvas, aspect, width, height, smoothingMode, background);
    }
    return image;
}

}  // namespace kv::dialogs
