/*
 * Tests the solar return logic without widgets. They cover the proposal from a natal date and a
 * fixed clock, and the checks in the dialog's order, each with the box string and control of the
 * first refused field. They also cover the absent inputs for a pole, the place fills from the home
 * town and the city picker, and the web lookup against a loopback server. Each test starts from
 * Typed() and changes only the field it is about.
 */
#include "dialogs/chart/solar_return_form.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "chart/chart_test_inputs.h"
#include "dialogs/chart/chart_controls.h"
#include "exchange/testdata/loopback_https_server.h"
#include "runtime/message_texts.h"
#include "settings/settings_test_folder.h"
#include "util/code_page.h"

namespace kv::dialogs {
namespace {

namespace c = chart_control;
using Json = nlohmann::json;

// Fields that pass every check: a non-zero age, a longitude marked E and a latitude marked N, each
// in the form the checks read.
SolarReturnFields Typed() {
    SolarReturnFields f;
    f.age = u"45";
    f.title = u"SR45 Dupont";
    f.city = u"Paris";
    f.longitude = u"  2d20'14.00\" E";
    f.latitude = u" 48d51'24.00\" N";
    return f;
}

// Only the years count: 2025 − 1980 gives 45 on 2 January, though the November birthday of that
// year has not come yet.
TEST(SolarReturnForm, ProposesTheAgeOfThisYearAndATitle) {
    const SolarReturnFields f = ProposeSolarReturn(DateTime(1980, 11, 3, 23, 30, 0.0), u"Dupont",
                                                   DateTime(2025, 1, 2, 0, 0, 0.0));
    EXPECT_EQ(f.age, u"45");
    EXPECT_EQ(f.title, u"SR45 Dupont");
    EXPECT_FALSE(f.tropical);
    EXPECT_TRUE(f.city.empty());
    // The title is cut at 99 units.
    const std::u16string longName(120, u'x');
    EXPECT_EQ(ProposeSolarReturn(DateTime(1980, 1, 1, 0, 0, 0.0), longName,
                                 DateTime(2025, 1, 1, 0, 0, 0.0))
                  .title.size(),
              99u);
}

// A case names the expected box string and control, or nullopt when the fields pass; a null
// longitude or latitude keeps Typed()'s value.
TEST(SolarReturnForm, RefusesTheFirstBadFieldInTheDialogsOrder) {
    struct Case {
        const char* what;
        const char16_t* age;
        const char16_t* longitude;
        const char16_t* latitude;
        std::optional<StringId> text;
        int control;
    };
    // "negative age" passes because only 0 is refused, and "ans 45" reads as 0 since it has no
    // leading digits. 12 h E is the upper bound, but 12 h W is −12 h, outside (−12 h, +12 h].
    // 90°30' S is past the pole.
    const Case cases[] = {
        {"good", u"45", nullptr, nullptr, std::nullopt, 0},
        {"age 0", u"0", nullptr, nullptr, kStrBadSolarReturnAge, c::kSolarReturnAge},
        {"age not a number", u"ans 45", nullptr, nullptr, kStrBadSolarReturnAge,
         c::kSolarReturnAge},
        {"negative age", u"-3", nullptr, nullptr, std::nullopt, 0},
        {"leading digits", u" 12 ans", nullptr, nullptr, std::nullopt, 0},
        {"longitude without east or west", u"45", u"  2d20'14.00\"", nullptr,
         kStrInvalidLongitude, c::kSolarReturnLongitude},
        {"longitude +12 h", u"45", u"12h00'00.00\" E", nullptr, std::nullopt, 0},
        {"longitude -12 h", u"45", u"12h00'00.00\" W", nullptr, kStrInvalidLongitude,
         c::kSolarReturnLongitude},
        {"latitude as a longitude", u"45", nullptr, u"  2d20'14.00\" E", kStrInvalidLatitude,
         c::kSolarReturnLatitude},
        {"latitude 90 N", u"45", nullptr, u" 90d00'00.00\" N", std::nullopt, 0},
        {"latitude 90.5 S", u"45", nullptr, u" 90d30'00.00\" S", kStrInvalidLatitude,
         c::kSolarReturnLatitude},
    };
    // The ASSERT stops the whole test when a case refuses or passes unexpectedly, so the text and
    // control are compared only for a real error.
    for (const Case& k : cases) {
        SolarReturnFields f = Typed();
        f.age = k.age;
        if (k.longitude) f.longitude = k.longitude;
        if (k.latitude) f.latitude = k.latitude;
        const std::optional<FieldError> error = ValidateSolarReturnFields(f);
        ASSERT_EQ(error.has_value(), k.text.has_value()) << k.what;
        if (!error) continue;
        EXPECT_EQ(error->text, *k.text) << k.what;
        EXPECT_EQ(error->control, k.control) << k.what;
    }
    // The sign and the leading digits are read after blanks: "-3" gives −3 and " 12 ans" gives 12.
    EXPECT_EQ(SolarReturnAge(u"-3"), -3);
    EXPECT_EQ(SolarReturnAge(u" 12 ans"), 12);
}

// A pole passes the checks but has no chart: no return is looked for.
TEST(SolarReturnForm, APoleGivesNoInputs) {
    testing::ChartTestSettings settings;
    OptionsRecord options;
    SolarReturnFields f = Typed();
    f.latitude = u" 90d00'00.00\" N";
    EXPECT_FALSE(SolarReturnInputs(f, DateTime(1980, 1, 1, 0, 0, 0.0), options));
}

// Lyon at 4.85° E is 4.85 / 15 = 0.3233 h, that is 19 min 24 s, so "00h19'24.00\" E". 45.75° N is
// 45°45'. The home-town fill leaves the search result as it was.
TEST(SolarReturnForm, HomeTownAndPickedCityGiveAnglesTheChecksRead) {
    testing::ChartTestSettings settings;
    OptionsRecord options;
    PlaceWithCountry& home = options.homePlace;
    ASSERT_TRUE(home.Place().SetCity(u"Lyon"));
    home.Place().SetCounty(u"Rhône");
    home.Place().SetLongitude(AngleValue(4.85, AngleUnit::Degrees, AngleKind::EastWest));
    ASSERT_TRUE(
        home.Place().SetLatitude(AngleValue(45.75, AngleUnit::Degrees, AngleKind::NorthSouth)));
    home.SetCountry(u"France");
    home.SetState(u"Auvergne-Rhône-Alpes");
    SolarReturnFields f = Typed();
    f.searchResult = u"kept";
    FillFromHomeTown(options, &f);
    EXPECT_EQ(f.city, u"Lyon");
    EXPECT_EQ(f.county, u"Rhône");
    EXPECT_EQ(f.country, u"France");
    EXPECT_EQ(f.state, u"Auvergne-Rhône-Alpes");
    EXPECT_EQ(f.longitude, u"00h19'24.00\" E");
    EXPECT_EQ(f.latitude, u" 45d45'00.00\" N");
    EXPECT_EQ(f.searchResult, u"kept");
    EXPECT_FALSE(ValidateSolarReturnFields(f));

    // Basse-Terre at −61.73° is 61.73 / 15 = 4.1153 h, about 4 h 06 min 55 s west. The picker's
    // fill empties the search result, unlike the home-town fill.
    BirthPlace picked;
    ASSERT_TRUE(picked.SetCity(u"Basse-Terre"));
    picked.SetLongitude(AngleValue(-61.73, AngleUnit::Degrees, AngleKind::EastWest));
    ASSERT_TRUE(picked.SetLatitude(AngleValue(16.0, AngleUnit::Degrees, AngleKind::NorthSouth)));
    FillFromChosenCity(picked, u"Guadeloupe", u"", &f);
    EXPECT_EQ(f.city, u"Basse-Terre");
    EXPECT_EQ(f.county, u"");
    EXPECT_EQ(f.country, u"Guadeloupe");
    EXPECT_EQ(f.longitude.substr(0, 6), u"04h06'");
    EXPECT_EQ(f.longitude.back(), u'W');
    EXPECT_TRUE(f.searchResult.empty());
    EXPECT_FALSE(ValidateSolarReturnFields(f));
}

// The loopback server answers the geocode request. The lookup takes the city from long_name and
// the longitude from lng, so it ends in W. The age is untouched and only one request is made, with
// no time-zone query; the address and the key appear in its path.
TEST(SolarReturnForm, TheWebLookupAsksNoTimeZone) {
    testing_support::SettingsTestFolder settings;
    ASSERT_TRUE(settings.Ready());
    testing::LoopbackServer server;
    ASSERT_TRUE(server.Running());
    ASSERT_TRUE(server.AimClient());
    server.SetRoutes(Json::array({{{"match", "geocode/json"},
                                   {"body", R"({"results":[{"address_components":[
        {"long_name":"Washington, D.C.","types":["locality","political"]}],
        "geometry":{"location":{"lat":38.9071923,"lng":-77.0368707}}}]})"}}}));
    SolarReturnFields f = Typed();
    f.city = u"Washington";
    LookupSolarReturnPlaceOnWeb("G", &f);
    EXPECT_EQ(f.city, u"Washington, D.C.");
    EXPECT_EQ(f.longitude.back(), u'W');
    EXPECT_EQ(f.age, u"45");
    EXPECT_FALSE(ValidateSolarReturnFields(f));
    const std::vector<std::string> paths = server.TakeRequests();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_NE(paths[0].find("geocode/json?address=Washington&key=G"), std::string::npos);
}

}  // namespace
}  // namespace kv::dialogs
