/*
 * Tests that drive the new-chart dialog through the main frame, as the menu does. Open sends a
 * menu command to the frame, pumps events and reads the dialog back from the frame's slot, so the
 * frame holds one dialog at a time. TypeChart fills every field with a fixed chart: 21 June 1975,
 * 14:30 local and 12:30 UT, in Paris. Each test then calls CmOk or a lookup directly and checks
 * the message boxes, the chart store count, the MDI page count and any file or database written.
 * Options are changed on the live record before Open. Message boxes and file dialogs go to test
 * doubles that record requests and replay queued answers.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <clocale>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/child_test_fixture.h"
#include "app/command_ids.h"
#include "app/dialog_openers.h"
#include "app/mdi_client.h"
#include "dialogs/chart/chart_controls.h"
#include "dialogs/chart/new_chart_dialog_ui.h"
#include "dialogs/settings/control_numbers.h"
#include "exchange/testdata/exchange_test_support.h"
#include "exchange/testdata/loopback_https_server.h"
#include "platform/wx/wx_text.h"
#include "util/code_page.h"
#include "util/testdata/run_tool.h"

namespace kv {
namespace {

namespace c = dialogs::chart_control;
namespace fs = std::filesystem;
using dialogs::DlgNouvelleCarte;
using platform::ToWx;

class NewChartDialogTest : public testing_support::ChildTest {
  protected:
    void SetUp() override {
        // An ASSERT failing in SetUp stops the test before its body runs, so no test runs under
        // another charset.
        ChildTest::SetUp();
        // unixODBC hands SQLite3 its statements in the charset of LC_CTYPE.
        ASSERT_NE(setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    }

    // Gives a reference to the application's live options, so writes made before Open change what
    // the dialog shows and where OK saves.
    OptionsRecord& Options() { return *app->OptionsHolder().get(); }
    DlgNouvelleCarte* Dialog() {
        // Reads the frame's slot on every call, so it gives null once the dialog has closed or if
        // the slot holds something that is not this dialog.
        return dynamic_cast<DlgNouvelleCarte*>(frame->Slots().Get(DialogSlot::DlgNouvelleCarte));
    }
    // Through the frame's dispatcher, as the menu does: "Recalculer carte..." asks the chart
    // file first.
    DlgNouvelleCarte* Open(int command = command::kNewChart) {
        // Maps the command number to its wx id so the event reaches the same handler as a menu
        // click.
        wxCommandEvent event(wxEVT_MENU, command::WxIdOf(command));
        frame->ProcessWindowEvent(event);
        // Lets the handler's pending work run before the slot is read.
        gui_test::Pump();
        return Dialog();
    }
    template <typename T>
    T* Find(int number) {
        // Looks the control up by the name built from its number; the caller must name the right
        // type, since static_cast does not check it.
        return static_cast<T*>(Dialog()->FindWindow(dialogs::control::Name(number)));
    }
    // ChangeValue sets the text without sending a text-changed event, so no handler reacts while
    // fields are filled.
    void Type(int number, const std::u16string& text) { Find<wxTextCtrl>(number)->ChangeValue(ToWx(text)); }
    void TypeChart(const std::u16string& lastName) {
        // Local 14:30 and universal 12:30 differ by two hours, and the coordinates keep their
        // leading spaces, so OK finds the fields consistent without any lookup.
        for (const auto& [number, text] : std::initializer_list<std::pair<int, std::u16string>>{
                 {c::kLastName, lastName}, {c::kFirstName, u"Élise"}, {c::kLocalDay, u"21"},
                 {c::kLocalMonth, u"6"}, {c::kLocalYear, u"1975"}, {c::kLocalHour, u"14"},
                 {c::kLocalMinute, u"30"}, {c::kLocalSecond, u"0"}, {c::kCity, u"Paris"},
                 {c::kCountry, u"France"}, {c::kUniversalDay, u"21"}, {c::kUniversalMonth, u"6"},
                 {c::kUniversalYear, u"1975"}, {c::kUniversalHour, u"12"},
                 {c::kUniversalMinute, u"30"}, {c::kUniversalSecond, u"0"},
                 {c::kLongitude, u"  2d20'14.00\" E"}, {c::kLatitude, u" 48d51'24.00\" N"}}) {
            Type(number, text);
        }
    }
    // Counts the MDI client's pages; a successful OK adds two.
    size_t Pages() { return frame->Client()->GetPageCount(); }

    // Each test writes its export, database mapping and chart files under its own temporary
    // folder.
    testing::TempFolder temp{"kv_new_chart"};
};

TEST_F(NewChartDialogTest, OpensOnceAndScrollsOnePixelALineWhenShrunk) {
    DlgNouvelleCarte* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Re-sending the command finds the slot filled and returns the same dialog.
    EXPECT_EQ(Open(), dialog) << "a second command does nothing";
    // Recompute asks its chart file first; the open dialog then stays as it is.
    EXPECT_EQ(Open(command::kRecomputeChart), dialog);
    // Exactly one file request is recorded, from the recompute command; the plain new-chart
    // command asks for none.
    EXPECT_EQ(gui_test::Dialogs().FileRequests().size(), 1u);
    // With default options the sex choice shows N, Rodden U, and only the text-file save is
    // checked.
    EXPECT_EQ(Find<wxChoice>(c::kSex)->GetStringSelection(), "N");
    EXPECT_EQ(Find<wxChoice>(c::kRodden)->GetStringSelection(), "U");
    EXPECT_TRUE(Find<wxCheckBox>(c::kSaveToTextFile)->GetValue());
    EXPECT_FALSE(Find<wxCheckBox>(c::kSaveToDatabase)->GetValue());
    // The longer pump gives layout and painting time to finish before the screenshot.
    gui_test::Pump(200);
    gui_test::SaveScreenshot(dialog, "new_chart");

    wxScrolledWindow* client = dialog->ScrollClient();
    const wxSize design = client->GetVirtualSize();
    // At its design size the scroll client shows the whole virtual area, so nothing needs
    // scrolling.
    EXPECT_GE(client->GetClientSize().x, design.x);
    EXPECT_GE(client->GetClientSize().y, design.y);
    // Shrinking by 100 by 100 pixels makes the virtual area larger than the client both ways, so
    // both directions can scroll.
    dialog->SetClientSize(dialog->GetClientSize() - wxSize(100, 100));
    gui_test::Pump(200);
    wxWindow* name = Find<wxWindow>(c::kLastName);
    const wxPoint before = name->GetPosition();
    for (int orientation : {wxHORIZONTAL, wxVERTICAL}) {
        // One line-down step per orientation; the control moving by exactly (1, 1) shows that a
        // scroll line is one pixel.
        wxScrollWinEvent step(wxEVT_SCROLLWIN_LINEDOWN, 0, orientation);
        step.SetEventObject(client);
        client->GetEventHandler()->ProcessEvent(step);
        gui_test::Pump();
    }
    EXPECT_EQ(name->GetPosition(), before - wxPoint(1, 1));
    gui_test::SaveScreenshot(dialog, "shrunk");
    // Closing must clear the frame's slot, which Dialog then reports as null.
    dialog->Close();
    gui_test::Pump();
    EXPECT_EQ(Dialog(), nullptr);
}

// Alt+O belongs to "Recherche G&oogle Maps": OK, labelled "OK" as written, takes no mnemonic.
TEST_F(NewChartDialogTest, AltOLooksThePlaceUpOnTheWeb) {
    DlgNouvelleCarte* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    TypeChart(u"Martin");
    // The OK button keeps its plain label, so Alt+O is left to the lookup button.
    EXPECT_EQ(dialog->FindWindow(wxID_OK)->GetLabel(), "OK");
    EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), "Annuler");
    const int charts = Store().GetCount();
    // Raising and focusing the dialog and a field inside it makes the real keystroke below reach
    // this dialog.
    dialog->Raise();
    dialog->SetFocus();
    Find<wxWindow>(c::kLastName)->SetFocus();
    gui_test::Pump(200);
    // Cleared so that the first box checked is the one raised by the lookup.
    gui_test::Messages().Clear();
    // The simulator sends a real key press through the system, so the button's mnemonic is tested,
    // not just its handler.
    wxUIActionSimulator().Char('o', wxMOD_ALT);
    // Waits up to 3000 for a box to appear, since the key arrives asynchronously.
    ASSERT_TRUE(gui_test::PumpUntil([] { return !gui_test::Messages().Boxes().empty(); }, 3000));
    // No keys: the web lookup's own box.
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text,
              u"Impossible de lire les clés de l'API Google!");
    // The dialog stays open and no chart is added when the lookup fails.
    EXPECT_EQ(Dialog(), dialog);
    EXPECT_EQ(Store().GetCount(), charts);
}

TEST_F(NewChartDialogTest, OkComputesAddsSavesToTheFileAndTheDatabaseAndOpensTwoWindows) {
    const fs::path exportFile = temp / "export.txt";
    const fs::path database = testing::UseSqliteDataSource();
    // The table has the two columns named in the mapping file written next.
    ASSERT_EQ(testing::RunTool(
                  {"sqlite3", database.string(), "create table cartes (nom text, prenom text);"}),
              0);
    // The mapping links the chart's Name and First Name fields to the columns nom and prenom.
    testing::WriteFileBytes(temp / "kelvoradb.ini", "[cartes]\nName = nom\nFirst Name = prenom\n");
    // Points the text export at a file in the temporary folder; CopyBounded limits the copy to 260
    // characters.
    CopyBounded(Options().paths.textExportFile, Utf8ToUtf16(exportFile.string()).c_str(), 260);
    CopyBounded(Options().paths.databaseMapping,
                Utf8ToUtf16((temp / "kelvoradb.ini").string()).c_str(), 260);
    CopyBounded(Options().database.dataSource, u"kvsqlite", 100);
    // With saveNewCharts set, the dialog opens with save-to-database already checked.
    Options().database.saveNewCharts = 1;

    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Find<wxCheckBox>(c::kSaveToDatabase)->GetValue());
    TypeChart(u"Dupont");
    const int charts = Store().GetCount();
    const size_t pages = Pages();
    Dialog()->CmOk();
    gui_test::Pump(200);
    // The streamed message is evaluated only when the expectation fails, that is when at least one
    // box exists, so index 0 is present.
    EXPECT_TRUE(gui_test::Messages().Boxes().empty()) << Utf16ToUtf8(gui_test::Messages().Boxes()[0].text);
    ASSERT_EQ(Store().GetCount(), charts + 1);
    // The new chart is appended, so it sits at the old count.
    const ChartStoreEntry& entry = *Store().GetEntry(charts);
    EXPECT_TRUE(entry.IsModified());
    EXPECT_EQ(entry.Chart().GetPerson().GetLastName().View(), u"Dupont");
    EXPECT_EQ(entry.Chart().GetDateUt().GetHour(), 12);
    // No lookup set a city table, so the place keeps index -1.
    EXPECT_EQ(entry.Chart().GetBirthPlace().GetTimeZoneIndex(), -1);
    EXPECT_EQ(Pages(), pages + 2) << "a results and a wheel window";
    EXPECT_EQ(Dialog(), nullptr) << "OK closes the dialog";

    std::string fields;
    // Python's csv module splits the export on ';' and prints the row count, the field count of
    // the first row, and its first field.
    ASSERT_EQ(testing::RunTool({testing::kPython, "-c",
                                "import csv,sys\n"
                                "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='utf-8'),delimiter=';'))\n"
                                "print(len(rows), len(rows[0]), rows[0][0])",
                                exportFile.string()},
                               &fields),
              0);
    EXPECT_EQ(fields, "1 13 Dupont\n");
    std::string rows;
    ASSERT_EQ(testing::RunTool({"sqlite3", database.string(), "select nom, prenom from cartes;"}, &rows), 0);
    // sqlite3 separates columns with '|'; the first name is compared as its UTF-8 bytes.
    EXPECT_EQ(rows, "Dupont|\xC3\x89lise\n");
}

TEST_F(NewChartDialogTest, AnExportPathNamingAFolderIsReportedAndTheChartStillAdded) {
    // The export path names a folder, so appending the chart to it must fail.
    CopyBounded(Options().paths.textExportFile, Utf8ToUtf16(temp.Path().string()).c_str(), 260);
    ASSERT_NE(Open(), nullptr);
    TypeChart(u"Martin");
    const int charts = Store().GetCount();
    const size_t pages = Pages();
    Dialog()->CmOk();
    gui_test::Pump(200);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    // The box shows the path that failed, under the append-error caption.
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, Utf8ToUtf16(temp.Path().string()));
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"Erreur en ajoutant en fin de fichier la carte:");
    // The failed export does not stop the chart from being added or its two windows from opening.
    EXPECT_EQ(Store().GetCount(), charts + 1);
    EXPECT_EQ(Pages(), pages + 2);
}

TEST_F(NewChartDialogTest, ARefusedFieldIsFocusedAndSelectedAndTheDialogStays) {
    ASSERT_NE(Open(), nullptr);
    // The semicolon in the last name is the refused character.
    TypeChart(u"Dupont;Fils");
    const int charts = Store().GetCount();
    Dialog()->CmOk();
    gui_test::Pump();
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, u"Caractère interdit dans ce champ.");
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"Mauvaise saisie.");
    EXPECT_EQ(Store().GetCount(), charts);
    ASSERT_NE(Dialog(), nullptr);
    auto* name = Find<wxTextCtrl>(c::kLastName);
    // The refused field gets the focus with its whole text selected, from 0 to the last position,
    // so typing replaces it.
    EXPECT_EQ(wxWindow::FindFocus(), name);
    long from = 0, to = 0;
    name->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, name->GetLastPosition());
}

// A day beyond its month is refused, not cast for the next month: in the local fields, then
// in the universal ones, in the calendar of each group's Julian box.
TEST_F(NewChartDialogTest, ADayBeyondItsMonthIsABadDayInBothGroups) {
    ASSERT_NE(Open(), nullptr);
    TypeChart(u"Dupont");
    // 31 February 1985 exists in neither calendar.
    Type(c::kLocalDay, u"31");
    Type(c::kLocalMonth, u"2");
    Type(c::kLocalYear, u"1985");
    // 1900 is not a leap year in the Gregorian calendar, so 29 February is refused there while the
    // Julian box is off.
    Type(c::kUniversalDay, u"29");
    Type(c::kUniversalMonth, u"2");
    Type(c::kUniversalYear, u"1900");
    const int charts = Store().GetCount();
    // The first OK stops at the local day; after the local day is set to 28, the second OK stops
    // at the universal day.
    for (const int day : {c::kLocalDay, c::kUniversalDay}) {
        SCOPED_TRACE(day);
        gui_test::Messages().Clear();
        Dialog()->CmOk();
        gui_test::Pump();
        ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
        EXPECT_EQ(gui_test::Messages().Boxes()[0].text, u"Jour non valide.");
        EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"Mauvaise saisie.");
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Store().GetCount(), charts);
        auto* field = Find<wxTextCtrl>(day);
        EXPECT_EQ(wxWindow::FindFocus(), field);
        long from = 0, to = 0;
        field->GetSelection(&from, &to);
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, field->GetLastPosition());
        if (day == c::kLocalDay) gui_test::SaveScreenshot(Dialog(), "day_beyond_month");
        Type(c::kLocalDay, u"28");
    }
    // 29 February 1900 exists in the Julian calendar: the chart is cast for that day.
    Find<wxCheckBox>(c::kUniversalJulian)->SetValue(true);
    // Both saves are turned off so this OK checks only the computation.
    Find<wxCheckBox>(c::kSaveToTextFile)->SetValue(false);
    Find<wxCheckBox>(c::kSaveToDatabase)->SetValue(false);
    gui_test::Messages().Clear();
    Dialog()->CmOk();
    gui_test::Pump(200);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
    ASSERT_EQ(Store().GetCount(), charts + 1);
    const DateTime ut = Store().GetEntry(charts)->Chart().GetDateUt();
    EXPECT_TRUE(ut.IsJulian());
    EXPECT_EQ(ut.GetMonth(), 2);
    EXPECT_EQ(ut.GetDay(), 29);
}

TEST_F(NewChartDialogTest, RecomputeFillsTheDialogFromAChartFileAsTyped) {
    // Ampersand, angle brackets and quotes must survive the save to XML and the reload.
    inputs.person.SetLastName(u"Dupont & Fils <SA>");
    inputs.person.SetFirstName(u"\"Jo\"");
    inputs.rodden = RoddenRating(1);
    auto chart = HoroscopeRecord::Create();
    // Writes the fixture's inputs into a new chart, which is then saved as the file the dialog
    // will load.
    ASSERT_TRUE(inputs.Set(*chart));
    const fs::path file = temp / "dupont.xml";
    ASSERT_TRUE(chart->SaveToFile(TextString::FromUtf8(file.string())));
    platform::FileDialogResult chosen;
    chosen.status = platform::DialogStatus::Ok;
    chosen.paths = {Utf8ToUtf16(file.string())};
    // The next file dialog answers OK with this file.
    gui_test::Dialogs().QueueFile(chosen);

    ASSERT_NE(Open(command::kRecomputeChart), nullptr);
    // The recorded request shows the title and the single *.xml filter the dialog asked with.
    const platform::FileDialogRequest request = gui_test::Dialogs().FileRequests().at(0);
    EXPECT_EQ(request.title, u"Choisir la carte du ciel à recalculer svp");
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters[0].pattern, u"*.xml");
    const dialogs::NewChartFields f = Dialog()->ControlsToFields();
    EXPECT_EQ(f.lastName, u"Dupont & Fils <SA>");
    EXPECT_EQ(f.firstName, u"\"Jo\"");
    EXPECT_EQ(f.sex, u"F");
    EXPECT_EQ(f.rodden, u"AA");
    EXPECT_EQ(f.city, u"Paris");
    EXPECT_EQ(f.state, u"Île-de-France");
    // The universal fields come back as 1 January 2000, 12:00:00, with both flags false.
    EXPECT_EQ(f.universal, (dialogs::DateFields{u"1", u"1", u"2000", u"12", u"0", u"0", false, false}));
    // The local hour reads 13, while the universal hour reads 12.
    EXPECT_EQ(f.local.hour, u"13");
    gui_test::SaveScreenshot(Dialog(), "recompute");
}

// The local lookup keeps the city's table for the chart's place; a web lookup drops it.
TEST_F(NewChartDialogTest, LookupsFillThePlaceAndOnlyTheLocalOneKeepsTheCitysTable) {
    const fs::path countries = temp / "countries";
    std::string manifest;
    // The script builds a country tree in the temporary folder and prints a JSON manifest of its
    // cities.
    ASSERT_EQ(testing::RunTool({testing::kPython, KV_SOURCE_DIR "/settings/testdata/country_tree.py",
                                "build", countries.string()},
                               &manifest),
              0);
    int parisTable = 0;
    // The table number recorded for Paris is what the local lookup must store in the chart's
    // place.
    for (const auto& city : nlohmann::json::parse(manifest)) {
        if (city["city"] == "Paris") parisTable = city["table"].get<int>();
    }
    CopyBounded(Options().paths.countriesFolder, Utf8ToUtf16(countries.string()).c_str(), 260);
    CopyBounded(Options().paths.defaultCountry, u"France", 255);
    testing::LoopbackServer server;
    ASSERT_TRUE(server.Running());
    // AimClient points the application's web client at the loopback server.
    ASSERT_TRUE(server.AimClient());
    // Each route matches a request URL and returns a canned body: the geocode finds Paris in
    // France, and the timezone gives a raw offset and a daylight offset of 3600 seconds each.
    server.SetRoutes(nlohmann::json::array(
        {{{"match", "geocode/json"},
          {"body", R"({"results":[{"address_components":[{"long_name":"Paris","types":["locality"]},)"
                   R"({"long_name":"France","types":["country"]}],)"
                   R"("geometry":{"location":{"lat":48.856614,"lng":2.3522219}}}]})"}},
         {{"match", "timezone/json"}, {"body", R"({"dstOffset":3600,"rawOffset":3600})"}}}));

    ASSERT_NE(Open(), nullptr);
    TypeChart(u"Dupont");
    // Country, coordinates and UT hour are emptied so the lookup has to fill them.
    for (int number : {c::kCountry, c::kLongitude, c::kLatitude, c::kUniversalHour}) Type(number, u"");
    auto* search = Find<wxButton>(c::kLocalLookup);
    wxCommandEvent click(wxEVT_BUTTON, search->GetId());
    click.SetEventObject(search);
    // The click is sent as a button event, so the dialog's own binding runs the local lookup.
    search->ProcessWindowEvent(click);
    dialogs::NewChartFields f = Dialog()->ControlsToFields();
    EXPECT_EQ(f.country, u"France");
    EXPECT_EQ(f.universal.hour, u"13") << "21 June 1975 14:30 in Paris is 13:30 UT";
    EXPECT_FALSE(f.longitude.empty());
    gui_test::SaveScreenshot(Dialog(), "local_lookup");
    const int charts = Store().GetCount();
    Dialog()->CmOk();
    gui_test::Pump(200);
    ASSERT_EQ(Store().GetCount(), charts + 1);
    // The chart keeps the city's table found by the local lookup.
    EXPECT_EQ(Store().GetEntry(charts)->Chart().GetBirthPlace().GetTimeZoneIndex(), parisTable);

    // No keys yet: the box says so and nothing is asked.
    ASSERT_NE(Open(), nullptr);
    TypeChart(u"Martin");
    gui_test::Messages().Clear();
    // Without a keys file the web lookup stops with a box and sends nothing.
    Dialog()->CmWebLookup();
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, u"Impossible de lire les clés de l'API Google!");
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"Erreur");
    EXPECT_TRUE(server.TakeRequests().empty());

    // The keys file goes in the private folder, one key per line.
    testing::WriteFileBytes(folder.Root() / "private" / "google_keys.txt",
                            "key_geocode=G\r\nkey_timezone=T\r\n");
    // Sets the city's table first, so the later check shows that the web lookup clears it.
    Dialog()->CmLocalLookup();  // the table found first is dropped by the web lookup
    gui_test::Messages().Clear();
    Dialog()->CmWebLookup();
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
    f = Dialog()->ControlsToFields();
    // 14:30 minus 3600 and 3600 seconds gives 12:30 UT.
    EXPECT_EQ(f.universal.hour, u"12") << "14:30 less the two offsets";
    EXPECT_EQ(f.universal.minute, u"30");
    EXPECT_NE(f.searchResult.find(u"Ok, ville trouvée."), std::u16string::npos);
    // Three requests reach the server for one web lookup.
    EXPECT_EQ(server.TakeRequests().size(), 3u);
    gui_test::SaveScreenshot(Dialog(), "web_lookup");
    Dialog()->CmOk();
    gui_test::Pump(200);
    ASSERT_EQ(Store().GetCount(), charts + 2);
    EXPECT_EQ(Store().GetEntry(charts + 1)->Chart().GetBirthPlace().GetTimeZoneIndex(), -1);

    // An empty city is refused before anything is looked up.
    ASSERT_NE(Open(), nullptr);
    gui_test::Messages().Clear();
    // A fresh dialog has an empty city, which is refused, and the focus moves to the city field.
    Dialog()->CmWebLookup();
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, u"Nom de ville non valide.");
    EXPECT_EQ(wxWindow::FindFocus(), Find<wxWindow>(c::kCity));
    EXPECT_TRUE(server.TakeRequests().empty());
}

}  // namespace
}  // namespace kv
