#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/logical_font.h"
#include "platform/owner_handle.h"

namespace kv {

// One font of reports and drawings (228 bytes in the options file).
struct FontSetting {
    platform::LogicalFont logFont;
    int32_t pointSize = 0;       // the report writers use its absolute value
    uint32_t colour = 0;         // 0x00BBGGRR
    char16_t styleName[64] = {};

    // A 9-point "Courier New" in the screen's pixels per inch, colour 0, no style name.
    void SetDefault();
    // Opens the font chooser on this font; stores the choice when the user confirms.
    bool Choose(platform::OwnerHandle owner);
    int GetPointSize() const { return pointSize < 0 ? -pointSize : pointSize; }
    uint32_t GetColour() const { return colour; }
    void GetLogFont(platform::LogicalFont& out) const { out = logFont; }
    // The size in points takes no part.
    bool Equals(const FontSetting& other) const;
    // Forces the texts read from a file to end inside their fields.
    void TerminateTexts() {
        logFont.faceName[31] = 0;
        styleName[63] = 0;
    }
};
static_assert(sizeof(FontSetting) == 228);
static_assert(offsetof(FontSetting, pointSize) == 92);
static_assert(offsetof(FontSetting, colour) == 96);
static_assert(offsetof(FontSetting, styleName) == 100);

// The five fonts (global text, title, eclipse, information, tooltip) and the RTF-tables flag.
struct FontSettings {
    FontSetting fonts[5];
    int32_t useRtfTables = 1;

    enum Index { kGlobal = 0, kTitle = 1, kEclipse = 2, kInformation = 3, kTooltip = 4 };

    // The global text takes the desktop's window-text colour, the tooltip its tooltip-text
    // colour (system colours 8 and 23 of the system-values port).
    void SetDefaults();
    // The defaults of the fonts only; the RTF-tables flag stays.
    void SetFontDefaults();
    void Assign(const FontSettings& other) { *this = other; }
    bool Equals(const FontSettings& other) const;
    FontSetting GetGlobalFont() const { return fonts[kGlobal]; }
    FontSetting GetTitleFont() const { return fonts[kTitle]; }
    FontSetting GetEclipseFont() const { return fonts[kEclipse]; }
};
static_assert(sizeof(FontSettings) == 1144);
static_assert(offsetof(FontSettings, useRtfTables) == 1140);

}  // namespace kv
