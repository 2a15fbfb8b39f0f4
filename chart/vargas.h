#pragma once

// Divisional charts: for every body, the sign it falls in under thirteen divisions of its
// sidereal longitude. kNoSign (255) marks a sign that could not be placed (an undefined
// longitude or a body without entry).

#include <cstdint>

#include "chart/body_tables.h"
#include "util/angle_value.h"

namespace kv {

inline constexpr int kVargaKindCount = 13;

// Column order of the table; the labels are "1/1", "1/2", "1/3", "1/7", ...
enum class VargaKind : uint8_t {
    D1 = 0,
    D2 = 1,
    D3 = 2,
    D7 = 3,
    D9 = 4,
    D12 = 5,
    D30 = 6,
    D4 = 7,
    D5 = 8,
    D10 = 9,
    D11 = 10,
    D16 = 11,
    D60 = 12,
};

class VargaTable {
public:
    VargaTable() { Reset(); }

    // Every byte kNoSign.
    void Reset();
    void Assign(const VargaTable& other) { *this = other; }

    // The rasi (D1) and navamsa (D9) signs; kNoSign for a body above 17.
    uint8_t GetRasiSign(int body) const { return Get(static_cast<int>(VargaKind::D1), body); }
    uint8_t GetNavamsaSign(int body) const { return Get(static_cast<int>(VargaKind::D9), body); }
    // The sign of that kind for that body (kNoSign out of range). A given text becomes "?", or
    // the sign's name when there is one.
    uint8_t GetSignAndName(int kind, int body, char16_t* text, int capacity) const;
    uint8_t Get(int kind, int body) const;

    // Row access for the computation; rows and kinds out of range are ignored.
    void Set(int kind, int body, uint8_t sign);

private:
    uint8_t signs_[kBodyTableSize][kVargaKindCount];
};

static_assert(sizeof(VargaTable) == 18 * 13);

// Fills row `body` (0..17; others ignored) from a longitude. An undefined longitude leaves
// the row at kNoSign.
void VargaSignsOfLongitude(VargaTable& table, int body, const AngleValue& longitude);

// Every byte kNoSign, then each entry of the sidereal table fills the row of its own body
// number. Always true.
bool ComputeVargas(VargaTable& table, const BodyPositionTable& sidereal);

// "1/1" .. "1/60", "?" for any other kind, cut to capacity - 1 units.
void VargaLabel(int kind, char16_t* text, int capacity);

// floor(degrees / 30) for a defined longitude in [0, 360); kNoSign otherwise (360 included:
// callers that want it as Aries reduce first).
uint8_t SignOfAngle(const AngleValue& longitude);

}  // namespace kv
