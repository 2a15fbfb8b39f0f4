/*
 * Finds which transiting planets obstruct which, with houses counted from the natal Moon's sign.
 * FindTransitCancellations first checks both tables and turns each transit longitude into a
 * 0-based house. It then tests every ordered pair of distinct, non-exempt planets against the
 * kObstructions rules through Obstructed.
 */
#include "chart/transit_cancellation.h"

#include <cmath>
#include <new>

#include "chart/vargas.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

// One rule: a transit of planet in 1-based house is obstructed by any other transiting planet in
// 1-based house obstructor.
struct Obstruction {
    int planet;
    int house;      // of the transiting planet, 1 = the natal Moon's sign
    int obstructor; // house of the planet that obstructs it
};

constexpr Obstruction kObstructions[] = {
    {kSun, 3, 9},      {kSun, 6, 12},      {kSun, 10, 4},      {kSun, 11, 5},
    {kMoon, 1, 5},     {kMoon, 3, 9},      {kMoon, 6, 12},     {kMoon, 7, 2},
    {kMoon, 10, 4},    {kMoon, 11, 8},
    {kMercury, 2, 5},  {kMercury, 4, 3},   {kMercury, 6, 9},   {kMercury, 8, 1},
    {kMercury, 10, 7}, {kMercury, 11, 12},
    {kVenus, 1, 8},    {kVenus, 2, 7},     {kVenus, 3, 1},     {kVenus, 4, 10},
    {kVenus, 5, 9},    {kVenus, 8, 5},     {kVenus, 9, 11},    {kVenus, 11, 6},
    {kVenus, 12, 3},
    {kMars, 3, 12},    {kMars, 6, 9},      {kMars, 11, 5},
    {kJupiter, 2, 12}, {kJupiter, 5, 6},   {kJupiter, 7, 3},   {kJupiter, 9, 10},
    {kJupiter, 11, 8},
    {kSaturn, 3, 12},  {kSaturn, 6, 9},    {kSaturn, 12, 5},
};

bool Obstructed(int planet, int house, int otherHouse) {
    for (const Obstruction& o : kObstructions) {
        // The rules are 1-based and callers pass 0-based houses, hence the - 1 on both sides.
        if (o.planet == planet && o.house - 1 == house && o.obstructor - 1 == otherHouse)
            return true;
    }
    return false;
}

// Sun and Saturn, Moon and Mercury never obstruct each other.
bool Exempt(int a, int b) {
    const auto is = [a, b](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    return is(kSun, kSaturn) || is(kMoon, kMercury);
}

// A negative body number or an undefined coordinate in any planet's entry makes the whole search
// fail.
bool IsValidEntry(const BodyPosition& e) {
    return e.body >= 0 && e.longitude.IsDefined() && e.latitude.IsDefined() &&
           e.distance.GetValue() != kUndefined;
}

}  // namespace

bool FindTransitCancellations(const BodyPositionTable& natal, const BodyPositionTable& transit,
                              std::unique_ptr<BodyPairList>& pairs) {
    if (!pairs) {
        pairs.reset(new (std::nothrow) BodyPairList());
        if (!pairs) return false;
    } else {
        // Emptying before any check means every false return below leaves the list empty rather
        // than holding old pairs.
        while (pairs->RemoveFirst()) {
        }
    }
    for (int i = 0; i < kPlanetCount; ++i) {
        if (!IsValidEntry(natal.Get(i)) || !IsValidEntry(transit.Get(i))) return false;
    }
    // A defined longitude outside [0, 360) has no sign: it must not wrap into one.
    const int moonSign = SignOfAngle(natal.Get(kMoon).longitude);
    if (moonSign == kNoSign) return false;
    int house[kPlanetCount];
    for (int i = 0; i < kPlanetCount; ++i) {
        const int sign = SignOfAngle(transit.Get(i).longitude);
        if (sign == kNoSign) return false;
        // Natal Moon in Leo (4) and transit Sun at 185 degrees in Libra (6) give 2, house 3.
        // Jupiter at 10 degrees in Aries (0) gives Mod12(-4) = 8, house 9, so the Sun rule {3, 9}
        // matches.
        house[i] = Mod12(sign - moonSign);
    }
    // Pairs come out ordered by cancelled planet, then by obstructor. A planet obstructed by
    // several others gets one pair for each, with i in the low byte and l in the high byte.
    for (int i = 0; i < kPlanetCount; ++i) {
        for (int l = 0; l < kPlanetCount; ++l) {
            if (l == i || Exempt(i, l)) continue;
            if (Obstructed(i, house[i], house[l]))
                pairs->Append(BodyPairList::MakePair(static_cast<uint8_t>(i),
                                                     static_cast<uint8_t>(l)));
        }
    }
    return true;
}

}  // namespace kv
