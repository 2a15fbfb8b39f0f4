/*
 * Tests the city and daylight-saving pickers against reference data that a Python script writes
 * into a temporary folder once per suite. The script's JSON output is a manifest of expected list
 * lines, keyed by kind and record number. Each test points a fresh OptionsRecord's countries
 * folder at that tree and calls the dialogs' command methods directly. It then reads the controls
 * back by their XRC names and checks the message boxes and file requests that the gui_test harness
 * records. Chosen records are compared byte for byte with the records in the files.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <cstring>
#include <string>

#include "dialogs/kit/control_name.h"
#include "dialogs/places/city_picker_ui.h"
#include "dialogs/places/place_controls.h"
#include "dialogs/places/zone_picker_ui.h"
#include "platform/wx/gui_test/gui_test.h"
#include "platform/wx/wx_text.h"
#include "util/code_page.h"
#include "util/testdata/run_tool.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;
namespace fs = std::filesystem;
using platform::FromWx;
using platform::ToWx;

// The reference data of testdata/picker_tree.py, written once for the whole suite.
class Pickers : public ::testing::Test {
  protected:
    // The tool must exit with status 0, and its standard output is parsed as the manifest. Both
    // statics live until TearDownTestSuite.
    static void SetUpTestSuite() {
        folder_ = new testing::TempFolder("kv_pickers");
        std::string out;
        ASSERT_EQ(testing::RunTool({testing::kPython, KV_SOURCE_DIR "/dialogs/places/testdata/picker_tree.py",
                                    folder_->Path().string()},
                                   &out),
                  0);
        manifest_ = new nlohmann::json(nlohmann::json::parse(out));
    }
    // Deleted in the reverse order of their creation.
    static void TearDownTestSuite() {
        delete manifest_;
        delete folder_;
    }
    void SetUp() override {
        const std::u16string countries = Utf8ToUtf16((folder_->Path() / "countries").string());
        // The countries path is copied into the record's fixed field, bounded to 260 units, before
        // each test builds a dialog.
        CopyBounded(record->paths.countriesFolder, countries.c_str(), 260);
        gui_test::Messages().Clear();  // the record's defaults ask for a folder
    }

    static fs::path Path(const std::string& name) { return folder_->Path() / name; }
    // The record number is used as a string key: Line("cityLines", 800) reads
    // manifest_["cityLines"]["800"].
    static std::string Line(const char* kind, int record) {
        return (*manifest_)[kind][std::to_string(record)].get<std::string>();
    }
    // Record `index` of a file of `size`-byte records.
    static std::string RecordBytes(const fs::path& file, size_t index, size_t size) {
        // For example, index 1 with size kRecordSize returns bytes kRecordSize through 2 *
        // kRecordSize - 1 of the file.
        return testing::ReadFileBytes(file).substr(index * size, size);
    }
    template <typename T>
    static T* Find(wxWindow* dialog, int number) {
        // Controls are found by the XRC name that control::Name builds from their number.
        return static_cast<T*>(dialog->FindWindow(control::Name(number)));
    }
    // Runs the dialog modally; `drive` runs inside its loop and must end it.
    static int RunModal(wxDialog& dialog, std::function<void()> drive) {
        // CallAfter runs drive once ShowModal's loop is running. If drive did not end the dialog,
        // it is cancelled here, so ShowModal returns and the test never blocks.
        dialog.CallAfter([&dialog, drive] {
            drive();
            if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
        });
        return dialog.ShowModal();
    }

    // Each test gets a fresh options record, so changes to its paths never reach the next test.
    std::unique_ptr<OptionsRecord> record = std::make_unique<OptionsRecord>();
    static testing::TempFolder* folder_;
    static nlohmann::json* manifest_;
};
testing::TempFolder* Pickers::folder_ = nullptr;
nlohmann::json* Pickers::manifest_ = nullptr;

// The list lines of a city picker and the states of its page buttons.
struct CityView {
    std::vector<std::string> lines;
    bool back, forward;
};
// The back and forward flags are read from whether the two page buttons are enabled.
CityView ViewOf(wxDialog& dialog) {
    auto* list = static_cast<wxListBox*>(dialog.FindWindow(control::Name(c::kCityList)));
    CityView view{{}, dialog.FindWindow(control::Name(c::kCityPreviousPage))->IsEnabled(),
                  dialog.FindWindow(control::Name(c::kCityNextPage))->IsEnabled()};
    for (unsigned i = 0; i < list->GetCount(); ++i) view.lines.push_back(list->GetString(i).utf8_string());
    return view;
}

// France's file holds 1601 cities. They show as pages of 800, 800 and 1, and back and forward are
// enabled as each page allows.
TEST_F(Pickers, CitiesOpenOnTheEmptyCountryAndPageBy800) {
    DlgListeVilles dialog(nullptr, &record);
    auto* countries = Find<wxChoice>(&dialog, c::kCountries);
    std::vector<std::string> texts;
    for (unsigned i = 0; i < countries->GetCount(); ++i) texts.push_back(countries->GetString(i).utf8_string());
    EXPECT_EQ(texts, (std::vector<std::string>{"", "Allemagne", "Bavière; Allemagne",
                                               "Berlin; Allemagne", "Écosse", "France",
                                               "Guadeloupe; France", "Saxe; Allemagne", "Zambie"}));
    EXPECT_EQ(countries->GetSelection(), 0);
    EXPECT_TRUE(Find<wxTextCtrl>(&dialog, c::kCityFile)->IsEmpty());
    CityView view = ViewOf(dialog);
    EXPECT_TRUE(view.lines.empty());
    EXPECT_FALSE(view.back);
    EXPECT_FALSE(view.forward);

    countries->SetStringSelection("France");
    dialog.CountryChanged();
    EXPECT_EQ(FromWx(Find<wxTextCtrl>(&dialog, c::kCityFile)->GetValue()),
              Utf8ToUtf16((Path("countries") / "france" / "lonlat.kvr").string()));
    struct Page {
        size_t count;
        int first, last;
        bool back, forward;
    };
    // Each entry gives the page's line count, its first and last manifest record, and the expected
    // button states.
    const Page pages[] = {{800, 0, 799, false, true}, {800, 800, 1599, true, true},
                          {1, 1600, 1600, true, false}};
    for (const Page& page : pages) {
        view = ViewOf(dialog);
        ASSERT_EQ(view.lines.size(), page.count) << page.first;
        // The last page's only line is also its back, which the check below covers.
        if (page.first == 0 || page.first == 800) {
            EXPECT_EQ(view.lines.front(), Line("cityLines", page.first));
        }
        EXPECT_EQ(view.lines.back(), Line("cityLines", page.last));
        EXPECT_EQ(view.back, page.back) << page.first;
        EXPECT_EQ(view.forward, page.forward) << page.first;
        dialog.CmNextPage();
    }
    dialog.Show();
    gui_test::SaveScreenshot(&dialog, "cities_last_page");
    dialog.CmPreviousPage();
    EXPECT_EQ(ViewOf(dialog).lines.front(), Line("cityLines", 800));

    // A letter starts the page at its first city; É is not E.
    dialog.FindByFirstLetter(u'M');
    view = ViewOf(dialog);
    EXPECT_EQ(view.lines.front(), Line("cityLines", 1234));
    EXPECT_EQ(view.lines.size(), 1601u - 1234u);
    EXPECT_TRUE(view.back);
    EXPECT_FALSE(view.forward);
    dialog.FindByFirstLetter(u'E');
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, u"Pas de ville avec comme première lettre E");
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"Erreur");
    EXPECT_EQ(ViewOf(dialog).lines.front(), Line("cityLines", 0));
}

// A territory entry resolves to the file under its owner's folder. It comes back with its owner as
// the country and itself as the state.
TEST_F(Pickers, ATerritoryComesBackUnderItsOwnerWithItsRecordWhole) {
    DlgListeVilles dialog(nullptr, &record);
    auto* countries = Find<wxChoice>(&dialog, c::kCountries);
    countries->SetStringSelection("Guadeloupe; France");
    dialog.CountryChanged();
    const fs::path file = Path("countries") / "france" / "guadeloupe" / "lonlat.kvr";
    EXPECT_EQ(FromWx(Find<wxTextCtrl>(&dialog, c::kCityFile)->GetValue()), Utf8ToUtf16(file.string()));
    const int result = RunModal(dialog, [&] {
        dialog.CmChoose();  // nothing selected: a box, the dialog stays
        Find<wxListBox>(&dialog, c::kCityList)->SetSelection(1);
        gui_test::SaveScreenshot(&dialog, "territory");
        dialog.CmChoose();
    });
    ASSERT_EQ(result, wxID_OK);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, u"Vous devez choisir un ville svp.");
    EXPECT_EQ(dialog.Country(), u"France");
    EXPECT_EQ(dialog.State(), u"Guadeloupe");
    // The returned place, written back as a record, must equal record 1 of the territory's file.
    std::string bytes(BirthPlace::kRecordSize, '\0');
    dialog.Place().WriteRecord(reinterpret_cast<uint8_t*>(bytes.data()));
    EXPECT_EQ(bytes, RecordBytes(file, 1, BirthPlace::kRecordSize));

    // Folder and file names written in another case are found.
    DlgListeVilles scotland(nullptr, &record);
    // FromUTF8 is needed because the country name is not ASCII.
    Find<wxChoice>(&scotland, c::kCountries)->SetStringSelection(wxString::FromUTF8("Écosse"));
    scotland.CountryChanged();
    ASSERT_EQ(ViewOf(scotland).lines.size(), 1u);
    // rfind with position 0 is a prefix test on the single line.
    EXPECT_EQ(ViewOf(scotland).lines[0].rfind("Édimbourg Lothian Lon:", 0), 0u);
}

// A country with no city file of its own lists its states' cities, in directory order, each
// with its state; the chosen one comes back with the country and the state that holds it.
TEST_F(Pickers, ACountryWithoutItsOwnFileListsItsStatesCities) {
    DlgListeVilles dialog(nullptr, &record);
    Find<wxChoice>(&dialog, c::kCountries)->SetStringSelection("Allemagne");
    dialog.CountryChanged();
    // For a country read from its states' files, the box shows the country's folder with a
    // trailing slash.
    EXPECT_EQ(FromWx(Find<wxTextCtrl>(&dialog, c::kCityFile)->GetValue()),
              Utf8ToUtf16((Path("countries") / "de").string() + "/"));
    std::vector<std::string> expected;
    for (const auto& line : (*manifest_)["germanLines"]) expected.push_back(line.get<std::string>());
    CityView view = ViewOf(dialog);
    // All of the German lines fit on one page, so neither page button is enabled.
    EXPECT_EQ(view.lines, expected);
    EXPECT_FALSE(view.back);
    EXPECT_FALSE(view.forward);
    // The page that starts at B holds a single line, expected[2], so the German list has three
    // lines.
    dialog.FindByFirstLetter(u'B');
    ASSERT_EQ(ViewOf(dialog).lines.size(), 1u);
    EXPECT_EQ(ViewOf(dialog).lines[0], expected[2]);
    dialog.FindByFirstLetter(u'M');
    const int result = RunModal(dialog, [&] {
        Find<wxListBox>(&dialog, c::kCityList)->SetSelection(1);
        gui_test::SaveScreenshot(&dialog, "country_of_states");
        dialog.CmChoose();
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.Country(), u"Allemagne");
    EXPECT_EQ(dialog.State(), u"Bavière");
    std::string bytes(BirthPlace::kRecordSize, '\0');
    dialog.Place().WriteRecord(reinterpret_cast<uint8_t*>(bytes.data()));
    EXPECT_EQ(bytes, RecordBytes(Path("countries/de/bavaria/lonlat.kvr"), 1, BirthPlace::kRecordSize));

    // A state chosen in the list shows its own file, as a territory does.
    DlgListeVilles berlin(nullptr, &record);
    // A state picked in the choice loads its own file, not the whole country.
    Find<wxChoice>(&berlin, c::kCountries)->SetStringSelection("Berlin; Allemagne");
    berlin.CountryChanged();
    EXPECT_EQ(FromWx(Find<wxTextCtrl>(&berlin, c::kCityFile)->GetValue()),
              Utf8ToUtf16(Path("countries/de/berlin/lonlat.kvr").string()));
    EXPECT_EQ(ViewOf(berlin).lines.size(), 1u);
    // None of the steps in this test may show a box.
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
}

// The lines of the period list, cells joined by TAB, and its page buttons.
struct ZoneView {
    std::vector<std::string> lines;
    bool shown, back, forward;
};
// Each row's three cells are joined with TAB, the same layout that ZoneLine produces. shown is
// true only when both page buttons are visible.
ZoneView ViewOfZones(wxDialog& dialog) {
    auto* list = static_cast<wxListCtrl*>(dialog.FindWindow(control::Name(c::kZoneList)));
    auto* previous = dialog.FindWindow(control::Name(c::kZonePreviousPage));
    auto* next = dialog.FindWindow(control::Name(c::kZoneNextPage));
    ZoneView view{{}, previous->IsShown() && next->IsShown(), previous->IsEnabled(), next->IsEnabled()};
    for (long i = 0; i < list->GetItemCount(); ++i) {
        std::string line;
        for (int column = 0; column < 3; ++column) {
            if (column > 0) line += '\t';
            line += list->GetItemText(i, column).utf8_string();
        }
        view.lines.push_back(line);
    }
    return view;
}

// z1.kvr holds 1700 periods, shown as pages of 800, 800 and 100. Two CmNextPage calls reach the
// last page, which ends at record 1699.
TEST_F(Pickers, PeriodsPageBy800AndTheChosenOneIsReadFromTheFile) {
    DlgListeZones dialog(nullptr);
    auto* path = Find<wxTextCtrl>(&dialog, c::kZoneFile);
    EXPECT_FALSE(ViewOfZones(dialog).shown);
    path->ChangeValue(ToWx(Utf8ToUtf16(Path("zones/z1.kvr").string())));
    dialog.FillZoneList();
    ZoneView view = ViewOfZones(dialog);
    ASSERT_EQ(view.lines.size(), 800u);
    EXPECT_EQ(view.lines[0], Line("zoneLines", 0));
    EXPECT_TRUE(view.shown);
    EXPECT_FALSE(view.back);
    EXPECT_TRUE(view.forward);
    dialog.CmNextPage();
    dialog.CmNextPage();
    view = ViewOfZones(dialog);
    ASSERT_EQ(view.lines.size(), 100u);
    EXPECT_EQ(view.lines.back(), Line("zoneLines", 1699));
    EXPECT_TRUE(view.back);
    EXPECT_FALSE(view.forward);
    dialog.CmPreviousPage();
    // Back on the page that starts at 800, row 5 is record 805.
    EXPECT_EQ(ViewOfZones(dialog).lines[5], Line("zoneLines", 805));

    auto* list = Find<wxListCtrl>(&dialog, c::kZoneList);
    const int result = RunModal(dialog, [&] {
        dialog.CmChoose();  // nothing selected
        // Row 5 is selected, then an activation event is sent through the list's handler, which
        // runs CmChoose.
        list->SetItemState(5, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list->EnsureVisible(5);
        gui_test::SaveScreenshot(&dialog, "second_page");
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
        activated.SetEventObject(list);
        activated.m_itemIndex = 5;
        list->GetEventHandler()->ProcessEvent(activated);
    });
    ASSERT_EQ(result, wxID_OK);
    ASSERT_EQ(gui_test::Messages().Boxes().size(), 1u);
    EXPECT_EQ(gui_test::Messages().Boxes()[0].text, u"Vous devez choisir une correction svp.");
    EXPECT_EQ(gui_test::Messages().Boxes()[0].caption, u"Erreur");
    std::string bytes(sizeof(DstCorrection), '\0');
    // The result's bytes must match record 800 + 5 of the file.
    std::memcpy(bytes.data(), static_cast<const void*>(&dialog.Result()), bytes.size());
    EXPECT_EQ(bytes, RecordBytes(Path("zones/z1.kvr"), 805, sizeof(DstCorrection)));
}

// z800.kvr holds exactly one page, so the buttons stay hidden. A file that cannot be opened keeps
// the old list. A 617-byte file is not a whole number of 616-byte records, so the list is emptied.
// An empty file gives no lines and hidden buttons, and none of these cases shows a box.
TEST_F(Pickers, PeriodTablesOfOnePageOfNoneAndOfAWrongSize) {
    DlgListeZones dialog(nullptr);
    auto* path = Find<wxTextCtrl>(&dialog, c::kZoneFile);
    auto read = [&](const char* name) {
        path->ChangeValue(ToWx(Utf8ToUtf16(Path(std::string("zones/") + name).string())));
        dialog.FillZoneList();
        return ViewOfZones(dialog);
    };
    ZoneView view = read("z800.kvr");
    EXPECT_EQ(view.lines.size(), 800u);
    EXPECT_FALSE(view.shown);
    view = read("missing.kvr");  // cannot be opened: the list stays
    EXPECT_EQ(view.lines.size(), 800u);
    view = read("odd.kvr");  // 617 bytes: refused, the list emptied
    EXPECT_TRUE(view.lines.empty());
    view = read("z1.kvr");
    EXPECT_TRUE(view.shown);
    view = read("empty.kvr");
    EXPECT_TRUE(view.lines.empty());
    EXPECT_FALSE(view.shown);
    EXPECT_TRUE(gui_test::Messages().Boxes().empty());
}

// The queued result answers the file dialog that the browse click opens. The request records its
// title and filters.
TEST_F(Pickers, BrowsingAsksForTheTablesWhateverTheCaseOfTheirZ) {
    DlgListeZones dialog(nullptr);
    platform::FileDialogResult chosen;
    chosen.status = platform::DialogStatus::Ok;
    chosen.paths = {Utf8ToUtf16(Path("zones/z800.kvr").string())};
    gui_test::Dialogs().QueueFile(chosen);
    wxCommandEvent click(wxEVT_BUTTON);
    // The test expects the button's own event handler to route this plain click event to CmBrowse.
    Find<wxButton>(&dialog, c::kZoneBrowse)->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(gui_test::Dialogs().FileRequests().size(), 1u);
    const platform::FileDialogRequest request = gui_test::Dialogs().FileRequests()[0];
    EXPECT_EQ(request.title, u"Daylight saving time files");
    ASSERT_EQ(request.filters.size(), 2u);
    EXPECT_EQ(request.filters[0].pattern, u"z*.kvr");
    EXPECT_EQ(request.filters[1].pattern, u"*");
    // The chosen file is loaded at once, and its first page holds 800 lines.
    EXPECT_EQ(ViewOfZones(dialog).lines.size(), 800u);
}

}  // namespace
}  // namespace kv::dialogs
