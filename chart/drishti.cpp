/*
 * Computes graded aspects between chart points. DrishtiStrength turns a forward arc in degrees
 * into virupas and adds the special aspects of Mars, Jupiter and Saturn. ComputeDrishti derives
 * that arc from two longitude and latitude pairs and stores the arc and its strength in one table
 * cell. ComputePlanetDrishti and ComputeHouseDrishti empty a table first, then fill it pair by
 * pair: bodies against bodies, or cusps against bodies.
 */
#include "chart/drishti.h"

#include <algorithm>
#include <cmath>

#include "util/guarded_math.h"

namespace kv {

// The base value is piecewise in the arc: 45 gives 7.5, 100 gives 40, 135 gives 15, 165 gives 30
// and 200 gives 50. Arcs up to 30 give 0, as do arcs above 300 and NaN, which fails the a <= 300
// test.
double DrishtiStrength(double a, int aspecting) {
    double v;
    if (a == kUndefined || !(a <= 300)) v = 0;
    else if (a > 180) v = 150 - a / 2;
    else if (a > 150) v = 2 * a - 300;
    else if (a > 120) v = 150 - a;
    else if (a > 90) v = 90 - a / 2;
    else if (a > 60) v = a - 45;
    else if (a > 30) v = (a - 30) / 2;
    else v = 0;
    // Only an undefined arc skips the special aspects; a bonus still applies where the base value
    // is 0. Saturn at 280 gets 10 + 45 = 55, and Jupiter at 240 gets 30 + 30 = 60.
    if (a == kUndefined) return v;
    switch (aspecting) {
        case kMars:
            if ((a >= 90 && a <= 120) || (a >= 210 && a <= 240)) v += 15;
            break;
        case kJupiter:
            if ((a >= 120 && a <= 150) || (a >= 240 && a <= 270)) v += 30;
            break;
        case kSaturn:
            if ((a >= 60 && a <= 90) || (a >= 270 && a <= 300)) v += 45;
            break;
        default:
            break;
    }
    return v;
}

void ComputeDrishti(DrishtiTable& table, const DrishtiPoint& row, const DrishtiPoint& column) {
    const double l1 = row.longitude.GetRadians();
    const double l2 = column.longitude.GetRadians();
    const double b1 = row.latitude.GetRadians();
    const double b2 = column.latitude.GetRadians();
    // This is the cosine of the great-circle angle between the points. Rounding can push it
    // slightly past ±1, and the clamp keeps such values out of acos, so d lies in 0..π with no
    // direction yet.
    double c = std::cos(b2) * std::cos(b1) * std::cos(l1 - l2) + std::sin(b2) * std::sin(b1);
    double d = SafeAcos(std::clamp(c, -1.0, 1.0));
    // The sign of the longitude difference gives the arc a direction. With both points on the
    // ecliptic, a column at 100 and a row at 10 give d = -90, which Mod2Pi turns into 270.
    if (std::sin(l1 - l2) * std::sin(d) < 0) d = -d;
    const double arc = Mod2Pi(d);
    const double degrees = arc == kUndefined ? kUndefined : RadiansToDegrees(arc);
    DrishtiCell cell;
    cell.angle = degrees;
    // The column's number is passed as the aspecting body, so the special aspects follow the
    // column point.
    cell.strength = DrishtiStrength(degrees, column.number);
    table.Set(row.number, column.number, cell);
}

void AddDrishti(DrishtiTable& table, const CuspEntry& cusp, const BodyPosition& body) {
    ComputeDrishti(table, DrishtiPoint{cusp.index, cusp.longitude, cusp.latitude},
                   DrishtiPoint{body.body, body.longitude, body.latitude});
}

bool ComputePlanetDrishti(DrishtiTable& table, const BodyPositionTable& sidereal) {
    table.Reset();
    // Each cell is addressed by the body numbers stored in the rows, not by the loop indices.
    for (int row = 0; row < kBodyTableSize; ++row) {
        const BodyPosition r = sidereal.Get(row);
        for (int column = 0; column < kBodyTableSize; ++column) {
            const BodyPosition c = sidereal.Get(column);
            ComputeDrishti(table, DrishtiPoint{r.body, r.longitude, r.latitude},
                           DrishtiPoint{c.body, c.longitude, c.latitude});
        }
    }
    return true;
}

bool ComputeHouseDrishti(DrishtiTable& table, const HouseCuspTable& siderealCusps,
                         const BodyPositionTable& sidereal) {
    table.Reset();
    for (int house = 0; house < kHouseCount; ++house)
        for (int body = 0; body < kBodyTableSize; ++body)
            AddDrishti(table, siderealCusps.Get(house), sidereal.Get(body));
    return true;
}

}  // namespace kv
