// The text import of 10,000 complete exchange lines (no place search) into new chart files,
// with its log: one run per iteration, each into a new empty folder (the folders go at the
// end, so that no mass deletion slows the creation of files). A sync of every file would add
// 1 to 10 ms each, which the run replaces by one sync of the file system at its end.
//
// Against it, in turns within one run, the import as it was before: each line read by a
// 4 KB read and a seek back, each log entry written in two writes, each chart's two options
// records reset to their defaults with the program's path read from /proc each time (four
// times a line), and each chart file saved through a named temporary file. The ratio of the
// two times is the speed-up; the machine's load and disk weigh on both alike.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_chart.h"
#include "chart/person.h"
#include "exchange/chart_text_line.h"
#include "exchange/text_import.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;

constexpr int kLines = 10000;

struct ImportBench {
    bench::BenchSettings settings;
    fs::path root;
    std::unique_ptr<OptionsRecord> options = std::make_unique<OptionsRecord>();
    ImportRequest request;
    int run = 0;

    bool Ready() {
        if (!settings.Ready()) return false;
        root = settings.Root();
        std::ofstream lines(root / "charts.txt", std::ios::binary);
        for (int i = 0; i < kLines; ++i) {
            lines << "Durand" << i << ";Élise;E" << i
                  << ";F;1987-06-15 10:30:00.00 GD;AA;Paris;Paris;Île-de-France;France;"
                     "00h09'24.00\" E; 48d51'00.00\" N;1987-06-15 08:30:00.00 GD\r\n";
        }
        request.source = TextString::FromUtf8((root / "charts.txt").string());
        request.logPath = TextString::FromUtf8((root / "import.log").string());
        request.separator = TextString(u";");
        request.stopOnError = false;
        request.options = options.get();
        return true;
    }
    // A new empty target folder and no log, outside the timing.
    void NextRun(benchmark::State& state) {
        state.PauseTiming();
        const fs::path target = root / ("charts" + std::to_string(run++));
        fs::create_directories(target);
        fs::remove(root / "import.log");
        request.targetFolder = TextString::FromUtf8(target.string());
        state.ResumeTiming();
    }
};

void ImportTenThousandLines(benchmark::State& state) {
    ImportBench b;
    if (!b.Ready()) {
        state.SkipWithError("the settings folder cannot be made");
        return;
    }
    for (auto _ : state) {
        b.NextRun(state);
        bool cancelled = false;
        int errors = 0;
        if (!ImportChartTextFile(b.request, &cancelled, &errors)) {
            state.SkipWithError("the import failed");
            return;
        }
    }
    state.counters["charts/s"] =
        benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ImportTenThousandLines)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A new file saved as before: a named temporary file beside it, locked, written, closed,
// linked under the name and removed.
bool SaveAsBefore(const std::string& path, const std::string& bytes) {
    const std::string temp = path.substr(0, path.rfind('/') + 1) + ".kvsave-bench0";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    static_cast<void>(::flock(fd, LOCK_EX | LOCK_NB));
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::link(temp.c_str(), path.c_str()) == 0;
    ::unlink(temp.c_str());
    return ok;
}

// The previous engine's loop over the same building blocks, with the work it did per line.
bool ImportAsBefore(const ImportRequest& request) {
    DiskFile log(request.logPath);
    if (!log.Open("a+t")) return false;
    DiskFile source(request.source);
    if (!source.Open("rb")) return false;
    auto chart = HoroscopeRecord::Create();
    OptionsRecord scratch;
    long lineNumber = 0;
    TextString line;
    while (source.ReadLine(line, true, u"\r\n")) {
        TextString entry(u"Importing line ");
        entry.AppendLong(++lineNumber);
        static_cast<void>(log.WriteLine(u"", u"\r\n"));
        static_cast<void>(log.WriteLine(entry, u"\r\n"));
        line.Trim(u" ");
        if (line.IsNullOrBlank() || line.StartsWith(TextString(u"#"))) continue;
        // The chart's two options records reset to their defaults, and the program's path
        // read four times a line.
        scratch.SetDefaults();
        scratch.SetDefaults();
        for (int i = 0; i < 4; ++i) {
            char path[4096];
            benchmark::DoNotOptimize(::readlink("/proc/self/exe", path, sizeof path));
        }
        if (!ReadChartTextLine(line.GetBuffer(), request.separator.GetBuffer(), chart.get(), &log,
                               nullptr, request.options, false))
            return false;
        TextString name = chart->GetPerson().GetLastName();
        name.Append(u"_");
        name += chart->GetPerson().GetFirstName();
        name.RemoveAll(u" ");
        // The first free name of the series, as the unique-name search looked for it.
        TextString path = request.targetFolder;
        path.Append(u"/");
        path += name;
        std::string file = path.ToUtf8() + ".xml";
        struct stat st;
        for (int n = 1; ::lstat(file.c_str(), &st) == 0; ++n)
            file = path.ToUtf8() + "(" + std::to_string(n) + ").xml";
        if (!SaveAsBefore(file, chart->ToXml().ToUtf8())) return false;
    }
    return SyncFileSystem(request.targetFolder.ToUtf8());
}

// Both imports in turn, each timed by itself: the rates and their ratio (now / before).
void ImportSpeedUpOverBefore(benchmark::State& state) {
    ImportBench b;
    if (!b.Ready()) {
        state.SkipWithError("the settings folder cannot be made");
        return;
    }
    double nowSeconds = 0;
    double beforeSeconds = 0;
    for (auto _ : state) {
        b.NextRun(state);
        auto start = std::chrono::steady_clock::now();
        bool cancelled = false;
        int errors = 0;
        if (!ImportChartTextFile(b.request, &cancelled, &errors)) {
            state.SkipWithError("the import failed");
            return;
        }
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        b.NextRun(state);
        start = std::chrono::steady_clock::now();
        if (!ImportAsBefore(b.request)) {
            state.SkipWithError("the import as before failed");
            return;
        }
        beforeSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        nowSeconds += now;
        state.SetIterationTime(now);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["charts/s"] = kLines * runs / nowSeconds;
    state.counters["before charts/s"] = kLines * runs / beforeSeconds;
    state.counters["ratio"] = beforeSeconds / nowSeconds;
}
BENCHMARK(ImportSpeedUpOverBefore)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace
