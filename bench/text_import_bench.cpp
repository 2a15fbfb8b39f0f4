// The text import of 10,000 complete exchange lines (no place search) into new chart files,
// with its log: one run per iteration, each into a new empty folder (the folders go at the
// end, so that no mass deletion slows the creation of files). Target: under 5 s, about
// 0.4 ms of work a chart; a sync of every file would add 1 to 10 ms each, which the run
// replaces by one sync of the file system at its end.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_chart.h"
#include "exchange/text_import.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;

constexpr int kLines = 10000;

void ImportTenThousandLines(benchmark::State& state) {
    bench::BenchSettings settings;
    if (!settings.Ready()) {
        state.SkipWithError("the settings folder cannot be made");
        return;
    }
    const fs::path root = settings.Root();
    {
        std::ofstream lines(root / "charts.txt", std::ios::binary);
        for (int i = 0; i < kLines; ++i) {
            lines << "Durand" << i << ";Élise;E" << i
                  << ";F;1987-06-15 10:30:00.00 GD;AA;Paris;Paris;Île-de-France;France;"
                     "00h09'24.00\" E; 48d51'00.00\" N;1987-06-15 08:30:00.00 GD\r\n";
        }
    }
    const auto options = std::make_unique<OptionsRecord>();
    ImportRequest request;
    request.source = TextString::FromUtf8((root / "charts.txt").string());
    request.logPath = TextString::FromUtf8((root / "import.log").string());
    request.separator = TextString(u";");
    request.stopOnError = false;
    request.options = options.get();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path target = root / ("charts" + std::to_string(run++));
        fs::create_directories(target);
        fs::remove(root / "import.log");
        request.targetFolder = TextString::FromUtf8(target.string());
        state.ResumeTiming();

        bool cancelled = false;
        int errors = 0;
        if (!ImportChartTextFile(request, &cancelled, &errors)) {
            state.SkipWithError("the import failed");
            return;
        }
    }
    state.counters["charts"] = kLines;
}
BENCHMARK(ImportTenThousandLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
