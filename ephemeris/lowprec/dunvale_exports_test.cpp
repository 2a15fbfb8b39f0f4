// The low-precision module as the main program sees it: loaded with dlopen from the
// program folder, used through its exports only.

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ephemeris/interface.h"
#include "ephemeris/lowprec/dunvale_exports.h"
#include "util/guarded_math.h"
#include "util/planet_position.h"

namespace kv {
namespace {

// KV_BIN_DIR comes from the build; the module is opened from there, as the main program would.
const std::string kModulePath = std::string(KV_BIN_DIR) + "/libdunvale.so";
constexpr double kJd = 2460000.5;
constexpr double kBeforePluto = 2300000.5;  // 1585: in the series' range, not Pluto's
// Below kFirstJd, 2086534.92, so outside the series' range for every body.
constexpr double kTooEarly = 2000000.5;

using LHelioFn = decltype(&LHelioPositionPlanet);
using RangeFn = decltype(&jj_ok_global);
using NoArgFn = decltype(&getPlanetPosition);

// Each test opens the module afresh and loads the ephemeris, then frees and closes it, so no state
// leaks between tests.
class Dunvale : public testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves every symbol at load, so a missing dependency fails here; RTLD_LOCAL
        // keeps the module's symbols out of the global namespace, reachable only through dlsym.
        handle_ = dlopen(kModulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        ASSERT_TRUE(Fn<LoadEphemerisFn>("LoadEphemeris")(nullptr, nullptr));
    }
    void TearDown() override {
        // An ASSERT in SetUp may stop before dlopen succeeds; there is then nothing to free or
        // close.
        if (handle_ == nullptr) return;
        Fn<FreeEphemerisFn>("FreeEphemeris")();
        dlclose(handle_);
    }
    template <typename F>
    F Fn(const char* name) {
        auto fn = reinterpret_cast<F>(dlsym(handle_, name));
        // EXPECT rather than ASSERT, since ASSERT_* cannot be used in a function returning a
        // value; the missing name is reported.
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }
    PlanetPosition Full(const char16_t* name) {
        PlanetPosition p;
        EXPECT_TRUE(Fn<GetPositionFn>("getPosition")(name, &p));
        return p;
    }
    // expected = false checks that a name is absent from the filtered list.
    PlanetPosition Filtered(const char16_t* name, bool expected = true) {
        PlanetPosition p;
        EXPECT_EQ(Fn<GetPositionFilterFn>("getPositionFilter")(name, &p), expected);
        return p;
    }
    bool Compute(double jd, double jdEquinox) {
        return Fn<ComputePositionsFn>("computePositions")(jd, jdEquinox);
    }
    bool ComputeFilter(double jd, double jdEquinox, const char16_t* filter) {
        return Fn<ComputePositionsFilterFn>("computePositionsFilter")(jd, jdEquinox, filter);
    }

    void* handle_ = nullptr;
};

TEST(DunvaleExports, ExactlyTheModulesFunctions) {
    // KV_NM_COMMAND comes from the build; -D --defined-only lists the dynamic symbols the module
    // itself defines.
    const std::string command = std::string(KV_NM_COMMAND) + " -D --defined-only " + kModulePath;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> symbols;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::istringstream words(line);
        std::string address, type, name;
        // Lines are "address type name"; any line with fewer words adds nothing.
        if (words >> address >> type >> name) symbols.insert(name);
    }
    const std::set<std::string> expected = {
        "LoadEphemeris", "FreeEphemeris", "getInfos", "getPlanetCount", "getPlanetId",
        "getPlanetName", "computePositions", "computePositionsFilter", "getPosition",
        "getPositionFilter", "getPlanetGeoEclipticPosition", "getPlanetHelioEclipticPosition",
        "verifyBinaryFile", "chkfm", "getPlanetPosition", "LHelioPositionPlanet",
        "jj_ok_global", "jj_ok_pluto"};
    // Exact equality: an extra export fails as surely as a missing one.
    EXPECT_EQ(symbols, expected);
}

TEST_F(Dunvale, RangeTestsAndFixedAnswers) {
    auto global = Fn<RangeFn>("jj_ok_global");
    auto pluto = Fn<RangeFn>("jj_ok_pluto");
    // The bounds are inclusive; 0.01 day beyond either end is rejected.
    for (double jd : {2086534.92, 2817034.92}) EXPECT_TRUE(global(&jd));
    for (double jd : {2086534.91, 2817034.93}) EXPECT_FALSE(global(&jd));
    for (double jd : {2305684.92, 2597884.92}) EXPECT_TRUE(pluto(&jd));
    for (double jd : {2305684.91, 2597884.93}) EXPECT_FALSE(pluto(&jd));
    EXPECT_FALSE(Fn<NoArgFn>("getPlanetPosition")());
    EXPECT_TRUE(Fn<VerifyBinaryFileFn>("verifyBinaryFile")());
    // Outputs start at 7 so the test proves chkfm writes each of them.
    int32_t errors = 7, count = 7;
    double maxDiff = 7;
    EXPECT_TRUE(Fn<ChkfmFn>("chkfm")(u"a", u"b", &errors, &maxDiff, &count));
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(maxDiff, 0.0);
    EXPECT_EQ(count, 0);
    // The buffer starts non-empty to show getInfos writes an empty string into it.
    char16_t a[4] = u"xyz";
    EXPECT_TRUE(Fn<GetInfosFn>("getInfos")(a, 4, nullptr, 0, nullptr, 0));
    EXPECT_EQ(a[0], u'\0');
}

TEST_F(Dunvale, PlutoOutsideItsRange) {
    auto helio = Fn<LHelioFn>("LHelioPositionPlanet");
    double v[6] = {0, 0, 0, 0, 0, 0};
    // Body 9 before kPlutoFirstJd fails, and every output is set to kUndefined, replacing the
    // zeros.
    EXPECT_FALSE(helio(9, kBeforePluto, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]));
    for (double x : v) EXPECT_EQ(x, kUndefined);
    // Body 8 is a planet without a range of its own, so it succeeds at the same date.
    EXPECT_TRUE(helio(8, kBeforePluto, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]));
    // These numbers are outside 2..9 and are not 12, so HelioPositionOf rejects them.
    for (int body : {0, 1, 10, 11, 13, -1})
        EXPECT_FALSE(helio(body, kJd, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5])) << body;
    // Body 12 is the Earth; its series has no latitude terms, so the latitude is exactly 0.
    EXPECT_TRUE(helio(12, kJd, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]));
    EXPECT_EQ(v[1], 0.0);

    // A full computation first at a date where Pluto is known, then at one where it is
    // not: Pluto's record must then be undefined, carrying nothing of its own earlier
    // values nor of the body computed before it.
    ASSERT_TRUE(Compute(kJd, kJd));
    ASSERT_TRUE(Full(u"PLUTO").GetHelioLongitude(true).IsDefined());
    // Only the date moves; the equinox stays at kJd.
    ASSERT_TRUE(Compute(kBeforePluto, kJd));
    const PlanetPosition p = Full(u"PLUTO");
    EXPECT_EQ(std::u16string(p.NameData()), u"PLUTO");
    PlanetPosition fresh;
    fresh.SetName(u"PLUTO");
    // Equal to a fresh record with only the name set, because ComputeAll starts every body from
    // FreshRecord.
    EXPECT_EQ(p, fresh);
    // Other planets are still computed at that date.
    EXPECT_TRUE(Full(u"NEPTUNE").GetGeoLongitude(false).IsDefined());
}

TEST_F(Dunvale, OutOfRangeDateStillComputesTheMoonAndNodes) {
    ASSERT_TRUE(Compute(kTooEarly, kTooEarly));
    // The Earth is out of range too, so the planets and the Sun have no geocentric values.
    EXPECT_EQ(Full(u"MARS").GetHelioDistance().GetValue(), kUndefined);
    EXPECT_TRUE(Full(u"MARS").GetGeoLongitude(true).IsUndefined());
    EXPECT_TRUE(Full(u"SUN").GetGeoLongitude(true).IsUndefined());
    EXPECT_TRUE(Full(u"SUN").GetGeoLongitude(false).IsUndefined());
    // The Moon and the nodes are computed without any range check.
    EXPECT_TRUE(Full(u"MOON").GetGeoLongitude(true).IsDefined());
    EXPECT_TRUE(Full(u"RAHU").GetGeoLongitude(true).IsDefined());

    double lon, lat, dist;
    uint8_t retro = 0;
    char16_t error[64];
    // The export rejects an out-of-range date even for the Moon, unlike the full computation
    // above.
    EXPECT_FALSE(Fn<GetPlanetGeoEclipticPositionFn>("getPlanetGeoEclipticPosition")(
        kTooEarly, kTooEarly, u"MOON", &lon, &lat, &dist, &retro, error, 64));
    EXPECT_EQ(std::u16string(error), u"Error julian day out of range");
    // 255 is what the export writes to the retrograde flag on failure.
    EXPECT_EQ(retro, 255);
    EXPECT_EQ(lon, kUndefined);
}

TEST_F(Dunvale, UndefinedInstantLeavesEveryRecordUndefined) {
    // The records all come back equal to fresh ones holding only their names.
    ASSERT_TRUE(Compute(kUndefined, kJd));
    for (const char16_t* name : {u"SUN", u"MOON", u"MARS", u"RAHU", u"EARTH"}) {
        PlanetPosition fresh;
        fresh.SetName(name);
        EXPECT_EQ(Full(name), fresh);
    }
    // The filtered computation likewise leaves the requested bodies undefined.
    ASSERT_TRUE(ComputeFilter(kUndefined, kJd, u"SUN;MOON"));
    EXPECT_TRUE(Filtered(u"MOON").GetGeoLongitude(true).IsUndefined());
}

TEST_F(Dunvale, HelioExportErrorsAndValues) {
    auto helio = Fn<GetPlanetHelioEclipticPositionFn>("getPlanetHelioEclipticPosition");
    double lon, lat, dist;
    char16_t error[80];
    struct Case {
        double jd;
        const char16_t* name;
        const char16_t* text;
    };
    for (const Case& c : {Case{kTooEarly, u"MARS", u"Error julian day out of range"},
                          Case{kJd, u"Mars", u"Unknown planet"},
                          Case{kJd, u"SUN", u"Helio ecliptic longitude of SUN is meaningless"},
                          Case{kJd, u"KETHU", u"Helio ecliptic longitude of KETHU is meaningless"},
                          Case{kBeforePluto, u"PLUTO", u"Helio ecliptic longitude Error for PLUTO"}}) {
        // jd and jdEquinox are passed equal, so the expected texts come from the checks, not from
        // precession.
        EXPECT_FALSE(helio(c.jd, c.jd, c.name, &lon, &lat, &dist, error, 80));
        EXPECT_EQ(std::u16string(error), c.text);
        EXPECT_EQ(lon, kUndefined);
        EXPECT_EQ(dist, kUndefined);
    }
    // Error texts are cut to the buffer.
    EXPECT_FALSE(helio(kJd, kJd, u"Mars", &lon, &lat, &dist, error, 5));
    EXPECT_EQ(std::u16string(error), u"Unkn");

    // Equal days: the values of date, exactly the module's heliocentric series.
    double v[6];
    // Body 4 here is the body the export calls MARS.
    ASSERT_TRUE(Fn<LHelioFn>("LHelioPositionPlanet")(4, kJd, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]));
    ASSERT_TRUE(helio(kJd, kJd, u"MARS", &lon, &lat, &dist, error, 80));
    EXPECT_EQ(error[0], u'\0');
    // Exact equality: with equal days no precession is applied to these values.
    EXPECT_EQ(lon, v[0]);
    EXPECT_EQ(lat, v[1]);
    EXPECT_EQ(dist, v[2]);
    // Other equinox: the referred values of a full computation.
    ASSERT_TRUE(Compute(kJd, 2451545.0));
    ASSERT_TRUE(helio(kJd, 2451545.0, u"MARS", &lon, &lat, &dist, error, 80));
    // The false flag selects the values referred to the equinox.
    EXPECT_NEAR(lon, Full(u"MARS").GetHelioLongitude(false).GetRadians(), 1e-12);
    EXPECT_NEAR(lat, Full(u"MARS").GetHelioLatitude(false).GetRadians(), 1e-12);
}

TEST_F(Dunvale, GeoExportMatchesTheFullComputation) {
    auto geo = Fn<GetPlanetGeoEclipticPositionFn>("getPlanetGeoEclipticPosition");
    ASSERT_TRUE(Compute(kJd, 2451545.0));
    double lon, lat, dist;
    uint8_t retro;
    char16_t error[80];
    // Bodies from every branch of the geocentric computation: the Sun, the Moon, planets and both
    // nodes.
    for (const char16_t* name : {u"SUN", u"MOON", u"MERCURY", u"SATURN", u"PLUTO", u"RAHU", u"KETHU"}) {
        SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
        ASSERT_TRUE(geo(kJd, 2451545.0, name, &lon, &lat, &dist, &retro, error, 80));
        const PlanetPosition p = Full(name);
        EXPECT_NEAR(lon, p.GetGeoLongitude(false).GetRadians(), 1e-12);
        EXPECT_NEAR(lat, p.GetGeoLatitude(false).GetRadians(), 1e-12);
        EXPECT_NEAR(dist, p.GetGeoDistance().GetValue(), 1e-12);
        EXPECT_EQ(retro, p.IsRetrograde() ? 1 : 0);
    }
    // The Earth has no geocentric values, so the export fails with a text and the 255 flag.
    EXPECT_FALSE(geo(kJd, kJd, u"EARTH", &lon, &lat, &dist, &retro, error, 80));
    EXPECT_EQ(std::u16string(error), u"Geo ecliptic longitude of EARTH meaningless");
    EXPECT_EQ(retro, 255);
    // An unknown name fails without a text, as the heliocentric series gives none.
    EXPECT_FALSE(geo(kJd, kJd, u"VULCAN", &lon, &lat, &dist, &retro, error, 80));
    // An empty text still comes with the failure.
    EXPECT_EQ(error[0], u'\0');
}

TEST_F(Dunvale, RetrogradeFlagsFollowTheGeocentricMotion) {
    // Mars at its opposition of 8 December 2022 moves backwards; the nodes always do.
    ASSERT_TRUE(Compute(2459921.5, 2459921.5));
    // At this date Mars moves backwards; both nodes always do, and the Sun and Moon never do here.
    EXPECT_TRUE(Full(u"MARS").IsRetrograde());
    EXPECT_TRUE(Full(u"RAHU").IsRetrograde());
    EXPECT_TRUE(Full(u"KETHU").IsRetrograde());
    EXPECT_FALSE(Full(u"SUN").IsRetrograde());
    EXPECT_FALSE(Full(u"MOON").IsRetrograde());
    // Mars near conjunction (October 2021) moves forwards.
    ASSERT_TRUE(Compute(2459504.5, 2459504.5));
    // At this second date Mars moves forwards.
    EXPECT_FALSE(Full(u"MARS").IsRetrograde());
}

TEST_F(Dunvale, FilteredListIsSeparateFromTheFullOne) {
    ASSERT_TRUE(Compute(kJd, kJd));
    const PlanetPosition mars = Full(u"MARS");
    // A different date from the full computation, so a changed full list would show.
    ASSERT_TRUE(ComputeFilter(kJd + 100.0, kJd, u"SUN"));
    EXPECT_TRUE(Filtered(u"SUN").GetGeoLongitude(true).IsDefined());
    // The test expects EARTH in the filtered list although the filter names only SUN.
    EXPECT_TRUE(Filtered(u"EARTH").GetHelioLongitude(true).IsDefined());
    Filtered(u"MOON", false);
    // The full list is the one of the last full computation.
    EXPECT_EQ(Full(u"MARS"), mars);

    // Empty entries and an unknown name are skipped, leaving MARS only.
    ASSERT_TRUE(ComputeFilter(kJd, kJd, u"MARS;;BOGUS;"));
    // At the same instant and equinox the filtered value equals the full list's exactly.
    EXPECT_EQ(Filtered(u"MARS").GetGeoLongitude(true).GetRadians(),
              mars.GetGeoLongitude(true).GetRadians());
    Filtered(u"BOGUS", false);
    Filtered(u"", false);
    // An absent body comes back as a fresh record.
    PlanetPosition record;
    // A record filled with values and a name, to show the failed lookup resets all of it.
    record.SetGeoLongitude(1.0, true);
    record.SetGeoDistance(2.0);
    record.SetName(u"OLD");
    EXPECT_FALSE(Fn<GetPositionFilterFn>("getPositionFilter")(u"SUN", &record));
    // Reset to a default record, without even the name.
    EXPECT_EQ(record, PlanetPosition());
}

TEST_F(Dunvale, WorksAgainAfterFreeAndReload) {
    ASSERT_TRUE(Compute(kJd, kJd));
    Fn<FreeEphemerisFn>("FreeEphemeris")();
    PlanetPosition p;
    // After FreeEphemeris both lists are gone, so lookups and computations fail.
    EXPECT_FALSE(Fn<GetPositionFn>("getPosition")(u"SUN", &p));
    EXPECT_FALSE(Fn<GetPositionFilterFn>("getPositionFilter")(u"SUN", &p));
    EXPECT_FALSE(Compute(kJd, kJd));
    // The path arguments play no part; the reload succeeds with any text.
    ASSERT_TRUE(Fn<LoadEphemerisFn>("LoadEphemeris")(u"ignored", u"ignored"));
    ASSERT_TRUE(Fn<GetPositionFn>("getPosition")(u"SUN", &p));
    // Before any computation the reloaded records equal default ones.
    EXPECT_EQ(p, PlanetPosition());
    ASSERT_TRUE(Compute(kJd, kJd));
    EXPECT_TRUE(Full(u"SUN").GetGeoLongitude(true).IsDefined());
}

}  // namespace
}  // namespace kv
