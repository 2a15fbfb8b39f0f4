#pragma once

// HoroscopeRecord: one chart. Its inputs (place, dates, person, a private copy of the
// options), the same inputs as of the last successful computation, and every computed
// table. A plain value that owns no separate memory and is copied whole by Assign; at over
// 160 KB (two option copies) it is made on the heap only, through Create.

#include <cstdint>
#include <memory>

#include "chart/body_tables.h"
#include "chart/chart_inputs.h"
#include "chart/indian_steps.h"
#include "chart/indian_tables.h"
#include "chart/lunation.h"
#include "chart/person.h"
#include "chart/sunrise.h"
#include "chart/vargas.h"
#include "platform/owner_handle.h"
#include "runtime/thread_table.h"
#include "settings/birth_place.h"
#include "settings/options_record.h"
#include "util/angle_value.h"
#include "util/atomic_file.h"
#include "util/date_time.h"
#include "util/text_string.h"

namespace kv {

class HoroscopeRecord {
public:
    static constexpr int kTextUnits = 255;     // country, state
    static constexpr int kChartIdUnits = 256;  // copies into it are bounded to 255

    // A record in the reset state; null when memory runs out.
    static std::unique_ptr<HoroscopeRecord> Create();

    HoroscopeRecord(const HoroscopeRecord&) = delete;
    HoroscopeRecord& operator=(const HoroscopeRecord&) = delete;

    // Every member to its reset state: inputs empty or undefined, options the defaults,
    // every table entry invalid, force and valid flags 1.
    void Reset();
    // Every member in order; assigning a record to itself changes nothing.
    void Assign(const HoroscopeRecord& other);

    // Setting the inputs and computing (chart_computation.cpp). Message boxes of a failed
    // step belong to `owner`; the positions step runs on a worker of `threads`. A false
    // result of Compute has been shown to the user; one of SetBirthData is silent.
    // SetBirthData resets the chart (its initial dates aside) and stores the inputs and a
    // copy of the options; false when the place has an undefined angle or a date is invalid.
    [[nodiscard]] bool SetBirthData(const ChartInputs& inputs, InitialDates initialDates,
                                    const OptionsRecord& options);
    [[nodiscard]] bool Compute(platform::OwnerHandle owner, ThreadTable* threads);
    // Nothing to do, true, when the inputs and options are the chart's and nothing forces a
    // computation (a new Rodden rating alone is stored); else SetBirthData, then Compute.
    [[nodiscard]] bool SetDataAndCompute(const ChartInputs& inputs, InitialDates initialDates,
                                         const OptionsRecord& options, platform::OwnerHandle owner,
                                         ThreadTable* threads);
    [[nodiscard]] bool SetToNow(const OptionsRecord& options, platform::OwnerHandle owner,
                                ThreadTable* threads);
    [[nodiscard]] bool ComputeWithOptions(const OptionsRecord& options, bool takeDatesAsInitial,
                                          platform::OwnerHandle owner, ThreadTable* threads);

    // The chart file (chart_file.cpp).
    TextString ToXml() const;
    // The chart file's bytes; false when a value would be written as "ERROR", or the place
    // lies off the Earth (a latitude beyond 90 degrees, a longitude beyond 180), which no
    // reader takes back.
    [[nodiscard]] bool WriteXml(std::string* out) const;
    // Replaces the file atomically; a failed save leaves the old file. The initial dates
    // become the chart's dates.
    [[nodiscard]] bool SaveToFile(const TextString& path,
                                  Durability durability = Durability::Synced);
    [[nodiscard]] bool ParseXml(const TextString& text);
    [[nodiscard]] bool LoadFromFile(const TextString& path, const OptionsRecord& options,
                                    platform::OwnerHandle owner, ThreadTable* threads);

    // Inputs.
    // The chart's own inputs, as SetBirthData stored them.
    ChartInputs GetInputs() const;
    Person GetPerson() const { return person_; }
    DateTime GetDateUt() const { return dateUt_; }
    DateTime GetDateLocal() const { return dateLocal_; }
    RoddenRating GetRodden() const { return rodden_; }
    BirthPlace GetBirthPlace() const { return birthPlace_; }
    TextString GetState() const { return TextString(state_); }
    TextString GetCountry() const { return TextString(country_); }
    TextString GetChartId() const { return TextString(chartId_); }
    DateTime GetInitialDateUt() const { return initialDateUt_; }
    DateTime GetInitialDateLocal() const { return initialDateLocal_; }
    // By reference: a copy of the options is too large for a worker's stack.
    const OptionsRecord& GetOptions() const { return options_; }

    void SetPerson(const Person& person) { person_ = person; }
    void SetDateUt(const DateTime& date) { dateUt_ = date; }
    void SetDateLocal(const DateTime& date) { dateLocal_ = date; }
    void SetRodden(const RoddenRating& rating) { rodden_ = rating; }
    void SetBirthPlace(const BirthPlace& place) { birthPlace_ = place; }
    // Texts cut to 254 units; null empties them.
    void SetState(const char16_t* text);
    void SetCountry(const char16_t* text);
    void SetChartId(const char16_t* text);
    void SetInitialDates(const DateTime& ut, const DateTime& local);
    void SetOptions(const OptionsRecord& options) {
        options_.Assign(options);
        lastOptionsCurrent_ = false;
    }

    // The inputs as of the last successful computation.
    BirthPlace GetLastPlace() const { return lastPlace_; }
    DateTime GetLastDateUt() const { return lastDateUt_; }
    const OptionsRecord& GetLastOptions() const { return lastOptions_; }

    // Results.
    AngleValue GetSiderealTime() const { return siderealTime_; }
    BodyPositionTable GetHeliocentricOfDate() const { return heliocentricOfDate_; }
    BodyPositionTable GetHeliocentricReferred() const { return heliocentricReferred_; }
    BodyPositionTable GetTropicalPositions() const { return tropicalPositions_; }
    BodyPositionTable GetSiderealPositions() const { return siderealPositions_; }
    HorizontalTable GetHorizontalTable() const { return horizontal_; }
    EquatorialTable GetEquatorialTable() const { return equatorial_; }
    HouseCuspTable GetTropicalCusps() const { return tropicalCusps_; }
    HouseCuspTable GetSiderealCusps() const { return siderealCusps_; }
    SunriseRecord GetSunrise() const { return sunrise_; }
    LunationRecord GetLunation() const;
    CompoundRelationshipTable GetRelationships() const { return relationships_; }
    VargaTable GetVargas() const { return vargas_; }
    void GetTimeLords(uint8_t* year, uint8_t* month, uint8_t* weekday, uint8_t* hour) const;
    DrishtiTable GetPlanetDrishti() const { return planetDrishti_; }
    DrishtiTable GetHouseDrishti() const { return houseDrishti_; }
    ShadbalaTable GetShadbala() const { return shadbala_; }
    BhavaBalaTable GetBhavaBala() const { return bhavaBala_; }
    QualityTable GetQualities() const { return qualities_; }
    AshtakavargaTable GetAshtakavarga() const { return ashtakavarga_; }

    void SetSiderealTime(const AngleValue& time) { siderealTime_ = time; }
    void SetHeliocentricOfDate(const BodyPositionTable& t) { heliocentricOfDate_ = t; }
    void SetHeliocentricReferred(const BodyPositionTable& t) { heliocentricReferred_ = t; }
    void SetTropicalPositions(const BodyPositionTable& t) { tropicalPositions_ = t; }
    void SetSiderealPositions(const BodyPositionTable& t) { siderealPositions_ = t; }
    void SetHorizontalTable(const HorizontalTable& t) { horizontal_ = t; }
    void SetEquatorialTable(const EquatorialTable& t) { equatorial_ = t; }
    void SetTropicalCusps(const HouseCuspTable& t) { tropicalCusps_ = t; }
    void SetSiderealCusps(const HouseCuspTable& t) { siderealCusps_ = t; }
    void SetSunrise(const SunriseRecord& sunrise) { sunrise_ = sunrise; }
    void SetLunation(const LunationRecord& lunation) { lunation_.Assign(lunation); }
    void SetRelationships(const CompoundRelationshipTable& t) { relationships_ = t; }
    void SetVargas(const VargaTable& t) { vargas_ = t; }
    void SetTimeLords(const TimeLords& lords) { timeLords_ = lords; }
    void SetPlanetDrishti(const DrishtiTable& t) { planetDrishti_ = t; }
    void SetHouseDrishti(const DrishtiTable& t) { houseDrishti_ = t; }
    void SetShadbala(const ShadbalaTable& t) { shadbala_ = t; }
    void SetBhavaBala(const BhavaBalaTable& t) { bhavaBala_ = t; }
    void SetQualities(const QualityTable& t) { qualities_ = t; }
    void SetAshtakavarga(const AshtakavargaTable& t) { ashtakavarga_ = t; }

    // Flags. Forced: the next computation runs every step. Valid: no computation failed
    // since the last reset or success.
    bool IsValid() const { return valid_ != 0; }
    bool IsForced() const { return force_ != 0; }
    void SetForced() { force_ = 1; }
    // End of a successful computation: the last-computation members take the current
    // place, UT date and options; not forced; valid again, whatever failed before.
    void CommitComputation();
    // End of a failed computation: forced and not valid.
    void FailComputation();

private:
    HoroscopeRecord();
    // Reset's state for every member but the two options records.
    void ResetAllButOptions();

    BirthPlace birthPlace_;
    BirthPlace lastPlace_;
    DateTime dateUt_;
    DateTime lastDateUt_;
    OptionsRecord options_;
    OptionsRecord lastOptions_;
    // lastOptions_ holds options_ as it stands: a commit need not copy it again.
    bool lastOptionsCurrent_ = false;
    Person person_;
    RoddenRating rodden_;
    DateTime dateLocal_;
    char16_t country_[kTextUnits];
    char16_t state_[kTextUnits];
    uint8_t force_ = 1;
    DateTime initialDateUt_;
    DateTime initialDateLocal_;
    char16_t chartId_[kChartIdUnits];
    AngleValue siderealTime_;
    BodyPositionTable heliocentricOfDate_;    // table A
    BodyPositionTable heliocentricReferred_;  // table B
    BodyPositionTable tropicalPositions_;     // table C
    BodyPositionTable siderealPositions_;     // table D
    HorizontalTable horizontal_;
    EquatorialTable equatorial_;
    HouseCuspTable tropicalCusps_;
    HouseCuspTable siderealCusps_;
    SunriseRecord sunrise_;
    LunationRecord lunation_;
    CompoundRelationshipTable relationships_;
    VargaTable vargas_;
    TimeLords timeLords_;
    DrishtiTable planetDrishti_;
    DrishtiTable houseDrishti_;
    ShadbalaTable shadbala_;
    BhavaBalaTable bhavaBala_;
    QualityTable qualities_;
    AshtakavargaTable ashtakavarga_;
    uint8_t valid_ = 1;
    IndianStepsMemo indianMemo_;
};

}  // namespace kv
