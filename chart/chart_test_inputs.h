#pragma once

// The inputs of one chart for the computation and file tests: Paris, 2000-01-01 12:00 UT.

#include <filesystem>
#include <memory>

#include "chart/horoscope_record.h"
#include "settings/settings_test_folder.h"

namespace kv::testing {

// The per-user settings in a temporary folder with a horoscopes folder set, so that the
// option defaults ask nothing. Create it before any OptionsRecord.
struct ChartTestSettings : testing_support::SettingsTestFolder {
    ChartTestSettings() { AddFolderSetting("horoscopes", kHoroscopesDirValue); }
};

struct ChartInputs {
    Person person;
    BirthPlace place;
    TextString state{u"Île-de-France"};
    TextString country{u"France"};
    DateTime ut{2000, 1, 1, 12, 0, 0.0};
    DateTime local{2000, 1, 1, 13, 0, 0.0};
    RoddenRating rodden{3};  // "A"
    std::unique_ptr<OptionsRecord> options = std::make_unique<OptionsRecord>();

    ChartInputs() {
        person.SetLastName(u"Durand");
        person.SetFirstName(u"Élise");
        person.SetAka(u"");
        person.SetSex(Person::kFemale);
        place.SetCity(u"Paris");
        place.SetCounty(u"Paris");
        place.SetLongitude(AngleValue(2.35, AngleUnit::Degrees, AngleKind::EastWest));
        place.SetLatitude(AngleValue(48.85, AngleUnit::Degrees, AngleKind::NorthSouth));
        place.SetTimeZoneIndex(12);
        options->astrology.houseSystem = static_cast<uint8_t>(HouseSystem::Placidus);
    }

    kv::ChartInputs Inputs() const { return {person, place, state, country, ut, local, rodden}; }
    bool Set(HoroscopeRecord& chart, bool takeDatesAsInitial = true) const {
        return chart.SetBirthData(
            Inputs(), takeDatesAsInitial ? InitialDates::kReplace : InitialDates::kKeep, *options);
    }
    bool SetAndCompute(HoroscopeRecord& chart, ThreadTable* threads) const {
        return chart.SetDataAndCompute(Inputs(), InitialDates::kReplace, *options, nullptr,
                                       threads);
    }
};

}  // namespace kv::testing
