#pragma once

// A chart computed with a module of the program folder, its options and settings in a
// temporary folder, for the benchmarks that need one. `ok` is false when the module is
// not built or the chart does not compute.

#include <filesystem>
#include <memory>

#include "chart/ephemeris_binding.h"
#include "chart/horoscope_record.h"
#include "runtime/thread_table.h"
#include "settings/settings_test_folder.h"

namespace kv::bench {

// Settings in a temporary folder, so that the option defaults ask for nothing.
struct BenchSettings : testing_support::SettingsTestFolder {
    BenchSettings() { AddFolderSetting("horoscopes", kHoroscopesDirValue); }
};

// Binds the module of the program folder.
inline bool BindModule(EphemerisModuleKind module) {
    EphemerisSettings ephemeris;
    ephemeris.SetModuleKind(module);
    char16_t error[kModuleErrorUnits] = {};
    return LoadEphemerisModuleFrom(TextString::FromUtf8(KV_BIN_DIR), ephemeris, error);
}

struct BenchChart {
    BenchSettings settings;
    ThreadTable threads;
    std::unique_ptr<HoroscopeRecord> record = HoroscopeRecord::Create();
    std::unique_ptr<OptionsRecord> options = std::make_unique<OptionsRecord>();
    bool ok = false;

    explicit BenchChart(EphemerisModuleKind module) {
        if (!settings.Ready() || !BindModule(module)) return;
        EphemerisSettings ephemeris;
        ephemeris.SetModuleKind(module);
        Person person;
        person.SetLastName(u"Durand");
        person.SetFirstName(u"Élise");
        BirthPlace place;
        place.SetCity(u"Paris");
        place.SetCounty(u"Paris");
        place.SetLongitude(AngleValue(2.35, AngleUnit::Degrees, AngleKind::EastWest));
        place.SetLatitude(AngleValue(48.85, AngleUnit::Degrees, AngleKind::NorthSouth));
        options->ephemeris = ephemeris;
        ok = record->SetDataAndCompute({person, place, TextString(u"IDF"), TextString(u"France"),
                                        DateTime(1987, 6, 15, 8, 30, 0.0),
                                        DateTime(1987, 6, 15, 10, 30, 0.0), RoddenRating(3)},
                                       InitialDates::kReplace, *options, nullptr, &threads);
    }
    ~BenchChart() { UnloadEphemerisModule(); }
};

}  // namespace kv::bench
