#pragma once

#include <cstddef>
#include <cstdint>

namespace kv::platform {

// The 92-byte logical-font record kept byte for byte in the settings files: height, width,
// escapement, orientation and weight, eight byte-sized attributes, a 32-unit face name.
// Where the GUI draws text it maps face name, height, weight and style onto the system's fonts.
struct LogicalFont {
    int32_t height = 0;
    int32_t width = 0;
    int32_t escapement = 0;
    int32_t orientation = 0;
    int32_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 0;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char16_t faceName[32] = {};
};
static_assert(sizeof(LogicalFont) == 92);
static_assert(offsetof(LogicalFont, weight) == 16);
static_assert(offsetof(LogicalFont, italic) == 20);
static_assert(offsetof(LogicalFont, pitchAndFamily) == 27);
static_assert(offsetof(LogicalFont, faceName) == 28);

// Rounds a * b / c to the nearest integer, halves away from zero; -1 when c is 0.
inline int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    int64_t p = static_cast<int64_t>(a) * b;
    int64_t half = (c < 0 ? -static_cast<int64_t>(c) : c) / 2;
    bool negative = (p < 0) != (c < 0);
    int64_t q = ((p < 0 ? -p : p) + half) / (c < 0 ? -static_cast<int64_t>(c) : c);
    return static_cast<int32_t>(negative ? -q : q);
}

}  // namespace kv::platform
