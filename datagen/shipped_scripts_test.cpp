// The scripts of the program folder (the samples and the script menu's Tcl scripts) run through
// the script host on the shipped interpretation texts and star catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>

#include "scripting/script_test_support.h"
#include "settings/interpretation_files.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const fs::path kProgramFolder = KV_BIN_DIR;
// Élise Durand, Paris (00h09'24" E, 48d51' N), 2000-01-01 12:00 UT: the Sun at 280.4 degrees
// tropical (10 Capricorn), 250.6 sidereal from the default zero date (10 Sagittarius).
const fs::path kChart = KV_SOURCE_DIR "/app/tests/testdata/x.xml";
// The Tk script of the script menu runs in kelvora-tk (app/script_commands_test.cpp).
const std::string kTkScript = "hindu_horoscope_tk.tcl";

class ShippedScripts : public testing::ChartScriptTest {
  protected:
    void SetUp() override {
        ChartScriptTest::SetUp();
        interpretations = std::make_unique<InterpretationFileList>();
        for (int id : {1, 2, 3}) {
            InterpretationFile file;
            file.id = id;
            const fs::path path =
                kProgramFolder / "txtinterpretation/fr" / ("inter_fr" + std::to_string(id) + ".txt");
            CopyBounded(file.path, path.u16string().c_str(), InterpretationFile::kPathUnits);
            file.state = interpretation_state::kIndexNeeded;
            interpretations->Append(file);
        }
        ASSERT_TRUE(RebuildInterpretationIndexes(&interpretations, settings.PrivateFolder()));
        stars = std::make_unique<StarList>();
        ASSERT_TRUE(stars->Load((kProgramFolder / "stars/stars.skvr").u16string().c_str()));
    }

    // The script's output, the chart file chosen in its dialog (when it asks for one); its
    // errors fail the test.
    std::string RunOnChart(const std::string& name) {
        dialogs.QueueFile({platform::DialogStatus::Ok, {kChart.u16string()}, 1});
        return Run(name);
    }

    // The script's output; its errors fail the test.
    std::string Run(const std::string& name) {
        StartRun();
        TextBuffer errors;
        const bool ok = RunScriptFile(TextString((kProgramFolder / "tcltkscript" / name).u16string().c_str()),
                                      interp, &errors, output.get());
        EXPECT_TRUE(ok) << name << ": " << Utf16ToUtf8(errors.View());
        EXPECT_EQ(Utf16ToUtf8(errors.View()), "") << name;
        const std::string text = Utf16ToUtf8(output->View());
        EXPECT_EQ(text.find("***"), std::string::npos) << text;
        return text;
    }
};

TEST_F(ShippedScripts, EachSampleScriptRunsWithoutError) {
    int scripts = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kProgramFolder / "tcltkscript")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".tcl" || name == kTkScript) continue;
        SCOPED_TRACE(name);
        EXPECT_FALSE(RunOnChart(name).empty());
        ++scripts;
    }
    EXPECT_GE(scripts, 6);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Each script of the default script menu asks for its chart in the horoscopes folder; without
// one (the dialog cancelled) it ends at once, saying so, with no error.
TEST_F(ShippedScripts, TheMenuScriptsAskForAChartAndEndQuietlyWithoutOne) {
    for (const std::string name : {"interpre.tcl", "yogas.tcl", "rs.tcl"}) {
        SCOPED_TRACE(name);
        const size_t asked = dialogs.FileRequests().size();
        StartRun();
        TextBuffer errors;
        EXPECT_TRUE(
            RunScriptFile(TextString((kProgramFolder / "tcltkscript" / name).u16string().c_str()),
                          interp, &errors, output.get()));
        EXPECT_EQ(Utf16ToUtf8(output->View()),
                  "*** Error *** SetCurrentHoroscope: open aborted \r\n"
                  "Aucune carte du ciel choisie.\r\n");
        ASSERT_EQ(dialogs.FileRequests().size(), asked + 1);
        const platform::FileDialogRequest request = dialogs.FileRequests().back();
        EXPECT_EQ(request.kind, platform::FileDialogRequest::Kind::Open);
        EXPECT_EQ(request.initialFolder, settings.Path("horoscopes"));
        EXPECT_TRUE(request.mustExist);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The interpretation takes the signs in the zodiac of the options and the Sun's house; every
// paragraph it asks for exists and its fragments ran.
TEST_F(ShippedScripts, TheInterpretationFollowsTheZodiacOfTheOptions) {
    const struct {
        uint8_t zodiac;
        const char* sun;
        const char* heading;
    } cases[] = {{0, "Le Soleil en Sagittaire", "Zodiaque sidéral"},
                 {1, "Le Soleil en Capricorne", "Zodiaque tropical"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sun);
        applicationOptions->astrology.zodiac = c.zodiac;
        const std::string text = RunOnChart("interpre.tcl");
        EXPECT_NE(text.find("Interprétation de la carte du ciel de Élise Durand"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(c.heading), std::string::npos) << text;
        EXPECT_NE(text.find(c.sun), std::string::npos) << text;
        EXPECT_NE(text.find("la manière dont Élise cherche"), std::string::npos) << text;
        EXPECT_NE(text.find("Le Soleil en maison "), std::string::npos) << text;
        EXPECT_NE(text.find("Ascendant "), std::string::npos) << text;
        EXPECT_EQ(text.find("non trouvée"), std::string::npos) << text;
        EXPECT_EQ(text.find("<?"), std::string::npos) << text;
        // The Moon's place, written by the fragment of its paragraph, is in the sign that
        // paragraph names.
        std::smatch moon;
        ASSERT_TRUE(std::regex_search(
            text, moon,
            std::regex("Elle se trouvait à \\d+°\\d\\d' (\\S+) à la naissance\\.\\n"
                       "La Lune en (\\S+)\\n")))
            << text;
        EXPECT_EQ(moon[1], moon[2]);
    }
}

// The yoga rules on signs made for them (Sun 0 to Saturn 6, then the ascendant): each yoga
// found, with the bodies that make it.
TEST_F(ShippedScripts, TheYogaSearchFindsEachYogaWithItsBodies) {
    const std::string text = RunOnChart("yogas.tcl");
    EXPECT_NE(text.find("Yogas de la carte du ciel de Élise Durand"), std::string::npos) << text;
    EXPECT_NE(text.find("Les yogas"), std::string::npos) << text;
    const bool moonYoga = text.find("Kemadruma yoga : ") != std::string::npos ||
                          text.find("Sunapha yoga : ") != std::string::npos ||
                          text.find("Anapha yoga : ") != std::string::npos ||
                          text.find("Durudhara yoga : ") != std::string::npos;
    EXPECT_TRUE(moonYoga) << text;
    EXPECT_EQ(text.find("non trouvée"), std::string::npos) << text;

    const struct {
        const char* signs;
        const char* yogas;
    } cases[] = {
        // Ascendant Aries: Jupiter 4th from the Moon, Sun with Mercury, Mars 7th from the Moon
        // and exalted in the 10th, Mercury 2nd from the Moon.
        {"4 3 4 5 9 6 8 0",
         "{YOGA_GAJAKESARI 5 1} {YOGA_BUDHADITYA 0 2} {YOGA_CHANDRAMANGALA 1 4} {YOGA_RUCHAKA 4} "
         "{YOGA_SUNAPHA 1 2}"},
        // Ascendant Cancer: Jupiter with the Moon; Mars, Venus and Saturn dignified in angles;
        // the lords of 1 and 9, of 7 and 5, of 2 and 11 together; nothing beside the Moon.
        {"6 11 5 6 9 11 9 3",
         "{YOGA_GAJAKESARI 5 1} {YOGA_RUCHAKA 4} {YOGA_MALAVYA 3} {YOGA_SHASHA 6} {YOGA_RAJA 1 5} "
         "{YOGA_RAJA 4 6} {YOGA_DHANA 0 3} {YOGA_KEMADRUMA 1}"},
        // Ascendant Gemini: Mercury and Jupiter dignified in angles, Jupiter in the 10th,
        // planets on both sides of the Moon.
        {"8 4 5 3 0 11 1 2",
         "{YOGA_BHADRA 2} {YOGA_HAMSA 5} {YOGA_DURUDHARA 1 2 3} {YOGA_AMALA 5}"},
        // Ascendant Aries: Jupiter 10th from the Moon, Sun with Mercury, Venus before the Moon.
        {"11 1 11 0 4 10 7 0",
         "{YOGA_GAJAKESARI 5 1} {YOGA_BUDHADITYA 0 2} {YOGA_ANAPHA 1 3} {YOGA_AMALA 5}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signs);
        const testing::ScriptOutcome got =
            Eval(std::string("lmap y [rechercher_yogas {") + c.signs +
                 "}] {concat [lindex $y 0] [lindex $y 1]}");
        EXPECT_EQ(got.code, TCL_OK) << got.result;
        EXPECT_EQ(got.result, c.yogas);
    }
    EXPECT_EQ(Eval("lmap y [rechercher_yogas {6 11 5 6 9 11 9 3}] {lindex $y 2}").result,
              "{} {} {} {} {Lune maître de la maison 1 ; Jupiter maître de la maison 9} "
              "{Mars maître des maisons 5 et 10 ; Saturne maître de la maison 7} "
              "{Soleil maître de la maison 2 ; Vénus maître de la maison 11} {}");
}

// This year's return: at the moment the script gives, near the birthday of this year (for a
// birth on 1 January, possibly on the evening before), the Sun stands where it stood at birth,
// in the zodiac of the options.
TEST_F(ShippedScripts, TheSolarReturnIsTheMomentTheSunComesBackThisYear) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    const std::string year = std::to_string(utc.tm_year + 1900);
    for (const uint8_t zodiac : {0, 1}) {
        SCOPED_TRACE(zodiac);
        applicationOptions->astrology.zodiac = zodiac;
        const std::string text = RunOnChart("rs.tcl");
        EXPECT_NE(text.find("Révolution solaire de Élise Durand pour " + year), std::string::npos)
            << text;
        EXPECT_NE(text.find("Ascendant de révolution en "), std::string::npos) << text;
        EXPECT_NE(text.find("Soleil de révolution en maison "), std::string::npos) << text;
        EXPECT_NE(text.find("La Lune de révolution en "), std::string::npos) << text;
        EXPECT_EQ(text.find("non trouvée"), std::string::npos) << text;
        std::smatch moment;
        ASSERT_TRUE(
            std::regex_search(text, moment, std::regex(R"( le ((\d+)-(\d\d)-(\d\d) \S+ GD) TU)")))
            << text;
        std::tm returned{};
        returned.tm_year = std::stoi(moment[2]) - 1900;
        returned.tm_mon = std::stoi(moment[3]) - 1;
        returned.tm_mday = std::stoi(moment[4]);
        std::tm birthday{};
        birthday.tm_year = utc.tm_year;
        birthday.tm_mday = 1;
        EXPECT_LE(std::fabs(std::difftime(timegm(&returned), timegm(&birthday))), 2 * 86400.0)
            << moment[1];

        const std::string frame = zodiac == 1 ? "-mov" : "-fix";
        const testing::ScriptOutcome natal =
            Eval("SetCurrentHoroscope -path {" + kChart.string() + "}; LongOfPlanet 0 " + frame);
        const testing::ScriptOutcome back =
            Eval("ComputeHoroscope -datehourUT " + moment[1].str() +
                 " -place_longitude {00h09'24.00\" E} -place_latitude {48d51'00.00\" N} -name x; "
                 "LongOfPlanet 0 " +
                 frame);
        ASSERT_EQ(natal.code, TCL_OK) << natal.result;
        ASSERT_EQ(back.code, TCL_OK) << back.result;
        double gap = std::fabs(std::stod(natal.result) - std::stod(back.result));
        gap = std::min(gap, 360.0 - gap);
        EXPECT_LT(gap, 1e-5) << natal.result << " " << back.result;
    }
}

// 14 July 1990: the Sun in Cancer; the fragments of the texts ran in the script.
TEST_F(ShippedScripts, ThePortraitPutsTheParagraphsOfItsChart) {
    const std::string text = Run("portrait.tcl");
    EXPECT_NE(text.find("Portrait de Camille Exemple"), std::string::npos) << text;
    EXPECT_NE(text.find("Le Soleil en Cancer"), std::string::npos) << text;
    EXPECT_NE(text.find("la manière dont Camille cherche"), std::string::npos) << text;
    EXPECT_NE(text.find("La Lune en "), std::string::npos) << text;
    EXPECT_NE(text.find("Ascendant "), std::string::npos) << text;
    EXPECT_EQ(text.find("<?"), std::string::npos) << text;
}

}  // namespace
}  // namespace kv
