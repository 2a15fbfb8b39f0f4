#pragma once

// The Indian steps of a chart computation: relationships, planet and house drishti, qualities,
// shadbala, bhava bala and ashtakavarga, run after the positions, the lunation and the vargas
// on every computation.

#include "chart/body_tables.h"
#include "chart/chart_computation.h"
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
    const AngleValue& placeLongitude;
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

// The steps read nothing but their inputs (the options' exaltations and natural
// relationships among them): inputs with the same bytes as those of a run in which every step
// succeeded give that run's results again. The memo keeps such a run's inputs and results, so
// that a chart computed again with nothing changed takes its results back instead of running
// the steps. A run that shows a box of its own (an unknown paksha) fails and is never kept.
// A plain value, copied with the chart.
class IndianStepsMemo {
  public:
    // Copies the kept results into `out` when `in` holds the kept inputs.
    bool Recall(const IndianInputs& in, IndianOutputs& out) const;
    // After a run in which every step succeeded.
    void Keep(const IndianInputs& in, const IndianOutputs& out);
    void Forget() { kept_ = false; }

  private:
    struct Inputs {
        ExaltationTable exaltations;
        RelationshipTable naturalRelationships;
        VargaTable vargas;
        BodyPositionTable sidereal;
        BodyPositionTable tropical;
        BodyPositionTable heliocentricOfDate;
        EquatorialTable equatorial;
        HouseCuspTable siderealCusps;
        int32_t tithi;
        int32_t hourNumber;
        TimeLords timeLords;
        DateTime dateUt;
        DateTime zeroDate;
        AngleValue placeLongitude;
    };
    struct Outputs {
        CompoundRelationshipTable relationships;
        DrishtiTable planetDrishti;
        DrishtiTable houseDrishti;
        QualityTable qualities;
        ShadbalaTable shadbala;
        BhavaBalaTable bhavaBala;
        AshtakavargaTable ashtakavarga;
    };
    // Visits each kept input with the live value it was taken from.
    template <typename Memo, typename Visit>
    static void EachInput(Memo& inputs, const IndianInputs& in, Visit visit);
    template <typename Memo, typename Visit>
    static void EachOutput(Memo& outputs, const IndianOutputs& out, Visit visit);

    bool kept_ = false;
    Inputs inputs_;
    Outputs outputs_;
};

}  // namespace kv
