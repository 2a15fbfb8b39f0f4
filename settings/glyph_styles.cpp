/*
 * Builds the default glyph styles and house halos from constant per-body tables and compares them
 * field by field. DefaultsOf maps a body to its table; GlyphStyle::SetDefault takes from it the
 * motion's pen and brush and either the halo of a listed sign or the plain halo;
 * PlanetSignStyleTable::SetDefaults runs that over every body, sign and motion.
 * HouseHalo::SetDefault switches on a red- or green-edged halo for listed body and house pairs.
 * Bodies and pairs without defaults keep whatever the style or halo held before.
 */
#include "settings/glyph_styles.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace kv {
namespace {

// A halo sign: the sign and the halo's centre and edge colours there.
struct HaloSign {
    int sign;
    uint32_t centre;
    uint32_t edge;
};

// The default glyph style of one body: colours for direct / retrograde motion, the halo
// outside the halo signs, and the halo signs with their colours.
struct BodyDefaults {
    // In each two-element array, element 0 is for direct motion and element 1 for retrograde.
    uint32_t pen[2];
    uint32_t brush[2];
    uint32_t plainCentre[2];
    uint32_t plainEdge[2];
    float plainSize[2];
    // Size of the halo in any listed halo sign, for both motions; plainSize applies to the other
    // signs.
    float haloSize;
    std::initializer_list<HaloSign> haloSigns;
};

// The tables are function-local statics built on the first call and living to the program's end,
// so the returned pointer stays valid; a body without a case gives nullptr.
const BodyDefaults* DefaultsOf(int body) {
    static const BodyDefaults sun{{0xFF000000, 0xFF000000}, {0xFFFFFF00, 0xFFFFFF00},
        {0xFFFFFF00, 0xFFFFFF00}, {0xFFFFFF80, 0xFFFFFF80}, {2.0f, 2.0f}, 2.0f,
        {{kAries, 0x64FFFF00, 0x64FF4848}, {kLeo, 0x64FFFF00, 0xC8FFFF00},
         {kLibra, 0x64FFFF00, 0x644F4FFF}, {kAquarius, 0x64FFFF00, 0x64008000}}};
    static const BodyDefaults moon{{0xFF000000, 0xFF000000}, {0xFFFFFFFF, 0xFFFFFFFF},
        {0xFFFFFFFF, 0xFFFFFFFF}, {0xFFE9E9E9, 0xFFE9E9E9}, {2.0f, 2.0f}, 2.0f,
        {{kTaurus, 0x64FFFFFF, 0x640000FF}, {kCancer, 0x64FFFF00, 0x6400FFFF},
         {kScorpio, 0x64FFFFFF, 0x64FF8080}, {kCapricorn, 0x64FFFF00, 0x64800040}}};
    static const BodyDefaults mercury{{0xFF000000, 0xFFFF0000}, {0xFF808080, 0xFFFF8000},
        {0xFF808080, 0xFF808080}, {0xFFFFFFFF, 0xFFFFFFFF}, {4.0f, 4.0f}, 4.0f,
        {{kGemini, 0x64FFFFFF, 0xC8FFFF00}, {kVirgo, 0x64FFFFFF, 0x64808080},
         {kSagittarius, 0x64FFFF00, 0x64FFAA82}, {kPisces, 0x64FFFF00, 0x640080C0}}};
    static const BodyDefaults venus{{0xFF000000, 0xFF000000}, {0xFF00FF00, 0xFF408080},
        {0xFF00FF00, 0xFF408080}, {0xFFB6FFB6, 0xFF92C9C9}, {0.0f, 0.0f}, 0.0f,
        {{kAries, 0x6480FF80, 0x64FF0000}, {kTaurus, 0x6480FF80, 0xC800FF00},
         {kVirgo, 0x64FFFF80, 0x64804000}, {kLibra, 0x6480FF80, 0x6400FF00},
         {kScorpio, 0x6480FF80, 0x64FF0000}, {kPisces, 0x6480FF80, 0x64008000}}};
    static const BodyDefaults mars{{0xFF000000, 0xFF000000}, {0xFFFF0000, 0xFF400000},
        {0xFFFF0000, 0xFF400000}, {0xFFFF7171, 0xFFAF0000}, {0.0f, 0.0f}, 0.0f,
        {{kAries, 0x64FFFF80, 0x64FF0000}, {kTaurus, 0x64FF0000, 0x6400FF00},
         {kCancer, 0x64FFFF80, 0x640000FF}, {kLibra, 0x64FF0000, 0x6400FF00},
         {kScorpio, 0x64FFFF80, 0x64FF0000}, {kCapricorn, 0x64FFFF80, 0x64FF0000}}};
    static const BodyDefaults jupiter{{0xFF0000FF, 0xFFFF0000}, {0xFF0000FF, 0xFFFF0000},
        {0xFF6464FF, 0xFF6464FF}, {0xFFCCCCFF, 0xFFCCCCFF}, {0.0f, 4.0f}, 4.0f,
        {{kGemini, 0x64FFFFFF, 0x64FFFF00}, {kCancer, 0x64FFFFFF, 0x500000A0},
         {kVirgo, 0x64FFFFFF, 0x64804000}, {kSagittarius, 0x64FFFF80, 0x64FF8000},
         {kCapricorn, 0x64FFFF80, 0x64804000}, {kPisces, 0x64FFFF80, 0x32004080}}};
    static const BodyDefaults saturn{{0xFF804000, 0xFFFF0000}, {0xFF804000, 0xFF804000},
        {0xFFC66300, 0xFFC66300}, {0xFFEE7600, 0xFFEE7600}, {0.0f, 0.0f}, 3.0f,
        {{kAries, 0x64FFFFFF, 0x64FF0000}, {kCancer, 0x64FFFFFF, 0x64000000},
         {kLeo, 0x64FFFFFF, 0x64000000}, {kLibra, 0x64FFFFFF, 0x64008000},
         {kCapricorn, 0x64FFFFFF, 0x64804040}, {kAquarius, 0x64FFFFFF, 0x64804040}}};
    static const BodyDefaults rahu{{0xFFFF0080, 0xFFFF0000}, {0xFFFF0080, 0xFFFF0080},
        {0xFFFF62B0, 0xFFFF62B0}, {0xFFFF9BCD, 0xFFFF9BCD}, {0.0f, 0.0f}, 0.0f,
        {{kTaurus, 0x64FFFFFF, 0x64FF80FF}, {kVirgo, 0x64FFFFFF, 0x64FF80FF},
         {kScorpio, 0x64FFFFFF, 0x6400FF00}, {kPisces, 0x64FFFFFF, 0x6400FF00}}};
    static const BodyDefaults kethu{{0xFF800080, 0xFFFF0000}, {0xFF800080, 0xFF800080},
        {0xFFC400C6, 0xFFC400C6}, {0xFFFF28FF, 0xFFFF28FF}, {0.0f, 0.0f}, 0.0f,
        {{kTaurus, 0x64FFFFFF, 0x64FF0000}, {kVirgo, 0x64FFFFFF, 0x64FF8040},
         {kScorpio, 0x64FFFFFF, 0x64FF8080}, {kPisces, 0x64FFFFFF, 0x64FF0000}}};
    static const BodyDefaults uranus{{0xFF000000, 0xFFFF0000}, {0xFF008000, 0xFF004000},
        {0xFF00E600, 0xFF00E600}, {0xFF80FF80, 0xFF80FF80}, {4.0f, 4.0f}, 4.0f,
        {{kGemini, 0x64FFFFFF, 0x64FF8080}, {kCancer, 0x64FFFFFF, 0x64FF8080},
         {kLeo, 0x64FFFFFF, 0x64FF8080}, {kSagittarius, 0x64FFFFFF, 0x64FF0000},
         {kCapricorn, 0x64FFFF80, 0x64FF0000}, {kAquarius, 0x64FFFF80, 0x64FF0000}}};
    static const BodyDefaults neptune{{0xFF0080C0, 0xFFFF0000}, {0xFF0080C0, 0xFF0080C0},
        {0xFF6CCFFF, 0xFF6CCFFF}, {0xFFB9E9FF, 0xFFB9E9FF}, {4.0f, 4.0f}, 4.0f,
        {{kGemini, 0x64FFFFFF, 0x64FF8080}, {kLeo, 0x64FFFF80, 0x64FF8080},
         {kVirgo, 0x64FFFFFF, 0x64FF8080}, {kSagittarius, 0x64FFFFFF, 0x640000FF},
         {kAquarius, 0x64FFFFFF, 0x640000FF}, {kPisces, 0x64FFFFFF, 0x640000FF}}};
    static const BodyDefaults pluto{{0xFF000000, 0xFFFF0000}, {0xFFC20000, 0xFF820000},
        {0xFFFF3737, 0xFFFF3737}, {0xFFFF7D7D, 0xFFFF7D7D}, {0.0f, 0.0f}, 0.0f,
        {{kAries, 0x64FFFFFF, 0x64FF8080}, {kTaurus, 0x64FFFFFF, 0x6400FF00},
         {kCancer, 0x64FFFFFF, 0x64FF0000}, {kLibra, 0x64FFFFFF, 0x6400FF00},
         {kScorpio, 0x64FFFFFF, 0x64FF8080}, {kCapricorn, 0x64FFFFFF, 0x6400FF00}}};
    // An empty halo-sign list: every sign takes the plain halo.
    static const BodyDefaults fortune{{0xFF000000, 0xFF000000}, {0xFFFF00FF, 0xFFFF00FF},
        {0xFFFF46FF, 0xFFFF46FF}, {0xFFFF77FF, 0xFFFF77FF}, {0.0f, 0.0f}, 0.0f, {}};
    switch (body) {
        case kSun: return &sun;
        case kMoon: return &moon;
        case kMercury: return &mercury;
        case kVenus: return &venus;
        case kMars: return &mars;
        case kJupiter: return &jupiter;
        case kSaturn: return &saturn;
        case kRahu: return &rahu;
        case kKethu: return &kethu;
        case kUranus: return &uranus;
        case kNeptune: return &neptune;
        case kPluto: return &pluto;
        case kFortune: return &fortune;
        default: return nullptr;
    }
}

// Compares every field except the reserved bytes, so their contents never make two halos differ.
bool SameHalo(const HouseHalo& a, const HouseHalo& b) {
    return a.haloOn == b.haloOn && a.centreColour == b.centreColour && a.edgeColour == b.edgeColour &&
           a.size == b.size;
}

}  // namespace

// For the Sun in Leo, direct: pen 0xFF000000, brush 0xFFFFFF00, halo on with centre 0x64FFFF00,
// edge 0xC8FFFF00 and size 2.0; in a sign not listed the halo is off, with centre 0xFFFFFF00, edge
// 0xFFFFFF80 and size 2.0.
void GlyphStyle::SetDefault(int body, int sign, bool retrograde) {
    const BodyDefaults* d = DefaultsOf(body);
    // A body without defaults returns before any field is written.
    if (!d) return;
    const int m = retrograde ? 1 : 0;
    penColour = d->pen[m];
    brushColour = d->brush[m];
    penWidth = 1.0f;
    std::fill(std::begin(reserved), std::end(reserved), 0);
    // The first entry of the sign decides, and its halo size is the same for both motions.
    for (const auto& h : d->haloSigns) {
        if (h.sign == sign) {
            haloOn = 1;
            haloCentreColour = h.centre;
            haloEdgeColour = h.edge;
            haloSize = d->haloSize;
            return;
        }
    }
    // No halo sign matched: the plain halo of this motion, switched off.
    haloOn = 0;
    haloCentreColour = d->plainCentre[m];
    haloEdgeColour = d->plainEdge[m];
    haloSize = d->plainSize[m];
}

// The reserved bytes take no part.
bool GlyphStyle::Equals(const GlyphStyle& o) const {
    return penColour == o.penColour && brushColour == o.brushColour && penWidth == o.penWidth &&
           haloOn == o.haloOn && haloCentreColour == o.haloCentreColour && haloEdgeColour == o.haloEdgeColour &&
           haloSize == o.haloSize;
}

// One working style serves every slot; since SetDefault leaves it untouched for a body without
// defaults, such a body's slots get the value working holds at that point, which is the
// constructed style only before any body with defaults.
void PlanetSignStyleTable::SetDefaults() {
    GlyphStyle working;
    for (int body = 0; body < kBodyTableSize; ++body) {
        for (int sign = 0; sign < kSignCount; ++sign) {
            working.SetDefault(body, sign, false);
            At(body, sign, false) = working;
            working.SetDefault(body, sign, true);
            At(body, sign, true) = working;
        }
        // Each body's colour is the brush of its direct style in sign 0.
        working.SetDefault(body, 0, false);
        bodyColours[body] = working.brushColour;
    }
}

// Out of range returns a default-constructed style instead of reading outside styles. Index
// example: body 2, sign 5, retrograde gives 24 * 2 + 2 * 5 + 1 = 59, with 24 slots a body for 12
// signs and two motions.
GlyphStyle PlanetSignStyleTable::GetStyle(int body, int sign, bool retrograde) const {
    if (!IsTableBody(body) || !IsSign(sign)) return GlyphStyle{};
    return styles[24 * body + 2 * sign + (retrograde ? 1 : 0)];
}

bool PlanetSignStyleTable::Equals(const PlanetSignStyleTable& other) const {
    // Style by style, then the body colours, stopping at the first difference.
    for (size_t i = 0; i < std::size(styles); ++i) {
        if (!styles[i].Equals(other.styles[i])) return false;
    }
    return std::equal(std::begin(bodyColours), std::end(bodyColours), std::begin(other.bodyColours));
}

// For Mars in house 7 (house VIII), which is in its red list: halo on, centre 0x32FFFFFF, edge
// 0x32FF0000, size 3.0. A house in both lists would take red, being checked first.
void HouseHalo::SetDefault(int body, int house) {
    struct Pairs {
        int body;
        std::initializer_list<int> red;
        std::initializer_list<int> green;
    };
    static const Pairs kPairs[] = {
        {kSun, {0, 4}, {6, 10}}, {kMoon, {1, 3}, {7, 9}},
        {kMercury, {2, 5}, {8, 11}}, {kVenus, {1, 6, 11}, {0, 5, 7}},
        {kMars, {0, 7, 9}, {1, 3, 6}}, {kJupiter, {3, 8, 11}, {2, 5, 9}},
        {kSaturn, {6, 9, 10}, {0, 3, 4}}, {kRahu, {1, 5}, {7, 11}},
        {kKethu, {7, 11}, {1, 5}}, {kUranus, {9, 10}, {3, 4}},
        {kNeptune, {8, 11}, {2, 5}}, {kPluto, {0, 7}, {1, 6}},
    };
    for (const auto& p : kPairs) {
        if (p.body != body) continue;
        auto has = [house](std::initializer_list<int> l) { return std::find(l.begin(), l.end(), house) != l.end(); };
        const bool red = has(p.red), green = has(p.green);
        // A house in neither list returns with the halo unchanged, as does any body not in kPairs
        // once the loop ends.
        if (!red && !green) return;
        haloOn = 1;
        // The reserved bytes are cleared only for halos that get a default.
        std::fill(std::begin(reserved), std::end(reserved), 0);
        centreColour = 0x32FFFFFF;
        edgeColour = red ? 0x32FF0000 : 0x3200FF00;
        size = 3.0f;
        return;
    }
}

bool HouseHalo::Equals(const HouseHalo& other) const { return SameHalo(*this, other); }

// Halos without a default are not reset, so calling this on a used table keeps their earlier
// values.
void PlanetHouseHaloTable::SetDefaults() {
    for (int body = 0; body < kBodyTableSize; ++body) {
        for (int house = 0; house < kHouseCount; ++house) At(body, house).SetDefault(body, house);
    }
}

bool PlanetHouseHaloTable::Equals(const PlanetHouseHaloTable& other) const {
    // Compared through SameHalo, reserved bytes excluded, stopping at the first difference.
    for (size_t i = 0; i < std::size(halos); ++i) {
        if (!SameHalo(halos[i], other.halos[i])) return false;
    }
    return true;
}

}  // namespace kv
