#include "chart/lunation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/testdata/bound_module.h"

namespace kv {
namespace {

using testing::BindReal;
using testing::Module;

DateTime ZeroDate() {
    return DateTime(u"-134-02-03 12:00:00.00 JD");
}
// The Moon's latitude makes a conjunction in longitude depend on the ecliptic it is measured
// on: against references of date the equinox must be a recent one.
DateTime RecentReference() {
    return DateTime(2000, 1, 1, 12, 0, 0.0);
}

DateTime AtJdTT(double jd) {
    DateTime t;
    t.SetFromJdTT(jd);
    return t;
}

std::u16string Describe(const EclipseInfo& e) {
    char16_t buffer[300];
    EXPECT_TRUE(EclipseDescription(buffer, 300, &e));
    return buffer;
}

class LunationTest : public ::testing::Test {
  protected:
    void TearDown() override { UnloadEphemerisModule(); }
};

// Every lunation of 2000-2030 from a date one day after its new moon: the five phases within
// `tolerance` days of astronomy-engine's, and each refined to a second: its elongation is
// within a second's motion (at the slowest, 10.8 degrees a day) of the phase's. The zero date
// of the options names the equinox: the phases are of date and do not depend on it. Returns
// the Sun-and-Moon evaluations a lunation took on average.
double CheckPhases(double tolerance) {
    std::vector<std::pair<int, double>> phases;
    for (const auto& row : testing::ReadTable("moon_phases_reference.txt")) {
        phases.emplace_back(std::stoi(row[0]), std::stod(row[1]));
    }
    int lunations = 0;
    int64_t evaluations = 0;
    for (size_t i = 0; i + 4 < phases.size(); ++i) {
        if (phases[i].first != 0) continue;
        LunationRecord r;
        const int64_t before = GetSunMoonEvaluationCount();
        EXPECT_TRUE(r.Compute(AtJdTT(phases[i].second + 1.0), ZeroDate())) << phases[i].second;
        evaluations += GetSunMoonEvaluationCount() - before;
        const double found[] = {r.GetPreviousNewMoon().GetJdTT(), r.GetFirstQuarter().GetJdTT(),
                                r.GetFullMoon().GetJdTT(), r.GetLastQuarter().GetJdTT(),
                                r.GetNextNewMoon().GetJdTT()};
        for (size_t k = 0; k < 5; ++k) {
            const int quarter = phases[i + k].first;
            EXPECT_NEAR(found[k], phases[i + k].second, tolerance) << "phase " << quarter;
            double sun = 0, moon = 0, latitude = 0;
            EXPECT_TRUE(SunMoonLongitudes(found[k], found[k], &sun, &moon, &latitude));
            EXPECT_LT(std::fabs(std::remainder(moon - sun - quarter * kPi / 2, kTwoPi)),
                      10.8 * kDegToRad / 86400.0)
                << found[k];
        }
        EXPECT_EQ(std::u16string(r.GetErrorText()), u"");
        ++lunations;
    }
    EXPECT_GE(lunations, 382);
    return double(evaluations) / std::max(lunations, 1);
}

constexpr double kOneMinute = 60.0 / 86400.0;

// A chart's lunation takes about eleven evaluations (halving to a minute took about 74).
TEST_F(LunationTest, PhasesOf2000To2030WithQuiraltAndFewEvaluations) {
    ASSERT_TRUE(BindReal(Module::Quiralt));
    const double evaluations = CheckPhases(kOneMinute);
    RecordProperty("evaluations_per_lunation", std::to_string(evaluations));
    EXPECT_LE(evaluations, 12.0);
}

TEST_F(LunationTest, PhasesOf2000To2030WithStrelon) {
    ASSERT_TRUE(BindReal(Module::Strelon));
    CheckPhases(kOneMinute);
}

// The low-precision Moon is good to about twenty arcseconds, some forty seconds of time.
TEST_F(LunationTest, PhasesOf2000To2030WithDunvale) {
    ASSERT_TRUE(BindReal(Module::Dunvale));
    CheckPhases(3 * kOneMinute);
}

// The single steps that the eclipse commands call find what the record finds.
TEST_F(LunationTest, SingleStepsAgreeWithTheRecord) {
    ASSERT_TRUE(BindReal(Module::Quiralt));
    const double second = 1.0 / 86400.0;
    for (const DateTime& date : {DateTime(1987, 6, 15, 8, 30, 0.0), DateTime(2017, 8, 21, 20, 0, 0.0),
                                 DateTime(2022, 11, 1, 0, 0, 0.0)}) {
        LunationRecord r;
        ASSERT_TRUE(r.Compute(date, ZeroDate()));
        EclipseInfo newMoon, phase;
        const double nm = FindPreviousNewMoon(date.GetJdTT(), date.GetJdTT(), newMoon);
        EXPECT_NEAR(nm, r.GetPreviousNewMoon().GetJdTT(), second);
        EXPECT_EQ(newMoon.isEclipse, r.GetPreviousNewMoonEclipse().isEclipse);
        EXPECT_NEAR(FindLunarPhase(1, nm, nm, phase), r.GetFirstQuarter().GetJdTT(), second);
        EXPECT_FALSE(phase.IsEclipse());
        EXPECT_NEAR(FindLunarPhase(2, nm, nm, phase), r.GetFullMoon().GetJdTT(), second);
        EXPECT_EQ(phase.isEclipse, r.GetFullMoonEclipse().isEclipse);
        EXPECT_EQ(phase.magnitude, r.GetFullMoonEclipse().magnitude);
        EXPECT_NEAR(FindLunarPhase(3, nm, nm, phase), r.GetLastQuarter().GetJdTT(), second);
    }
    EclipseInfo unused;
    EXPECT_EQ(FindLunarPhase(4, 2451545.0, 2451545.0, unused), kUndefined);
}

// The tithi of 300 random instants is astronomy-engine's elongation in 12-degree steps,
// whatever the zero date.
TEST_F(LunationTest, TithiIsTheElongationInTwelveDegreeSteps) {
    ASSERT_TRUE(BindReal(Module::Quiralt));
    const auto rows = testing::ReadTable("tithi_reference.txt");
    ASSERT_EQ(rows.size(), 300u);
    for (const auto& row : rows) {
        LunationRecord r;
        ASSERT_TRUE(r.Compute(AtJdTT(std::stod(row[0])), ZeroDate())) << row[0];
        EXPECT_EQ(r.GetTithi(), std::stoi(row[2])) << row[0] << " elongation " << row[1];
    }
}

TEST_F(LunationTest, EclipsesOfTheReferenceTableWithTheirKinds) {
    ASSERT_TRUE(BindReal(Module::Quiralt));
    const auto rows = testing::ReadTable("eclipses_reference.txt");
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows) {
        const bool solar = row[0] == "solar";
        const std::string& kind = row[1];
        const double peak = std::stod(row[2]);
        // A solar eclipse is the new moon before a date a day after it; a lunar one the full
        // moon of the lunation that holds it.
        LunationRecord r;
        ASSERT_TRUE(r.Compute(AtJdTT(solar ? peak + 1.0 : peak), RecentReference())) << kind;
        const EclipseInfo e = solar ? r.GetPreviousNewMoonEclipse() : r.GetFullMoonEclipse();
        ASSERT_TRUE(e.IsEclipse()) << row[2];
        EXPECT_EQ(e.solar, solar ? 1 : 0);
        EXPECT_NEAR(e.julianDay, peak, 0.05) << row[2];
        EXPECT_EQ(e.total, kind == "total" ? 1 : 0) << row[2];
        EXPECT_EQ(e.annular, kind == "annular" ? 1 : 0) << row[2];
        EXPECT_EQ(e.partial, kind == "partial" ? 1 : 0) << row[2];
        EXPECT_EQ(e.penumbral, kind == "penumbral" ? 1 : 0) << row[2];
        if (solar) {
            EXPECT_EQ(e.central, kind == "partial" ? 0 : 1) << row[2];
        }
        const std::u16string text = Describe(e);
        EXPECT_EQ(text.rfind(solar ? u"Eclipse solaire" : u"Eclipse lunaire", 0), 0u);
        EXPECT_EQ(text.find(u"hémisphère") != std::u16string::npos, solar);
    }
}

// Every solar eclipse of 2000-2030 is found; a partial one carries its magnitude, the
// largest fraction of the Sun's diameter covered (astronomy-engine's geometry, searched over
// the Earth); total and annular ones keep theirs.
TEST_F(LunationTest, PartialSolarEclipsesOf2000To2030WithTheirMagnitudes) {
    ASSERT_TRUE(BindReal(Module::Dunvale));
    int partials = 0;
    for (const auto& row : testing::ReadTable("solar_eclipses_reference.txt")) {
        const std::string& kind = row[0];
        const double peak = std::stod(row[1]);
        LunationRecord r;
        ASSERT_TRUE(r.Compute(AtJdTT(peak + 1.0), ZeroDate())) << row[1];
        const EclipseInfo e = r.GetPreviousNewMoonEclipse();
        ASSERT_TRUE(e.IsEclipse()) << row[1];
        if (kind != "partial") {
            EXPECT_EQ(e.partial, 0) << row[1];
            continue;
        }
        // Where the shadow's axis misses the Earth the reference says partial; the series
        // may still see the edge of the umbra or antumbra touch it (2014-04-29).
        EXPECT_EQ(e.central, 0) << row[1];
        if (!e.partial) continue;
        EXPECT_NEAR(e.magnitude, std::stod(row[2]), 0.05) << row[1];
        ++partials;
    }
    EXPECT_EQ(partials, 26);
}

TEST_F(LunationTest, TithiAndPakshaAcrossALunation) {
    testing::ScriptedModule module;
    ASSERT_TRUE(module.Ready());
    const double nm = 2460000.5;
    module.Move(u"SUN", 100.0, 1.0, nm);
    module.Move(u"MOON", 100.0, 13.0, nm);  // the elongation gains 12 degrees a day
    struct Case {
        double at;  // days after the new moon
        int tithi;
        int paksha;
    } cases[] = {{0.0, 1, -1},  {1.0 / 1440.0, 1, -1}, {6.5, 7, -1},  {7.5, 8, 1},
                 {21.5, 22, 1}, {22.5, 23, -1},        {29.5, 30, -1}, {30.0 - 1.0 / 1440.0, 30, -1}};
    for (const Case& c : cases) {
        LunationRecord r;
        ASSERT_TRUE(r.Compute(AtJdTT(nm + c.at), ZeroDate())) << c.tithi;
        EXPECT_NEAR(r.GetPreviousNewMoon().GetJdTT(), nm, 1.0 / 86400.0) << c.at;
        EXPECT_NEAR(r.GetNextNewMoon().GetJdTT(), nm + 30.0, 1.0 / 86400.0) << c.at;
        EXPECT_EQ(r.GetTithi(), c.tithi) << c.at;
        EXPECT_EQ(r.PakshaSign(), c.paksha) << c.at;
    }
    EXPECT_EQ(LunationRecord().PakshaSign(), 99);
    EXPECT_EQ(LunationRecord().GetTithi(), kIntegerError);
}

// The module's failures end the search with a text instead of a new moon at the start date.
TEST_F(LunationTest, ModuleFailuresFailWithAText) {
    LunationRecord unbound;
    EXPECT_FALSE(unbound.Compute(DateTime(2024, 3, 14, 0, 0, 0.0), ZeroDate()));
    EXPECT_EQ(std::u16string(unbound.GetErrorText()), u"previous new moon computation error");
    EXPECT_FALSE(unbound.GetPreviousNewMoon().IsValid());

    testing::ScriptedModule module;
    ASSERT_TRUE(module.Ready());
    module.Move(u"SUN", 10.0, 0.9856, 2460000.0);
    module.Undefined(u"MOON");
    LunationRecord undefined;
    EXPECT_FALSE(undefined.Compute(DateTime(2024, 3, 14, 0, 0, 0.0), ZeroDate()));
    EXPECT_EQ(std::u16string(undefined.GetErrorText()), u"previous new moon computation error");
    EXPECT_EQ(undefined.GetTithi(), kIntegerError);

    LunationRecord bad;
    EXPECT_FALSE(bad.Compute(DateTime(), ZeroDate()));
    EXPECT_EQ(std::u16string(bad.GetErrorText()), u"bad julian days");
}

TEST_F(LunationTest, AScriptedBirthAtTheNewMoonIsItsOwnPreviousNewMoon) {
    testing::ScriptedModule module;
    ASSERT_TRUE(module.Ready());
    const double jd = 2460000.5;
    module.Move(u"SUN", 100.0, 1.0, jd);
    module.Move(u"MOON", 100.0, 13.0, jd);  // a lunation of 30 days, new moon at jd
    LunationRecord r;
    ASSERT_TRUE(r.Compute(AtJdTT(jd), ZeroDate()));
    EXPECT_EQ(r.GetPreviousNewMoon().GetJdTT(), jd);
    EXPECT_EQ(r.GetTithi(), 1);
    EXPECT_NEAR(r.GetFullMoon().GetJdTT(), jd + 15.0, 1.0 / 1440.0);
    EXPECT_NEAR(r.GetNextNewMoon().GetJdTT(), jd + 30.0, 1.0 / 1440.0);
}

TEST(EclipseDescriptionTest, TextsByFlags) {
    EclipseInfo penumbral;
    penumbral.isEclipse = 1;
    penumbral.penumbral = 1;
    penumbral.northHemisphere = 1;  // never named for a lunar eclipse
    penumbral.magnitude = 0.9561;
    EXPECT_EQ(
        Describe(penumbral),
        u"Eclipse lunaire, noeud descendant lunaire (Ketu), eclipse dans la pénombre mag=0.96");

    EclipseInfo solar;
    solar.isEclipse = 1;
    solar.solar = 1;
    solar.central = 1;
    solar.total = 1;
    solar.annular = 1;
    solar.nearEquator = 1;
    solar.ascendingNode = 1;
    solar.penumbral = 1;  // never named for a solar eclipse
    solar.magnitude = 1.0;
    EXPECT_EQ(Describe(solar),
              u"Eclipse solaire, centrale, totale, annulaire, hémisphère sud, proche de "
              u"l'équateur, noeud ascendant lunaire (Rahu) mag=1.00");

    EXPECT_EQ(Describe(EclipseInfo()), u"");
    char16_t small[16];
    EclipseDescription(small, 16, &solar);
    EXPECT_EQ(std::u16string(small), u"Eclipse solaire");
}

TEST(EclipseTermsTest, NewMoonFarFromTheNodeIsNoEclipse) {
    // New moons of 2024 that are not eclipses: |sin F| beyond 0.36 rules them out.
    for (double jd : {2460325.0, 2460443.0, 2460467.0}) {
        double gamma, u, magnitude, f, phase;
        LunationEclipseTerms(false, jd, &gamma, &u, &magnitude, &f, &phase);
        ASSERT_GT(std::fabs(std::sin(f * kDegToRad)), 0.36) << jd;
        EclipseInfo e;
        SolarEclipseAt(e, jd);
        EXPECT_FALSE(e.IsEclipse());
        EXPECT_EQ(e.solar, 1);
        EXPECT_EQ(e.julianDay, jd);
    }
}

}  // namespace
}  // namespace kv
