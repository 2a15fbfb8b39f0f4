// The default data the build puts in the program folder, read back by the program's own
// readers and checked against independent references: Python's zoneinfo for the country
// folders, ERFA for the star catalogue, and the SQLite database through the shipped mapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_test_inputs.h"
#include "dialogs/places/city_picker_form.h"
#include "exchange/db_export.h"
#include "exchange/testdata/exchange_test_support.h"
#include "exchange/testdata/export_test_chart.h"
#include "platform/recording_message_port.h"
#include "settings/place_lookup.h"
#include "settings/place_names.h"
#include "settings/star_list.h"
#include "tools/dst_check.h"
#include "util/code_page.h"
#include "util/date_time.h"
#include "util/testdata/run_tool.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// The countries tree that the build places in its binary folder. The lookups, the picker and the
// table checks all read from it.
const fs::path kCountries = fs::path(KV_BIN_DIR) / "countries";
// A JSON array of the shipped cities. Each entry carries the folder, table, city, country, state,
// longitude and zone fields used below.
constexpr char kManifest[] = KV_DATAGEN_DIR "/countries.json";
// The tolerance for the Julian-day comparisons.
constexpr double kSecondInDays = 1.0 / 86400.0;

// Parses the manifest again on each call. nlohmann's parse throws when the file is missing or
// malformed, which fails the calling test.
nlohmann::json Manifest() {
    std::ifstream in(kManifest);
    return nlohmann::json::parse(in);
}

// Copies of the answer's texts, made so that the tests can compare them after the query and answer
// objects are gone.
struct Lookup {
    bool ok = false;
    std::u16string country, state, city, date, message;
    int16_t table = 0;
};

// Fills the query with an empty county, the shipped folder and France as the default country. The
// default country is what lets the Paris test find the city with no country given.
Lookup Find(const std::u16string& country, const std::u16string& state, const std::u16string& city,
            const std::u16string& date) {
    PlaceQuery query;
    query.country.Assign(country);
    query.state.Assign(state);
    query.county.Assign(u"");
    query.city.Assign(city);
    query.countriesFolder.Assign(kCountries.u16string());
    query.defaultCountry.Assign(u"France");
    query.local = DateTime(date.c_str());
    query.messageUnits = 1000;
    PlaceAnswer answer;
    Lookup r;
    r.ok = FindPlaceAndCorrection(query, &answer);
    r.table = answer.tableNumber;
    r.country = answer.country.View();
    r.state = answer.state.View();
    r.city = answer.city.View();
    // An empty text when the answer carries no valid universal time. JdOf then yields NaN, and
    // every comparison against it fails.
    r.date = answer.universal.IsValid() ? answer.universal.ToIsoText().View() : u"";
    r.message = answer.message.View();
    return r;
}

// Returns NaN for text that cannot be parsed, so a bad date fails both the `<` test and
// EXPECT_NEAR.
double JdOf(const std::u16string& text) {
    DateTime date;
    if (!date.SetFromText(text.c_str())) return NAN;
    return date.GetJd();
}

std::u16string U16(const std::string& utf8) { return Utf8ToUtf16(utf8); }
std::string U8(const std::u16string& text) { return Utf16ToUtf8(text); }

TEST(ShippedCountries, EveryTablePassesTheCheckAndEveryCityReachesItsTable) {
    int tables = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kCountries)) {
        const std::string name = entry.path().filename().string();
        // Keeps only the z<n>.kvr tables and skips lonlat.kvr and dircountries.kvr.
        if (name.size() < 5 || name[0] != 'z' || entry.path().extension() != ".kvr") continue;
        std::FILE* file = std::fopen(entry.path().c_str(), "rb");
        ASSERT_NE(file, nullptr) << entry.path();
        long count = 0;
        EXPECT_TRUE(CheckDstCorrectionFile(file, &count, false)) << entry.path() << " " << count;
        std::fclose(file);
        EXPECT_GT(count, 1) << entry.path();
        // Each entry takes 616 bytes, so a table reporting 3 entries must be exactly 1848 bytes
        // long. A trailing fragment or a miscount fails here.
        EXPECT_EQ(static_cast<uintmax_t>(count) * 616, fs::file_size(entry.path())) << entry.path();
        ++tables;
    }
    const nlohmann::json cities = Manifest();
    EXPECT_GT(cities.size(), 4000u);
    EXPECT_GT(tables, 400);
    // Table 12 must exist as z12.kvr in the city's own folder, alongside that folder's lonlat.kvr.
    for (const auto& city : cities) {
        const fs::path folder = kCountries / city["folder"].get<std::string>();
        ASSERT_TRUE(fs::exists(folder / "lonlat.kvr")) << folder;
        ASSERT_TRUE(fs::exists(folder / ("z" + std::to_string(city["table"].get<int>()) + ".kvr")))
            << folder << " " << city["city"];
    }
    EXPECT_TRUE(fs::exists(kCountries / "dircountries.kvr"));
    // The rebuild's intermediate entry list must not be left in the shipped tree.
    EXPECT_FALSE(fs::exists(kCountries / "dircountries.tmp"));
}

// 500 city-date pairs drawn with a fixed seed, more than a day from a change of time.
TEST(ShippedCountries, LookupsGiveTheUniversalTimeOfZoneinfo) {
    std::string out, err;
    // The script writes a JSON array of samples. Each sample holds country, state, city, local
    // time text, and a "ut" array of year, month, day, hour, minute and seconds.
    ASSERT_EQ(testing::RunTool({testing::kPython, KV_SOURCE_DIR "/datagen/testdata/zone_samples.py",
                                kManifest, "500", "20260101"},
                               &out, &err),
              0)
        << err;
    const nlohmann::json samples = nlohmann::json::parse(out);
    ASSERT_EQ(samples.size(), 500u);
    int failures = 0;
    for (const auto& s : samples) {
        const Lookup r = Find(U16(s["country"]), U16(s["state"]), U16(s["city"]), U16(s["local"]));
        const auto& ut = s["ut"];
        const double expected = DateTime(ut[0].get<int>(), ut[1].get<int>(), ut[2].get<int>(),
                                         ut[3].get<int>(), ut[4].get<int>(), ut[5].get<double>())
                                    .GetJd();
        // The lookup passes only when it succeeds and lands within one second of zoneinfo's
        // universal time.
        const bool good = r.ok && std::fabs(JdOf(r.date) - expected) < kSecondInDays;
        EXPECT_TRUE(good) << s.dump() << " gave " << U8(r.date) << ": " << U8(r.message);
        failures += !good;
        // Stops after the eleventh failure so that one systematic fault does not print 500
        // messages.
        if (failures > 10) break;
    }
}

TEST(ShippedCountries, ParisIsFoundUnderTheDefaultCountryWithLocalMeanTimeIn1880) {
    double longitude = NAN;
    for (const auto& city : Manifest()) {
        // Takes the longitude from the manifest, so the expected offset follows whatever the
        // shipped data holds.
        if (city["city"] == "Paris" && city["country"] == "France") longitude = city["longitude"];
    }
    ASSERT_FALSE(std::isnan(longitude));

    const Lookup r = Find(u"", u"", u"Paris", u"1880-06-01 12:00:00.00 GD");
    ASSERT_TRUE(r.ok) << U8(r.message);
    EXPECT_EQ(r.country, u"France");
    EXPECT_EQ(r.state, u"");
    EXPECT_EQ(r.city, u"Paris");
    // Before standard time, the offset is local mean time: east longitude divided by 360 gives the
    // fraction of a day. A longitude of 2.35° east comes to about 9 min 24 s.
    EXPECT_NEAR(JdOf(r.date), DateTime(1880, 6, 1, 12, 0, 0.0).GetJd() - longitude / 360.0,
                kSecondInDays);

    // Summer time in 1990: UT = local - 2 h.
    const Lookup summer = Find(u"france", u"", u"paris", u"1990-07-14 12:00:00.00 GD");
    ASSERT_TRUE(summer.ok) << U8(summer.message);
    EXPECT_NEAR(JdOf(summer.date), DateTime(1990, 7, 14, 10, 0, 0.0).GetJd(), kSecondInDays);
}

// The city picker's lists: countries and states with their owner, each reaching its cities.
TEST(ShippedCountries, TheCityPickerListsCountriesAndStatesWithTheirCities) {
    dialogs::CityPickerForm picker(TextString(kCountries.u16string().c_str()));
    const std::vector<std::u16string> texts = picker.CountryTexts();
    EXPECT_GT(texts.size(), 400u);
    // A state's entry reads "state; country", as the picker lists it.
    for (const std::u16string text : {u"France", u"Illinois; \u00c9tats-Unis"}) {
        ASSERT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << U8(text);
        picker.LoadCityFile(picker.CityFilePath(text));
        EXPECT_GT(picker.CityCount(), 10u) << U8(text);
    }
    // Searches the city list loaded last in the loop, which is Illinois's.
    ASSERT_TRUE(picker.FindByFirstLetter(u'C'));  // Illinois: Chicago
    bool chicago = false;
    // rfind from position 0 is a prefix test: the line must begin with the city name and a space.
    for (const std::u16string& line : picker.PageLines()) chicago |= line.rfind(u"Chicago ", 0) == 0;
    EXPECT_TRUE(chicago);

    // A country whose cities all lie in its states lists them all, each with its state.
    std::multiset<std::pair<std::u16string, std::u16string>> shipped, listed;
    for (const auto& city : Manifest()) {
        if (city["country"] == "Allemagne") shipped.insert({U16(city["state"]), U16(city["city"])});
    }
    // Germany's entry stands for a folder together with its files, so loading them all lists the
    // cities of every state, each tagged with its state.
    const dialogs::CityPickerForm::CitySource germany = picker.CitySourceOf(u"Allemagne");
    EXPECT_TRUE(fs::is_directory(fs::path(germany.shownPath)));
    picker.LoadCityFiles(germany.files);
    ASSERT_EQ(picker.CityCount(), shipped.size());
    for (uint32_t i = 0; i < picker.CityCount(); ++i) {
        if (i == picker.PageStart() + dialogs::CityPickerForm::kPageSize) picker.NextPage();
        const int line = static_cast<int>(i - picker.PageStart());
        listed.insert({picker.StateAt(line), picker.CityAt(line)->CityData()});
    }
    EXPECT_EQ(listed, shipped);
}

// Every city as a user reaches it: its country (or state) in the picker's list, its line in
// that entry's city file, then the lookup with the picker's country and state.
TEST(ShippedCountries, EveryCityIsInThePickerAndFoundByTheLookupWithItsCountryAndState) {
    dialogs::CityPickerForm picker(TextString(kCountries.u16string().c_str()));
    const std::vector<std::u16string> texts = picker.CountryTexts();
    // Groups the cities by folder. The first city's country and state then stand for the whole
    // folder.
    std::map<std::string, std::vector<nlohmann::json>> folders;
    for (const auto& city : Manifest()) folders[city["folder"].get<std::string>()].push_back(city);
    int failures = 0;
    for (const auto& [folder, cities] : folders) {
        const std::u16string country = U16(cities[0]["country"]), state = U16(cities[0]["state"]);
        const std::u16string text = state.empty() ? country : state + u"; " + country;
        ASSERT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << folder;
        std::u16string pickedCountry, pickedState;
        // Splitting the listed text must give back the manifest's country and state exactly,
        // because those are what the lookup receives.
        dialogs::CityPickerForm::CountryAndState(text, &pickedCountry, &pickedState);
        EXPECT_EQ(pickedCountry, country) << folder;
        EXPECT_EQ(pickedState, state) << folder;
        picker.LoadCityFile(picker.CityFilePath(text));
        // The folder's city file must hold exactly the manifest's cities, with none lost and none
        // added.
        ASSERT_EQ(picker.CityCount(), cities.size()) << folder;
        std::multiset<std::u16string> listed, shipped;
        for (uint32_t i = 0; i < picker.CityCount(); ++i) {
            if (i == picker.PageStart() + dialogs::CityPickerForm::kPageSize) picker.NextPage();
            const std::optional<BirthPlace> place =
                picker.CityAt(static_cast<int>(i - picker.PageStart()));
            ASSERT_TRUE(place) << folder << " " << i;
            listed.insert(place->CityData());
        }
        for (const auto& city : cities) {
            shipped.insert(U16(city["city"]));
            const Lookup r =
                Find(pickedCountry, pickedState, U16(city["city"]), u"2026-01-15 12:00:00.00 GD");
            // Two cities of one folder share a name only as near copies: the first is found.
            const bool good = r.ok && r.country == country && r.state == state &&
                              r.city == U16(city["city"]) && r.table == city["table"].get<int>();
            EXPECT_TRUE(good) << folder << " " << city["city"] << ": " << U8(r.message);
            // Returns from the whole test, not just from this folder, after the eleventh failure.
            if ((failures += !good) > 10) return;
        }
        EXPECT_EQ(listed, shipped) << folder;
    }
}

// Every city typed with its country and no state: the country's own cities, else the first
// state in directory order that holds a city of the name, which the lookup writes back with
// the table of that state's folder.
TEST(ShippedCountries, EveryCityIsFoundByItsCountryAlone) {
    CountryDirectory directory;
    ASSERT_TRUE(directory.Load((kCountries / "dircountries.kvr").u16string().c_str()));
    std::map<std::u16string, int> order;  // a state's place in the directory
    // Maps each directory name to its position, used to rank the states below.
    for (int i = 0; i < directory.GetCount(); ++i) order[directory.GetAt(i)->name] = i;
    std::map<std::u16string, std::vector<nlohmann::json>> byCountry;
    for (const auto& city : Manifest()) byCountry[U16(city["country"])].push_back(city);
    int failures = 0;
    int inStates = 0;
    for (const auto& [country, cities] : byCountry) {
        for (const auto& city : cities) {
            const std::u16string name = U16(city["city"]);
            // The first holder: the country's own file, then the states in directory order.
            const nlohmann::json* first = nullptr;
            // Predicts which holder the lookup should reach. The country's own file ranks -1, and
            // each state ranks by its directory position. The lowest rank wins, and the strict `<`
            // keeps the earlier manifest entry when ranks are equal. order.at throws for a state
            // missing from the directory.
            for (const auto& other : cities) {
                if (!PlaceNamesMatch(U16(other["city"]), name)) continue;
                const auto rank = [&](const nlohmann::json& c) {
                    return c["state"] == "" ? -1 : order.at(U16(c["state"]));
                };
                if (first == nullptr || rank(other) < rank(*first)) first = &other;
            }
            // Counts the cities that can be reached only through a state; more than 2000 of them
            // must be exercised.
            inStates += city["state"] != "";
            const Lookup r = Find(country, u"", name, u"2026-01-15 12:00:00.00 GD");
            // The city name is compared with PlaceNamesMatch, the same test used to choose the
            // expected holder, rather than with exact equality.
            const bool good = r.ok && r.state == U16((*first)["state"]) &&
                              r.table == (*first)["table"].get<int>() &&
                              PlaceNamesMatch(r.city, name);
            EXPECT_TRUE(good) << U8(country) << " " << city["city"] << " gave " << U8(r.state)
                              << ": " << U8(r.message);
            if ((failures += !good) > 10) return;
        }
    }
    EXPECT_GT(inStates, 2000);
}

// Cities whose country alone does not give their zone, with the zone that governs them and a
// local time at which a neighbouring zone's offset differs; Nuevo Laredo's coordinates fall a
// few hundred metres inside Texas, and its country decides.
TEST(ShippedCountries, WellKnownCitiesHaveTheirZoneAndTheUniversalTimeOfZoneinfo) {
    struct Case {
        const char* country;
        const char* state;
        const char* city;
        const char* zone;
        const char* local;
    };
    const Case cases[] = {
        {"Canada", "Yukon", "Whitehorse", "America/Whitehorse", "2026-01-15 12:00"},
        {"Canada", "Ontario", "Kenora", "America/Winnipeg", "2026-07-15 12:00"},
        {"Canada", "Terre-Neuve-et-Labrador", "Goose Bay", "America/Goose_Bay", "1990-07-15 12:00"},
        {"Canada", "Nunavut", "Cambridge Bay", "America/Cambridge_Bay", "2026-01-15 12:00"},
        {"\u00c9tats-Unis", "Michigan", "Iron Mountain", "America/Menominee", "2026-01-15 12:00"},
        {"\u00c9tats-Unis", "Indiana", "Indianapolis", "America/Indiana/Indianapolis",
         "1990-07-15 12:00"},
        {"Mexique", "Quintana Roo", "Canc\u00fan", "America/Cancun", "2026-01-15 12:00"},
        {"Mexique", "Chihuahua", "Ciudad Ju\u00e1rez", "America/Ciudad_Juarez", "2026-07-15 12:00"},
        {"Mexique", "Tamaulipas", "Nuevo Laredo", "America/Matamoros", "2026-07-15 12:00"},
        {"Br\u00e9sil", "Acre", "Tarauac\u00e1", "America/Rio_Branco", "1990-07-15 12:00"},
        {"Chili", "", "Hanga Roa", "Pacific/Easter", "2026-01-15 12:00"},
        {"Indon\u00e9sie", "", "Denpasar", "Asia/Makassar", "1990-07-15 12:00"},
        {"Indon\u00e9sie", "", "Manokwari", "Asia/Jayapura", "2026-01-15 12:00"},
        {"Russie", "", "Udachnyy", "Asia/Yakutsk", "1990-01-15 12:00"},
        {"Russie", "", "Tomsk", "Asia/Tomsk", "2026-01-15 12:00"},
        {"Vi\u00eat Nam", "", "Hano\u00ef", "Asia/Bangkok", "1970-07-15 12:00"},
        {"Royaume-Uni", "Sud et Sud-Ouest de l\u2019Angleterre", "Fairford", "Europe/London",
         "1990-07-15 12:00"},
    };
    // After "--at", the script takes one zone and local-time pair per case and returns one UT
    // array per pair, in the same order.
    std::vector<std::string> argv = {testing::kPython,
                                     KV_SOURCE_DIR "/datagen/testdata/zone_samples.py", "--at"};
    for (const Case& c : cases) argv.insert(argv.end(), {c.zone, c.local});
    std::string out, err;
    ASSERT_EQ(testing::RunTool(argv, &out, &err), 0) << err;
    const nlohmann::json expected = nlohmann::json::parse(out);
    ASSERT_EQ(expected.size(), std::size(cases));

    const nlohmann::json manifest = Manifest();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The manifest must list the city under exactly this country and state and give it the
        // expected zone. Otherwise the lookup below would not be testing that zone.
        const auto city = std::find_if(manifest.begin(), manifest.end(), [&](const auto& m) {
            return m["country"] == c.country && m["state"] == c.state && m["city"] == c.city;
        });
        ASSERT_NE(city, manifest.end()) << c.city;
        EXPECT_EQ((*city)["zone"], c.zone) << c.city;

        const Lookup r = Find(U16(c.country), U16(c.state), U16(c.city),
                              U16(std::string(c.local) + ":00.00 GD"));
        ASSERT_TRUE(r.ok) << c.city << ": " << U8(r.message);
        const auto& ut = expected[i];
        const double jd = DateTime(ut[0].get<int>(), ut[1].get<int>(), ut[2].get<int>(),
                                   ut[3].get<int>(), ut[4].get<int>(), ut[5].get<double>())
                              .GetJd();
        EXPECT_NEAR(JdOf(r.date), jd, kSecondInDays) << c.city << " gave " << U8(r.date);
    }
}

// Skips blank lines and lines beginning with '#', then drops the first remaining line as the
// header. Fields are split on bare commas with no quoting, and getline drops a trailing empty
// field.
std::vector<std::vector<std::string>> ReadCsv(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (std::exchange(header, false)) continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        for (std::string f; std::getline(ss, f, ',');) fields.push_back(f);
        rows.push_back(fields);
    }
    return rows;
}

TEST(ShippedStars, EveryStarIsValidAndSiriusAndPolarisAgreeWithErfaIn2100) {
    StarList stars;
    ASSERT_TRUE(stars.Load((fs::path(KV_BIN_DIR) / "stars/stars.skvr").u16string().c_str()));
    EXPECT_GT(stars.GetCount(), 100);
    for (int i = 0; i < stars.GetCount(); ++i) EXPECT_NE(stars.GetAt(i)->valid, 0) << i;

    const auto reference = ReadCsv(fs::path(KV_TESTDATA_DIR) / "shipped_star_positions_erfa.csv");
    // Each row holds a star name, a year, the Julian day of 1 January 0 h of that year, and the
    // expected longitude and latitude in degrees.
    ASSERT_EQ(reference.size(), 2u);
    for (const auto& row : reference) {
        const FixedStar* found = nullptr;
        for (int i = 0; i < stars.GetCount(); ++i) {
            if (std::u16string(stars.GetAt(i)->name) == U16(row[0])) found = stars.GetAt(i);
        }
        ASSERT_NE(found, nullptr) << row[0];
        // A copy, so that computing the position leaves the loaded list unchanged.
        FixedStar star = *found;
        const DateTime date(std::stoi(row[1]), 1, 1, 0, 0, 0.0);
        // Pins the date convention before the positions are compared, so a date mismatch is not
        // reported as a position error.
        ASSERT_EQ(date.GetJd(), std::stod(row[2]));
        ASSERT_TRUE(star.ComputePosition(date, date)) << row[0];
        const double arcseconds =
            3600.0 * std::fabs(std::remainder(star.cacheLongitude.GetDegrees() - std::stod(row[3]), 360.0));
        // Multiplying by the cosine of the latitude turns the longitude gap into arc on the sky.
        // At latitude 60°, a 2″ gap in longitude counts as 1″.
        EXPECT_LT(arcseconds * std::cos(std::stod(row[4]) * M_PI / 180.0), 1.0) << row[0];
        EXPECT_LT(3600.0 * std::fabs(star.cacheLatitude.GetDegrees() - std::stod(row[4])), 1.0)
            << row[0];
    }
}

// The shipped mapping into a copy of the shipped database over the SQLite3 driver.
TEST(ShippedDatabase, AChartExportedThroughTheMappingGivesOneRowPerTable) {
    testing::ChartTestSettings settings;
    testing::TempFolder folder;
    ASSERT_NE(setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    const fs::path database = folder / "kelvora.db";
    // Exports into a copy, so the shipped database stays untouched.
    fs::copy_file(fs::path(KV_BIN_DIR) / "db/sqlite/kelvora.db", database);
    testing::OdbcFolder();
    testing::ChartInputs inputs;
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    ASSERT_TRUE(testing::SetExportChart(inputs, *chart));
    // Records any message boxes raised during the export, so a failed export prints their texts.
    platform::RecordingMessagePort boxes;
    const std::u16string connection = u"Driver=SQLite3;Database=" + database.u16string();
    ASSERT_TRUE(ExportChartToDb(
        *chart, TextString((fs::path(KV_BIN_DIR) / "db/sqlite/kelvoradb.ini").u16string().c_str()),
        {connection.c_str(), u"", u""}, nullptr, *inputs.options))
        << testing::BoxTexts(boxes);

    std::string out, err;
    // One query joins the four row counts and the chart's names into a single line, so a single
    // string comparison checks them all.
    ASSERT_EQ(testing::RunTool({"sqlite3", database.string(),
                                "select (select count(*) from cartes) || ' ' || "
                                "(select count(*) from positions_tropicales) || ' ' || "
                                "(select count(*) from positions_siderales) || ' ' || "
                                "(select count(*) from maisons) || ' ' || "
                                "(select nom || '/' || prenom || '/' || pays from cartes);"},
                               &out, &err),
              0)
        << err;
    // The first name's accented letter is written as its UTF-8 bytes, to match the sqlite3 output
    // under the C.UTF-8 locale set above.
    EXPECT_EQ(out, "1 1 1 1 Durand/\xC3\x89lise/France\n");
}

}  // namespace
}  // namespace kv
