#pragma once

// Graded aspects (sputa drishti): for a row point aspected by a column body, the arc from the
// body forward to the point and the strength of the aspect in virupas. A chart keeps two
// tables: bodies on bodies, and bodies on the twelve sidereal cusps (rows 12..17 unused).

#include "chart/body_tables.h"
#include "chart/indian_tables.h"
#include "util/angle_value.h"

namespace kv {

inline constexpr double kEmptyDrishti = -1.0;

// The virupas of the column body on the row point; -1.0 for an empty cell or outside 0..17.
inline double DrishtiStrengthAt(const DrishtiTable& table, int row, int column) {
    return table.Get(row, column).strength;
}

// A point of a drishti computation: its row or column number, longitude and latitude.
struct DrishtiPoint {
    int32_t number = -1;
    AngleValue longitude;
    AngleValue latitude;
};

// Virupas of an arc A (degrees) cast by the body `aspecting`, special aspects of Mars,
// Jupiter and Saturn included; 0 for an undefined arc.
double DrishtiStrength(double arcDegrees, int aspecting);

// Stores into cell (row point, column point) the forward arc from the column point to the row
// point and its strength; numbers outside 0..17 are not stored.
void ComputeDrishti(DrishtiTable& table, const DrishtiPoint& row, const DrishtiPoint& column);
// The cusp as the row point, the body as the column point.
void AddDrishti(DrishtiTable& table, const CuspEntry& cusp, const BodyPosition& body);
// Every cell emptied, then every pair of the 18 entries, each body with itself included.
bool ComputePlanetDrishti(DrishtiTable& table, const BodyPositionTable& sidereal);
// Every cell emptied, then each cusp 0..11 against each body 0..17.
bool ComputeHouseDrishti(DrishtiTable& table, const HouseCuspTable& siderealCusps,
                         const BodyPositionTable& sidereal);

}  // namespace kv
