#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "scripting/script_test_support.h"

namespace kv {
namespace {

using testing::ScriptOutcome;

class CuspCommandsTest : public testing::ChartScriptTest {
  protected:
    // The script's cusps of houses 1 to 12 read by the command words before the number.
    std::vector<double> Cusps(const std::string& command, const std::string& switches = "") {
        std::vector<double> cusps;
        for (int house = 1; house <= 12; ++house) {
            const ScriptOutcome got = Eval(command + " " + std::to_string(house) + switches);
            EXPECT_EQ(got.code, TCL_OK) << got.result;
            cusps.push_back(std::strtod(got.result.c_str(), nullptr));
        }
        return cusps;
    }
    // The chart's own cusps by house, in the same or the opposite numbering.
    static std::vector<double> TableCusps(const HouseCuspTable& table, bool opposite) {
        std::vector<double> cusps;
        for (int house = 1; house <= 12; ++house)
            cusps.push_back(table.Get(opposite ? (13 - house) % 12 : house - 1).longitude.GetDegrees());
        return cusps;
    }
};

TEST_F(CuspCommandsTest, ChecksGiveTheirTextsInOrder) {
    constexpr char kNoChart[] = "***Error*** No horoscope avalaible ";
    // TypeOfHouse reads no chart, yet asks for one before its words.
    ExpectErrors({
        {"FixLongOfHouse", kNoChart},
        {"FixLongOfHouse2 1 2", kNoChart},
        {"MovLongOfHouse x", kNoChart},
        {"LongOfHouse", kNoChart},
        {"TypeOfHouse", kNoChart},
        {"TypeOfHouse -bad", kNoChart},
    });
    const std::string kLongUsage =
        "***Error*** Usage: LongOfHouse nHouse -mov|-fix -shsd|-shod -rasi|-nav";
    const std::string kLong = "***Error***\"LongOfHouse\": ";
    ExpectErrorsOnChart({
        {"FixLongOfHouse", "***Error*** Usage: FixLongOfHouse nHouse "},
        {"FixLongOfHouse 1 -fix", "***Error*** Usage: FixLongOfHouse nHouse "},
        {"FixLongOfHouse x", "***Error*** : FixLongOfHouse argument must by a number "},
        {"FixLongOfHouse 0", "***Error*** : FixLongOfHouse bad number of house "},
        {"FixLongOfHouse 13", "***Error*** : FixLongOfHouse bad number of house "},
        {"FixLongOfHouse2", "***Error*** Usage: FixLongOfHouse2 nHouse "},
        {"FixLongOfHouse2 2.0", "***Error*** : FixLongOfHouse2 argument must by a number "},
        {"FixLongOfHouse2 -1", "***Error*** : FixLongOfHouse2 bad number of house "},
        {"MovLongOfHouse 1 1", "***Error*** Usage: MovLongOfHouse nHouse "},
        {"MovLongOfHouse x", "***Error*** : argument must by a number "},
        {"MovLongOfHouse 0", "***Error*** : bad number of house "},
        {"MovLongOfHouse 13", "***Error*** : bad number of house "},
        {"MovLongOfHouse -1", "***Error*** : bad number of house "},

        {"LongOfHouse", kLongUsage},
        {"LongOfHouse 1 -fix -shsd -rasi -rasi", kLongUsage},
        {"LongOfHouse x -fix", "***Error*** LongOfHouse: argument must by a number "},
        {"LongOfHouse 0 -fix", "***Error*** LongOfHouse:  bad number of house "},
        {"LongOfHouse 13", "***Error*** LongOfHouse:  bad number of house "},
        {"LongOfHouse 1 -fix -shsd -center", kLong + "bad argument -center"},
        {"LongOfHouse 1 -shsd -rasi", kLong + "-mov or -fix must be specified."},
        {"LongOfHouse 1 -fix -shsd", kLong + "-rasi or -nav must be specified."},
        {"LongOfHouse 1 -fix {} -rasi", kLong + "-shsd or -shod must be specified."},
        // Both of a pair and one of each other pair make six words: the word count refuses
        // them before the pair is looked at.
        {"LongOfHouse 1 -mov -fix -shsd -rasi", kLongUsage},
        {"LongOfHouse 1 -fix -nav -shsd -rasi", kLongUsage},
        {"LongOfHouse 1 -mov -shsd -nav", kLong + "-nav and -mov not supported."},
        {"LongOfHouse 1 -fix -shsd -nav",
         "***Error*** LongOfHouse:  cannot get the longitude of house for navamsa horoscope "},

        {"TypeOfHouse -Name", "***Error*** Usage: TypeOfHouse [-name] "},
        {"TypeOfHouse {}", "***Error*** Usage: TypeOfHouse [-name] "},
        {"TypeOfHouse -name -name", "***Error*** Usage: TypeOfHouse [-name] "},
    });
}

TEST_F(CuspCommandsTest, CuspsAreTheChartsInEitherNumbering) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    const HoroscopeRecord& chart = *context->CurrentChart();
    const auto sidereal = TableCusps(chart.GetSiderealCusps(), false);
    const auto siderealOpposite = TableCusps(chart.GetSiderealCusps(), true);
    const auto tropical = TableCusps(chart.GetTropicalCusps(), false);
    // Tcl's shortest text of a double reads back as the same double.
    EXPECT_EQ(Cusps("FixLongOfHouse"), sidereal);
    EXPECT_EQ(Cusps("LongOfHouse", " -fix -shsd -rasi"), sidereal);
    EXPECT_EQ(Cusps("FixLongOfHouse2"), siderealOpposite);
    EXPECT_EQ(Cusps("LongOfHouse", " -rasi -shod -fix"), siderealOpposite);
    EXPECT_EQ(Cusps("MovLongOfHouse"), tropical);
    EXPECT_EQ(Cusps("LongOfHouse", " -mov -shsd -rasi"), tropical);
    EXPECT_EQ(Cusps("LongOfHouse", " -mov -shod -rasi"),
              TableCusps(chart.GetTropicalCusps(), true));
    EXPECT_NE(sidereal, tropical);

    // House 1 is the ascendant in both numberings, the lower midheaven is house 4 or 10.
    EXPECT_EQ(Eval("list [expr {[FixLongOfHouse 1] == [FixLongOfHouse2 1]}] "
                   "[expr {[FixLongOfHouse 4] == [FixLongOfHouse2 10]}] "
                   "[expr {[FixLongOfHouse2 2] == [FixLongOfHouse 12]}]")
                  .result,
              "1 1 1");

    // An undefined cusp is infinity, not an error.
    HouseCuspTable cusps = chart.GetTropicalCusps();
    cusps.Set(5, CuspEntry());
    context->CurrentChart()->SetTropicalCusps(cusps);
    EXPECT_EQ(Eval("list [MovLongOfHouse 6] [LongOfHouse 8 -mov -shod -rasi]").result, "Inf Inf");
}

TEST_F(CuspCommandsTest, TypeOfHouseIsTheRunsSystem) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    const std::string before = Eval("list [MovLongOfHouse 2] [FixLongOfHouse 11]").result;
    const struct {
        const char* name;
        const char* type;
    } kSystems[] = {{"Campanus", "0 CAMPANUS"}, {"Alcabitus", "1 ALCABITUS"},
                    {"Abenragel", "2 ABENRAGEL"}, {"Regiomontanus", "3 REGIOMONTANUS"},
                    {"Hindu", "5 HINDU"}, {"ModusAequalis", "6 MODUSAEQUALIS"},
                    {"Placidus", "4 PLACIDUS"}};
    for (const auto& s : kSystems) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(Eval(std::string("SetHousesDomification ") + s.name +
                       "; list [TypeOfHouse] [TypeOfHouse -name]")
                      .result,
                  s.type);
    }
    // The current chart keeps the cusps of its own system.
    EXPECT_EQ(Eval("list [MovLongOfHouse 2] [FixLongOfHouse 11]").result, before);

    // The next chart is computed with Placidus: the cusps a chart of the same moment and place
    // gets from the house system set directly.
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    const HoroscopeRecord& made = *context->CurrentChart();
    std::unique_ptr<HoroscopeRecord> direct = HoroscopeRecord::Create();
    OptionsRecord options(*applicationOptions);
    options.astrology.houseSystem = static_cast<uint8_t>(HouseSystem::Placidus);
    ASSERT_TRUE(
        direct->SetDataAndCompute(made.GetInputs(), InitialDates::kReplace, options, {}, &threads));
    EXPECT_EQ(Cusps("MovLongOfHouse"), TableCusps(direct->GetTropicalCusps(), false));
    EXPECT_NE(Eval("list [MovLongOfHouse 2] [FixLongOfHouse 11]").result, before);

    // A system byte without a name gives an empty name.
    context->options->astrology.houseSystem = 7;
    EXPECT_EQ(Eval("list [TypeOfHouse] [TypeOfHouse -name]").result, "7 {}");
}

}  // namespace
}  // namespace kv
