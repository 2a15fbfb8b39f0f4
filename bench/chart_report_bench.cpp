// The whole chart report of the report tests' chart (Paris, 2000-01-01 12:00 UT, series
// module) in "rtf tab", measured with the default metrics; a report window rebuilds it on
// every settings change (target: under 10 ms). The argument is the number of stars.
#include <benchmark/benchmark.h>

#include <memory>

#include "chart/chart_test_inputs.h"
#include "chart/ephemeris_binding.h"
#include "chart/hindu_aspects.h"
#include "reports/chart_report.h"
#include "reports/text_buffer.h"
#include "settings/star_list.h"

namespace {

using namespace kv;

// The chart is computed once with the series module. ok is false when the module does not load or
// the chart does not compute. The module is unloaded as soon as the computation ends, before any
// report is built.
struct ReportChart {
    testing::ChartTestSettings settings;
    testing::ChartInputs inputs;
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    std::unique_ptr<HinduAspectList> hinduAspects = CreateDefaultHinduAspects();
    bool ok = false;

    ReportChart() {
        EphemerisSettings ephemeris;
        ephemeris.SetModuleKind(EphemerisModuleKind::Series);
        inputs.options->ephemeris = ephemeris;
        char16_t error[kModuleErrorUnits] = {};
        ThreadTable threads;
        // The && stops the computation when the module does not load.
        ok = LoadEphemerisModuleFrom(TextString::FromUtf8(KV_BIN_DIR), ephemeris, error) &&
             inputs.SetAndCompute(*chart, &threads);
        UnloadEphemerisModule();
    }
};

// Stars spread over the sky.
std::unique_ptr<StarList> Stars(int count) {
    auto stars = std::make_unique<StarList>();
    for (int i = 0; i < count; ++i) {
        FixedStar star;
        TextString name;
        name.Format(u"Star %d of the catalogue", i);
        CopyBounded(star.name, name.GetBuffer(), FixedStar::kNameUnits);
        // Right ascension runs from 0 to 24 h and declination from -80° to 80°. For example, with
        // count 100, star 50 gets 12 h and 0°.
        star.rightAscension = AngleValue(24.0 * i / count, AngleUnit::Hours);
        star.declination = AngleValue(-80.0 + 160.0 * i / count, AngleUnit::Degrees);
        star.properMotionRa = AngleValue(0.0, AngleUnit::Hours);
        star.properMotionDec = AngleValue(0.0, AngleUnit::Degrees);
        star.epoch = DateTime(2000, 1, 1, 12, 0, 0.0);
        stars->Append(star);
    }
    return stars;
}

void BM_ChartReportRtfTab(benchmark::State& state) {
    // The fixture is built on the first run and shared by both arguments, so the chart is computed
    // outside all timing.
    static ReportChart* fixture = new ReportChart;
    if (!fixture->ok) {
        state.SkipWithError("the chart could not be computed");
        return;
    }
    // The star list is built before the timed loop, so only the report is measured.
    std::unique_ptr<StarList> starList = Stars(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TextBuffer buffer;
        const bool written = CreeTxtCarteduCiel(
            fixture->chart.get(), &fixture->inputs.options, &fixture->hinduAspects, &starList,
            &buffer, platform::GetSystemValuesPort(), OutputKind::RtfTab);
        benchmark::DoNotOptimize(written);
        benchmark::DoNotOptimize(buffer.GetText());
    }
}
// The report is measured with no stars and with 100 stars.
BENCHMARK(BM_ChartReportRtfTab)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
