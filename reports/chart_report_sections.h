#pragma once

// The chart report's Indian and horizon sections, written after the lunation; internal to the
// chart report.

#include <cstdint>
#include <optional>
#include <string>

#include "reports/chart_report_writer.h"

namespace kv {

// Planet and house strengths, qualities, relationships, aspect qualities, time lords,
// divisional charts, bindus and simplified qualities.
void WriteIndianSections(ChartReportWriter& w);
// Azimuth and altitude of the bodies, then of the fixed stars.
void WriteHorizonSections(ChartReportWriter& w);

// qsort comparison of two doubles, ascending: 1 when the first is greater, -1 when it is
// smaller, 0 otherwise.
int CompareDoubles(const void* a, const void* b);

// The simplified-quality line of a planet: its name, ": ", the quality (2 very good, 1 good,
// 255 bad, nothing for another value), then the killer mark (255 cannot kill, 1 can kill)
// after a blank. None when the planet has neither a quality nor a mark to show.
std::optional<std::u16string> SimplifiedQualityLine(int planet, uint8_t quality, uint8_t mark);

}  // namespace kv
