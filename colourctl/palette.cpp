/*
 * Keeps the 16 custom colours as raw bytes in a file, reads the alpha typed in the dialog, and
 * converts between red-green-blue and hue-saturation-luminosity on a 0..240 scale with integer
 * arithmetic only. Every division rounds to nearest by first adding half the divisor. ReadPalette
 * starts from sixteen whites and overwrites only the bytes the file holds. WritePalette creates
 * the folder first, then replaces the file atomically. ToRgb undoes ToHsl within rounding, and
 * both rely on HueToRgb's piecewise hue ramp.
 */
#include "colourctl/palette.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/user_config.h"
#include "util/atomic_file.h"

namespace kv::colour_square {
namespace {

constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;
// 160, the hue ToHsl gives every grey; the tests expect it for white and for black.
constexpr int kUndefinedHue = kHlsMax * 2 / 3;  // the hue of a grey

// Wraps hue into 0..240 once, then builds a trapezoid: a rise from n1 to n2 over 0..39, n2 up to
// 119, a fall back over 120..159, and n1 from 160. The ramps add 20 before dividing by 40, so hue
// 20 with n1 0 and n2 240 gives (4800 + 20) / 40 = 120.
int HueToRgb(int n1, int n2, int hue) {
    if (hue < 0) hue += kHlsMax;
    if (hue > kHlsMax) hue -= kHlsMax;
    if (hue < kHlsMax / 6) return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
    if (hue < kHlsMax / 2) return n2;
    if (hue < kHlsMax * 2 / 3) return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
    return n1;
}

int Clamp(int value, int high) {
    return std::clamp(value, 0, high);
}

}  // namespace

std::string PalettePath() {
    return platform::UserConfigFolder() + "/palette.sv1";
}

Palette ReadPalette(const std::string& path) {
    Palette palette;
    palette.fill(kPaletteWhite);
    std::ifstream in(path, std::ios::binary);
    if (!in) return palette;
    char bytes[sizeof(Palette)];
    // Reads at most 64 bytes, and any excess is ignored. A short file lowers gcount, so only that
    // many bytes replace the whites. The six bytes 11 22 33 00 44 55 give 0x00332211, then
    // 0x00FF5544, whose top two bytes stay from the white.
    in.read(bytes, sizeof bytes);
    // Colours are stored little-endian, as the host keeps them.
    std::memcpy(palette.data(), bytes, static_cast<size_t>(in.gcount()));
    return palette;
}

bool WritePalette(const std::string& path, const Palette& palette) {
    // Fails before writing anything when the folder cannot be made, for example when a plain file
    // stands where the folder should be.
    if (!platform::CreateParentFolders(path)) return false;
    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(palette.data()), sizeof palette));
}

// Capping the value at 1000 after each digit keeps any run of digits from overflowing, so a long
// string of nines ends as 255.
uint8_t AlphaFromText(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(value * 10 + (text[i] - '0'), 1000L);  // anything past 255 is 255
    }
    // Checked only after the digits are read, so every signed negative text, "-0" included, gives
    // 0.
    if (negative) return 0;
    return static_cast<uint8_t>(std::min(value, 255L));
}

Hsl ToHsl(const Rgb& rgb) {
    const int high = std::max({rgb.red, rgb.green, rgb.blue});
    const int low = std::min({rgb.red, rgb.green, rgb.blue});
    Hsl hsl;
    // Rounds (high + low) / 2 onto 0..240. For red 255, 0, 0 this is (61200 + 255) / 510 = 120.
    // For 128, 0, 0 it is 60.
    hsl.luminosity = ((high + low) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    // Greys keep saturation 0 and take hue 160. This early return also spares the divisions below
    // from a zero range.
    if (high == low) {
        hsl.hue = kUndefinedHue;
        return hsl;
    }
    const int range = high - low;
    const int sum = high + low;
    // Neither denominator can be zero once greys are gone. The first needs sum > 0, which holds
    // since high > low. The second needs sum < 510, which fails only for white. Pure red gives
    // (255 * 240 + 127) / 255 = 240.
    hsl.saturation = hsl.luminosity <= kHlsMax / 2 ? (range * kHlsMax + sum / 2) / sum
                                                    : (range * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
    // How far channel c lies below the highest one, scaled to 0..40 and rounded. For red 255, 0, 0
    // both other channels give 40.
    const auto delta = [&](int c) { return ((high - c) * (kHlsMax / 6) + range / 2) / range; };
    // The dominant channel picks the base hue: red 0, green 80, blue 160. Ties go to red, then
    // green. Pure green gives 80 + 40 - 40 = 80.
    if (rgb.red == high) hsl.hue = delta(rgb.blue) - delta(rgb.green);
    else if (rgb.green == high) hsl.hue = kHlsMax / 3 + delta(rgb.red) - delta(rgb.blue);
    else hsl.hue = 2 * kHlsMax / 3 + delta(rgb.green) - delta(rgb.red);
    // The hue can leave 0..239 by up to one sextant, so one wrap each way brings it back.
    if (hsl.hue < 0) hsl.hue += kHlsMax;
    if (hsl.hue >= kHlsMax) hsl.hue -= kHlsMax;
    return hsl;
}

// Clamps each input to 0..240, so hue 240 is accepted; HueToRgb then treats it like hue 0.
Rgb ToRgb(const Hsl& in) {
    const int hue = Clamp(in.hue, kHlsMax);
    const int saturation = Clamp(in.saturation, kHlsMax);
    const int luminosity = Clamp(in.luminosity, kHlsMax);
    if (saturation == 0) {
        // Rounds luminosity back to 0..255: 240 gives (61200 + 120) / 240 = 255.
        const int grey = (luminosity * kRgbMax + kHlsMax / 2) / kHlsMax;
        return {grey, grey, grey};
    }
    // magic2 is the upper level of the ramp and magic1 the lower. For hue 0, saturation 240 and
    // luminosity 120, magic2 = (120 * 480 + 120) / 240 = 240 and magic1 = 0.
    const int magic2 = luminosity <= kHlsMax / 2
                           ? (luminosity * (kHlsMax + saturation) + kHlsMax / 2) / kHlsMax
                           : luminosity + saturation - (luminosity * saturation + kHlsMax / 2) / kHlsMax;
    const int magic1 = 2 * luminosity - magic2;
    const auto channel = [&](int h) { return Clamp((HueToRgb(magic1, magic2, h) * kRgbMax + kHlsMax / 2) / kHlsMax, kRgbMax); };
    // Red is sampled 80 ahead of the hue and blue 80 behind. For hue 0, red reads at 80 and gives
    // 255, green reads at 0 and gives 0, and blue reads at -80, wrapped to 160, and gives 0.
    return {channel(hue + kHlsMax / 3), channel(hue), channel(hue - kHlsMax / 3)};
}

}  // namespace kv::colour_square
