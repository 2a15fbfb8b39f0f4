#pragma once

// Fills a chart's four body tables from the bound ephemeris module (A heliocentric of date,
// B heliocentric of the zero date, C geocentric of date, D geocentric of the zero date),
// with the ascendant, midheaven, Fortune, Gulika, Mandi and Arudha; and the Sun's daily
// motion in right ascension.

#include <cstdint>

#include "chart/body_tables.h"
#include "chart/sunrise.h"
#include "runtime/thread_table.h"
#include "util/angle_value.h"
#include "util/date_time.h"

namespace kv {

inline constexpr int kPositionsErrorUnits = 500;

// The chart values the positions are computed from.
struct PositionsInputs {
    const DateTime* birthUT = nullptr;
    const DateTime* zeroDate = nullptr;
    const SunriseRecord* sunrise = nullptr;
    const AngleValue* longitude = nullptr;  // of the birth place, east positive
    const AngleValue* latitude = nullptr;
    const CuspEntry* tropicalAscendant = nullptr;
    const CuspEntry* siderealAscendant = nullptr;
    const CuspEntry* tropicalMidheaven = nullptr;
    const CuspEntry* siderealMidheaven = nullptr;
    uint8_t fortuneDayAndNight = 0;
};

// Where they go: the four tables, the failure byte (may be null) and the English error text
// (at most errorCapacity units).
struct PositionsOutputs {
    BodyPositionTable* tableA = nullptr;
    BodyPositionTable* tableB = nullptr;
    BodyPositionTable* tableC = nullptr;
    BodyPositionTable* tableD = nullptr;
    uint8_t* failed = nullptr;
    char16_t* error = nullptr;
    int errorCapacity = 0;
};

// What the chart computation hands to the positions worker. The worker is the only user of
// everything it points to until its done event is set.
struct PositionsRequest {
    PositionsInputs inputs;
    PositionsOutputs outputs;
};

// False, with the error text and `failed` 1, when no module is bound or it cannot compute;
// false with `failed` 1 alone for a missing input, table or error buffer. A body the module
// cannot give keeps its id and missing values.
[[nodiscard]] bool ComputeBodyPositions(const PositionsInputs& in, const PositionsOutputs& out);

// The worker procedure: ComputeBodyPositions on a PositionsRequest*. The thread table sets
// the slot's done event when it returns.
void PositionsThreadProc(void* request);

// Runs the request on a worker of `table` and waits for it, then frees the slot. A worker
// that cannot start is a failure like the module's own, with its English text in the
// request's buffer. Returns false when the request failed.
[[nodiscard]] bool RunPositionsWorker(ThreadTable* table, PositionsRequest& request);

// The Sun's motion in right ascension over the day after `date`, in radians within
// (-pi, pi]; undefined for an invalid date or when the module gives no Sun.
AngleValue ComputeMeanRaSunSpeed(const DateTime& date);

}  // namespace kv
