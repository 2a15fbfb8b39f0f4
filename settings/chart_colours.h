#pragma once

#include <cstddef>
#include <cstdint>

#include "util/text_string.h"

namespace kv {

// The fixed drawing colours (ARGB) and the background image of the wheel (636 bytes).
struct ChartColours {
    enum Index {
        kStarFirst = 0,        // O, B, A, F, G, K, M, R, N, S
        kExternalHouses = 10,
        kInternalHouses = 11,
        kPen = 12,
        kDrawingBackground = 13,
        kTextBackground = 14,
        kTooltipBackground = 15,
        kSignFirst = 16,       // Aries .. Pisces
    };

    uint32_t colours[28] = {};
    float penWidth = 1.0f;
    char16_t backgroundImage[260] = {};

    void SetDefaults();
    void Assign(const ChartColours& other) { *this = other; }
    bool Equals(const ChartColours& other) const;
    // The colour of the spectral class that the text begins with (blanks trimmed, case
    // ignored); 0x00FFFFFF for a blank or unknown spectrum.
    uint32_t GetStarColour(const TextString& spectrum) const;
    void SetStarColour(const TextString& spectrum, uint32_t colour);
    void TerminateTexts() { backgroundImage[259] = 0; }
};
static_assert(sizeof(ChartColours) == 636);
static_assert(offsetof(ChartColours, penWidth) == 112);
static_assert(offsetof(ChartColours, backgroundImage) == 116);

// A system colour (0x00BBGGRR) as ARGB with the given alpha.
uint32_t SystemColourToArgb(uint32_t colorref, uint8_t alpha);

}  // namespace kv
