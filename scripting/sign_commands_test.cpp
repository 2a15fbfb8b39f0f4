/*
 * Checks the sign commands on a chart made by kComputeChart through the ChartScriptTest fixture.
 * Errors are checked in two stages: without a chart, where each chart command reports the missing
 * horoscope before counting its words, and on one chart, where each failing call is caught in turn
 * and its exact text compared. The value tests recompute the expected signs from the chart's own
 * longitudes and cusps with floor(degrees / 30) and a navamsa formula, then compare whole Tcl
 * lists. The last test edits the chart in place and shows how missing signs are answered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/vargas.h"
#include "scripting/script_test_support.h"

namespace kv {
namespace {

// The exact text, trailing space included, that every chart command gives when no chart is
// current.
constexpr char kNoChart[] = "***Error*** No horoscope avalaible ";

// Indexed by sign number 0 to 11, the names FixSubOfPlanet is expected to answer.
const char* const kSignNames[] = {"Aries", "Taurus",  "Gemini",      "Cancer",
                                  "Leo",   "Virgo",   "Libra",       "Scorpio",
                                  "Sagittarius", "Capricornus", "Aquarius", "Pisces"};

// floor(degrees / 30) of a longitude in [0, 360), -1 otherwise.
int SignOfDegrees(double degrees) {
    // 359.999 gives 11 and 360 gives -1, so the ASSERT_GE checks below catch a body whose
    // longitude is out of range.
    return degrees >= 0.0 && degrees < 360.0 ? static_cast<int>(std::floor(degrees / 30.0)) : -1;
}

double Degrees(const AngleValue& angle) {
    // Starts as NaN, so a failed conversion also makes SignOfDegrees answer -1, since every
    // comparison with NaN is false.
    double degrees = NAN;
    EXPECT_TRUE(angle.GetDegreesTo(&degrees));
    return degrees;
}

class SignCommandsTest : public testing::ChartScriptTest {};

TEST_F(SignCommandsTest, ChecksGiveTheirTextsInOrder) {
    // The chart is asked for before the words are counted; SignOfPoint needs none.
    ExpectErrors({
        {"FixSignOccupiedByPlanet", kNoChart},
        {"MovSignOccupiedByPlanet 1 2", kNoChart},
        {"SignOfPlanet", kNoChart},
        {"SignOfHouse x", kNoChart},
        {"FixSubOfPlanet", kNoChart},
        {"SignOfPoint 360", "***Error*** SignOfPoint: point_longitude must by in [0, 360[ "},
    });
    // Boundaries of floor(x / 30): 29.9999999 stays in sign 0, 30 opens sign 1 and 359.999 is
    // still 11; no chart exists in this run.
    ExpectCases({{"list [SignOfPoint 0] [SignOfPoint 359.999] [SignOfPoint 29.9999999] "
                  "[SignOfPoint 30]",
                  TCL_OK, "0 11 0 1", ""}});

    const std::string kSignOfPlanet = "***Error***MY_T(\"SignOfPlanet\"): ";
    const std::string kSignOfHouse = "***Error***\"SignOfHouse\": ";
    // All cases share one run and one chart; each message must appear once in the output and once
    // on standard error.
    ExpectErrorsOnChart({
        {"FixSignOccupiedByPlanet", "***Error*** Usage: FixSignOccupiedByPlanet nplanet "},
        {"FixSignOccupiedByPlanet 1 2", "***Error*** Usage: FixSignOccupiedByPlanet nplanet "},
        {"FixSignOccupiedByPlanet x", "***Error*** : must by a number "},
        {"FixSignOccupiedByPlanet 18", "***Error*** : bad number of planet "},
        {"FixSignOccupiedByPlanet -1", "***Error*** : bad number of planet "},
        {"MovSignOccupiedByPlanet", "***Error*** Usage: MovSignOccupiedByPlanet nplanet "},
        {"MovSignOccupiedByPlanet 1.5", "***Error*** : must by a number "},
        {"MovSignOccupiedByPlanet 18", "***Error*** : bad number of planet "},
        {"MovSignOccupiedByPlanet -1", "***Error*** : bad number of planet "},

        {"SignOfPlanet", "***Error*** Usage: SignOfPlanet nplanet -mov|-fix -rasi|-nav "},
        // The same switch twice and the other one: five words.
        {"SignOfPlanet 0 -fix -fix -rasi",
         "***Error*** Usage: SignOfPlanet nplanet -mov|-fix -rasi|-nav "},
        {"SignOfPlanet x -fix -rasi", "***Error*** SignOfPlanet: nplanet must by a number "},
        {"SignOfPlanet 18 -fix -rasi", "***Error*** SignOfPlanet: bad number of planet "},
        {"SignOfPlanet -1 -fix", "***Error*** SignOfPlanet: bad number of planet "},
        {"SignOfPlanet 0 -Fix -rasi", kSignOfPlanet + "bad argument -Fix"},
        {"SignOfPlanet 0", kSignOfPlanet + "-mov or -fix must be specified."},
        {"SignOfPlanet 0 -fix", kSignOfPlanet + "-rasi or -nav must be specified."},
        {"SignOfPlanet 0 {} -fix", kSignOfPlanet + "-rasi or -nav must be specified."},
        // Two switches at most: both of one pair leave the other pair empty, and three are
        // a usage error.
        {"SignOfPlanet 0 -mov -fix", kSignOfPlanet + "-rasi or -nav must be specified."},
        {"SignOfPlanet 0 -mov -fix -rasi",
         "***Error*** Usage: SignOfPlanet nplanet -mov|-fix -rasi|-nav "},
        {"SignOfPlanet 0 -nav -mov", kSignOfPlanet + "-nav and -mov not supported."},

        {"SignOfPoint", "***Error*** Usage: SignOfPoint point_longitude_degrees "},
        {"SignOfPoint 1 -fix", "***Error*** Usage: SignOfPoint point_longitude_degrees "},
        {"SignOfPoint x", "***Error*** SignOfPoint: point_longitude must by a number "},
        {"SignOfPoint -0.5", "***Error*** SignOfPoint: point_longitude must by in [0, 360[ "},
        {"SignOfPoint Inf", "***Error*** SignOfPoint: point_longitude must by in [0, 360[ "},

        {"SignOfHouse", "***Error*** Usage: SignOfHouse nHouse {-mov|-fix} {-shsd|-shod} {-nav|-rasi} "},
        {"SignOfHouse 1 -fix -shsd -rasi -rasi",
         "***Error*** Usage: SignOfHouse nHouse {-mov|-fix} {-shsd|-shod} {-nav|-rasi} "},
        {"SignOfHouse x", "***Error*** SignOfHouse: argument must by a number "},
        {"SignOfHouse 0 -fix", "***Error*** SignOfHouse:  bad number of house "},
        {"SignOfHouse 13", "***Error*** SignOfHouse:  bad number of house "},
        {"SignOfHouse -1", "***Error*** SignOfHouse:  bad number of house "},
        {"SignOfHouse 1 -center -fix", kSignOfHouse + "bad argument -center"},
        {"SignOfHouse 1 -shsd -rasi", kSignOfHouse + "-mov or -fix must be specified."},
        {"SignOfHouse 1 -fix -shsd", kSignOfHouse + "-rasi or -nav must be specified."},
        {"SignOfHouse 1 -fix {} -rasi", kSignOfHouse + "-shsd or -shod must be specified."},
        // Both of a pair and one of each other pair make six words: the word count refuses
        // them before the pair is looked at.
        {"SignOfHouse 1 -mov -fix -rasi -shsd",
         "***Error*** Usage: SignOfHouse nHouse {-mov|-fix} {-shsd|-shod} {-nav|-rasi} "},
        {"SignOfHouse 1 -fix -rasi -shsd -shod",
         "***Error*** Usage: SignOfHouse nHouse {-mov|-fix} {-shsd|-shod} {-nav|-rasi} "},
        {"SignOfHouse 1 -mov -nav -shsd", kSignOfHouse + "-nav and -mov not supported."},

        {"FixSubOfPlanet 1", "***Error*** Usage: FixSubOfPlanet nSub nPlanet "},
        {"FixSubOfPlanet x 0", "***Error*** : first argument must by a number "},
        // The range of the first word is tested before the second is read.
        {"FixSubOfPlanet 13 x", "***Error*** : first argument is out of range "},
        {"FixSubOfPlanet -1 0", "***Error*** : first argument is out of range "},
        {"FixSubOfPlanet 0 x", "***Error*** : second argument must by a number "},
        {"FixSubOfPlanet 12 18", "***Error*** : second argument is out of range "},
        {"FixSubOfPlanet 12 -1", "***Error*** : second argument is out of range "},
    });
}

TEST_F(SignCommandsTest, SignsAreThoseOfTheChartsLongitudes) {
    // The chart made in this run; CurrentChart gives the same record the commands read.
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    const HoroscopeRecord& chart = *context->CurrentChart();
    for (int body = 0; body < kBodyTableSize; ++body) {
        SCOPED_TRACE(body);
        // Movable signs come from the tropical longitudes, fixed ones from the sidereal.
        const int movable = SignOfDegrees(Degrees(chart.GetTropicalPositions().Get(body).longitude));
        const double sidereal = Degrees(chart.GetSiderealPositions().Get(body).longitude);
        const int fixed = SignOfDegrees(sidereal);
        // Every body of the test chart must have a sign, or the comparisons below would prove
        // nothing.
        ASSERT_GE(movable, 0);
        ASSERT_GE(fixed, 0);
        // Navamsas of 3 deg 20': the first of Aries is Aries, of Taurus Capricornus.
        const int navamsa = static_cast<int>(std::floor(sidereal * 9.0 / 30.0)) % 12;
        const std::string b = std::to_string(body);
        // In command order: fixed, movable, fixed twice (switch order does not matter), movable,
        // navamsa, then the fixed and navamsa sign names from FixSubOfPlanet kinds 0 and 4.
        const std::string expected = std::to_string(fixed) + " " + std::to_string(movable) + " " +
                                     std::to_string(fixed) + " " + std::to_string(fixed) + " " +
                                     std::to_string(movable) + " " + std::to_string(navamsa) +
                                     " " + kSignNames[fixed] + " " + kSignNames[navamsa];
        EXPECT_EQ(Eval("list [FixSignOccupiedByPlanet " + b + "] [MovSignOccupiedByPlanet " + b +
                       "] [SignOfPlanet " + b + " -fix -rasi] [SignOfPlanet " + b +
                       " -rasi -fix] [SignOfPlanet " + b + " -mov -rasi] [SignOfPlanet " + b +
                       " -nav -fix] [FixSubOfPlanet 0 " + b + "] [FixSubOfPlanet 4 " + b + "]")
                      .result,
                  expected);
    }
}

TEST_F(SignCommandsTest, SignsOfHousesFollowTheNumbering) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    const HoroscopeRecord& chart = *context->CurrentChart();
    const int ascendantNavamsa =
        static_cast<int>(std::floor(Degrees(chart.GetSiderealPositions().Get(kAscendant).longitude) *
                                    9.0 / 30.0)) % 12;
    for (int house = 1; house <= 12; ++house) {
        SCOPED_TRACE(house);
        // House 1 gives 0 and 0, house 4 gives 3 and 9, house 12 gives 11 and 1.
        const int same = house - 1;
        const int opposite = (13 - house) % 12;
        const auto cuspSign = [&](const HouseCuspTable& cusps, int index) {
            return std::to_string(SignOfDegrees(Degrees(cusps.Get(index).longitude)));
        };
        // Fixed and movable pairs read the sidereal and tropical cusps; the navamsa pair counts
        // from the ascendant's navamsa, not from any cusp.
        const std::string expected =
            cuspSign(chart.GetSiderealCusps(), same) + " " +
            cuspSign(chart.GetSiderealCusps(), opposite) + " " +
            cuspSign(chart.GetTropicalCusps(), same) + " " +
            cuspSign(chart.GetTropicalCusps(), opposite) + " " +
            std::to_string((ascendantNavamsa + same) % 12) + " " +
            std::to_string((ascendantNavamsa + opposite) % 12);
        const std::string h = std::to_string(house);
        EXPECT_EQ(Eval("list [SignOfHouse " + h + " -fix -shsd -rasi] [SignOfHouse " + h +
                       " -shod -rasi -fix] [SignOfHouse " + h + " -mov -shsd -rasi] [SignOfHouse " +
                       h + " -rasi -mov -shod] [SignOfHouse " + h + " -fix -shsd -nav] [SignOfHouse " +
                       h + " -nav -shod -fix]")
                      .result,
                  expected);
    }
    // House 1 is the ascendant in both numberings; house 4 the lower midheaven in the same
    // direction, the midheaven in the opposite one.
    EXPECT_EQ(Eval("expr {[SignOfHouse 1 -mov -shsd -rasi] == [SignOfHouse 1 -mov -shod -rasi]}")
                  .result,
              "1");
    // The -shod and -shsd numberings of house 4 must match the midheaven's and lower midheaven's
    // tropical cusp signs.
    EXPECT_EQ(Eval("list [SignOfHouse 4 -mov -shod -rasi] [SignOfHouse 4 -mov -shsd -rasi]").result,
              std::to_string(SignOfDegrees(Degrees(chart.GetTropicalCusps().Get(kMidheavenCusp).longitude))) +
                  " " +
                  std::to_string(SignOfDegrees(
                      Degrees(chart.GetTropicalCusps().Get(kLowerMidheavenCusp).longitude))));
}

TEST_F(SignCommandsTest, AMissingSignIsMinusOneOrAQuestionMark) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    HoroscopeRecord& chart = *context->CurrentChart();
    VargaTable vargas = chart.GetVargas();
    // Every varga sign of Mars, addressed as body 4 below, is made missing, so the fixed commands
    // and both FixSubOfPlanet kinds have nothing to answer.
    for (int kind = 0; kind < kVargaKindCount; ++kind) vargas.Set(kind, kMars, kNoSign);
    chart.SetVargas(vargas);
    BodyPositionTable tropical = chart.GetTropicalPositions();
    BodyPosition position = tropical.Get(kMercury);
    // Mercury, body 2 below, loses its tropical longitude altogether.
    position.longitude.MakeUndefined();
    tropical.Set(kMercury, position);
    position = tropical.Get(kVenus);
    // Venus, body 3, keeps a longitude of exactly 360, which exists but lies outside [0, 360).
    position.longitude = AngleValue(360.0, AngleUnit::Degrees);
    tropical.Set(kVenus, position);
    chart.SetTropicalPositions(tropical);
    HouseCuspTable cusps = chart.GetSiderealCusps();
    // Cusp 4 is house 5 in the -shsd numbering, the one asked for below.
    cusps.Set(4, CuspEntry());
    chart.SetSiderealCusps(cusps);

    // Missing and out-of-range signs all answer -1 without an error, and the names answer "?".
    EXPECT_EQ(Eval("list [FixSignOccupiedByPlanet 4] [SignOfPlanet 4 -fix -rasi] "
                   "[SignOfPlanet 4 -fix -nav] [FixSubOfPlanet 0 4] [FixSubOfPlanet 12 4] "
                   "[MovSignOccupiedByPlanet 2] [MovSignOccupiedByPlanet 3] "
                   "[SignOfPlanet 3 -mov -rasi] [SignOfHouse 5 -fix -shsd -rasi]")
                  .result,
              "-1 -1 -1 ? ? -1 -1 -1 -1");
    // The one case that fails: a body with no movable longitude asked through SignOfPlanet -mov,
    // where MovSignOccupiedByPlanet answered -1.
    const testing::ScriptOutcome got = Eval("SignOfPlanet 2 -mov -rasi");
    EXPECT_EQ(got.code, TCL_ERROR);
    EXPECT_EQ(got.result, "***Error*** SignOfPlanet : cannot get movable longitude of planet");
}

}  // namespace
}  // namespace kv
