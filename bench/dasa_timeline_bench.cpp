// Redrawing the dasa timeline as the view does after each next, previous or zoom command: a
// canvas over a 1280 x 1024 image, the background, then the timeline with its hover zones
// (target: under 16 ms, one frame).
#include <benchmark/benchmark.h>
#include <wx/image.h>

#include <memory>

#include "bench/bench_chart.h"
#include "drawing/dasa_timeline.h"

namespace {

// The image size; the background fill below starts at -1,-1 and adds 2 to each side, so it reaches
// one pixel past every edge.
constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

// The dasa and its periods are built once, outside the timed loop, so each iteration times only
// the canvas, the background fill and the timeline drawing.
void Redraw(benchmark::State& state, double zoom) {
    kv::bench::BenchSettings settings;
    auto options = std::make_unique<kv::OptionsRecord>();
    const kv::DateTime birth(1987, 6, 15, 8, 30, 0.0);
    const kv::ChartDasa dasa(kv::BodyPosition(1, kv::AngleValue(100.0, kv::AngleUnit::Degrees),
                                              kv::AngleValue(0.0, kv::AngleUnit::Degrees),
                                              kv::AngleValue(0.0025, kv::AngleUnit::None), 0),
                             birth, options->vimshottari);
    std::unique_ptr<kv::DasaPeriodList> periods;
    // The periods run from birth over 365.25 × zoom days (a zoom of 2 gives 730.5 days); if none
    // can be listed, the benchmark is skipped before any timing.
    if (!dasa.ListPeriods(&periods, birth, birth.AddDays(365.25 * zoom))) {
        state.SkipWithError("no periods");
        return;
    }
    std::unique_ptr<kv::HoverZoneList> zones;
    wxImage image(kWidth, kHeight);
    // Every iteration draws onto the same image through a new canvas, so creating and releasing
    // the canvas counts in the timed redraw.
    for (auto _ : state) {
        auto canvas = kv::Canvas::ForImage(image);
        canvas->SetSmoothingMode(options->display.smoothingMode);
        canvas->FillRectangle(options->colours.colours[kv::ChartColours::kDrawingBackground], -1,
                              -1, kWidth + 2, kHeight + 2);
        kv::DrawDasaTimeline(*canvas, wxRect(0, 0, kWidth, kHeight), periods.get(), &birth, &dasa,
                             &options, &zones, zoom);
        // The canvas is released before the image data is passed to DoNotOptimize, so that data is
        // read only once the canvas is gone.
        canvas.reset();
        benchmark::DoNotOptimize(image.GetData());
    }
    // The zone list is filled only through the pointer handed to DrawDasaTimeline; if it is still
    // null here, the counter reports 0.
    state.counters["zones"] = zones ? zones->Count() : 0;
}

void BM_YearView(benchmark::State& state) {
    Redraw(state, kv::kDasaYearZoom);
}
BENCHMARK(BM_YearView)->Unit(benchmark::kMillisecond);

void BM_CenturyView(benchmark::State& state) {
    Redraw(state, kv::kDasaCenturyZoom);
}
BENCHMARK(BM_CenturyView)->Unit(benchmark::kMillisecond);

}  // namespace
