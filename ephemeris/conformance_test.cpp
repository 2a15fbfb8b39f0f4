// The module contract, checked against every module built into the program folder.
// Each module is loaded with dlopen by absolute path, as the main program does; a
// module whose shared library is absent is skipped. A new module adds one line to
// kModules.

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "ephemeris/interface.h"
#include "util/guarded_math.h"
#include "util/planet_position.h"

namespace kv {
namespace {

using IndexTable = std::map<std::u16string, int32_t>;

// Expected index of each body in a module's own order, used by both modules that share it.
const IndexTable kCommonIndexes = {
    {u"SUN", 0},     {u"MOON", 1},    {u"MERCURY", 2}, {u"VENUS", 3},   {u"MARS", 4},
    {u"JUPITER", 5}, {u"SATURN", 6},  {u"URANUS", 7},  {u"NEPTUNE", 8}, {u"PLUTO", 9},
    {u"RAHU", 10},   {u"KETHU", 11},  {u"EARTH", 12},
};

// strelon's own order, where MERCURY is 0 and SUN is 10, so the tests always look indexes up
// through the traits.
const IndexTable kJplIndexes = {
    {u"SUN", 10},    {u"MOON", 9},    {u"MERCURY", 0}, {u"VENUS", 1},   {u"MARS", 3},
    {u"JUPITER", 4}, {u"SATURN", 5},  {u"URANUS", 6},  {u"NEPTUNE", 7}, {u"PLUTO", 8},
    {u"RAHU", 16},   {u"KETHU", 17},  {u"EARTH", 2},
};

// One row of expectations per module, held in kModules and passed to each test as its parameter.
struct ModuleTraits {
    const char* file;
    int32_t bodyCount;
    const IndexTable* indexes;
    // What the module answers before LoadEphemeris.
    int32_t countBeforeLoad;
    // Whether getPlanetId resolves names before LoadEphemeris; if not, it must answer
    // kBodyNotFound.
    bool namesBeforeLoad;
    // Text expected in the buffer when getPlanetName fails before loading.
    const char16_t* nameErrorBeforeLoad;
    // Expected result of computePositionsFilter before loading.
    bool filterBeforeLoad;
    // Data file for LoadEphemeris, relative to the source tree; null for none.
    const char* dataFile;
};

// Lets gtest print a parameter as its library name.
void PrintTo(const ModuleTraits& traits, std::ostream* os) { *os << traits.file; }

// Each row gives the file, body count, index table, the three before-load answers, and a data file
// that only strelon needs.
const ModuleTraits kModules[] = {
    {"libdunvale.so", 13, &kCommonIndexes, 13, true, u"NOT FOUND", true, nullptr},
    {"libquiralt.so", 13, &kCommonIndexes, 0, false, u"NO PLANET AVAILABLE", false, nullptr},
    {"libstrelon.so", 18, &kJplIndexes, 0, false, u"NOT FOUND", false,
     "ephemeris/jpl/testdata/jpleph2000-2040.405"},
};

// The twelve bodies a chart computation reads.
const char16_t* const kChartBodies[] = {u"SUN",    u"MOON",   u"MERCURY", u"VENUS",
                                        u"MARS",   u"JUPITER", u"SATURN", u"RAHU",
                                        u"KETHU",  u"URANUS", u"NEPTUNE", u"PLUTO"};
// The bodies expected to have heliocentric values.
const char16_t* const kPlanets[] = {u"MERCURY", u"VENUS",  u"MARS",    u"JUPITER",
                                    u"SATURN",  u"URANUS", u"NEPTUNE", u"PLUTO"};

// Inside every module's range, the JPL test file's (2000-2040) included.
constexpr double kJd = 2455197.5;
constexpr double kJdEquinox = 2433282.5;

class ModuleHandle {
public:
    // RTLD_NOW resolves every symbol at load, so unresolved dependencies fail here instead of at a
    // later call. RTLD_LOCAL keeps one module's exports from binding another's. On failure the
    // handle is null.
    explicit ModuleHandle(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~ModuleHandle() {
        // Only a handle that was opened is closed; copying is deleted so it is closed once.
        if (handle_ != nullptr) dlclose(handle_);
    }
    ModuleHandle(const ModuleHandle&) = delete;
    ModuleHandle& operator=(const ModuleHandle&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }
    template <typename Fn>
    Fn Get(const char* name) const {
        // Null when the library has no export of that name.
        return reinterpret_cast<Fn>(dlsym(handle_, name));
    }

private:
    void* handle_;
};

class ModuleConformance : public testing::TestWithParam<ModuleTraits> {
protected:
    // The test is skipped when the library is not built, or when its data file is absent.
    // Otherwise the library is opened and every export is looked up.
    void SetUp() override {
        const std::filesystem::path path = std::filesystem::path(KV_BIN_DIR) / GetParam().file;
        if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not built";
        if (GetParam().dataFile != nullptr) {
            const auto data = std::filesystem::path(KV_SOURCE_DIR) / GetParam().dataFile;
            if (!std::filesystem::exists(data)) GTEST_SKIP() << "no " << data;
            // Stays empty for modules without a data file, which makes Load pass null.
            dataPath_ = data.u16string();
        }
        module_ = std::make_unique<ModuleHandle>(path.string());
        // dlerror gives the loader's reason for the failure.
        ASSERT_TRUE(module_->IsLoaded()) << dlerror();
        load_ = Bind<LoadEphemerisFn>("LoadEphemeris");
        free_ = Bind<FreeEphemerisFn>("FreeEphemeris");
        infos_ = Bind<GetInfosFn>("getInfos");
        count_ = Bind<GetPlanetCountFn>("getPlanetCount");
        id_ = Bind<GetPlanetIdFn>("getPlanetId");
        name_ = Bind<GetPlanetNameFn>("getPlanetName");
        compute_ = Bind<ComputePositionsFn>("computePositions");
        computeFilter_ = Bind<ComputePositionsFilterFn>("computePositionsFilter");
        get_ = Bind<GetPositionFn>("getPosition");
        getFilter_ = Bind<GetPositionFilterFn>("getPositionFilter");
        // These exports are only checked for presence; no test calls them.
        Bind<GetPlanetGeoEclipticPositionFn>("getPlanetGeoEclipticPosition");
        Bind<GetPlanetHelioEclipticPositionFn>("getPlanetHelioEclipticPosition");
        Bind<VerifyBinaryFileFn>("verifyBinaryFile");
        Bind<ChkfmFn>("chkfm");
    }

    void TearDown() override {
        // free_ is null when SetUp skipped before binding. FreeEphemeris runs before the library
        // is unmapped by module_.reset.
        if (free_ != nullptr) free_();
        module_.reset();
    }

    template <typename Fn>
    Fn Bind(const char* name) {
        Fn fn = module_->Get<Fn>(name);
        // EXPECT rather than ASSERT, so every missing export is reported in the same run.
        EXPECT_NE(fn, nullptr) << "missing export " << name;
        return fn;
    }

    bool Load() {
        // An empty data path becomes a null first argument; the second argument is always null.
        return load_(dataPath_.empty() ? nullptr : dataPath_.c_str(), nullptr);
    }

    PlanetPosition Full(const char16_t* body) {
        PlanetPosition record;
        // Expects success and labels a failure with the body's name.
        EXPECT_TRUE(get_(body, &record)) << std::string(body, body + std::char_traits<char16_t>::length(body));
        return record;
    }

    std::unique_ptr<ModuleHandle> module_;
    std::u16string dataPath_;
    LoadEphemerisFn load_ = nullptr;
    FreeEphemerisFn free_ = nullptr;
    GetInfosFn infos_ = nullptr;
    GetPlanetCountFn count_ = nullptr;
    GetPlanetIdFn id_ = nullptr;
    GetPlanetNameFn name_ = nullptr;
    ComputePositionsFn compute_ = nullptr;
    ComputePositionsFilterFn computeFilter_ = nullptr;
    GetPositionFn get_ = nullptr;
    GetPositionFilterFn getFilter_ = nullptr;
};

// Each UTF-16 unit is cast to a char; the body names used here are ASCII and read back unchanged.
std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

bool IsLongitude(const AngleValue& value) {
    // The interface's longitude range: defined and in [0, 2 pi).
    return value.IsDefined() && value.GetRadians() >= 0.0 && value.GetRadians() < kTwoPi;
}

// Runs with no LoadEphemeris call, checking each export's answer against the traits.
TEST_P(ModuleConformance, AnswersBeforeLoading) {
    const ModuleTraits& traits = GetParam();
    EXPECT_EQ(count_(), traits.countBeforeLoad);
    EXPECT_EQ(id_(u"MARS"), traits.namesBeforeLoad ? traits.indexes->at(u"MARS") : kBodyNotFound);
    char16_t buffer[32];
    // Index 99 is outside every module's list (at most 18 bodies), so the call must fail.
    EXPECT_FALSE(name_(99, buffer, 32));
    // The failed call must still write its error text, since the buffer is read back here.
    EXPECT_EQ(std::u16string(buffer), traits.nameErrorBeforeLoad);
    EXPECT_FALSE(compute_(kJd, kJd));
    PlanetPosition record;
    record.SetName(u"UNCHANGED");
    const PlanetPosition before = record;
    EXPECT_FALSE(get_(u"SUN", &record));
    // A failed getPosition must leave the caller's record exactly as it was.
    EXPECT_EQ(record, before);
    EXPECT_FALSE(getFilter_(u"SUN", &record));
    EXPECT_EQ(computeFilter_(kJd, kJd, u"SUN"), traits.filterBeforeLoad);
}

TEST_P(ModuleConformance, BodyNamesAndIndexes) {
    const ModuleTraits& traits = GetParam();
    ASSERT_TRUE(Load());
    EXPECT_EQ(count_(), traits.bodyCount);
    char16_t buffer[50];
    // Each body makes a round trip: name to index to the same name.
    for (const auto& [name, index] : *traits.indexes) {
        EXPECT_EQ(id_(name.c_str()), index) << Narrow(name);
        ASSERT_TRUE(name_(index, buffer, 50)) << index;
        EXPECT_EQ(std::u16string(buffer), name);
    }
    // Names match exactly: wrong case, a trailing space, an empty name or a ";" list are all
    // unknown.
    for (const char16_t* bad : {u"sun", u"Sun", u"SUN ", u"", u"EARTH;MARS"})
        EXPECT_EQ(id_(bad), kBodyNotFound) << Narrow(bad);
    // The unknown-name answer is this exact constant, the value of kBodyNotFound.
    EXPECT_EQ(id_(u"sun"), static_cast<int32_t>(0x80000002u));
    // Both values lie just outside the valid range 0 to bodyCount - 1.
    for (int32_t bad : {-1, traits.bodyCount}) {
        EXPECT_FALSE(name_(bad, buffer, 50));
        EXPECT_EQ(std::u16string(buffer), u"NOT FOUND");
    }
    // Names are cut to the caller's capacity and terminated.
    char16_t small[4] = {u'x', u'x', u'x', u'x'};
    // Capacity 3 holds two units and the terminator; small[3] keeping its 'x' shows nothing is
    // written past the capacity.
    ASSERT_TRUE(name_(traits.indexes->at(u"MERCURY"), small, 3));
    EXPECT_EQ(std::u16string(small), u"ME");
    EXPECT_EQ(small[3], u'x');
}

TEST_P(ModuleConformance, GetInfosRespectsCapacities) {
    ASSERT_TRUE(Load());
    // With capacity 0 nothing is written, not even a terminator. Null buffers are allowed whatever
    // capacity comes with them.
    char16_t a[4] = {u'x', 0}, b[4] = {u'x', 0}, c[4] = {u'x', 0};
    EXPECT_TRUE(infos_(a, 0, b, 0, c, 0));
    EXPECT_EQ(a[0], u'x');
    EXPECT_EQ(b[0], u'x');
    EXPECT_EQ(c[0], u'x');
    EXPECT_TRUE(infos_(nullptr, 10, nullptr, 10, nullptr, 10));
}

TEST_P(ModuleConformance, FullComputationFillsTheListedFields) {
    ASSERT_TRUE(Load());
    // Before any computation a record is fresh: nothing defined.
    PlanetPosition record;
    // Some modules may fail this lookup before any computation; the record is checked only when
    // the call succeeds.
    if (get_(u"MOON", &record)) {
        EXPECT_TRUE(record.GetGeoLongitude(true).IsUndefined());
    }

    ASSERT_TRUE(compute_(kJd, kJdEquinox));
    for (const char16_t* body : kChartBodies) {
        const PlanetPosition p = Full(body);
        SCOPED_TRACE(Narrow(body));
        EXPECT_EQ(std::u16string(p.NameData()), body);
        EXPECT_TRUE(IsLongitude(p.GetGeoLongitude(true)));
        EXPECT_TRUE(IsLongitude(p.GetGeoLongitude(false)));
        EXPECT_TRUE(p.GetGeoLatitude(true).IsDefined());
        EXPECT_TRUE(p.GetGeoLatitude(false).IsDefined());
        EXPECT_GT(p.GetGeoDistance().GetValue(), 0.0);
        EXPECT_TRUE(std::isfinite(p.GetGeoDistance().GetValue()));
    }
    for (const char16_t* body : kPlanets) {
        const PlanetPosition p = Full(body);
        SCOPED_TRACE(Narrow(body));
        EXPECT_TRUE(IsLongitude(p.GetHelioLongitude(true)));
        EXPECT_TRUE(IsLongitude(p.GetHelioLongitude(false)));
        EXPECT_TRUE(p.GetHelioLatitude(false).IsDefined());
        EXPECT_TRUE(p.GetHelioLongitudeRate(true).IsDefined());
        EXPECT_TRUE(p.GetHelioLatitudeRate(true).IsDefined());
        EXPECT_TRUE(std::isfinite(p.GetHelioDistanceRate().GetValue()));
        EXPECT_GT(p.GetHelioDistance().GetValue(), 0.0);
        // The flag is a one-byte boolean, so it must read as 0 or 1.
        EXPECT_LE(static_cast<int>(p.IsRetrograde()), 1);
    }
    // Bodies without heliocentric values read plus infinity there, whatever body was
    // computed before them.
    for (const char16_t* body : {u"SUN", u"MOON", u"RAHU", u"KETHU"}) {
        const PlanetPosition p = Full(body);
        SCOPED_TRACE(Narrow(body));
        EXPECT_TRUE(p.GetHelioLongitude(true).IsUndefined());
        EXPECT_TRUE(p.GetHelioLongitude(false).IsUndefined());
        EXPECT_TRUE(p.GetHelioLatitude(true).IsUndefined());
        EXPECT_TRUE(p.GetHelioLongitudeRate(true).IsUndefined());
        // kUndefined is the plus infinity that marks uncomputed values.
        EXPECT_EQ(p.GetHelioDistance().GetValue(), kUndefined);
        EXPECT_EQ(p.GetHelioDistanceRate().GetValue(), kUndefined);
    }
    // Earth has no geocentric longitude. The Sun's geocentric longitude is its heliocentric one
    // plus pi, and both share one distance.
    const PlanetPosition earth = Full(u"EARTH");
    EXPECT_TRUE(earth.GetGeoLongitude(true).IsUndefined());
    EXPECT_FALSE(earth.IsRetrograde());
    const PlanetPosition sun = Full(u"SUN");
    EXPECT_NEAR(sun.GetGeoLongitude(true).GetRadians(),
                Mod2Pi(earth.GetHelioLongitude(true).GetRadians() + kPi), 1e-12);
    EXPECT_DOUBLE_EQ(sun.GetGeoDistance().GetValue(), earth.GetHelioDistance().GetValue());
    const PlanetPosition rahu = Full(u"RAHU");
    const PlanetPosition kethu = Full(u"KETHU");
    // Rahu's distance is fixed at 1, and Kethu stands exactly opposite Rahu.
    EXPECT_DOUBLE_EQ(rahu.GetGeoDistance().GetValue(), 1.0);
    EXPECT_NEAR(kethu.GetGeoLongitude(true).GetRadians(),
                Mod2Pi(rahu.GetGeoLongitude(true).GetRadians() + kPi), 1e-12);

    // An unknown name leaves the caller's record alone.
    PlanetPosition untouched;
    untouched.SetName(u"KEEP");
    const PlanetPosition copy = untouched;
    EXPECT_FALSE(get_(u"sun", &untouched));
    EXPECT_EQ(untouched, copy);

    // After FreeEphemeris, getPosition fails again, as it does before loading.
    free_();
    EXPECT_FALSE(get_(u"SUN", &record));
}

TEST_P(ModuleConformance, FilteredSunMatchesTheFullComputation) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(compute_(kJd, kJdEquinox));
    const PlanetPosition sun = Full(u"SUN");
    const PlanetPosition moon = Full(u"MOON");
    // The filtered computation must match the full one computed just before at the same dates.
    ASSERT_TRUE(computeFilter_(kJd, kJdEquinox, u"SUN;MOON"));
    PlanetPosition filtered;
    ASSERT_TRUE(getFilter_(u"SUN", &filtered));
    EXPECT_NEAR(filtered.GetGeoLongitude(true).GetRadians(), sun.GetGeoLongitude(true).GetRadians(), 1e-12);
    EXPECT_NEAR(filtered.GetGeoLongitude(false).GetRadians(), sun.GetGeoLongitude(false).GetRadians(), 1e-12);
    EXPECT_DOUBLE_EQ(filtered.GetGeoDistance().GetValue(), sun.GetGeoDistance().GetValue());
    ASSERT_TRUE(getFilter_(u"MOON", &filtered));
    EXPECT_NEAR(filtered.GetGeoLongitude(false).GetRadians(), moon.GetGeoLongitude(false).GetRadians(), 1e-12);
    // Filtered lookups also compare whole names exactly.
    EXPECT_FALSE(getFilter_(u"sun", &filtered));
}

// A name containing EARTH is not the Earth: the Earth is still added and Mars gets its
// geocentric position.
TEST_P(ModuleConformance, EarthRuleComparesWholeNames) {
    ASSERT_TRUE(Load());
    // The full computation gives a reference position for Mars.
    ASSERT_TRUE(compute_(kJd, kJd));
    const PlanetPosition mars = Full(u"MARS");
    // EARTH_MOON_BARYCENTER contains EARTH but is not EARTH. Earth must still be added because
    // MARS needs it.
    ASSERT_TRUE(computeFilter_(kJd, kJd, u"EARTH_MOON_BARYCENTER;MARS"));
    PlanetPosition filtered;
    ASSERT_TRUE(getFilter_(u"MARS", &filtered));
    ASSERT_TRUE(filtered.GetGeoLongitude(true).IsDefined());
    EXPECT_NEAR(filtered.GetGeoLongitude(true).GetRadians(), mars.GetGeoLongitude(true).GetRadians(), 1e-12);
}

TEST_P(ModuleConformance, FilterNamesAreNotSubstrings) {
    ASSERT_TRUE(Load());
    // MARSHAL must not select MARS, and MOON alone needs no Earth.
    ASSERT_TRUE(computeFilter_(kJd, kJd, u"MARSHAL;MOON"));
    PlanetPosition record;
    // An unselected body may be absent or present with undefined values; both are accepted.
    if (getFilter_(u"MARS", &record)) {
        EXPECT_TRUE(record.GetGeoLongitude(true).IsUndefined());
    }
    // No planet or Sun named: no Earth either.
    if (getFilter_(u"EARTH", &record)) {
        EXPECT_TRUE(record.GetHelioLongitude(true).IsUndefined());
    }
    ASSERT_TRUE(getFilter_(u"MOON", &record));
    EXPECT_TRUE(record.GetGeoLongitude(true).IsDefined());
}

// Each suite is named after its library: "libdunvale.so" drops its first three characters and
// everything from the dot, giving "dunvale".
INSTANTIATE_TEST_SUITE_P(Modules, ModuleConformance, testing::ValuesIn(kModules),
                         [](const testing::TestParamInfo<ModuleTraits>& info) {
                             std::string name = info.param.file;
                             name = name.substr(3, name.find('.') - 3);
                             return name;
                         });

}  // namespace
}  // namespace kv
