#include "chart/transit_cancellation.h"

#include <cmath>
#include <new>

#include "chart/vargas.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

constexpr int kPlanets = 7;

struct Obstruction {
    int planet;
    int house;      // of the transiting planet, 1 = the natal Moon's sign
    int obstructor; // house of the planet that obstructs it
};

constexpr Obstruction kObstructions[] = {
    {0, 3, 9},  {0, 6, 12}, {0, 10, 4}, {0, 11, 5},
    {1, 1, 5},  {1, 3, 9},  {1, 6, 12}, {1, 7, 2},  {1, 10, 4}, {1, 11, 8},
    {2, 2, 5},  {2, 4, 3},  {2, 6, 9},  {2, 8, 1},  {2, 10, 7}, {2, 11, 12},
    {3, 1, 8},  {3, 2, 7},  {3, 3, 1},  {3, 4, 10}, {3, 5, 9},  {3, 8, 5},
    {3, 9, 11}, {3, 11, 6}, {3, 12, 3},
    {4, 3, 12}, {4, 6, 9},  {4, 11, 5},
    {5, 2, 12}, {5, 5, 6},  {5, 7, 3},  {5, 9, 10}, {5, 11, 8},
    {6, 3, 12}, {6, 6, 9},  {6, 12, 5},
};

bool Obstructed(int planet, int house, int otherHouse) {
    for (const Obstruction& o : kObstructions) {
        if (o.planet == planet && o.house - 1 == house && o.obstructor - 1 == otherHouse)
            return true;
    }
    return false;
}

// Sun and Saturn, Moon and Mercury never obstruct each other.
bool Exempt(int a, int b) {
    const auto is = [a, b](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    return is(0, 6) || is(1, 2);
}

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
        while (pairs->RemoveFirst()) {
        }
    }
    for (int i = 0; i < kPlanets; ++i) {
        if (!IsValidEntry(natal.Get(i)) || !IsValidEntry(transit.Get(i))) return false;
    }
    // A defined longitude outside [0, 360) has no sign: it must not wrap into one.
    const int moonSign = SignOfAngle(natal.Get(1).longitude);
    if (moonSign == kNoSign) return false;
    int house[kPlanets];
    for (int i = 0; i < kPlanets; ++i) {
        const int sign = SignOfAngle(transit.Get(i).longitude);
        if (sign == kNoSign) return false;
        house[i] = Mod12(sign - moonSign);
    }
    for (int i = 0; i < kPlanets; ++i) {
        for (int l = 0; l < kPlanets; ++l) {
            if (l == i || Exempt(i, l)) continue;
            if (Obstructed(i, house[i], house[l]))
                pairs->Append(BodyPairList::MakePair(static_cast<uint8_t>(i),
                                                     static_cast<uint8_t>(l)));
        }
    }
    return true;
}

}  // namespace kv
