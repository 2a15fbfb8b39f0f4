/*
 * Runs the lord commands as Tcl scripts on the ChartScriptTest fixture. One test pins each error
 * text and the order in which the checks fire, with and without a chart. One pins LordOfSign's
 * ruler table by number and by name. One checks on a computed chart that every lord command equals
 * LordOfSign applied to the sign the matching sign command returns. The last removes signs from
 * the chart and expects -1, or an error when a movable longitude cannot be had.
 */
#include <gtest/gtest.h>

#include <string>

#include "scripting/script_test_support.h"

namespace kv {
namespace {

using testing::ScriptOutcome;

class LordCommandsTest : public testing::ChartScriptTest {
  protected:
    // Records a failure when the script does not return TCL_OK but still returns the text, so the
    // comparison that follows shows what came back.
    std::string Result(const std::string& script) {
        const ScriptOutcome got = Eval(script);
        EXPECT_EQ(got.code, TCL_OK) << script << ": " << got.result;
        return got.result;
    }
};

TEST_F(LordCommandsTest, ChecksGiveTheirTextsInOrder) {
    // Without a chart, every command except LordOfSign gives this text first, whatever words
    // follow.
    constexpr char kNoChart[] = "***Error*** No horoscope avalaible ";
    ExpectErrors({
        {"FixLordOfHouse", kNoChart},
        {"MovLordOfHouse2 1 2", kNoChart},
        {"LordOfHouse", kNoChart},
        {"LordOfPlanet 0 -fix -rasi", kNoChart},
        // The only lord command without a chart still checks its words.
        {"LordOfSign", "***Error*** Usage: LordOfSign {signNum | signName} [-second]"},
    });
    const std::string kHouseUsage =
        "***Error*** Usage: LordOfHouse nHouse [-second] -fix|-mov -shod|-shsd -rasi|-nav ";
    const std::string kHouse = "***Error***\"LordOfHouse\": ";
    const std::string kPlanetUsage =
        "***Error*** Usage: LordOfPlanet nPlanet [{-second|third}] {-rasi|-nav} {-mov|-fix}";
    const std::string kPlanet = "***Error***\"LordOfPlanet\": ";
    // Each row pins the first check that fails. The order is word count, then the number, then its
    // range, then the switch names, then the switch rules in their listed order.
    ExpectErrorsOnChart({
        {"FixLordOfHouse", "***Error*** Usage: FixLordOfHouse nHouse "},
        {"FixLordOfHouse x", "***Error*** : argument must by a number "},
        {"FixLordOfHouse 0", "***Error*** : bad number of house "},
        {"FixLordOfHouse2 1 2", "***Error*** Usage: FixLordOfHouse2 nHouse "},
        {"FixLordOfHouse2 x", "***Error*** : first argument must by a number "},
        {"FixLordOfHouse2 13", "***Error*** : bad number of house "},
        {"MovLordOfHouse", "***Error*** Usage: MovLordOfHouse nHouse "},
        {"MovLordOfHouse x", "***Error*** : argument must by a number "},
        {"MovLordOfHouse -1", "***Error*** : bad number of house "},
        {"MovLordOfHouse2", "***Error*** Usage: MovLordOfHouse2 nHouse "},
        {"MovLordOfHouse2 1.5", "***Error*** : first argument must by a number "},
        {"MovLordOfHouse2 13", "***Error*** : bad number of house "},

        {"LordOfHouse", kHouseUsage},
        {"LordOfHouse 1 -second -fix -shsd -rasi -rasi", kHouseUsage},
        {"LordOfHouse x -fix", "***Error*** LordOfHouse: first argument must by a number "},
        {"LordOfHouse 0", "***Error*** LordOfHouse: bad number of house "},
        {"LordOfHouse 13 -fix", "***Error*** LordOfHouse: bad number of house "},
        {"LordOfHouse 1 -fix -shsd -rasi -Second", kHouse + "bad argument -Second"},
        {"LordOfHouse 1 -shsd -rasi", kHouse + "-mov or -fix must be specified."},
        {"LordOfHouse 1 -fix -shsd {}", kHouse + "-rasi or -nav must be specified."},
        {"LordOfHouse 1 -fix -rasi", kHouse + "-shsd or -shod must be specified."},
        {"LordOfHouse 1 -fix -mov -rasi -shsd", kHouse + "-mov and -fix cannot be both specified."},
        {"LordOfHouse 1 -fix -nav -rasi -shsd", kHouse + "-rasi and -nav cannot be both specified."},
        {"LordOfHouse 1 -fix -rasi -shod -shsd", kHouse + "-shsd and -shod cannot be both specified."},
        // Without the numbering the missing switch is reported first.
        {"LordOfHouse 1 -mov -nav", kHouse + "-shsd or -shod must be specified."},
        {"LordOfHouse 1 -mov -nav -shsd", kHouse + "-nav and -mov not supported."},
        // Two ranks and the three choices make seven words: refused by the count first.
        {"LordOfHouse 1 -fix -shsd -rasi -first -second", kHouseUsage},

        {"LordOfSign 1 -second -third", "***Error*** Usage: LordOfSign {signNum | signName} [-second]"},
        {"LordOfSign Capricorn", "***Error*** LordOfSign: bad number or name of sign"},
        {"LordOfSign aries", "***Error*** LordOfSign: bad number or name of sign"},
        {"LordOfSign 12", "***Error*** LordOfSign: bad number or name of sign"},
        {"LordOfSign -1 -second", "***Error*** LordOfSign: bad number or name of sign"},
        {"LordOfSign Leo second", "***Error***\"LordOfSign\": bad argument second"},

        {"LordOfPlanet", kPlanetUsage},
        {"LordOfPlanet 0 -second -rasi -fix -fix", kPlanetUsage},
        {"LordOfPlanet x -fix -rasi", "***Error*** LordOfPlanet: first argument must by a number "},
        {"LordOfPlanet 18 -fix -rasi", "***Error*** LordOfPlanet: bad number of planet"},
        {"LordOfPlanet -1", "***Error*** LordOfPlanet: bad number of planet"},
        {"LordOfPlanet 0 -fix -rasi -shsd", kPlanet + "bad argument -shsd"},
        {"LordOfPlanet 0 -rasi", kPlanet + "-mov or -fix must be specified."},
        {"LordOfPlanet 0 {} -fix", kPlanet + "-rasi or -nav must be specified."},
        {"LordOfPlanet 0 -mov -fix -rasi", kPlanet + "-mov and -fix cannot be both specified."},
        {"LordOfPlanet 0 -fix -nav -rasi", kPlanet + "-rasi and -nav cannot be both specified."},
        {"LordOfPlanet 0 -mov -nav", kPlanet + "-nav and -mov not supported."},
        {"LordOfPlanet 0 -fix -rasi -second -third", kPlanetUsage},
    });
}

// The rulers of each sign by rank, by number and by name, without a chart.
TEST_F(LordCommandsTest, LordOfSignGivesTheRulerTable) {
    // Expected first, second and third ruler for each sign, listed in sign order so the row index
    // is the sign number. -1 marks a rank the sign lacks.
    const struct {
        const char* name;
        int first, second, third;
    } kRulers[] = {
        {"Aries", 4, 13, -1},      {"Taurus", 3, -1, -1},      {"Gemini", 2, -1, -1},
        {"Cancer", 1, -1, -1},     {"Leo", 0, 9, -1},          {"Virgo", 2, -1, -1},
        {"Libra", 3, -1, -1},      {"Scorpio", 4, 13, -1},     {"Sagittarius", 5, 12, -1},
        {"Capricornus", 6, 11, -1}, {"Aquarius", 6, 11, 10},   {"Pisces", 5, 12, -1},
    };
    // Each sign is checked twice, by number with no rank switch and by name with -first, and both
    // must give the same three ids.
    for (int sign = 0; sign < 12; ++sign) {
        const auto& r = kRulers[sign];
        SCOPED_TRACE(r.name);
        // The three ids print as a space-separated Tcl list, for example '0 9 -1' for the fifth
        // row.
        const std::string expected = std::to_string(r.first) + " " + std::to_string(r.second) +
                                     " " + std::to_string(r.third);
        const std::string n = std::to_string(sign);
        EXPECT_EQ(Result("list [LordOfSign " + n + "] [LordOfSign " + n + " -second] [LordOfSign " +
                         n + " -third]"),
                  expected);
        EXPECT_EQ(Result(std::string("list [LordOfSign ") + r.name + " -first] [LordOfSign " +
                         r.name + " -second] [LordOfSign " + r.name + " -third]"),
                  expected);
    }
    // An empty switch word adds no bit, so sign 4 gets its rank 0 ruler, which the table gives as
    // 0.
    EXPECT_EQ(Result("LordOfSign 4 {}"), "0");
}

TEST_F(LordCommandsTest, LordsAreTheRulersOfTheSignsTheChartGives) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    // The switches come in varied orders. -fix -rasi pairs with FixSignOccupiedByPlanet, -mov
    // -rasi with MovSignOccupiedByPlanet, and the other two with SignOfPlanet.
    for (int body = 0; body < kBodyTableSize; ++body) {
        SCOPED_TRACE(body);
        const std::string b = std::to_string(body);
        EXPECT_EQ(Result("list [LordOfPlanet " + b + " -fix -rasi] [LordOfPlanet " + b +
                         " -second -rasi -fix] [LordOfPlanet " + b + " -nav -fix -third] "
                         "[LordOfPlanet " + b + " -mov -rasi]"),
                  Result("list [LordOfSign [FixSignOccupiedByPlanet " + b + "]] [LordOfSign "
                         "[SignOfPlanet " + b + " -fix -rasi] -second] [LordOfSign [SignOfPlanet " +
                         b + " -fix -nav] -third] [LordOfSign [MovSignOccupiedByPlanet " + b + "]]"));
    }
    for (int house = 1; house <= 12; ++house) {
        SCOPED_TRACE(house);
        const std::string h = std::to_string(house);
        // Builds '[LordOfSign [SignOfHouse h switches] rank]'. An empty rank only leaves a
        // trailing space inside the brackets.
        const auto lordOfSign = [&](const std::string& switches, const std::string& rank) {
            return "[LordOfSign [SignOfHouse " + h + " " + switches + "] " + rank + "]";
        };
        // The plain names pair with -shsd and the '2' names with -shod, all on the rasi.
        EXPECT_EQ(Result("list [FixLordOfHouse " + h + "] [FixLordOfHouse2 " + h +
                         "] [MovLordOfHouse " + h + "] [MovLordOfHouse2 " + h + "]"),
                  Result("list " + lordOfSign("-fix -shsd -rasi", "") + " " +
                         lordOfSign("-fix -shod -rasi", "") + " " +
                         lordOfSign("-mov -shsd -rasi", "") + " " +
                         lordOfSign("-mov -shod -rasi", "")));
        // The last call has no rank and goes through the navamsa ascendant count, yet it must
        // match SignOfHouse -fix -shod -nav.
        EXPECT_EQ(Result("list [LordOfHouse " + h + " -fix -shsd -rasi -second] [LordOfHouse " + h +
                         " -mov -shod -rasi] [LordOfHouse " + h +
                         " -third -fix -shsd -nav] [LordOfHouse " + h + " -nav -shod -fix]"),
                  Result("list " + lordOfSign("-fix -shsd -rasi", "-second") + " " +
                         lordOfSign("-mov -shod -rasi", "") + " " +
                         lordOfSign("-fix -shsd -nav", "-third") + " " +
                         lordOfSign("-fix -shod -nav", "")));
    }
    // The ascendant and the descendant are the same cusps in both numberings.
    EXPECT_EQ(Result("list [expr {[FixLordOfHouse 1] == [FixLordOfHouse2 1]}] "
                     "[expr {[FixLordOfHouse 7] == [FixLordOfHouse2 7]}]"),
              "1 1");
}

TEST_F(LordCommandsTest, WithoutASignThereIsNoLord) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    HoroscopeRecord& chart = *context->CurrentChart();
    // A default cusp table leaves the movable house lords without a sign, as the first two results
    // show.
    chart.SetTropicalCusps(HouseCuspTable());
    // The tables are edited as local values and written back with their setters; without the Set
    // calls the chart would not change.
    VargaTable vargas = chart.GetVargas();
    vargas.Set(0, kMars, kNoSign);
    vargas.Set(4, kAscendant, kNoSign);
    chart.SetVargas(vargas);
    BodyPositionTable tropical = chart.GetTropicalPositions();
    BodyPosition venus = tropical.Get(kVenus);
    // An undefined tropical longitude leaves no movable sign. The last call expects LordOfPlanet
    // -mov to turn that into an error rather than -1.
    venus.longitude.MakeUndefined();
    tropical.Set(kVenus, venus);
    chart.SetTropicalPositions(tropical);

    EXPECT_EQ(Result("list [MovLordOfHouse 1] [LordOfHouse 3 -mov -shsd -rasi] "
                     "[LordOfPlanet 4 -fix -rasi] [LordOfHouse 2 -fix -shod -nav]"),
              "-1 -1 -1 -1");
    const ScriptOutcome got = Eval("LordOfPlanet 3 -mov -rasi");
    EXPECT_EQ(got.code, TCL_ERROR);
    EXPECT_EQ(got.result, "***Error*** LordOfPlanet : cannot get movable longitude of planet");
}

}  // namespace
}  // namespace kv
