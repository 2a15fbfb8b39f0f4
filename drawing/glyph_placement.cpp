/*
 * Lays the body glyphs of a band out around the wheel. FillGlyphSlots puts each body in the mask
 * into its slot, at mid-band and at its longitude. SpreadGlyphSlots then visits every ordered pair
 * of usable slots and lets SeparateGlyphPair shrink and push apart any two that overlap. After
 * each change the sweep starts again from the first pair, until a full sweep changes nothing or
 * the visit budget runs out. Clamp then pulls every usable glyph back inside the band. The
 * caller-owned table is the only shared state, so callers clear it, fill it and then spread it.
 */
#include "drawing/glyph_placement.h"

#include <algorithm>
#include <cmath>

#include "chart/astro_rules.h"
#include "chart/chart_vocabulary.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

// The budget of pair visits for one SpreadGlyphSlots call. It counts across restarts; when it is
// reached, the sweep stops unsettled.
constexpr int kMaxVisits = 10000;
// The step loop starts at 1, so a pair gets at most 999 steps. With kStep at 2, each glyph then
// moves at most 1998 units radially.
constexpr int kMaxSteps = 1000;
constexpr double kStep = 2.0;

// Slots by body, Sun to Fortune.
constexpr int kSlots[kFortune + 1] = {1, 3, 4, 5, 6, 10, 11, 13, 14, 8, 9, 7, 12, 2, 0};

// An exact field-by-field comparison, so any change SeparateGlyphPair makes counts as a change and
// restarts the sweep.
bool SamePosition(const BodyPosition& a, const BodyPosition& b) {
    return a.body == b.body && a.longitude == b.longitude && a.latitude == b.latitude &&
           a.distance == b.distance && a.retrograde == b.retrograde;
}

// The straight-line distance between the glyph centres, from polar coordinates. Example: radius
// 230 at 40° and at 50° gives 2·230·sin 5° ≈ 40.1.
double Distance(const GlyphSlot& a, const GlyphSlot& b) {
    const double angleA = a.displayAngle.GetRadians(), angleB = b.displayAngle.GetRadians();
    return std::hypot(b.radius * std::cos(angleB) - a.radius * std::cos(angleA),
                      b.radius * std::sin(angleB) - a.radius * std::sin(angleA));
}

// The same angle in radians. A longitude kept in degrees (Fortune's, or one a script set)
// must keep its place on the wheel.
AngleValue InRadians(const AngleValue& angle) {
    return AngleValue(angle.GetRadians(), AngleUnit::Radians);
}

// Keeps the glyph 2 units inside inner..inner+width. The outer rule runs first, so for a glyph too
// large for the band the inner rule wins. Example: inner 200, width 100, size 25, radius 305: 330
// ≥ 300 gives 300−25−2 = 273, and 248 > 200 leaves it there.
void Clamp(GlyphSlot& slot, double width, double inner) {
    if (slot.radius + slot.size >= inner + width) slot.radius = inner + width - slot.size - 2.0;
    if (inner >= slot.radius - slot.size) slot.radius = inner + slot.size + 2.0;
}

}  // namespace

// A default slot has size and radius −1, so empty slots fail here. SpreadGlyphSlots neither
// separates nor clamps them.
bool GlyphSlot::IsUsable() const {
    return size >= 0.0 && radius >= 0.0 && position.body >= 0 && position.longitude.IsDefined() &&
           position.latitude.IsDefined() && !position.distance.IsUndefined() &&
           displayAngle.IsDefined();
}

bool GlyphSlot::operator==(const GlyphSlot& other) const {
    return SamePosition(position, other.position) && size == other.size && radius == other.radius &&
           displayAngle == other.displayAngle && innerBound == other.innerBound &&
           outerBound == other.outerBound;
}

// Bodies 0 to kFortune are looked up in kSlots.
int SlotOfBody(int body) {
    return body >= 0 && body <= kFortune ? kSlots[body] : body;
}

void ClearGlyphSlots(GlyphSlotTable& table) {
    table.fill(GlyphSlot());
}

void FillGlyphSlots(GlyphSlotTable& table, const BodyPositionTable& bodies, int32_t mask,
                    double width, double inner) {
    for (int index = 0; index < kBodyTableSize; ++index) {
        const BodyPosition entry = bodies.Get(index);
        if (!BodyInMask(entry.body, static_cast<uint16_t>(mask))) continue;
        // A later entry whose body maps to the same slot overwrites the earlier one.
        GlyphSlot& slot = table[static_cast<size_t>(SlotOfBody(entry.body))];
        slot.position = entry;
        slot.size = width / 4.0;
        slot.radius = inner + width / 2.0;
        slot.displayAngle = entry.longitude;
        slot.innerBound = inner;
        slot.outerBound = inner + width;
    }
}

void SeparateGlyphPair(const GlyphSlot& a, const GlyphSlot& b, GlyphSlot* outA, GlyphSlot* outB,
                       double minimumSize) {
    // Handled with `behind` before `ahead` by at most half a turn.
    const bool swapped = Mod2Pi(b.displayAngle.GetRadians() - a.displayAngle.GetRadians()) > kPi;
    // Example: with a at 10° and b at 350°, (b − a) mod 2π is 340°, which is over half a turn, so
    // b is behind and moves inwards. At equal angles the difference is 0, so a moves inwards.
    GlyphSlot behind = swapped ? b : a;
    GlyphSlot ahead = swapped ? a : b;
    double d = Distance(behind, ahead);
    // Each step takes 2 from each size, floored at minimumSize, and widens the radial gap by 4,
    // until the two sizes fit within the distance.
    for (int step = 1; behind.size + ahead.size > d && step < kMaxSteps; ++step) {
        behind.size = std::max(behind.size - kStep, minimumSize);
        ahead.size = std::max(ahead.size - kStep, minimumSize);
        behind.displayAngle = InRadians(behind.displayAngle);
        ahead.displayAngle = InRadians(ahead.displayAngle);
        behind.radius -= kStep;
        ahead.radius += kStep;
        // Leaves with this step's changes kept once either radius reaches zero.
        if (behind.radius <= 0.0 || ahead.radius <= 0.0) break;
        d = Distance(behind, ahead);
    }
    *outA = swapped ? ahead : behind;
    *outB = swapped ? behind : ahead;
}

bool SpreadGlyphSlots(GlyphSlotTable& table, double width, double inner, int* visits) {
    // Every ordered pair, 18·18 = 324 of them, including i == j. Each one costs a visit even when
    // it is skipped.
    constexpr int kPairs = kGlyphSlotCount * kGlyphSlotCount;
    int count = 0;
    bool settled = true;
    for (int k = 0; k < kPairs;) {
        if (count == kMaxVisits) {
            settled = false;
            break;
        }
        ++count;
        const size_t i = static_cast<size_t>(k / kGlyphSlotCount);
        const size_t j = static_cast<size_t>(k % kGlyphSlotCount);
        ++k;
        if (i == j) continue;
        const GlyphSlot a = table[i], b = table[j];
        if (!a.IsUsable() || !b.IsUsable()) continue;
        GlyphSlot movedA, movedB;
        SeparateGlyphPair(a, b, &movedA, &movedB, width / 7.0);
        table[i] = movedA;
        table[j] = movedB;
        // Any change restarts at pair 0, so the loop ends only after an unchanged full sweep or
        // when the visits run out.
        if (!(movedA == a) || !(movedB == b)) k = 0;
    }
    // Also when the visits ran out: a crowd must not spill over the neighbouring rings.
    for (GlyphSlot& slot : table)
        if (slot.IsUsable()) Clamp(slot, width, inner);
    if (visits) *visits = count;
    return settled;
}

GlyphSlot GetGlyphSlot(const GlyphSlotTable& table, int index) {
    return index >= 0 && index < kGlyphSlotCount ? table[static_cast<size_t>(index)] : GlyphSlot();
}

}  // namespace kv
