#pragma once

// The sample of an aspect's line in "Aspects": the drawing background, and with the draw flag
// the line across the middle in the aspect's pen, with the information flag a square of the
// pen colour at its centre.

#include <cstdint>

class wxImage;

namespace kv {

class Canvas;
struct AspectDef;

namespace dialogs {

// Draws the sample into a w x h area at (0, 0): opaque white, the background colour over it,
// then the aspect. Smoothing is the display settings' mode.
void DrawSample(Canvas& canvas, const AspectDef& aspect, double width, double height, int smoothingMode,
                uint32_t background);

// The sample as an image of that size.
wxImage SampleImage(const AspectDef& aspect, int width, int height, int smoothingMode, uint32_t background);

}  // namespace dialogs
}  // namespace kv
