/*
 * Drives the position commands through a Tcl interpreter and checks them against the current
 * chart's own tables. PositionCommandsTest adds Result, which expects TCL_OK without stopping the
 * test and returns the result text, and Number, which parses that text with std::stod. The tests
 * cover the error texts in the order the checks run, every reader against each body's table
 * entries, the one-table effect of SetLongOfPlanet and undefined longitudes.
 * ReferencePositionsTest then loads the series ephemeris and compares Sun and Moon with a
 * committed reference file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "scripting/script_test_support.h"

namespace kv {
namespace {

using testing::ScriptOutcome;

class PositionCommandsTest : public testing::ChartScriptTest {
  protected:
    std::string Result(const std::string& script) {
        const ScriptOutcome got = Eval(script);
        // A failed script is reported but its text is still returned, so Number may then throw
        // std::invalid_argument from std::stod on an error message.
        EXPECT_EQ(got.code, TCL_OK) << script << ": " << got.result;
        return got.result;
    }
    double Number(const std::string& script) { return std::stod(Result(script)); }
};

TEST_F(PositionCommandsTest, ChecksGiveTheirTextsInOrder) {
    constexpr char kNoChart[] = "***Error*** No horoscope avalaible ";
    // Without a current chart the chart check comes first, so even a missing number or a bad
    // switch gives this text.
    ExpectErrors({
        {"FixLongOfPlanet", kNoChart},
        {"SetLongOfPlanet 0 1 -mov", kNoChart},
        {"HelioLat", kNoChart},
        {"AzimuthElevationOfPlanet 0 -x", kNoChart},
    });
    const std::string kLong = "***Error***\"LongOfPlanet\": ";
    const std::string kLat = "***Error***\"LatOfPlanet\": ";
    const std::string kHelioLong = "***Error***\"HelioLong\": ";
    const std::string kHelioLat = "***Error***\"HelioLat\": ";
    const std::string kSet = "***Error***\"SetLongOfPlanet\": ";
    const std::string kAzimuthUsage =
        "***Error*** Usage: AzimuthElevationOfPlanet nplanet [-elevation | -azimuth]";
    // With a chart, these cases get past that check and show the count, number, range and switch
    // errors. Each expected text belongs to the first check its script fails.
    ExpectErrorsOnChart({
        {"FixLongOfPlanet", "***Error*** Usage: FixLongOfPlanet nPlanet "},
        {"FixLongOfPlanet x", "***Error*** : argument must by a number "},
        {"FixLongOfPlanet 18", "***Error*** : bad number of planet "},
        {"MovLongOfPlanet 1 -mov", "***Error*** Usage: MovLongOfPlanet nPlanet "},
        {"MovLongOfPlanet x", "***Error*** : argument must by a number "},
        {"MovLongOfPlanet -1", "***Error*** : bad number of planet "},
        {"PlanetIsRetro", "***Error*** Usage: PlanetIsRetro nPlanet "},
        {"PlanetIsRetro x", "***Error*** : first argument must by a number "},
        {"PlanetIsRetro 18", "***Error*** : bad number of planet "},

        // The switch is required although the usage text shows it as optional.
        {"LongOfPlanet", "***Error*** Usage: LongOfPlanet nPlanet [-mov] "},
        {"LongOfPlanet 0 -mov -fix", "***Error*** Usage: LongOfPlanet nPlanet [-mov] "},
        {"LongOfPlanet x -mov", "***Error*** LongOfPlanet: argument must by a number "},
        {"LongOfPlanet 18 -mov", "***Error*** LongOfPlanet: bad number of planet "},
        {"LongOfPlanet 0 -Mov", kLong + "bad argument -Mov"},
        {"LongOfPlanet 0", kLong + "-mov or -fix must be specified."},
        {"LongOfPlanet 0 {}", kLong + "-mov or -fix must be specified."},
        {"LatOfPlanet 0 -mov -mov", "***Error*** Usage: LatOfPlanet nPlanet {-mov|-fix} "},
        {"LatOfPlanet x", "***Error*** : LatOfPlanet first argument must by a number "},
        {"LatOfPlanet 18", "***Error*** : LatOfPlanet bad number of planet "},
        {"LatOfPlanet 0 -rasi", kLat + "bad argument -rasi"},
        {"LatOfPlanet 0", kLat + "-mov or -fix must be specified."},

        {"HelioLong", "***Error*** Usage: HelioLong nPlanet {-mov|-fix} "},
        {"HelioLong x -mov", "*** Error HelioLong *** first argument must by a number "},
        {"HelioLong 18 -mov", "*** Error HelioLong *** bad number of planet "},
        {"HelioLong -1 -mov", "*** Error HelioLong *** bad number of planet "},
        {"HelioLong 0 -mov", "*** Error HelioLong *** bad planet number "},
        {"HelioLong 1 -mov", "*** Error HelioLong *** bad planet number "},
        {"HelioLong 7", "*** Error HelioLong *** bad planet number "},
        {"HelioLong 10 -fix", "*** Error HelioLong *** bad planet number "},
        {"HelioLong 14 -fix", "*** Error HelioLong *** bad planet number "},
        {"HelioLong 13 -nav", kHelioLong + "bad argument -nav"},
        {"HelioLong 13", kHelioLong + "-mov or -fix must be specified."},
        {"HelioLat 2 -mov -fix", "***Error*** Usage: HelioLat nPlanet -mov|fix "},
        {"HelioLat x", "*** Error HelioLat *** first argument must by a number "},
        {"HelioLat 18 -mov", "*** Error HelioLat *** bad number of planet "},
        {"HelioLat 9 -mov", "***Error*** : HelioLat bad number of planet "},
        {"HelioLat 17 -mov", "***Error*** : HelioLat bad number of planet "},
        {"HelioLat 6 fix", kHelioLat + "bad argument fix"},
        {"HelioLat 6", kHelioLat + "-mov or -fix must be specified."},

        {"SetLongOfPlanet 0", "***Error*** Usage: SetLongOfPlanet nPlanet degrees_longitude [-mov] "},
        {"SetLongOfPlanet 0 1 -mov -fix",
         "***Error*** Usage: SetLongOfPlanet nPlanet degrees_longitude [-mov] "},
        {"SetLongOfPlanet x 1", "***Error*** SetLongOfPlanet: first argument must by a number "},
        {"SetLongOfPlanet 18 1", "***Error*** SetLongOfPlanet: bad number of planet "},
        {"SetLongOfPlanet 0 x -mov", "***Error*** SetLongOfPlanet: secong argument must by a double "},
        {"SetLongOfPlanet 0 1 mov", kSet + "bad argument mov"},
        {"SetLongOfPlanet 0 100.5", kSet + "-mov or -fix must be specified."},

        {"AzimuthElevationOfPlanet", kAzimuthUsage},
        {"AzimuthElevationOfPlanet 0 -azimuth -elevation", kAzimuthUsage},
        // The switch is looked at before the number.
        {"AzimuthElevationOfPlanet x -height",
         "***Error AzimuthElevationOfPlanet*** if present, second argument must be -azimuth or "
         "-elevation"},
        {"AzimuthElevationOfPlanet x", "***Error AzimuthElevationOfPlanet*** first argument must by a number "},
        {"AzimuthElevationOfPlanet 18 -azimuth", "***Error AzimuthElevationOfPlanet*** : bad number of planet "},
    });
}

TEST_F(PositionCommandsTest, ReadersGiveTheChartsTables) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    // The commands and the expectations read the same record, so any difference lies in the
    // commands and not in the computation.
    const HoroscopeRecord& chart = *context->CurrentChart();
    // Every body from 0 to kBodyTableSize - 1 is checked with every reader.
    for (int body = 0; body < kBodyTableSize; ++body) {
        SCOPED_TRACE(body);
        const std::string b = std::to_string(body);
        const BodyPosition tropical = chart.GetTropicalPositions().Get(body);
        const BodyPosition sidereal = chart.GetSiderealPositions().Get(body);
        // Tcl's text of a double reads back as the same double.
        EXPECT_EQ(Number("MovLongOfPlanet " + b), tropical.longitude.GetDegrees());
        EXPECT_EQ(Number("LongOfPlanet " + b + " -mov"), tropical.longitude.GetDegrees());
        EXPECT_EQ(Number("FixLongOfPlanet " + b), sidereal.longitude.GetDegrees());
        EXPECT_EQ(Number("LongOfPlanet " + b + " -fix"), sidereal.longitude.GetDegrees());
        EXPECT_EQ(Number("LatOfPlanet " + b + " -mov"), tropical.latitude.GetDegrees());
        EXPECT_EQ(Number("LatOfPlanet " + b + " -fix"), sidereal.latitude.GetDegrees());
        EXPECT_EQ(Result("PlanetIsRetro " + b), tropical.IsRetrograde() ? "1" : "0");
        const HorizontalEntry horizon = chart.GetHorizontalTable().Get(body);
        // With no switch, AzimuthElevationOfPlanet returns the altitude, the same as -elevation.
        EXPECT_EQ(Number("AzimuthElevationOfPlanet " + b), horizon.altitude.GetDegrees());
        EXPECT_EQ(Number("AzimuthElevationOfPlanet " + b + " -elevation"),
                  horizon.altitude.GetDegrees());
        const double azimuth = Number("AzimuthElevationOfPlanet " + b + " -azimuth");
        // The expectation is the hours times 15, so 6 hours would be 90 degrees. EXPECT_DOUBLE_EQ
        // allows for rounding between the two routes, where the other readers compare exactly.
        EXPECT_DOUBLE_EQ(azimuth, horizon.azimuth.GetHours() * 15);
        EXPECT_TRUE(azimuth >= 0 && azimuth < 360) << azimuth;
    }
    // These are both ends of both heliocentric ranges. The longitude with -mov is checked against
    // the table of date, and the latitude with -fix against the referred table.
    for (int body : {kMercury, kSaturn, kUranus, kPluto}) {
        SCOPED_TRACE(body);
        const std::string b = std::to_string(body);
        EXPECT_EQ(Number("HelioLong " + b + " -mov"),
                  chart.GetHeliocentricOfDate().Get(body).longitude.GetDegrees());
        EXPECT_EQ(Number("HelioLat " + b + " -fix"),
                  chart.GetHeliocentricReferred().Get(body).latitude.GetDegrees());
    }
    // Pluto's heliocentric longitude of date is expected within one turn, from 0 up to 360.
    const double pluto = Number("HelioLong 13 -mov");
    EXPECT_TRUE(pluto >= 0 && pluto < 360) << pluto;
}

// Only the changed table sees a set longitude: nothing is recomputed.
TEST_F(PositionCommandsTest, SetLongOfPlanetChangesOneTableOnly) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    // This is one snapshot of body 0's tropical longitude, sidereal sign, elevation and sidereal
    // latitude, used to show that none of them moves.
    const std::string before =
        Result("list [MovLongOfPlanet 0] [FixSignOccupiedByPlanet 0] [AzimuthElevationOfPlanet 0] "
               "[LatOfPlanet 0 -fix]");
    EXPECT_EQ(Result("SetLongOfPlanet 0 100.5 -fix"), "1");
    // Tcl writes the stored double back as 100.5, the value that was set.
    EXPECT_EQ(Result("FixLongOfPlanet 0"), "100.5");
    EXPECT_EQ(Result("list [MovLongOfPlanet 0] [FixSignOccupiedByPlanet 0] "
                     "[AzimuthElevationOfPlanet 0] [LatOfPlanet 0 -fix]"),
              before);
    // The house commands read the sidereal table.
    EXPECT_EQ(Result("HouseOccupiedByPlanet 0"), Result("HouseOfPoint 100.5 -fix -rasi -shsd"));

    EXPECT_EQ(Result("SetLongOfPlanet 1 200 -mov"), "1");
    // Tcl prints a whole double as 200.0. The sign 6 is 200 / 30 = 6.67 cut to a whole number,
    // read from the changed tropical table.
    EXPECT_EQ(Result("list [MovLongOfPlanet 1] [LongOfPlanet 1 -mov] [SignOfPlanet 1 -mov -rasi]"),
              "200.0 200.0 6");
    // A failed call changes nothing.
    EXPECT_EQ(Eval("SetLongOfPlanet 1 300").code, TCL_ERROR);
    EXPECT_EQ(Result("MovLongOfPlanet 1"), "200.0");
}

TEST_F(PositionCommandsTest, UndefinedLongitudes) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    // This is a mutable reference to the run's chart, so the test can plant an undefined longitude
    // directly.
    HoroscopeRecord& chart = *context->CurrentChart();
    // Mars gets an undefined longitude in both tables. Each table is copied, changed and written
    // back as SetLongOfPlanet does, and the scripts below call it body 4.
    for (bool sidereal : {false, true}) {
        BodyPositionTable table = sidereal ? chart.GetSiderealPositions() : chart.GetTropicalPositions();
        BodyPosition entry = table.Get(kMars);
        entry.longitude.MakeUndefined();
        table.Set(kMars, entry);
        if (sidereal)
            chart.SetSiderealPositions(table);
        else
            chart.SetTropicalPositions(table);
    }
    // FixLongOfPlanet has no undefined check, so the infinity itself comes back, written as Inf.
    EXPECT_EQ(Result("list [FixLongOfPlanet 4]"), "Inf");
    // The readers that compare with kUndefined fail with their own texts. For LongOfPlanet this
    // holds with both tables.
    const struct {
        const char* script;
        const char* message;
    } kFailures[] = {
        {"MovLongOfPlanet 4", "***Error***  MovLongOfPlanet: connot find longitude of planet "},
        {"LongOfPlanet 4 -mov", "***Error*** LongOfPlanet: cannot find longitude of planet "},
        {"LongOfPlanet 4 -fix", "***Error*** LongOfPlanet: cannot find longitude of planet "},
    };
    for (const auto& f : kFailures) {
        SCOPED_TRACE(f.script);
        const ScriptOutcome got = Eval(f.script);
        EXPECT_EQ(got.code, TCL_ERROR);
        EXPECT_EQ(got.result, f.message);
    }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Charts computed with quiralt against the Sun and Moon of ERFA
// (testdata/make_positions_reference.py).
class ReferencePositionsTest : public PositionCommandsTest {
  protected:
    // This runs after the base fixture's setup. The series module is loaded from the build folder,
    // and the application options are switched to it so that runs started later in the test copy
    // that choice into their context.
    void SetUp() override {
        PositionCommandsTest::SetUp();
        UnloadEphemerisModule();
        EphemerisSettings module;
        module.SetModuleKind(EphemerisModuleKind::Series);
        // This receives the loader's error text; the assertion checks only the returned flag.
        char16_t error[kModuleErrorUnits] = {};
        ASSERT_TRUE(LoadEphemerisModuleFrom(TextString::FromUtf8(KV_BIN_DIR), module, error));
        applicationOptions->ephemeris.SetModuleKind(EphemerisModuleKind::Series);
    }
};

// Gives the smallest distance around the circle, from 0 to 180. For 359.9 and 0.1 the difference
// 359.8 leaves the remainder -0.2, so the result is 0.2.
double DegreesApart(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

TEST_F(ReferencePositionsTest, SunAndMoonAgreeWithErfa) {
    // Holds the ComputeHoroscope arguments of each reference chart, keyed by the first field of a
    // line of the reference file.
    const std::map<std::string, std::string> kCharts = {
        {"paris", "-datehourUT 2000-01-01 12:00:00 -place_longitude 2d21' E "
                  "-place_latitude 48d51' N"},
        {"new_york", "-datehourUT 1987-06-15 08:30:00 -place_longitude 74d W "
                     "-place_latitude 40d42' N"},
        {"sydney", "-datehourUT 2024-03-20 03:06:00 -place_longitude 151d12' E "
                   "-place_latitude 33d51' S"},
    };
    // A missing file gives no lines, so no chart is checked and the count at the end fails.
    std::ifstream in(KV_TESTDATA_DIR "/positions_reference.txt");
    int charts = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        // Each line has eight values: longitude, latitude, azimuth and elevation for each of two
        // bodies.
        double ref[8];
        fields >> name;
        for (double& x : ref) fields >> x;
        SCOPED_TRACE(name);
        // A fresh run for each line, so each chart is computed in its own context.
        StartRun();
        // at throws for a name the map lacks, which ends the test.
        ASSERT_EQ(Eval("ComputeHoroscope " + kCharts.at(name) + " -name Test").code, TCL_OK);
        ++charts;
        for (int body : {kSun, kMoon}) {
            SCOPED_TRACE(body);
            // There are four values per body at ref + 4 * body, so only bodies 0 and 1 fit the
            // eight fields.
            const double* r = ref + 4 * body;
            const std::string b = std::to_string(body);
            constexpr double kArcMinute = 1.0 / 60;
            // Longitudes and azimuths wrap at 360, so they go through DegreesApart; latitudes and
            // elevations are plain differences. Ecliptic values must agree within an arcminute and
            // horizon values within 0.1 degree.
            EXPECT_LT(DegreesApart(Number("MovLongOfPlanet " + b), r[0]), kArcMinute);
            EXPECT_LT(std::fabs(Number("LatOfPlanet " + b + " -mov") - r[1]), kArcMinute);
            EXPECT_LT(DegreesApart(Number("AzimuthElevationOfPlanet " + b + " -azimuth"), r[2]),
                      0.1);
            EXPECT_LT(std::fabs(Number("AzimuthElevationOfPlanet " + b) - r[3]), 0.1);
        }
    }
    // All three charts of the map must have been found in the file.
    EXPECT_EQ(charts, 3);
}

}  // namespace
}  // namespace kv
