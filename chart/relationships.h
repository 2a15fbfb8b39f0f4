#pragma once

// Compound relationships of a chart: how body a regards body b, natural relationship plus
// the temporary one of their positions, in the rasi and in the navamsa.

#include <cstdint>

#include "chart/body_tables.h"
#include "chart/indian_tables.h"
#include "chart/vargas.h"
#include "settings/options_parts.h"

namespace kv {

inline constexpr int8_t kUnknownRelation = kNoRelationship;

// "N" 0, "a" 1, "A" 2, "e" -1, "E" -2 and below, "M" 3 and above, "-" unknown (99 or an
// index out of range). which: 0 rasi, 1 navamsa.
const char16_t* RelationshipLetter(const CompoundRelationshipTable& table, int a, int b,
                                   int which);

// Natural values copied where known, then the temporary terms added off the diagonal.
bool ComputeRelationships(CompoundRelationshipTable& table, const RelationshipTable& natural,
                          const VargaTable& vargas);

}  // namespace kv
