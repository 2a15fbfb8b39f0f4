/*
 * Tests the web-service client against a loopback HTTPS server, started once for the whole suite,
 * using Python as an independent reference for URL decoding and Unix times. Each test's SetUp
 * points the stored settings at that server, with its URL, its CA file and a 5 s time-out, and
 * drains the requests left by earlier tests, so that each test counts only its own. Routes set on
 * the server pick a reply body, a status, a delay or some misbehaviour by matching a substring of
 * the request path. The tests cover the keys file, the JSON parsers, the request builders, the
 * failure texts, the reply cap, the deadlines and the place search built on them.
 */
#include "exchange/web_service.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "exchange/testdata/exchange_test_support.h"
#include "exchange/testdata/loopback_https_server.h"
#include "exchange/web_place_lookup.h"
#include "platform/registry_store.h"
#include "settings/folder_settings.h"
#include "settings/settings_test_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::LoopbackServer;
using testing::ReadFileBytes;
using testing::RunTool;
using testing::TempFolder;
using testing::WriteFileBytes;

std::string Utf8(const TextString& text) {
    return text.ToUtf8();
}

// Writes a value under the program's key in the per-user store as UTF-16. The ASSERT inside this
// void helper ends only the helper; the calling test goes on.
void Store(const char16_t* name, const std::string& value) {
    ASSERT_TRUE(platform::RegistryStore().WriteValue(kRegistryKeyPath, name, Utf8ToUtf16(value)));
}

// One line of Python's output, its reference for the test.
std::string Python(const std::string& program, const std::vector<std::string>& args = {}) {
    // The program runs through -c, and the extra arguments follow it, so the program sees them as
    // sys.argv[1:].
    std::vector<std::string> argv = {testing::kPython, "-c", program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string out;
    // A non-zero exit marks the test failed, but the output is still returned. Trailing newlines,
    // such as the one print adds, are stripped so that the result compares equal to one-line
    // strings.
    EXPECT_EQ(RunTool(argv, &out), 0) << program;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

// A reply of the geocoding service for Paris, as recorded (shortened).
constexpr char kParisReply[] = R"({
   "results" : [ {
         "address_components" : [
            { "long_name" : "Paris", "short_name" : "Paris", "types" : [ "locality", "political" ] },
            { "long_name" : "Paris", "short_name" : "Paris",
              "types" : [ "administrative_area_level_2", "political" ] },
            { "long_name" : "Île-de-France", "short_name" : "IDF",
              "types" : [ "administrative_area_level_1", "political" ] },
            { "long_name" : "France", "short_name" : "FR", "types" : [ "country", "political" ] }
         ],
         "formatted_address" : "Paris, France",
         "geometry" : {
            "bounds" : { "northeast" : { "lat" : 48.9021475, "lng" : 2.4698509 },
                         "southwest" : { "lat" : 48.815573, "lng" : 2.2241989 } },
            "location" : { "lat" : 48.856614, "lng" : 2.3522219 },
            "location_type" : "APPROXIMATE"
         },
         "place_id" : "ChIJD7fiBh9u5kcRYJSMaMOCCwQ",
         "types" : [ "locality", "political" ]
      } ],
   "status" : "OK"
})";

// This reply has a sublocality before the locality and a county component without a long_name, to
// check that types are matched exactly and that a nameless part stays empty.
constexpr char kWashingtonReply[] = R"({"results":[{"address_components":[
  {"long_name":"Foggy Bottom","short_name":"FB","types":["sublocality_level_1","sublocality"]},
  {"long_name":"Washington, D.C.","short_name":"Washington","types":["locality","political"]},
  {"short_name":"nameless","types":["administrative_area_level_2"]},
  {"long_name":"District of Columbia","short_name":"DC","types":["administrative_area_level_1"]},
  {"long_name":"United States","short_name":"US","types":["country","political"]}],
  "geometry":{"location":{"lat":38.9071923,"lng":-77.0368707}}}],"status":"OK"})";

class WebServiceTest : public ::testing::Test {
  protected:
    // There is one server for the whole suite, shared through the static pointer. Routes set by
    // one test stay until the next SetRoutes, so each test sets the routes it needs.
    static void SetUpTestSuite() { server = new LoopbackServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(settings.Ready());
        ASSERT_TRUE(server->Running());
        // Settings are read at every request, so these stored values take effect at the next call.
        Store(kWebServiceUrlValue, server->Url());
        Store(kWebServiceCaFileValue, server->CaFile());
        Store(kWebServiceTimeoutValue, "5");
        // TakeRequests returns the recorded request paths and empties the list, as the later
        // checks that expect an empty list show.
        server->TakeRequests();  // those of the earlier tests
    }

    static LoopbackServer* server;
    // Supplies the temporary settings root; the private folder and its keys file live under
    // Root().
    testing_support::SettingsTestFolder settings;
    // These are shared by the calls of a test; each request or parse empties the status text and
    // clears the flag itself.
    TextString status;
    bool flag = false;
};
LoopbackServer* WebServiceTest::server = nullptr;

TEST_F(WebServiceTest, TheKeysFileIsCreatedPrivateAndAKeyMayNotBeEmpty) {
    // This is the keys file that ReadWebServiceKeys creates in the private folder of the test's
    // settings root.
    const fs::path path = settings.Root() / "private/google_keys.txt";
    // The outputs are seeded with "x" so that the empty expectations below show that missing keys
    // leave the outputs empty rather than at their earlier values.
    std::string geocode = "x";
    std::string timeZone = "x";
    // No key ships: a new file holds none, and the keys count as missing.
    EXPECT_FALSE(ReadWebServiceKeys(&geocode, &timeZone, nullptr));
    // Each new line holds the default key followed by "&language=fr". With no default stored, the
    // key is empty before its "&", so both keys count as missing and the result is false.
    EXPECT_EQ(ReadFileBytes(path), "key_geocode=&language=fr\r\nkey_timezone=&language=fr\r\n");
    // The size is 26 bytes for "key_geocode=&language=fr\r\n" plus 27 for the time-zone line, 53
    // in all.
    EXPECT_EQ(fs::file_size(path), 53u);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // Masking with 0777 drops the file-type bits and leaves only the permission bits to compare.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(geocode, "");
    EXPECT_EQ(timeZone, "");

    // Keys the installation gives go into a new file.
    fs::remove(path);
    // These are the installation's default keys, which are read only when the file is created
    // anew, hence the removal just before.
    Store(kWebServiceGeocodeKeyValue, "G-123");
    Store(kWebServiceTimeZoneKeyValue, "T-456");
    EXPECT_TRUE(ReadWebServiceKeys(&geocode, &timeZone, nullptr));
    EXPECT_EQ(geocode, "G-123&language=fr");
    EXPECT_EQ(timeZone, "T-456&language=fr");

    struct Case {
        const char* file;
        bool result;
        const char* geocode;
        const char* timeZone;
    };
    // The cases, in order: blanks around a line are trimmed and a "#" line is skipped, so the
    // time-zone key is missing; a commented geocode line leaves that key empty; a later
    // key_geocode replaces an earlier one, while blank lines and an unknown name are skipped and
    // an inner blank is kept; a key that is empty before "&" is missing.
    const Case cases[] = {
        {"  key_geocode=abc&language=fr  \r\n#key_timezone=zzz\r\n", false, "abc&language=fr", ""},
        {"# key_geocode=x\nkey_timezone=t\n", false, "", "t"},
        {"key_geocode=a\r\n\r\n  \r\nkey_timezone=b c\r\nkey_geocode=c\r\nother=1\r\n", true, "c",
         "b c"},
        {"key_geocode=&language=fr\r\nkey_timezone=t\r\n", false, "", "t"},
    };
    for (const Case& c : cases) {
        WriteFileBytes(path, c.file);
        EXPECT_EQ(ReadWebServiceKeys(&geocode, &timeZone, nullptr), c.result) << c.file;
        EXPECT_EQ(geocode, c.geocode) << c.file;
        EXPECT_EQ(timeZone, c.timeZone) << c.file;
    }
}

TEST_F(WebServiceTest, GeocodingRepliesGiveTheLocationAndTheWholeAddressParts) {
    AngleValue longitude, latitude;
    ASSERT_TRUE(ParseGeocodeLocation(std::string(kParisReply), &longitude, &latitude));
    // An exact double comparison: the parsed degrees come back unchanged.
    EXPECT_EQ(latitude.GetDegrees(), 48.856614);
    EXPECT_TRUE(latitude.IsNorthSouth());
    EXPECT_EQ(longitude.GetDegrees(), 2.3522219);
    EXPECT_TRUE(longitude.IsEastWest());

    TextString city, county, state, country;
    ASSERT_TRUE(
        ParseGeocodeAddress(std::string(kWashingtonReply), &city, &county, &state, &country));
    // The sublocality comes first in the list, but only the exact type "locality" is taken as the
    // city.
    EXPECT_EQ(Utf8(city), "Washington, D.C.");  // not the sublocality before it
    // The county component has the right type but no long_name, so the county stays empty.
    EXPECT_EQ(Utf8(county), "");
    EXPECT_EQ(Utf8(state), "District of Columbia");
    EXPECT_EQ(Utf8(country), "United States");
    // This also sets the longitude to Washington's value, which the refusal checks below use as
    // their "untouched" reference.
    ASSERT_TRUE(ParseGeocodeLocation(std::string(kWashingtonReply), &longitude, &latitude));
    EXPECT_EQ(longitude.GetDegrees(), -77.0368707);

    // Ten components at most; a later one of a type replaces an earlier one.
    Json components = Json::array();
    // Eleven components of type locality are built. Only the first ten are read, and each one
    // replaces the one before, so the city ends as "Town 9" and not "Town 10".
    for (int i = 0; i < 11; ++i)
        components.push_back({{"long_name", "Town " + std::to_string(i)}, {"types", {"locality"}}});
    // This dumps {"results":[{"address_components":[...]}]}; the triple braces make an array
    // holding one object.
    const std::string eleven = Json{{"results", {{{"address_components", components}}}}}.dump();
    ASSERT_TRUE(ParseGeocodeAddress(eleven, &city, &county, &state, &country));
    EXPECT_EQ(Utf8(city), "Town 9");

    // A place beyond a pole or half a turn from Greenwich is refused; the poles are places.
    for (const char* location : {R"({"lat":96.85,"lng":2.35})", R"({"lat":48.85,"lng":180.5})",
                                 R"({"lat":-1e400,"lng":0})"}) {
        EXPECT_FALSE(ParseGeocodeLocation(
            std::string(R"({"results":[{"geometry":{"location":)") + location + "}}]}", &longitude,
            &latitude))
            << location;
        // Washington's longitude is unchanged after each refusal.
        EXPECT_EQ(longitude.GetDegrees(), -77.0368707) << location;
    }
    // The bounds are inclusive, so -90 and -180 are accepted. The "location" object is found even
    // at the top level, outside results and geometry.
    ASSERT_TRUE(ParseGeocodeLocation(std::string(R"({"location":{"lat":-90,"lng":-180}})"),
                                     &longitude, &latitude));
    EXPECT_EQ(latitude.GetDegrees(), -90.0);
    // Washington's angles are restored, so the checks below can again test that nothing was
    // touched.
    ASSERT_TRUE(ParseGeocodeLocation(std::string(kWashingtonReply), &longitude, &latitude));

    // Nothing found: false, the angles as they were.
    for (const WebResponse& reply :
         {WebResponse(), WebResponse("{\"results\":[],\"status\":\"ZERO_RESULTS\"}"),
          WebResponse("<html>not json</html>")}) {
        EXPECT_FALSE(ParseGeocodeLocation(reply, &longitude, &latitude));
        EXPECT_EQ(longitude.GetDegrees(), -77.0368707);
        EXPECT_FALSE(ParseGeocodeAddress(reply, &city, &county, &state, &country));
        // The city was "Town 9" before; it is emptied even when the parse fails.
        EXPECT_EQ(Utf8(city), "");
    }
}

TEST_F(WebServiceTest, TimeZoneRepliesGiveTheUniversalTime) {
    const DateTime local(1990, 7, 14, 12, 0, 0.0);
    TimeZoneReply reply;
    // Worked example: 12:00 local minus (3600 + 3600) seconds gives 10:00 universal time.
    const DateTime ut =
        ParseTimeZone(std::string(R"({"dstOffset" : 3600, "rawOffset" : 3600, "status" : "OK",
                        "timeZoneId" : "Europe/Paris",
                        "timeZoneName" : "Central European Summer Time"})"),
                      local, reply, status, flag);
    EXPECT_FALSE(flag);
    EXPECT_EQ(Utf8(ut.ToIsoText()), "1990-07-14 10:00:00.00 GD");
    EXPECT_EQ(Utf8(reply.dstOffset), "3600");
    EXPECT_EQ(Utf8(reply.rawOffset), "3600");
    EXPECT_EQ(Utf8(reply.zoneId), "Europe/Paris");
    EXPECT_EQ(Utf8(reply.zoneName), "Central European Summer Time");

    struct Case {
        const char* reply;
        const char* status;
    };
    // Case 1 shows that dst is checked when raw is present. Case 3, with both offsets bad, reports
    // raw, as does the empty reply, so raw is checked first, for existence and for range (see the
    // 34560000 / -94608000 case). The unsigned 2^64-1 is an integer and out of range, not missing.
    // 57601 is 16 h plus 1 s, and 10801 is 3 h plus 1 s. The whole-valued -1e300 is out of range,
    // while 3600.5 counts as not found.
    const Case cases[] = {
        {R"({"rawOffset": 3600, "timeZoneId": "Europe/Paris"})", "DST correction not found\r\n"},
        {R"({"dstOffset": 0})", "Raw correction not found\r\n"},
        {R"({"dstOffset": "zero", "rawOffset": 3600.5})", "Raw correction not found\r\n"},
        {"", "Raw correction not found\r\n"},
        // Offsets no time zone has: refused, never summed past an integer's end.
        {R"({"dstOffset": 9223372036854775807, "rawOffset": 3600})",
         "DST correction out of range\r\n"},
        {R"({"dstOffset": 18446744073709551615, "rawOffset": 3600})",
         "DST correction out of range\r\n"},
        {R"({"dstOffset": 34560000, "rawOffset": -94608000})", "Raw correction out of range\r\n"},
        {R"({"dstOffset": 0, "rawOffset": 57601})", "Raw correction out of range\r\n"},
        {R"({"dstOffset": 0, "rawOffset": -1e300})", "Raw correction out of range\r\n"},
        {R"({"dstOffset": 10801, "rawOffset": 0})", "DST correction out of range\r\n"},
    };
    for (const Case& c : cases) {
        status = TextString(u"");
        const DateTime result = ParseTimeZone(std::string(c.reply), local, reply, status, flag);
        EXPECT_TRUE(flag) << c.reply;
        EXPECT_EQ(Utf8(status), c.status) << c.reply;
        // On every failure the result is the local date-time unchanged.
        EXPECT_EQ(result, local) << c.reply;
    }

    // The widest offsets in use are taken: Kiribati's +14 h, and two hours of summer time.
    const DateTime kiribati = ParseTimeZone(std::string(R"({"dstOffset":0,"rawOffset":50400})"),
                                            local, reply, status, flag);
    EXPECT_FALSE(flag);
    EXPECT_EQ(Utf8(kiribati.ToIsoText()), "1990-07-13 22:00:00.00 GD");
    // 7200 s of daylight saving lies within the 3 h limit.
    ParseTimeZone(std::string(R"({"dstOffset":7200,"rawOffset":0})"), local, reply, status, flag);
    EXPECT_FALSE(flag);
}

// The address goes out percent-encoded and comes back whole once decoded; the key as written.
TEST_F(WebServiceTest, GeocodingRequestsCarryTheAddressWholeAndTheKeyAsWritten) {
    // Any path containing the geocoding endpoint's query start gets the Paris reply.
    server->SetRoutes(Json::array({{{"match", "/maps/api/geocode/json?"}, {"body", kParisReply}}}));
    const WebResponse reply =
        RequestGeocode(TextString(u"Paris,France"), "K1&language=fr", status, flag);
    EXPECT_FALSE(flag) << Utf8(status);
    TextString city, county, state, country;
    ASSERT_TRUE(ParseGeocodeAddress(reply, &city, &county, &state, &country));
    EXPECT_EQ(Utf8(state), "Île-de-France");

    // The "&" and the "Î" inside the address must be percent-encoded as UTF-8, or the "&" would
    // split the query. EXPECT_TRUE here checks only that a reply came.
    EXPECT_TRUE(RequestGeocode(TextString(u"Saint-Denis & Co,Île-de-France"), "K2", status, flag));
    const std::vector<std::string> paths = server->TakeRequests();
    ASSERT_EQ(paths.size(), 2u);
    // Python splits the recorded path and decodes the query on its own, so that the encoding is
    // checked by an independent decoder. keep_blank_values keeps empty parameters visible.
    const std::string decode =
        "import json, sys, urllib.parse as u\n"
        "p = u.urlsplit(sys.argv[1])\n"
        "print(json.dumps([p.path, u.parse_qs(p.query, keep_blank_values=True)]))";
    EXPECT_EQ(Json::parse(Python(decode, {paths[0]})), Json::parse(R"(["/maps/api/geocode/json",
                              {"address": ["Paris,France"], "key": ["K1"], "language": ["fr"]}])"));
    EXPECT_EQ(Json::parse(Python(decode, {paths[1]})), Json::parse(R"(["/maps/api/geocode/json",
                              {"address": ["Saint-Denis & Co,Île-de-France"], "key": ["K2"]}])"));
}

// Near a change of time the offsets of the local time read as universal time are an hour off;
// the second request asks at the instant the first reply gives.
TEST_F(WebServiceTest, TheTimeZoneIsAskedAgainAtTheCorrectedInstant) {
    // calendar.timegm reads the tuple as universal time and gives the Unix seconds that the client
    // should send for it.
    const std::string timegm =
        "import calendar, sys\nprint(calendar.timegm(tuple(map(int, sys.argv[1:]))))";
    // Paris, 31 October 2021, 01:30 summer time: the change came at 01:00 UT.
    const std::string asIfUniversal = Python(timegm, {"2021", "10", "31", "1", "30", "0"});
    const std::string corrected = Python(timegm, {"2021", "10", "31", "0", "30", "0"});
    const std::string winter = R"({"dstOffset":0,"rawOffset":3600,"timeZoneId":"Europe/Paris"})";
    const std::string summer = R"({"dstOffset":3600,"rawOffset":3600,"timeZoneId":"Europe/Paris"})";
    // Each route ends its match with "&", so one timestamp cannot match as the prefix of a longer
    // one.
    server->SetRoutes(
        Json::array({{{"match", "timestamp=" + asIfUniversal + "&"}, {"body", winter}},
                     {{"match", "timestamp=" + corrected + "&"}, {"body", summer}}}));
    const AngleValue longitude(2.3522219, AngleUnit::Degrees, AngleKind::EastWest);
    const AngleValue latitude(48.856614, AngleUnit::Degrees, AngleKind::NorthSouth);
    const TimeZoneLookup lookup = LookupTimeZone(DateTime(2021, 10, 31, 1, 30, 0.0), longitude,
                                                 latitude, "TZ&language=fr", status, flag);
    EXPECT_FALSE(flag) << Utf8(status);
    const std::vector<std::string> paths = server->TakeRequests();
    ASSERT_EQ(paths.size(), 2u);
    // The latitude comes before the longitude, each with ten decimals, and the key is appended as
    // written.
    EXPECT_EQ(paths[0], "/maps/api/timezone/json?location=48.8566140000,2.3522219000&timestamp=" +
                            asIfUniversal + "&key=TZ&language=fr");
    EXPECT_EQ(paths[1], "/maps/api/timezone/json?location=48.8566140000,2.3522219000&timestamp=" +
                            corrected + "&key=TZ&language=fr");
    const std::string zoneinfo = Python(
        "from datetime import datetime, timezone\nfrom zoneinfo import ZoneInfo\n"
        "t = datetime(2021, 10, 31, 1, 30, tzinfo=ZoneInfo('Europe/Paris'))\n"
        "print(t.astimezone(timezone.utc).strftime('%Y-%m-%d %H:%M:%S.00 GD'))");
    EXPECT_EQ(Utf8(lookup.universal.ToIsoText()), zoneinfo);
    EXPECT_EQ(Utf8(lookup.reply.dstOffset), "3600");
    // The response returned is that of the second request, the one whose offsets made the result.
    EXPECT_EQ(lookup.response, summer);

    // Far from a change both replies agree: offsets 3600 + 3600 make local 12:00 10:00 UT.
    server->SetRoutes(Json::array({{{"match", "timezone/json"}, {"body", summer}}}));
    const TimeZoneLookup july =
        LookupTimeZone(DateTime(1990, 7, 14, 12, 0, 0.0), longitude, latitude, "TZ", status, flag);
    EXPECT_FALSE(flag);
    EXPECT_EQ(Utf8(july.universal.ToIsoText()), "1990-07-14 10:00:00.00 GD");
    // The first request's timestamp is the local time read as universal time.
    EXPECT_NE(server->TakeRequests().front().find(
                  "timestamp=" + Python(timegm, {"1990", "7", "14", "12", "0", "0"}) + "&"),
              std::string::npos);

    // Without a position nothing is asked.
    const TimeZoneLookup none = LookupTimeZone(DateTime(1990, 7, 14, 12, 0, 0.0), AngleValue(),
                                               latitude, "TZ", status, flag);
    EXPECT_TRUE(flag);
    EXPECT_EQ(Utf8(status), "Error reading longitude");
    EXPECT_FALSE(none.response);
    EXPECT_TRUE(server->TakeRequests().empty());
}

TEST_F(WebServiceTest, FailedRequestsSetTheFlagWithTheirStatusText) {
    // The three routes: "hang" never answers, "empty" answers with an empty body, and "missing"
    // gives 404 with a body.
    server->SetRoutes(
        Json::array({{{"match", "hang"}, {"hang", true}},
                     {{"match", "empty"}, {"body", ""}},
                     {{"match", "missing"}, {"status", 404}, {"body", "{\"e\":1}"}}}));
    struct Case {
        const char* name;
        std::string url;
        std::string caFile;
        const char* path;
        const char* status;
        bool flag;
        const char* body;  // null: none
    };
    // An empty CA file means the system's store, which does not trust the loopback server's
    // certificate. Url("localhost") reaches the same server under a name its certificate does not
    // carry, so both certificate cases expect 60. A plain HTTP URL reports every step from the
    // connection onward. An empty body is no failure, but there is no reply.
    const Case cases[] = {
        {"untrusted certificate", server->Url(), "", "/empty",
         "WinHttpSendRequest error\r\nError has occured: 60\r\n", true, nullptr},
        {"certificate of another host", server->Url("localhost"), server->CaFile(), "/empty",
         "WinHttpSendRequest error\r\nError has occured: 60\r\n", true, nullptr},
        {"not found", server->Url(), server->CaFile(), "/missing", "Error has occured: 404\r\n",
         true, "{\"e\":1}"},
        {"silent server", server->Url(), server->CaFile(), "/hang", "Error has occured: 28\r\n",
         true, nullptr},
        {"plain HTTP", "http://127.0.0.1:9", server->CaFile(), "/empty",
         "WinHttpConnect error\r\nWinHttpOpenRequest error\r\nWinHttpSendRequest error\r\n"
         "Error has occured: 1\r\n",
         true, nullptr},
        {"empty body", server->Url(), server->CaFile(), "/empty", "", false, nullptr},
    };
    // A 1 s time-out keeps the hanging case short.
    Store(kWebServiceTimeoutValue, "1");
    for (const Case& c : cases) {
        // Since settings are read at every request, each case's URL and CA file apply to its own
        // call.
        Store(kWebServiceUrlValue, c.url);
        Store(kWebServiceCaFileValue, c.caFile);
        const WebResponse reply = HttpsGet(TextString::FromUtf8(c.path), status, flag);
        EXPECT_EQ(flag, c.flag) << c.name;
        EXPECT_EQ(Utf8(status), c.status) << c.name;
        // value_or maps a missing reply to "(none)", so that a missing body and an empty one
        // differ.
        EXPECT_EQ(reply.value_or("(none)"), c.body ? c.body : "(none)") << c.name;
    }
}

// The elapsed steady-clock time, in seconds.
double SecondsSince(WebClock::time_point start) {
    return std::chrono::duration<double>(WebClock::now() - start).count();
}

// Replies as bad as a real server's: none is held longer than the time-out, none grows past
// the cap. The time bounds leave seconds for a loaded machine; without the fault mended a
// request lasts the server's minute.
TEST_F(WebServiceTest, RepliesAreCappedAndARequestEndsByItsTimeOut) {
    // The routes: "endless" streams without end; "announced" declares 10 MB but sends "{}"; "drip"
    // sends slowly at 0.2 s intervals; "error" gives 500 with a good-looking answer.
    server->SetRoutes(Json::array({{{"match", "endless"}, {"endless", true}},
                                   {{"match", "announced"}, {"length", 10'000'000}, {"body", "{}"}},
                                   {{"match", "drip"}, {"drip", 0.2}},
                                   {{"match", "error"}, {"status", 500}, {"body", kParisReply}}}));
    Store(kWebServiceTimeoutValue, "1");
    const std::string tooLarge = "Error in WinHttpReadData: reply larger than 262144 bytes\r\n";
    struct Case {
        const char* path;
        std::string status;
        size_t bodyBytes;  // SIZE_MAX: none
    };
    // An endless reply keeps exactly kWebReplyCap bytes. The announced length is refused with no
    // body kept. The drip ends by the time-out with what came kept. The 500 keeps the whole Paris
    // reply, its size minus the terminating null.
    const Case cases[] = {
        {"/endless", tooLarge, kWebReplyCap},
        {"/announced", tooLarge, SIZE_MAX},
        {"/drip", "Error in WinHttpReadData: 28\r\n", 0},
        {"/error", "Error has occured: 500\r\n", std::size(kParisReply) - 1},
    };
    for (const Case& c : cases) {
        const WebClock::time_point start = WebClock::now();
        const WebResponse reply = HttpsGet(TextString::FromUtf8(c.path), status, flag);
        // 4 s is the bound against a 1 s time-out, leaving room on a loaded machine.
        EXPECT_LT(SecondsSince(start), 4.0) << c.path;
        EXPECT_TRUE(flag) << c.path;
        EXPECT_EQ(Utf8(status), c.status) << c.path;
        if (c.bodyBytes == SIZE_MAX) {
            EXPECT_FALSE(reply) << c.path;
        } else if (c.bodyBytes == 0) {
            ASSERT_TRUE(reply) << c.path;  // what dripped in before the time-out
            // The first byte shows that a partial body was kept.
            EXPECT_EQ(reply->front(), '{');
        } else {
            ASSERT_TRUE(reply) << c.path;
            EXPECT_EQ(reply->size(), c.bodyBytes) << c.path;
        }
    }
    // Each case reached the server exactly once, the refused announced reply included.
    EXPECT_EQ(server->TakeRequests().size(), std::size(cases));

    // A request whose deadline has passed is not sent.
    EXPECT_FALSE(HttpsGet(TextString(u"/error"), status, flag, WebClock::now()));
    EXPECT_TRUE(flag);
    EXPECT_EQ(Utf8(status), "Error has occured: 28\r\n");
    EXPECT_TRUE(server->TakeRequests().empty());
}

// A geocoding request that failed fills nothing and never says the city was found, even when
// its error page reads like an answer.
TEST_F(WebServiceTest, AFailedGeocodingRequestFillsNothing) {
    server->SetRoutes(
        Json::array({{{"match", "geocode/json"}, {"status", 500}, {"body", kParisReply}}}));
    // The arguments are the city, county, state and country texts, then the local date-time, then
    // the geocoding and time-zone keys.
    const WebPlaceSearch search = SearchPlaceOnWeb({u"Paris", u"", u"", u""},
                                                   DateTime(1990, 7, 14, 12, 0, 0.0), "G", "T");
    // rfind at position 0 returning 0 is a starts-with test.
    EXPECT_EQ(Utf8(search.result).rfind("Ville non trouvée.\r\nError has occured: 500\r\n", 0),
              0u)
        << Utf8(search.result);
    EXPECT_EQ(Utf8(search.result).find("Ok, ville"), std::string::npos);
    EXPECT_EQ(Utf8(search.place.city), "");
    EXPECT_EQ(Utf8(search.longitude) + Utf8(search.latitude), "");
    EXPECT_EQ(search.universalFields, WebPlaceSearch::Universal::Keep);
    // Without a place, no time-zone request follows.
    EXPECT_EQ(server->TakeRequests().size(), 1u);  // no time zone asked without a place
}

// The search's three requests share one time-out: each answers in 2 s, the set time-out is
// 3 s, so the time zone cannot be had, and the search ends near 3 s, not 6.
TEST_F(WebServiceTest, APlaceSearchEndsWithinOneTimeOut) {
    // Worked timing: the geocoding reply comes at about 2 s, and the first time-zone request is
    // cut at the 3 s deadline with 28, so no further request is made and the search ends near 3 s.
    server->SetRoutes(Json::array(
        {{{"match", "geocode/json"}, {"delay", 2}, {"body", kParisReply}},
         {{"match", "timezone/json"}, {"delay", 2}, {"body", R"({"dstOffset":0,"rawOffset":0})"}}}));
    Store(kWebServiceTimeoutValue, "3");
    const WebClock::time_point start = WebClock::now();
    const WebPlaceSearch search = SearchPlaceOnWeb({u"Paris", u"", u"", u""},
                                                   DateTime(1990, 7, 14, 12, 0, 0.0), "G", "T");
    EXPECT_LT(SecondsSince(start), 5.0);
    EXPECT_EQ(Utf8(search.place.city), "Paris");
    EXPECT_NE(Utf8(search.result).find("Correction Zone horaire non trouvée\r\nError has occured: 28"),
              std::string::npos)
        << Utf8(search.result);
    // A time-zone failure leaves the universal fields as they were.
    EXPECT_EQ(search.universalFields, WebPlaceSearch::Universal::Keep);
}

TEST(WebGeocodeAddress, BlankPartsAreLeftOutAndNoBlankFollowsAComma) {
    struct Case {
        WebPlaceTexts place;
        const char* address;
    };
    // Parts that are empty or only blanks are dropped; the rest are joined by commas with no blank
    // after them.
    const Case cases[] = {
        {{u"Paris", u"", u"", u""}, "Paris"},
        {{u"Paris", u"", u"  ", u"France"}, "Paris,France"},
        {{u"Paris", u"Paris", u"Île-de-France", u"France"}, "Paris,Paris,Île-de-France,France"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8(WebGeocodeAddress(c.place)), c.address);
}

TEST_F(WebServiceTest, APlaceFoundGivesItsNamesCoordinatesAndUniversalTime) {
    server->SetRoutes(
        Json::array({{{"match", "geocode/json"}, {"body", kParisReply}},
                     {{"match", "timezone/json"},
                      {"body", R"({"dstOffset":3600,"rawOffset":3600,"timeZoneId":"Europe/Paris",)"
                               R"("timeZoneName":"Central European Summer Time"})"}}}));
    const WebPlaceSearch search = SearchPlaceOnWeb({u"Paris", u"", u"", u"France"},
                                                   DateTime(1990, 7, 14, 12, 0, 0.0), "G", "T");
    // The result text is built from the geocoding names followed by the offsets, the zone id and
    // the zone name of the last time-zone reply.
    EXPECT_EQ(Utf8(search.result),
              "Ok, ville trouvée.Ville: Paris, Département/Contrée: Paris\r\n"
              "Etat/Région: Île-de-France, Pays: France\r\n"
              "Correction Zone Horaire trouvée;\r\n"
              " Décalage été par rapport au fuseau (Hiver + x secondes) x vaut : 3600\r\n"
              " Heure du fuseau (Hiver), GMT + x secondes, x vaut : 3600\r\n"
              "Europe/Paris\r\nCentral European Summer Time\r\n");
    EXPECT_EQ(Utf8(search.place.county), "Paris");
    EXPECT_EQ(Utf8(search.place.state), "Île-de-France");
    // The coordinates come out as texts, formatted like AngleValue::ToText(2).
    EXPECT_EQ(Utf8(search.longitude),
              Utf8(AngleValue(2.3522219, AngleUnit::Degrees, AngleKind::EastWest).ToText(2)));
    EXPECT_EQ(Utf8(search.latitude),
              Utf8(AngleValue(48.856614, AngleUnit::Degrees, AngleKind::NorthSouth).ToText(2)));
    EXPECT_EQ(search.universalFields, WebPlaceSearch::Universal::Set);
    EXPECT_EQ(Utf8(search.universal.ToIsoText()), "1990-07-14 10:00:00.00 GD");
    // One geocoding request, then the two time-zone requests of LookupTimeZone.
    EXPECT_EQ(server->TakeRequests().size(), 3u);  // the place, then the zone twice
}

TEST_F(WebServiceTest, APlaceNotFoundSaysWhyWithinTheResultsRoom) {
    // More than 600 bytes of body exceed the room of the search result.
    const std::string longBody = "{\"error\":\"" + std::string(600, 'x') + "\"}";
    server->SetRoutes(Json::array({{{"match", "Nulle"}, {"status", 404}, {"body", "{}"}},
                                   {{"match", "Longue"}, {"status", 404}, {"body", longBody}},
                                   {{"match", "timezone/json"}, {"body", ""}}}));
    // Without a local date-time no time zone is asked and the universal fields stay.
    WebPlaceSearch search = SearchPlaceOnWeb({u"Nulle", u"", u"", u""}, DateTime(), "G", "T");
    // The status text comes first, then an empty line, then the geocoding reply body.
    EXPECT_EQ(Utf8(search.result),
              "Ville non trouvée.\r\nError has occured: 404\r\n\r\n"
              "Ville non trouvée; Code retour Geocode:\r\n{}\r\n");
    EXPECT_EQ(Utf8(search.place.city), "");
    EXPECT_EQ(Utf8(search.longitude), "");
    EXPECT_EQ(search.universalFields, WebPlaceSearch::Universal::Keep);
    EXPECT_EQ(server->TakeRequests().size(), 1u);

    // With one, the zone cannot be asked without a position.
    search =
        SearchPlaceOnWeb({u"Nulle", u"", u"", u""}, DateTime(1990, 7, 14, 12, 0, 0.0), "G", "T");
    EXPECT_NE(Utf8(search.result)
                  .find("Correction Zone horaire non trouvée\r\nError reading longitude"
                        " Code retour zone horaire : NULL\r\n"),
              std::string::npos)
        << Utf8(search.result);
    EXPECT_EQ(search.universalFields, WebPlaceSearch::Universal::Keep);
    EXPECT_EQ(server->TakeRequests().size(), 1u);

    // A long reply is cut at the room of the result.
    search = SearchPlaceOnWeb({u"Longue", u"", u"", u""}, DateTime(), "G", "T");
    // The result is cut to a length one less than kWebSearchResultUnits.
    EXPECT_EQ(search.result.GetLength(), kWebSearchResultUnits - 1);
    EXPECT_NE(Utf8(search.result).find("Code retour Geocode:\r\n{\"error\":\"xxx"),
              std::string::npos);

    // A time-zone service that answers nothing empties the universal fields.
    server->SetRoutes(Json::array({{{"match", "geocode/json"}, {"body", kParisReply}},
                                   {{"match", "timezone/json"}, {"body", ""}}}));
    search =
        SearchPlaceOnWeb({u"Paris", u"", u"", u""}, DateTime(1990, 7, 14, 12, 0, 0.0), "G", "T");
    EXPECT_EQ(search.universalFields, WebPlaceSearch::Universal::Clear) << Utf8(search.result);
}

}  // namespace
}  // namespace kv
