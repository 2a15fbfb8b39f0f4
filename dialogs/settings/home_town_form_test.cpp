/*
 * Tests HomeTownForm and its free helpers against the live record that the OptionFormTest fixture
 * provides. Cases that depend on the time zone pin both the TZ environment variable and the zone
 * clock through ScopedZone. Their expected offsets are cross-checked with Python's zoneinfo, run
 * as an external tool. The file lookup runs on a country tree that a Python script builds and
 * describes in a JSON manifest. Geocoding is tested by passing literal JSON replies, or
 * std::nullopt, to ApplyGeocodeReply.
 */
#include "dialogs/settings/home_town_form.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <nlohmann/json.hpp>
#include <string>

#include "dialogs/common/option_form_test_support.h"
#include "dialogs/settings/control_numbers.h"
#include "util/code_page.h"
#include "util/testdata/run_tool.h"

namespace kv::dialogs {
namespace {

namespace c = control;
using testing_support::ExpectRefused;
using testing_support::OptionFormTest;

// Converts field texts for readable failure messages.
std::string Utf8(const std::u16string& text) { return Utf16ToUtf8(text); }

// The hours an offset text stands for.
double Hours(const std::u16string& text) {
    AngleValue value;
    // The 1e9 start value makes a failed parse yield an obviously wrong number as well as the
    // failed expectation. Texts without a unit that converts to hours fail here.
    double hours = 1e9;
    EXPECT_TRUE(value.SetFromText(text.c_str()) && value.GetHoursTo(&hours)) << Utf8(text);
    return hours;
}

// TZ set for the test's scope, and the zone clock fixed.
class ScopedZone {
  public:
    // The previous TZ is saved, and whether it existed at all, so the destructor can either
    // restore it or unset it. tzset makes the C library read the new zone, and the fixed clock
    // makes ComputerOffsetText and Store query the zone at the given instant.
    ScopedZone(const char* zone, std::time_t when) {
        const char* old = getenv("TZ");
        if (old != nullptr) previous_ = old;
        hadPrevious_ = old != nullptr;
        setenv("TZ", zone, 1);
        tzset();
        SetZoneClock([when] { return when; });
    }
    // Undoes the constructor in the same way: TZ back, tzset again, and the system clock restored.
    ~ScopedZone() {
        if (hadPrevious_) setenv("TZ", previous_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        SetZoneClock(nullptr);
    }

  private:
    std::string previous_;
    bool hadPrevious_ = false;
};

// Universal minus local time in hours for the zone at the Unix instant, by Python's zoneinfo.
double ZoneinfoOffset(const std::string& zone, std::time_t when) {
    std::string out;
    EXPECT_EQ(testing::RunTool({testing::kPython, "-c",
                                "import datetime,sys,zoneinfo\n"
                                "t=datetime.datetime.fromtimestamp(int(sys.argv[2]),zoneinfo.ZoneInfo(sys.argv[1]))\n"
                                "print(-t.utcoffset().total_seconds()/3600)",
                                zone, std::to_string(when)},
                               &out),
              0);
    return std::stod(out);
}

constexpr std::time_t kJanuary2026 = 1768478400;  // 2026-01-15 12:00 UT
constexpr std::time_t kJuly2026 = 1784116800;     // 2026-07-15 12:00 UT

// A set of fields that passes every check. Each case changes one field, so the result depends on
// that field alone.
HomeTownFields Good() {
    HomeTownFields f;
    f.city = u"Paris";
    f.longitude = u"0h09'21.00\" E";
    f.latitude = u"48d50'00.00\" N";
    f.offset = u"-1h";
    return f;
}

class HomeTownFormTest : public OptionFormTest {};

TEST_F(HomeTownFormTest, ChecksRefuseEachFieldOutOfItsRange) {
    struct Case {
        std::u16string HomeTownFields::*field;
        std::u16string text;
        bool accepted;
        StringId error;
        int control;
    };
    // The cases sit on range edges. A longitude of 12h E passes but 12h W (-12) fails. "2.35 E"
    // fails for want of a unit and "2d21'00.00\"" for want of E/W. Offsets of -14h and 12h pass,
    // while -14h30 and 13h fail.
    const Case cases[] = {
        {&HomeTownFields::longitude, u"12h00'00.00\" E", true, {}, 0},
        {&HomeTownFields::longitude, u"12h00'00.00\" W", false, kStrInvalidLongitude, c::kHomeLongitude},
        {&HomeTownFields::longitude, u"2.35 E", false, kStrInvalidLongitude, c::kHomeLongitude},
        {&HomeTownFields::longitude, u"2d21'00.00\"", false, kStrInvalidLongitude, c::kHomeLongitude},
        {&HomeTownFields::latitude, u"48d50'00.00\" N", true, {}, 0},
        {&HomeTownFields::latitude, u"90d00'00.00\" N", false, kStrInvalidLatitude, c::kHomeLatitude},
        {&HomeTownFields::latitude, u"48.5 N", false, kStrInvalidLatitude, c::kHomeLatitude},
        {&HomeTownFields::offset, u"12h", true, {}, 0},
        {&HomeTownFields::offset, u"-12h", true, {}, 0},
        {&HomeTownFields::offset, u"-14h", true, {}, 0},
        {&HomeTownFields::offset, u"-2", true, {}, 0},
        {&HomeTownFields::offset, u"13h", false, kStrInvalidTime, c::kHomeOffset},
        {&HomeTownFields::offset, u"-14h30", false, kStrInvalidTime, c::kHomeOffset},
        {&HomeTownFields::offset, u"abc", false, kStrInvalidTime, c::kHomeOffset},
        {&HomeTownFields::city, u"Paris", true, {}, 0},
        {&HomeTownFields::city, u"", false, kStrInvalidCityName, c::kHomeCity},
    };
    for (const Case& k : cases) {
        HomeTownFields fields = Good();
        // The member pointer replaces only the field under test.
        fields.*k.field = k.text;
        const std::optional<FieldError> error = HomeTownForm::Check(fields);
        EXPECT_EQ(!error.has_value(), k.accepted) << Utf8(k.text);
        if (error && !k.accepted) {
            EXPECT_EQ(error->text, k.error) << Utf8(k.text);
            EXPECT_EQ(error->control, k.control) << Utf8(k.text);
        }
    }
    // The city comes first, whatever else is wrong.
    HomeTownFields all;
    all.longitude = u"x";
    EXPECT_EQ(HomeTownForm::Check(all)->control, c::kHomeCity);
}

// Each table value is first checked against zoneinfo, so the table and the system zone data must
// agree. Kiritimati's -14 is the lowest offset a home place may have.
TEST_F(HomeTownFormTest, TheComputersOffsetFollowsTheZoneAtTheClocksInstant) {
    const struct {
        const char* zone;
        std::time_t when;
        double hours;
    } cases[] = {{"Asia/Tokyo", kJanuary2026, -9}, {"Europe/Paris", kJanuary2026, -1},
                 {"Europe/Paris", kJuly2026, -2}, {"Pacific/Kiritimati", kJuly2026, -14}};
    for (const auto& k : cases) {
        const double expected = ZoneinfoOffset(k.zone, k.when);
        EXPECT_DOUBLE_EQ(expected, k.hours) << k.zone;
        ScopedZone zone(k.zone, k.when);
        const std::optional<std::u16string> text = ComputerOffsetText();
        ASSERT_TRUE(text.has_value()) << k.zone;
        EXPECT_DOUBLE_EQ(Hours(*text), expected) << k.zone << " " << Utf8(*text);
    }
}

TEST_F(HomeTownFormTest, StoreReplacesTheHomePlaceWithTheComputersStateAndTheTypedOffset) {
    HomeTownForm form(&record);
    // The known starting place is copied so that the refused Store can be shown to change nothing.
    live->homePlace.SetDefaults({TimeZoneState::Standard, -1.0});
    const PlaceWithCountry before = live->homePlace;

    HomeTownFields fields = Good();
    fields.city = u"Apia";
    fields.county = u"Tuamasaga";
    fields.state = u"Upolu";
    fields.country = u"Samoa";
    fields.longitude = u"171d45'00.00\" W";  // stored in hours
    fields.latitude = u"13d50'00.00\" S";
    fields.offset = u"-13";  // UTC+13, read as hours
    {
        // In July Paris keeps summer time: the state stored is the computer's, not the offset's.
        ScopedZone zone("Europe/Paris", kJuly2026);
        // An empty longitude is refused with its own message and control, and the record still
        // equals the copy.
        fields.longitude = u"";
        ExpectRefused(form.Store(fields), kStrInvalidLongitude, c::kHomeLongitude);
        EXPECT_TRUE(live->homePlace.Equals(before));
        fields.longitude = u"171d45'00.00\" W";
        // Stored under Paris in July, so the state expected below is Daylight even though the
        // offset is -13.
        ASSERT_TRUE(form.Store(fields).stored);
    }
    const PlaceWithCountry& home = live->homePlace;
    EXPECT_EQ(Utf8(std::u16string(home.GetPlace().GetCity().View())), "Apia");
    EXPECT_EQ(Utf8(std::u16string(home.GetPlace().GetCounty().View())), "Tuamasaga");
    EXPECT_EQ(Utf8(std::u16string(home.GetState().View())), "Upolu");
    EXPECT_EQ(Utf8(std::u16string(home.GetCountry().View())), "Samoa");
    EXPECT_EQ(home.GetPlace().GetLongitude().GetUnit(), AngleUnit::Hours);
    // 171°45' W is 171.75 / 15 = 11.45 hours west, so -11.45.
    EXPECT_NEAR(home.GetPlace().GetLongitude().GetValue(), -(171.75 / 15.0), 1e-12);
    // 13°50' S is -(13 + 50/60), about -13.8333 degrees.
    EXPECT_NEAR(home.GetPlace().GetLatitude().GetDegrees(), -(13.0 + 50.0 / 60.0), 1e-12);
    EXPECT_EQ(home.GetPlace().GetTimeZoneIndex(), -1);
    EXPECT_DOUBLE_EQ(home.GetOffset(), -13.0);
    EXPECT_EQ(home.GetTimeZoneState(), TimeZoneState::Daylight);

    // What Fill shows reads back to the same place.
    const HomeTownFields shown = form.Fill();
    EXPECT_EQ(shown.city, u"Apia");
    EXPECT_DOUBLE_EQ(Hours(shown.offset), -13.0);
    EXPECT_FALSE(HomeTownForm::Check(shown).has_value()) << Utf8(shown.longitude);
}

TEST_F(HomeTownFormTest, TheFileLookupFillsAKnownCitysAngles) {
    // The script builds the tree and prints a JSON list of its cities with their angles in
    // degrees. The folder and the default country are copied into the record within 260 and 255
    // units.
    const std::filesystem::path countries = folder.Root() / "countries";
    std::string out;
    ASSERT_EQ(testing::RunTool({testing::kPython, KV_SOURCE_DIR "/settings/testdata/country_tree.py",
                                "build", countries.string()},
                               &out),
              0);
    const nlohmann::json manifest = nlohmann::json::parse(out);
    const std::u16string path = Utf8ToUtf16(countries.string());
    CopyBounded(live->paths.countriesFolder, path.c_str(), 260);
    CopyBounded(live->paths.defaultCountry, u"France", 255);
    HomeTownForm form(&record);
    for (const auto& city : manifest) {
        if (city["city"] != "Kolkata") continue;
        HomeTownFields fields;
        fields.city = u"Kolkata";
        fields.country = u"Inde";
        fields.offset = u"-5h30";
        ASSERT_TRUE(form.FindInFiles(&fields));
        // rfind with position 0 checks that the message starts with the found text.
        EXPECT_EQ(Utf8(fields.searchResult).rfind("Ok, ville trouvée.", 0), 0u) << Utf8(fields.searchResult);
        AngleValue longitude(fields.longitude.c_str());
        AngleValue latitude(fields.latitude.c_str());
        // The tolerance is 0.01 arcsecond, expressed in degrees.
        EXPECT_NEAR(longitude.GetDegrees(), city["longitude"].get<double>(), 0.01 / 3600);
        EXPECT_NEAR(latitude.GetDegrees(), city["latitude"].get<double>(), 0.01 / 3600);
        EXPECT_EQ(fields.offset, u"-5h30");  // the lookup leaves it
        EXPECT_FALSE(HomeTownForm::Check(fields).has_value());
    }
}

TEST_F(HomeTownFormTest, AGeocodingReplyFillsOrEmptiesTheNamesAndExplainsItself) {
    const std::string paris = R"({"results":[{"address_components":[
      {"long_name":"Paris","types":["locality","political"]},
      {"long_name":"Paris","types":["administrative_area_level_2","political"]},
      {"long_name":"Île-de-France","types":["administrative_area_level_1","political"]},
      {"long_name":"France","types":["country","political"]}],
      "geometry":{"location":{"lat":48.856614,"lng":2.3522219}}}],"status":"OK"})";
    HomeTownFields fields;
    fields.offset = u"-1h";
    // A successful request with an empty error text.
    ApplyGeocodeReply(paris, TextString(u""), false, &fields);
    // The found message has no line break after its opening sentence; the four names follow on two
    // lines.
    EXPECT_EQ(Utf8(fields.searchResult),
              "Ok, ville trouvée.Ville: Paris, Département/Contrée: Paris\r\n"
              "Etat/Région: Île-de-France, Pays: France\r\n");
    EXPECT_EQ(fields.country, u"France");
    // The two-decimal angle texts must come within 0.005 arcsecond of the reply's location.
    EXPECT_NEAR(AngleValue(fields.longitude.c_str()).GetDegrees(), 2.3522219, 0.005 / 3600);
    EXPECT_NEAR(AngleValue(fields.latitude.c_str()).GetDegrees(), 48.856614, 0.005 / 3600);
    EXPECT_EQ(fields.offset, u"-1h");

    // With no results, the names and angles are emptied. The message holds the not-found line, a
    // blank line for the empty error text, the geocode line and the raw reply.
    const std::string zero = R"({"results":[],"status":"ZERO_RESULTS"})";
    ApplyGeocodeReply(zero, TextString(u""), false, &fields);
    EXPECT_EQ(fields.city + fields.county + fields.state + fields.country, u"");
    EXPECT_EQ(fields.longitude + fields.latitude, u"");
    EXPECT_EQ(Utf8(fields.searchResult),
              "Ville non trouvée.\r\n\r\nVille non trouvée; Code retour Geocode:\r\n" + zero + "\r\n");

    // A request with no reply shows its error text and "NULL" in place of the reply.
    ApplyGeocodeReply(std::nullopt, TextString(u"WinHttpConnect error\r\n"), true, &fields);
    EXPECT_EQ(Utf8(fields.searchResult),
              "Ville non trouvée.\r\nWinHttpConnect error\r\n\r\n"
              "Ville non trouvée; Code retour Geocode:\r\nNULL\r\n");

    // The reply of a failed request (here a server error's page holding a place) fills nothing.
    ApplyGeocodeReply(paris, TextString(u"Error has occured: 500\r\n"), true, &fields);
    EXPECT_EQ(fields.city + fields.county + fields.state + fields.country, u"");
    EXPECT_EQ(fields.longitude + fields.latitude, u"");
    EXPECT_EQ(Utf8(fields.searchResult).rfind("Ville non trouvée.\r\nError has occured: 500\r\n", 0),
              0u);

    // A long reply is cut at the result's room.
    ApplyGeocodeReply(std::string(2000, 'x'), TextString(u""), false, &fields);
    EXPECT_EQ(fields.searchResult.size(), size_t{kHomeResultUnits - 1});
}

// A county made only of spaces counts as blank and is left out along with its comma.
TEST_F(HomeTownFormTest, TheAddressLeavesOutBlankParts) {
    HomeTownFields fields;
    fields.city = u"Saint-Denis";
    fields.county = u"  ";
    fields.state = u"La Réunion";
    EXPECT_EQ(GeocodeAddress(fields).View(), u"Saint-Denis,La Réunion");
}

}  // namespace
}  // namespace kv::dialogs
