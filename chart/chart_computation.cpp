// Setting a chart's inputs and computing it step by step, recomputing only what changed.

#include "chart/chart_computation.h"

#include <atomic>
#include <memory>
#include <string>

#include "chart/body_positions.h"
#include "chart/chart_id.h"
#include "chart/horoscope_record.h"
#include "chart/house_systems.h"
#include "chart/indian_steps.h"
#include "chart/sidereal_time.h"
#include "chart/special_points.h"
#include "chart/vargas.h"
#include "platform/message_port.h"
#include "runtime/message_texts.h"
#include "util/coordinates.h"
#include "util/precession.h"

namespace kv {

namespace {

std::array<std::atomic<int64_t>, kComputeSteps> stepRuns{};

void CountStep(int step) { stepRuns[step].fetch_add(1, std::memory_order_relaxed); }

// The changes each step depends on; kEveryTime for the steps that always run.
constexpr uint8_t kEveryTime = 0;
constexpr std::array<uint8_t, kComputeSteps> kStepTriggers = [] {
    using namespace compute_step;
    using namespace compute_trigger;
    std::array<uint8_t, kComputeSteps> t{};  // kEveryTime
    t[kSiderealTime] = kDate | kPlace | kForced;
    t[kSunrise] = kDate | kPlace | kForced;
    t[kTropicalCusps] = kDate | kPlace | kHouseSystem | kForced;
    t[kSiderealCusps] = kDate | kPlace | kHouseSystem | kZeroDate | kForced;
    // The positions read the midheaven's cusp, which moves with the house system (equal
    // houses), so a new system recomputes them and what is built on them.
    t[kPositions] = kDate | kPlace | kHouseSystem | kZeroDate | kFortuneRule | kForced;
    t[kEquatorial] = kDate | kPlace | kHouseSystem | kFortuneRule | kForced;
    t[kHorizontal] = t[kEquatorial];
    t[kLunation] = kDate | kZeroDate | kForced;
    t[kTimeLords] = kDate | kPlace | kForced;
    t[kVargas] = t[kPositions];
    return t;
}();

void ShowStepFailure(platform::OwnerHandle owner, StringId text) {
    ShowBox(owner, text, kStrComputationError, platform::MessageIcon::Warning);
}

// What the chart would store for a state or country text.
std::u16string StoredText(const TextString& text) {
    if (text.IsNullOrBlank()) return std::u16string();
    const std::u16string_view units = text.View();
    return std::u16string(units.substr(0, CharacterCut(units, HoroscopeRecord::kTextUnits - 1)));
}

double RadiansOrUndefined(const AngleValue& angle) {
    return angle.IsDefined() ? angle.GetRadians() : kUndefined;
}

}  // namespace

ComputeStepCounts GetComputeStepCounts() {
    ComputeStepCounts counts{};
    for (int i = 0; i < kComputeSteps; ++i) counts[i] = stepRuns[i].load(std::memory_order_relaxed);
    return counts;
}

ChartInputs HoroscopeRecord::GetInputs() const {
    return {person_,    birthPlace_, TextString(state_), TextString(country_), dateUt_,
            dateLocal_, rodden_};
}

bool HoroscopeRecord::SetBirthData(const ChartInputs& inputs, InitialDates initialDates,
                                   const OptionsRecord& options) {
    // Reset empties the members the arguments may be read from.
    std::unique_ptr<OptionsRecord> optionsCopy;
    const OptionsRecord* givenOptions = &options;
    if (givenOptions == &options_ || givenOptions == &lastOptions_) {
        optionsCopy = std::make_unique<OptionsRecord>(options);
        givenOptions = optionsCopy.get();
    }
    const ChartInputs given(inputs);

    const DateTime keptUt = initialDateUt_;
    const DateTime keptLocal = initialDateLocal_;
    // The reset state but for the options, which are the given ones. A chart set but not yet
    // computed has its force flag set, so its last options take no part in the next
    // computation: they are the given ones too, which spares the defaults (they read the
    // registry), made for every line of an import.
    ResetAllButOptions();
    initialDateUt_ = keptUt;
    initialDateLocal_ = keptLocal;

    options_.Assign(*givenOptions);
    lastOptions_.Assign(*givenOptions);
    lastOptionsCurrent_ = false;
    person_ = given.person;
    birthPlace_ = given.place;
    if (!birthPlace_.GetLongitude().IsDefined() || !birthPlace_.GetLatitude().IsDefined())
        return false;

    SetState(StoredText(given.state).c_str());
    SetCountry(StoredText(given.country).c_str());

    dateUt_ = given.universal;
    if (!dateUt_.IsValid()) return false;
    dateLocal_ = given.local;
    if (!dateLocal_.IsValid()) return false;

    rodden_ = given.rodden;
    SetChartId(ChartId(options_.database.hostInChartId != 0, dateUt_, birthPlace_).GetBuffer());

    if (initialDates == InitialDates::kReplace || !initialDateUt_.IsValid() ||
        !initialDateLocal_.IsValid()) {
        initialDateUt_ = dateUt_;
        initialDateLocal_ = dateLocal_;
    }
    return true;
}

bool HoroscopeRecord::SetDataAndCompute(const ChartInputs& inputs, InitialDates initialDates,
                                        const OptionsRecord& options, platform::OwnerHandle owner,
                                        ThreadTable* threads) {
    const bool unchanged = force_ == 0 && inputs.person.Equals(person_) &&
                           inputs.place.Equals(birthPlace_) && StoredText(inputs.state) == state_ &&
                           StoredText(inputs.country) == country_ && inputs.universal == dateUt_ &&
                           inputs.local == dateLocal_ && options.Equals(options_);
    if (unchanged) {
        // The rating takes no part in the computation, but a new one must not be lost.
        rodden_ = inputs.rodden;
        return true;
    }
    if (!SetBirthData(inputs, initialDates, options)) {
        force_ = 1;
        return false;
    }
    return Compute(owner, threads);
}

bool HoroscopeRecord::SetToNow(const OptionsRecord& options, platform::OwnerHandle owner,
                               ThreadTable* threads) {
    Person person;
    char16_t lastName[98];
    LoadResStringInto(kStrNow, lastName, 98);
    person.SetLastName(lastName);

    const PlaceWithCountry& home = options.homePlace;
    DateTime local;
    local.SetNow();
    const DateTime ut = local.AddDays(home.GetOffset() / 24.0);
    const ChartInputs now{person,
                          home.GetPlace(),
                          home.GetState(),
                          home.GetCountry(),
                          ut,
                          local,
                          RoddenRating(RoddenRating::kUnknown)};
    return SetDataAndCompute(now, InitialDates::kReplace, options, owner, threads);
}

bool HoroscopeRecord::ComputeWithOptions(const OptionsRecord& options, bool takeDatesAsInitial,
                                         platform::OwnerHandle owner, ThreadTable* threads) {
    return SetDataAndCompute(GetInputs(),
                             takeDatesAsInitial ? InitialDates::kReplace : InitialDates::kKeep,
                             options, owner, threads);
}

bool HoroscopeRecord::Compute(platform::OwnerHandle owner, ThreadTable* threads) {
    using namespace compute_step;
    const AstrologySettings& now = options_.astrology;
    const AstrologySettings& last = lastOptions_.astrology;
    uint8_t changed = 0;
    if (force_ == 1) changed |= compute_trigger::kForced;
    if (dateUt_ != lastDateUt_) changed |= compute_trigger::kDate;
    if (!birthPlace_.Equals(lastPlace_)) changed |= compute_trigger::kPlace;
    if (now.houseSystem != last.houseSystem) changed |= compute_trigger::kHouseSystem;
    if (now.zeroDate != last.zeroDate) changed |= compute_trigger::kZeroDate;
    if (now.fortuneDayAndNight != last.fortuneDayAndNight)
        changed |= compute_trigger::kFortuneRule;
    // Counts the step when it runs.
    auto runs = [changed](Step step) {
        const uint8_t triggers = kStepTriggers[step];
        if (triggers != kEveryTime && (triggers & changed) == 0) return false;
        CountStep(step);
        return true;
    };
    const AngleValue longitude = birthPlace_.GetLongitude();
    const AngleValue latitude = birthPlace_.GetLatitude();
    const DateTime zeroDate = now.zeroDate;
    bool failedAtEnd = false;

    auto stop = [this](platform::OwnerHandle boxOwner, StringId text) {
        ShowStepFailure(boxOwner, text);
        FailComputation();
        return false;
    };

    runs(kObliquity);
    AngleValue obliquity;
    obliquity.SetRadians(MeanObliquity(dateUt_.GetJdTT()));

    if (runs(kSiderealTime)) LocalSiderealTime(siderealTime_, dateUt_, longitude);
    if (runs(kSunrise)) {
        if (!sunrise_.Compute(u"SUN", dateUt_, longitude, latitude)) {
            if (PolarSunNear(dateUt_, latitude) != PolarSun::None) {
                // A polar day or night: the chart stands, without a sunrise record and the
                // values counted from it.
                sunrise_.SetPolar();
            } else {
                ShowStepFailure(owner, kStrCannotComputeSunrise);
                failedAtEnd = true;
            }
        }
    }
    if (runs(kTropicalCusps)) {
        if (!ComputeHouseCusps(now.houseSystem, tropicalCusps_, siderealTime_, latitude, obliquity)) {
            ShowStepFailure(owner, kStrCannotComputeTropicalCusps);
            failedAtEnd = true;
        }
    }
    if (runs(kSiderealCusps)) {
        if (!CuspsToSidereal(tropicalCusps_, siderealCusps_, dateUt_, zeroDate)) {
            ShowStepFailure(owner, kStrCannotComputeSiderealCusps);
            failedAtEnd = true;
        }
    }
    if (runs(kPositions)) {
        const CuspEntry tropicalAs = tropicalCusps_.Get(kAscendantCusp);
        const CuspEntry siderealAs = siderealCusps_.Get(kAscendantCusp);
        const CuspEntry tropicalMh = tropicalCusps_.Get(kMidheavenCusp);
        const CuspEntry siderealMh = siderealCusps_.Get(kMidheavenCusp);
        uint8_t failed = 0;
        char16_t error[kPositionsErrorUnits] = {};
        PositionsRequest request{
            {&dateUt_, &zeroDate, &sunrise_, &longitude, &latitude, &tropicalAs, &siderealAs,
             &tropicalMh, &siderealMh, now.fortuneDayAndNight},
            {&heliocentricOfDate_, &heliocentricReferred_, &tropicalPositions_, &siderealPositions_,
             &failed, error, kPositionsErrorUnits}};
        if (!RunPositionsWorker(threads, request)) {
            ShowBox(owner, error, kStrCannotComputePositions, platform::MessageIcon::Warning);
            FailComputation();
            return false;
        }
    }
    const double obliquityRadians = obliquity.GetRadians();
    if (runs(kEquatorial)) {
        for (int i = 0; i < kBodyTableSize; ++i) {
            const BodyPosition body = tropicalPositions_.Get(i);
            double ra = kUndefined, dec = kUndefined;
            EclipticToEquatorial(RadiansOrUndefined(body.longitude),
                                 RadiansOrUndefined(body.latitude), obliquityRadians, &ra, &dec);
            EquatorialEntry entry;
            entry.rightAscension = AngleValue(ra, AngleUnit::Radians);
            entry.declination = AngleValue(dec, AngleUnit::Radians);
            entry.body = i;
            equatorial_.Set(i, entry);
        }
    }
    if (runs(kHorizontal)) {
        for (int i = 0; i < kBodyTableSize; ++i) {
            const EquatorialEntry eq = equatorial_.Get(i);
            HorizontalEntry entry;
            entry.body = i;
            EquatorialToHorizontal(latitude, siderealTime_, eq.rightAscension, eq.declination,
                                   &entry.azimuth, &entry.altitude);
            horizontal_.Set(i, entry);
        }
    }
    if (runs(kLunation)) {
        if (!lunation_.Compute(dateUt_, zeroDate)) return stop(owner, kStrCannotComputeLunation);
    }
    if (runs(kTimeLords)) {
        ComputeTimeLords(timeLords_.year, timeLords_.month, timeLords_.weekday, timeLords_.hour,
                         longitude, sunrise_);
    }
    if (runs(kVargas)) {
        if (!ComputeVargas(vargas_, siderealPositions_)) return stop(owner, kStrCannotComputeVargas);
    }

    // The Indian tables are always rebuilt: they read the options' tables as well. Inputs
    // unchanged since the last run give its results back.
    IndianInputs in{options_,
                    vargas_,
                    siderealPositions_,
                    tropicalPositions_,
                    heliocentricOfDate_,
                    equatorial_,
                    siderealCusps_,
                    lunation_,
                    sunrise_,
                    timeLords_,
                    dateUt_,
                    zeroDate,
                    longitude,
                    owner};
    IndianOutputs out{relationships_, planetDrishti_, houseDrishti_, qualities_,
                      shadbala_,      bhavaBala_,     ashtakavarga_};
    const bool recalled = indianMemo_.Recall(in, out);
    for (int step = kRelationships; step <= kAshtakavarga; ++step) {
        runs(static_cast<Step>(step));
        if (recalled) continue;
        const int failure = RunIndianStep(static_cast<Step>(step), in, out);
        if (failure != 0) {
            indianMemo_.Forget();
            return stop(owner, static_cast<StringId>(failure));
        }
    }
    if (!recalled) indianMemo_.Keep(in, out);

    runs(kEnd);
    if (failedAtEnd) {
        FailComputation();
        return false;
    }
    CommitComputation();
    return true;
}

}  // namespace kv
