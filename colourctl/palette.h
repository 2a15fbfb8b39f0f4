#pragma once

// The colour dialog's logic without widgets: the 16 custom colours kept in palette.sv1, the
// alpha field's reading and the conversions between red, green, blue and hue, saturation,
// luminosity on the dialog's 0..240 scale.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::colour_square {

// 16 colours of 0x00BBGGRR, the raw 64 bytes of palette.sv1 (little-endian, no header).
using Palette = std::array<uint32_t, 16>;
inline constexpr uint32_t kPaletteWhite = 0x00FFFFFF;
static_assert(sizeof(Palette) == 64);

// $XDG_CONFIG_HOME/kelvora/palette.sv1 (or ~/.config/kelvora/palette.sv1).
std::string PalettePath();
// Sixteen whites, replaced by as many bytes as the file has (at most 64); a missing or
// unreadable file leaves them all white.
Palette ReadPalette(const std::string& path);
// Replaces the file atomically, creating its folder; false when it could not be written.
[[nodiscard]] bool WritePalette(const std::string& path, const Palette& palette);

// The alpha typed in the dialog: leading blanks and a sign accepted, digits up to the first
// other character; no digits give 0, anything above 255 gives 255 and below 0 gives 0.
uint8_t AlphaFromText(std::string_view text);

struct Rgb {
    int red = 0, green = 0, blue = 0;  // 0..255
    bool operator==(const Rgb&) const = default;
};
struct Hsl {
    int hue = 0, saturation = 0, luminosity = 0;  // 0..240 (hue 0..239)
    bool operator==(const Hsl&) const = default;
};
Hsl ToHsl(const Rgb& rgb);
Rgb ToRgb(const Hsl& hsl);

inline uint32_t ToColorref(const Rgb& c) {
    return static_cast<uint32_t>(c.red) | static_cast<uint32_t>(c.green) << 8 | static_cast<uint32_t>(c.blue) << 16;
}
inline Rgb FromColorref(uint32_t c) {
    return {static_cast<int>(c & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c >> 16 & 0xFF)};
}
inline Rgb FromArgb(uint32_t c) {
    return {static_cast<int>(c >> 16 & 0xFF), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c & 0xFF)};
}
inline uint32_t ToArgb(uint8_t alpha, const Rgb& c) {
    return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(c.red) << 16 |
           static_cast<uint32_t>(c.green) << 8 | static_cast<uint32_t>(c.blue);
}

}  // namespace kv::colour_square
