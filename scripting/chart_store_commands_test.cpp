/*
 * Drives the chart-store commands through the ChartScriptTest fixture and inspects the store
 * directly with Entry. The tests check each error text and which check wins, the values a computed
 * chart holds, and how selection and removal move the current number. They also open charts by
 * path and through queued dialog results. SaveChart writes a computed chart under the horoscopes
 * folder so that -path and the dialog have real files to open.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scripting/script_test_support.h"

namespace kv {
namespace {

using platform::DialogStatus;
using testing::ScriptOutcome;

class ChartStoreCommandsTest : public testing::ChartScriptTest {
  protected:
    ChartStoreEntry* Entry(int index) { return context->store->GetEntry(index); }
    // Saves the run's chart `index` under the horoscopes folder; the file's path.
    std::string SaveChart(int index, const std::string& name) {
        // The file goes under the fixture's horoscopes folder, where the open dialog looks first.
        const std::u16string path = settings.Path("horoscopes/" + name);
        EXPECT_TRUE(Entry(index)->Chart().SaveToFile(TextString(path.c_str())));
        return Utf16ToUtf8(path);
    }
};

TEST_F(ChartStoreCommandsTest, ChecksGiveTheirTextsInOrder) {
    // Must match kComputeUsage byte for byte, including every newline and trailing blank.
    const std::string kUsage =
        "*** Error *** Usage: ComputeHoroscope \n -datehourUT YYYY-MM-DD HH:MM:SS \"\n"
        " -place_longitude HH h MM ' SS \" E/W\n -place_latitude  DD d MM ' SS \" N/S\n"
        " -name name_string \n [-first_name first_name_string] \n [-sex M/F/N]\n"
        " [-city_name city_name_string] \n [-county_name county_name_string] \n"
        " [-state_name state_name_string] \n [-country_name country_name_string] ";
    const std::string kPlace = " -place_longitude 2d E -place_latitude 48d N";
    const std::string kDate = " -datehourUT 2000-01-01 12:00:00";
    const std::string kBoth =
        "*** Error *** SetCurrentHoroscope: cannot specify both -nh and -path options ";
    ExpectErrors({
        // Seven words after the command word: the usage text.
        {"ComputeHoroscope" + kDate + " -place_longitude 2dE -place_latitude 48dN", kUsage},
        {"ComputeHoroscope" + kDate + " -name " + std::string(480, 'x') + kPlace,
         "*** Error *** ComputeHoroscope: string too long "},
        // The required values in order; words before the first keyword belong to none.
        {"ComputeHoroscope a b c d e f g -name Smith",
         "*** Error *** ComputeHoroscope: cannot find date and hour "},
        {"ComputeHoroscope" + kDate + " -name Smith -place_latitude 48d N",
         "*** Error *** ComputeHoroscope: cannot find longitude of birth place "},
        {"ComputeHoroscope" + kDate + " -name Smith -place_longitude 2d E",
         "*** Error *** ComputeHoroscope: cannot find latitude of birth place "},
        {"ComputeHoroscope" + kDate + kPlace,
         "*** Error *** ComputeHoroscope: cannot find name of the person "},
        {"ComputeHoroscope -datehourUT 2000-13-01 12:00:00" + kPlace + " -name Smith",
         "*** Error *** ComputeHoroscope: cannot translate string to date hour "},
        {"ComputeHoroscope" + kDate + " -place_longitude 48d N -place_latitude 48d N -name S",
         "*** Error *** ComputeHoroscope: cannot translate string to place longitude "},
        // A side letter without unit reads as a plain number, which has no hours.
        {"ComputeHoroscope" + kDate + " -place_longitude 2 E -place_latitude 48d N -name S",
         "*** Error *** ComputeHoroscope: cannot get hours place longitude "},
        {"ComputeHoroscope" + kDate + " -place_longitude 2d E -place_latitude 2d W -name S",
         "*** Error *** ComputeHoroscope: cannot translate string to place latitude "},
        {"ComputeHoroscope" + kDate + " -place_longitude 2d E -place_latitude 48 N -name S",
         "*** Error *** ComputeHoroscope: cannot get degrees from place latitude "},
        // A latitude beyond the poles, in degrees or in hours, is no place.
        {"ComputeHoroscope" + kDate + " -place_longitude 2d E -place_latitude 500d N -name S",
         "*** Error *** ComputeHoroscope: cannot translate string to place latitude "},
        {"ComputeHoroscope" + kDate + " -place_longitude 2d E -place_latitude 7h S -name S",
         "*** Error *** ComputeHoroscope: cannot translate string to place latitude "},

        {"SetCurrentHoroscope -nh 1 -path x.xml", kBoth},
        {"SetCurrentHoroscope -path x.xml -title t -nh 1", kBoth},
        {"SetCurrentHoroscope -nh 1x", "*** Error *** SetCurrentHoroscope: nh option must be a number "},
        {"SetCurrentHoroscope -nh", "*** Error *** SetCurrentHoroscope: nh option must be a number "},
        {"SetCurrentHoroscope -nh 1",
         "*** Error *** SetCurrentHoroscope: out of range horoscope number "},

        {"RemoveHoroscope 1 2", "***Error*** Usage: RemoveHoroscope [position from 1]"},
        {"RemoveHoroscope x", "*** Error RemoveHoroscope *** error parsing position argument "},
        {"RemoveHoroscope 0", "*** Error RemoveHoroscope *** error position cannot be zero "},
        {"RemoveHoroscope", "*** Error RemoveHoroscope *** empty horoscope list "},
        {"RemoveHoroscope 1", "*** Error RemoveHoroscope *** empty horoscope list "},

        {"IsCurrentHoroscopeValid 1", "*** Error *** IsCurrentHoroscopeValid: needs no arguments "},
        {"GetCurrentHoroscopeNumber 1",
         "*** Error *** GetCurrentHoroscopeNumber: needs no arguments "},
        {"GetHoroscopeCount 1", "***Error*** GetHoroscopeCount need no parameter "},
        {"GetHoroscopeDirectory 1", "***Error**** Usage: GetHoroscopeDirectory need no parameter "},
    });
    // A fresh run has no chart.
    ExpectCases({{"list [IsCurrentHoroscopeValid] [GetHoroscopeCount] [GetCurrentHoroscopeNumber]",
                  TCL_OK, "0 0 0", ""}});
}

TEST_F(ChartStoreCommandsTest, ComputeHoroscopeAddsACurrentChartFromItsValues) {
    EXPECT_EQ(Eval(kComputeChart).result, "1");
    EXPECT_EQ(Eval("list [IsCurrentHoroscopeValid] [GetHoroscopeCount] "
                   "[GetCurrentHoroscopeNumber]")
                  .result,
              "1 1 1");
    const HoroscopeRecord& chart = Entry(0)->Chart();
    EXPECT_TRUE(chart.IsValid());
    EXPECT_EQ(chart.GetDateUt(), DateTime(2000, 1, 1, 12, 0, 0.0));
    // ComputeHoroscope passes the same date as UT and local.
    EXPECT_EQ(chart.GetDateLocal(), chart.GetDateUt());
    EXPECT_EQ(chart.GetRodden().GetValue(), RoddenRating::kUnknown);
    EXPECT_EQ(chart.GetPerson().GetLastName(), TextString(u"Durand"));
    // 9'24" of time is (9 + 0.4) / 60 hours.
    EXPECT_NEAR(chart.GetBirthPlace().GetLongitude().GetHours(), (9 + 24 / 60.0) / 60.0, 1e-12);
    EXPECT_NEAR(chart.GetBirthPlace().GetLatitude().GetDegrees(), 48 + 51 / 60.0, 1e-12);
    EXPECT_EQ(chart.GetBirthPlace().GetTimeZoneIndex(), -1);
    // A freshly computed chart counts as unmodified and has no file path.
    EXPECT_EQ(Entry(0)->GetModified(), 0);
    EXPECT_TRUE(Entry(0)->GetPath().IsEmpty());

    // Every value, a keyword given twice, words joined by blanks and trimmed.
    EXPECT_EQ(Eval("ComputeHoroscope -name X -datehourUT 2000-01-01 12:00:00 "
                   "-place_longitude 2d W -place_latitude 48d S -name {  de} la Tour "
                   "-first_name Jean Paul -sex M -city_name Saint Denis -county_name Seine "
                   "-state_name Île de France -country_name France")
                  .result,
              "2");
    const HoroscopeRecord& second = Entry(1)->Chart();
    EXPECT_EQ(Eval("GetCurrentHoroscopeNumber").result, "2");
    EXPECT_EQ(second.GetPerson().GetLastName(), TextString(u"de la Tour"));
    EXPECT_EQ(second.GetPerson().GetFirstName(), TextString(u"Jean Paul"));
    EXPECT_EQ(second.GetPerson().GetSex(), Person::kMale);
    EXPECT_EQ(second.GetBirthPlace().GetCity(), TextString(u"Saint Denis"));
    EXPECT_EQ(second.GetBirthPlace().GetCounty(), TextString(u"Seine"));
    EXPECT_EQ(second.GetState(), TextString(u"Île de France"));
    EXPECT_EQ(second.GetCountry(), TextString(u"France"));
    // West and south give negative degrees.
    EXPECT_DOUBLE_EQ(second.GetBirthPlace().GetLongitude().GetDegrees(), -2.0);
    EXPECT_DOUBLE_EQ(second.GetBirthPlace().GetLatitude().GetDegrees(), -48.0);
}

TEST_F(ChartStoreCommandsTest, ComputeHoroscopeTakesEightWordsAndTheSexByItsFirstLetter) {
    // Eight words after the command word, the last being -name: an empty last name.
    EXPECT_EQ(Eval(R"(ComputeHoroscope -datehourUT 2000-01-01 12:00:00 -place_longitude 0h9'24"E )"
                   R"(-place_latitude 48d51'N -name)")
                  .result,
              "1");
    EXPECT_TRUE(Entry(0)->Chart().GetPerson().GetLastName().IsEmpty());
    // No -sex keyword means an empty value, hence neutral.
    EXPECT_EQ(Entry(0)->Chart().GetPerson().GetSex(), Person::kNeutral);

    const struct {
        const char* value;
        uint8_t sex;
    } kSexes[] = {{"female", Person::kFemale}, {"Femme", Person::kFemale},
                  {"homme", Person::kMale},    {"x", Person::kNeutral},
                  {"{ w }", Person::kFemale},  {"N", Person::kNeutral}};
    for (const auto& c : kSexes) {
        SCOPED_TRACE(c.value);
        const ScriptOutcome got = Eval(std::string(kComputeChart) + " -sex " + c.value);
        ASSERT_EQ(got.code, TCL_OK) << got.result;
        // Each case adds a chart, and currentChart points at the newest one.
        EXPECT_EQ(Entry(context->currentChart)->Chart().GetPerson().GetSex(), c.sex);
    }
}

TEST_F(ChartStoreCommandsTest, AFailedComputationAddsNoChart) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    const std::string longName(470, 'n');
    // The long word joins the last keyword's value and pushes the total past the budget, so
    // nothing is added.
    const ScriptOutcome got = Eval(std::string(kComputeChart) + " " + longName);
    EXPECT_EQ(got.result, "*** Error *** ComputeHoroscope: string too long ");
    EXPECT_EQ(Eval("list [GetHoroscopeCount] [GetCurrentHoroscopeNumber]").result, "1 1");
    // A city too long for its field is left out.
    ASSERT_EQ(Eval(std::string(kComputeChart) + " -city_name " + std::string(255, 'c')).code,
              TCL_OK);
    EXPECT_TRUE(Entry(1)->Chart().GetBirthPlace().GetCity().IsEmpty());
}

TEST_F(ChartStoreCommandsTest, NhSelectsAChartAndRemoveHoroscopeKeepsTheCurrentOne) {
    for (int i = 0; i < 2; ++i) ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    EXPECT_EQ(Eval("SetCurrentHoroscope -nh 1").result, "1");
    EXPECT_EQ(Eval("GetCurrentHoroscopeNumber").result, "1");
    // The braced value keeps its blanks and sign; both are trimmed or parsed away.
    EXPECT_EQ(Eval("SetCurrentHoroscope -nh { +2 }").result, "2");
    EXPECT_EQ(Eval("SetCurrentHoroscope -nh 3").result,
              "*** Error *** SetCurrentHoroscope: out of range horoscope number ");
    EXPECT_EQ(Eval("SetCurrentHoroscope -nh 0").result,
              "*** Error *** SetCurrentHoroscope: out of range horoscope number ");
    // The failed selections left chart 2 current.
    EXPECT_EQ(Eval("GetCurrentHoroscopeNumber").result, "2");

    // (removal, current number after it, count after it) from three charts, current 2.
    StartRun();
    const struct {
        const char* script;
        const char* numberAndCount;
    } kRemovals[] = {
        {"RemoveHoroscope 5", "2 3"},   // beyond the count: nothing
        {"RemoveHoroscope -1", "2 3"},  // below 1: nothing
        {"RemoveHoroscope 3", "2 2"},   // a later chart
        {"RemoveHoroscope 1", "1 1"},   // an earlier chart: the current one moves down
        {"RemoveHoroscope 1", "0 0"},   // the current first chart: none is current
    };
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    ASSERT_EQ(Eval("SetCurrentHoroscope -nh 2").code, TCL_OK);
    // The removals run one after another on the same store, so each row starts from the state the
    // row before it left.
    for (const auto& r : kRemovals) {
        SCOPED_TRACE(r.script);
        EXPECT_EQ(Eval(r.script).code, TCL_OK);
        EXPECT_EQ(Eval("list [GetCurrentHoroscopeNumber] [GetHoroscopeCount]").result,
                  r.numberAndCount);
    }
    EXPECT_EQ(Eval("IsCurrentHoroscopeValid").result, "0");

    // Without a position the last chart goes; the current one moves back only when it was it.
    StartRun();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    ASSERT_EQ(Eval("SetCurrentHoroscope -nh 1").code, TCL_OK);
    // Current index 0 is not the last chart, so removing the last leaves it where it was.
    EXPECT_EQ(Eval("RemoveHoroscope; list [GetCurrentHoroscopeNumber] [GetHoroscopeCount]")
                  .result,
              "1 2");
    ASSERT_EQ(Eval("SetCurrentHoroscope -nh 2").code, TCL_OK);
    // Now the current chart is the last of two, so it moves back to index 0, that is number 1.
    EXPECT_EQ(Eval("RemoveHoroscope; list [GetCurrentHoroscopeNumber] [GetHoroscopeCount]")
                  .result,
              "1 1");
}

TEST_F(ChartStoreCommandsTest, PathOpensAChartFileWhateverItsNameHolds) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    // The name holds the word -nh and a blank, which -path must not split or take as a keyword.
    const std::string keywords = SaveChart(0, "my -nh chart.xml");
    const std::string blank = SaveChart(0, "chart.xml ");
    // As Tcl variables, the paths are substituted as single words, so their blanks and -nh stay
    // inside one word.
    ASSERT_NE(Tcl_SetVar(interp, "keywords", keywords.c_str(), TCL_GLOBAL_ONLY), nullptr);
    ASSERT_NE(Tcl_SetVar(interp, "blank", blank.c_str(), TCL_GLOBAL_ONLY), nullptr);

    // The same signs and cusps as the chart the file was saved from.
    constexpr char kReadChart[] =
        "set r {}; for {set b 0} {$b < 18} {incr b} {"
        "  lappend r [SignOfPlanet $b -fix -rasi] [SignOfPlanet $b -fix -nav]};"
        "for {set h 1} {$h <= 12} {incr h} {"
        "  lappend r [SignOfHouse $h -mov -shsd -rasi] [FixLongOfHouse $h] [MovLongOfHouse $h]};"
        "set r";
    const std::string computed = Eval(kReadChart).result;
    // The chart read from the file gives the same results as the one it was saved from, and
    // becomes chart 2 and current.
    EXPECT_EQ(Eval("SetCurrentHoroscope -path $keywords").result, "2");
    EXPECT_EQ(Eval(kReadChart).result, computed);
    EXPECT_EQ(Eval("GetCurrentHoroscopeNumber").result, "2");

    // The name's own trailing blank is kept: only the joining blank goes.
    EXPECT_EQ(Eval("SetCurrentHoroscope -path $blank").result, "3");
    // The title is ignored when -path is given, and its braced -nh is no keyword.
    EXPECT_EQ(Eval("SetCurrentHoroscope -title {a -nh b} -path $keywords").result, "4");
    EXPECT_EQ(Eval(kReadChart).result, computed);
    // Words given apart are joined by one blank.
    const std::string folder = Utf16ToUtf8(settings.Path("horoscopes"));
    // Unbraced, the path stops at "my" because -title ends it, and no such file exists.
    EXPECT_EQ(Eval("SetCurrentHoroscope -path " + folder + "/my -title x").result,
              "*** Error *** SetCurrentHoroscope: cannot open horoscope file ");
    // Here -nh is a separate word and counts as a keyword, so the both-options check fires.
    EXPECT_EQ(Eval("SetCurrentHoroscope -path " + folder + "/my -nh chart.xml").result,
              "*** Error *** SetCurrentHoroscope: cannot specify both -nh and -path options ");
    EXPECT_EQ(Eval("GetHoroscopeCount").result, "4");
    // The entry opened by -path reports an empty path.
    EXPECT_TRUE(Entry(1)->GetPath().IsEmpty());
}

TEST_F(ChartStoreCommandsTest, APathThatCannotBeReadAddsNothing) {
    const ScriptOutcome got = Eval("SetCurrentHoroscope -path /nonexistent/chart.xml");
    EXPECT_EQ(got.code, TCL_ERROR);
    EXPECT_EQ(got.result, "*** Error *** SetCurrentHoroscope: cannot open horoscope file ");
    EXPECT_EQ(Eval("list [GetHoroscopeCount] [GetCurrentHoroscopeNumber]").result, "0 0");
    // The loader has said why.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(u"/nonexistent/chart.xml"), std::u16string::npos);
}

TEST_F(ChartStoreCommandsTest, WithoutPathOrNumberTheOpenDialogChoosesTheFile) {
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    const std::string path = SaveChart(0, "chosen.xml");

    // Queued results are used in order: a cancelled dialog gives "open aborted", an error gives
    // "cannot open file", and Ok opens the chosen file.
    dialogs.QueueFile({DialogStatus::Cancelled, {}});
    dialogs.QueueFile({DialogStatus::Error, {}});
    dialogs.QueueFile({DialogStatus::Ok, {Utf8ToUtf16(path)}});
    EXPECT_EQ(Eval("SetCurrentHoroscope -title {Choose a -path chart}").result,
              "*** Error *** SetCurrentHoroscope: open aborted ");
    EXPECT_EQ(Eval("SetCurrentHoroscope").result,
              "*** Error *** SetCurrentHoroscope: cannot open file ");
    EXPECT_EQ(Eval("SetCurrentHoroscope -title Choose").result, "2");
    EXPECT_EQ(Eval("GetCurrentHoroscopeNumber").result, "2");

    // Each dialog request records its title, initial folder and whether the file must exist.
    const auto requests = dialogs.FileRequests();
    ASSERT_EQ(requests.size(), 3u);
    // The braced title keeps its -path word and does not trigger path mode.
    EXPECT_EQ(requests[0].title, u"Choose a -path chart");
    EXPECT_EQ(requests[1].title, u"");
    EXPECT_EQ(requests[2].title, u"Choose");
    EXPECT_EQ(requests[2].initialFolder, settings.Path("horoscopes"));
    EXPECT_TRUE(requests[2].mustExist);
}

TEST_F(ChartStoreCommandsTest, GetHoroscopeDirectoryGivesTheHoroscopesFolder) {
    // The result is the fixture's horoscopes folder in UTF-8.
    EXPECT_EQ(Eval("GetHoroscopeDirectory").result, Utf16ToUtf8(settings.Path("horoscopes")));
}

}  // namespace
}  // namespace kv
