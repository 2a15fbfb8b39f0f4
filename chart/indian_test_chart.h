#pragma once

// Small hand-made charts for the tests of the Indian tables.

#include <initializer_list>
#include <utility>

#include "chart/body_tables.h"

namespace kv::test {

inline AngleValue Degrees(double value) {
    AngleValue angle;
    angle.SetDegrees(value);
    return angle;
}

inline BodyPosition Body(int id, double longitude, double latitude = 0, bool retrograde = false) {
    AngleValue distance;
    distance.SetUnitless(1.0);
    return BodyPosition(id, Degrees(longitude), Degrees(latitude), distance, retrograde ? 1 : 0);
}

// Bodies given as {id, sidereal longitude in degrees}; the others stay invalid.
inline BodyPositionTable Bodies(std::initializer_list<std::pair<int, double>> bodies) {
    BodyPositionTable table;
    for (const auto& [id, longitude] : bodies) table.Set(id, Body(id, longitude));
    return table;
}

inline HouseCuspTable Cusps(double first, double step = 30) {
    HouseCuspTable table;
    for (int h = 0; h < kHouseCount; ++h) {
        CuspEntry cusp;
        cusp.index = h;
        cusp.longitude = Degrees(first + step * h >= 360 ? first + step * h - 360 : first + step * h);
        cusp.latitude = Degrees(0);
        table.Set(h, cusp);
    }
    return table;
}

}  // namespace kv::test
