#pragma once

// The three report fonts and colours the output tests write with.

#include <array>

#include "platform/logical_font.h"
#include "reports/output_layer.h"

namespace kv::test {

inline platform::LogicalFont MakeFont(const char16_t* face, int32_t height, int32_t weight,
                                      uint8_t pitchAndFamily) {
    platform::LogicalFont f;
    f.height = height;
    f.weight = weight;
    f.pitchAndFamily = pitchAndFamily;
    for (int i = 0; face[i] != 0 && i < 31; ++i) f.faceName[i] = face[i];
    return f;
}

// Body: 12-pixel fixed-pitch modern. Title: 16-pixel bold italic underlined struck-out swiss.
// Eclipse: a face that needs escaping, weight 0, no family.
inline std::array<platform::LogicalFont, 3> Fonts() {
    std::array<platform::LogicalFont, 3> fonts = {
        MakeFont(u"DejaVu Sans Mono", -12, 400, 0x31),
        MakeFont(u"DejaVu Sans", -16, 700, 0x20),
        MakeFont(u"Caf\u00e9 {A&B} \"x\"", -12, 0, 0x00),
    };
    fonts[1].italic = fonts[1].underline = fonts[1].strikeOut = 1;
    return fonts;
}

inline constexpr std::array<ColourRef, 3> kColours = {0x00800080, 0x000000FF, 0x00123456};

}  // namespace kv::test
