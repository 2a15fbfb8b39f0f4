/*
 * Checks the lunation commands through Tcl: the error texts without a chart and with extra words,
 * and the five phase moments and lunar day against a reference table. It also checks the eclipse
 * texts for three eclipses and for a lunation with none, and Paris sunrise and sunset against a
 * second table. The fixture helpers place a chart at a Julian day and turn the commands' date
 * texts back into Julian days, so each moment is compared within a tolerance.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "chart/sunrise.h"
#include "scripting/reference_rows.h"
#include "scripting/script_test_support.h"

namespace kv {
namespace {

constexpr char kNoChart[] = "***Error*** No horoscope avalaible ";
// Two minutes as a fraction of a day, 2/1440, used as the tolerance for every reference moment.
constexpr double kTwoMinutes = 2.0 / 1440.0;

class LunationCommandsTest : public testing::ChartScriptTest {
  protected:
    // A Paris chart at a universal-time Julian day, made current.
    void ChartAt(double jdUT) {
        char jd[64];
        // Nine decimals keep the day accurate to under a tenth of a millisecond.
        std::snprintf(jd, sizeof jd, "%.9f", jdUT);
        // JD2UTDate's words are spliced in with {*}. The place is 0h 9' 24" east and 48° 51'
        // north, with the quote marks escaped for Tcl.
        const testing::ScriptOutcome got = Eval(
            std::string("ComputeHoroscope -datehourUT {*}[JD2UTDate ") + jd +
            " -UT] -place_longitude 0 h 9 ' 24 \\\" E -place_latitude 48 d 51 ' 0 \\\" N -name X");
        // An ASSERT in a helper ends only the helper; the failure is recorded and the calling test
        // goes on.
        ASSERT_EQ(got.code, TCL_OK) << got.result;
    }
    std::string Text(const std::string& script) {
        const testing::ScriptOutcome got = Eval(script);
        EXPECT_EQ(got.code, TCL_OK) << script << ": " << got.result;
        return got.result;
    }
    // The dynamical-time Julian day of a date command's text.
    double JdTT(const std::string& command) {
        // -ET gives dynamical time, the scale the phase table is compared in; sunrise and sunset
        // use JdUT instead.
        return std::stod(Text("DateUT2JD -ET {*}[" + command + "]"));
    }
    double JdUT(const std::string& command) {
        return std::stod(Text("DateUT2JD {*}[" + command + "]"));
    }
};

TEST_F(LunationCommandsTest, ChecksGiveTheirTextsInOrder) {
    ExpectErrors({
        {"SunRiseUT", kNoChart},
        {"SunSetUT x", kNoChart},
        {"FirstNewMoonUT", kNoChart},
        {"FirstQuarterUT", kNoChart},
        {"FullMoonUT 1", kNoChart},
        {"LastQuarterUT", kNoChart},
        {"SecondNewMoonUT", kNoChart},
        {"IsFirstNewMoonEclipse", kNoChart},
        {"IsFullMoonEclipse 1 2", kNoChart},
        {"IsSecondNewMoonEclipse", kNoChart},
        {"MoonDay x", kNoChart},
    });
    ExpectErrorsOnChart({
        {"SunRiseUT x", "***Error*** SunRiseUT need no paramaters "},
        {"SunSetUT x", "***Error*** SunSetUT need no paramaters "},
        {"FirstNewMoonUT x", "***Error*** FirstNewMoonUT need no paramaters "},
        {"FirstQuarterUT x", "***Error*** FirstQuarterUT need no paramaters "},
        {"FullMoonUT x", "***Error*** FullMoonUT need no paramater "},
        {"LastQuarterUT x", "***Error***  LastQuarterUT need no paramaters "},
        {"SecondNewMoonUT x", "***Error*** SecondNewMoonUT need no paramaters "},
        {"IsFirstNewMoonEclipse x", "***Error*** IsFirstNewMoonEclipse need no paramaters "},
        {"IsFullMoonEclipse x", "***Error*** IsFullMoonEclipse need no paramaters "},
        {"IsSecondNewMoonEclipse x", "***Error*** IsSecondNewMoonEclipse need no paramaters "},
        {"MoonDay x", "***Error*** MoonDay need no paramaters "},
    });
    // A moment the chart does not hold.
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    // An empty sunrise record makes the date conversion fail, so both commands give their
    // conversion error.
    context->CurrentChart()->SetSunrise(SunriseRecord());
    EXPECT_EQ(Eval("SunRiseUT").result, "***Error*** SunRiseUT can't translate date to string. ");
    EXPECT_EQ(Eval("SunSetUT").result, "***Error*** SunSetUT can't translate date to string. ");
}

// Births inside three lunations of astronomy-engine's table give its five phase dates, and the
// lunar day runs from 1 just after the new moon to 30 just before the next.
TEST_F(LunationCommandsTest, PhasesMatchAstronomyEngine) {
    const auto rows = testing::ReadReferenceRows("chart/testdata/moon_phases_reference.txt");
    ASSERT_GT(rows.size(), 1000u);
    // Takes three lunations, from the start, middle and end of the table. Each start moves forward
    // to a row whose first column is '0', and the five rows from there give the dates. Starting
    // eight rows from the end leaves five rows only if such a row comes within three.
    for (size_t start : {size_t{0}, rows.size() / 2, rows.size() - 8}) {
        while (rows[start][0] != "0") ++start;
        std::vector<double> phases;
        for (size_t i = start; i < start + 5; ++i) phases.push_back(std::stod(rows[i][1]));
        SCOPED_TRACE(phases[0]);
        // Ten days after the first new moon is inside that lunation, so its previous and next new
        // moons are the first and fifth rows.
        ChartAt(phases[0] + 10.0);
        EXPECT_NEAR(JdTT("FirstNewMoonUT"), phases[0], kTwoMinutes);
        EXPECT_NEAR(JdTT("FirstQuarterUT"), phases[1], kTwoMinutes);
        EXPECT_NEAR(JdTT("FullMoonUT"), phases[2], kTwoMinutes);
        EXPECT_NEAR(JdTT("LastQuarterUT"), phases[3], kTwoMinutes);
        EXPECT_NEAR(JdTT("SecondNewMoonUT"), phases[4], kTwoMinutes);

        // Ten minutes, 10/1440 of a day, after the new moon here and before the next one below.
        ChartAt(phases[0] + 10.0 / 1440);
        EXPECT_EQ(Text("MoonDay"), "1");
        ChartAt(phases[4] - 10.0 / 1440);
        EXPECT_EQ(Text("MoonDay"), "30");
    }
}

// The 2022-11-08 total lunar eclipse, the partial solar one of 2022-10-25 and the annular one
// of 2023-10-14 (astronomy-engine's table); the lunation of 2000-01-01 holds none.
TEST_F(LunationCommandsTest, EclipseTexts) {
    // The magnitude pattern pins the end of the text: the node and a magnitude with two decimals.
    // The hemisphere pattern only needs the phrase somewhere.
    const std::regex magnitude(".*, noeud (ascendant lunaire \\(Rahu\\)|descendant lunaire "
                               "\\(Ketu\\)) mag=[0-9]+\\.[0-9]{2}$");
    const std::regex hemisphere(".*, hémisphère (nord|sud).*");

    // A chart a week before the lunar eclipse. Its lunation starts with a partial solar eclipse
    // and ends with a new moon that has none.
    ChartAt(DateTime(2022, 11, 1, 12, 0, 0.0).GetJd());
    const std::string lunar = Text("IsFullMoonEclipse");
    // rfind from position 0 tests that the text starts with these words.
    EXPECT_EQ(lunar.rfind("Eclipse lunaire, totale", 0), 0u) << lunar;
    EXPECT_TRUE(std::regex_match(lunar, magnitude)) << lunar;
    // The 0.1-day tolerance only confirms which lunation was picked.
    EXPECT_NEAR(JdTT("FullMoonUT"), 2459891.958573, 0.1);
    const std::string partial = Text("IsFirstNewMoonEclipse");
    EXPECT_EQ(partial.rfind("Eclipse solaire", 0), 0u) << partial;
    EXPECT_NE(partial.find(", partielle"), std::string::npos) << partial;
    EXPECT_TRUE(std::regex_match(partial, hemisphere)) << partial;
    EXPECT_EQ(Text("IsSecondNewMoonEclipse"), "");

    // A chart six days after the annular eclipse, so that eclipse is the lunation's first new
    // moon.
    ChartAt(DateTime(2023, 10, 20, 12, 0, 0.0).GetJd());
    const std::string annular = Text("IsFirstNewMoonEclipse");
    EXPECT_EQ(annular.rfind("Eclipse solaire", 0), 0u) << annular;
    EXPECT_NE(annular.find(", annulaire"), std::string::npos) << annular;
    EXPECT_TRUE(std::regex_match(annular, hemisphere)) << annular;
    EXPECT_TRUE(std::regex_match(annular, magnitude)) << annular;
    EXPECT_NEAR(JdTT("FirstNewMoonUT"), 2460232.250470, 0.1);

    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    // Three empty texts print as a Tcl list of three empty elements.
    EXPECT_EQ(Text("list [IsFirstNewMoonEclipse] [IsFullMoonEclipse] [IsSecondNewMoonEclipse]"),
              "{} {} {}");
    // An empty eclipse text does not mean the moment is missing: the new moon date is still given.
    EXPECT_NE(Text("FirstNewMoonUT"), "");
}

// Sunrise and sunset of the birth day in Paris, against astronomy-engine, a day a month.
TEST_F(LunationCommandsTest, SunriseAndSunsetMatchAstronomyEngine) {
    const auto rows = testing::ReadReferenceRows("chart/testdata/sunrise_paris_reference.txt");
    ASSERT_GT(rows.size(), 360u);
    // Takes every thirtieth row from row 1. The first column's date is read at fixed places as
    // year, month and day.
    for (size_t i = 1; i < rows.size(); i += 30) {
        SCOPED_TRACE(rows[i][0]);
        const int y = std::stoi(rows[i][0].substr(0, 4));
        const int m = std::stoi(rows[i][0].substr(5, 2));
        const int d = std::stoi(rows[i][0].substr(8, 2));
        // The chart sits at noon UT of the listed day. Columns 1 and 2 give that day's sunrise and
        // sunset as UT Julian days.
        ChartAt(DateTime(y, m, d, 12, 0, 0.0).GetJd());
        EXPECT_NEAR(JdUT("SunRiseUT"), std::stod(rows[i][1]), kTwoMinutes);
        EXPECT_NEAR(JdUT("SunSetUT"), std::stod(rows[i][2]), kTwoMinutes);
    }
}

}  // namespace
}  // namespace kv
