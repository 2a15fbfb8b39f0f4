/*
 * Runs the five name and angle commands through script evaluation with no chart loaded and checks
 * their texts. One case checks every error text, stepping through each command's checks in the
 * order the command makes them. Another checks each body, sign and division name by number. The
 * last checks how angles are folded and how the degrees-and-sign text is written. The expected
 * name tables are indexed by the number each command receives, so their order must match the name
 * writers.
 */
#include <gtest/gtest.h>

#include <string>

#include "scripting/script_test_support.h"

namespace kv {
namespace {

using testing::ScriptOutcome;

// ScriptTest supplies Eval and the case helpers; nothing is added here.
class NameCommandsTest : public testing::ScriptTest {};

// No chart is loaded in any of these runs.
TEST_F(NameCommandsTest, ChecksGiveTheirTextsInOrder) {
    // Each pair is a script and the error text it must give. Several pairs hit one command at
    // successive checks, e.g. NameOfPlanet with no word, then a non-number, then 18 and -1.
    ExpectErrors({
        {"NameOfPlanet", "***Error**** Usage: NameOfPlanet nplanet "},
        {"NameOfPlanet x", "***Error*** : must by a number "},
        {"NameOfPlanet 18", "***Error*** : bad number of planet "},
        {"NameOfPlanet -1", "***Error*** : bad number of planet "},
        {"NameOfSub 1 2", "***Error**** Usage: NameOfSub nsub "},
        {"NameOfSub 1.0", "***Error*** : must by a number "},
        {"NameOfSub 13", "***Error*** : bad number of sub "},
        {"NameOfSign", "***Error*** Usage: NameOfSign nsign "},
        {"NameOfSign x", "***Error*** : must by a number "},
        {"NameOfSign 12", "***Error*** : bad number of planet "},
        {"ToZ360", "*** Error *** Usage: ToZ360 number "},
        {"ToZ360 x", "*** Error ToZ360 *** cannot get double "},
        {"FormatSignLongitude 1 2", "*** Error *** Usage: FormatSignLongitude longitude_degrees "},
        {"FormatSignLongitude x", "*** Error FormatSignLongitude *** cannot get double "},
        // No sign for a longitude that cannot be folded into [0, 360).
        {"FormatSignLongitude Inf", "*** Error FormatSignLongitude *** cannot get double "},
        {"FormatSignLongitude -Inf", "*** Error FormatSignLongitude *** cannot get double "},
        {"FormatSignLongitude 1e400", "*** Error FormatSignLongitude *** cannot get double "},
    });
}

// The tables list 18 bodies, 12 signs and 13 divisions, each at the index the command receives.
TEST_F(NameCommandsTest, NamesOfBodiesSignsAndDivisions) {
    const char* const kBodies[] = {"Soleil", "Lune",    "Mercure", "Vénus",   "Mars",  "Jupiter",
                                   "Saturne", "AS",     "MC",      "Rahu",    "Kethu", "Uranus",
                                   "Neptune", "Pluton", "Fortune", "Gulika", "Mandi", "Arudha"};
    const char* const kSigns[] = {"Aries", "Taurus",  "Gemini",      "Cancer",
                                  "Leo",   "Virgo",   "Libra",       "Scorpio",
                                  "Sagittarius", "Capricornus", "Aquarius", "Pisces"};
    const char* const kSubs[] = {"1/1", "1/2",  "1/3",  "1/7",  "1/9",  "1/12", "1/30",
                                 "1/4", "1/5", "1/10", "1/11", "1/16", "1/60"};
    // 18 is the body count that GetPlanetCount reports; the shorter tables are checked only for
    // numbers within their own range.
    for (int n = 0; n < 18; ++n) {
        SCOPED_TRACE(n);
        const std::string number = std::to_string(n);
        EXPECT_EQ(Eval("NameOfPlanet " + number).result, kBodies[n]);
        if (n < 12) {
            EXPECT_EQ(Eval("NameOfSign " + number).result, kSigns[n]);
        }
        if (n < 13) {
            EXPECT_EQ(Eval("NameOfSub " + number).result, kSubs[n]);
        }
    }
}

TEST_F(NameCommandsTest, AnglesAreFoldedAndWrittenInTheirSigns) {
    // ToZ360 must fold -30 to 330.0, both 720 and 360 to 0.0, and -0.5 to 359.5, and it must pass
    // Inf through as it is.
    ExpectCases({
        {"list [ToZ360 -30] [ToZ360 720] [ToZ360 360] [ToZ360 -0.5] [ToZ360 359.5]", TCL_OK,
         "330.0 0.0 0.0 359.5 359.5", ""},
        {"ToZ360 Inf", TCL_OK, "Inf", ""},
    });
    // The degrees within the sign in the plain angle form (a blank, then "%3dd%02d'%05.2f\""),
    // a blank and the sign's name; the sign comes from the value, not from its rounded text.
    const struct {
        // The word given to FormatSignLongitude.
        const char* longitude;
        // The whole expected result: the degrees within the sign, a blank, then the sign's name.
        const char* text;
    } kCases[] = {
        {"45.5", "  15d30'00.00\" Taurus"},
        {"-10", "  20d00'00.00\" Pisces"},
        {"360", "   0d00'00.00\" Aries"},
        {"0", "   0d00'00.00\" Aries"},
        {"359.75", "  29d45'00.00\" Pisces"},
        // Any finite longitude folds exactly: -1e160 is 96 degrees modulo 360 (Python's
        // integers: -int(1e160) % 360).
        {"-1e160", "   6d00'00.00\" Cancer"},
    };
    // For example, 359.75 falls in sign 11 with 29.75 degrees left, written 29d45'; 360 folds to 0
    // and gives Aries.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.longitude);
        EXPECT_EQ(Eval(std::string("FormatSignLongitude ") + c.longitude).result, c.text);
    }
    // 29.999999 lies just below the Taurus boundary. Only the ending is compared, since the degree
    // text may round up, but the sign must still be Aries because it is taken from the unrounded
    // value.
    const std::string almost = Eval("FormatSignLongitude 29.999999").result;
    EXPECT_EQ(almost.substr(almost.size() - 6), " Aries") << almost;
}

}  // namespace
}  // namespace kv
