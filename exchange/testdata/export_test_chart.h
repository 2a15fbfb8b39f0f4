#pragma once

// What the SQLite and PostgreSQL export tests share: one chart whose values test the
// binding (seconds in the universal time, 2°20' east, a NaN strength, undefined positions),
// the mapping of a table "Mes cartes" with a column "AS", and the text of the boxes shown.

#include <cmath>
#include <string>

#include "chart/chart_test_inputs.h"
#include "platform/recording_message_port.h"

namespace kv::testing {

inline constexpr char kExportMapping[] =
    "[Mes cartes]\n"
    "Name = nom\n"
    "First Name = pr\xC3\xA9nom\n"
    "Sex = AS\n"
    "Year = annee\n"
    "Date/Hour UT Encode = naissance\n"
    "Date UT Encode = jour\n"
    "Hour UT Encode = heure\n"
    "City Longitude Hours Encode Abs = longitude\n"
    "Julian Day UT = jd\n"
    "Sun Strength = force\n"
    "Moon Geo Mov Longitude Degrees = lune\n"
    "Aka = alias\n";

// The chart's inputs, then the record set from them (not computed: positions undefined).
inline bool SetExportChart(ChartInputs& inputs, HoroscopeRecord& chart) {
    inputs.ut = DateTime(2000, 1, 1, 12, 34, 56.78);
    inputs.place.SetLongitude(AngleValue(2.0 + 20.0 / 60, AngleUnit::Degrees, AngleKind::EastWest));
    if (!inputs.Set(chart)) return false;
    ShadbalaTable shadbala;
    ShadbalaEntry sun;
    sun.planet = kSun;
    sun.total = std::nan("");
    shadbala.Set(kSun, sun);
    chart.SetShadbala(shadbala);
    return true;
}

// Every box text shown so far, a line each, for failure messages and searches.
inline std::string BoxTexts(const platform::RecordingMessagePort& boxes) {
    std::string all;
    for (const platform::MessageRequest& box : boxes.Boxes()) {
        all += Utf16ToUtf8(box.text) + "\n";
    }
    return all;
}

}  // namespace kv::testing
