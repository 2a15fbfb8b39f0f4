/*
 * Times three TextString paths: splitting a line of range(0) semicolon-ended numbers and parsing
 * each token back, a number turned into text and back, and one mixed Format call.
 */
#include <benchmark/benchmark.h>

#include "util/text_string.h"

namespace {

// A settings line of many fields, split once and read token by token.
void BM_SplitAndReadTokens(benchmark::State& state) {
    kv::TextString line;
    for (int i = 0; i < state.range(0); ++i) line.AppendDouble(i * 1.25).Append(u";");
    for (auto _ : state) {
        // Each iteration splits its own copy of the line, so the copy's cost is part of the
        // timing.
        kv::TextString copy(line);
        int n = copy.Split(u";");
        double sum = 0;
        for (int i = 0; i < n; ++i) sum += copy.GetToken(i).ToDouble();
        benchmark::DoNotOptimize(sum);
    }
    // One item per field, so Arg(256) counts 256 items an iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SplitAndReadTokens)->Arg(16)->Arg(256);

void BM_NumberTexts(benchmark::State& state) {
    double x = 0.1;
    for (auto _ : state) {
        kv::TextString s(x, 9);
        benchmark::DoNotOptimize(s.ToDouble());
        // x moves on each iteration so every conversion sees a different value.
        x += 1.37;
    }
}
BENCHMARK(BM_NumberTexts);

void BM_Format(benchmark::State& state) {
    for (auto _ : state) {
        kv::TextString s;
        s.Format(u"%s %08x %05.2Lf %d", u"Mars", 0xBEEFu, 3.14159, -7);
        benchmark::DoNotOptimize(s.GetBuffer());
    }
}
BENCHMARK(BM_Format);

}  // namespace
