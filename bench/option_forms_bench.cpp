// The ayanamsa dialog's derived values, computed again on every keystroke in the zero date:
// the ayanamsa for 2000 and the start of the age of Aquarius (a bisection over dates).

#include <benchmark/benchmark.h>

#include <string>

#include "dialogs/settings/astrology_forms.h"

namespace {

void BM_UpdateDerivedFields(benchmark::State& state) {
    static const char16_t* const kZeroDates[] = {u"-134-02-03 12:00:00.00 JD", u"222-03-13 15:19:32.89 JD",
                                                 u"390-03-21"};
    const std::u16string text = kZeroDates[state.range(0)];
    kv::dialogs::AyanamsaDerived derived;
    for (auto _ : state) {
        kv::dialogs::UpdateDerivedFields(text, derived);
        benchmark::DoNotOptimize(derived);
    }
}
BENCHMARK(BM_UpdateDerivedFields)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
