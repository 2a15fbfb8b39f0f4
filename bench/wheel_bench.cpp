// One frame of a wheel window: a double wheel with every ring of the default settings (no
// gradients), 100 stars, the default aspects and the hover zones, drawn into a 1280 x 1024
// back buffer. A wheel window redraws on every resize, zoom and settings change, so a frame
// should take less than 16 ms (60 Hz).

#include <benchmark/benchmark.h>
#include <wx/image.h>

#include <memory>
#include <vector>

#include "bench/bench_chart.h"
#include "drawing/drawing_test_support.h"
#include "drawing/wheel.h"

namespace {

using namespace kv;

class Charts : public ChartSource {
  public:
    bool HasChartList() const override { return true; }
    int Count() const override { return static_cast<int>(charts.size()); }
    const HoroscopeRecord& ChartAt(int index) const override {
        return *charts[static_cast<size_t>(index)];
    }
    std::vector<const HoroscopeRecord*> charts;
};

void DoubleWheelFrame(benchmark::State& state) {
    bench::BenchChart natal(EphemerisModuleKind::LowPrecision);
    if (!natal.ok) {
        state.SkipWithError("the module is not built or the chart does not compute");
        return;
    }
    // The external chart: the same person a year on, as for transits.
    auto transit = HoroscopeRecord::Create();
    if (!transit->SetDataAndCompute(
            {natal.record->GetPerson(), natal.record->GetBirthPlace(), TextString(u"IDF"),
             TextString(u"France"), DateTime(1988, 6, 15, 8, 30, 0.0),
             DateTime(1988, 6, 15, 10, 30, 0.0), RoddenRating(3)},
            InitialDates::kReplace, *natal.options, nullptr, &natal.threads)) {
        state.SkipWithError("the external chart does not compute");
        return;
    }
    Charts charts;
    charts.charts = {natal.record.get(), transit.get()};

    OptionsRecord* options = natal.options.get();
    options->astrology.SetZodiac(Zodiac::kTropical);
    auto aspects = std::make_unique<AspectList>();
    MakeDefaultAspects(aspects.get());
    const std::unique_ptr<HinduAspectList> hinduAspects = CreateDefaultHinduAspects();
    std::unique_ptr<StarList> stars = test::SampleStars(100);
    const WheelLists lists{&stars, &aspects, &hinduAspects};

    constexpr int kWidth = 1280, kHeight = 1024;
    wxImage image(kWidth, kHeight);
    std::unique_ptr<Canvas> canvas = Canvas::ForImage(image);
    canvas->SetSmoothingMode(options->display.smoothingMode);
    std::unique_ptr<HoverZoneList> zones;
    for (auto _ : state) {
        canvas->FillRectangle(options->colours.colours[ChartColours::kDrawingBackground], 0, 0,
                              kWidth, kHeight);
        DrawChart(*canvas, RectD{0, 0, kWidth, kHeight}, charts, lists, 0, 1, &natal.options,
                  &zones);
    }
    state.counters["zones"] = zones ? zones->Count() : 0;
}
BENCHMARK(DoubleWheelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
