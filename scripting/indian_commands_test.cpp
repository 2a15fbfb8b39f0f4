/*
 * Tests the Indian commands by running Tcl scripts through the ChartScriptTest fixture and
 * comparing what they return with the current chart's own tables. Each test starts with the
 * default Hindu aspect list. Chart() computes a chart only when none is current, so changes made
 * through the returned reference stay in place for later scripts in the same run. The tests check
 * four things: the error texts and the order in which they are checked, values copied from the
 * tables, strengths computed from totals set by the test, and aspect qualities built from marks
 * and relationships that the test writes in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/hindu_aspects.h"
#include "chart/shadbala.h"
#include "scripting/script_test_support.h"

namespace kv {
namespace {

// Every command gives this text while no chart is current, whatever words follow, so the chart
// check comes before any argument check.
constexpr char kNoChart[] = "***Error*** No horoscope avalaible ";

class IndianCommandsTest : public testing::ChartScriptTest {
  protected:
    // The aspect list is taken up when a run begins, which is why AspectsAndTheirQuality calls
    // EndRun after changing it.
    void SetUp() override {
        ChartScriptTest::SetUp();
        hinduAspects = CreateDefaultHinduAspects();
    }
    // Evaluates kComputeChart only if the context has no current chart; otherwise it returns the
    // live chart, so any Set call on it changes what the next command reads.
    HoroscopeRecord& Chart() {
        if (context == nullptr || context->CurrentChart() == nullptr) {
            const testing::ScriptOutcome got = Eval(kComputeChart);
            EXPECT_EQ(got.code, TCL_OK) << got.result;
        }
        return *context->CurrentChart();
    }
    // The result text is returned even when the code is not TCL_OK, and the script and message go
    // into the failure report.
    std::string Text(const std::string& script) {
        const testing::ScriptOutcome got = Eval(script);
        EXPECT_EQ(got.code, TCL_OK) << script << ": " << got.result;
        return got.result;
    }
    // std::stod and std::stoi throw on text that is not a number, so an error message fails the
    // test rather than giving zero.
    double Number(const std::string& script) { return std::stod(Text(script)); }
    int Int(const std::string& script) { return std::stoi(Text(script)); }
};

TEST_F(IndianCommandsTest, ChecksGiveTheirTextsInOrder) {
    // These scripts run with no chart: "YearLord x" shows the missing chart is reported before the
    // extra word.
    ExpectErrors({
        {"YearLord x", kNoChart},
        {"MonthLord", kNoChart},
        {"DayLord", kNoChart},
        {"HourLord", kNoChart},
        {"StrengthOfPlanet", kNoChart},
        {"GetKalaBala 0", kNoChart},
        {"StrengthOfHouse 1", kNoChart},
        {"HAspectedBy 0 1 -rasi", kNoChart},
        {"HFriendShip 0 1 -rasi", kNoChart},
        {"NumberOfBindus 0 0", kNoChart},
        {"HQualityOfPlanet 0 0", kNoChart},
        {"HQualityOfAspect 0 1 0", kNoChart},
    });
    // The expected texts must match exactly, trailing spaces included; the two usage texts differ
    // in that space.
    const std::string kAspUsage =
        "*** Error *** Usage: HAspectedBy np_aspected np_aspecting -rasi|-nav";
    const std::string kFriendUsage =
        "*** Error *** Usage: HFriendShip np_aspected np_aspecting -rasi|-nav ";
    const std::string kBindus = "Error: NumberOfBindus: ";
    const std::string kQuality = "*** Error *** HQualityOfPlanet: ";
    // With a chart, each line fixes which check fails first: "HAspectedBy 18 1 -RASI" reports the
    // switch before the body range, and "NumberOfBindus x 0 -ar" reports the switch before the
    // sign.
    ExpectErrorsOnChart({
        {"YearLord x", "***Error*** YearLord need no paramaters "},
        {"MonthLord x", "***Error*** MonthLord need no paramaters "},
        {"DayLord x", "***Error*** DayLord need no paramaters "},
        {"HourLord x", "***Error*** HourLord need no paramaters "},

        {"StrengthOfPlanet", "***Error*** Usage: StrengthOfPlanet nPlanet "},
        {"StrengthOfPlanet x", "***Error*** : first argument must by a number "},
        {"StrengthOfPlanet 18", "***Error*** : bad number of planet "},
        {"StrengthOfPlanet -1", "***Error*** : bad number of planet "},
        {"GetKalaBala 1 2", "***Error*** Usage: GetKalaBala nplanet "},
        {"GetKalaBala x", "***Error GetKalaBala*** first argument must by a number "},
        {"GetKalaBala 18", "***Error GetKalaBala*** : bad number of planet "},
        {"StrengthOfHouse", "***Error*** Usage: StrengthOfHouse nHouse "},
        {"StrengthOfHouse 1.5", "***Error*** : first argument must by a number "},
        {"StrengthOfHouse 0", "***Error*** : bad number of planet "},
        {"StrengthOfHouse 13", "***Error*** : bad number of planet "},

        {"HAspectedBy 0", kAspUsage},
        {"HAspectedBy 0 1 -rasi x", kAspUsage},
        {"HAspectedBy x 1 -rasi", kAspUsage},
        {"HAspectedBy 0 1", "***Error***\"HAspectedBy\": -rasi or -nav must be specified."},
        {"HAspectedBy 0 1 {}", "***Error***\"HAspectedBy\": -rasi or -nav must be specified."},
        {"HAspectedBy 0 1 -RASI", "***Error***\"HAspectedBy\": bad argument -RASI"},
        {"HAspectedBy 18 1 -RASI", "***Error***\"HAspectedBy\": bad argument -RASI"},
        {"HAspectedBy 18 1 -rasi", "*** Error *** Bad number of planet "},
        {"HAspectedBy 0 -1 -nav", "*** Error *** Bad number of planet "},
        {"HFriendShip 0", kFriendUsage},
        {"HFriendShip 0 y -nav", kFriendUsage},
        {"HFriendShip 0 1", "***Error***\"HFriendShip\": -rasi or -nav must be specified."},
        {"HFriendShip 0 1 -Nav", "***Error***\"HFriendShip\": bad argument -Nav"},
        {"HFriendShip 0 18 -nav", "*** Error HFriendShip *** Bad number of planet "},

        {"NumberOfBindus 0", "Usage: NumberOfBindus nsign nasthaka {-BR|-AR}"},
        {"NumberOfBindus 0 0 -ar", kBindus + "third argument must be -BR or -AR "},
        {"NumberOfBindus x 0 -ar", kBindus + "third argument must be -BR or -AR "},
        {"NumberOfBindus x 0", kBindus + "first argument nsign must be from 0 to 11 "},
        {"NumberOfBindus 12 0 -AR", kBindus + "first argument nsign must be from 0 to 11 "},
        {"NumberOfBindus 0 7 -BR",
         kBindus + "second argument nashtaka must be from 0 to 6, Sun to Saturn "},
        {"NumberOfBindus 0 -1",
         kBindus + "second argument nashtaka must be from 0 to 6, Sun to Saturn "},

        {"HQualityOfPlanet 0", "*** Error *** Usage: HQualityOfPlanet n_planet n_crosschecking "},
        {"HQualityOfPlanet 0 x", "*** Error *** Usage: HQualityOfPlanet n_planet n_crosschecking "},
        {"HQualityOfPlanet 18 0", kQuality + "Bad number of planet as first argument "},
        {"HQualityOfPlanet 0 19", kQuality + "Bad number of crosschecking as second argument "},
        {"HQualityOfAspect 0 1",
         "*** Error *** Usage: HQualityOfAspect np_aspected np_aspecting n_crosschecking "},
        {"HQualityOfAspect 0 1 z",
         "*** Error *** Usage: HQualityOfAspect np_aspected np_aspecting n_crosschecking "},
        {"HQualityOfAspect 18 1 0", kQuality + "Bad number of planet as first argument "},
        {"HQualityOfAspect 0 18 0", kQuality + "Bad number of planet as second argument "},
        {"HQualityOfAspect 0 1 19", kQuality + "Bad number of crosschecking as third argument "},
    });
}

// Every command reads the chart's own tables: lords, strengths (percentages of the required
// rupas, kala bala sums, bhava bala in rupas), relationships, both bindu bytes and marks.
TEST_F(IndianCommandsTest, CommandsReadTheChartsTables) {
    HoroscopeRecord& chart = Chart();
    uint8_t lords[4];
    chart.GetTimeLords(&lords[0], &lords[1], &lords[2], &lords[3]);
    EXPECT_EQ(Text("list [YearLord] [MonthLord] [DayLord] [HourLord]"),
              std::to_string(lords[0]) + " " + std::to_string(lords[1]) + " " +
                  std::to_string(lords[2]) + " " + std::to_string(lords[3]));
    // 2000-01-01 was a Saturday.
    EXPECT_EQ(Int("DayLord"), 6);

    // Required rupas, Sun to Saturn; each is multiplied by 60 below to match the shadbala total,
    // e.g. Mars 5 rupas gives 300.
    const double required[7] = {5, 6, 7, 5.5, 5, 6.5, 5};
    const ShadbalaTable shadbala = chart.GetShadbala();
    for (int p = 0; p < 7; ++p) {
        SCOPED_TRACE(p);
        const ShadbalaEntry e = shadbala.Get(p);
        // A finite total keeps the percentage a finite number that can be compared.
        ASSERT_TRUE(std::isfinite(e.total));
        EXPECT_NEAR(Number("StrengthOfPlanet " + std::to_string(p)),
                    e.total * 100 / (required[p] * 60), 1e-9);
        // Components 7 to 10 are the four that GetKalaBala adds together.
        EXPECT_NEAR(Number("GetKalaBala " + std::to_string(p)),
                    e.components[7] + e.components[8] + e.components[9] + e.components[10], 1e-9);
    }
    // Scripts number houses from 1; the table is read from 0, hence h - 1.
    for (int h = 1; h <= 12; ++h) {
        EXPECT_NEAR(Number("StrengthOfHouse " + std::to_string(h)),
                    chart.GetBhavaBala().Get(h - 1).total / 60, 1e-12);
    }
    const CompoundRelationshipTable relationships = chart.GetRelationships();
    const QualityTable qualities = chart.GetQualities();
    // Bodies 0 to 17 and quality columns 0 to 18 cover every index the commands accept.
    for (int a = 0; a < 18; ++a) {
        for (int b = 0; b < 18; ++b) {
            const std::string pair = std::to_string(a) + " " + std::to_string(b);
            EXPECT_EQ(Int("HFriendShip " + pair + " -rasi"), relationships.Get(a, b, 0)) << pair;
            EXPECT_EQ(Int("HFriendShip " + pair + " -nav"), relationships.Get(a, b, 1)) << pair;
        }
        // In the navamsa table a body always comes out as 3 when paired with itself.
        EXPECT_EQ(Int("HFriendShip " + std::to_string(a) + " " + std::to_string(a) + " -nav"), 3);
        for (int c = 0; c < 19; ++c) {
            EXPECT_EQ(Int("HQualityOfPlanet " + std::to_string(a) + " " + std::to_string(c)),
                      qualities.Get(a, c));
        }
    }
    const AshtakavargaTable bindus = chart.GetAshtakavarga();
    for (int s = 0; s < 12; ++s) {
        for (int p = 0; p < 7; ++p) {
            const std::string cell = std::to_string(s) + " " + std::to_string(p);
            // The cast makes a stored byte of 255 compare as -1, the value the command prints.
            const int raw = static_cast<int8_t>(bindus.Get(s, p, true));
            const int reduced = static_cast<int8_t>(bindus.Get(s, p, false));
            EXPECT_EQ(Int("NumberOfBindus " + cell), raw) << cell;
            EXPECT_EQ(Int("NumberOfBindus " + cell + " -AR"), raw) << cell;
            EXPECT_EQ(Int("NumberOfBindus " + cell + " -BR"), reduced) << cell;
        }
    }
    // Empty cells and missing lords are -1.
    chart.SetAshtakavarga(AshtakavargaTable());
    chart.SetTimeLords(TimeLords());
    // No EndRun is needed, because the commands read the live chart just edited.
    EXPECT_EQ(Text("list [NumberOfBindus 3 2] [NumberOfBindus 3 2 -BR] [YearLord] [HourLord]"),
              "-1 -1 -1 -1");
}

// Required strengths: a total of the required rupas is 100 %; bodies 7 to 15 give 0, 16 and
// 17 minus infinity; kala bala is 0 beyond Saturn.
TEST_F(IndianCommandsTest, StrengthPercentages) {
    HoroscopeRecord& chart = Chart();
    ShadbalaTable table = chart.GetShadbala();
    const double rupas[7] = {5, 6, 7, 5.5, 5, 6.5, 5};
    for (int p = 0; p < 7; ++p) {
        ShadbalaEntry e = table.Get(p);
        // Setting each total to exactly the required amount gives 100 exactly: Venus 6.5 rupas
        // gives 390, and 390 * 100 / 390 = 100 with no rounding.
        e.total = rupas[p] * 60;
        table.Set(p, e);
    }
    chart.SetShadbala(table);
    for (int p = 0; p < 7; ++p) EXPECT_EQ(Number("StrengthOfPlanet " + std::to_string(p)), 100.0);
    // Bodies 7 to 15 have a required value of 0 and return before dividing; Tcl prints that zero
    // as "0.0".
    for (int p = 7; p < 16; ++p) EXPECT_EQ(Text("StrengthOfPlanet " + std::to_string(p)), "0.0");
    // Bodies 16 and 17 divide HUGE_VAL by -60, which gives minus infinity.
    EXPECT_EQ(Text("list [StrengthOfPlanet 16] [StrengthOfPlanet 17]"), "-Inf -Inf");
    EXPECT_EQ(Text("list [GetKalaBala 7] [GetKalaBala 9] [GetKalaBala 17]"), "0.0 0.0 0.0");
}

// Hindu aspects on the sidereal signs (the Sun aspects the seventh sign in the default list)
// and the aspect quality: the aspecting body's mark plus the relationship, mapped.
TEST_F(IndianCommandsTest, AspectsAndTheirQuality) {
    HoroscopeRecord& chart = Chart();
    BodyPositionTable positions = chart.GetSiderealPositions();
    // Edits a local copy of the table; the chart only sees it after SetSiderealPositions.
    const auto place = [&](int body, double degrees) {
        BodyPosition p = positions.Get(body);
        p.longitude = AngleValue(degrees, AngleUnit::Degrees);
        positions.Set(body, p);
    };
    // Sun at 5 degrees of Aries; the Moon seventh from it in both charts; Mercury at 25 Aries,
    // same rasi but seventh navamsa; Venus at 5 Taurus, seventh in neither.
    place(0, 5.0);
    place(1, 185.0);
    place(2, 25.0);
    place(3, 35.0);
    chart.SetSiderealPositions(positions);
    // Navamsas are 3 1/3 degrees wide. The Sun at 5 is in navamsa 1 and Mercury at 25 in navamsa
    // 7: six apart, so seventh. The Moon at 185 is in sign 6 and navamsa 55, which is 7 mod 12.
    // Venus at 35 is in navamsa 10.
    EXPECT_EQ(Text("list [HAspectedBy 1 0 -rasi] [HAspectedBy 1 0 -nav] [HAspectedBy 2 0 -rasi] "
                   "[HAspectedBy 2 0 -nav] [HAspectedBy 3 0 -rasi] [HAspectedBy 3 0 -nav]"),
              "1 1 0 1 0 0");
    // Dropping the list and ending the run makes the next Chart() start a new run, with no aspect
    // list and a fresh chart, so the positions must be set again.
    hinduAspects.reset();
    EndRun();
    // Without a Hindu aspect list there is no aspect.
    {
        HoroscopeRecord& again = Chart();
        again.SetSiderealPositions(positions);
        EXPECT_EQ(Int("HAspectedBy 1 0 -rasi"), 0);
        // With no aspect list there is no aspect, and the quality stays at 99.
        EXPECT_EQ(Int("HQualityOfAspect 1 0 7"), 99);
    }
    hinduAspects = CreateDefaultHinduAspects();
    EndRun();
    HoroscopeRecord& c = Chart();
    c.SetSiderealPositions(positions);

    // mark is the aspecting body's entry in column 7, and relationship is the rasi relationship of
    // aspected body 1 to aspecting body 0. As the cases show, their sum maps 0 to 0, 1 or 2 to 1
    // and 3 or more to 2, with negatives mirrored; a 99 in either one gives 99.
    struct Case {
        int mark;
        int relationship;
        int quality;
    };
    const Case cases[] = {{0, 0, 0},   {1, 0, 1},   {2, 0, 1},   {1, 2, 2},   {2, 2, 2},
                          {2, 3, 2},   {-1, 0, -1}, {-2, 0, -1}, {-1, -2, -2}, {-2, -2, -2},
                          {-2, -3, -2}, {99, 0, 99}, {0, 99, 99}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.mark) + " + " + std::to_string(k.relationship));
        // Reads fresh copies on each pass, so each case changes only the two cells it sets.
        QualityTable marks = c.GetQualities();
        CompoundRelationshipTable relationships = c.GetRelationships();
        marks.Set(0, 7, static_cast<int8_t>(k.mark));
        relationships.Set(1, 0, 0, static_cast<int8_t>(k.relationship));
        c.SetQualities(marks);
        c.SetRelationships(relationships);
        EXPECT_EQ(Int("HQualityOfAspect 1 0 7"), k.quality);
    }
    // No aspect: 99 whatever the marks.
    EXPECT_EQ(Int("HQualityOfAspect 3 0 7"), 99);
    // Column 18 judges the aspect in the navamsa and takes the navamsa relationship.
    QualityTable marks = c.GetQualities();
    CompoundRelationshipTable relationships = c.GetRelationships();
    // Column 18 uses its own mark and the navamsa relationship: 1 + 2 = 3, which maps to 2. Column
    // 7 judges by rasi, where Mercury is not aspected, so it gives 99 despite the rasi
    // relationship of -2.
    marks.Set(0, 7, 1);
    marks.Set(0, 18, 1);
    relationships.Set(2, 0, 0, -2);
    relationships.Set(2, 0, 1, 2);
    c.SetQualities(marks);
    c.SetRelationships(relationships);
    EXPECT_EQ(Text("list [HQualityOfAspect 2 0 18] [HQualityOfAspect 2 0 7]"), "2 99");
}

}  // namespace
}  // namespace kv
