// Building report text: 10,000 appends of 10 characters make a 200 KB text (target: under
// 1 ms, each append costing only what it copies); the same with a style range opened and
// closed every 100 appends, as a report's sections do.
#include <benchmark/benchmark.h>

#include "reports/text_buffer.h"

namespace {

constexpr char16_t kPiece[] = u"Mercure\t12";  // 10 characters

void BM_AppendTwoHundredKilobytes(benchmark::State& state) {
    for (auto _ : state) {
        kv::TextBuffer buffer;
        for (int i = 0; i < 10000; ++i) benchmark::DoNotOptimize(buffer.Append(kPiece));
        benchmark::DoNotOptimize(buffer.GetText());
    }
    state.SetBytesProcessed(state.iterations() * 200000);
}
BENCHMARK(BM_AppendTwoHundredKilobytes)->Unit(benchmark::kMicrosecond);

void BM_AppendWithStyleRanges(benchmark::State& state) {
    for (auto _ : state) {
        kv::TextBuffer buffer;
        for (int i = 0; i < 10000; ++i) {
            if (i % 100 == 0) buffer.BeginStyleRange(i % 3);
            benchmark::DoNotOptimize(buffer.Append(kPiece));
            if (i % 100 == 99) buffer.EndStyleRange(i % 3);
        }
        benchmark::DoNotOptimize(buffer.GetStyleRanges());
    }
}
BENCHMARK(BM_AppendWithStyleRanges)->Unit(benchmark::kMicrosecond);

}  // namespace
