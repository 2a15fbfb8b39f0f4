#pragma once

#include <cstddef>
#include <cstdint>

#include "util/angle_value.h"

namespace kv {

// The switches and aspect filters of the wheel (116 bytes, 4-byte packing as in the options
// file). Each filter pair holds the external chart's element first, then the internal chart's.
#pragma pack(push, 4)
struct DisplaySettings {
    int32_t planetAspectsShown[2];    // bit k: the k-th aspect of the aspect list is drawn
    int32_t houseAspectsShown[2];
    int32_t aspectedBodies[2];        // bits as the body masks of the astrological rules
    int32_t aspectedHouses[2];        // bit h: house h + 1
    int32_t planetAspectGroups[2];    // bit 0 external's own, 2 internal's own, 3 ext. on int., 4 int. on ext.
    int32_t houseAspectGroups[2];
    int32_t drawingType;
    uint8_t signGlyphFont;
    uint8_t horizonHorizontal;
    uint8_t counterClockwise;
    uint8_t reserved55;
    AngleValue zodiacOrigin;          // degrees in [0, 360)
    uint8_t decoratedGlyphs;
    uint8_t tooltips;
    uint8_t showStars;
    uint8_t reserved83[5];
    double reservedValue;             // written by the defaults, compared, read by nothing else
    uint8_t showNakshatras;
    uint8_t colourNakshatras;
    uint8_t colourSigns;
    uint8_t showInformation;
    uint8_t showSigns;
    uint8_t showExaltations;
    uint8_t showGraduations;
    uint8_t reserved103;
    int32_t smoothingMode;            // 0 default, 1 high speed, 2 high quality, 3 none, 4 anti-alias
    uint8_t useGradients;
    uint8_t reserved109[3];
    float aspectRatio;

    enum Chart { kExternal = 0, kInternal = 1 };

    DisplaySettings() { SetDefaults(); }
    void SetDefaults();
    void Assign(const DisplaySettings& other) { *this = other; }
    bool Equals(const DisplaySettings& other) const;
};
#pragma pack(pop)
static_assert(sizeof(DisplaySettings) == 116);
static_assert(offsetof(DisplaySettings, houseAspectsShown) == 8);
static_assert(offsetof(DisplaySettings, aspectedBodies) == 16);
static_assert(offsetof(DisplaySettings, aspectedHouses) == 24);
static_assert(offsetof(DisplaySettings, planetAspectGroups) == 32);
static_assert(offsetof(DisplaySettings, houseAspectGroups) == 40);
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
