// Opening chart files (run it under xvfb-run): 50 chart files opened one after the other, as
// from the command line or "Ouvrir", each into its results and wheel windows, with the events
// that follow (the wheel shown is painted). Astrologers open many charts at once, so one should
// cost under 30 ms of CPU and keep under 1.5 MB of memory while its windows stay open.
// "per_chart" is the time of one chart; "heap_per_chart_MB" what the process's heap grew by
// for each chart opened (the windows are closed between iterations, not timed).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "app/application_objects.h"
#include "app/main_frame.h"
#include "app/mdi_client.h"
#include "app/mdi_kelvora_child.h"
#include "app/shell_test_folder.h"
#include "bench/gui_bench_main.h"
#include "chart/chart_test_inputs.h"
#include "chart/ephemeris_binding.h"
#include "platform/wx/wx_window_message_port.h"
#include "util/code_page.h"

namespace {

using namespace kv;

constexpr int kCharts = 50;

void Pump() {
    wxYield();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void CloseAll(MDIFPCadre& frame) {
    MDIFPClient* client = frame.Client();
    while (client->GetPageCount() > 0) {
        auto* child = dynamic_cast<TMDIKelvoraChild*>(client->GetPage(0));
        if (child == nullptr || !child->Destroy()) break;
    }
    Pump();
}

void OpenFiftyCharts(benchmark::State& state) {
    testing_support::ShellTestFolder folder;
    ApplicationObjects app;
    app.Start(folder.ProgramFolder());
    EphemerisSettings module;
    module.SetModuleKind(EphemerisModuleKind::LowPrecision);
    char16_t error[kModuleErrorUnits] = {};
    if (!LoadEphemerisModuleFrom(TextString::FromUtf8(KV_BIN_DIR), module, error)) {
        state.SkipWithError("dunvale is not built");
        return;
    }
    // Fifty people born over some twenty years.
    std::vector<std::u16string> paths;
    testing::ChartInputs inputs;
    for (int i = 0; i < kCharts; ++i) {
        Person person = inputs.person;
        person.SetLastName(Utf8ToUtf16("Durand" + std::to_string(i)).c_str());
        inputs.person = person;
        inputs.ut = DateTime(1970 + i / 3, 1 + i % 12, 1 + i % 28, i % 24, 10, 0.0);
        inputs.local = DateTime(1970 + i / 3, 1 + i % 12, 1 + i % 28, i % 24, 10, 0.0);
        auto chart = HoroscopeRecord::Create();
        const std::string file = (folder.Root() / ("chart" + std::to_string(i) + ".xml")).string();
        if (!inputs.SetAndCompute(*chart, app.Threads()) ||
            !chart->SaveToFile(TextString::FromUtf8(file))) {
            state.SkipWithError("a chart file cannot be made");
            return;
        }
        paths.push_back(Utf8ToUtf16(file));
    }
    platform::WxWindowMessagePort windows;
    platform::SetWindowMessagePort(&windows);
    auto* frame = new MDIFPCadre(wxS("Kelvora"), app, windows);
    frame->SetClientSize(1200, 900);
    frame->Show();
    Pump();
    double grown = 0.0;
    for (auto _ : state) {
        const double before = HeapBytes();
        for (const std::u16string& path : paths) {
            frame->OpenChartByPath(path);
            Pump();
        }
        state.PauseTiming();
        grown += HeapBytes() - before;
        if (frame->Client()->GetPageCount() != 2 * kCharts) {
            state.SkipWithError("a chart did not open into its two windows");
            break;
        }
        CloseAll(*frame);
        state.ResumeTiming();
    }
    state.counters["per_chart"] = benchmark::Counter(
        kCharts, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["heap_per_chart_MB"] =
        grown / 1e6 / kCharts / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    frame->Destroy();
    Pump();
    platform::SetWindowMessagePort(nullptr);
    UnloadEphemerisModule();
}
BENCHMARK(OpenFiftyCharts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    return kv::bench::RunGuiBenchmarks(argc, argv);
}
