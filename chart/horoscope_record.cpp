/*
 * Creates, resets, copies and updates the state of one chart record. Reset sets the options once
 * and copies them into the last-computation options, then ResetAllButOptions clears every other
 * input and table. Assign copies member by member. CommitComputation and FailComputation set the
 * force and valid flags, which decide whether the next computation runs every step, and a commit
 * also records the inputs of the last success.
 */
#include "chart/horoscope_record.h"

#include <new>

#include "util/code_page.h"

namespace kv {

std::unique_ptr<HoroscopeRecord> HoroscopeRecord::Create() {
    // Nothrow new yields a null pointer instead of throwing when memory runs out; with the
    // constructor private, Create is the only way to make a record.
    return std::unique_ptr<HoroscopeRecord>(new (std::nothrow) HoroscopeRecord());
}

HoroscopeRecord::HoroscopeRecord() { Reset(); }

void HoroscopeRecord::Reset() {
    // The defaults read the registry and the program's folder: made once for both records.
    options_.SetDefaults();
    lastOptions_.Assign(options_);
    // Kept apart from Reset so the options just set are not defaulted again.
    ResetAllButOptions();
}

void HoroscopeRecord::ResetAllButOptions() {
    birthPlace_ = BirthPlace();
    lastPlace_ = BirthPlace();
    dateUt_.SetUndefined();
    lastDateUt_.SetUndefined();
    // Cleared so the next commit copies options_ into lastOptions_ again.
    lastOptionsCurrent_ = false;
    person_ = Person();
    rodden_ = RoddenRating(RoddenRating::kUnknown);
    dateLocal_.SetUndefined();
    CopyBounded(country_, u"", kTextUnits);
    CopyBounded(state_, u"", kTextUnits);
    force_ = 1;
    initialDateUt_.SetUndefined();
    initialDateLocal_.SetUndefined();
    CopyBounded(chartId_, u"", kChartIdUnits);
    siderealTime_ = AngleValue();
    heliocentricOfDate_.Reset();
    heliocentricReferred_.Reset();
    tropicalPositions_.Reset();
    siderealPositions_.Reset();
    horizontal_.Reset();
    equatorial_.Reset();
    tropicalCusps_.Reset();
    siderealCusps_.Reset();
    sunrise_ = SunriseRecord();
    lunation_.Reset();
    relationships_.Reset();
    vargas_.Reset();
    timeLords_ = TimeLords();
    planetDrishti_.Reset();
    houseDrishti_.Reset();
    shadbala_.Reset();
    bhavaBala_.Reset();
    qualities_.Reset();
    ashtakavarga_.Reset();
    valid_ = 1;
    // The memo is forgotten along with the tables cleared above.
    indianMemo_.Forget();
}

void HoroscopeRecord::Assign(const HoroscopeRecord& other) {
    if (&other == this) return;
    birthPlace_ = other.birthPlace_;
    lastPlace_ = other.lastPlace_;
    dateUt_ = other.dateUt_;
    lastDateUt_ = other.lastDateUt_;
    // Options and lunation are copied through their own Assign rather than operator=.
    options_.Assign(other.options_);
    lastOptions_.Assign(other.lastOptions_);
    lastOptionsCurrent_ = other.lastOptionsCurrent_;
    person_ = other.person_;
    rodden_ = other.rodden_;
    dateLocal_ = other.dateLocal_;
    CopyBounded(country_, other.country_, kTextUnits);
    CopyBounded(state_, other.state_, kTextUnits);
    force_ = other.force_;
    initialDateUt_ = other.initialDateUt_;
    initialDateLocal_ = other.initialDateLocal_;
    CopyBounded(chartId_, other.chartId_, kChartIdUnits);
    siderealTime_ = other.siderealTime_;
    heliocentricOfDate_ = other.heliocentricOfDate_;
    heliocentricReferred_ = other.heliocentricReferred_;
    tropicalPositions_ = other.tropicalPositions_;
    siderealPositions_ = other.siderealPositions_;
    horizontal_ = other.horizontal_;
    equatorial_ = other.equatorial_;
    tropicalCusps_ = other.tropicalCusps_;
    siderealCusps_ = other.siderealCusps_;
    sunrise_ = other.sunrise_;
    lunation_.Assign(other.lunation_);
    relationships_ = other.relationships_;
    vargas_ = other.vargas_;
    timeLords_ = other.timeLords_;
    planetDrishti_ = other.planetDrishti_;
    houseDrishti_ = other.houseDrishti_;
    shadbala_ = other.shadbala_;
    bhavaBala_ = other.bhavaBala_;
    qualities_ = other.qualities_;
    ashtakavarga_ = other.ashtakavarga_;
    valid_ = other.valid_;
    indianMemo_ = other.indianMemo_;
}

void HoroscopeRecord::SetState(const char16_t* text) { CopyBounded(state_, text, kTextUnits); }

void HoroscopeRecord::SetCountry(const char16_t* text) {
    CopyBounded(country_, text, kTextUnits);
}

void HoroscopeRecord::SetChartId(const char16_t* text) {
    // Bounded to 255 units, terminator included, although the array holds 256.
    CopyBounded(chartId_, u"", kChartIdUnits);
    CopyBounded(chartId_, text, kChartIdUnits - 1);
}

void HoroscopeRecord::SetInitialDates(const DateTime& ut, const DateTime& local) {
    initialDateUt_ = ut;
    initialDateLocal_ = local;
}

LunationRecord HoroscopeRecord::GetLunation() const {
    LunationRecord copy;
    // Copied through LunationRecord::Assign, as every copy of lunation_ in this file is.
    copy.Assign(lunation_);
    return copy;
}

void HoroscopeRecord::GetTimeLords(uint8_t* year, uint8_t* month, uint8_t* weekday,
                                   uint8_t* hour) const {
    // Each null pointer skips its field, so a caller can ask for only the lords it needs.
    if (year != nullptr) *year = timeLords_.year;
    if (month != nullptr) *month = timeLords_.month;
    if (weekday != nullptr) *weekday = timeLords_.weekday;
    if (hour != nullptr) *hour = timeLords_.hour;
}

void HoroscopeRecord::CommitComputation() {
    lastPlace_ = birthPlace_;
    lastDateUt_ = dateUt_;
    // lastOptions_ is copied only after SetOptions or a reset has cleared the flag, which spares
    // copying a large record on every commit.
    if (!lastOptionsCurrent_) {
        lastOptions_.Assign(options_);
        lastOptionsCurrent_ = true;
    }
    force_ = 0;
    valid_ = 1;
}

void HoroscopeRecord::FailComputation() {
    // Forced so the next computation runs every step again; valid stays 0 until a commit or reset.
    force_ = 1;
    valid_ = 0;
}

}  // namespace kv
