/*
 * Tests the star script commands by evaluating scripts in the interpreter that ChartScriptTest
 * provides, first with no star catalogue and then with the three-star test file. The first test
 * checks every error text and the order in which arguments are checked. The others check what the
 * catalogue commands return and how the conjunction search picks its star. That search is tested
 * by reading each star's computed sidereal longitude and then moving a chart body to a chosen
 * distance from it, so results do not depend on the chart's real positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "chart/horoscope_record.h"
#include "settings/star_list.h"
#include "scripting/script_test_support.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

// The error text for a chart command run before any chart is computed; the tests show the chart
// check comes before the argument count check.
constexpr char kNoChart[] = "***Error*** No horoscope avalaible ";
constexpr char kNotLoaded[] = "***Error*** : NameOfStar Stars file not loaded in memory ";
// The search warning exactly as StarConjunctionWith writes it; the output holds it once for the
// output buffer and once for the error output buffer.
constexpr char kNoConjunction[] =
    "*** Warning StarConjunctionWith ***  cannot find stars cunjunctions. Check stars file "
    "path please.\n";

// three_stars.skvr (make_three_stars.py): ids 57, 91, 57; star 2 stands where star 1 stands.
class StarCommandsTest : public testing::ChartScriptTest {
  protected:
    // The ASSERT returns only from this helper, so a test that calls it goes on even if loading
    // failed; the next catalogue command then fails instead.
    void LoadThreeStars() {
        stars = LoadStarsFile(
            TextString::FromUtf8(KV_SOURCE_DIR "/scripting/testdata/three_stars.skvr").GetBuffer());
        ASSERT_NE(stars, nullptr);
    }
    // Runs a script that must succeed and returns its result text; on failure the script and its
    // result go into the test log.
    std::string Text(const std::string& script) {
        const testing::ScriptOutcome got = Eval(script);
        EXPECT_EQ(got.code, TCL_OK) << script << ": " << got.result;
        return got.result;
    }
    // A star's sidereal longitude in degrees for the current chart, as the search computes it.
    double StarLongitude(int index) {
        // The star is copied, so ComputePosition fills the cached longitude of the copy only and
        // leaves the catalogue unchanged.
        FixedStar star = *stars->GetAt(index);
        EXPECT_TRUE(star.ComputePosition(context->options->astrology.zeroDate,
                                         context->CurrentChart()->GetDateUt()));
        return star.cacheLongitude.GetDegrees();
    }
    // Reads the whole sidereal table, changes one body and writes the table back, because Get and
    // Set work on copies. Mod360 keeps a longitude such as regulus + 1 inside 0 to 360.
    void PlaceBody(int body, double degrees) {
        HoroscopeRecord& chart = *context->CurrentChart();
        BodyPositionTable positions = chart.GetSiderealPositions();
        BodyPosition p = positions.Get(body);
        p.longitude = AngleValue(Mod360(degrees), AngleUnit::Degrees);
        positions.Set(body, p);
        chart.SetSiderealPositions(positions);
    }
};

TEST_F(StarCommandsTest, ChecksWithoutACatalogue) {
    ExpectErrors({
        {"GetStarsCount x", "***Error*** GetStarsCount need no parameter "},
        {"GetStarsCount", "***Error*** : GetStarsCount Stars file not loaded in memory "},
        {"NameOfStar", "***Error*** Usage: NameOfStar nstar "},
        {"NameOfStar x", "***Error*** : NameOfStar must by a number "},
        {"NameOfStar 0", kNotLoaded},
        {"CommentOfStar 0 1", "***Error*** Usage: CommentOfStar nstar "},
        {"CommentOfStar x", "***Error*** : CommentOfStar must by a number "},
        {"CommentOfStar 0", kNotLoaded},
        {"IdOfStar", "***Error*** Usage: IdOfStar nstar "},
        {"IdOfStar 1.5", "***Error*** : IdOfStar must by a number "},
        {"IdOfStar 0", kNotLoaded},
        {"IdStar2Num", "***Error*** Usage: IdStar2Num idstar "},
        {"IdStar2Num x", "***Error*** : IdStar2Num idstar must by a number "},
        {"IdStar2Num 57", kNotLoaded},
        {"StarConjunctionWith 0 1", kNoChart},
        {"IdStarConjunctionWithPlanet", kNoChart},
    });
    // These cases need a computed chart, so argument errors can be told apart from the
    // missing-chart error.
    const std::string kIdConj = "Error: IdStarConjunctionWithPlanet: ";
    ExpectErrorsOnChart({
        {"StarConjunctionWith 0", "Usage: StarConjunctionWith nplanet degree_orbe "},
        {"StarConjunctionWith x 1",
         "Error: StarConjunctionWith: first argument nplanet must be from 0 to 14 "},
        {"StarConjunctionWith 18 1",
         "Error: StarConjunctionWith: first argument nplanet must be from 0 to 14 "},
        {"StarConjunctionWith -1 1",
         "Error: StarConjunctionWith: first argument nplanet must be from 0 to 14 "},
        {"StarConjunctionWith 0 x",
         "Error: StarConjunctionWith: second argument orbe must be a decimal number "},
        {"IdStarConjunctionWithPlanet 0 0",
         "Usage: IdStarConjunctionWithPlanet nPlanet posStar degree_orbe "},
        {"IdStarConjunctionWithPlanet 18 0 1", kIdConj + "first argument nplanet must be from 0 to 14 "},
        {"IdStarConjunctionWithPlanet 0 x 1", kIdConj + "second argument must be integer"},
        // Without a catalogue every position is out of range.
        {"IdStarConjunctionWithPlanet 0 0 1", kIdConj + "second argument star position is out of range "},
    });

    // The search only warns: -1, the warning twice in the output, nothing on stderr.
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    // Output already written before this call, so the check below sees only what the search adds.
    const std::string before = Eval("").output;
    const testing::ScriptOutcome got = Eval("StarConjunctionWith 17 5");
    EXPECT_EQ(got.code, TCL_OK);
    EXPECT_EQ(got.result, "-1");
    // Same order as WarnNoConjunction: the warning appears once in the output and then again in
    // the same buffer used as error output.
    EXPECT_EQ(got.output, before + kNoConjunction + kNoConjunction);
    EXPECT_EQ(got.stderrText, "");
}

// The file's records in order: ids 57, 91, 57, with accented names that must survive the UTF-16
// conversion.
TEST_F(StarCommandsTest, CatalogueReadsTheFileRecords) {
    LoadThreeStars();
    EXPECT_EQ(Text("GetStarsCount"), "3");
    EXPECT_EQ(Text("list [NameOfStar 0] [NameOfStar 1] [NameOfStar 2]"),
              "Aldébaran Régulus Compagnon");
    EXPECT_EQ(Text("CommentOfStar 2"), "Même place que Régulus");
    EXPECT_EQ(Text("CommentOfStar 0"), "Oeil du Taureau");
    EXPECT_EQ(Text("list [IdOfStar 0] [IdOfStar 1] [IdOfStar 2]"), "57 91 57");
    // The first star with the id.
    EXPECT_EQ(Text("list [IdStar2Num 57] [IdStar2Num 91] [IdStar2Num 5]"), "0 1 -1");
    // Index checks for negative and past-the-end values. IdStarConjunctionWithPlanet checks for a
    // chart before it checks the star position.
    ExpectErrors({
        {"NameOfStar -1", "***Error*** : NameOfStar cannot read record, out of range "},
        {"NameOfStar 3", "***Error*** : NameOfStar cannot read record, out of range "},
        {"CommentOfStar 3", "***Error*** : CommentOfStar cannot read record, out of range "},
        {"IdOfStar -2", "***Error*** : IdOfStar cannot read record, out of range "},
        {"IdStarConjunctionWithPlanet 0 3 1", kNoChart},
    });
}

// The nearest star strictly within the orb, the earlier on a tie, none at exactly the orb.
TEST_F(StarCommandsTest, ConjunctionsPickTheNearestStar) {
    // The two stars lie between 60 and 120 degrees apart, so the nearest star can be predicted in
    // each case below.
    LoadThreeStars();
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    const double aldebaran = StarLongitude(0);
    const double regulus = StarLongitude(1);
    ASSERT_EQ(StarLongitude(2), regulus);
    ASSERT_GT(Mod360(regulus - aldebaran), 60.0);
    ASSERT_LT(Mod360(regulus - aldebaran), 120.0);

    // Body at Aldébaran + 25. Régulus is then between 35 and 95 degrees away, so an orb of 179
    // gives Aldébaran (id 57). An orb of 20 reaches neither star.
    PlaceBody(4, aldebaran + 25.0);
    EXPECT_EQ(Text("StarConjunctionWith 4 179"), "57");
    EXPECT_EQ(Text("StarConjunctionWith 4 20"), "-1");
    // Body at Régulus - 25. Aldébaran is again 35 to 95 degrees away. Stars 1 and 2 tie at 25, so
    // the result is id 91.
    PlaceBody(4, regulus - 25.0);
    EXPECT_EQ(Text("StarConjunctionWith 4 179"), "91");
    // Stars 1 and 2 at the same distance: the earlier.
    PlaceBody(17, regulus + 1.0);
    EXPECT_EQ(Text("StarConjunctionWith 17 2"), "91");
    // Position 2 is the star with id 57 at Régulus, 1 degree away, so it is within 2. Position 0,
    // Aldébaran, is far away, so the result is -1.
    EXPECT_EQ(Text("list [IdStarConjunctionWithPlanet 17 2 2] [IdStarConjunctionWithPlanet 17 0 2]"),
              "57 -1");
    // Distance 0 with orb 0 is not strictly inside the orb, so both commands return -1.
    PlaceBody(17, regulus);
    EXPECT_EQ(Text("list [StarConjunctionWith 17 0] [IdStarConjunctionWithPlanet 17 1 0]"),
              "-1 -1");

    // Exactly at the orb is outside; the next double above it is inside.
    PlaceBody(4, aldebaran - 10.0);
    // The stored longitude is read back instead of using aldebaran - 10, so d is exactly the
    // distance the search will measure.
    const double body = context->CurrentChart()->GetSiderealPositions().Get(4).longitude.GetDegrees();
    double d = Mod360(aldebaran - body);
    // Folds the distance into 0 to 180. For example, 350 becomes 10.
    if (d > 180) d = 360 - d;
    char orb[64], above[64];
    // Seventeen significant digits let the script parse back exactly the same double.
    std::snprintf(orb, sizeof orb, "%.17g", d);
    std::snprintf(above, sizeof above, "%.17g", std::nextafter(d, 180.0));
    EXPECT_EQ(Text(std::string("StarConjunctionWith 4 ") + orb), "-1");
    EXPECT_EQ(Text(std::string("IdStarConjunctionWithPlanet 4 0 ") + orb), "-1");
    EXPECT_EQ(Text(std::string("StarConjunctionWith 4 ") + above), "57");
    EXPECT_EQ(Text(std::string("IdStarConjunctionWithPlanet 4 0 ") + above), "57");
    // No warning on any of these.
    EXPECT_EQ(Eval("").output.find("Warning"), std::string::npos);
}

}  // namespace
}  // namespace kv
