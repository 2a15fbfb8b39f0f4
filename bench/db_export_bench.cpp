// The database export of chart files into the shipped SQLite schema through the shipped
// mapping. The Write runs compute the charts and write them, in one run, and give per chart,
// in the process's CPU time (every thread's; steadier than the clock on a shared machine),
// compute_ms (read and compute), write_ms (value list, binds, inserts, commit) and
// write_to_compute, their ratio: with the statements kept for the run, as the export does,
// and prepared again for each chart, as it did before. ExportToSqlite is the whole export by
// the clock.

#include <benchmark/benchmark.h>
#include <sql.h>

#include <chrono>
#include <clocale>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_chart.h"
#include "exchange/db_export.h"
#include "exchange/db_insert.h"
#include "exchange/testdata/exchange_test_support.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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
        testing::OdbcFolder();
        connection = u"Driver=SQLite3;Database=" + Utf8ToUtf16(database.string()) + u";";
        mapping = TextString::FromUtf8(
            (fs::path(KV_SOURCE_DIR) / "data/db/sqlite/kelvoradb.ini").string());
        for (int i = 0; i < kCharts; ++i) {
            const DateTime ut(1900 + i / 2, 1 + i % 12, 1 + i % 28, i % 24, 7, 0.0);
            if (!record->SetDataAndCompute(
                    {record->GetPerson(), record->GetBirthPlace(), TextString(u"IDF"),
                     TextString(u"France"), ut, ut, RoddenRating(3)},
                    InitialDates::kReplace, *options, nullptr, &threads)) {
                return;
            }
            files.push_back(TextString::FromUtf8((folder / std::to_string(i)).string() + ".xml"));
            if (!record->SaveToFile(files.back())) return;
        }
        ready = true;
    }

    double ComputeSeconds() {
        const double start = CpuSeconds();
        for (const TextString& file : files) {
            record->Reset();
            benchmark::DoNotOptimize(record->LoadFromFile(file, *options, nullptr, &threads));
        }
        return CpuSeconds() - start;
    }
};

// Per chart, in CPU milliseconds: computing (read and compute), writing (value list, binds,
// inserts, commit), and their ratio.
void SetCounters(benchmark::State& state, double compute, double write) {
    const double charts = kCharts * static_cast<double>(state.iterations());
    state.counters["compute_ms"] = compute * 1000.0 / charts;
    state.counters["write_ms"] = write * 1000.0 / charts;
    state.counters["write_to_compute"] = write / compute;
}

// Each iteration computes the charts, then writes them (already computed) in one transaction
// with `insert(connection, tables, values)`.
template <class Insert>
void WriteCharts(benchmark::State& state, Insert insert) {
    ExportBench b;
    std::vector<std::unique_ptr<HoroscopeRecord>> charts;
    for (const TextString& file : b.files) {
        charts.push_back(HoroscopeRecord::Create());
        if (!charts.back()->LoadFromFile(file, *b.options, nullptr, &b.threads)) b.ready = false;
    }
    const std::unique_ptr<DbMapping> mapping = ReadDbMapping(b.mapping);
    if (!b.ready || mapping == nullptr) {
        state.SkipWithError("dunvale, sqlite3 or the SQLite ODBC driver is missing");
        return;
    }
    double compute = 0.0;
    double write = 0.0;
    for (auto _ : state) {
        compute += b.ComputeSeconds();
        DbConnection connection;
        if (!DbConnect({b.connection.c_str(), u"", u""}, connection, nullptr)) {
            state.SkipWithError("no connection");
            return;
        }
        const double start = CpuSeconds();
        bool ok = true;
        {
            auto tables = insert.Start(connection, *mapping);
            for (const auto& chart : charts) {
                const auto values = BuildDbValueList(*chart, *b.options);
                ok = ok && values != nullptr && insert.Row(connection, *mapping, tables, *values);
            }
        }
        ok = ok && SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, connection.Handle(), SQL_COMMIT));
        write += CpuSeconds() - start;
        if (!ok) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    SetCounters(state, compute, write);
}

// Every table's insert prepared once, as the export does.
struct KeptStatements {
    std::vector<DbPreparedInsert> Start(DbConnection& connection, const DbMapping& mapping) {
        std::vector<DbPreparedInsert> tables(mapping.tables.size());
        for (size_t t = 0; t < tables.size(); ++t)
            ok = ok && tables[t].Prepare(connection, mapping.tables[t], 30, true, nullptr);
        return tables;
    }
    bool Row(DbConnection&, const DbMapping&, std::vector<DbPreparedInsert>& tables,
             DbValueList& values) {
        for (DbPreparedInsert& table : tables)
            ok =
                ok && table.Insert(values, nullptr, nullptr) == DbPreparedInsert::Result::kInserted;
        return ok;
    }
    bool ok = true;
};
void WriteWithKeptStatements(benchmark::State& state) {
    WriteCharts(state, KeptStatements());
}
BENCHMARK(WriteWithKeptStatements)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every table's insert prepared again for each chart, as an export did before.
struct StatementsPerChart {
    int Start(DbConnection&, const DbMapping&) { return 0; }
    bool Row(DbConnection& connection, const DbMapping& mapping, int, DbValueList& values) {
        for (const DbTable& table : mapping.tables)
            if (!DbInsertChart(connection, table, values, nullptr)) return false;
        return true;
    }
};
void WriteWithStatementsPerChart(benchmark::State& state) {
    WriteCharts(state, StatementsPerChart());
}
BENCHMARK(WriteWithStatementsPerChart)->Unit(benchmark::kMillisecond)->Iterations(5);

// The export as the dialog runs it, files to rows, by the clock.
void ExportToSqlite(benchmark::State& state) {
    ExportBench b;
    if (!b.ready) {
        state.SkipWithError("dunvale, sqlite3 or the SQLite ODBC driver is missing");
        return;
    }
    for (auto _ : state) {
        bool stopped = false;
        if (!ExportChartsToDb({b.connection.c_str(), u"", u""},
                              {b.files, b.mapping, nullptr, &*b.options, &b.threads, nullptr},
                              &stopped)) {
            state.SkipWithError("the export failed");
            return;
        }
    }
    state.counters["charts_per_s"] = benchmark::Counter(
        kCharts * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ExportToSqlite)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
