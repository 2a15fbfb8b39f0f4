// The results window's text, under a display (make the benchmark run under xvfb-run): the
// full report of a computed chart in "rtf tab" read into the document model, and the whole
// update of a results view as a settings change asks for it (report written, read, loaded
// into the control and laid out; target: under 250 ms). The reader alone is also measured on
// 100 KB of report RTF (target: under 5 ms).

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>

#include "app/application_objects.h"
#include "app/child_views.h"
#include "app/rich_text_content.h"
#include "app/text_views.h"
#include "bench/bench_chart.h"
#include "chart/hindu_aspects.h"
#include "platform/wx/wx_window_message_port.h"
#include "reports/chart_report.h"
#include "reports/rtf_document.h"
#include "settings/star_list.h"
#include "store/chart_store.h"

namespace {

using namespace kv;

bench::BenchChart& Chart() {
    static bench::BenchChart* chart = new bench::BenchChart(EphemerisModuleKind::LowPrecision);
    return *chart;
}

// The report's RTF repeated up to 100 KB, as one document.
std::u16string HundredKilobytesOfRtf() {
    std::unique_ptr<HinduAspectList> hindu = CreateDefaultHinduAspects();
    std::unique_ptr<StarList> stars;
    TextBuffer buffer;
    if (!CreeTxtCarteduCiel(Chart().record.get(), &Chart().options, &hindu, &stars, &buffer,
                            platform::GetSystemValuesPort(), OutputKind::RtfTab)) {
        return {};
    }
    const std::u16string report(buffer.View());
    const size_t bodyStart = report.find(u"{\\f0\\fs");
    std::u16string rtf = report.substr(0, report.size() - 2);  // without the closing brace
    while (rtf.size() * 2 < 100 * 1024) rtf += report.substr(bodyStart, report.size() - bodyStart - 2);
    return rtf + u"}\n";
}

void ReadHundredKilobytes(benchmark::State& state) {
    if (!Chart().ok) {
        state.SkipWithError("the chart could not be computed");
        return;
    }
    const std::u16string rtf = HundredKilobytesOfRtf();
    for (auto _ : state) {
        RtfDocument document;
        benchmark::DoNotOptimize(ReadRtf(rtf, document));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(rtf.size() * 2));
}
BENCHMARK(ReadHundredKilobytes)->Unit(benchmark::kMillisecond);

void ResultsViewRebuild(benchmark::State& state) {
    if (!Chart().ok) {
        state.SkipWithError("the chart could not be computed");
        return;
    }
    ChartStore store;
    SetApplicationChartStore(&store);
    const int index = store.AddChart(*Chart().record, 0, TextString(u""));
    ApplicationObjects app;
    OptionsRecord* options = Chart().options.get();
    options->fonts.useRtfTables = 1;
    app.OptionsHolder().Replace(std::make_unique<OptionsRecord>(*options));
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("bench"), wxDefaultPosition, wxSize(1200, 900));
    frame->Show();
    ChildViewRequest request{platform::ChartWindowKind::Results, &app, index, -1, nullptr, {}};
    auto* view = new TWAstroTexte(frame, request);
    frame->Layout();
    RtfDocument document;
    if (!ReadRtf(view->Buffer().View(), document)) state.SkipWithError("unreadable report");
    for (auto _ : state) {
        if (state.range(0) == 0) {
            view->MiseAjourTexteFenetre(platform::kRefreshResultsText, platform::kRefreshRebuild);
        } else {
            LoadDocument(*view, document);
        }
    }
    state.counters["bytes"] = static_cast<double>(view->Buffer().GetLength() * 2);
    app.OptionsHolder().Replace(nullptr);
    frame->Destroy();
    SetApplicationChartStore(nullptr);
}
// 0: the whole rebuild; 1: the read report loaded into the control and laid out.
BENCHMARK(ResultsViewRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "this benchmark needs a display (run it under xvfb-run)\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    wxEntryCleanup();
    return 0;
}
