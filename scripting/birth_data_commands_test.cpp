/*
 * Checks the birth-data commands through the ChartScriptTest fixture. The first test shows which
 * error each command gives, with a current chart and without one. The second computes a chart from
 * kFullChart and reads every value back, both as text and as numbers. The third writes codes and
 * undefined values straight into the current chart's record and checks the texts the commands make
 * of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "scripting/script_test_support.h"

namespace kv {
namespace {

using testing::ScriptOutcome;

// Every keyword; a west longitude and a south latitude.
constexpr char kFullChart[] =
    "ComputeHoroscope -datehourUT 1987-06-15 08:30:00 -place_longitude 0 h 9 ' 24 \\\" W "
    "-place_latitude 33 d 52 ' 12 \\\" S -name {de la} Tour -first_name Élise -sex F "
    "-city_name Saint-Étienne -county_name Loire -state_name Rhône-Alpes -country_name France";

class BirthDataCommandsTest : public testing::ChartScriptTest {
  protected:
    // Records a failure when the script does not end in TCL_OK, showing the script and its result.
    // It still returns the result, so the comparison that follows runs and shows the text.
    std::string Result(const std::string& script) {
        const ScriptOutcome got = Eval(script);
        EXPECT_EQ(got.code, TCL_OK) << script << ": " << got.result;
        return got.result;
    }
};

TEST_F(BirthDataCommandsTest, ChecksGiveTheirTextsInOrder) {
    constexpr char kNoChart[] = "***Error*** No horoscope avalaible ";
    // Without a chart, every command gives the no-chart text, even with arguments it would
    // otherwise refuse. This shows that the chart check comes before the argument check.
    ExpectErrors({
        {"Name x", kNoChart},
        {"BirthDateHourUT", kNoChart},
        {"LongitudeOfBirthPlace -deg", kNoChart},
        {"LatitudeOfBirthPlace", kNoChart},
    });
    const std::string kLongitudeUsage =
        "*** Error *** Usage: LongitudeOfBirthPlace [-degrees] [-noformat] ";
    const std::string kLatitudeUsage = "*** Error *** Usage: LatitudeOfBirthPlace [-noformat] ";
    // Switches are matched whole and by case, so -deg and -Degrees fail. Longitude takes at most
    // two switch words and latitude one, so three words fail for longitude while the repeated
    // -degrees below passes.
    ExpectErrorsOnChart({
        {"Name x", "***Error*** Name need no parameter "},
        {"FirstName x", "***Error*** FirtsName need no parameter "},
        {"Aka {}", "***Error*** Aka need no parameter "},
        {"Sex 1", "***Error*** Sex need no parameter "},
        {"Rodden 1", "***Error*** Rodden need no parameter "},
        {"BirthCity x", "***Error*** BirthCity need no parameter "},
        {"BirthCounty x", "***Error*** BirthCounty need no parameter "},
        {"BirthState x", "***Error*** BirthState need no parameter "},
        {"BirthCountry x", "***Error*** BirthCountry need no parameter "},
        {"BirthTZ x", "***Error*** BirthTZ need no parameter "},
        {"BirthDateHourUT x", "*** Error *** BirthDateHourUT needs no parameters "},
        {"LongitudeOfBirthPlace -deg", kLongitudeUsage},
        {"LongitudeOfBirthPlace -degrees {}", kLongitudeUsage},
        {"LongitudeOfBirthPlace -Degrees", kLongitudeUsage},
        {"LongitudeOfBirthPlace -degrees -noformat -degrees", kLongitudeUsage},
        {"LatitudeOfBirthPlace -degrees", kLatitudeUsage},
        {"LatitudeOfBirthPlace -noformat -noformat", kLatitudeUsage},
    });
}

TEST_F(BirthDataCommandsTest, TheChartGivesBackWhatComputeHoroscopeWasGiven) {
    ASSERT_EQ(Eval(kFullChart).code, TCL_OK);
    // Aka, Rodden and BirthTZ have no ComputeHoroscope keyword, so they show an empty Aka, the
    // unknown rating U and zone index -1. The braced {de la} and Tour are joined into one name.
    EXPECT_EQ(Result("list [Name] [FirstName] [Aka] [Sex] [Rodden] [BirthCity] [BirthCounty] "
                     "[BirthState] [BirthCountry] [BirthTZ] [BirthDateHourUT]"),
              "{de la Tour} Élise {} F U Saint-Étienne Loire Rhône-Alpes France -1 "
              "{1987-06-15 08:30:00.00 GD}");

    // Hours by default, degrees on request; the side letter in the text, the sign in the
    // number. Switch order and repeats change nothing.
    EXPECT_EQ(Result("LongitudeOfBirthPlace"), "00h09'24.00\" W");
    // Worked: 9 minutes 24 seconds of time is 564 seconds, and times 15 that gives 8460
    // arcseconds, that is 2d21'00", padded to three columns.
    EXPECT_EQ(Result("LongitudeOfBirthPlace -degrees"), "  2d21'00.00\" W");
    EXPECT_EQ(Result("LongitudeOfBirthPlace -degrees -degrees"), "  2d21'00.00\" W");
    // West makes the raw number negative: -(9 + 0.4) / 60 = -0.15667 hours, which is -2.35 degrees
    // once multiplied by 15.
    const double hours = -(9 + 24 / 60.0) / 60.0;
    EXPECT_DOUBLE_EQ(std::stod(Result("LongitudeOfBirthPlace -noformat")), hours);
    EXPECT_DOUBLE_EQ(std::stod(Result("LongitudeOfBirthPlace -noformat -degrees")), hours * 15);
    EXPECT_EQ(Result("LongitudeOfBirthPlace -degrees -noformat"),
              Result("LongitudeOfBirthPlace -noformat -degrees"));
    EXPECT_EQ(Result("LatitudeOfBirthPlace"), " 33d52'12.00\" S");
    EXPECT_DOUBLE_EQ(std::stod(Result("LatitudeOfBirthPlace -noformat")),
                     -(33 + 52 / 60.0 + 12 / 3600.0));
}

TEST_F(BirthDataCommandsTest, CodesAndDamagedValuesHaveTheirTexts) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    // Edits go to the current chart's record directly, so the commands can be fed values that
    // ComputeHoroscope would not produce.
    HoroscopeRecord& chart = *context->CurrentChart();
    const char* const kSexes[] = {"N", "M", "F", "?", "?"};
    for (uint8_t sex : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(static_cast<int>(sex));
        // person is a local copy, so SetPerson is needed to write the changed sex back where Sex
        // reads it.
        Person person = chart.GetPerson();
        person.SetSex(sex);
        chart.SetPerson(person);
        // Codes 0 to 2 index the table directly; 3 and 5 both give "?".
        EXPECT_EQ(Result("Sex"), kSexes[sex < 3 ? sex : 3]);
    }
    const char* const kRatings[] = {"X", "AA", "AAX", "A", "B", "C", "DD", "XX", "U", "U"};
    for (int rating = 0; rating <= 9; ++rating) {
        SCOPED_TRACE(rating);
        chart.SetRodden(RoddenRating(rating));
        EXPECT_EQ(Result("Rodden"), kRatings[rating]);
    }
    // A place without unit or value: texts and numbers say so, nothing fails.
    BirthPlace place = chart.GetBirthPlace();
    place.SetLongitude(AngleValue());
    chart.SetBirthPlace(place);
    // The default AngleValue formats as ERROR and its raw number as Inf, and Result still checks
    // for TCL_OK.
    EXPECT_EQ(Result("list [LongitudeOfBirthPlace] [LongitudeOfBirthPlace -noformat]"), "ERROR Inf");

    chart.SetDateUt(DateTime());
    // Unlike the undefined place, an undefined date makes the command fail.
    const ScriptOutcome got = Eval("BirthDateHourUT");
    EXPECT_EQ(got.code, TCL_ERROR);
    EXPECT_EQ(got.result, "*** Error *** BirthDateHourUT cannot find date/hour ");
}

}  // namespace
}  // namespace kv
