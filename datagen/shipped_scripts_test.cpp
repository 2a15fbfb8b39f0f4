// The sample scripts of the program folder run through the script host on the shipped
// interpretation texts and star catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scripting/script_test_support.h"
#include "settings/interpretation_files.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

const fs::path kProgramFolder = KV_BIN_DIR;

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
        if (entry.path().extension() != ".tcl") continue;
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_FALSE(Run(entry.path().filename().string()).empty());
        ++scripts;
    }
    EXPECT_GE(scripts, 3);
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
