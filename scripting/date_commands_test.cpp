/*
 * Tests the date and angle script commands against reference tables and against one another, by
 * evaluating scripts in a fixture that can also compute a chart. Each test reads rows from a
 * reference file, builds a script from the row's words and compares the result within a tolerance.
 * The Number and Text helpers record a failure for any code other than TCL_OK. Forms that read the
 * current chart are checked only after kComputeChart has run; before that they give the no-chart
 * message. A second namespace block checks that every row of the command table is registered in a
 * single run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/ephemeris_binding.h"
#include "scripting/command_table.h"
#include "scripting/reference_rows.h"
#include "scripting/script_test_support.h"

namespace kv {
namespace {

// The text a command gives when it needs the current chart and none has been computed. The error
// list expects it only for forms without words.
constexpr char kNoChart[] = "***Error*** No horoscope avalaible ";
// D2R 180 is compared to this exactly, so it is written to the full precision of a double.
constexpr double kPi = 3.141592653589793;

// Nine decimals keep a Julian day to 1e-9 day, about 86 microseconds, when the number is put back
// into a script.
std::string Fixed(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9f", x);
    return text;
}

class DateCommandsTest : public testing::ChartScriptTest {
  protected:
    // A failing code is recorded, but std::stod still runs. On a non-numeric result it throws, and
    // gtest then fails the whole test. "Inf" parses as infinity.
    double Number(const std::string& script) {
        const testing::ScriptOutcome got = Eval(script);
        EXPECT_EQ(got.code, TCL_OK) << script << ": " << got.result;
        return std::stod(got.result);
    }
    // For results that are compared as literal text or spliced into later scripts, such as the
    // date words from JD2UTDate.
    std::string Text(const std::string& script) {
        const testing::ScriptOutcome got = Eval(script);
        EXPECT_EQ(got.code, TCL_OK) << script << ": " << got.result;
        return got.result;
    }
};

// Several scripts break two rules at once, so the expected text shows which check comes first. For
// example, a longitudeA of 2*pi followed by a non-number latitudeA expects the longitudeA range
// error. Each argument's range is therefore checked before the next argument is parsed.
TEST_F(DateCommandsTest, ChecksGiveTheirTextsInOrder) {
    // Prefix shared by the PrimaryDirection messages. Each one ends in the failing argument's own
    // text.
    const std::string kPd = "*** Error *** PrimaryDirection: ";
    const std::string kOk = " 0.1 0 0.2 0 0.8 1 0.4 0.017";
    // No chart exists yet. "Ayanamsa 1" gives the usage text rather than kNoChart, so the word
    // count is checked before the chart. Comparisons are exact, so trailing spaces count:
    // "Ayanamsa 2451545 x" expects no trailing space.
    ExpectErrors({
        {"Ayanamsa 1", "***Error*** Usage: Ayanamsa [jd_et jd_zero_et] "},
        {"Ayanamsa", kNoChart},
        {"Ayanamsa x 2451545", "***Error*** Usage: Ayanamsa [jd_et jd_zero_et] "},
        {"Ayanamsa 2451545 x", "***Error*** Usage: Ayanamsa [jd_et jd_zero_et]"},
        {"Aya2JDET", "***Error*** Usage: Aya2JDET decimal_radians_ayanamsa_value [jd_zero_et] "},
        {"Aya2JDET x", "***Error*** Usage: Aya2JDET cannot get double from first parameter "},
        {"Aya2JDET 0 x", "***Error*** Usage: Aya2JDET cannot get double from second parameter "},
        {"Aya2JDET 3.2", "***Error*** Aya2JDET: cannot compute year from ayanamsa value "},
        {"ZeroJDET 1", "***Error*** Usage ZeroJDET "},
        {"DateUT2JD {2000-01-01 12:00:00}",
         "***Error*** Usage: DateUT2JD [-ET] MM/DD/YYYY HHhMM'SS\" "},
        {"DateUT2JD -et {2000-01-01 12:00:00}", "***Error*** DateUT2JD can't get date "},
        {"DateUT2JD 2000-13-01 12:00:00", "***Error*** DateUT2JD can't get date "},
        {"JD2UTDate 2451545", "***Error*** Usage: JD2UTDate jd_decimal_value -ET|-UT "},
        {"JD2UTDate x -ET", "*** Error JD2UTDate *** errror parsing jd first argument "},
        {"JD2UTDate 2451545 -TT", "*** Error JD2UTDate *** errror parsing second argument "},
        {"JD2UTDate 2451545 {}", "*** Error JD2UTDate *** errror parsing second argument "},
        {"D2R", "*** Error *** Usage: D2R number "},
        {"D2R x", "*** Error D2R *** cannot get double "},
        {"R2D 1 2", "*** Error *** Usage: R2D number "},
        {"R2D x", "*** Error R2D *** cannot get double "},
        {"EpsilonAngleEOD", kNoChart},
        {"EpsilonAngleEOD 2000-01-01 12:00:00", "*** Error *** EpsilonAngleEOD missing date "},
        {"EpsilonAngleEOD 2000-01-01 -date", "*** Error *** EpsilonAngleEOD date is not valid "},
        {"SiderealTime", kNoChart},
        {"SiderealTime {2000-01-01 12:00:00 -place_longitude 0 h 0 ' 0 \\\" E}",
         "*** Error *** Usage: SiderealTime [YYYY-MM-DD HH:MM:SS -place_longitude HHhMM'SS\" E/W] "},
        {"SiderealTime 2000-01-01 12:00:00 0 h",
         "*** Error *** SiderealTime cannot find -place_longitude option. "},
        {"SiderealTime 2000-01-01 12:00:00 -place_longitude east",
         "*** Error *** SiderealTime invalid argument after -place_longitude "},
        {"SiderealTime noon -place_longitude 0 h 0 ' 0 \\\" E",
         "*** Error *** SiderealTime cannot find date/hour from string "},
        {"MeanRASunSpeed 1", kNoChart},
        {"PrimaryDirection 1 2 3", "*** Error *** Usage: PrimaryDirection longitudeA_rads "
                                   "latitudeA_rads longitudeB_rads latitudeB_rads "
                                   "place_latitude_rads sidereal_time_rads epsilon_rads "
                                   "mean_sun_ra_speed_rads"},
        // Each argument's number check, then its range, in order.
        {"PrimaryDirection x 0 0.2 0 0.8 1 0.4 0.017", kPd + "cannot get double longitudeA "},
        {"PrimaryDirection 6.283185307179586 x 0.2 0 0.8 1 0.4 0.017",
         kPd + "longitudeA must by between [0, 2Pi[ "},
        {"PrimaryDirection -0.1 0 0.2 0 0.8 1 0.4 0.017",
         kPd + "longitudeA must by between [0, 2Pi[ "},
        {"PrimaryDirection 0.1 x 0.2 0 0.8 1 0.4 0.017", kPd + "cannot get double latitudeA "},
        {"PrimaryDirection 0.1 1.5707963267948966 0.2 0 0.8 1 0.4 0.017",
         kPd + "latitudeA must be between ]-pi/2, pi/2[ "},
        {"PrimaryDirection 0.1 0 x 0 0.8 1 0.4 0.017", kPd + "cannot get double longitudeB "},
        {"PrimaryDirection 0.1 0 6.283185307179586 0 0.8 1 0.4 0.017",
         kPd + "longitudeB must by between [0, 2Pi[ "},
        {"PrimaryDirection 0.1 0 0.2 x 0.8 1 0.4 0.017", kPd + "cannot get double latitudeB "},
        {"PrimaryDirection 0.1 0 0.2 -1.5707963267948966 0.8 1 0.4 0.017",
         kPd + "latitudeB must be between ]-pi/2, pi/2[ "},
        {"PrimaryDirection 0.1 0 0.2 0 x 1 0.4 0.017",
         kPd + "cannot get double place_latitude_rads "},
        {"PrimaryDirection 0.1 0 0.2 0 2 1 0.4 0.017",
         kPd + "place_latitude_rads must be between ]-pi/2, pi/2[ "},
        {"PrimaryDirection 0.1 0 0.2 0 0.8 x 0.4 0.017",
         kPd + "cannot get double sidereal_time_rads "},
        {"PrimaryDirection 0.1 0 0.2 0 0.8 6.283185307179586 0.4 0.017",
         kPd + "sidereal_time_rads must be between [0, 2Pi[ "},
        {"PrimaryDirection 0.1 0 0.2 0 0.8 1 x 0.017", kPd + "cannot get double epsilon_rads "},
        {"PrimaryDirection 0.1 0 0.2 0 0.8 1 0 0.017",
         kPd + "epsilon_rads must be as a mininum between ]0, Pi/2[ "},
        {"PrimaryDirection 0.1 0 0.2 0 0.8 1 0.4 x",
         kPd + "cannot get double mean_sun_ra_speed_rads "},
        // At 80 degrees north a body at 20 degrees of latitude never sets.
        {"PrimaryDirection 0.1 0 1.5 1.2 1.4 1 0.4 0.017",
         kPd + "error computing age of the direction "},
    });
}

// Gregorian dates against erfa.dtf2d, "JD" dates against the Julian-calendar day count; "-ET"
// adds Delta T, and JD2UTDate reads each Julian day back in either scale.
TEST_F(DateCommandsTest, JulianDaysMatchErfaAndReadBack) {
    // Rows of kind "date" hold the expected Julian day in column 1 and three words of date text in
    // columns 2 to 4. The last of these is the calendar word, as in "-134-02-03 12:00:00.00 JD".
    const auto rows = testing::ReadReferenceRows("scripting/testdata/date_reference.txt");
    int dates = 0;
    for (const auto& row : rows) {
        // The same file also holds obliquity rows, which are skipped here.
        if (row[0] != "date") continue;
        ++dates;
        // Single spaces, because the same text is also the exact output expected from JD2UTDate
        // -UT.
        const std::string text = row[2] + " " + row[3] + " " + row[4];
        SCOPED_TRACE(text);
        const double jd = Number("DateUT2JD " + text);
        // A tolerance of 1e-8 day is 0.864 milliseconds.
        EXPECT_NEAR(jd, std::stod(row[1]), 1e-8);
        DateTime date;
        // The DateTime is set from the UT day only to get Delta T there. If it cannot be set,
        // ASSERT ends the test.
        ASSERT_TRUE(date.SetFromJd(jd));
        const double jdTT = Number("DateUT2JD -ET {" + text + "}");
        // The -ET form must differ from the UT one by exactly Delta T at the UT day, to within
        // 1e-9 day.
        EXPECT_NEAR(jdTT - jd, date.DeltaT(jd), 1e-9);

        // The reference day read back in UT must give the row's words character for character.
        EXPECT_EQ(Text("JD2UTDate " + row[1] + " -UT"), text);
        // SetFromJdTT takes Delta T at the dynamical-time day: milliseconds off in antiquity.
        EXPECT_NEAR(Number("DateUT2JD {*}[JD2UTDate " + Fixed(jdTT) + " -eT]"), jd, 1e-6);
        // The same number read as dynamical time lies Delta T earlier.
        const double earlier = Number("DateUT2JD {*}[JD2UTDate " + row[1] + " -et]");
        // Reading the row's number as dynamical time and converting back to UT moves it earlier by
        // Delta T.
        EXPECT_NEAR(std::stod(row[1]) - earlier, date.DeltaT(jd), 1e-6);
    }
    // Twelve date rows are expected, so a misread or truncated file fails here rather than passing
    // with fewer checks.
    EXPECT_EQ(dates, 12);
    // Words are joined as concat joins them: trimmed, empty ones dropped, lists flattened.
    const double noon = Number("DateUT2JD 2000-01-01 12:00:00");
    // Exact equality holds because 2000-01-01 12:00:00 in the Gregorian calendar is JD 2451545.0,
    // which a double holds exactly.
    EXPECT_EQ(noon, 2451545.0);
    for (const char* words : {"{ 2000-01-01 } {\t12:00:00 }", "2000-01-01 {} 12:00:00",
                              "[list 2000-01-01] [list 12:00:00]", "2000-01-01 [list 12:00:00]"}) {
        // Each way of splitting, padding or listing the same words must give the bit-identical
        // day.
        EXPECT_EQ(Number(std::string("DateUT2JD ") + words), noon) << words;
    }
    // The default zero date is that first "JD" row, read as dynamical time.
    EXPECT_NEAR(Number("ZeroJDET"), Number("DateUT2JD -ET -134-02-03 12:00:00.00 JD"), 1e-9);
    // A day of 1e300 cannot become a date. The command still returns TCL_OK, with the text
    // "ERROR".
    EXPECT_EQ(Text("JD2UTDate 1e300 -UT"), "ERROR");
}

// The obliquity at the Julian day that DateUT2JD -ET gives for the same text: erfa.obl80.
TEST_F(DateCommandsTest, EpsilonMatchesErfaObl80) {
    // Obliquity rows hold a dynamical-time Julian day in column 1 and the obliquity in radians in
    // column 2.
    int rows = 0;
    for (const auto& row : testing::ReadReferenceRows("scripting/testdata/date_reference.txt")) {
        if (row[0] != "obliquity") continue;
        ++rows;
        SCOPED_TRACE(row[1]);
        const std::string text = Text("JD2UTDate " + row[1] + " -ET");
        // The day goes through date text and back. This checks that the rounding of the text stays
        // within 1e-6 day before the obliquity at that text is compared.
        EXPECT_NEAR(Number("DateUT2JD -ET " + text), std::stod(row[1]), 1e-6);
        // The words before -date are passed to show that only the text after -date is read.
        EXPECT_NEAR(Number("EpsilonAngleEOD ignored words -date " + text), std::stod(row[2]),
                    1e-12);
    }
    // Six obliquity rows are expected.
    EXPECT_EQ(rows, 6);
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    // With a chart, the form without words must match the explicit date 2000-01-01 12:00:00 to
    // within 1e-15 radian.
    EXPECT_NEAR(Number("EpsilonAngleEOD"), Number("EpsilonAngleEOD -date 2000-01-01 12:00:00"),
                1e-15);
}

// Greenwich mean sidereal time against erfa.gmst82 (the chart tests' tolerance), and a
// longitude of one hour east adds pi/12.
TEST_F(DateCommandsTest, SiderealTimeMatchesErfaGmst82) {
    // Each row holds a UT Julian day in column 0 and the reference GMST in radians in column 1. At
    // least 41 rows are required, so an empty file cannot pass.
    const auto rows = testing::ReadReferenceRows("chart/testdata/gmst82_reference.txt");
    ASSERT_GT(rows.size(), 40u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        const std::string date = Text("JD2UTDate " + row[0] + " -UT");
        // A longitude of zero east makes the local sidereal time equal to GMST itself.
        const double lst = Number("SiderealTime " + date + " -place_longitude 0 h 0 ' 0 \\\" E");
        EXPECT_GE(lst, 0.0);
        EXPECT_LT(lst, 2 * kPi);
        // std::remainder maps the difference into [-pi, pi], so a result just above 0 still
        // matches a reference just below 2*pi.
        double d = std::remainder(lst - std::stod(row[1]), 2 * kPi);
        EXPECT_NEAR(d, 0.0, 2e-8);
        const double east = Number("SiderealTime " + date + " -place_longitude 1 h 0 ' 0 \\\" E");
        // One hour of longitude is 15 degrees, which is pi/12 radians. The remainder again absorbs
        // any wrap past 2*pi.
        d = std::remainder(east - lst - kPi / 12, 2 * kPi);
        EXPECT_NEAR(d, 0.0, 1e-12);
    }
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    double stored;
    ASSERT_TRUE(context->CurrentChart()->GetSiderealTime().GetRadiansTo(&stored));
    // The form without words returns the sidereal time stored in the chart, with no recomputation
    // error.
    EXPECT_EQ(Number("SiderealTime"), stored);
    context->CurrentChart()->SetSiderealTime(AngleValue());
    // An empty AngleValue in the chart is printed as "Inf" rather than raising an error.
    EXPECT_EQ(Text("SiderealTime"), "Inf");
}

// Ayanamsa between two dynamical-time Julian days against erfa's precession (half an arc
// second, as the chart tests), and Aya2JDET inverting it.
TEST_F(DateCommandsTest, AyanamsaMatchesErfaAndAya2JdetInvertsIt) {
    // Each row holds a dynamical-time Julian day, a zero day and the reference ayanamsa in
    // degrees, in that order. More than 10 rows are required.
    const auto rows = testing::ReadReferenceRows("chart/testdata/ayanamsa_reference.txt");
    ASSERT_GT(rows.size(), 10u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0]);
        const std::string aya = Text("Ayanamsa " + row[0] + " " + row[1]);
        // The result in radians is converted to degrees. 0.5/3600 degree is half an arc second.
        EXPECT_NEAR(std::stod(aya) * 180 / kPi, std::stod(row[2]), 0.5 / 3600);
        // The ayanamsa text is passed back unchanged. Inverting it with the same zero day must
        // land within 0.1 day of the original day.
        EXPECT_NEAR(Number("Aya2JDET " + aya + " " + row[1]), std::stod(row[0]), 0.1);
    }
    // The two days are equal, so no precession has accumulated and the result is exactly zero.
    EXPECT_EQ(Number("Ayanamsa 2451545 2451545"), 0.0);
    EXPECT_NEAR(Number("Aya2JDET 0 2451545"), 2451545.0, 0.1);
    // Without a zero day, Aya2JDET uses the default zero date, the same one that ZeroJDET reports.
    EXPECT_NEAR(Number("Aya2JDET 0"), Number("ZeroJDET"), 0.1);
    // An unusable day gives "Inf" with TCL_OK, not an error.
    EXPECT_EQ(Text("Ayanamsa 1e300 2451545"), "Inf");

    // Without words: the chart's date against the run's zero date.
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    // The chart's date used by the no-word form must give the same double as this explicit text.
    EXPECT_EQ(Number("Ayanamsa"),
              Number("Ayanamsa [DateUT2JD -ET 2000-01-01 12:00:00] [ZeroJDET]"));
    ASSERT_EQ(Eval("SetZeroDateUT {2000-01-01 12:00:00.00 GD}").code, TCL_OK);
    // The zero date is moved to the chart's own date, so the two days coincide and the ayanamsa is
    // exactly zero.
    EXPECT_EQ(Number("Ayanamsa"), 0.0);
}

TEST_F(DateCommandsTest, AnglesAndDirections) {
    EXPECT_EQ(Number("D2R 180"), kPi);
    // The text shows that R2D prints 17 significant digits.
    EXPECT_EQ(Text("R2D 1"), "57.29577951308232");
    // Infinity passes through the conversion and is printed as "Inf".
    EXPECT_EQ(Text("D2R Inf"), "Inf");

    // The same point gives 0; a speed of 0 gives the arc in degrees, a positive one the arc
    // divided by the speed in degrees.
    EXPECT_EQ(Number("PrimaryDirection 1 0.1 1 0.1 0.8 2 0.409 0.0172"), 0.0);
    const double arc = Number("PrimaryDirection 1 0.1 1.3 0 0.8 2 0.409 0");
    const double age = Number("PrimaryDirection 1 0.1 1.3 0 0.8 2 0.409 0.0172");
    EXPECT_GT(std::fabs(arc), 1.0);
    // The speed 0.0172 rad is about 0.9855 degree, so the age is the arc times about 1.015.
    EXPECT_NEAR(age, arc / (0.0172 * 180 / kPi), 1e-9);
    // A negative speed gives the bare arc, the same as a speed of 0.
    EXPECT_EQ(Number("PrimaryDirection 1 0.1 1.3 0 0.8 2 0.409 -1"), arc);

    // The Sun's motion in right ascension near the January perihelion: about 1.1 degrees.
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    const double speed = Number("MeanRASunSpeed");
    EXPECT_GT(speed * 180 / kPi, 1.05);
    // The speed is in radians. Converting to degrees places it between 1.05 and 1.15.
    EXPECT_LT(speed * 180 / kPi, 1.15);
    // .result is read whatever the code, so only the text is checked here.
    EXPECT_EQ(Eval("MeanRASunSpeed x").result, "*** Error *** Usage: MeanRASunSpeed");
    // Without a module there is no Sun: infinity, not an error.
    UnloadEphemerisModule();
    // With the ephemeris module unloaded, the Sun's position cannot be computed and the result is
    // the text "Inf".
    EXPECT_EQ(Text("MeanRASunSpeed"), "Inf");
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// With every family written, the whole table is registered in one run.
TEST_F(DateCommandsTest, AllCommandsAnswerInOneRun) {
    // A run is started without computing a chart. Registration does not depend on having one.
    StartRun();
    for (const char* name : ScriptCommandNames()) {
        // "info commands name" returns the name only if that command exists in the interpreter.
        EXPECT_EQ(Eval(std::string("info commands ") + name).result, name);
    }
    // Every table row must carry a procedure. A null one would register nothing under that name.
    for (const CommandRow& row : ScriptCommandTable()) EXPECT_NE(row.proc, nullptr) << row.name;
}

}  // namespace
}  // namespace kv
