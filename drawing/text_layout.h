#pragma once

// Text set in a box, left-aligned from its top: lines end at each "\n" and, where a line is
// wider than the box, at the blanks before the word that does not fit (a word wider than the
// box is cut between characters). The same layout serves for measuring and for drawing.

#include <string>
#include <string_view>
#include <vector>

#include "drawing/canvas.h"

namespace kv {

// The lines of the text in a box of that width; a width of 0 or less does not wrap. A text
// that ends with "\n" has no empty line after it; "\r" is ignored.
std::vector<std::u16string> WrapText(Canvas& canvas, std::u16string_view text, const wxFont& font,
                                     double width);

// Lays the text out in the box and returns the height of the lines that fit whole in it.
// Draws them in the colour only when `draw` is set.
double SetTextInBox(Canvas& canvas, std::u16string_view text, const wxFont& font, uint32_t colour,
                    const RectD& box, bool draw);

// What a target too small for a wheel or a timeline shows instead: "Je suis trop petite!" in
// 14-point Arial, each line centred across the target from its top, wrapped to its width.
void DrawTooSmallNotice(Canvas& canvas, const RectD& target, uint32_t colour);

}  // namespace kv
