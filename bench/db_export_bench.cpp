// The database export of chart files into the shipped SQLite schema through the shipped
// mapping, against the computing of the same charts, in one run. Counters per chart:
// compute_ms (read and compute), write_ms (what the export adds: value list, binds, inserts,
// commit) and write_to_compute, their ratio. The "PreparedPerChart" run prepares every
// table's insert again for each chart, as an export did before its statements were kept.

#include <benchmark/benchmark.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_chart.h"
#include "exchange/db_export.h"
#include "exchange/testdata/exchange_test_support.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kCharts = 200;

struct ExportBench : bench::BenchChart {
    testing::TempFolder folder{"kv_db_bench"};
    std::vector<TextString> files;
    TextString mapping;
    std::u16string connection;
    bool ready = false;

    ExportBench() : BenchChart(EphemerisModuleKind::LowPrecision) {
        if (!ok || setlocale(LC_CTYPE, "C.UTF-8") == nullptr) return;
        const fs::path database = folder / "kelvora.db";
        const std::string schema =
            (fs::path(KV_SOURCE_DIR) / "data/db/sqlite/kelvora.sql").string();
        if (testing::RunTool({"sqlite3", database.string(), ".read " + schema}) != 0) return;
        testing::UseOdbcConfiguration(folder.Path(), "");
        connection = u"Driver=SQLite3;Database=" + Utf8ToUtf16(database.string()) + u";";
        mapping = TextString::FromUtf8(
            (fs::path(KV_SOURCE_DIR) / "data/db/sqlite/kelvoradb.ini").string());
        for (int i = 0; i < kCharts; ++i) {
            const DateTime ut(1900 + i / 2, 1 + i % 12, 1 + i % 28, i % 24, 7, 0.0);
            if (!record->SetDataAndCompute(record->GetPerson(), record->GetBirthPlace(),
                                           TextString(u"IDF"), TextString(u"France"), ut, ut, true,
                                           RoddenRating(3), *options, nullptr, &threads)) {
                return;
            }
            files.push_back(TextString::FromUtf8((folder / std::to_string(i)).string() + ".xml"));
            if (!record->SaveToFile(files.back())) return;
        }
        ready = true;
    }

    double ComputeSeconds() {
        const Clock::time_point start = Clock::now();
        for (const TextString& file : files) {
            record->Reset();
            benchmark::DoNotOptimize(record->LoadFromFile(file, *options, nullptr, &threads));
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

void SetCounters(benchmark::State& state, double compute, double total) {
    const double perChart = 1000.0 / (kCharts * static_cast<double>(state.iterations()));
    state.counters["compute_ms"] = compute * perChart;
    state.counters["write_ms"] = (total - compute) * perChart;
    state.counters["write_to_compute"] = (total - compute) / compute;
    state.counters["charts_per_s"] =
        benchmark::Counter(kCharts * static_cast<double>(state.iterations()) / total);
}

void ExportToSqlite(benchmark::State& state) {
    ExportBench b;
    if (!b.ready) {
        state.SkipWithError("dunvale, sqlite3 or the SQLite ODBC driver is missing");
        return;
    }
    double compute = 0.0;
    double total = 0.0;
    for (auto _ : state) {
        compute += b.ComputeSeconds();
        const Clock::time_point start = Clock::now();
        bool stopped = false;
        if (!ExportChartsToDb(b.files, b.mapping, b.connection.c_str(), u"", u"", nullptr,
                              *b.options, &b.threads, nullptr, &stopped)) {
            state.SkipWithError("the export failed");
            return;
        }
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    SetCounters(state, compute, total);
}
BENCHMARK(ExportToSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same charts with every table's statement prepared again for each chart.
void ExportToSqlitePreparedPerChart(benchmark::State& state) {
    ExportBench b;
    if (!b.ready) {
        state.SkipWithError("dunvale, sqlite3 or the SQLite ODBC driver is missing");
        return;
    }
    const std::unique_ptr<DbMapping> mapping = ReadDbMapping(b.mapping);
    double compute = 0.0;
    double total = 0.0;
    for (auto _ : state) {
        compute += b.ComputeSeconds();
        const Clock::time_point start = Clock::now();
        DbConnection connection;  // its end rolls the run back
        bool ok =
            mapping != nullptr && DbConnect(b.connection.c_str(), u"", u"", connection, nullptr);
        for (size_t i = 0; ok && i < b.files.size(); ++i) {
            b.record->Reset();
            ok = b.record->LoadFromFile(b.files[i], *b.options, nullptr, &b.threads);
            const std::unique_ptr<DbValueList> values = BuildDbValueList(*b.record, *b.options);
            for (const DbTable& table : mapping->tables)
                ok = ok && values != nullptr && DbInsertChart(connection, table, *values, nullptr);
        }
        if (!ok) {
            state.SkipWithError("the export failed");
            return;
        }
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    SetCounters(state, compute, total);
}
BENCHMARK(ExportToSqlitePreparedPerChart)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
