// The database export's per-chart work before any ODBC call: a computed chart's value list,
// then the lookup and binding of every value a mapping names, for a mapping naming all
// 1,011 values. Against it, the same lookups by a linear search of the list by name.

#include <benchmark/benchmark.h>

#include "bench/bench_chart.h"
#include "exchange/db_mapping.h"
#include "exchange/db_value_list.h"

namespace {

using namespace kv;

// A computed chart, and one table whose pairs name every value of the list.
struct ComputedChart : bench::BenchChart {
    DbTable everyValue;

    ComputedChart() : BenchChart(EphemerisModuleKind::LowPrecision) {
        everyValue.name = TextString(u"charts");
        for (const std::u16string& name : DbValueNames()) {
            DbFieldPair pair;
            pair.programField.Assign(std::u16string_view(name));
            pair.column = pair.programField;
            everyValue.pairs.push_back(pair);
        }
    }
};

// Builds the list, then looks up and binds every value the table names.
template <class Lookup>
void ValueListAndLookups(benchmark::State& state, Lookup lookup) {
    ComputedChart chart;
    if (!chart.ok) {
        state.SkipWithError("dunvale is not built or the chart does not compute");
        return;
    }
    for (auto _ : state) {
        auto list = BuildDbValueList(*chart.record, *chart.options);
        for (const DbFieldPair& pair : chart.everyValue.pairs) {
            DbBinding binding;
            benchmark::DoNotOptimize(lookup(*list, pair.programField)->GetBinding(&binding));
        }
    }
}

void ValueListAndIndexedLookups(benchmark::State& state) {
    ValueListAndLookups(
        state, [](DbValueList& list, const TextString& name) { return list.Find(name.View()); });
}
BENCHMARK(ValueListAndIndexedLookups)->Unit(benchmark::kMicrosecond);

// The lookup as a first-match linear search of the list by name, for comparison.
void ValueListAndLinearLookups(benchmark::State& state) {
    ValueListAndLookups(state, [](DbValueList& list, const TextString& name) {
        for (int i = 0; i < list.Count(); ++i) {
            if (list.At(i).name == name.View()) return &list.At(i);
        }
        return static_cast<DbValue*>(nullptr);
    });
}
BENCHMARK(ValueListAndLinearLookups)->Unit(benchmark::kMicrosecond);

}  // namespace
