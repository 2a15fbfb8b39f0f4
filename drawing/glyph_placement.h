#pragma once

// Where the body glyphs of a planet band stand. Each shown body gets a slot at its longitude,
// half-way across the band; when asked, glyphs that touch are pushed apart radially and
// shrunk, pair by pair, until none overlap, then pulled back inside the band.

#include <array>

#include "chart/body_tables.h"
#include "util/angle_value.h"

namespace kv {

struct GlyphSlot {
    BodyPosition position;    // body kNoEntry when the slot is empty
    double size = -1.0;       // the glyph's radius as drawn
    double radius = -1.0;     // of the glyph's centre from the wheel's centre
    AngleValue displayAngle;  // where the glyph stands around the wheel; starts as the longitude
    double innerBound = -1.0;
    double outerBound = -1.0;

    // Size and radius not negative, a body, a place (longitude, latitude, finite distance)
    // and a display angle.
    bool IsUsable() const;
    bool operator==(const GlyphSlot& other) const;
};

inline constexpr int kGlyphSlotCount = 18;
using GlyphSlotTable = std::array<GlyphSlot, kGlyphSlotCount>;

// The slot of a body: the order in which pairs are examined, so which glyph of a pair yields.
// Numbers outside the table's bodies map to themselves.
int SlotOfBody(int body);

void ClearGlyphSlots(GlyphSlotTable& table);

// Each body of the table that has a glyph (not AS, MC, Gulika, Mandi, Arudha) and is in the
// mask goes to its slot: size width/4, radius inner + width/2, its longitude as display angle,
// bounds inner and inner + width.
void FillGlyphSlots(GlyphSlotTable& table, const BodyPositionTable& bodies, int32_t mask,
                    double width, double inner);

// Separates overlapping glyphs, restarting the sweep after every change, then clamps every
// usable glyph inside the band. False when 10000 pair visits passed before the slots
// settled; they are clamped all the same. *visits, when asked, receives the pairs visited.
bool SpreadGlyphSlots(GlyphSlotTable& table, double width, double inner, int* visits = nullptr);

// Resolves the overlap of two glyphs: the one behind (by at most half a turn) moves inwards,
// the one ahead outwards, 2 units a step, both shrinking by 2 down to minimumSize, at most
// 999 steps. The display angles keep their places, in radians.
void SeparateGlyphPair(const GlyphSlot& a, const GlyphSlot& b, GlyphSlot* outA, GlyphSlot* outB,
                       double minimumSize);

// A copy of the slot; an empty slot for an index outside the table.
GlyphSlot GetGlyphSlot(const GlyphSlotTable& table, int index);

}  // namespace kv
