/*
 * Tests the lookup check, the local lookup and the web lookup through the new-chart functions. The
 * check cases are table-driven. The local lookup runs against a country tree that a Python script
 * builds in a temporary folder. The same script, through Python's zoneinfo, prints the universal
 * times expected for each zone and local time. The web lookup talks to a loopback HTTPS server
 * that returns canned geocode and time-zone replies and records the request paths.
 */
#include "dialogs/chart/new_chart_lookups.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/chart/chart_controls.h"
#include "exchange/testdata/loopback_https_server.h"
#include "runtime/message_texts.h"
#include "settings/settings_test_folder.h"
#include "util/code_page.h"
#include "util/testdata/run_tool.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;
namespace fs = std::filesystem;
using Json = nlohmann::json;

// The "build" command writes the tree and prints a JSON manifest of cities and their table
// numbers. The "utc" command prints one expected universal time per zone and local-time pair.
constexpr char kCountryTree[] = KV_SOURCE_DIR "/settings/testdata/country_tree.py";

std::string Utf8(const std::u16string& text) {
    return Utf16ToUtf8(text);
}

// Seconds are always "0", and the two flags are false.
DateFields Local(const char16_t* day, const char16_t* month, const char16_t* year,
                 const char16_t* hour, const char16_t* minute) {
    return {day, month, year, hour, minute, u"0", false, false};
}

TEST(PlaceLookups, TheCheckWantsAValidLocalDateWhenOneIsTypedAndACity) {
    struct Case {
        const char* what;
        DateFields local;
        std::u16string city;
        std::optional<StringId> text;
        int control;
    };
    // A date with only the day typed fails on the month. The out-of-calendar year is reported at
    // the day control even though the city is empty, which shows that the date is checked first.
    const Case cases[] = {
        {"no date", DateFields{}, u"Paris", std::nullopt, 0},
        {"whole date", Local(u"14", u"7", u"1990", u"12", u"0"), u"Paris", std::nullopt, 0},
        {"no city", DateFields{}, u"", kStrInvalidCityName, c::kCity},
        {"a date begun", Local(u"14", u"", u"", u"", u""), u"Paris", kStrInvalidMonth, c::kLocalMonth},
        {"year beyond the calendar", Local(u"1", u"2", u"99999", u"12", u"0"), u"",
         kStrInvalidDate, c::kLocalDay},
    };
    for (const Case& k : cases) {
        NewChartFields f;
        f.local = k.local;
        f.city = k.city;
        const std::optional<FieldError> error = CheckLookupInputs(f);
        // Presence is asserted first, so *k.text is read only when both sides hold a value.
        ASSERT_EQ(error.has_value(), k.text.has_value()) << k.what;
        if (!error) continue;
        EXPECT_EQ(error->text, *k.text) << k.what;
        EXPECT_EQ(error->control, k.control) << k.what;
    }
}

// The country tree of tzdata (settings/testdata/country_tree.py); universal times from
// Python's zoneinfo.
class LocalLookup : public ::testing::Test {
  protected:
    // The settings point at the freshly built tree, with France as the default country for cases
    // that name none.
    void SetUp() override {
        const fs::path countries = folder.Path() / "countries";
        std::string out;
        ASSERT_EQ(testing::RunTool({testing::kPython, kCountryTree, "build", countries.string()},
                                   &out),
                  0);
        manifest = Json::parse(out);
        CopyBounded(paths.countriesFolder, countries.u16string().c_str(), 260);
        CopyBounded(paths.defaultCountry, u"France", 255);
    }
    // An unknown city records a failure and returns -1, so the caller's comparison fails as well.
    int TableOf(const std::string& city) const {
        for (const Json& entry : manifest) {
            if (entry["city"] == city) return entry["table"].get<int>();
        }
        ADD_FAILURE() << city;
        return -1;
    }

    testing::TempFolder folder{"kv_place_lookups"};
    Json manifest;
    PathSettings paths;
};

TEST_F(LocalLookup, GivesTheUniversalTimeOfTheCitysTableAndWarnsNearAChange) {
    struct Case {
        std::u16string city, country;
        DateFields local;
        const char* zone;
        const char* localText;
        bool nearChange;
    };
    // The first case leaves the country empty and relies on the default. The second types "paris"
    // in lower case on 28 March 2021, the day European clocks change, so the result must carry the
    // near-change warning.
    const Case cases[] = {
        {u"Paris", u"", Local(u"21", u"6", u"1975", u"14", u"30"), "Europe/Paris",
         "1975-06-21 14:30:00", false},
        {u"paris", u"France", Local(u"28", u"3", u"2021", u"12", u"0"), "Europe/Paris",
         "2021-03-28 12:00:00", true},
        {u"Lyon", u"France", Local(u"15", u"1", u"1950", u"8", u"0"), "Europe/Paris",
         "1950-01-15 08:00:00", false},
        {u"London", u"Royaume-Uni", Local(u"1", u"12", u"1968", u"12", u"0"), "Europe/London",
         "1968-12-01 12:00:00", false},
        {u"Kolkata", u"Inde", Local(u"1", u"5", u"1962", u"6", u"0"), "Asia/Kolkata",
         "1962-05-01 06:00:00", false},
    };
    // All pairs go to a single script run. Its output lines are read back in the same order as the
    // cases.
    std::vector<std::string> args = {testing::kPython, kCountryTree, "utc"};
    for (const Case& k : cases) {
        args.push_back(k.zone);
        args.push_back(k.localText);
    }
    std::string out;
    ASSERT_EQ(testing::RunTool(args, &out), 0);
    std::istringstream lines(out);
    const std::u16string warning = LoadResString(kStrDateNearClockChange);

    for (const Case& k : cases) {
        SCOPED_TRACE(k.localText);
        std::string expected;
        std::getline(lines, expected);
        NewChartFields f;
        f.city = k.city;
        f.country = k.country;
        f.local = k.local;
        // The universal fields are prefilled with a date the lookup must replace. The zone is
        // likewise preset to 99 so that an untouched value would show.
        f.universal = Local(u"1", u"1", u"2000", u"0", u"0");  // replaced
        int16_t zone = 99;
        LookupPlaceLocally(paths, &f, &zone);
        // rfind with position 0 checks that the message starts with the success text.
        EXPECT_EQ(Utf8(f.searchResult).rfind("Ok, ville trouvée.", 0), 0u) << Utf8(f.searchResult);
        EXPECT_EQ(zone, TableOf(Utf8(f.city)));
        const DateTime ut = DateTimeFromFields(f.universal);
        const DateTime reference(TextString::FromUtf8(expected).GetBuffer());
        ASSERT_TRUE(reference.IsValid()) << expected;
        // Julian days must agree within 1e-6 of a day, about 0.09 seconds.
        EXPECT_NEAR(ut.GetJd(), reference.GetJd(), 1e-6) << Utf8(std::u16string(ut.ToIsoText().View()));
        EXPECT_EQ(f.searchResult.find(warning) != std::u16string::npos, k.nearChange);
        EXPECT_FALSE(f.longitude.empty());
        EXPECT_FALSE(f.latitude.empty());
    }
}

// With a city and no date, the place is still filled in: Paris gives France and the county Paris.
// The zone becomes 0 and the universal fields are emptied.
TEST_F(LocalLookup, WithoutADateOrACityTheUniversalFieldsAreEmptiedAndNoTableIsKept) {
    NewChartFields f;
    f.city = u"Paris";
    f.universal = Local(u"1", u"1", u"2000", u"0", u"0");
    int16_t zone = 99;
    LookupPlaceLocally(paths, &f, &zone);
    EXPECT_EQ(zone, 0);
    EXPECT_EQ(f.country, u"France");
    EXPECT_EQ(f.county, u"Paris");
    EXPECT_EQ(f.universal, DateFields{});

    f = NewChartFields{};
    // An unknown city with a valid date yields no universal time and no coordinates, but it still
    // yields a message.
    f.city = u"Atlantis";
    f.local = Local(u"14", u"7", u"1990", u"12", u"0");
    f.universal = Local(u"1", u"1", u"2000", u"0", u"0");
    LookupPlaceLocally(paths, &f, &zone);
    EXPECT_EQ(zone, 0);
    EXPECT_EQ(f.universal, DateFields{}) << "no local time passes for universal time";
    EXPECT_TRUE(f.longitude.empty());
    EXPECT_FALSE(f.searchResult.empty());
}

// A place with its table gone: the lookup fails and must not hand back the local date.
TEST_F(LocalLookup, AMissingTableGivesNoUniversalTime) {
    const int table = TableOf("London");
    // Removing London's Z<table>.kvr file under its country folder makes the lookup fail after the
    // city itself was found.
    fs::remove(folder.Path() / "countries" / "royaume-uni" / ("Z" + std::to_string(table) + ".kvr"));
    NewChartFields f;
    f.city = u"London";
    f.country = u"Royaume-Uni";
    f.local = Local(u"1", u"12", u"1968", u"12", u"0");
    int16_t zone = 0;
    LookupPlaceLocally(paths, &f, &zone);
    EXPECT_EQ(f.universal, DateFields{});
}

// The reply names only a locality and a country, so any typed state or county must come back
// empty.
constexpr char kParisReply[] =
    R"({"results":[{"address_components":[
    {"long_name":"Paris","types":["locality","political"]},
    {"long_name":"France","types":["country","political"]}],
    "geometry":{"location":{"lat":48.856614,"lng":2.3522219}}}],"status":"OK"})";

TEST(WebLookup, FillsThePlaceAndTheUniversalFieldsOrKeepsThemWithoutADate) {
    testing_support::SettingsTestFolder settings;
    ASSERT_TRUE(settings.Ready());
    testing::LoopbackServer server;
    ASSERT_TRUE(server.Running());
    ASSERT_TRUE(server.AimClient());
    // Each route answers requests whose path contains its match text.
    server.SetRoutes(Json::array(
        {{{"match", "geocode/json"}, {"body", kParisReply}},
         {{"match", "timezone/json"}, {"body", R"({"dstOffset":3600,"rawOffset":3600})"}}}));

    NewChartFields f;
    f.city = u"Paris";
    f.country = u"France";
    f.state = u"Île";
    f.local = Local(u"14", u"7", u"1990", u"12", u"0");
    f.universal = Local(u"1", u"1", u"2000", u"0", u"0");
    // A dstOffset of 3600 plus a rawOffset of 3600 is 2 hours. Local 12:00 on 14 July 1990
    // therefore becomes 10:00 universal.
    LookupPlaceOnWeb("G", "T", &f);
    EXPECT_EQ(f.state, u"") << "what the reply does not name is emptied";
    EXPECT_EQ(f.country, u"France");
    EXPECT_EQ(f.universal, Local(u"14", u"7", u"1990", u"10", u"0"));
    EXPECT_EQ(f.latitude, std::u16string(AngleValue(48.856614, AngleUnit::Degrees,
                                                    AngleKind::NorthSouth).ToText(2).View()));
    EXPECT_NE(Utf8(f.searchResult).find("Correction Zone Horaire trouvée;"), std::string::npos);
    const std::vector<std::string> paths = server.TakeRequests();
    // With a date, three requests are made. The first carries the typed city, state and country as
    // one comma-joined, UTF-8 percent-encoded address, followed by the geocode key.
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_NE(paths[0].find("address=Paris%2C%C3%8Ele%2CFrance&key=G"), std::string::npos)
        << paths[0];

    // Without a local date, the typed universal fields are kept and only the geocode request is
    // sent.
    f.local = DateFields{};
    f.universal = Local(u"1", u"1", u"2000", u"0", u"0");
    LookupPlaceOnWeb("G", "T", &f);
    EXPECT_EQ(f.universal, Local(u"1", u"1", u"2000", u"0", u"0"));
    EXPECT_EQ(server.TakeRequests().size(), 1u) << "no time zone asked";
}

}  // namespace
}  // namespace kv::dialogs
