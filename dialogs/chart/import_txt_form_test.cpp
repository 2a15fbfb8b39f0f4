/*
 * Tests ValidateImportInputs in a temporary folder holding an empty lines.txt and the folders
 * charts and Charts. One table of cases each spoils one field of a valid set and expects the first
 * refusal's text, caption and control. A second test covers the trailing-separator stripping on
 * success.
 */
#include "dialogs/chart/import_txt_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "dialogs/chart/chart_controls.h"
#include "util/code_page.h"
#include "util/testdata/run_tool.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;
namespace fs = std::filesystem;

TextString Text(const std::string& utf8) {
    return TextString::FromUtf8(utf8);
}

class ImportTxtFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(temp / "charts");
        // Charts is made beside charts so the folder-mode success case can use a source that
        // differs from the target only in letter case.
        fs::create_directories(temp / "Charts");
        testing::WriteFileBytes(temp / "lines.txt", "");
    }
    // Valid file-mode fields; each case changes one.
    ImportTxtFields Valid() const {
        ImportTxtFields fields;
        fields.source = Text((temp / "lines.txt").string());
        // The trailing "/" lets the success test see it removed.
        fields.target = Text((temp / "charts").string() + "/");
        fields.logPath = Text((temp / "import.log").string());
        // A backslash and "t" as typed, which is the one accepted escape.
        fields.separator = TextString(u"\\t");
        return fields;
    }
    std::string Path(const char* name) const { return (temp / name).string(); }

    testing::TempFolder temp{"kv_import_form"};
};

TEST_F(ImportTxtFormTest, RefusesTheFirstBadFieldInTheDialogsOrder) {
    struct Case {
        const char* what;
        std::function<void(ImportTxtFields&)> change;
        std::u16string text;  // empty: the changed path itself
        std::u16string caption;
        int control;
    };
    // The expected strings are the resource texts; only the same-folder refusal uses literal
    // English text and caption.
    const std::u16string error = u"Erreur";
    const Case cases[] = {
        {"no source", [](ImportTxtFields& f) { f.source = TextString(u""); },
         u"Fichier texte à importer non valide", error, c::kImportSource},
        {"missing source", [&](ImportTxtFields& f) { f.source = Text(Path("none.txt")); }, u"",
         u"Le fichier text à importer n'existe pas", c::kImportSource},
        {"folder mode, missing source",
         [&](ImportTxtFields& f) {
             f.fileMode = false;
             f.source = Text(Path("none"));
         },
         u"Le répertoire n'existe pas.", error, c::kImportSource},
        {"no target", [](ImportTxtFields& f) { f.target = TextString(u""); }, u"Chemin non valide.",
         error, c::kImportTarget},
        {"target is a file", [&](ImportTxtFields& f) { f.target = Text(Path("lines.txt")); },
         u"Le répertoire n'existe pas.", error, c::kImportTarget},
        {"relative log", [](ImportTxtFields& f) { f.logPath = TextString(u"logs/import.log"); },
         u"", u"Chemin pour le fichier log non valide:", c::kImportLog},
        {"log naming ..", [&](ImportTxtFields& f) { f.logPath = Text(Path("../import.log")); }, u"",
         u"Chemin pour le fichier log non valide:", c::kImportLog},
        {"no separator", [](ImportTxtFields& f) { f.separator = TextString(u""); },
         u"Chaîne séparatrice non valide", error, c::kImportSeparator},
        {"other escape", [](ImportTxtFields& f) { f.separator = TextString(u"\\t\\n"); },
         u"Seule la séquence \\t est prise en charge", error, c::kImportSeparator},
        {"lone backslash", [](ImportTxtFields& f) { f.separator = TextString(u";\\"); },
         u"Seule la séquence \\t est prise en charge", error, c::kImportSeparator},
        {"same folder",
         [&](ImportTxtFields& f) {
             f.fileMode = false;
             f.source = Text(Path("charts") + "/");
             // charts/../charts names the same folder as charts/, so the check must resolve them
             // to the same folder even though the texts differ.
             f.target = Text(Path("charts/../charts"));
         },
         u"Source and target cannot be the same.", u"Error", c::kImportSource},
    };
    for (const Case& test : cases) {
        // Each case starts from a fresh valid set, so only its own change can cause the refusal.
        ImportTxtFields fields = Valid();
        test.change(fields);
        // Taken before validating, because ValidateImportInputs may strip a trailing separator.
        // For the two log cases the expected text is the log path; otherwise it is the source.
        const TextString changed =
            test.what == std::string("relative log") || test.what == std::string("log naming ..")
                ? fields.logPath
                : fields.source;
        const auto refused = ValidateImportInputs(fields);
        ASSERT_TRUE(refused.has_value()) << test.what;
        EXPECT_EQ(refused->text, test.text.empty() ? std::u16string(changed.View()) : test.text)
            << test.what;
        EXPECT_EQ(refused->caption, test.caption) << test.what;
        EXPECT_EQ(refused->control, test.control) << test.what;
    }
}

TEST_F(ImportTxtFormTest, ValidFieldsLoseOneTrailingSeparator) {
    // In file mode the target "charts/" comes back as "charts". Then, in folder mode, source
    // "Charts/" against target "charts" must pass and lose its separator too.
    ImportTxtFields fields = Valid();
    EXPECT_FALSE(ValidateImportInputs(fields).has_value());
    EXPECT_EQ(fields.target.ToUtf8(), Path("charts"));
    // Folders whose names differ in letter case are two folders here.
    fields.fileMode = false;
    fields.source = Text(Path("Charts") + "/");
    fields.separator = TextString(u"");  // not looked at in folder mode
    EXPECT_FALSE(ValidateImportInputs(fields).has_value());
    EXPECT_EQ(fields.source.ToUtf8(), Path("Charts"));
}

}  // namespace
}  // namespace kv::dialogs
