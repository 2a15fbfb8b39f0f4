#pragma once

// The astrological symbols, drawn as vector strokes so that they scale with the wheel and take
// the colours of the options.

#include <cstdint>
#include <optional>

#include "drawing/canvas.h"
#include "settings/chart_colours.h"
#include "settings/glyph_styles.h"

namespace kv {

// A body's glyph around (x, y) in the unit size / 6: strokes in the pen (none: no strokes);
// closed figures filled with the brush first, only with the fill flag and a brush.
using GlyphDrawer = void (*)(Canvas& canvas, const Pen* pen, std::optional<uint32_t> brush, float x,
                             float y, float size, bool fill);

// A body's glyph as placed: its centre and size, the sign and house it stands in, its motion.
struct PlacedGlyph {
    uint8_t body = 0;
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.0f;
    uint8_t sign = 0;
    uint8_t house = 0;
    bool retrograde = false;
};

// The glyph of a body styled by its sign and motion, with its sign halo and its house halo.
// A sign above 11 draws in the chart pen and the body's colour without sign halo; a house
// above 11 has no house halo. The ascendant, midheaven, Gulika, Mandi, Arudha and bodies
// above 17 have no glyph: nothing is drawn.
void DrawPlanetGlyph(Canvas& canvas, const PlacedGlyph& glyph, bool fill,
                     const ChartColours& colours, const PlanetSignStyleTable& styles,
                     const PlanetHouseHaloTable& halos);

// A sign glyph of half-size s around (x, y): with symbolFont 1 as a character of the symbol
// font ("?" for a sign above 11), else as strokes in a pen of the colour and width.
void DrawSignGlyph(Canvas& canvas, uint8_t sign, float x, float y, float s, uint8_t symbolFont,
                   uint32_t colour, float penWidth);

// The strokes alone, in the unit s / 6; a sign above 11 draws nothing.
void DrawSignGlyphStrokes(Canvas& canvas, uint8_t sign, const Pen& pen, float x, float y, float s);

}  // namespace kv
