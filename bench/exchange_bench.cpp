// The database export's per-chart work before any ODBC call: a computed chart's value list,
// then the lookup and binding of every value a mapping names, for a mapping naming all
// 1,011 values. Against it, the same lookups by a linear search of the list by name.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "chart/ephemeris_binding.h"
#include "chart/horoscope_record.h"
#include "exchange/db_export.h"
#include "exchange/db_mapping.h"
#include "exchange/db_value_list.h"
#include "runtime/thread_table.h"
#include "settings/settings_test_folder.h"

namespace {

using namespace kv;

struct BenchSettings : testing_support::SettingsTestFolder {
    BenchSettings() {
        std::filesystem::create_directories(Root() / "horoscopes");
        WriteFolderSetting(Path("horoscopes").c_str(), kHoroscopesDirValue);
    }
};

struct ComputedChart {
    BenchSettings settings;
    ThreadTable threads;
    std::unique_ptr<HoroscopeRecord> record = HoroscopeRecord::Create();
    std::unique_ptr<OptionsRecord> options = std::make_unique<OptionsRecord>();
    DbTable everyValue;
    bool ok = false;

    ComputedChart() {
        EphemerisSettings ephemeris;
        ephemeris.SetModuleKind(EphemerisModuleKind::LowPrecision);
        char16_t error[kModuleErrorUnits] = {};
        if (!LoadEphemerisModuleFrom(TextString::FromUtf8(KV_BIN_DIR), ephemeris, error)) return;
        Person person;
        person.SetLastName(u"Durand");
        person.SetFirstName(u"Élise");
        BirthPlace place;
        place.SetCity(u"Paris");
        place.SetCounty(u"Paris");
        place.SetLongitude(AngleValue(2.35, AngleUnit::Degrees, AngleKind::EastWest));
        place.SetLatitude(AngleValue(48.85, AngleUnit::Degrees, AngleKind::NorthSouth));
        options->ephemeris = ephemeris;
        ok = record->SetDataAndCompute(person, place, TextString(u"IDF"), TextString(u"France"),
                                       DateTime(1987, 6, 15, 8, 30, 0.0),
                                       DateTime(1987, 6, 15, 10, 30, 0.0), true,
                                       RoddenRating(3), *options, nullptr, &threads);
        everyValue.name = TextString(u"charts");
        for (const std::u16string& name : DbValueNames()) {
            DbFieldPair pair;
            pair.programField.Assign(std::u16string_view(name));
            pair.column = pair.programField;
            everyValue.pairs.push_back(pair);
        }
    }
    ~ComputedChart() { UnloadEphemerisModule(); }
};

void ValueListAndIndexedLookups(benchmark::State& state) {
    ComputedChart chart;
    if (!chart.ok) {
        state.SkipWithError("dunvale is not built or the chart does not compute");
        return;
    }
    for (auto _ : state) {
        auto list = BuildDbValueList(*chart.record, *chart.options);
        for (const DbFieldPair& pair : chart.everyValue.pairs) {
            DbValue* value = list->Find(pair.programField.View());
            DbBinding binding;
            benchmark::DoNotOptimize(value->GetBinding(&binding));
        }
    }
}
BENCHMARK(ValueListAndIndexedLookups)->Unit(benchmark::kMicrosecond);

// The lookup as a first-match linear search of the list by name, for comparison.
void ValueListAndLinearLookups(benchmark::State& state) {
    ComputedChart chart;
    if (!chart.ok) {
        state.SkipWithError("dunvale is not built or the chart does not compute");
        return;
    }
    for (auto _ : state) {
        auto list = BuildDbValueList(*chart.record, *chart.options);
        for (const DbFieldPair& pair : chart.everyValue.pairs) {
            DbValue* value = nullptr;
            for (int i = 0; i < list->Count() && value == nullptr; ++i) {
                if (list->At(i).name == pair.programField.View()) value = &list->At(i);
            }
            DbBinding binding;
            benchmark::DoNotOptimize(value->GetBinding(&binding));
        }
    }
}
BENCHMARK(ValueListAndLinearLookups)->Unit(benchmark::kMicrosecond);

}  // namespace
