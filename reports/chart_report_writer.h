#pragma once

// The writer of the chart report: the report writer with the chart it reports on and the
// lists its Indian and star sections read.

#include <array>

#include "chart/horoscope_record.h"
#include "reports/report_writer.h"
#include "util/shared.h"

namespace kv {

class HinduAspectList;
class StarList;

class ChartReportWriter : public ReportWriter {
  public:
    ChartReportWriter(const HoroscopeRecord& chart, const OptionsRecord& options,
                      Shared<HinduAspectList> hinduAspects, Shared<StarList> stars,
                      TextBuffer& buffer, platform::DeviceMetrics& dc, OutputKind kind)
        : ReportWriter(options, buffer, dc, kind),
          chart_(chart),
          hinduAspects_(hinduAspects),
          stars_(stars) {
        const BodyPositionTable tropical = chart.GetTropicalPositions();
        for (int body = 0; body < kBodyTableSize; ++body)
            placed_[body] = !tropical.Get(body).longitude.IsUndefined();
    }

    const HoroscopeRecord& Chart() const { return chart_; }
    // The holders as the caller gave them; either may be null or hold null.
    Shared<HinduAspectList> HinduAspects() const { return hinduAspects_; }
    Shared<StarList> Stars() const { return stars_; }
    // False for a body the chart could not place (Gulika and Mandi without a sunrise): every
    // value counted from its place reads "N/A".
    bool Placed(int body) const { return placed_[body]; }

  private:
    const HoroscopeRecord& chart_;
    Shared<HinduAspectList> hinduAspects_;
    Shared<StarList> stars_;
    std::array<bool, kBodyTableSize> placed_{};
};

}  // namespace kv
