#pragma once

#include <cstddef>
#include <cstdint>

#include "chart/chart_vocabulary.h"

namespace kv {

// How one body's glyph is drawn in one sign for one motion (28 bytes).
struct GlyphStyle {
    uint32_t penColour = 0xFF000000;
    uint32_t brushColour = 0xFFFFFFFF;
    float penWidth = 1.0f;
    uint8_t haloOn = 0;
    uint8_t reserved[3] = {};
    uint32_t haloCentreColour = 0x64C0C0C0;
    uint32_t haloEdgeColour = 0x64FFFFFF;
    float haloSize = 3.0f;

    // Applies the defaults of that body, sign and motion; bodies without defaults (AS, MH,
    // Gulika, Mandi, Arudha) leave the style as it is.
    void SetDefault(int body, int sign, bool retrograde);
    bool Equals(const GlyphStyle& other) const;
};
static_assert(sizeof(GlyphStyle) == 28);
static_assert(offsetof(GlyphStyle, haloOn) == 12);
static_assert(offsetof(GlyphStyle, haloCentreColour) == 16);
static_assert(offsetof(GlyphStyle, haloSize) == 24);

// 18 bodies x 12 signs x 2 motions of glyph styles, then the 18 body colours (12168 bytes).
struct PlanetSignStyleTable {
    GlyphStyle styles[kBodyTableSize * kSignCount * 2];
    uint32_t bodyColours[kBodyTableSize] = {};

    void SetDefaults();
    // The constructed-element style for a body above 17 or a sign above 11.
    GlyphStyle GetStyle(int body, int sign, bool retrograde) const;
    GlyphStyle& At(int body, int sign, bool retrograde) { return styles[24 * body + 2 * sign + (retrograde ? 1 : 0)]; }
    void Assign(const PlanetSignStyleTable& other) { *this = other; }
    bool Equals(const PlanetSignStyleTable& other) const;
};
static_assert(sizeof(PlanetSignStyleTable) == 12168);
static_assert(offsetof(PlanetSignStyleTable, bodyColours) == 12096);

// The halo of one body in one house (16 bytes).
struct HouseHalo {
    uint8_t haloOn = 0;
    uint8_t reserved[3] = {};
    uint32_t centreColour = 0x64FFFFFF;
    uint32_t edgeColour = 0x64FFFFFF;
    float size = 3.0f;

    // Switches on the default halo of the pairs that have one; every other pair keeps its value.
    void SetDefault(int body, int house);
    bool Equals(const HouseHalo& other) const;
};
static_assert(sizeof(HouseHalo) == 16);
static_assert(offsetof(HouseHalo, centreColour) == 4);
static_assert(offsetof(HouseHalo, size) == 12);

// 18 bodies x 12 houses of halos (3456 bytes); house 0 is house I.
struct PlanetHouseHaloTable {
    HouseHalo halos[kBodyTableSize * kHouseCount];

    void SetDefaults();
    HouseHalo& At(int body, int house) { return halos[12 * body + house]; }
    const HouseHalo& At(int body, int house) const { return halos[12 * body + house]; }
    void Assign(const PlanetHouseHaloTable& other) { *this = other; }
    bool Equals(const PlanetHouseHaloTable& other) const;
};
static_assert(sizeof(PlanetHouseHaloTable) == 3456);

}  // namespace kv
