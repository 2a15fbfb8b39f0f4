/*
 * Fills and compares the wheel's fixed colours, and looks up star colours by spectral class.
 * SetDefaults writes all 28 colour slots: two constant tables, two fixed colours, and four system
 * colours turned into ARGB. It then builds the background image path from the program folder. The
 * star accessors share SpectralClass, which turns a spectrum text into a star slot 0..9, or -1.
 */
#include "settings/chart_colours.h"

#include <algorithm>

#include "platform/system_values_port.h"
#include "settings/record_text.h"
#include "util/code_page.h"
#include "util/directory_listing.h"

namespace kv {
namespace {

constexpr int kColourWindow = 5;
constexpr int kColourWindowText = 8;
constexpr int kColourInfoBackground = 24;
constexpr char16_t kSpectralClasses[] = u"OBAFGKMRNS";

// Example: " k5iii " is trimmed to "k5iii" and upper-cased to "K5III", and 'K' is found at index
// 5, the sixth star slot. Only the first unit counts, so "Ap" gives 2.
int SpectralClass(const TextString& spectrum) {
    TextString s(spectrum);
    if (s.IsNullOrBlank()) return -1;
    s.Trim(u" ");
    s.ToUpper();
    // This check after trimming keeps the read of the first unit off an empty text.
    if (s.IsNullOrEmpty()) return -1;
    for (int i = 0; i < 10; ++i) {
        if (s.GetBuffer()[0] == kSpectralClasses[i]) return i;
    }
    return -1;
}

}  // namespace

uint32_t SystemColourToArgb(uint32_t colorref, uint8_t alpha) {
    // Red is in the low byte of the system value and blue in its third byte; the top byte is
    // dropped. Example: 0x00332211 with alpha 0x40 gives r 0x11, g 0x22 and b 0x33, so 0x40112233.
    const uint32_t r = colorref & 0xFF, g = (colorref >> 8) & 0xFF, b = (colorref >> 16) & 0xFF;
    return (static_cast<uint32_t>(alpha) << 24) | (r << 16) | (g << 8) | b;
}

void ChartColours::SetDefaults() {
    static constexpr uint32_t kStars[10] = {0xFF000080, 0xFF00FFFF, 0xFFFFFFFF, 0xFFFFFF80, 0xFFFFFF00,
                                            0xFFFF8000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000};
    static constexpr uint32_t kSigns[12] = {0x64FF5555, 0x643AD6AF, 0x64FFFFAC, 0x645EAEFF,
                                            0x64FFFF00, 0x64C86400, 0x64B8FF71, 0x64B300B3,
                                            0x64ECB533, 0x64804040, 0x64808040, 0x640000FB};
    auto& sys = platform::GetSystemValuesPort();
    std::copy(std::begin(kStars), std::end(kStars), colours + kStarFirst);
    colours[kExternalHouses] = 0xFFFF00FF;
    colours[kInternalHouses] = 0xFF000000;
    colours[kPen] = SystemColourToArgb(sys.SystemColour(kColourWindowText), 0xFF);
    colours[kDrawingBackground] = SystemColourToArgb(sys.SystemColour(kColourWindow), 0xFF);
    // The text background takes the same window colour as the drawing background.
    colours[kTextBackground] = SystemColourToArgb(sys.SystemColour(kColourWindow), 0xFF);
    colours[kTooltipBackground] = SystemColourToArgb(sys.SystemColour(kColourInfoBackground), 0xAA);
    // Ten star colours, two fixed, four from the system and twelve sign colours fill every one of
    // the 28 slots.
    std::copy(std::begin(kSigns), std::end(kSigns), colours + kSignFirst);
    penWidth = 1.0f;
    TextString image(GetProgramFolder());
    image.AppendWithSeparator(u"images", u"/");
    image.AppendWithSeparator(u"fond_cdc.jpg", u"/");
    // A null path leaves the field empty; a longer path is cut to the 260 units of the field.
    CopyBounded(backgroundImage, image.IsNull() ? u"" : image.GetBuffer(), 260);
}

bool ChartColours::Equals(const ChartColours& other) const {
    if (!std::equal(std::begin(colours), std::end(colours), std::begin(other.colours))) return false;
    return penWidth == other.penWidth && SameFieldText(backgroundImage, other.backgroundImage);
}

uint32_t ChartColours::GetStarColour(const TextString& spectrum) const {
    const int c = SpectralClass(spectrum);
    // The result for an unknown class has a zero alpha byte.
    return c < 0 ? 0x00FFFFFF : colours[kStarFirst + c];
}

void ChartColours::SetStarColour(const TextString& spectrum, uint32_t colour) {
    const int c = SpectralClass(spectrum);
    // A blank or unknown spectrum changes nothing.
    if (c >= 0) colours[kStarFirst + c] = colour;
}

}  // namespace kv
