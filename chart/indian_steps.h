#pragma once

// The Indian steps of a chart computation: relationships, planet and house drishti, qualities,
// shadbala, bhava bala and ashtakavarga, run after the positions, the lunation and the vargas
// on every computation.

#include "chart/body_tables.h"
#include "chart/chart_computation.h"
#include "chart/horoscope_record.h"
#include "chart/indian_tables.h"
#include "chart/lunation.h"
#include "chart/sunrise.h"
#include "chart/vargas.h"
#include "settings/options_record.h"
#include "util/date_time.h"

namespace kv {

struct IndianInputs {
    const OptionsRecord& options;
    const VargaTable& vargas;
    const BodyPositionTable& sidereal;            // table D
    const BodyPositionTable& tropical;            // table C
    const BodyPositionTable& heliocentricOfDate;  // table A
    const EquatorialTable& equatorial;
    const HouseCuspTable& siderealCusps;
    const LunationRecord& lunation;
    const SunriseRecord& sunrise;
    const TimeLords& timeLords;
    const DateTime& dateUt;
    const DateTime& zeroDate;
    const HoroscopeRecord& chart;
    platform::OwnerHandle owner;  // of the boxes the steps show themselves
};

struct IndianOutputs {
    CompoundRelationshipTable& relationships;
    DrishtiTable& planetDrishti;
    DrishtiTable& houseDrishti;
    QualityTable& qualities;
    ShadbalaTable& shadbala;
    BhavaBalaTable& bhavaBala;
    AshtakavargaTable& ashtakavarga;
};

// Runs one step, kRelationships .. kAshtakavarga; 0 on success, else the string-table id of
// the failure text.
int RunIndianStep(compute_step::Step step, const IndianInputs& in, IndianOutputs& out);

}  // namespace kv
