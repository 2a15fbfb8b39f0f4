// libquiralt.so through its exports, as the main program binds it.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "ephemeris/interface.h"
#include "util/planet_position.h"

namespace kv {
namespace {

using NeededOrWantedFn = bool (*)(const char16_t*, const char16_t*);
using GetTtTdbFn = bool (*)(double, double*, char16_t*, int32_t);

// KV_BIN_DIR comes from the build, so the tests open the built library.
const std::string kModulePath = std::string(KV_BIN_DIR) + "/libquiralt.so";
constexpr double kJd = 2460000.5;
constexpr double kJdEquinox = 2451545.0;

// Opens the library afresh for each test. TearDown frees the engine before dlclose, so a later
// test that never calls Load sees no engine even if the library stays mapped.
class Quiralt : public testing::Test {
protected:
    void SetUp() override {
        handle_ = dlopen(kModulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }
    void TearDown() override {
        if (handle_ == nullptr) return;
        Get<FreeEphemerisFn>("FreeEphemeris")();
        dlclose(handle_);
    }
    template <typename Fn>
    Fn Get(const char* name) {
        // A missing symbol fails the test without stopping it, and the null pointer is still
        // returned.
        Fn fn = reinterpret_cast<Fn>(dlsym(handle_, name));
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }
    // Passes null paths, which the module ignores.
    bool Load() { return Get<LoadEphemerisFn>("LoadEphemeris")(nullptr, nullptr); }
    bool ComputeFilter(const char16_t* filter) {
        return Get<ComputePositionsFilterFn>("computePositionsFilter")(kJd, kJdEquinox, filter);
    }
    // exportName picks between getPosition and getPositionFilter, which share one signature.
    PlanetPosition Position(const char16_t* name, const char* exportName = "getPosition") {
        PlanetPosition p;
        EXPECT_TRUE(Get<GetPositionFn>(exportName)(name, &p));
        return p;
    }

    void* handle_ = nullptr;
};

// Runs nm on the dynamic symbol table and keeps the defined names of type T or W. Each line is
// read as address, type letter, name; %*s skips the address, and names are capped at 399
// characters to fit the buffer.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
    std::set<std::string> symbols;
    const std::string command = std::string(KV_NM_COMMAND) + " -D --defined-only " + path;
    // pclose closes the pipe when the unique_ptr goes out of scope. A failed popen leaves it null,
    // so the loop reads nothing and the set stays empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char line[512];
    while (pipe && std::fgets(line, sizeof line, pipe.get())) {
        char type;
        char name[400];
        if (std::sscanf(line, "%*s %c %399s", &type, name) == 2 && (type == 'T' || type == 'W'))
            symbols.insert(name);
    }
    return symbols;
}

// The dynamic table must hold exactly these 16 functions, no more and no fewer.
TEST_F(Quiralt, ExportsExactlyItsFunctions) {
    const std::set<std::string> expected = {
        "LoadEphemeris", "FreeEphemeris", "getInfos", "getPlanetCount", "getPlanetId",
        "getPlanetName", "NeededOrWanted", "computePositions", "computePositionsFilter",
        "getPosition", "getPositionFilter", "getPlanetHelioEclipticPosition",
        "getPlanetGeoEclipticPosition", "chkfm", "verifyBinaryFile", "getTT_TDB"};
    EXPECT_EQ(DefinedDynamicSymbols(kModulePath), expected);
}

// The data-free exports answer without any loaded engine: getTT_TDB fails and keeps the value,
// while chkfm and verifyBinaryFile succeed.
TEST_F(Quiralt, AnswersOfAModuleWithoutData) {
    double value = 42.0;
    char16_t error[64] = u"x";
    EXPECT_FALSE(Get<GetTtTdbFn>("getTT_TDB")(kJd, &value, error, 64));
    EXPECT_EQ(std::u16string(error), u"TT-TDB  not supported for quiralt");
    EXPECT_EQ(value, 42.0);

    int32_t errors = 5, count = 7;
    double maxDiff = 1.5;
    EXPECT_TRUE(Get<ChkfmFn>("chkfm")(u"/nonexistent", u"/nonexistent", &errors, &maxDiff, &count));
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(maxDiff, 0.0);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(Get<VerifyBinaryFileFn>("verifyBinaryFile")());
}

// Before Load, every query reports absence, and a single-body export fails with the
// computePositions error while leaving its outputs unchanged.
TEST_F(Quiralt, NotLoadedMeansNoBodiesAndNoComputation) {
    char16_t buffer[32];
    EXPECT_FALSE(Get<GetPlanetNameFn>("getPlanetName")(0, buffer, 32));
    EXPECT_EQ(std::u16string(buffer), u"NO PLANET AVAILABLE");
    EXPECT_EQ(Get<GetPlanetCountFn>("getPlanetCount")(), 0);
    EXPECT_EQ(Get<GetPlanetIdFn>("getPlanetId")(u"SUN"), kBodyNotFound);
    EXPECT_FALSE(Get<ComputePositionsFn>("computePositions")(kJd, kJdEquinox));
    double lon = 7.0, lat = 7.0, dist = 7.0;
    char16_t error[64];
    EXPECT_FALSE(Get<GetPlanetHelioEclipticPositionFn>("getPlanetHelioEclipticPosition")(
        kJd, kJdEquinox, u"MARS", &lon, &lat, &dist, error, 64));
    EXPECT_EQ(std::u16string(error), u"Error computePositions for planet MARS");
    EXPECT_EQ(lon, 7.0);
}

TEST_F(Quiralt, NeededOrWantedComparesWholeNames) {
    struct Case {
        const char16_t* needle;
        const char16_t* haystack;
        bool expected;
    };
    // Covers a prefix match ("SUNDAY"), a name that is only part of a longer name, a trailing
    // separator, and null or blank texts on both sides.
    const Case cases[] = {
        {u"MARS", u"SUN;MARS", true},   {u"SUN", u"SUN", true},
        {u"MOON", u"SUN;MOON;", true},  {u"EARTH", u"EARTH_MOON_BARYCENTER;MARS", false},
        {u"SUN", u"SUNDAY", false},     {u"", u"SUN", false},
        {u"   ", u"SUN", false},        {nullptr, u"SUN", false},
        {u"SUN", u"  ", false},         {u"SUN", nullptr, false},
    };
    auto neededOrWanted = Get<NeededOrWantedFn>("NeededOrWanted");
    for (const Case& c : cases)
        EXPECT_EQ(neededOrWanted(c.needle, c.haystack), c.expected)
            << (c.needle ? std::string(c.needle, c.needle + std::char_traits<char16_t>::length(c.needle)) : "null");
}

// After filtering "SUN;MOON", the Moon's geocentric longitude and the Earth's heliocentric
// longitude are defined. Mars keeps its name but has an infinite distance and no retrograde flag.
TEST_F(Quiralt, FilteredComputationsShareTheOneList) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(ComputeFilter(u"SUN;MOON"));
    EXPECT_TRUE(Position(u"MOON", "getPositionFilter").GetGeoLongitude(true).IsDefined());
    EXPECT_TRUE(Position(u"EARTH", "getPositionFilter").GetHelioLongitude(true).IsDefined());
    const PlanetPosition mars = Position(u"MARS");
    EXPECT_EQ(std::u16string(mars.NameData()), u"MARS");
    EXPECT_TRUE(std::isinf(mars.GetHelioDistance().GetValue()));
    EXPECT_FALSE(mars.IsRetrograde());

    // A second filtered computation with only "MOON" leaves the Sun's geocentric and the Earth's
    // heliocentric longitudes undefined, so earlier results do not carry over.
    ASSERT_TRUE(ComputeFilter(u"MOON"));
    const PlanetPosition sun = Position(u"SUN");
    EXPECT_FALSE(sun.GetGeoLongitude(true).IsDefined());
    EXPECT_FALSE(Position(u"EARTH").GetHelioLongitude(true).IsDefined());
}

// Reloading after a computation leaves 13 bodies and a Moon record equal to a default
// PlanetPosition.
TEST_F(Quiralt, SecondLoadStartsAFreshState) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Get<ComputePositionsFn>("computePositions")(kJd, kJdEquinox));
    ASSERT_TRUE(Load());
    EXPECT_EQ(Get<GetPlanetCountFn>("getPlanetCount")(), 13);
    EXPECT_TRUE(Position(u"MOON") == PlanetPosition());
}

// The single-body results must match the record of a full computation at the same instant:
// referred values when the equinox differs from the date, values of date when it is the date.
TEST_F(Quiralt, SingleBodyExportsReadTheFilteredComputation) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Get<ComputePositionsFn>("computePositions")(kJd, kJdEquinox));
    const PlanetPosition mars = Position(u"MARS");
    double lon, lat, dist;
    uint8_t retro = 9;
    char16_t error[64];
    auto geo = Get<GetPlanetGeoEclipticPositionFn>("getPlanetGeoEclipticPosition");
    ASSERT_TRUE(geo(kJd, kJdEquinox, u"MARS", &lon, &lat, &dist, &retro, error, 64));
    EXPECT_EQ(lon, mars.GetGeoLongitude(false).GetRadians());
    EXPECT_EQ(lat, mars.GetGeoLatitude(false).GetRadians());
    EXPECT_EQ(dist, mars.GetGeoDistance().GetValue());
    EXPECT_EQ(retro, mars.IsRetrograde() ? 1 : 0);
    ASSERT_TRUE(geo(kJd, kJd, u"MARS", &lon, &lat, &dist, &retro, error, 64));
    EXPECT_EQ(lon, mars.GetGeoLongitude(true).GetRadians());

    auto helio = Get<GetPlanetHelioEclipticPositionFn>("getPlanetHelioEclipticPosition");
    // The Sun's heliocentric values come back as infinities while the call still succeeds.
    ASSERT_TRUE(helio(kJd, kJd, u"SUN", &lon, &lat, &dist, error, 64));
    EXPECT_TRUE(std::isinf(lon) && std::isinf(lat) && std::isinf(dist));
    ASSERT_TRUE(helio(kJd, kJd, u"EARTH", &lon, &lat, &dist, error, 64));
    EXPECT_NEAR(dist, 1.0, 0.02);
    lon = 7.0;
    // An unknown name fails after its computation and leaves lon untouched.
    EXPECT_FALSE(helio(kJd, kJd, u"PLUTON", &lon, &lat, &dist, error, 64));
    EXPECT_EQ(std::u16string(error), u"Error getPosition for planet PLUTON");
    EXPECT_EQ(lon, 7.0);
}

TEST_F(Quiralt, NamesAndIndexes) {
    ASSERT_TRUE(Load());
    char16_t buffer[32];
    auto name = Get<GetPlanetNameFn>("getPlanetName");
    // Index 13, one past the last, and -1 both give "NOT FOUND".
    for (int32_t index : {13, -1}) {
        EXPECT_FALSE(name(index, buffer, 32));
        EXPECT_EQ(std::u16string(buffer), u"NOT FOUND");
    }
    EXPECT_TRUE(name(12, buffer, 32));
    EXPECT_EQ(std::u16string(buffer), u"EARTH");
    // Names are matched case-sensitively, so "sun" is not found.
    EXPECT_EQ(Get<GetPlanetIdFn>("getPlanetId")(u"sun"), kBodyNotFound);
    EXPECT_EQ(Get<GetPlanetIdFn>("getPlanetId")(u"KETHU"), 11);
}

}  // namespace
}  // namespace kv
