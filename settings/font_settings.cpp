/*
 * Sets the default fonts from the screen's vertical pixels per inch and two system colours, runs
 * the font chooser through the dialog port, and compares font settings field by field. The logical
 * height and the point size are kept in step by MulDiv with that pixels-per-inch value, and text
 * fields are ended with a zero inside their capacity.
 */
#include "settings/font_settings.h"

#include <algorithm>

#include "platform/dialog_port.h"
#include "platform/system_values_port.h"
#include "settings/record_text.h"

namespace kv {
namespace {

constexpr int kColourWindowText = 8;
constexpr int kColourInfoText = 23;

// Zero-fills the whole field, then copies at most capacity - 1 characters, so a longer source is
// cut and the last character stays zero; capacity must be at least 1.
void CopyField(char16_t* dst, size_t capacity, const std::u16string& src) {
    std::fill_n(dst, capacity, u'\0');
    std::copy_n(src.data(), std::min(src.size(), capacity - 1), dst);
}

}  // namespace

void FontSetting::SetDefault() {
    logFont = platform::LogicalFont{};
    const int ppi = platform::GetSystemValuesPort().PixelsPerInchY();
    // At 96 pixels per inch, MulDiv(9, 96, 72) is 12, so the height becomes -12.
    logFont.height = -platform::MulDiv(9, ppi, 72);
    CopyField(logFont.faceName, 32, u"Courier New");
    pointSize = 9;
    colour = 0;
    std::fill(std::begin(styleName), std::end(styleName), u'\0');
}

bool FontSetting::Choose(platform::OwnerHandle owner) {
    platform::FontChoice choice;
    choice.font = logFont;
    choice.colour = colour;
    // The style name is taken up to its first zero, searching only the first 63 characters, so an
    // unterminated field still gives 63.
    choice.styleName.assign(styleName, std::find(std::begin(styleName), std::end(styleName) - 1, u'\0'));
    if (!platform::GetDialogPort().ChooseFont(owner, choice)) return false;
    logFont = choice.font;
    logFont.faceName[31] = 0;
    colour = choice.colour;
    CopyField(styleName, 64, choice.styleName);
    // Rebuilt from the chosen height: -12 at 96 pixels per inch gives -MulDiv(-12, 72, 96) = 9.
    pointSize = -platform::MulDiv(logFont.height, 72, platform::GetSystemValuesPort().PixelsPerInchY());
    return true;
}

bool FontSetting::Equals(const FontSetting& o) const {
    const auto& a = logFont;
    const auto& b = o.logFont;
    return a.height == b.height && a.width == b.width && a.escapement == b.escapement &&
           a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic &&
           a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
           a.outPrecision == b.outPrecision && a.clipPrecision == b.clipPrecision && a.quality == b.quality &&
           a.pitchAndFamily == b.pitchAndFamily &&
           SameFieldText(a.faceName, b.faceName) && colour == o.colour &&
           SameFieldText(styleName, o.styleName);
}

void FontSettings::SetFontDefaults() {
    auto& sys = platform::GetSystemValuesPort();
    for (auto& f : fonts) f.SetDefault();
    // The mask keeps the low 24 bits, the 0x00BBGGRR form of colour.
    fonts[kGlobal].colour = sys.SystemColour(kColourWindowText) & 0x00FFFFFF;
    fonts[kTitle].logFont.weight = 700;
    fonts[kTitle].logFont.underline = 1;
    fonts[kTitle].colour = 0x800080;
    fonts[kEclipse].colour = 0x0000FF;
    fonts[kTooltip].pointSize = 8;
    // Read on the tooltip background, whose default is the desktop's too.
    fonts[kTooltip].colour = sys.SystemColour(kColourInfoText) & 0x00FFFFFF;
}

void FontSettings::SetDefaults() {
    SetFontDefaults();
    useRtfTables = 1;
}

bool FontSettings::Equals(const FontSettings& other) const {
    // The five fonts, then the RTF-tables flag; the first difference ends the comparison.
    for (int i = 0; i < 5; ++i) {
        if (!fonts[i].Equals(other.fonts[i])) return false;
    }
    return useRtfTables == other.useRtfTables;
}

}  // namespace kv
