#pragma once

// The charts a wheel drawing reads, read only and by index. The views and printouts adapt the
// application's chart store to it; tests list computed charts.

#include "chart/horoscope_record.h"

namespace kv {

class ChartSource {
  public:
    virtual ~ChartSource() = default;
    // False when there is no list of charts at all: nothing is drawn.
    virtual bool HasChartList() const = 0;
    virtual int Count() const = 0;
    // The chart at an index in 0 .. Count() - 1.
    virtual const HoroscopeRecord& ChartAt(int index) const = 0;
};

}  // namespace kv
