/*
 * Tests the text-import, text-export and database-export job dialogs by driving them as a user
 * would. The fixture opens each dialog through its menu command and finds controls by their
 * number. It treats a dialog as idle when OK and Cancel are enabled and Stop is not, and pumps
 * events until the dialog's worker ends. Message boxes are captured by gui_test::Messages and
 * checked by caption, text and icon. Recording subclasses a dialog to log every progress report
 * and can stop the job itself. DbExportDialogTest prepares a SQLite table, a column-mapping file
 * and database options before each test.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dnd.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/child_test_fixture.h"
#include "app/command_ids.h"
#include "app/dialog_openers.h"
#include "dialogs/chart/chart_controls.h"
#include "dialogs/chart/export_dialogs_ui.h"
#include "dialogs/chart/import_txt_dialog_ui.h"
#include "dialogs/settings/control_numbers.h"
#include "exchange/testdata/exchange_test_support.h"
#include "platform/credential_store.h"
#include "platform/wx/wx_text.h"
#include "settings/folder_settings.h"
#include "util/code_page.h"
#include "util/testdata/run_tool.h"

namespace kv {
namespace {

namespace c = dialogs::chart_control;
namespace fs = std::filesystem;
using dialogs::dlg_export_db;
using dialogs::dlg_export_txt;
using dialogs::DlgImportTxt;
using dialogs::JobDialog;
using platform::ToWx;

using Reports = std::vector<std::pair<int, std::string>>;

// The export dialogs with their progress recorded; the database one can stop itself when the
// report before a given file arrives.
template <typename Dialog>
class Recording : public Dialog {
  public:
    using Dialog::Dialog;
    // One entry per progress call, in arrival order: the percent and the item in UTF-8, or
    // "(keep)" when the item pointer is null. An empty item is recorded as an empty string.
    Reports reports;
    // Counts only reports with a non-empty item, from 1. With 3, CmStop runs during the third
    // file's report. With 0 it never runs, because the counter is at least 1 when compared.
    int stopBeforeFile = 0;

  protected:
    // Records the report, then counts it as a file only if the item is non-null and non-empty,
    // because && short-circuits before ++files_. Any stop is requested before the base dialog
    // handles the same report.
    void EvJobProgress(int percent, const char16_t* item) override {
        reports.emplace_back(percent, item ? Utf16ToUtf8(item) : "(keep)");
        if (item != nullptr && *item != 0 && ++files_ == stopBeforeFile) this->CmStop();
        Dialog::EvJobProgress(percent, item);
    }

  private:
    // Number of non-empty item reports seen so far.
    int files_ = 0;
};

// Both helpers convert the captured UTF-16 fields to UTF-8 so tests can compare them with
// literals.
std::string Caption(const platform::MessageRequest& box) {
    return Utf16ToUtf8(box.caption);
}
std::string Text(const platform::MessageRequest& box) {
    return Utf16ToUtf8(box.text);
}

class JobDialogsTest : public testing_support::ChildTest {
  protected:
    // Runs the base fixture first, then sets the character type for the whole process. A failed
    // setlocale aborts the test.
    void SetUp() override {
        ChildTest::SetUp();
        // unixODBC hands SQLite3 its statements in the charset of LC_CTYPE.
        ASSERT_NE(setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    }

    // The application's live options. Tests edit them before opening a dialog so the dialog shows
    // those values as defaults.
    OptionsRecord& Options() { return *app->OptionsHolder().get(); }
    // Sends the menu event as if the user chose the command, and pumps so its handler runs.
    // Returns whatever the frame's slot holds, which is null if no dialog opened.
    wxWindow* Open(int command, DialogSlot slot) {
        wxCommandEvent event(wxEVT_MENU, command::WxIdOf(command));
        frame->ProcessWindowEvent(event);
        gui_test::Pump();
        return frame->Slots().Get(slot);
    }
    // static_cast is unchecked, so the caller must name the control's real type. A wrong number
    // gives whatever FindWindow returns for that name.
    template <typename T>
    static T* Find(wxWindow* dialog, int number) {
        return static_cast<T*>(dialog->FindWindow(dialogs::control::Name(number)));
    }
    // ChangeValue sets the text without sending a wxEVT_TEXT event, so only the value the dialog
    // reads later changes.
    static void Type(wxWindow* dialog, int number, const std::string& text) {
        Find<wxTextCtrl>(dialog, number)->ChangeValue(wxString::FromUTF8(text));
    }
    // OK and Cancel are found by their standard window id. Every other control is found by the
    // name made from its number.
    static bool Enabled(wxWindow* dialog, int id) {
        wxWindow* button = id == wxID_OK || id == wxID_CANCEL
                               ? dialog->FindWindow(id)
                               : dialog->FindWindow(dialogs::control::Name(id));
        return button->IsEnabled();
    }
    static bool Idle(wxWindow* dialog) {
        return Enabled(dialog, wxID_OK) && Enabled(dialog, wxID_CANCEL) &&
               !Enabled(dialog, c::kJobStop);
    }
    // Waits for the job's worker to end.
    static bool WaitForEnd(JobDialog* dialog) {
        // Returns false if the worker is still running after 60000 ms.
        return gui_test::PumpUntil([dialog] { return !dialog->IsRunning(); }, 60000);
    }
    // A computed chart saved under that last name; its path.
    std::string SaveChart(const char16_t* lastName) {
        // Sets the last name on the fixture's shared inputs, computes a new chart and saves it as
        // <temp>/<name>.xml. Saving the same name again overwrites the file. EXPECT is used, so a
        // failure still returns the path.
        inputs.person.SetLastName(lastName);
        auto chart = HoroscopeRecord::Create();
        EXPECT_TRUE(inputs.SetAndCompute(*chart, app->Threads()));
        const fs::path path = temp / (Utf16ToUtf8(lastName) + ".xml");
        EXPECT_TRUE(chart->SaveToFile(TextString::FromUtf8(path.string())));
        return path.string();
    }
    std::vector<platform::MessageRequest> Boxes() { return gui_test::Messages().Boxes(); }
    // Counts only the folder's direct entries. The bool comparison adds 0 or 1 per entry.
    size_t XmlFiles(const fs::path& folder) {
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            count += entry.path().extension() == ".xml";
        }
        return count;
    }

    testing::TempFolder temp{"kv_job_dialogs"};
};

TEST_F(JobDialogsTest, CommandsOpenTheirDialogsOnceIdleWithTheirDefaults) {
    struct Case {
        int command;
        DialogSlot slot;
        const char* screenshot;
    };
    // Setting only the first character makes the data source non-empty. The login is set so the
    // database dialog can be checked for showing it.
    Options().database.dataSource[0] = u'd';
    CopyBounded(Options().database.login, u"astro", 100);
    for (const Case& test :
         {Case{command::kImportText, DialogSlot::DlgImportTxt, "import"},
          Case{command::kExportText, DialogSlot::dlg_export_txt, "export_txt"},
          Case{command::kExportDatabase, DialogSlot::dlg_export_db, "export_db"}}) {
        wxWindow* dialog = Open(test.command, test.slot);
        ASSERT_NE(dialog, nullptr) << test.screenshot;
        // While the dialog is open, the command returns the same window instead of opening a
        // second one.
        EXPECT_EQ(Open(test.command, test.slot), dialog) << "a second command does nothing";
        EXPECT_TRUE(Idle(dialog));
        gui_test::Pump(200);
        gui_test::SaveScreenshot(dialog, test.screenshot);
    }
    wxWindow* import = frame->Slots().Get(DialogSlot::DlgImportTxt);
    TextString horoscopes;
    // The import target defaults to the horoscopes_dir folder setting, read here with an empty
    // fallback.
    GetFolderSetting(u"horoscopes_dir", horoscopes, {});
    EXPECT_EQ(Find<wxTextCtrl>(import, c::kImportTarget)->GetValue(),
              ToWx(std::u16string(horoscopes.View())));
    EXPECT_EQ(Find<wxTextCtrl>(import, c::kImportSeparator)->GetValue(), ";");
    EXPECT_TRUE(Find<wxRadioButton>(import, c::kImportFileMode)->GetValue());
    EXPECT_TRUE(Find<wxCheckBox>(import, c::kImportStopOnError)->GetValue());
    EXPECT_FALSE(Find<wxCheckBox>(import, c::kImportAnsi)->GetValue());
    wxWindow* database = frame->Slots().Get(DialogSlot::dlg_export_db);
    EXPECT_EQ(Find<wxTextCtrl>(database, c::kDbExportLogin)->GetValue(), "astro");
    EXPECT_TRUE(Find<wxTextCtrl>(database, c::kDbExportPassword)->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(
        Find<wxTextCtrl>(frame->Slots().Get(DialogSlot::dlg_export_txt), c::kTextExportSeparator)
            ->GetValue(),
        ";");
}

TEST_F(JobDialogsTest, StopEndsAnImportThatRefusesToCloseAndKeepsItsFiles) {
    const fs::path target = temp / "charts";
    fs::create_directories(target);
    {
        std::string lines;
        // 2000 lines keep the import running long enough to be caught mid-way, closed and stopped.
        for (int i = 0; i < 2000; ++i) {
            lines += "Durand" + std::to_string(i) +
                     ";Élise;;F;1987-06-15 10:30:00.00 GD;AA;Paris;Paris;Île-de-France;France;"
                     "00h09'24.00\" E; 48d51'00.00\" N;1987-06-15 08:30:00.00 GD\r\n";
        }
        testing::WriteFileBytes(temp / "charts.txt", lines);
    }
    auto* dialog =
        dynamic_cast<DlgImportTxt*>(Open(command::kImportText, DialogSlot::DlgImportTxt));
    ASSERT_NE(dialog, nullptr);
    Type(dialog, c::kImportSource, (temp / "charts.txt").string());
    Type(dialog, c::kImportTarget, target.string() + "/");
    Type(dialog, c::kImportLog, (temp / "import.log").string());
    // Starting the job disables OK and Cancel and enables Stop until the worker ends.
    dialog->CmImport();
    ASSERT_TRUE(dialog->IsRunning());
    EXPECT_FALSE(Enabled(dialog, wxID_OK));
    EXPECT_FALSE(Enabled(dialog, wxID_CANCEL));
    EXPECT_TRUE(Enabled(dialog, c::kJobStop));
    auto* status = Find<wxStaticText>(dialog, c::kImportStatus);
    // Waits until at least four charts are written, so the status label has shown a chart name.
    ASSERT_TRUE(gui_test::PumpUntil([&] { return XmlFiles(target) >= 4; }));
    EXPECT_TRUE(status->GetLabel().Contains("Durand"));
    gui_test::SaveScreenshot(dialog, "running");

    // Neither the dialog nor the frame closes while the worker runs. The frame shows a box instead
    // and both stay alive.
    dialog->Close();
    frame->Close();
    EXPECT_EQ(frame->Slots().Get(DialogSlot::DlgImportTxt), dialog) << "the dialog stays";
    ASSERT_TRUE(frame);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Text(Boxes().back()),
              "L'application possède des threads qui s'exécutent, impossible de quitter.");

    // Stopping ends the job with a warning box and clears the status. Charts already written are
    // kept, hence more than 3 and fewer than 2000, and the log still gets its end marker.
    dialog->CmStop();
    ASSERT_TRUE(WaitForEnd(dialog));
    EXPECT_EQ(Text(Boxes().back()), "Import annulé par l'utilisateur");
    EXPECT_EQ(Caption(Boxes().back()), "Import en échec");
    EXPECT_EQ(Boxes().back().icon, platform::MessageIcon::Warning);
    EXPECT_TRUE(Idle(dialog));
    EXPECT_TRUE(status->GetLabel().empty());
    const size_t written = XmlFiles(target);
    EXPECT_GT(written, 3u);
    EXPECT_LT(written, 2000u);
    EXPECT_NE(testing::ReadFileBytes(temp / "import.log").find("-------   End of import -------"),
              std::string::npos);

    // Idle again, the dialog closes; the command then opens a fresh one.
    dialog->Close();
    // Once idle, closing takes effect after pumping and clears the slot. A new command then builds
    // a dialog with an empty source.
    gui_test::Pump();
    EXPECT_EQ(frame->Slots().Get(DialogSlot::DlgImportTxt), nullptr);
    wxWindow* fresh = Open(command::kImportText, DialogSlot::DlgImportTxt);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(Find<wxTextCtrl>(fresh, c::kImportSource)->GetValue().empty());
}

TEST_F(JobDialogsTest, ARefusedFieldStartsNothingAndAFolderImportSucceeds) {
    auto* dialog =
        dynamic_cast<DlgImportTxt*>(Open(command::kImportText, DialogSlot::DlgImportTxt));
    ASSERT_NE(dialog, nullptr);
    // A missing source file stops the import before any worker starts. One box is shown and focus
    // returns to the refused field.
    Type(dialog, c::kImportSource, (temp / "none.txt").string());
    dialog->CmImport();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Caption(Boxes()[0]), "Le fichier text à importer n'existe pas");
    EXPECT_FALSE(dialog->IsRunning());
    EXPECT_EQ(wxWindow::FindFocus(), Find<wxWindow>(dialog, c::kImportSource));

    const fs::path source = temp / "old";
    const fs::path target = temp / "new";
    fs::create_directories(source);
    fs::create_directories(target);
    fs::rename(SaveChart(u"Martin"), source / "Martin.xml");
    Find<wxRadioButton>(dialog, c::kImportFolderMode)->SetValue(true);
    Type(dialog, c::kImportSource, source.string());
    Type(dialog, c::kImportTarget, target.string());
    // Cleared so that only the boxes of the second import are counted.
    gui_test::Messages().Clear();
    dialog->CmImport();
    ASSERT_TRUE(WaitForEnd(dialog));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Text(Boxes()[0]), "Import succès");
    EXPECT_EQ(Boxes()[0].icon, platform::MessageIcon::Information);
    EXPECT_TRUE(fs::exists(target / "Martin.xml"));
}

TEST_F(JobDialogsTest, WithEverySlotTakenAJobIsRefusedAndTheDialogStaysIdle) {
    ManualResetEvent release;
    std::vector<std::pair<int, std::shared_ptr<ManualResetEvent>>> held;
    // Starts workers that block on release until StartWorkerThread returns a negative slot, so
    // every slot of the thread table is taken.
    for (;;) {
        std::shared_ptr<ManualResetEvent> done;
        const int slot = StartWorkerThread(
            app->Threads(), [](void* p) { static_cast<ManualResetEvent*>(p)->Wait(); }, &release,
            &done);
        if (slot < 0) break;
        held.emplace_back(slot, done);
    }
    EXPECT_EQ(held.size(), static_cast<size_t>(ThreadTable::kSlotCount));

    auto* dialog =
        dynamic_cast<dlg_export_txt*>(Open(command::kExportText, DialogSlot::dlg_export_txt));
    ASSERT_NE(dialog, nullptr);
    // With no free slot, the export is refused: no slot is assigned, a warning box appears and the
    // buttons stay idle.
    dialog->CmExport();
    EXPECT_FALSE(dialog->IsRunning());
    EXPECT_EQ(dialog->Slot(), -1);
    EXPECT_TRUE(Idle(dialog));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(Caption(Boxes()[0]), "Erreur");

    // Releases every blocked worker and waits on each slot before the dialog closes.
    release.Set();
    for (auto& [slot, done] : held) app->Threads()->WaitAndRelease(slot, done);
    dialog->Close();
    gui_test::Pump();
    EXPECT_EQ(frame->Slots().Get(DialogSlot::dlg_export_txt), nullptr);
}

TEST_F(JobDialogsTest, TextExportAppendsOneLinePerChartWithItsProgress) {
    const fs::path exportFile = temp / "export.txt";
    // Starting with existing content shows that the export appends rather than overwrites.
    testing::WriteFileBytes(exportFile, "kept\n");
    // Built directly instead of by command, so that Recording captures its progress.
    auto* dialog = new Recording<dlg_export_txt>(frame, app->OptionsHolder(), app->Threads());
    dialog->Show();
    Type(dialog, c::kTextExportFile, exportFile.string());
    // Typed as backslash and t. The tab-delimited parse below shows the dialog turns this into a
    // tab.
    Type(dialog, c::kTextExportSeparator, "\\t");
    const std::string first = SaveChart(u"Martin");
    const std::string second = SaveChart(u"Leroy");
    dialog->List()->Append(wxString::FromUTF8(first));
    dialog->List()->Append(wxString::FromUTF8(second));
    dialog->CmExport();
    // The list is the job's snapshot: what the user removes meanwhile is still exported.
    dialog->List()->Clear();
    ASSERT_TRUE(WaitForEnd(dialog));
    // With two charts, each file is announced at its start percent (0, then 50). A null-item
    // report follows at 50 and at 100.
    const Reports expected = {{0, first}, {50, "(keep)"}, {50, second}, {100, "(keep)"}};
    EXPECT_EQ(dialog->reports, expected);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Text(Boxes()[0]), "Export réussit");
    EXPECT_EQ(Caption(Boxes()[0]), "Export terminé avec succès.");
    EXPECT_TRUE(Idle(dialog));

    std::string rows;
    // Python's csv reader parses the file with a tab delimiter. It prints the row count, each
    // row's first field and the field count of the first exported row.
    ASSERT_EQ(testing::RunTool({testing::kPython, "-c",
                                "import csv,sys\n"
                                "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='utf-8')"
                                ",delimiter='\\t'))\n"
                                "print(len(rows), [r[0] for r in rows], len(rows[1]))",
                                exportFile.string()},
                               &rows),
              0);
    EXPECT_EQ(rows, "3 ['kept', 'Martin', 'Leroy'] 13\n");

    // A chart whose name holds the separator is exported with the separator changed, and a
    // box after the concluding one says what was changed.
    gui_test::Messages().Clear();
    Type(dialog, c::kTextExportSeparator, ";");
    // The name contains the chosen separator, so the export must alter it and report that in a
    // second box.
    const std::string semicolon = SaveChart(u"Martin;Fils");
    dialog->List()->Append(wxString::FromUTF8(semicolon));
    const std::string before = testing::ReadFileBytes(exportFile);
    dialog->CmExport();
    ASSERT_TRUE(WaitForEnd(dialog));
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Text(Boxes()[0]), "Export réussit");
    EXPECT_EQ(Caption(Boxes()[0]), "Export terminé avec succès.");
    EXPECT_EQ(Caption(Boxes()[1]), "Textes modifiés");
    EXPECT_NE(Text(Boxes()[1]).find("Nom « Martin;Fils » → « Martin Fils »"), std::string::npos)
        << Text(Boxes()[1]);
    const std::string after = testing::ReadFileBytes(exportFile);
    // The earlier content is left byte for byte, and the new row begins with the altered name and
    // then the separator.
    ASSERT_EQ(after.compare(0, before.size(), before), 0);
    EXPECT_EQ(after.substr(before.size(), 12), "Martin Fils;");
    dialog->Close();
}

TEST_F(JobDialogsTest, ListsTakeDroppedFilesTwiceAndRemoveEverySelectedEntry) {
    auto* dialog =
        dynamic_cast<dlg_export_db*>(Open(command::kExportDatabase, DialogSlot::dlg_export_db));
    ASSERT_NE(dialog, nullptr);
    wxListBox* list = dialog->List();
    auto* target = dynamic_cast<wxFileDropTarget*>(list->GetDropTarget());
    ASSERT_NE(target, nullptr);
    wxArrayString dropped;
    dropped.Add("/charts/b.xml");
    dropped.Add("/charts/notes.txt");
    dropped.Add("/charts/B.xml");
    // Dropping the same three paths twice keeps duplicates and the .txt file, which gives six
    // entries.
    EXPECT_TRUE(target->OnDropFiles(0, 0, dropped));
    EXPECT_TRUE(target->OnDropFiles(0, 0, dropped));
    ASSERT_EQ(list->GetCount(), 6u);
    // Two selected entries of one text remove the first two entries of that text, whatever
    // their letter case.
    list->SetSelection(list->FindString("/charts/notes.txt"));
    list->SetSelection(list->FindString("/charts/notes.txt") + 1);
    dialog->CmRemove();
    std::vector<std::string> left;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        left.push_back(list->GetString(i).utf8_string());
    EXPECT_EQ(left.size(), 4u);
    EXPECT_EQ(std::count(left.begin(), left.end(), "/charts/notes.txt"), 0);
    dialog->Close();
}

class DbExportDialogTest : public JobDialogsTest {
  protected:
    void SetUp() override {
        JobDialogsTest::SetUp();
        // Runs the sqlite3 tool on the file from UseSqliteDataSource. That member is set when the
        // fixture is constructed, before SetUp runs.
        ASSERT_EQ(testing::RunTool({"sqlite3", database.string(),
                                    "create table cartes (nom text, prenom text);"}),
                  0);
        // The mapping file's section names the table, and each key maps a chart field to a column.
        testing::WriteFileBytes(temp / "kelvoradb.ini",
                                "[cartes]\nName = nom\nFirst Name = prenom\n");
        CopyBounded(Options().paths.databaseMapping,
                    Utf8ToUtf16((temp / "kelvoradb.ini").string()).c_str(), 260);
        // Points the options at the test data source and stores a password that the dialog should
        // show as its default.
        CopyBounded(Options().database.dataSource, u"kvsqlite", 100);
        CopyBounded(Options().database.password, u"stored-secret", 100);
    }
    Recording<dlg_export_db>* OpenDialog() {
        // Built directly so its progress is recorded. It starts with three saved charts in its
        // list.
        auto* dialog = new Recording<dlg_export_db>(frame, app->OptionsHolder(), app->Threads());
        dialog->Show();
        for (const char16_t* name : {u"Martin", u"Leroy", u"Bernard"}) {
            dialog->List()->Append(wxString::FromUTF8(SaveChart(name)));
        }
        return dialog;
    }
    // The table's nom column, sorted, one name per line.
    std::string Rows() {
        std::string rows;
        EXPECT_EQ(
            testing::RunTool({"sqlite3", database.string(), "select nom from cartes order by nom;"},
                             &rows),
            0);
        return rows;
    }

    fs::path database = testing::UseSqliteDataSource();
};

TEST_F(DbExportDialogTest, ChartsGoInAsRowsAndTheTypedPasswordIsKeptNowhere) {
    Recording<dlg_export_db>* dialog = OpenDialog();
    EXPECT_EQ(Find<wxTextCtrl>(dialog, c::kDbExportPassword)->GetValue(), "stored-secret");
    const std::string typed = "typed-only-here";
    // The export uses the typed password, but the options keep the stored one, as checked below.
    Type(dialog, c::kDbExportPassword, typed);
    dialog->CmExport();
    ASSERT_TRUE(WaitForEnd(dialog));
    ASSERT_EQ(Boxes().size(), 1u) << Text(Boxes()[0]);
    EXPECT_EQ(Text(Boxes()[0]), "Export terminé avec succès.");
    EXPECT_EQ(Caption(Boxes()[0]), "Message");
    EXPECT_EQ(Rows(), "Bernard\nLeroy\nMartin\n");
    EXPECT_EQ(dialog->reports.back().first, 100);
    EXPECT_EQ(Utf16ToUtf8(Options().database.password), "stored-secret");
    dialog->Close();
    gui_test::Pump();

    // The frame's close writes the options; neither they nor the credentials hold the password.
    frame->Close();
    gui_test::Pump(200);
    ASSERT_FALSE(frame);
    const std::u16string wide = Utf8ToUtf16(typed);
    const std::string utf16(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
    std::vector<fs::path> stores = {fs::path(platform::CredentialStore().FilePath())};
    for (const auto& entry : fs::recursive_directory_iterator(folder.Root())) {
        if (entry.is_regular_file()) stores.push_back(entry.path());
    }
    for (const fs::path& file : stores) {
        const std::string bytes = testing::ReadFileBytes(file);
        EXPECT_EQ(bytes.find(typed), std::string::npos) << file;
        EXPECT_EQ(bytes.find(utf16), std::string::npos) << file;
    }
}

TEST_F(DbExportDialogTest, AStopOnTheThirdFileLeavesNoRow) {
    Recording<dlg_export_db>* dialog = OpenDialog();
    // Stops during the third file's report. Even the two charts reported earlier leave no row in
    // the table.
    dialog->stopBeforeFile = 3;
    dialog->CmExport();
    ASSERT_TRUE(WaitForEnd(dialog));
    ASSERT_EQ(Boxes().size(), 1u) << Text(Boxes()[0]);
    EXPECT_EQ(Text(Boxes()[0]), "Opération annulée par l'utilisateur.");
    EXPECT_EQ(Boxes()[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(Rows(), "");

    // An empty list starts nothing.
    gui_test::Messages().Clear();
    // With an empty list, no job starts and an error box is shown instead.
    dialog->List()->Clear();
    dialog->CmExport();
    EXPECT_FALSE(dialog->IsRunning());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Text(Boxes()[0]), "Pas de carte du ciel à exporter");
    EXPECT_EQ(Boxes()[0].icon, platform::MessageIcon::Error);
    dialog->Close();
}

}  // namespace
}  // namespace kv
