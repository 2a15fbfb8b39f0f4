#pragma once

#include <cstddef>
#include <cstdint>

#include "util/angle_value.h"

namespace kv {

// The switches and aspect filters of the wheel (116 bytes, 4-byte packing as in the options
// file). The shown and aspected masks hold the external chart's mask first, then the internal
// chart's; the aspect-set masks the Western set first, then the Hindu set.
#pragma pack(push, 4)
struct DisplaySettings {
    static constexpr int32_t kWheelDrawing = 0;

    int32_t shownBodies[2];     // bit b: body b is drawn (BodyInMask)
    int32_t shownHouses[2];     // bit per house cusp (SignInMask)
    int32_t aspectedBodies[2];  // bit b: body b takes part in aspects
    int32_t aspectedHouses[2];  // bit per house cusp
    // Which charts the aspects join: kOwnExternal, kOwnInternal, kExternalOnInternal,
    // kInternalOnExternal.
    int32_t bodyAspectSets[2];
    int32_t houseAspectSets[2];
    int32_t drawingType;  // kWheelDrawing, the only type drawn or printed
    uint8_t signGlyphFont;
    uint8_t horizonHorizontal;
    uint8_t counterClockwise;
    uint8_t reserved55;
    AngleValue zodiacOrigin;  // degrees in [0, 360)
    uint8_t decoratedGlyphs;
    uint8_t tooltips;
    uint8_t showStars;
    uint8_t reserved83[5];
    double reservedValue;  // written by the defaults, compared, read by nothing else
    uint8_t showNakshatras;
    uint8_t colourNakshatras;
    uint8_t colourSigns;
    uint8_t showInformation;
    uint8_t showSigns;
    uint8_t showExaltations;
    uint8_t showGraduations;
    uint8_t reserved103;
    int32_t smoothingMode;  // 0 default, 1 high speed, 2 high quality, 3 none, 4 anti-alias
    uint8_t useGradients;
    uint8_t reserved109[3];
    float aspectRatio;

    enum Chart { kExternal = 0, kInternal = 1 };
    enum AspectKind { kWestern = 0, kHindu = 1 };
    enum AspectSet : int32_t {
        kOwnExternal = 1,          // within the external chart
        kOwnInternal = 4,          // within the internal chart
        kExternalOnInternal = 8,   // external chart acting on the internal one
        kInternalOnExternal = 16,  // internal chart acting on the external one
    };

    DisplaySettings() { SetDefaults(); }
    void SetDefaults();
    void Assign(const DisplaySettings& other) { *this = other; }
    bool Equals(const DisplaySettings& other) const;
};
#pragma pack(pop)
static_assert(sizeof(DisplaySettings) == 116);
static_assert(offsetof(DisplaySettings, shownHouses) == 8);
static_assert(offsetof(DisplaySettings, aspectedBodies) == 16);
static_assert(offsetof(DisplaySettings, aspectedHouses) == 24);
static_assert(offsetof(DisplaySettings, bodyAspectSets) == 32);
static_assert(offsetof(DisplaySettings, houseAspectSets) == 40);
static_assert(offsetof(DisplaySettings, drawingType) == 48);
static_assert(offsetof(DisplaySettings, signGlyphFont) == 52);
static_assert(offsetof(DisplaySettings, counterClockwise) == 54);
static_assert(offsetof(DisplaySettings, zodiacOrigin) == 56);
static_assert(offsetof(DisplaySettings, decoratedGlyphs) == 80);
static_assert(offsetof(DisplaySettings, showStars) == 82);
static_assert(offsetof(DisplaySettings, reservedValue) == 88);
static_assert(offsetof(DisplaySettings, showNakshatras) == 96);
static_assert(offsetof(DisplaySettings, showGraduations) == 102);
static_assert(offsetof(DisplaySettings, smoothingMode) == 104);
static_assert(offsetof(DisplaySettings, useGradients) == 108);
static_assert(offsetof(DisplaySettings, aspectRatio) == 112);

}  // namespace kv
