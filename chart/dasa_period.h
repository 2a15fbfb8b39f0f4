#pragma once

#include <cstdint>

#include "chart/chart_vocabulary.h"
#include "settings/record_list.h"
#include "util/date_time.h"

namespace kv {

// One third-level Vimshottari period of a chart: its dates and its three lords.
struct DasaPeriod {
    static constexpr uint8_t kUnknownLord = 99;

    DateTime start;
    DateTime end;
    uint8_t lords[3] = {kUnknownLord, kUnknownLord, kUnknownLord};  // levels 1, 2, 3
    int32_t index = -1;  // 0..728 in the cycle; -1 unknown

    // Dates undefined, lords unknown, index -1.
    void Clear() { *this = DasaPeriod(); }
    // The lord of level 0, 1 or 2; kNoBody for another level.
    uint8_t GetLord(int level) const { return level >= 0 && level < 3 ? lords[level] : kNoBody; }
};

// The periods of a chart in date order.
using DasaPeriodList = RecordList<DasaPeriod>;

}  // namespace kv
