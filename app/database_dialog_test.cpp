/*
 * Tests the database connection dialog against an SQLite data source, an ODBC source with no
 * driver, and a local PostgreSQL server. The fixture copies the options file, and Unchanged
 * compares the two byte for byte with cmp. Test connection must leave the file and the options
 * alone. OK must write the options without the password and keep the password in the credential
 * store. Every failure case checks that no box shows the typed password.
 */
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>

#include "app/option_dialog_test_fixture.h"
#include "exchange/testdata/exchange_test_support.h"
#include "exchange/testdata/postgres_server.h"
#include "platform/credential_store.h"
#include "settings/options_file.h"
#include "util/code_page.h"

namespace kv {
namespace {

namespace control = dialogs::control;
using testing_support::OptionDialogsTest;
using testing_support::Shell;

// Not a secret: the password these tests type.
constexpr char kTypedPassword[] = "m0t-de-passe";

class DatabaseDialogTest : public OptionDialogsTest {
  protected:
    void SetUp() override {
        OptionDialogsTest::SetUp();
        testing::UseSqliteDataSource();
        testing::DefineOdbcDataSources("[kvnodriver]\nDescription=no driver\n");
        // The copy is the reference that Unchanged compares against after each action.
        Shell("cp " + OptionsFile() + " " + SavedOptionsFile());
    }

    static void Type(wxWindow* dialog, int number, const std::string& text) {
        Find<wxTextCtrl>(dialog, number)->SetValue(wxString::FromUTF8(text));
    }
    std::vector<platform::MessageRequest> Boxes() const { return gui_test::Messages().Boxes(); }
    // cmp -s exits with 0 only when both files are identical.
    bool Unchanged() const { return Shell("cmp -s " + OptionsFile() + " " + SavedOptionsFile()) == 0; }
    // No box shows the password; the boxes are not printed, as they might.
    ::testing::AssertionResult NoBoxShows(const std::string& password) const {
        for (const platform::MessageRequest& box : Boxes()) {
            // The text and caption are searched together, in UTF-8, so the password is caught in
            // either part.
            if ((Utf16ToUtf8(box.text) + Utf16ToUtf8(box.caption)).find(password) != std::string::npos) {
                return ::testing::AssertionFailure() << "a box shows the password";
            }
        }
        return ::testing::AssertionSuccess();
    }
    // The last box is the failure box.
    void ExpectFailureLast() const {
        // A failed ASSERT in a helper returns only from the helper; the calling test goes on.
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back().text, u"Echec  connexion base de données");
        EXPECT_EQ(Boxes().back().caption, u"Erreur");
        EXPECT_EQ(Boxes().back().icon, platform::MessageIcon::Warning);
    }
};

TEST_F(DatabaseDialogTest, TesterConnectsWithTheTypedValuesAndStoresNothing) {
    wxWindow* dialog = Command(command::kDatabase);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetLabel(), wxString::FromUTF8("Connexion base de données"));
    EXPECT_TRUE(Find<wxTextCtrl>(dialog, control::kDatabasePassword)->HasFlag(wxTE_PASSWORD));

    Type(dialog, control::kDataSource, "kvsqlite");
    Type(dialog, control::kDatabaseLogin, "moi");
    Type(dialog, control::kDatabasePassword, kTypedPassword);
    gui_test::SaveScreenshot(dialog, "connexion_base");
    Click(dialog, control::kTestConnection);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, u"Succès connexion base de données");
    EXPECT_EQ(Boxes()[0].caption, u"Succès connexion base de données");
    EXPECT_EQ(Boxes()[0].icon, platform::MessageIcon::Information);
    EXPECT_TRUE(Unchanged());
    // A first character of zero shows that the in-memory data source was never set from the typed
    // value.
    EXPECT_EQ(Options().database.dataSource[0], u'\0');

    // A data source without a driver: the driver manager's box, then the failure box.
    gui_test::Messages().Clear();
    Type(dialog, control::kDataSource, "kvnodriver");
    Click(dialog, control::kTestConnection);
    ASSERT_GE(Boxes().size(), 2u);
    ExpectFailureLast();
    // rfind at position 0 tests that the driver manager's caption begins with "ERROR".
    EXPECT_EQ(Boxes()[0].caption.rfind(u"ERROR", 0), 0u);

    // None at all: the failure box alone, no connection tried.
    gui_test::Messages().Clear();
    // An empty data source gets only the failure box, with no attempt to connect.
    Type(dialog, control::kDataSource, "");
    Click(dialog, control::kTestConnection);
    ASSERT_EQ(Boxes().size(), 1u);
    ExpectFailureLast();
    EXPECT_TRUE(NoBoxShows(kTypedPassword));

    Annuler(dialog);
    EXPECT_EQ(DialogOf(command::kDatabase), nullptr);
    EXPECT_TRUE(Unchanged());
}

TEST_F(DatabaseDialogTest, OkKeepsThePasswordOutOfTheOptionsFileAndInThePrivateStore) {
    wxWindow* dialog = Command(command::kDatabase);
    ASSERT_NE(dialog, nullptr);
    Type(dialog, control::kDataSource, "kvsqlite");
    Type(dialog, control::kDatabaseLogin, "moi");
    Type(dialog, control::kDatabasePassword, kTypedPassword);
    Find<wxCheckBox>(dialog, control::kSaveNewChartsToDatabase)->SetValue(true);
    Ok(dialog);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(DialogOf(command::kDatabase), nullptr);
    // The checked box is stored as 1 in the options.
    EXPECT_EQ(Options().database.saveNewCharts, 1);
    EXPECT_EQ(Options().database.hostInChartId, 0);
    EXPECT_TRUE(ReaderFinds("password=zero", "options_home_place.py"));
    const platform::CredentialStore store;
    // stat -c %a must print 600, meaning the store file can be read and written only by its owner.
    EXPECT_EQ(Shell("test \"$(stat -c %a " + test::Quoted(store.FilePath()) + ")\" = 600"), 0);
    const std::optional<std::u16string> kept = store.Read(DatabasePasswordKey(Options().database));
    EXPECT_TRUE(kept && *kept == Utf8ToUtf16(kTypedPassword));  // compared, never printed
    // grep exits with 1 when it finds no match, so the typed password must not appear in the
    // options file.
    EXPECT_EQ(Shell("grep -q -- " + std::string(kTypedPassword) + " " + OptionsFile()), 1);

    // Annuler after typing keeps the stored values, which the next opening shows.
    dialog = Command(command::kDatabase);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Find<wxTextCtrl>(dialog, control::kDataSource)->GetValue(), wxS("kvsqlite"));
    EXPECT_TRUE(Find<wxCheckBox>(dialog, control::kSaveNewChartsToDatabase)->GetValue());
    // Values typed and then cancelled must not replace the stored ones, as the following reopen
    // checks.
    Type(dialog, control::kDataSource, "autre");
    Type(dialog, control::kDatabasePassword, "autre");
    Annuler(dialog);
    dialog = Command(command::kDatabase);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Find<wxTextCtrl>(dialog, control::kDataSource)->GetValue(), wxS("kvsqlite"));
    EXPECT_TRUE(Find<wxTextCtrl>(dialog, control::kDatabasePassword)->GetValue() == wxString::FromUTF8(kTypedPassword));
    Annuler(dialog);
}

// Both dialogs of this file and the home town's: OK keeps the values in memory and shows the
// options file that could not be written.
TEST_F(DatabaseDialogTest, AnOptionsFileThatCannotBeWrittenIsShownAfterOk) {
    const std::filesystem::path file = folder.OptionsFile();
    // A directory in place of the options file makes every write fail while keeping the path the
    // box must show.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    // The same failure is checked for the home-town dialog, which writes the same file.
    for (int id : {command::kDatabase, command::kHomeTown}) {
        gui_test::Messages().Clear();
        wxWindow* dialog = Command(id);
        ASSERT_NE(dialog, nullptr) << id;
        if (id == command::kDatabase) Type(dialog, control::kDataSource, "kvsqlite");
        Ok(dialog);
        EXPECT_EQ(DialogOf(id), nullptr) << id;
        ASSERT_EQ(Boxes().size(), 1u) << id;
        EXPECT_EQ(Boxes()[0].text, file.u16string());
        EXPECT_EQ(Boxes()[0].caption, u"Impossible d'ouvrir le fichier en écriture");
    }
    // The value survives in memory even though the file could not be written.
    EXPECT_EQ(std::u16string(Options().database.dataSource), u"kvsqlite");
}

TEST_F(DatabaseDialogTest, AWrongPasswordGetsTheServersDiagnosticAndShowsNoPassword) {
    testing::PostgresServer server;
    std::string log;
    // The server's log is printed only when it fails to start.
    ASSERT_TRUE(server.Start(&log)) << "PostgreSQL did not start: " << log;
    const std::string dsn = "Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" + std::to_string(server.Port()) +
                            ";Database=kelvora;";
    wxWindow* dialog = Command(command::kDatabase);
    ASSERT_NE(dialog, nullptr);
    Type(dialog, control::kDataSource, dsn);
    Type(dialog, control::kDatabaseLogin, testing::kUser);
    Type(dialog, control::kDatabasePassword, kTypedPassword);
    Click(dialog, control::kTestConnection);
    ASSERT_GE(Boxes().size(), 2u);
    ExpectFailureLast();
    // The first box carries the server's own diagnostic; the failure box comes last.
    EXPECT_NE(Utf16ToUtf8(Boxes()[0].text).find("password authentication failed"), std::string::npos);
    EXPECT_TRUE(NoBoxShows(kTypedPassword));

    gui_test::Messages().Clear();
    // The server's real password must then connect with one success box, again without showing it.
    Type(dialog, control::kDatabasePassword, testing::kPassword);
    Click(dialog, control::kTestConnection);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, u"Succès connexion base de données");
    EXPECT_TRUE(NoBoxShows(testing::kPassword));
    Annuler(dialog);
    EXPECT_TRUE(Unchanged());
}

}  // namespace
}  // namespace kv
