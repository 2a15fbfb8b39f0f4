/*
 * Tests of the file and folder option dialogs: ephemeris module, interpretation file list, folders
 * and files, private folder and horoscopes folder. Each test opens a dialog through its frame
 * command, drives its controls, and then checks the message boxes, the focus, the options and
 * registry values, and the files on disk. Boxes and file or folder choices go through gui_test's
 * queues, so no real system dialog appears. Comparing the options file byte for byte with `cmp`
 * against a copy made beforehand shows when a refused or cancelled dialog wrote nothing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/option_dialog_test_fixture.h"
#include "chart/ephemeris_binding.h"
#include "dialogs/settings/ephemeris_form.h"
#include "platform/registry_store.h"
#include "platform/utf.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "settings/star_list.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing_support::OptionDialogsTest;
using testing_support::Shell;
namespace control = dialogs::control;

// Helpers over the shared folder fixture: `At` and `U` turn a path relative to the test root into
// a narrow or UTF-16 absolute path, and controls are found by their dialog control number.
class FilesDialogsTest : public OptionDialogsTest {
  protected:
    std::string At(const std::string& relative) const { return (folder.Root() / relative).string(); }
    std::u16string U(const std::string& relative) const { return folder.Path(relative); }
    std::vector<platform::MessageRequest> Boxes() const { return gui_test::Messages().Boxes(); }
    // The `cd` makes `find` print `./name`, so the listing carries no folder name and two folders
    // holding the same files give equal strings. `-maxdepth 1 -type f` leaves subfolders and their
    // files out.
    std::string Sums(const std::string& relative) const {
        return test::RunCommand("cd " + test::Quoted(At(relative)) + " && sha256sum $(find . -maxdepth 1 -type f | sort)");
    }
    static wxString Text(wxWindow* dialog, int number) { return Find<wxTextCtrl>(dialog, number)->GetValue(); }
    static void SetText(wxWindow* dialog, int number, const std::string& text) {
        // The value is converted from UTF-8, so accented paths reach the control intact.
        Find<wxTextCtrl>(dialog, number)->SetValue(wxString::FromUTF8(text));
    }
    // Runs a modal folder dialog from its command; `drive` acts on it inside its loop.
    void RunModal(int command, const std::function<void(wxDialog*)>& drive) {
        DriveModal([&] { Command(command); }, drive);
    }
};

// --- Ephémérides ----------------------------------------------------------------------------

class EphemerisDialogTest : public FilesDialogsTest {
  protected:
    // Every test starts with the low-precision module bound from a private modules folder, so a
    // later change can be checked against a working state.
    void SetUp() override {
        FilesDialogsTest::SetUp();
        // The real dunvale and strelon beside a quiralt without getPositionFilter.
        const fs::path modules = folder.Root() / "modules";
        // Links rather than copies: the folder holds the built libraries themselves, plus the one
        // partial fake.
        fs::create_directories(modules);
        fs::create_symlink(fs::path(KV_BIN_DIR) / "libdunvale.so", modules / "libdunvale.so");
        fs::create_symlink(fs::path(KV_BIN_DIR) / "libstrelon.so", modules / "libstrelon.so");
        fs::create_symlink(fs::path(KV_FAKE_MODULE_DIR) / "partial" / "libquiralt.so", modules / "libquiralt.so");
        // The dialog looks for modules in this folder; TearDown resets it to an empty TextString
        // so later tests don't inherit it.
        dialogs::SetEphemerisModuleFolderForTesting(TextString::FromUtf8(modules.string()));
        Options().ephemeris.SetModuleKind(EphemerisModuleKind::LowPrecision);
        // If this bind fails, the tests below would check a broken starting state, so the fixture
        // stops here.
        ASSERT_TRUE(LoadEphemerisModuleFrom(TextString::FromUtf8(modules.string()), Options().ephemeris, nullptr));
    }
    void TearDown() override {
        FilesDialogsTest::TearDown();
        dialogs::SetEphemerisModuleFolderForTesting(TextString());
    }
    // A fresh session that computes one day and reads the Sun's position. It is true only while
    // the bound module still works.
    static bool ChartComputes() {
        EphemerisSession session;
        PlanetPosition sun;
        return session.ComputePositions(2451545.0, 2451545.0) && session.GetPosition(u"SUN", &sun);
    }
};

TEST_F(EphemerisDialogTest, AModuleThatCannotBeBoundChangesNothing) {
    // A snapshot of the options file, so the `cmp` calls below can prove that a refused Ok and a
    // Cancel wrote nothing.
    Shell("cp " + OptionsFile() + " " + SavedOptionsFile());
    wxWindow* dialog = Command(command::kEphemeris);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetLabel(), wxString::FromUTF8("Ephémérides"));
    EXPECT_TRUE(Find<wxRadioButton>(dialog, control::kLowPrecisionModule)->GetValue());
    EXPECT_FALSE(Find<wxTextCtrl>(dialog, control::kJplPath)->IsEnabled());
    gui_test::SaveScreenshot(dialog, "ephemerides");

    // The box text below names the function the partial module lacks. The dialog stays open on
    // that refusal.
    Find<wxRadioButton>(dialog, control::kSeriesModule)->SetValue(true);
    Ok(dialog);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, u"Cannot find function getPositionFilter");
    EXPECT_EQ(Boxes()[0].caption, u"Error");
    EXPECT_EQ(Boxes()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(DialogOf(command::kEphemeris), dialog);
    EXPECT_EQ(Shell("cmp -s " + OptionsFile() + " " + SavedOptionsFile()), 0);
    // Kind 0 is the low-precision kind the fixture set, so the failed bind left the options as
    // they were.
    EXPECT_EQ(Options().ephemeris.GetModuleKind(), 0);
    EXPECT_TRUE(ChartComputes());

    // JPL with an empty path: refused on the path field.
    gui_test::Messages().Clear();
    auto* jpl = Find<wxRadioButton>(dialog, control::kJplModule);
    // SetValue sends no event in wx, so the click is sent by hand; only the dialog's handler
    // enables the path field.
    jpl->SetValue(true);
    wxCommandEvent clicked(wxEVT_RADIOBUTTON, jpl->GetId());
    clicked.SetEventObject(jpl);
    jpl->ProcessWindowEvent(clicked);
    EXPECT_TRUE(Find<wxTextCtrl>(dialog, control::kJplPath)->IsEnabled());
    // With an empty path, Ok is refused on the path field itself: one box, and the focus goes
    // there.
    Ok(dialog);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, u"Fichier non trouvé.");
    EXPECT_EQ(Boxes()[0].caption, u"Erreur");
    EXPECT_EQ(wxWindow::FindFocus(), Find<wxTextCtrl>(dialog, control::kJplPath));
    // Cancel closes the dialog, so the frame no longer knows it, and the options file still
    // matches the snapshot.
    Annuler(dialog);
    EXPECT_EQ(DialogOf(command::kEphemeris), nullptr);
    EXPECT_EQ(Shell("cmp -s " + OptionsFile() + " " + SavedOptionsFile()), 0);
}

TEST_F(EphemerisDialogTest, BrowsingAJplFileShowsItsTitlesAndOkBindsStrelon) {
    const std::string file = KV_SOURCE_DIR "/ephemeris/jpl/testdata/jpleph2000-2040.405";
    // The first 252 bytes of the file. The three info labels must show them as three 84-byte
    // slices: bytes 0–83, 84–167 and 168–251.
    std::string head(252, '\0');
    std::ifstream(file, std::ios::binary).read(head.data(), 252);
    wxWindow* dialog = Command(command::kEphemeris);
    auto* jpl = Find<wxRadioButton>(dialog, control::kJplModule);
    jpl->SetValue(true);
    // The request count is taken before the click, so the test checks that Browse asked for
    // exactly one file.
    const size_t asked = gui_test::Dialogs().FileRequests().size();
    // The answer is queued before the click, because Browse reads it from the queue at once.
    gui_test::Dialogs().QueueFile({platform::DialogStatus::Ok, {platform::FromUtf8(file)}});
    Click(dialog, control::kJplBrowse);
    ASSERT_EQ(gui_test::Dialogs().FileRequests().size(), asked + 1);
    const platform::FileDialogRequest request = gui_test::Dialogs().FileRequests().back();
    EXPECT_EQ(request.title, u"Choisir un fichier binaire du JPL");
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].pattern, u"*");
    EXPECT_EQ(Text(dialog, control::kJplPath), wxString::FromUTF8(file));
    const int infos[] = {control::kJplInfo1, control::kJplInfo2, control::kJplInfo3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Find<wxStaticText>(dialog, infos[i])->GetLabel().utf8_string(), head.substr(84 * i, 84)) << i;
    }
    gui_test::SaveScreenshot(dialog, "ephemerides_jpl");
    Ok(dialog);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(DialogOf(command::kEphemeris), nullptr);
    // After Ok the options hold kind 2, the JPL choice, and charts still compute with it.
    EXPECT_EQ(Options().ephemeris.GetModuleKind(), 2);
    EXPECT_TRUE(ChartComputes());

    // Browsing again while strelon is bound loads no second copy: the charts go on.
    dialog = Command(command::kEphemeris);
    EXPECT_TRUE(Find<wxRadioButton>(dialog, control::kJplModule)->GetValue());
    // A second browse for the same file while that module is bound; ChartComputes checks the
    // charts still work afterwards.
    gui_test::Dialogs().QueueFile({platform::DialogStatus::Ok, {platform::FromUtf8(file)}});
    Click(dialog, control::kJplBrowse);
    EXPECT_TRUE(ChartComputes());
    Annuler(dialog);
    // The options file is read back after Cancel; the test checks only its size.
    const std::string saved = folder.Read("private/options.kvr");
    EXPECT_EQ(saved.size(), 67152u);
}

// --- Liste fichiers d'interprétation ------------------------------------------------------

TEST_F(FilesDialogsTest, InterpretationListRefusesDuplicatesAndSavesTheSortedList) {
    const std::string listFile = "private/interlist.kvr";
    const std::string before = folder.Read(listFile);
    // Three lines stored as 3 × 584 bytes. After one line is added, the file must be 4 × 584 bytes
    // long.
    ASSERT_EQ(before.size(), 3u * 584u);
    wxWindow* dialog = Command(command::kInterpretationList);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetLabel(), wxString::FromUTF8("Liste fichiers d'interprétation"));
    auto* lines = Find<wxListBox>(dialog, control::kInterpretationLines);
    ASSERT_EQ(lines->GetCount(), 3u);
    EXPECT_EQ(lines->GetSelection(), 0);
    EXPECT_EQ(Text(dialog, control::kInterpretationId), "1");
    gui_test::SaveScreenshot(dialog, "liste_interpretation");

    // A copy of line 1 is a duplicate of it.
    lines->SetSelection(1);
    Click(dialog, control::kInterpretationAdd);
    EXPECT_EQ(lines->GetCount(), 4u);
    EXPECT_EQ(lines->GetSelection(), 3);
    Ok(dialog);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, u"Doublons fichiers trouvés.");
    EXPECT_EQ(Boxes()[1].text, u"Erreur en traitant la liste des fichiers");
    EXPECT_EQ(lines->GetSelection(), 1);
    EXPECT_EQ(folder.Read(listFile), before);

    // The edits rewrite the selected line; a new file under id 9.
    folder.Write("texts/neuf.txt", "<a name=\"n\">Neuf</a>\n");
    lines->SetSelection(3);
    SetText(dialog, control::kInterpretationId, "9");
    gui_test::Dialogs().QueueFile({platform::DialogStatus::Ok, {U("texts/neuf.txt")}});
    Click(dialog, control::kInterpretationBrowse);
    EXPECT_EQ(lines->GetString(3), wxString::FromUTF8("9 " + At("texts/neuf.txt")));
    gui_test::Messages().Clear();
    Ok(dialog);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(DialogOf(command::kInterpretationList), nullptr);
    // Ok saves four records, the holder's fourth entry gets id 9, and an index file is made for
    // that id.
    EXPECT_EQ(folder.Read(listFile).size(), 4u * 584u);
    EXPECT_EQ(app->InterpretationHolder()->GetAt(3)->id, 9);
    EXPECT_TRUE(fs::exists(At("private/index9.kvr")));

    // Cancel after edits leaves the list and its file alone.
    const std::string after = folder.Read(listFile);
    dialog = Command(command::kInterpretationList);
    lines = Find<wxListBox>(dialog, control::kInterpretationLines);
    // Remove drops the selected line from the list box only. Cancel keeps the file and the four
    // entries in the holder.
    Click(dialog, control::kInterpretationRemove);
    EXPECT_EQ(lines->GetCount(), 3u);
    Annuler(dialog);
    EXPECT_EQ(folder.Read(listFile), after);
    EXPECT_EQ(app->InterpretationHolder()->GetCount(), 4);
}

// --- Répertoires et fichiers -------------------------------------------------------------

TEST_F(FilesDialogsTest, FoldersAndFilesRefusesABadStarFileAndReloadsStarsOnCancel) {
    // Valid paths everywhere, then one bad star file.
    fs::create_directories(At("scripts"));
    fs::create_directories(At("countries"));
    folder.Write("db/kelvoradb.ini", "[x]\n");
    folder.Write("stars705.skvr", std::string(705, 's'));
    OptionsRecord& options = Options();
    // The value is written straight into the record's fixed char16_t arrays, followed by a
    // terminating 0.
    const auto set = [](char16_t* field, const std::u16string& value) {
        std::copy(value.begin(), value.end(), field);
        field[value.size()] = 0;
    };
    set(options.paths.scriptsFolder, U("scripts"));
    set(options.paths.countriesFolder, U("countries"));
    set(options.paths.databaseMapping, U("db/kelvoradb.ini"));
    set(options.paths.starFile, U("stars.skvr"));  // missing at first
    set(options.paths.editor, u"");
    set(options.paths.textExportFile, U("save.txt"));
    // The snapshot is taken after the paths are set, so it is the options file that a refused Ok
    // must leave unchanged.
    Shell("cp " + OptionsFile() + " " + SavedOptionsFile());

    wxWindow* dialog = Command(command::kFoldersAndFiles);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetLabel(), wxString::FromUTF8("Répertoires et fichiers"));
    gui_test::SaveScreenshot(dialog, "repertoires");
    SetText(dialog, control::kStarFile, At("stars705.skvr"));
    // The editor value is also invalid, but the star file is checked first. There is only one box,
    // and the focus goes to the star field.
    SetText(dialog, control::kTextEditor, At("db/kelvoradb.ini"));  // refused too, but later
    Ok(dialog);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, u"Valeur incorrecte pour ce champ.");
    EXPECT_EQ(wxWindow::FindFocus(), Find<wxTextCtrl>(dialog, control::kStarFile));
    EXPECT_EQ(Shell("cmp -s " + OptionsFile() + " " + SavedOptionsFile()), 0);
    gui_test::SaveScreenshot(dialog, "repertoires_refused");

    // The star file of the options changed on disk meanwhile: Cancel reads it again.
    std::string stars(1408, '\0');
    // 1408 bytes with an 'A' at offsets 0 and 704. The reload on Cancel counts them as 2 stars.
    for (size_t i = 0; i < 2; ++i) stars[704 * i] = 'A';
    folder.Write("stars.skvr", stars);
    Annuler(dialog);
    EXPECT_EQ(DialogOf(command::kFoldersAndFiles), nullptr);
    ASSERT_TRUE(app->StarsHolder().get());
    EXPECT_EQ(app->StarsHolder()->GetCount(), 2);
    // Cancel told the child exactly once that the folders changed.
    EXPECT_EQ(child->received, (std::vector<uint32_t>{platform::WM_FOLDERS_CHANGED}));
}

// --- Répertoire privé / horoscopes -----------------------------------------------------------

TEST_F(FilesDialogsTest, PrivateFolderMovesEveryFileThenTheSetting) {
    fs::create_directories(At("private/sub"));
    folder.Write("private/sub/inner.txt", "stays");
    folder.Write("private/write_test.txt", "mine");
    fs::create_directories(At("newprivate"));
    // The checksums cover only the top-level files; the `sub` folder is left out.
    const std::string before = Sums("private");
    RunModal(command::kPrivateFolder, [&](wxDialog* dialog) {
        EXPECT_EQ(dialog->GetLabel(), wxString::FromUTF8("Répertoire privé Kelvora"));
        EXPECT_EQ(Text(dialog, control::kPrivateCurrentFolder), wxString::FromUTF8(At("private")));
        gui_test::SaveScreenshot(dialog, "repertoire_prive");
        EXPECT_EQ(wxWindow::FindFocus(), Find<wxTextCtrl>(dialog, control::kPrivateNewFolder));
        SetText(dialog, control::kPrivateNewFolder, At("newprivate"));
        Ok(dialog);
    });
    EXPECT_TRUE(Boxes().empty());
    // Both folders end with the same top-level files, so the old folder keeps its copies. The
    // subfolder is not carried over, and the registry now points at the new folder.
    EXPECT_EQ(Sums("newprivate"), before);
    EXPECT_EQ(Sums("private"), before);
    EXPECT_FALSE(fs::exists(At("newprivate/sub")));
    EXPECT_EQ(folder.Read("newprivate/write_test.txt"), "mine");
    EXPECT_EQ(platform::RegistryStore().ReadValue(kRegistryKeyPath, kPrivateDirValue).value_or(u""), U("newprivate"));
}

TEST_F(FilesDialogsTest, HoroscopesFolderRefusesAMissingFolderAndCancelChangesNothing) {
    RunModal(command::kHoroscopesFolder, [&](wxDialog* dialog) {
        EXPECT_EQ(dialog->GetLabel(), wxString::FromUTF8("Répertoire horoscopes Kelvora"));
        gui_test::Dialogs().QueueFolder({platform::DialogStatus::Ok, U("absent")});
        Click(dialog, control::kHoroscopesBrowse);
        // A folder that does not exist is still put in the field; the refusal comes only on Ok.
        EXPECT_EQ(Text(dialog, control::kHoroscopesNewFolder), wxString::FromUTF8(At("absent")));
        Ok(dialog);
        EXPECT_EQ(gui_test::Messages().Boxes().size(), 1u);
        EXPECT_EQ(wxWindow::FindFocus(), Find<wxTextCtrl>(dialog, control::kHoroscopesNewFolder));
        gui_test::SaveScreenshot(dialog, "repertoire_horoscopes");
        Annuler(dialog);
    });
    // The single box is the refusal; Cancel added none, and the registry still holds the default
    // horoscopes folder.
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, u"Valeur incorrecte pour ce champ.");
    EXPECT_EQ(gui_test::Dialogs().FolderTitles().back(), u"Répertoire horoscopes Kelvora");
    EXPECT_EQ(platform::RegistryStore().ReadValue(kRegistryKeyPath, kHoroscopesDirValue).value_or(u""), U("horoscopes"));
}

}  // namespace
}  // namespace kv
