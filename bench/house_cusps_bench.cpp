// The fourteen cusp tables of a chart: seven systems, tropical and sidereal.
#include <benchmark/benchmark.h>

#include "chart/house_systems.h"
#include "util/precession.h"

namespace {

// One iteration computes systems 0 to 6 from the same sidereal time, latitude and obliquity, and
// converts each tropical table to sidereal: 14 tables in all. Both tables are reused across
// systems.
void BM_FourteenCuspTables(benchmark::State& state) {
    const kv::DateTime date(1990, 5, 17, 14, 20, 0.0);
    const kv::DateTime zero(u"-134-02-03 12:00:00.00 JD");
    const kv::AngleValue th(1.234, kv::AngleUnit::Radians);
    const kv::AngleValue ph(48.8333, kv::AngleUnit::Degrees, kv::AngleKind::NorthSouth);
    // The obliquity is derived from the date's TT Julian day.
    const kv::AngleValue e(kv::MeanObliquity(date.GetJdTT()), kv::AngleUnit::Radians);
    kv::HouseCuspTable tropical;
    kv::HouseCuspTable sidereal;
    for (auto _ : state) {
        for (uint8_t system = 0; system < 7; ++system) {
            if (!kv::ComputeHouseCusps(system, tropical, th, ph, e) ||
                !kv::CuspsToSidereal(tropical, sidereal, date, zero)) {
                // Any failed system or conversion ends the whole run with an error.
                state.SkipWithError("a house system failed");
                return;
            }
            benchmark::DoNotOptimize(sidereal);
        }
    }
}
BENCHMARK(BM_FourteenCuspTables)->Unit(benchmark::kMicrosecond);

}  // namespace
