#pragma once

// Transits of the seven planets obstructed by another transiting planet, houses counted
// from the natal Moon's sign; the wheel prints the pairs.

#include <memory>

#include "chart/body_pair_list.h"
#include "chart/body_tables.h"

namespace kv {

// Creates the list when the holder is empty, else empties it; then appends one pair for
// each transit cancelled (low byte the cancelled planet, high byte the one cancelling it).
// False, the list left empty, when an entry 0..6 of either table is invalid or its
// longitude has no sign.
[[nodiscard]] bool FindTransitCancellations(const BodyPositionTable& natal,
                                            const BodyPositionTable& transit,
                                            std::unique_ptr<BodyPairList>& pairs);

}  // namespace kv
