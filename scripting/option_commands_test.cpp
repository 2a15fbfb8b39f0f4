/*
 * Checks the option commands in runs that have a chart fixture and the application's options
 * record. Cases cover every error text, and getters that report bytes placed in the options.
 * Setters must change only the run's copy, leaving the saved file and the application record the
 * same. Further cases cover the debug line's output, and colours compared with what a Python
 * reader takes from the saved options file. Several cases call StartRun after changing
 * applicationOptions so that the next Eval sees the change.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "scripting/script_test_support.h"
#include "settings/options_file.h"

namespace kv {
namespace {

using testing::ScriptOutcome;

// ChartScriptTest provides applicationOptions, settings, context, StartRun and kComputeChart, all
// used below.
class OptionCommandsTest : public testing::ChartScriptTest {};

TEST_F(OptionCommandsTest, ChecksGiveTheirTextsInOrder) {
    // Each script must give exactly its error text. Within one command the cases step through its
    // checks in order; e.g. 'GetPlanetColor 17 x -pen' passes the body range and fails on the sign
    // read.
    ExpectErrors({
        {"GetKLDebug 1", "*** Error *** GetKLDebug needs no parameters "},
        {"GetPlanetCount 1", "***Error*** GetPlanetCount need no parameter "},
        {"GetLang 1", "***Error*** Usage: GetLang "},
        {"GetAstroType 1", "***Error*** GetAstroType need no parameter "},
        {"isSHSD 1", "***Error*** isSHSD need no parameter "},
        {"isHouseCuspCenter 1", "***Error***Usage: isHouseCuspCenter without parameter"},
        {"GetFortunDayNight 1", "***Error*** GetFortunDayNight need no parameter "},
        {"GetHousesDomification 1", "***Error*** Usage: GetHousesDomification "},
        {"GetZeroDateUT 1", "***Error*** GetZeroDateUT need no parameter "},
        {"GetPenColor 1", "***Error*** Usage: GetPenColor "},
        {"GetBackgroundColor 1", "***Error*** Usage: GetBackgroundColor "},
        {"FillSignsOption 1", "***Error*** Usage: FillSignsOption does not need parameter "},

        {"SetKLDebug -on -off", "Usage: SetKLDebug {-on|-off} "},
        {"SetKLDebug on", "Usage: SetKLDebug {-on|-off}"},
        {"SetHousesDomification", "***Error**** Usage: SetHousesDomification (Campanus | "
                                  "Alcabitus | Abenragel | Regiomontanus | Placidus | Hindu | "
                                  "ModusAequalis) "},
        {"SetHousesDomification placidus",
         "***Error**** SetHousesDomification : unknown domification"},
        {"SetHouseCuspCenter", "***Error**** Usage: SetHouseCuspCenter {-true | -false}"},
        {"SetHouseCuspCenter true",
         "***Error**** SetHouseCuspCenter: first parameter must be -true or -false "},
        {"SetAstroType", "***Error*** Usage: SetAstroType astrotype "},
        {"SetAstroType x", "***Error*** : parameter must by a number "},
        {"SetAstroType 2", "***Error*** : bad astotype number must be 0 for fixed astrolgie and "
                           "1 for movable astrology "},
        {"SetSHSD 0 1", "***Error*** Usage: SetSHSD {0|1} "},
        {"SetSHSD 1.5", "***Error*** : parameter must by a number "},
        {"SetSHSD -1", "***Error*** : bad parameter number must be 0 for false and 1 for true "},
        {"SetFortunDayNight", "***Error*** Usage: SetFortunDayNight fortuntype "},
        {"SetFortunDayNight x", "***Error*** : must by a number "},
        {"SetFortunDayNight 4294967297",  // beyond the int range
         "***Error*** : must by a number "},
        {"SetFortunDayNight 2",
         "***Error*** : bad fortuntype number must be 0 for false and 1 for true "},
        {"SetZeroDateUT", "***Error*** Usage: SetZeroDateUT date_hour_string "},
        {"SetZeroDateUT tomorrow", "***Error*** : bad date_hour_string "},

        {"GetSignColor", "***Error*** Usage: GetSignColor nSign [-pseudoAlpha] "},
        {"GetSignColor x", "***Error*** GetSignColor : bad nSign argument "},
        {"GetSignColor 12", "***Error*** GetSignColor : bad nSign argument, must be from 0 to 11 "},
        {"GetSignColor -1 x",
         "***Error*** GetSignColor : bad nSign argument, must be from 0 to 11 "},
        {"GetSignColor 0 -pseudoalpha",
         "***Error*** GetSignColor : argument after nSign must be -pseudoAlpha if present"},
        {"GetPlanetColor 0 0", "***Error*** Usage: GetPlanetColor nPlanet nSign {-pen | -brush}  "
                               "[-retro]"},
        {"GetPlanetColor x 0 -pen", "***Error*** GetPlanetColor : bad nPlanet argument "},
        {"GetPlanetColor 18 x -pen", "***Error*** GetPlanetColor : bad nPlanet argument"},
        {"GetPlanetColor 17 x -pen", "***Error*** GetPlanetColor : bad nSign argument "},
        {"GetPlanetColor 17 -1 -pen",
         "***Error*** GetPlanetColor : bad nSign argument, must be in [0,12["},
        {"GetPlanetColor 17 11 pen",
         "***Error*** GetPlanetColor : argument after nSign must be -pen or -brush"},
        {"GetPlanetColor 17 11 -brush retro",
         "***Error*** GetPlanetColor : argument after -pen or -brush must be -retro if present"},
    });
}

TEST_F(OptionCommandsTest, GettersReadTheRunsCopyOfTheOptions) {
    // Bytes are written into the application's options. The getters must report them, with
    // housesCentredOnCusp 7 and colourSigns 2 reduced to 1, and houseSystem 3 named Regiomontanus.
    AstrologySettings& astrology = applicationOptions->astrology;
    astrology.houseSystem = 3;
    astrology.zodiac = 1;
    astrology.signsAndHousesSameDirection = 1;
    astrology.housesCentredOnCusp = 7;
    astrology.fortuneDayAndNight = 0;
    applicationOptions->display.colourSigns = 2;
    ExpectCases({
        {"list [GetKLDebug] [GetPlanetCount] [GetLang] [GetAstroType] [isSHSD] "
         "[isHouseCuspCenter] [GetFortunDayNight] [GetHousesDomification] [GetZeroDateUT] "
         "[FillSignsOption]",
         TCL_OK, "0 18 FR 1 1 1 0 Regiomontanus {-134-02-03 12:00:00.00 JD} 1", ""},
    });
    const struct {
        uint8_t system;
        const char* name;
    } kNames[] = {{0, "Campanus"}, {1, "Alcabitus"},     {2, "Abenragel"}, {4, "Placidus"},
                  {5, "Hindu"},    {6, "ModusAequalis"}, {7, "Unknown"},   {255, "Unknown"}};
    // Covers every named byte except 3, which was checked above, plus two beyond the table, 7 and
    // 255.
    for (const auto& n : kNames) {
        SCOPED_TRACE(n.name);
        astrology.houseSystem = n.system;
        // A new run, so that the options the command reads hold the changed byte.
        StartRun();
        EXPECT_EQ(Eval("GetHousesDomification").result, n.name);
    }
    // A default DateTime is not a valid date, so the getter gives ERROR.
    astrology.zeroDate = DateTime();
    StartRun();
    EXPECT_EQ(Eval("GetZeroDateUT").result, "ERROR");
}

TEST_F(OptionCommandsTest, SettersChangeTheRunsCopyOnlyAndAFailureChangesNothing) {
    // The saved file's bytes and a copy of the record are kept, to show at the end that no setter
    // touched either.
    ASSERT_TRUE(SaveOptionsFile(platform::OwnerHandle(), applicationOptions.get()));
    const std::string saved = settings.Read("private/options.kvr");
    const OptionsRecord before(*applicationOptions);
    // Guards the file comparison: the saved file must have the record's full size.
    ASSERT_EQ(saved.size(), OptionsRecord::kFileSize);

    constexpr char kState[] =
        "list [GetHousesDomification] [isHouseCuspCenter] [GetAstroType] [isSHSD] "
        "[GetFortunDayNight] [GetZeroDateUT] [GetKLDebug]";
    // The state before any setter runs: Hindu, with every switch and the debug flag at 0.
    const std::string initial = Eval(kState).result;
    EXPECT_EQ(initial, "Hindu 0 0 0 0 {-134-02-03 12:00:00.00 JD} 0");
    // Failures first: nothing moves.
    for (const char* failing :
         {"SetHousesDomification placidus", "SetHouseCuspCenter -TRUE", "SetAstroType 2",
          "SetSHSD x", "SetFortunDayNight -1", "SetZeroDateUT 2000-02-30x", "SetKLDebug x"}) {
        SCOPED_TRACE(failing);
        // Each failure hits a different check: wrong case, an out-of-range value, a non-number, an
        // unparsable date, or an unknown debug word.
        EXPECT_EQ(Eval(failing).code, TCL_ERROR);
        // The whole state must read the same after each failure, so nothing a failing setter wrote
        // into its copy has leaked.
        EXPECT_EQ(Eval(kState).result, initial);
    }
    // All seven commands run in one script; a failure in any of them would make the code
    // TCL_ERROR.
    EXPECT_EQ(Eval("SetHousesDomification Placidus; SetHouseCuspCenter -true; SetAstroType 1; "
                   "SetSHSD 1; SetFortunDayNight 1; SetZeroDateUT {285-03-21 0:0:0 JD}; "
                   "SetKLDebug -off")
                  .code,
              TCL_OK);
    // The date comes back with a four-digit year and seconds with two decimals.
    EXPECT_EQ(Eval(kState).result, "Placidus 1 1 1 1 {0285-03-21 00:00:00.00 JD} 0");
    // Also checks that -false clears the byte that -true set.
    ASSERT_EQ(Eval("SetHouseCuspCenter -false; isHouseCuspCenter").result, "0");

    // A chart computed now takes the run's settings; the application's stay.
    ASSERT_EQ(Eval(kComputeChart).code, TCL_OK);
    // The chart's own options carry the run's zodiac, house system and zero date.
    const AstrologySettings& used = context->CurrentChart()->GetOptions().astrology;
    EXPECT_EQ(used.zodiac, 1);
    EXPECT_EQ(used.houseSystem, static_cast<uint8_t>(HouseSystem::Placidus));
    EXPECT_EQ(used.zeroDate.ToIsoText(), TextString(u"0285-03-21 00:00:00.00 JD"));

    // The application record and the saved file are unchanged after all the setters and the chart
    // computation.
    EXPECT_TRUE(applicationOptions->Equals(before));
    EXPECT_EQ(settings.Read("private/options.kvr"), saved);
    StartRun();
    // A fresh run starts again from the application's options, so every setting is back to its
    // initial value.
    EXPECT_EQ(Eval(kState).result, initial);
}

// The outcome's output collects every Eval of a run until StartRun, which is why the -off result
// still holds the first call's lines.
TEST_F(OptionCommandsTest, SetKLDebugTogglesAndWritesItsLineTwice) {
    // With no word the flag flips from off to on, writing the line once to each of the two places.
    EXPECT_EQ(Eval("SetKLDebug").result, "1");
    EXPECT_EQ(Eval("GetKLDebug").result, "1");
    EXPECT_EQ(Eval("SetKLDebug").result, "0");
    EXPECT_EQ(Eval("GetKLDebug").result, "0");
    const ScriptOutcome off = Eval("SetKLDebug -off");
    EXPECT_EQ(off.result, "0");
    EXPECT_EQ(off.output, "Debug is on\nDebug is on\n");  // from the first call only

    StartRun();
    const ScriptOutcome on = Eval("SetKLDebug -on; SetKLDebug -on");
    EXPECT_EQ(on.result, "1");
    // Each -on writes the line to both the output buffer and the error buffer, so two calls give
    // four lines in output.
    EXPECT_EQ(on.output, "Debug is on\nDebug is on\nDebug is on\nDebug is on\n");
    // stdout and stderr each get one line per call.
    EXPECT_EQ(on.stdoutText, "Debug is on\nDebug is on\n");
    EXPECT_EQ(on.stderrText, "Debug is on\nDebug is on\n");
}

// The colours of a saved options file as a struct reader takes them from its bytes.
std::string ColoursReadByPython(const std::string& file) {
    // Runs a python3 script on the saved file and collects all it prints; the text is empty if the
    // pipe cannot be opened, which the caller treats as a failure.
    const std::string command =
        "/usr/bin/python3 '" KV_TESTDATA_DIR "/options_colours.py' '" + file + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char block[4096];
        // Reads block by block until fread returns 0 at the end of the output.
        for (size_t n; (n = fread(block, 1, sizeof block, pipe)) > 0;) out.append(block, n);
        // A non-zero exit status fails the test, but what was read is still returned.
        EXPECT_EQ(pclose(pipe), 0);
    }
    return out;
}

TEST_F(OptionCommandsTest, ColoursAreTheBytesOfTheSavedOptions) {
    // Fills every colour with a distinct value and saves the options. The scripts' colour texts
    // must then equal the Python reader's text for the same file, so the commands report the
    // colours just as they are stored.
    ChartColours& colours = applicationOptions->colours;
    colours.colours[ChartColours::kPen] = 0x7F0A0B0C;
    colours.colours[ChartColours::kDrawingBackground] = 0x33F0E1D2;
    // Sign colours with alpha 0, 128 and 255 in turn over the background.
    for (uint32_t sign = 0; sign < 12; ++sign) {
        constexpr uint32_t kAlphas[] = {0x00, 0x80, 0xFF};
        // sign % 3 picks alpha 0, 128 or 255; sign 2, for example, gets 0xFF2ADD3C, i.e. alpha 255
        // with channels 0x2A, 0xDD, 0x3C.
        colours.colours[ChartColours::kSignFirst + sign] =
            kAlphas[sign % 3] << 24 | (0x15 * sign) << 16 | (0xFF - 0x11 * sign) << 8 | 0x3C;
    }
    for (int body = 0; body < kBodyTableSize; ++body)
        for (int sign = 0; sign < kSignCount; ++sign)
            for (int retro = 0; retro < 2; ++retro) {
                GlyphStyle& style = applicationOptions->glyphStyles.At(body, sign, retro == 1);
                // The body, sign and retro flag each land in their own byte, so a style read from
                // the wrong index shows a different colour; pen and brush differ in alpha and
                // channels.
                style.penColour = 0x40000000u | body << 16 | sign << 8 | retro;
                style.brushColour = 0xC0000000u | (0xFF - body) << 16 | (0x80 + sign) << 8 | retro;
            }
    ASSERT_TRUE(SaveOptionsFile(platform::OwnerHandle(), applicationOptions.get()));
    const std::string expected =
        ColoursReadByPython(Utf16ToUtf8(settings.Path("private/options.kvr")));
    // An empty text means the reader gave nothing, and the comparison would then prove nothing.
    ASSERT_FALSE(expected.empty());

    // Builds one line per colour in the layout that the reader's text is compared with: pen,
    // background, each sign plain and blended, then each body and sign with pen or brush, direct
    // or retrograde.
    const ScriptOutcome got = Eval(
        "set r \"pen [GetPenColor]\\nbackground [GetBackgroundColor]\\n\"\n"
        "for {set s 0} {$s < 12} {incr s} {"
        "  append r \"sign $s [GetSignColor $s] [GetSignColor $s -pseudoAlpha]\\n\"}\n"
        "for {set b 0} {$b < 18} {incr b} {for {set s 0} {$s < 12} {incr s} {"
        "  append r \"planet $b $s pen direct [GetPlanetColor $b $s -pen]\\n\";"
        "  append r \"planet $b $s brush direct [GetPlanetColor $b $s -brush]\\n\";"
        "  append r \"planet $b $s pen retro [GetPlanetColor $b $s -pen -retro]\\n\";"
        "  append r \"planet $b $s brush retro [GetPlanetColor $b $s -brush -retro]\\n\""
        "}}\n"
        "set r");
    ASSERT_EQ(got.code, TCL_OK) << got.result;
    // All 2 + 12 + 864 lines are compared at once.
    EXPECT_EQ(got.result, expected);
    // Alpha 0 gives the background, 255 the colour itself.
    EXPECT_EQ(Eval("concat [GetSignColor 0 -pseudoAlpha] [GetSignColor 2 -pseudoAlpha] "
                   "[GetSignColor 2]")
                  .result,
              "#F0E1D2 #2ADD3C #2ADD3C");
}

}  // namespace
}  // namespace kv
