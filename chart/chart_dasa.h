#pragma once

// The Vimshottari periods of one chart: where the cycle started, from the Moon's sidereal
// longitude at birth, and the periods at and between dates. Julian days in dynamical time.

#include <memory>

#include "chart/body_tables.h"
#include "chart/dasa_period.h"
#include "settings/vimshottari_settings.h"
#include "util/angle_value.h"
#include "util/date_time.h"

namespace kv {

class ChartDasa {
  public:
    // The Moon's entry of the chart's geocentric table of date (radians), the birth date and
    // the settings; computes the cycle start.
    ChartDasa(const BodyPosition& moon, const DateTime& birth, const VimshottariSettings& settings);

    // Undefined when the birth, the base date or the Moon is not defined.
    const DateTime& GetCycleStart() const { return cycleStart_; }
    const VimshottariSettings& GetSettings() const { return settings_; }

    // The third-level period that holds date: its index 0..728, or -1 (out cleared) when
    // there is none, such as for a cycle whose length is not positive.
    int PeriodAt(const DateTime& date, DasaPeriod* out) const;
    // Empties *list (creating it when absent), then appends the period at from and each
    // following one until the first that ends at or after to. False when the dates are not
    // valid, no period holds from, or the periods cannot reach to (lengths not positive, or
    // more than kMaxListedPeriods).
    [[nodiscard]] bool ListPeriods(std::unique_ptr<DasaPeriodList>* list, const DateTime& from,
                                   const DateTime& to) const;
    // Start and end of the run of periods around period that share its lord at level 0..2:
    // level 0 the main period, 1 the sub-period, 2 the period itself. Both undefined when
    // the period has no index or no valid end, or for another level.
    void PeriodBounds(const DasaPeriod& period, int level, DateTime* start, DateTime* end) const;
    // The start of the run at level that precedes the one holding period (the timeline's
    // backward step); undefined as above.
    void PeriodStart(int level, const DasaPeriod& period, DateTime* start) const;

    // A hundred cycles: ample for any timeline, and a bound for damaged settings.
    static constexpr int kMaxListedPeriods = 100 * VimshottariSettings::kPeriodCount;

  private:
    void ComputeCycleStart();
    // Walks from the boundary jd over the periods from index k (backwards: k, k-1, ..) while
    // their lord at level is lord; at most one cycle of steps. Returns the jd reached; *next
    // receives the index where the walk stopped.
    double Walk(double jd, int k, int level, uint8_t lord, bool backwards, int* next) const;

    BodyPosition moon_;
    DateTime birth_;
    VimshottariSettings settings_;
    DateTime cycleStart_;
};

}  // namespace kv
