#pragma once

#include <cstdint>

#include "ephemeris/series/series_arrays.h"

namespace kv {

// The arguments of the lunar terms, in the order in which each term combines its multiples:
// zeta, the planetary mean longitudes Me, V, Te, Ma, J, S, U, N, then D, l', l, F.
inline constexpr int kElpArgumentCount = 13;
// The largest multiple of each argument that a term uses; the multiple tables of an instant
// hold, for argument k, the multiples -max .. max from position kElpMultipleOffset[k].
extern const std::uint8_t kElpMaxMultiple[kElpArgumentCount];
extern const int kElpMultipleOffset[kElpArgumentCount];
extern const int kElpMultipleCount;
// Bounds of the multiple tables and of the node tree, for working arrays.
inline constexpr int kElpMultipleCapacity = 512;
inline constexpr int kElpMaxNodes = 6912;

// A group's terms: S sin(arg) + C cos(arg), arg the term's combination (node: the pair
// offset of its node in kElpNodes).
// A term A sin(arg + phase) holds S = A cos(phase), C = A sin(phase); the main problem holds
// only S = A (longitude, latitude) or only C = A (distance), the other array null. Arcseconds
// for the longitude and latitude, kilometres for the distance.
struct ElpGroup {
    int count;
    const double* sinCoefficient;
    const double* cosCoefficient;
    const std::uint16_t* node;
};

// The ten summation groups of one coordinate in evaluation order: main problem, Earth figure,
// planetary tables 1 and 2, the small series; then, multiplied by T, Earth figure, planetary
// tables 1 and 2 and tides; then the solar eccentricity terms multiplied by T^2.
struct ElpSeriesTables {
    ElpGroup group[10];
};

extern const SeriesNodes kElpNodes;
// Longitude, latitude, distance.
extern const ElpSeriesTables kElpTables[3];
extern const int kElpTermCount;

}  // namespace kv
