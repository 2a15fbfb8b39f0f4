#include "chart/chart_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "chart/chart_id.h"
#include "chart/chart_test_inputs.h"
#include "chart/indian_steps.h"
#include "chart/shadbala.h"
#include "chart/testdata/bound_module.h"
#include "platform/recording_message_port.h"

namespace kv {
namespace {

using platform::MessageIcon;
using platform::RecordingMessagePort;
using testing::BindReal;
using testing::ChartInputs;
using testing::Module;
using Steps = std::set<int>;
using namespace compute_step;

Steps StepsRun(const std::function<void()>& action) {
    const ComputeStepCounts before = GetComputeStepCounts();
    action();
    const ComputeStepCounts after = GetComputeStepCounts();
    Steps run;
    for (int i = 0; i < kComputeSteps; ++i) {
        EXPECT_LE(after[i] - before[i], 1) << "step " << i;
        if (after[i] != before[i]) run.insert(i);
    }
    return run;
}

Steps AllSteps() {
    Steps s;
    for (int i = 0; i < kComputeSteps; ++i) s.insert(i);
    return s;
}

Steps Always(std::initializer_list<int> more) {
    Steps s{kObliquity, kRelationships, kPlanetDrishti, kHouseDrishti, kQualities,
            kShadbala, kBhavaBala, kAshtakavarga, kEnd};
    s.insert(more.begin(), more.end());
    return s;
}

bool SameBytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

class ChartComputationTest : public ::testing::Test {
protected:
    testing::ChartTestSettings settings;
    void SetUp() override { ASSERT_TRUE(BindReal(Module::Dunvale)); }
    void TearDown() override { UnloadEphemerisModule(); }

    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    ChartInputs inputs;
    ThreadTable threads;
    RecordingMessagePort port;
};

TEST_F(ChartComputationTest, FirstComputationRunsEveryStepAndARepeatOnlyTheAlwaysSteps) {
    EXPECT_EQ(StepsRun([&] { ASSERT_TRUE(inputs.SetAndCompute(*chart, &threads)); }), AllSteps());
    EXPECT_TRUE(port.Boxes().empty());
    EXPECT_FALSE(chart->IsForced());
    EXPECT_TRUE(chart->IsValid());
    EXPECT_EQ(chart->GetLastDateUt(), inputs.ut);
    EXPECT_TRUE(chart->GetLastPlace().Equals(inputs.place));
    EXPECT_TRUE(chart->GetLastOptions().Equals(*inputs.options));
    for (int i = 0; i < kBodyTableSize; ++i) {
        EXPECT_EQ(chart->GetTropicalPositions().Get(i).body, i);
        EXPECT_EQ(chart->GetEquatorialTable().Get(i).body, i);
        EXPECT_EQ(chart->GetHorizontalTable().Get(i).body, i);
    }
    EXPECT_TRUE(chart->GetTropicalCusps().Get(kAscendantCusp).longitude.IsDefined());
    EXPECT_TRUE(chart->GetSunrise().GetSunrise().IsValid());
    int bindus = 0;
    for (int sign = 0; sign < kSignCount; ++sign)
        bindus += chart->GetAshtakavarga().Get(sign, kPlanetCount, true);  // the sums
    EXPECT_EQ(bindus, 337);
    EXPECT_NE(chart->GetShadbala().Get(kSun).GetTotal(), kUndefined);
    EXPECT_NE(chart->GetBhavaBala().Get(0).total, kUndefined);
    EXPECT_NE(chart->GetQualities().Get(kSun, 0), kNoQuality);
    EXPECT_NE(chart->GetRelationships().Get(kSun, kMoon, 0), kNoRelationship);
    EXPECT_GE(chart->GetHouseDrishti().Get(kAscendantCusp, kSun).strength, 0.0);

    const auto relationships = chart->GetRelationships();
    const auto drishti = chart->GetPlanetDrishti();
    const auto houseDrishti = chart->GetHouseDrishti();
    const auto qualities = chart->GetQualities();
    const auto ashtakavarga = chart->GetAshtakavarga();
    const auto sidereal = chart->GetSiderealPositions();
    EXPECT_EQ(StepsRun([&] { ASSERT_TRUE(chart->Compute(nullptr, &threads)); }), Always({}));
    const auto relationshipsAfter = chart->GetRelationships();
    const auto drishtiAfter = chart->GetPlanetDrishti();
    const auto houseDrishtiAfter = chart->GetHouseDrishti();
    const auto qualitiesAfter = chart->GetQualities();
    const auto ashtakavargaAfter = chart->GetAshtakavarga();
    const auto siderealAfter = chart->GetSiderealPositions();
    EXPECT_TRUE(SameBytes(&relationships, &relationshipsAfter, sizeof relationships));
    EXPECT_TRUE(SameBytes(&drishti, &drishtiAfter, sizeof drishti));
    EXPECT_TRUE(SameBytes(&houseDrishti, &houseDrishtiAfter, sizeof houseDrishti));
    EXPECT_TRUE(SameBytes(&qualities, &qualitiesAfter, sizeof qualities));
    EXPECT_TRUE(SameBytes(&ashtakavarga, &ashtakavargaAfter, sizeof ashtakavarga));
    EXPECT_TRUE(SameBytes(&sidereal, &siderealAfter, sizeof sidereal));
}

// Each row changes one input of a computed chart, as a time move or an option change does,
// and names the steps that must run. (SetBirthData resets the chart, which forces every step.)
TEST_F(ChartComputationTest, AChangeRunsOnlyTheStepsThatDependOnIt) {
    using Options = std::function<void(AstrologySettings&)>;
    auto options = [](Options edit) {
        return [edit](HoroscopeRecord& chart) {
            auto copy = std::make_unique<OptionsRecord>(chart.GetOptions());
            edit(copy->astrology);
            chart.SetOptions(*copy);
        };
    };
    struct Case {
        const char* what;
        std::function<void(HoroscopeRecord&)> change;
        Steps steps;
    };
    const Case cases[] = {
        {"house system",
         options([](AstrologySettings& a) {
             a.houseSystem = static_cast<uint8_t>(HouseSystem::Campanus);
         }),
         Always({kTropicalCusps, kSiderealCusps, kPositions, kEquatorial, kHorizontal, kVargas})},
        {"ayanamsa zero date",
         options([](AstrologySettings& a) { a.zeroDate = DateTime(285, 3, 20, 0, 0, 0.0); }),
         Always({kSiderealCusps, kPositions, kLunation, kVargas})},
        {"fortune by day and night",
         options([](AstrologySettings& a) { a.fortuneDayAndNight = 1; }),
         Always({kPositions, kEquatorial, kHorizontal, kVargas})},
        {"an option no step reads", options([](AstrologySettings& a) { a.zodiac = 1; }),
         Always({})},
        {"place",
         [](HoroscopeRecord& chart) {
             BirthPlace place = chart.GetBirthPlace();
             place.SetLatitude(AngleValue(45.75, AngleUnit::Degrees, AngleKind::NorthSouth));
             chart.SetBirthPlace(place);
         },
         Always({kSiderealTime, kSunrise, kTropicalCusps, kSiderealCusps, kPositions, kEquatorial,
                 kHorizontal, kTimeLords, kVargas})},
        {"date",
         [](HoroscopeRecord& chart) {
             chart.SetDateUt(chart.GetDateUt().AddDays(0.25));
             chart.SetDateLocal(chart.GetDateLocal().AddDays(0.25));
         },
         AllSteps()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(inputs.SetAndCompute(*chart, &threads));
        const AngleValue siderealTime = chart->GetSiderealTime();
        const DateTime sunrise = chart->GetSunrise().GetSunrise();
        const CuspEntry ascendant = chart->GetTropicalCusps().Get(kAscendantCusp);
        c.change(*chart);
        EXPECT_EQ(StepsRun([&] { EXPECT_TRUE(chart->Compute(nullptr, &threads)); }), c.steps);
        if (c.steps.count(kSiderealTime) == 0) {
            EXPECT_EQ(chart->GetSiderealTime(), siderealTime);
            EXPECT_EQ(chart->GetSunrise().GetSunrise(), sunrise);
        }
        if (c.steps.count(kTropicalCusps) == 0) {
            EXPECT_EQ(chart->GetTropicalCusps().Get(kAscendantCusp).longitude,
                      ascendant.longitude);
        }
        EXPECT_TRUE(chart->GetLastOptions().Equals(chart->GetOptions()));
        // The next run starts from a reset chart.
        chart->SetForced();
    }
    EXPECT_TRUE(port.Boxes().empty());
}

// SetBirthData resets the chart, so a call with new inputs computes every step.
TEST_F(ChartComputationTest, NewInputsThroughSetDataAndComputeRunEveryStep) {
    ASSERT_TRUE(inputs.SetAndCompute(*chart, &threads));
    inputs.options->astrology.fortuneDayAndNight = 1;
    EXPECT_EQ(StepsRun([&] { EXPECT_TRUE(inputs.SetAndCompute(*chart, &threads)); }), AllSteps());
}

// Equal houses put the midheaven's cusp away from the meridian: the midheaven of the positions
// follows it.
TEST_F(ChartComputationTest, TheMidheavenFollowsTheHouseSystem) {
    ASSERT_TRUE(inputs.SetAndCompute(*chart, &threads));
    const double placidus = chart->GetTropicalPositions().Get(kMidheaven).longitude.GetRadians();
    auto options = std::make_unique<OptionsRecord>(chart->GetOptions());
    options->astrology.houseSystem = static_cast<uint8_t>(HouseSystem::ModusAequalis);
    chart->SetOptions(*options);
    ASSERT_TRUE(chart->Compute(nullptr, &threads));
    const double equal = chart->GetTropicalPositions().Get(kMidheaven).longitude.GetRadians();
    EXPECT_GT(std::abs(equal - placidus), 1e-3);
    EXPECT_DOUBLE_EQ(equal, chart->GetTropicalCusps().Get(kMidheavenCusp).longitude.GetRadians());
    EXPECT_DOUBLE_EQ(chart->GetSiderealPositions().Get(kMidheaven).longitude.GetRadians(),
                     chart->GetSiderealCusps().Get(kMidheavenCusp).longitude.GetRadians());
}

TEST_F(ChartComputationTest, UnchangedInputsComputeNothingButKeepANewRating) {
    ASSERT_TRUE(inputs.SetAndCompute(*chart, &threads));
    inputs.rodden = RoddenRating(1);
    EXPECT_EQ(StepsRun([&] { EXPECT_TRUE(inputs.SetAndCompute(*chart, &threads)); }), Steps{});
    EXPECT_EQ(chart->GetRodden().GetValue(), 1);

    // A forced chart computes even with equal inputs.
    chart->SetForced();
    EXPECT_EQ(StepsRun([&] { EXPECT_TRUE(inputs.SetAndCompute(*chart, &threads)); }), AllSteps());
}

// A computation with nothing changed takes the Indian tables back from the chart's memo: they
// must still be what the steps make of the chart's present inputs, whatever changed them
// between two computations, and a table overwritten meanwhile comes back.
TEST_F(ChartComputationTest, TheIndianTablesFollowEveryInputTheStepsRead) {
    ASSERT_TRUE(inputs.SetAndCompute(*chart, &threads));
    const struct Case {
        const char* name;
        std::function<void(HoroscopeRecord&)> change;
        bool movesStrengths;
    } cases[] = {
        {"Mars moved in table D, as SetLongOfPlanet does",
         [](HoroscopeRecord& record) {
             BodyPositionTable d = record.GetSiderealPositions();
             BodyPosition mars = d.Get(kMars);
             mars.longitude.SetRadians(mars.longitude.GetRadians() + 1.0);
             d.Set(kMars, mars);
             record.SetSiderealPositions(d);
         },
         true},
        {"another exaltation point of the Sun",
         [](HoroscopeRecord& record) {
             auto options = std::make_unique<OptionsRecord>(record.GetOptions());
             AngleValue& point = options->exaltations.entries[kSun].point;
             point.SetRadians(point.GetRadians() + 0.5);
             record.SetOptions(*options);
         },
         true},
        {"Jupiter an enemy of the Sun",
         [](HoroscopeRecord& record) {
             auto options = std::make_unique<OptionsRecord>(record.GetOptions());
             options->relationships.cells[kBodyTableSize * kSun + kJupiter] = -1;
             record.SetOptions(*options);
         },
         true},
        {"the strengths overwritten",
         [](HoroscopeRecord& record) { record.SetShadbala(ShadbalaTable()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShadbalaTable before = chart->GetShadbala();
        c.change(*chart);
        EXPECT_EQ(StepsRun([&] { ASSERT_TRUE(chart->Compute(nullptr, &threads)); }), Always({}));
        // What the steps themselves make of the inputs the chart holds now.
        const OptionsRecord& options = chart->GetOptions();
        const VargaTable vargas = chart->GetVargas();
        const BodyPositionTable d = chart->GetSiderealPositions(),
                                cTable = chart->GetTropicalPositions(),
                                a = chart->GetHeliocentricOfDate();
        const EquatorialTable equatorial = chart->GetEquatorialTable();
        const HouseCuspTable cusps = chart->GetSiderealCusps();
        const LunationRecord lunation = chart->GetLunation();
        const SunriseRecord sunrise = chart->GetSunrise();
        TimeLords lords;
        chart->GetTimeLords(&lords.year, &lords.month, &lords.weekday, &lords.hour);
        const DateTime ut = chart->GetDateUt(), zero = options.astrology.GetZeroDate();
        const AngleValue longitude = chart->GetBirthPlace().GetLongitude();
        const IndianInputs in{options,  vargas,  d,     cTable, a,    equatorial, cusps,
                              lunation, sunrise, lords, ut,     zero, longitude,  nullptr};
        CompoundRelationshipTable relationships;
        DrishtiTable planetDrishti, houseDrishti;
        QualityTable qualities;
        ShadbalaTable shadbala;
        BhavaBalaTable bhavaBala;
        AshtakavargaTable ashtakavarga;
        IndianOutputs out{relationships, planetDrishti, houseDrishti, qualities,
                          shadbala,      bhavaBala,     ashtakavarga};
        for (int step = kRelationships; step <= kAshtakavarga; ++step)
            ASSERT_EQ(RunIndianStep(static_cast<Step>(step), in, out), 0);
        // Entries have padding: compared by value.
        const ShadbalaTable after = chart->GetShadbala();
        for (int p = 0; p < ShadbalaTable::kPlanets; ++p) {
            EXPECT_EQ(after.Get(p).planet, shadbala.Get(p).planet);
            EXPECT_TRUE(SameBytes(after.Get(p).components, shadbala.Get(p).components,
                                  sizeof(ShadbalaEntry::components)));
        }
        const QualityTable q = chart->GetQualities();
        EXPECT_TRUE(SameBytes(&q, &qualities, sizeof qualities));
        const CompoundRelationshipTable r = chart->GetRelationships();
        EXPECT_TRUE(SameBytes(&r, &relationships, sizeof relationships));
        const DrishtiTable p = chart->GetPlanetDrishti(), h = chart->GetHouseDrishti();
        EXPECT_TRUE(SameBytes(&p, &planetDrishti, sizeof p) &&
                    SameBytes(&h, &houseDrishti, sizeof h));
        const BhavaBalaTable b = chart->GetBhavaBala();
        EXPECT_TRUE(SameBytes(&b, &bhavaBala, sizeof b));
        const AshtakavargaTable k = chart->GetAshtakavarga();
        EXPECT_TRUE(SameBytes(&k, &ashtakavarga, sizeof k));
        bool moved = false;
        for (int p = 0; p < ShadbalaTable::kPlanets; ++p)
            moved = moved || !SameBytes(before.Get(p).components, after.Get(p).components,
                                        sizeof(ShadbalaEntry::components));
        EXPECT_EQ(moved, c.movesStrengths);
    }
}

TEST_F(ChartComputationTest, WithoutAModuleThePositionsStepShowsTheModuleErrorAndStops) {
    UnloadEphemerisModule();
    const Steps run = StepsRun([&] { EXPECT_FALSE(inputs.SetAndCompute(*chart, &threads)); });
    EXPECT_EQ(run, (Steps{kObliquity, kSiderealTime, kSunrise, kTropicalCusps, kSiderealCusps,
                          kPositions}));
    EXPECT_FALSE(chart->IsValid());
    EXPECT_TRUE(chart->IsForced());
    EXPECT_FALSE(chart->GetLastDateUt().IsValid());
    const auto boxes = port.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, u"Impossible de calculer les lever et coucher du Soleil");
    EXPECT_EQ(boxes[0].caption, u"Erreur de calcul");
    EXPECT_EQ(boxes[1].text, u"computePositions function not found.");
    EXPECT_EQ(boxes[1].caption, u"Impossible de calculer les positions des planètes");
    EXPECT_EQ(boxes[1].icon, MessageIcon::Warning);

    // The failure forced the chart: once the module is back every step runs again.
    ASSERT_TRUE(BindReal(Module::Dunvale));
    EXPECT_EQ(StepsRun([&] { EXPECT_TRUE(chart->Compute(nullptr, &threads)); }), AllSteps());
}

// A sunrise that cannot be had for want of the Sun's position: its box, the computation goes
// on, and the chart fails at the end.
TEST_F(ChartComputationTest, AFailedSunriseShowsItsBoxAndTheComputationGoesOn) {
    UnloadEphemerisModule();
    testing::ScriptedModule module;
    ASSERT_TRUE(module.Ready());
    for (const char16_t* body : {u"MOON", u"MERCURY", u"VENUS", u"MARS", u"JUPITER", u"SATURN",
                                 u"RAHU", u"KETHU", u"URANUS", u"NEPTUNE", u"PLUTO"}) {
        module.Move(body, 100.0, 1.0, 2451545.0);
    }
    module.Unavailable(u"SUN");
    EXPECT_FALSE(inputs.SetAndCompute(*chart, &threads));
    const auto boxes = port.Boxes();
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().text, u"Impossible de calculer les lever et coucher du Soleil");
    EXPECT_EQ(boxes.front().caption, u"Erreur de calcul");
    EXPECT_FALSE(chart->IsValid());
    EXPECT_TRUE(chart->IsForced());
    EXPECT_TRUE(chart->GetTropicalPositions().Get(kMoon).longitude.IsDefined());
}

// Births in the midnight sun and in the polar night are ordinary charts: only the sunrise
// record and what is counted from it (the planetary hour, the time lords, Mandi and Gulika,
// the thirds of the day and the lords in the strengths) stay undefined. The dates lie well
// inside the published periods: at Tromsø (69.6 N) the Sun stays up from about 20 May to
// 22 July and down from about 27 November to 15 January; at Longyearbyen (78.2 N) it stays
// up from about 20 April to 23 August.
TEST_F(ChartComputationTest, PolarBirthsAreComputedWithoutTheirSunrise) {
    struct Birth {
        double latitude;
        DateTime ut;
        PolarSun polar;
    } births[] = {
        {69.65, DateTime(1990, 6, 21, 11, 0, 0.0), PolarSun::Day},
        {69.65, DateTime(1990, 12, 21, 23, 30, 0.0), PolarSun::Night},
        {78.2, DateTime(2001, 7, 5, 3, 0, 0.0), PolarSun::Day},
    };
    for (const Birth& b : births) {
        SCOPED_TRACE(b.ut.ToIsoText().ToUtf8());
        inputs.place.SetLongitude(AngleValue(18.96, AngleUnit::Degrees, AngleKind::EastWest));
        inputs.place.SetLatitude(AngleValue(b.latitude, AngleUnit::Degrees, AngleKind::NorthSouth));
        inputs.ut = b.ut;
        inputs.local = b.ut.AddDays(1.0 / 24.0);
        inputs.options->astrology.fortuneDayAndNight = 1;
        ASSERT_TRUE(inputs.SetAndCompute(*chart, &threads));
        EXPECT_TRUE(port.Boxes().empty());
        EXPECT_TRUE(chart->IsValid());
        EXPECT_EQ(PolarSunNear(b.ut, inputs.place.GetLatitude()), b.polar);

        const SunriseRecord sunrise = chart->GetSunrise();
        EXPECT_FALSE(sunrise.GetSunrise().IsValid());
        EXPECT_FALSE(sunrise.GetSunset().IsValid());
        EXPECT_FALSE(sunrise.GetNextSunrise().IsValid());
        EXPECT_EQ(sunrise.GetHourNumber(), -1);
        uint8_t lords[4];
        chart->GetTimeLords(&lords[0], &lords[1], &lords[2], &lords[3]);
        for (uint8_t lord : lords) EXPECT_EQ(lord, kNoBody);

        const BodyPositionTable tropical = chart->GetTropicalPositions();
        for (int body : {kSun, kMoon, kMercury, kSaturn, kAscendant, kMidheaven, kArudha})
            EXPECT_TRUE(tropical.Get(body).longitude.IsDefined()) << body;
        EXPECT_FALSE(tropical.Get(kMandi).longitude.IsDefined());
        EXPECT_FALSE(tropical.Get(kGulika).longitude.IsDefined());
        // Fortune by night is Asc + Sun - Moon, by day Asc + Moon - Sun.
        const double as = tropical.Get(kAscendant).longitude.GetDegrees();
        const double sun = tropical.Get(kSun).longitude.GetDegrees();
        const double moon = tropical.Get(kMoon).longitude.GetDegrees();
        const double fortune =
            b.polar == PolarSun::Night ? Mod360(as + sun - moon) : Mod360(as + moon - sun);
        EXPECT_NEAR(tropical.Get(kFortune).longitude.GetDegrees(), fortune, 1e-9);

        const ShadbalaTable shadbala = chart->GetShadbala();
        for (int p = 0; p < kPlanetCount; ++p) {
            const ShadbalaEntry e = shadbala.Get(p);
            EXPECT_TRUE(std::isfinite(e.GetComponent(kExaltationBala))) << p;
            EXPECT_TRUE(std::isfinite(e.GetComponent(kDayNightBala))) << p;
            EXPECT_FALSE(std::isfinite(e.GetComponent(kTribhagaBala))) << p;
            EXPECT_FALSE(std::isfinite(e.GetComponent(kLordsBala))) << p;
            EXPECT_FALSE(std::isfinite(e.GetTotal())) << p;
        }
        const BhavaBalaEntry house = chart->GetBhavaBala().Get(0);
        EXPECT_TRUE(std::isfinite(house.digBala));
        EXPECT_FALSE(std::isfinite(house.total));
    }
    // A birth in Paris keeps its sunrise.
    ChartInputs paris;
    ASSERT_TRUE(paris.SetAndCompute(*chart, &threads));
    EXPECT_EQ(PolarSunNear(paris.ut, paris.place.GetLatitude()), PolarSun::None);
    EXPECT_TRUE(chart->GetSunrise().GetSunrise().IsValid());
    EXPECT_GE(chart->GetSunrise().GetHourNumber(), 1);
}

TEST_F(ChartComputationTest, UnusableInputsFailSilentlyAndLeaveTheChartReset) {
    ASSERT_TRUE(inputs.SetAndCompute(*chart, &threads));
    ChartInputs bad;
    bad.place = BirthPlace();
    bad.place.SetLongitude(AngleValue(2.35, AngleUnit::Degrees, AngleKind::EastWest));
    EXPECT_FALSE(bad.SetAndCompute(*chart, &threads));
    EXPECT_TRUE(chart->IsForced());
    EXPECT_FALSE(chart->GetDateUt().IsValid());
    EXPECT_EQ(chart->GetTropicalPositions().Get(kSun).body, kNoEntry);
    EXPECT_TRUE(chart->GetPerson().Equals(bad.person));

    ChartInputs badDate;
    badDate.local = DateTime();
    EXPECT_FALSE(badDate.Set(*chart));
    EXPECT_EQ(chart->GetDateUt(), badDate.ut);
    EXPECT_TRUE(port.Boxes().empty());
}

TEST_F(ChartComputationTest, BirthDataKeepInitialDatesUnlessAskedAndCutLongTexts) {
    ASSERT_TRUE(inputs.Set(*chart));
    EXPECT_EQ(chart->GetInitialDateUt(), inputs.ut);
    EXPECT_EQ(chart->GetInitialDateLocal(), inputs.local);
    EXPECT_EQ(chart->GetChartId(), ChartId(false, inputs.ut, inputs.place));

    ChartInputs moved;
    moved.ut = moved.ut.AddDays(1.0);
    moved.local = moved.local.AddDays(1.0);
    moved.state = TextString(std::u16string(300, u'é').c_str());
    moved.country = TextString(u"   ");
    ASSERT_TRUE(moved.Set(*chart, false));
    EXPECT_EQ(chart->GetInitialDateUt(), inputs.ut);
    EXPECT_EQ(chart->GetDateUt(), moved.ut);
    EXPECT_EQ(chart->GetState().GetLength(), 254);
    EXPECT_TRUE(chart->GetCountry().IsEmpty());
}

// The chart's own options may be handed back to it.
TEST_F(ChartComputationTest, ComputeWithOptionsTakesTheChartsOwnInputs) {
    ASSERT_TRUE(inputs.SetAndCompute(*chart, &threads));
    chart->SetForced();
    EXPECT_TRUE(chart->ComputeWithOptions(chart->GetOptions(), true, nullptr, &threads));
    EXPECT_TRUE(chart->GetOptions().Equals(*inputs.options));
    EXPECT_TRUE(chart->GetPerson().Equals(inputs.person));
    EXPECT_EQ(chart->GetRodden().GetValue(), 3);
    EXPECT_EQ(chart->GetState(), inputs.state);
}

TEST_F(ChartComputationTest, NowIsTheHomePlacesLocalClockPlusItsOffset) {
    OptionsRecord& options = *inputs.options;
    options.homePlace.Place() = inputs.place;
    options.homePlace.SetState(u"IDF");
    options.homePlace.SetCountry(u"France");
    options.homePlace.SetTimeZone(-1.0, TimeZoneState::Standard);
    DateTime before;
    before.SetNow();
    ASSERT_TRUE(chart->SetToNow(options, nullptr, &threads));
    DateTime after;
    after.SetNow();
    EXPECT_EQ(chart->GetPerson().GetLastName(), TextString(u"Maintenant"));
    EXPECT_EQ(chart->GetRodden().GetValue(), 8);
    EXPECT_EQ(chart->GetState(), TextString(u"IDF"));
    EXPECT_GE(chart->GetDateLocal().GetJd(), before.GetJd());
    EXPECT_LE(chart->GetDateLocal().GetJd(), after.GetJd());
    EXPECT_NEAR(chart->GetDateUt().GetJd() - chart->GetDateLocal().GetJd(), -1.0 / 24.0, 1e-9);
    EXPECT_EQ(chart->GetInitialDateUt(), chart->GetDateUt());
}

}  // namespace
}  // namespace kv
