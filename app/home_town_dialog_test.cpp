/*
 * Tests the "Ma ville" dialog against a country tree built by a Python script, with the process's
 * time zone set to Tokyo and the zone clock fixed. Set-up saves the options and keeps a copy, so
 * Unchanged can tell byte for byte whether a step wrote the file. Tests type into fields, answer
 * the modal city and zone pickers through callbacks, and check what OK writes through reader
 * scripts. The web tests aim the dialog's geocoding requests at a loopback server that replays
 * JSON replies.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/option_dialog_test_fixture.h"
#include "dialogs/chart/chart_controls.h"
#include "dialogs/places/city_picker_ui.h"
#include "dialogs/places/zone_picker_ui.h"
#include "dialogs/settings/home_town_form.h"
#include "exchange/testdata/loopback_https_server.h"
#include "exchange/web_service.h"
#include "platform/registry_store.h"
#include "platform/wx/wx_text.h"
#include "settings/folder_settings.h"
#include "settings/options_file.h"
#include "util/code_page.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
namespace control = dialogs::control;
namespace picker = dialogs::chart_control;
using platform::FromWx;
using platform::ToWx;
using testing_support::OptionDialogsTest;
using testing_support::Shell;

constexpr std::time_t kJanuary2026 = 1768478400;  // 2026-01-15 12:00 UT

// The hours an offset text stands for.
double Hours(const wxString& text) {
    // The value 1e9 is returned when the text does not parse as hours, and a failed expectation
    // names that text.
    AngleValue value;
    double hours = 1e9;
    const std::u16string units = FromWx(text);
    EXPECT_TRUE(value.SetFromText(units.c_str()) && value.GetHoursTo(&hours)) << text;
    return hours;
}

class HomeTownDialogTest : public OptionDialogsTest {
  protected:
    void SetUp() override {
        OptionDialogsTest::SetUp();
        const char* zone = getenv("TZ");
        hadZone_ = zone != nullptr;
        if (hadZone_) zone_ = zone;
        // TZ is set and tzset is called so that local-time functions use Tokyo. The fixed clock
        // keeps the computer's offset at -9 hours (universal minus local) on every run.
        setenv("TZ", "Asia/Tokyo", 1);
        tzset();
        dialogs::SetZoneClock([] { return kJanuary2026; });
        const fs::path countries = folder.Root() / "countries";
        std::string out;
        ASSERT_EQ(testing::RunTool({testing::kPython, KV_SOURCE_DIR "/settings/testdata/country_tree.py",
                                    "build", countries.string()},
                                   &out),
                  0);
        // The build prints a JSON manifest of the generated cities, which City searches.
        manifest = nlohmann::json::parse(out);
        // The copies are bounded to the fields' sizes of 260 and 255 units.
        CopyBounded(Options().paths.countriesFolder, Utf8ToUtf16(countries.string()).c_str(), 260);
        CopyBounded(Options().paths.defaultCountry, u"France", 255);
        ASSERT_TRUE(SaveOptionsFile(nullptr, &Options()));
        // The saved file and its copy are the baseline for Unchanged.
        Shell("cp " + OptionsFile() + " " + SavedOptionsFile());
    }
    void TearDown() override {
        // The base tear-down runs first, then the clock and TZ are restored. tzset is called again
        // so that later tests see the original zone.
        OptionDialogsTest::TearDown();
        dialogs::SetZoneClock(nullptr);
        if (hadZone_) setenv("TZ", zone_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    static wxTextCtrl* Edit(wxWindow* dialog, int number) { return Find<wxTextCtrl>(dialog, number); }
    static std::string Text(wxWindow* dialog, int number) { return Edit(dialog, number)->GetValue().utf8_string(); }
    static void Type(wxWindow* dialog, int number, const std::string& text) {
        Edit(dialog, number)->SetValue(wxString::FromUTF8(text));
    }
    bool Unchanged() const { return Shell("cmp -s " + OptionsFile() + " " + SavedOptionsFile()) == 0; }
    std::vector<platform::MessageRequest> Boxes() const { return gui_test::Messages().Boxes(); }
    // Returns the first manifest entry whose city matches. A missing name records a non-fatal
    // failure and returns the first entry so the test can go on.
    const nlohmann::json& City(const std::string& name) const {
        for (const auto& c : manifest) {
            if (c["city"] == name) return c;
        }
        ADD_FAILURE() << name;
        return manifest[0];
    }

    nlohmann::json manifest;

  private:
    bool hadZone_ = false;
    std::string zone_;
};

TEST_F(HomeTownDialogTest, ShowsTheHomePlaceAndRefusesAFieldUnderMauvaiseSaisie) {
    wxWindow* dialog = Command(command::kHomeTown);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetLabel(), wxString::FromUTF8("Ma ville"));
    // A second command returns the window that is already open.
    EXPECT_EQ(Command(command::kHomeTown), dialog);  // one at a time
    EXPECT_EQ(Text(dialog, control::kHomeCity), "Paris");
    EXPECT_EQ(Text(dialog, control::kHomeCountry), "France");
    // The tolerance of 0.01/3600 hours is a hundredth of a second.
    EXPECT_NEAR(Hours(Edit(dialog, control::kHomeLongitude)->GetValue()), 0.155833333333, 0.01 / 3600);
    EXPECT_DOUBLE_EQ(Hours(Edit(dialog, control::kHomeOffset)->GetValue()), Options().homePlace.GetOffset());
    gui_test::SaveScreenshot(dialog, "ma_ville");

    Type(dialog, control::kHomeLongitude, "2.35 E");
    // OK with the unparsable longitude shows a warning box and keeps the dialog open.
    Ok(dialog);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, u"Longitude non valide.");
    EXPECT_EQ(Boxes()[0].caption, u"Mauvaise saisie.");
    EXPECT_EQ(Boxes()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(DialogOf(command::kHomeTown), dialog);
    // Focus goes back to the bad field with its whole text, all 6 characters, selected.
    EXPECT_EQ(wxWindow::FindFocus(), Edit(dialog, control::kHomeLongitude));
    long from = -1, to = -1;
    Edit(dialog, control::kHomeLongitude)->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 6);

    // Annuler after a lookup changes nothing, in memory or on disk.
    Click(dialog, control::kHomeFindInFiles);
    Annuler(dialog);
    EXPECT_EQ(DialogOf(command::kHomeTown), nullptr);
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(std::u16string(Options().homePlace.GetPlace().GetCity().View()), u"Paris");
}

TEST_F(HomeTownDialogTest, TheFileLookupTakesTheComputersOffsetAndOkStoresThePlace) {
    wxWindow* dialog = Command(command::kHomeTown);
    ASSERT_NE(dialog, nullptr);
    Type(dialog, control::kHomeCity, "Lyon");
    // The county and angles are blanked so the checks below show the lookup filled them in.
    Type(dialog, control::kHomeCounty, "");
    Type(dialog, control::kHomeLongitude, "");
    Type(dialog, control::kHomeLatitude, "");
    Click(dialog, control::kHomeFindInFiles);
    // The offset comes from the computer's zone, Tokyo, not from the files.
    EXPECT_DOUBLE_EQ(Hours(Edit(dialog, control::kHomeOffset)->GetValue()), -9.0);  // Tokyo
    // An rfind at position 0 equal to 0 is a starts-with test, since the result line can go on
    // past this text.
    EXPECT_EQ(Text(dialog, control::kHomeSearchResult).rfind("Ok, ville trouvée.", 0), 0u)
        << Text(dialog, control::kHomeSearchResult);
    EXPECT_EQ(Text(dialog, control::kHomeCounty), "Rhône");
    const nlohmann::json& lyon = City("Lyon");
    EXPECT_NEAR(AngleValue(FromWx(Edit(dialog, control::kHomeLongitude)->GetValue()).c_str()).GetDegrees(),
                lyon["longitude"].get<double>(), 0.01 / 3600);
    EXPECT_NEAR(AngleValue(FromWx(Edit(dialog, control::kHomeLatitude)->GetValue()).c_str()).GetDegrees(),
                lyon["latitude"].get<double>(), 0.01 / 3600);
    gui_test::SaveScreenshot(dialog, "ma_ville_trouvee");
    // A lookup alone writes nothing to disk.
    EXPECT_TRUE(Unchanged());

    Ok(dialog);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(DialogOf(command::kHomeTown), nullptr);
    EXPECT_TRUE(ReaderFinds("city=Lyon offset=-9.0 state=1", "options_home_place.py"));
    // The state stored with the place is Tokyo's now, as zoneinfo gives it.
    EXPECT_EQ(Shell("/usr/bin/python3 " KV_SOURCE_DIR "/app/tests/options_time_zone.py " + OptionsFile() +
                    " check 1"),
              0);
}

TEST_F(HomeTownDialogTest, ThePickersFillTheFieldsThenTheFileLookupCompletesThem) {
    wxWindow* dialog = Command(command::kHomeTown);
    ASSERT_NE(dialog, nullptr);
    // The callback runs on the modal picker. Choosing Inde and its first city gives Kolkata.
    ClickWithPicker(dialog, control::kHomeChooseCity, [](wxDialog* modal) {
        auto* cities = dynamic_cast<dialogs::DlgListeVilles*>(modal);
        ASSERT_NE(cities, nullptr);
        auto* countries = Find<wxChoice>(cities, picker::kCountries);
        countries->SetSelection(countries->FindString(wxS("Inde")));
        cities->CountryChanged();
        auto* list = Find<wxListBox>(cities, picker::kCityList);
        ASSERT_GE(list->GetCount(), 1u);
        list->SetSelection(0);
        cities->CmChoose();
    });
    EXPECT_EQ(Text(dialog, control::kHomeCity), "Kolkata");
    EXPECT_EQ(Text(dialog, control::kHomeCounty), "Bengale-Occidental");
    EXPECT_EQ(Text(dialog, control::kHomeCountry), "Inde");
    EXPECT_EQ(Text(dialog, control::kHomeSearchResult).rfind("Ok, ville trouvée.", 0), 0u);
    // The picker leaves the offset as the computer's.
    EXPECT_DOUBLE_EQ(Hours(Edit(dialog, control::kHomeOffset)->GetValue()), -9.0);
    EXPECT_NEAR(AngleValue(FromWx(Edit(dialog, control::kHomeLatitude)->GetValue()).c_str()).GetDegrees(),
                City("Kolkata")["latitude"].get<double>(), 0.01 / 3600);

    // The period: record 1 of Kolkata's table, read here from its bytes.
    const nlohmann::json& kolkata = City("Kolkata");
    // The table's path is the city's folder plus "Z<table>.kvr".
    const fs::path table = folder.Root() / "countries" / kolkata["folder"].get<std::string>() /
                           ("Z" + std::to_string(kolkata["table"].get<int>()) + ".kvr");
    // The substring covers bytes 616 to 1231, the second record of 616 bytes.
    const std::string record = testing::ReadFileBytes(table).substr(616, 616);
    ASSERT_EQ(record.size(), 616u);
    double correction = 0;
    // The double at byte 88 is later compared with the offset the zone picker writes, and the name
    // at byte 104 (up to 255 UTF-16 units, cut at the first NUL) with the result text.
    std::memcpy(&correction, record.data() + 88, sizeof correction);
    std::u16string name(255, u'\0');
    std::memcpy(name.data(), record.data() + 104, 510);
    name.resize(name.find(u'\0'));
    ClickWithPicker(dialog, control::kHomeChooseDstPeriod, [&](wxDialog* modal) {
        auto* zones = dynamic_cast<dialogs::DlgListeZones*>(modal);
        ASSERT_NE(zones, nullptr);
        // ChangeValue raises no text event, so the list is filled by the explicit call after it.
        Find<wxTextCtrl>(zones, picker::kZoneFile)->ChangeValue(ToWx(Utf8ToUtf16(table.string())));
        zones->FillZoneList();
        // Row 1 is marked both selected and focused before CmChoose reads the choice.
        Find<wxListCtrl>(zones, picker::kZoneList)
            ->SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                           wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        zones->CmChoose();
    });
    EXPECT_NEAR(Hours(Edit(dialog, control::kHomeOffset)->GetValue()), correction, 0.01 / 3600);
    EXPECT_EQ(FromWx(Edit(dialog, control::kHomeSearchResult)->GetValue()), name);
    EXPECT_FALSE(name.empty());
    Annuler(dialog);
    EXPECT_TRUE(Unchanged());
}

// --- The geocoding service, on the loopback server of the web client's tests ---------------

class HomeTownWebTest : public HomeTownDialogTest {
  protected:
    // One server serves the whole suite and is created before its first test.
    static void SetUpTestSuite() { server = new testing::LoopbackServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        HomeTownDialogTest::SetUp();
        ASSERT_TRUE(server->Running());
        // The client is aimed at the loopback server, and any requests left from earlier tests are
        // drained.
        ASSERT_TRUE(server->AimClient());
        server->TakeRequests();
    }
    void WriteKeys() const {
        // The keys file has CRLF line ends. Each key is followed by its own query parameters.
        testing::WriteFileBytes(folder.Root() / "private" / "google_keys.txt",
                                "key_geocode=G-1&language=fr\r\nkey_timezone=T-1&language=fr\r\n");
    }

    static testing::LoopbackServer* server;
};
testing::LoopbackServer* HomeTownWebTest::server = nullptr;

constexpr char kParisReply[] = R"({"results":[{"address_components":[
  {"long_name":"Paris","short_name":"Paris","types":["locality","political"]},
  {"long_name":"Paris","short_name":"Paris","types":["administrative_area_level_2","political"]},
  {"long_name":"Île-de-France","short_name":"IDF","types":["administrative_area_level_1","political"]},
  {"long_name":"France","short_name":"FR","types":["country","political"]}],
  "geometry":{"location":{"lat":48.856614,"lng":2.3522219},"location_type":"APPROXIMATE"}}],
  "status":"OK"})";

TEST_F(HomeTownWebTest, ARecordedReplyFillsTheNamesAndAngles) {
    WriteKeys();
    // Any request whose path contains the match text gets this body as its reply.
    server->SetRoutes(nlohmann::json::array({{{"match", "/maps/api/geocode/json?"}, {"body", kParisReply}}}));
    wxWindow* dialog = Command(command::kHomeTown);
    ASSERT_NE(dialog, nullptr);
    Type(dialog, control::kHomeCity, "Paris");
    // The blank county and the empty state are left out of the address, so only "Paris,France" is
    // sent, with the comma escaped as %2C.
    Type(dialog, control::kHomeCounty, " ");
    Type(dialog, control::kHomeState, "");
    Type(dialog, control::kHomeCountry, "France");
    Click(dialog, control::kHomeFindOnWeb);
    const std::vector<std::string> requests = server->TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find("address=Paris%2CFrance&key=G-1&language=fr"), std::string::npos) << requests[0];
    EXPECT_TRUE(Boxes().empty());
    // The state is taken from administrative_area_level_1 and the county from
    // administrative_area_level_2.
    EXPECT_EQ(Text(dialog, control::kHomeState), "Île-de-France");
    EXPECT_EQ(Text(dialog, control::kHomeCounty), "Paris");
    EXPECT_EQ(Text(dialog, control::kHomeSearchResult),
              "Ok, ville trouvée.Ville: Paris, Département/Contrée: Paris\n"
              "Etat/Région: Île-de-France, Pays: France\n");
    EXPECT_NEAR(AngleValue(FromWx(Edit(dialog, control::kHomeLongitude)->GetValue()).c_str()).GetDegrees(),
                2.3522219, 0.005 / 3600);
    EXPECT_NEAR(AngleValue(FromWx(Edit(dialog, control::kHomeLatitude)->GetValue()).c_str()).GetDegrees(),
                48.856614, 0.005 / 3600);
    EXPECT_DOUBLE_EQ(Hours(Edit(dialog, control::kHomeOffset)->GetValue()), -9.0);  // the computer's
    gui_test::SaveScreenshot(dialog, "ma_ville_google");
    Annuler(dialog);
    EXPECT_TRUE(Unchanged());
}

// No keys file is written, so the click stops at a box before any request is sent.
TEST_F(HomeTownWebTest, WithoutKeysABoxAndNoRequest) {
    wxWindow* dialog = Command(command::kHomeTown);
    ASSERT_NE(dialog, nullptr);
    Click(dialog, control::kHomeFindOnWeb);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, u"Impossible de lire les clés de l'API Google!");
    EXPECT_EQ(Boxes()[0].caption, u"Erreur");
    EXPECT_EQ(Boxes()[0].icon, platform::MessageIcon::Warning);
    EXPECT_TRUE(server->TakeRequests().empty());
    EXPECT_EQ(Text(dialog, control::kHomeCity), "Paris");  // nothing else changed
}

TEST_F(HomeTownWebTest, NoResultEmptiesTheNamesAndShowsTheReply) {
    WriteKeys();
    const std::string zero = R"({"results":[],"status":"ZERO_RESULTS"})";
    // A reply with no results empties every name and angle field and shows the raw reply after the
    // "not found" text.
    server->SetRoutes(nlohmann::json::array({{{"match", "geocode/json"}, {"body", zero}}}));
    wxWindow* dialog = Command(command::kHomeTown);
    ASSERT_NE(dialog, nullptr);
    Type(dialog, control::kHomeCity, "Nulle-part");
    Click(dialog, control::kHomeFindOnWeb);
    for (int number : {control::kHomeCity, control::kHomeCounty, control::kHomeState, control::kHomeCountry,
                       control::kHomeLongitude, control::kHomeLatitude}) {
        EXPECT_EQ(Text(dialog, number), "") << number;
    }
    EXPECT_EQ(Text(dialog, control::kHomeSearchResult),
              "Ville non trouvée.\n\nVille non trouvée; Code retour Geocode:\n" + zero + "\n");
    EXPECT_TRUE(Boxes().empty());
    Annuler(dialog);
    EXPECT_TRUE(Unchanged());
}

}  // namespace
}  // namespace kv
