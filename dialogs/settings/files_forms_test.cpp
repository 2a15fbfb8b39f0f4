/*
 * Exercises the widget-free forms behind the file dialogs against a temporary folder: the field
 * checks of the paths form and its partial restore, the reading of JPL titles and the binding of
 * an ephemeris module, the checks, line editing and saved file of the interpretation list, and the
 * move of a folder's files. Each fixture derives from FilesFormTest and seeds its own files in
 * SetUp before any form is built. Forms are built over `record`, and their effects are checked on
 * `live`. A refused store is checked with ExpectRefused for its message and the control it names.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chart/ephemeris_binding.h"
#include "dialogs/common/option_form_test_support.h"
#include "dialogs/settings/control_numbers.h"
#include "dialogs/settings/ephemeris_form.h"
#include "dialogs/settings/folder_move_form.h"
#include "dialogs/settings/interpretation_list_form.h"
#include "dialogs/settings/paths_form.h"
#include "platform/registry_store.h"
#include "platform/utf.h"
#include "runtime/message_texts.h"
#include "util/file_test_support.h"

namespace kv::dialogs {
namespace {

namespace fs = std::filesystem;

using testing_support::ExpectRefused;

// Helpers shared by every fixture, each resolving a path relative to the test folder.
class FilesFormTest : public testing_support::OptionFormTest {
  protected:
    // At gives a narrow path for std::fstream, chmod and shell commands; U gives the UTF-16 form
    // that the form fields take.
    std::string At(const std::string& relative) const { return (folder.Root() / relative).string(); }
    std::u16string U(const std::string& relative) const { return folder.Path(relative); }
    // Makes a file of an exact size, so the size checks can be driven byte by byte.
    void WriteBytes(const std::string& relative, size_t count, char fill = 'x') const {
        folder.Write(relative, std::string(count, fill));
    }
    std::u16string Registry(const char16_t* value) const {
        return platform::RegistryStore().ReadValue(kRegistryKeyPath, value).value_or(u"<none>");
    }
};

// --- Folders and files ----------------------------------------------------------------------

class PathsFormTest : public FilesFormTest {
  protected:
    // Creates every place that `good` names, so that each field passes its check.
    void SetUp() override {
        FilesFormTest::SetUp();
        folder.Write("scripts/a.tcl", "");
        folder.Write("countries/dircountries.kvr", "");
        folder.Write("db/kelvoradb.ini", "[x]\n");
        // The shebang and the 0755 bits make this file pass the executable check that notes.txt,
        // written without +x, fails.
        folder.Write("editor", "#!/bin/sh\n");
        chmod(At("editor").c_str(), 0755);
        folder.Write("notes.txt", "text");
        // Eight values that all pass. Each case below replaces exactly one of them, so a refusal
        // can only come from the field under test.
        good = {U("scripts"), u"", U("countries"), U("editor"), U("db/kelvoradb.ini"), u"France", u"", U("out/save.txt")};
        // Only the save file's folder must exist; the file itself is not created, and the "save
        // folder missing" case is refused.
        fs::create_directories(At("out"));
    }
    PathsForm::Fields good;
};

// Each case expects the refusal text and the focused control, or expects a store when control is
// 0.
TEST_F(PathsFormTest, EachFieldIsCheckedInOrderAndOnlyTheFirstFaultIsReported) {
    // Sizes chosen for the star-file cases: as the table expects, 705 bytes is refused, while 0
    // and 1408 bytes are stored.
    WriteBytes("stars705.skvr", 705);
    WriteBytes("stars1408.skvr", 1408);
    WriteBytes("stars0.skvr", 0);
    struct Case {
        const char* what;
        std::u16string PathsForm::Fields::*field;
        std::u16string value;
        StringId text;
        int control;  // 0: stored
    };
    // A missing countries folder is refused with kStrInvalidPath, while every other refusal here
    // uses kStrInvalidFieldValue.
    const Case cases[] = {
        {"scripts missing", &PathsForm::Fields::scriptsFolder, U("nope"), kStrInvalidFieldValue, control::kScriptsFolder},
        {"star file of 705 bytes", &PathsForm::Fields::starFile, U("stars705.skvr"), kStrInvalidFieldValue,
         control::kStarFile},
        {"star file missing", &PathsForm::Fields::starFile, U("none.skvr"), kStrInvalidFieldValue, control::kStarFile},
        {"star file of 0 bytes", &PathsForm::Fields::starFile, U("stars0.skvr"), StringId{}, 0},
        {"star file of 1408 bytes", &PathsForm::Fields::starFile, U("stars1408.skvr"), StringId{}, 0},
        {"countries missing", &PathsForm::Fields::countriesFolder, U("nope"), kStrInvalidPath, control::kCountriesFolder},
        {"editor without +x", &PathsForm::Fields::textEditor, U("notes.txt"), kStrInvalidFieldValue,
         control::kTextEditor},
        {"editor a folder", &PathsForm::Fields::textEditor, U("scripts"), kStrInvalidFieldValue, control::kTextEditor},
        {"editor empty", &PathsForm::Fields::textEditor, u"", StringId{}, 0},
        {"mapping empty", &PathsForm::Fields::databaseMapping, u"", kStrInvalidFieldValue, control::kDatabaseMapping},
        {"mapping a folder", &PathsForm::Fields::databaseMapping, U("db"), kStrInvalidFieldValue,
         control::kDatabaseMapping},
        {"save folder missing", &PathsForm::Fields::saveFile, U("gone/save.txt"), kStrInvalidFieldValue,
         control::kSaveFile},
        {"save as a bare name", &PathsForm::Fields::saveFile, u"save.txt", kStrInvalidFieldValue, control::kSaveFile},
    };
    // The live options are copied before each store, so a refused store can be shown to have left
    // every path untouched.
    for (const Case& c : cases) {
        const OptionsRecord before(*live);
        PathsForm form(&record);
        PathsForm::Fields fields = good;
        // Uses the pointer to member to replace the one field this case tests.
        fields.*c.field = c.value;
        const StoreResult result = form.Store(fields);
        if (c.control == 0) {
            EXPECT_TRUE(result.stored) << c.what;
            continue;
        }
        ExpectRefused(result, c.text, c.control);
        // A refusal must leave the live paths exactly as they were before the store.
        EXPECT_TRUE(live->paths.Equals(before.paths)) << c.what;
    }
    // Several bad fields: the first in check order (scripts, stars, countries, editor, ...).
    PathsForm form(&record);
    PathsForm::Fields bad = good;
    bad.saveFile = U("gone/x");
    bad.countriesFolder = U("nope");
    bad.textEditor = U("notes.txt");
    ExpectRefused(form.Store(bad), kStrInvalidPath, control::kCountriesFolder);
}

// Checks that RestoreBackup puts back the paths it wrote and leaves alone any other option changed
// meanwhile.
TEST_F(PathsFormTest, StoreWritesTheEightValuesAndCancelPutsBackOnlyThem) {
    // The zodiac is set to 0 before the form takes its backup; it is changed to 1 after the store,
    // as another dialog would change it.
    live->astrology.zodiac = 0;
    PathsForm form(&record);
    PathsForm::Fields fields = good;
    // Surrounding spaces must be trimmed from the stored editor path.
    fields.textEditor = u"  " + U("editor") + u" ";
    fields.defaultState = u"Bretagne";
    ASSERT_TRUE(form.Store(fields).stored);
    EXPECT_EQ(std::u16string(live->paths.editor), U("editor"));  // trimmed
    EXPECT_EQ(std::u16string(live->paths.textExportFile), U("out/save.txt"));
    EXPECT_EQ(std::u16string(live->paths.defaultState), u"Bretagne");
    live->astrology.zodiac = 1;  // another dialog's change
    form.RestoreBackup();
    EXPECT_TRUE(live->paths.Equals(form.Backup().paths));
    // The zodiac keeps the later 1, so the restore covered only the paths section.
    EXPECT_EQ(live->astrology.zodiac, 1);
}

// --- Ephemeris module -----------------------------------------------------------------------

class EphemerisFormTest : public FilesFormTest {
  protected:
    // Links two real modules and a partial fake one into a folder of their own, and points the
    // module search at that folder.
    void SetUp() override {
        FilesFormTest::SetUp();
        // The real dunvale and strelon beside a quiralt that lacks getPositionFilter.
        modules = folder.Root() / "modules";
        fs::create_directories(modules);
        fs::create_symlink(fs::path(KV_BIN_DIR) / "libdunvale.so", modules / "libdunvale.so");
        fs::create_symlink(fs::path(KV_BIN_DIR) / "libstrelon.so", modules / "libstrelon.so");
        fs::create_symlink(fs::path(KV_FAKE_MODULE_DIR) / "partial" / "libquiralt.so", modules / "libquiralt.so");
        SetEphemerisModuleFolderForTesting(TextString::FromUtf8(modules.string()));
    }
    // Resets the module folder and unloads the module, so the next test does not compute with a
    // module bound here.
    void TearDown() override {
        SetEphemerisModuleFolderForTesting(TextString());
        static_cast<void>(UnloadEphemerisModule());
    }
    // True only when a session computes positions at a fixed date and then yields the sun's
    // position; this is used to prove a module is bound and working.
    static bool ChartComputes() {
        EphemerisSession session;
        PlanetPosition sun;
        return session.ComputePositions(2451545.0, 2451545.0) && session.GetPosition(u"SUN", &sun);
    }
    fs::path modules;
};

// The three titles must match the first 252 raw bytes of the file, cut into three 84-unit lines (3
// × 84 = 252).
TEST_F(EphemerisFormTest, JplTitlesAreTheFirst252BytesAsThreeLines) {
    const std::string file = KV_SOURCE_DIR "/ephemeris/jpl/testdata/jpleph2000-2040.405";
    std::ifstream in(file, std::ios::binary);
    std::string head(252, '\0');
    in.read(head.data(), 252);
    const auto titles = EphemerisForm::JplTitles(TextString::FromUtf8(file));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(titles[i].size(), 84u);
        EXPECT_EQ(platform::ToUtf8(titles[i]), head.substr(84 * i, 84));
    }
    // A file of 5000 bytes that is not a JPL file, and a path that does not exist, must both yield
    // three empty titles.
    WriteBytes("notjpl.bin", 5000, 'j');
    for (const char* other : {"notjpl.bin", "missing.405"}) {
        const auto none = EphemerisForm::JplTitles(TextString::FromUtf8(At(other)));
        EXPECT_EQ(none, (std::array<std::u16string, 3>{})) << other;
    }
}

// Kind 2 needs an existing file, so an empty path, a missing file and a folder are each refused
// with kStrFileNotFound on the JPL path.
TEST_F(EphemerisFormTest, JplWithoutAnExistingFileIsRefused) {
    EphemerisForm form(&record);
    for (const std::u16string& path : {std::u16string(), U("missing.405"), U("modules")}) {
        ExpectRefused(form.Store({2, path, {}}), kStrFileNotFound, control::kJplPath);
    }
    // The other modules take whatever the path holds.
    EXPECT_TRUE(form.Store({1, U("missing.405"), {}}).stored);
    EXPECT_TRUE(form.Store({-1, u"", {}}).stored);
    // The test expects a kind of -1 to be stored as 0 in the working copy.
    EXPECT_EQ(form.Working().GetModuleKind(), 0);
}

// Checks that a module failing to bind leaves the live settings alone and rebinds the module that
// was bound before.
TEST_F(EphemerisFormTest, FailedBindKeepsTheRecordAndBindsThePreviousModuleAgain) {
    // Binds the low-precision module first, so there is a previous module to return to.
    live->ephemeris.SetModuleKind(EphemerisModuleKind::LowPrecision);
    char16_t error[kModuleErrorUnits];
    ASSERT_TRUE(LoadEphemerisModuleFrom(TextString::FromUtf8(modules.string()), live->ephemeris, error));
    const EphemerisSettings before = live->ephemeris;

    EphemerisForm form(&record);
    // Storing kind 1 succeeds; the failure only shows at bind time, through the error text that
    // the partial fake module produces.
    ASSERT_TRUE(form.Store({1, u"", {u"a", u"b", u"c"}}).stored);
    std::u16string text;
    EXPECT_FALSE(form.BindWorkingModule(&text));
    EXPECT_EQ(text, u"Cannot find function getPositionFilter");
    // The live settings are unchanged, and charts still compute with the rebound module.
    EXPECT_TRUE(live->ephemeris.Equals(before));
    EXPECT_TRUE(ChartComputes());

    // Then strelon with the JPL file binds, and only then reaches the record.
    const std::u16string jpl = platform::FromUtf8(KV_SOURCE_DIR "/ephemeris/jpl/testdata/jpleph2000-2040.405");
    const auto titles = EphemerisForm::JplTitles(TextString(jpl.c_str()));
    // Kind 2 with a real JPL file and its titles does bind. Only after the bind do the live
    // settings hold the kind, the file and the third title.
    ASSERT_TRUE(form.Store({2, jpl, titles}).stored);
    ASSERT_TRUE(form.BindWorkingModule(&text)) << platform::ToUtf8(text);
    EXPECT_EQ(live->ephemeris.GetModuleKind(), 2);
    EXPECT_EQ(std::u16string(live->ephemeris.GetJplFile().View()), jpl);
    EXPECT_EQ(std::u16string(live->ephemeris.GetInfo3().View()), titles[2]);
    EXPECT_TRUE(ChartComputes());
    // Reading the titles again loads no module: the bound strelon keeps its file.
    static_cast<void>(EphemerisForm::JplTitles(TextString(jpl.c_str())));
    EXPECT_TRUE(ChartComputes());
}

// --- Interpretation list ------------------------------------------------------------------

class InterpretationFormTest : public FilesFormTest {
  protected:
    // Writes two files whose names differ only in case, and an empty file. It saves a one-entry
    // list (id 1, a.txt) and keeps the saved bytes, so a refused commit can be shown to have
    // rewritten nothing.
    void SetUp() override {
        FilesFormTest::SetUp();
        folder.Write("texts/a.txt", "<a name=\"one\">Un</a>\ntexte\n");
        folder.Write("texts/b.txt", "<a name=\"two\">Deux</a>\n");
        folder.Write("texts/Inter.txt", "<a name=\"x\">X</a>\n");
        folder.Write("texts/inter.txt", "<a name=\"y\">Y</a>\n");
        folder.Write("texts/empty.txt", "");
        list = std::make_unique<InterpretationFileList>();
        InterpretationFile file;
        file.id = 1;
        const std::u16string path = U("texts/a.txt");
        std::copy(path.begin(), path.end(), file.path);
        list->Append(file);
        ASSERT_TRUE(list->Save(U("private/interlist.kvr").c_str(), true));
        saved = folder.Read("private/interlist.kvr");
    }
    // Builds a line as the list shows it: the id, one space, then the path.
    std::u16string Line(int id, const std::string& relative) const {
        return platform::FromUtf8(std::to_string(id)) + u" " + U(relative);
    }
    InterpretationFileHolder list;
    std::string saved;
};

// Each case expects the message text, its caption and the line to select. For an empty list the
// line is -1, since there is no line to select.
TEST_F(InterpretationFormTest, CheckListFindsTheFirstFault) {
    struct Case {
        const char* what;
        std::vector<std::u16string> lines;
        std::u16string text;
        StringId caption;
        int line;
    };
    const Case cases[] = {
        {"empty list", {}, u"Liste vide non autorisée.", kStrError, -1},
        {"duplicate", {Line(1, "texts/a.txt"), Line(2, "texts/b.txt"), Line(1, "texts/a.txt")},
         u"Doublons fichiers trouvés.", kStrError, 0},
        {"missing file", {Line(1, "texts/a.txt"), Line(2, "texts/gone.txt")}, U("texts/gone.txt"),
         kStrFileMissingCaption, 1},
        {"a folder", {Line(1, "texts")}, U("texts"), kStrFileMissingCaption, 0},
        {"empty file", {Line(1, "texts/a.txt"), Line(2, "texts/empty.txt")}, U("texts/empty.txt"),
         kStrFileMissingCaption, 1},
    };
    for (const Case& c : cases) {
        const auto problem = InterpretationListForm::CheckList(c.lines);
        ASSERT_TRUE(problem.has_value()) << c.what;
        EXPECT_EQ(problem->text, c.text) << c.what;
        EXPECT_EQ(problem->caption, c.caption) << c.what;
        EXPECT_EQ(problem->line, c.line) << c.what;
    }
    // Paths differ by case only, or the same path under two ids: no duplicate.
    EXPECT_FALSE(InterpretationListForm::CheckList(
        {Line(1, "texts/Inter.txt"), Line(2, "texts/inter.txt"), Line(3, "texts/inter.txt")}));
}

// Split cuts at the first space only, so a path keeps its own spaces. EditedLine trims each part
// and joins them with one space.
TEST_F(InterpretationFormTest, LinesSplitAndJoinAsTheEditsShowThem) {
    EXPECT_EQ(InterpretationListForm::Split(u"12 /a b.txt"), std::make_pair(std::u16string(u"12"), std::u16string(u"/a b.txt")));
    EXPECT_EQ(InterpretationListForm::Split(u"12"), std::make_pair(std::u16string(u"12"), std::u16string()));
    EXPECT_EQ(InterpretationListForm::EditedLine(u" 7 ", u"  /x/y.txt  "), u"7 /x/y.txt");
    // Each edit gives at most 258 units, the line at most 311.
    EXPECT_EQ(InterpretationListForm::EditedLine(u"7", std::u16string(400, u'p')).size(), 260u);
    EXPECT_EQ(InterpretationListForm::EditedLine(std::u16string(300, u'1'), std::u16string(400, u'p')).size(), 311u);
}

// Both an id of 0 and a non-numeric id are invalid. The message counts items from 1 ("= 2"), while
// the line index counts from 0 (1).
TEST_F(InterpretationFormTest, AnInvalidItemChangesNothing) {
    InterpretationFileList* before = list.get();
    InterpretationListForm form(&record, &list);
    ASSERT_EQ(form.Fill(), (std::vector<std::u16string>{Line(1, "texts/a.txt")}));
    for (const std::u16string& bad : {u"0 " + U("texts/b.txt"), u"x " + U("texts/b.txt")}) {
        const auto problem = form.Commit({Line(1, "texts/a.txt"), bad});
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->text, u"Elément non valide Numéro de l'élément = 2");
        EXPECT_EQ(problem->line, 1);
    }
    // The holder keeps the same list object, its single entry, and the saved file byte for byte.
    EXPECT_EQ(list.get(), before);
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(folder.Read("private/interlist.kvr"), saved);
}

// Checks that a commit orders entries by id, resets each state to 0, writes one index file per id
// and saves to the private folder.
TEST_F(InterpretationFormTest, CommitSortsSavesAndRebuildsEveryIndex) {
    InterpretationListForm form(&record, &list);
    // Falsy means no problem was found: the commit succeeded.
    ASSERT_FALSE(form.Commit({Line(30, "texts/b.txt"), Line(4, "texts/Inter.txt"), Line(12, "texts/a.txt"),
                              Line(5, "texts/inter.txt")}));
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ(list->GetPath(), TextString(U("private/interlist.kvr").c_str()));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list->GetAt(i)->state, 0) << i;
    for (int id : {4, 5, 12, 30}) {
        EXPECT_TRUE(fs::exists(At("private/index" + std::to_string(id) + ".kvr"))) << id;
    }
    // The file, read with Python's struct: 584 bytes a record, ids ascending, paths in UTF-16.
    const std::string script =
        "import struct,sys\n"
        "d=open(sys.argv[1],'rb').read()\n"
        "assert len(d)%584==0, len(d)\n"
        "for k in range(len(d)//584):\n"
        "  r=d[k*584:(k+1)*584]\n"
        "  print(struct.unpack_from('<i',r,0)[0], r[4:524].decode('utf-16-le').split('\\0')[0].rsplit('/',1)[1],"
        " struct.unpack_from('<i',r,576)[0])\n";
    folder.Write("read.py", script);
    int status = -1;
    const std::string out = test::RunCommand("/usr/bin/python3 " + test::Quoted(At("read.py")) + " " +
                                                 test::Quoted(At("private/interlist.kvr")),
                                             &status);
    EXPECT_EQ(status, 0);
    // Inter.txt comes before inter.txt because of their ids, 4 and 5, not because of their names.
    // Each last value is 0.
    EXPECT_EQ(out, "4 Inter.txt 0\n5 inter.txt 0\n12 a.txt 0\n30 b.txt 0\n");
}

// --- Private and horoscopes folders ---------------------------------------------------------

class FolderMoveTest : public FilesFormTest {
  protected:
    // Seeds the source folder with a file readable only by its owner (0600) and a sub-folder whose
    // file must not be copied. It creates the target folder and points the setting at the source.
    void SetUp() override {
        FilesFormTest::SetUp();
        folder.Write("horoscopes/chart1.xml", "<chart/>");
        folder.Write("horoscopes/google_keys.txt", "secret");
        chmod(At("horoscopes/google_keys.txt").c_str(), 0600);
        folder.Write("horoscopes/sub/inner.xml", "<inner/>");
        fs::create_directories(At("new"));
        ASSERT_TRUE(WriteFolderSetting(U("horoscopes").c_str(), kHoroscopesDirValue));
    }
    // Hashes the top-level regular files in sorted order, so equal output means the same names
    // with the same contents.
    std::string Sums(const std::string& relative) const {
        return test::RunCommand("cd " + test::Quoted(At(relative)) + " && sha256sum $(find . -maxdepth 1 -type f | sort)");
    }
    // Fill must come first: it loads the folder that Store copies from. It is also checked to
    // return the stored setting.
    StoreResult Move(const std::u16string& to) {
        FolderMoveForm form(&record, kHoroscopesDirValue, control::kHoroscopesNewFolder);
        EXPECT_EQ(form.Fill(nullptr), U("horoscopes"));
        return form.Store(to, nullptr);
    }
};

// After a move, the target holds identical copies, the source is intact, the sub-folder is not
// copied, the 0600 bits are kept, the setting names the new folder, and no message box was shown.
TEST_F(FolderMoveTest, FilesArriveWholeAndOnlyThenTheSettingChanges) {
    const std::string before = Sums("horoscopes");
    ASSERT_TRUE(Move(U("new")).stored);
    EXPECT_EQ(Sums("new"), before);
    EXPECT_EQ(Sums("horoscopes"), before);
    EXPECT_FALSE(fs::exists(At("new/sub")));
    EXPECT_EQ(fs::status(At("new/google_keys.txt")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Registry(kHoroscopesDirValue), U("new"));
    EXPECT_TRUE(messages.Boxes().empty());
}

// Covers the same folder as typed, with a trailing slash, and through a symlink. Nothing is
// copied, yet the setting is stored as typed, then reset before the next spelling.
TEST_F(FolderMoveTest, TheSameFolderHoweverWrittenCopiesNothing) {
    fs::create_directory_symlink(At("horoscopes"), At("link"));
    const std::string before = Sums("horoscopes");
    for (const std::u16string& same : {U("horoscopes"), U("horoscopes") + u"/", U("link")}) {
        ASSERT_TRUE(Move(same).stored);
        EXPECT_EQ(Sums("horoscopes"), before);
        EXPECT_EQ(Registry(kHoroscopesDirValue), same);
        ASSERT_TRUE(WriteFolderSetting(U("horoscopes").c_str(), kHoroscopesDirValue));
    }
}

TEST_F(FolderMoveTest, AFailedCopyIsShownAndKeepsTheSetting) {
    // A folder standing where the copy of chart1.xml must go makes the write fail.
    fs::create_directories(At("new/chart1.xml"));  // a folder in the file's way
    EXPECT_FALSE(Move(U("new")).stored);
    const auto boxes = messages.Boxes();
    // Exactly one box is shown, naming the target that failed, and the setting still names the old
    // folder.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, U("new/chart1.xml"));
    EXPECT_EQ(boxes[0].caption, u"Impossible d'ouvrir le fichier en écriture");
    EXPECT_EQ(Registry(kHoroscopesDirValue), U("horoscopes"));
    // A folder that does not exist is the field's fault.
    ExpectRefused(Move(U("absent")), kStrInvalidFieldValue, control::kHoroscopesNewFolder);
    ExpectRefused(Move(u""), kStrInvalidFieldValue, control::kHoroscopesNewFolder);
}

}  // namespace
}  // namespace kv::dialogs
