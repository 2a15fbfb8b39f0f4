#pragma once

// Ashtakavarga: the bindus of each of the seven planets in the twelve signs, counted from the
// rasi signs of the planets and the ascendant, with their trikona and ekadhipatya reductions.

#include <cstdint>

#include "chart/indian_tables.h"
#include "chart/vargas.h"

namespace kv {

inline constexpr int kTotalBindus = 337;

// Slot 7 of every sign becomes the sum of slots 0..6 of the raw or the reduced byte.
void ComputeAshtakavargaSums(AshtakavargaTable& table, bool raw);

// The reference points of the ashtakavarga: the seven planets and the ascendant.
inline constexpr int kAshtakavargaReferences = kAscendant + 1;

// Benefic places of planet p's ashtakavarga counted from reference point r (kSun .. kSaturn,
// kAscendant): 0-based offsets, ended by -1 when fewer than nine.
extern const int8_t kAshtakavargaPlaces[kPlanetCount][kAshtakavargaReferences][9];

// Bindus, sums and both reductions. *messageId (when given) receives 0, or on failure the
// string-table id of the text to show: kStrCannotComputeBindus when a reference point has no
// sign or the bindus are not 337, kStrCannotComputeTrikonaReduction or
// kStrCannotComputeEkadhipatyaReduction.
[[nodiscard]] bool ComputeAshtakavarga(AshtakavargaTable& table, const VargaTable& vargas,
                                       int* messageId);
[[nodiscard]] bool TrikonaReduction(AshtakavargaTable& table);
[[nodiscard]] bool EkadhipatyaReduction(AshtakavargaTable& table, const VargaTable& vargas);

}  // namespace kv
