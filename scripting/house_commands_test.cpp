/*
 * Tests the four house commands on a computed chart. It covers their error texts in checking
 * order, how cusps bound houses in both numberings and both zodiac frames, the agreement between
 * body and point lookups, navamsa whole-sign houses, and failure once cusps and the ascendant's
 * navamsa sign are cleared. Expected houses come from the chart's own data, read through the
 * context, or from the cusp commands in the same interpreter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "chart/vargas.h"
#include "scripting/script_test_support.h"

namespace kv {
namespace {

using testing::ScriptOutcome;

// The text a Tcl script needs to give back exactly this double.
std::string Exact(double value) {
    char text[40];
    // Seventeen significant digits let the script read back the same double. Fewer digits could
    // move a body lying near a cusp into a neighbouring house.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

class HouseCommandsTest : public testing::ChartScriptTest {
  protected:
    int NavamsaSign(int body) {
        double degrees = NAN;
        EXPECT_TRUE(
            context->CurrentChart()->GetSiderealPositions().Get(body).longitude.GetDegreesTo(&degrees));
        // A navamsa sign is floor(longitude * 9 / 30) mod 12. For example, 40 degrees gives 12,
        // which is sign 0.
        return static_cast<int>(std::floor(degrees * 9.0 / 30.0)) % 12;
    }
    std::string Result(const std::string& script) {
        const ScriptOutcome got = Eval(script);
        EXPECT_EQ(got.code, TCL_OK) << script << ": " << got.result;
        return got.result;
    }
};

TEST_F(HouseCommandsTest, ChecksGiveTheirTextsInOrder) {
    constexpr char kNoChart[] = "***Error*** No horoscope avalaible ";
    // No chart exists yet, so even wrong word counts give kNoChart. The chart is checked before
    // anything else.
    ExpectErrors({
        {"HouseOccupiedByPlanet", kNoChart},
        {"HouseOccupiedByPlanet2 x y z w", kNoChart},
        {"HouseOfPlanet", kNoChart},
        {"HouseOfPoint 0 -fix -rasi -shsd", kNoChart},
    });

    const std::string kUsage1 = "***Error*** Usage: HouseOccupiedByPlanet [-center] nplanet ";
    const std::string kUsage2 = "***Error*** Usage: HouseOccupiedByPlanet2 [-center] nplanet ";
    const std::string kPlanetUsage =
        "***Error*** Usage: HouseOfPlanet nplanet [-center] -shsd|-shod -rasi|-nav ";
    const std::string kPlanet = "***Error***\"HouseOfPlanet\": ";
    const std::string kPointUsage =
        "***Error*** Usage: HouseOfPoint point_longitude [-center] {-shsd|-shod} {-rasi|-nav} "
        "{-fix|-mov} ";
    const std::string kPoint = "***Error***\"HouseOfPoint\": ";
    // A chart is computed for these cases. The order of the cases follows the order of the checks
    // in each command.
    ExpectErrorsOnChart({
        {"HouseOccupiedByPlanet", kUsage1},
        {"HouseOccupiedByPlanet -centre 1", kUsage1},
        {"HouseOccupiedByPlanet 1 -center", kUsage1},
        {"HouseOccupiedByPlanet -center 1 2", kUsage1},
        {"HouseOccupiedByPlanet x", "***Error*** : must by a number "},
        {"HouseOccupiedByPlanet -center x", "***Error*** : must by a number "},
        {"HouseOccupiedByPlanet 7", "***Error*** : bad number of planet "},
        {"HouseOccupiedByPlanet 8", "***Error*** : bad number of planet "},
        {"HouseOccupiedByPlanet 18", "***Error*** : bad number of planet "},
        {"HouseOccupiedByPlanet -1", "***Error*** : bad number of planet "},
        {"HouseOccupiedByPlanet2", kUsage2},
        {"HouseOccupiedByPlanet2 {} 1", kUsage2},
        {"HouseOccupiedByPlanet2 -center 1.0", "***Error*** : must by a number "},
        {"HouseOccupiedByPlanet2 -center 7", "***Error*** : bad number of planet "},

        {"HouseOfPlanet", kPlanetUsage},
        {"HouseOfPlanet 0 -center -nocenter -shsd -rasi", kPlanetUsage},
        {"HouseOfPlanet x -shsd -rasi", "***Error*** HouseOfPlanet: first argument must by a number "},
        {"HouseOfPlanet 7 -shsd -rasi", "***Error*** HouseOfPlanet: bad number of planet "},
        {"HouseOfPlanet 8", "***Error*** HouseOfPlanet: bad number of planet "},
        {"HouseOfPlanet 18 -shsd -rasi", "***Error*** HouseOfPlanet: bad number of planet "},
        {"HouseOfPlanet -1 -shsd -rasi", "***Error*** HouseOfPlanet: bad number of planet "},
        {"HouseOfPlanet 0 -fix -shsd -rasi", kPlanet + "bad argument -fix"},
        {"HouseOfPlanet 0", kPlanet + "-rasi or -nav must be specified."},
        {"HouseOfPlanet 0 -rasi {}", kPlanet + "-shsd or -shod must be specified."},
        {"HouseOfPlanet 0 -rasi -nav -shsd", kPlanet + "-rasi and -nav cannot be both specified."},
        {"HouseOfPlanet 0 -rasi -shod -shsd", kPlanet + "-shsd and -shod cannot be both specified."},
        {"HouseOfPlanet 0 -center -shsd -nav", kPlanet + "-center and -nav cannot be both specified."},

        {"HouseOfPoint", kPointUsage},
        {"HouseOfPoint 0 -center -shsd -rasi -fix -fix", kPointUsage},
        {"HouseOfPoint x", "***Error*** HouseOfPoint: must by a number "},
        {"HouseOfPoint 0 -fix -rasi -shsd -Center", kPoint + "bad argument -Center"},
        {"HouseOfPoint 0", kPoint + "-mov or -fix must be specified."},
        {"HouseOfPoint 0 -fix -shsd", kPoint + "-rasi or -nav must be specified."},
        {"HouseOfPoint 0 -fix {} -rasi", kPoint + "-shsd or -shod must be specified."},
        // With -mov and -nav alone the missing numbering is reported first.
        {"HouseOfPoint 0 -mov -nav", kPoint + "-shsd or -shod must be specified."},
        {"HouseOfPoint 0 -mov -fix -rasi -shsd", kPoint + "-mov and -fix cannot be both specified."},
        {"HouseOfPoint 0 -fix -rasi -nav -shsd", kPoint + "-rasi and -nav cannot be both specified."},
        {"HouseOfPoint 0 -fix -rasi -shsd -shod", kPoint + "-shsd and -shod cannot be both specified."},
        // Both centring words and the three choices make seven words.
        {"HouseOfPoint 0 -fix -rasi -shsd -center -nocenter", kPointUsage},
        {"HouseOfPoint 0 -mov -nav -shsd", kPoint + "-nav and -mov not supported."},
        {"HouseOfPoint 0 -fix -nav -shsd -center", kPoint + "-center and -nav cannot be both specified."},
    });
}

// A longitude exactly on a house's cusp opens that house; just below it lies the house before.
// In the opposite numbering the houses run against the longitudes: the cusp of house n then
// closes house n and opens house n - 1. Centred houses hold their own cusp either way.
TEST_F(HouseCommandsTest, CuspsReadBackBoundTheirHouses) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    const struct {
        const char* cusp;
        const char* zodiac;
    } kFrames[] = {{"FixLongOfHouse", "-fix"}, {"MovLongOfHouse", "-mov"}};
    for (const auto& frame : kFrames) {
        for (int house = 1; house <= 12; ++house) {
            SCOPED_TRACE(std::string(frame.zodiac) + " house " + std::to_string(house));
            const std::string h = std::to_string(house);
            const std::string before = std::to_string(house == 1 ? 12 : house - 1);
            const std::string z = frame.zodiac;
            // The cusp is kept in a Tcl variable, so the following scripts use exactly the same
            // double text.
            Result(std::string("set c [") + frame.cusp + " " + h + "]");
            EXPECT_EQ(Result("HouseOfPoint $c -shsd -rasi " + z), h);
            // 1e-7 degree below the cusp falls in the house before. For house 1 that is 12.
            EXPECT_EQ(Result("HouseOfPoint [expr {$c - 1e-7}] " + z + " -rasi -shsd"), before);
            EXPECT_EQ(Result("HouseOfPoint $c -center -shsd -rasi " + z), h);
            EXPECT_EQ(Result("HouseOfPoint $c -nocenter -shsd -rasi " + z), h);
        }
    }
    for (int house = 1; house <= 12; ++house) {
        SCOPED_TRACE("-shod house " + std::to_string(house));
        const std::string h = std::to_string(house);
        // The cusps of the opposite numbering come from FixLongOfHouse2.
        Result("set c [FixLongOfHouse2 " + h + "]");
        EXPECT_EQ(Result("HouseOfPoint [expr {$c - 1e-7}] -shod -rasi -fix"), h);
        EXPECT_EQ(Result("HouseOfPoint $c -shod -rasi -fix"),
                  std::to_string(house == 1 ? 12 : house - 1));
        EXPECT_EQ(Result("HouseOfPoint $c -fix -rasi -shod -center"), h);
    }
    // Any longitude is folded into [0, 360).
    EXPECT_EQ(Result("HouseOfPoint 400 -fix -rasi -shsd"), Result("HouseOfPoint 40 -fix -rasi -shsd"));
    EXPECT_EQ(Result("HouseOfPoint -320 -mov -rasi -shod"), Result("HouseOfPoint 40 -mov -rasi -shod"));
}

TEST_F(HouseCommandsTest, BodiesLieInTheHousesOfTheirLongitudes) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    const HoroscopeRecord& chart = *context->CurrentChart();
    for (int body = 0; body < kBodyTableSize; ++body) {
        // The angles are skipped because the commands reject them.
        if (body == kAscendant || body == kMidheaven) continue;
        SCOPED_TRACE(body);
        double degrees = NAN;
        ASSERT_TRUE(chart.GetSiderealPositions().Get(body).longitude.GetDegreesTo(&degrees));
        const std::string b = std::to_string(body);
        const std::string l = Exact(degrees);
        EXPECT_EQ(Result("list [HouseOccupiedByPlanet " + b + "] [HouseOfPlanet " + b +
                         " -shsd -rasi] [HouseOfPlanet " + b + " {} -shsd -rasi]"),
                  Result("lrepeat 3 [HouseOfPoint " + l + " -fix -shsd -rasi]"));
        EXPECT_EQ(Result("list [HouseOccupiedByPlanet2 " + b + "] [HouseOfPlanet " + b +
                         " -nocenter -shod -rasi]"),
                  Result("lrepeat 2 [HouseOfPoint " + l + " -fix -shod -rasi]"));
        EXPECT_EQ(Result("list [HouseOccupiedByPlanet -center " + b + "] [HouseOfPlanet " + b +
                         " -center -shsd -rasi]"),
                  Result("lrepeat 2 [HouseOfPoint " + l + " -fix -shsd -rasi -center]"));
        EXPECT_EQ(Result("list [HouseOccupiedByPlanet2 -center " + b + "] [HouseOfPlanet " + b +
                         " -shod -center -rasi]"),
                  Result("lrepeat 2 [HouseOfPoint " + l + " -fix -shod -rasi -center]"));

        // Whole navamsa signs from the ascendant's: the same sign is house 1 either way, the
        // next one house 2, or 12 against the signs.
        const int k = (NavamsaSign(body) - NavamsaSign(kAscendant) + 12) % 12;
        EXPECT_EQ(Result("list [HouseOfPlanet " + b + " -shsd -nav] [HouseOfPlanet " + b +
                         " -nav -shod]"),
                  std::to_string(k + 1) + " " + std::to_string((12 - k) % 12 + 1));
    }
}

TEST_F(HouseCommandsTest, NavamsaHousesOfAPointCountItsOwnSign) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    const int ascendant = NavamsaSign(kAscendant);
    // -50 and 400 are folded first: Aquarius and Taurus.
    const struct {
        const char* longitude;
        int sign;
    } kPoints[] = {{"0", 0}, {"40", 1}, {"400", 1}, {"-50", 10}, {"359.5", 11}, {"185", 6}};
    for (const auto& p : kPoints) {
        SCOPED_TRACE(p.longitude);
        const int k = (p.sign - ascendant + 12) % 12;
        EXPECT_EQ(Result(std::string("list [HouseOfPoint ") + p.longitude +
                         " -fix -nav -shsd] [HouseOfPoint " + p.longitude + " -shod -nav -fix]"),
                  std::to_string(k + 1) + " " + std::to_string((12 - k) % 12 + 1));
    }
}

TEST_F(HouseCommandsTest, WithoutCuspsOrSignsNoHouseIsFound) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    HoroscopeRecord& chart = *context->CurrentChart();
    // Clearing the sidereal cusps and the ascendant's navamsa sign leaves neither the cusp lookup
    // nor the navamsa lookup anything to count from.
    chart.SetSiderealCusps(HouseCuspTable());
    VargaTable vargas = chart.GetVargas();
    vargas.Set(static_cast<int>(VargaKind::D9), kAscendant, kNoSign);
    chart.SetVargas(vargas);
    const struct {
        const char* script;
        const char* message;
    } kCases[] = {
        {"HouseOccupiedByPlanet 0", "***Error*** : can't find house "},
        {"HouseOccupiedByPlanet2 -center 0", "***Error*** : can't find house "},
        {"HouseOfPlanet 0 -shsd -rasi", "***Error*** HouseOfPlanet: can't find house "},
        {"HouseOfPlanet 0 -shsd -nav", "***Error*** HouseOfPlanet: can't find house "},
        {"HouseOfPoint 10 -fix -rasi -shsd", "***Error*** HouseOfPoint: can't find house "},
        {"HouseOfPoint 10 -fix -nav -shsd", "***Error*** HouseOfPoint: can't find house "},
        {"HouseOfPoint Inf -mov -rasi -shsd", "***Error*** HouseOfPoint: can't find house "},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.script);
        const ScriptOutcome got = Eval(c.script);
        EXPECT_EQ(got.code, TCL_ERROR);
        EXPECT_EQ(got.result, c.message);
    }
    // The tropical cusps are still there.
    EXPECT_EQ(Result("HouseOfPoint [MovLongOfHouse 3] -mov -rasi -shsd"), "3");
}

}  // namespace
}  // namespace kv
