#include "chart/ephemeris_binding.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "util/directory_listing.h"

namespace kv {
namespace {

TextString Folder(const std::string& path) { return TextString::FromUtf8(path); }
const std::string kFakes = KV_FAKE_MODULE_DIR;

constexpr int16_t kLowPrecision = static_cast<int16_t>(EphemerisModuleKind::LowPrecision);
constexpr int16_t kSeries = static_cast<int16_t>(EphemerisModuleKind::Series);
constexpr int16_t kJplFiles = static_cast<int16_t>(EphemerisModuleKind::JplFiles);

EphemerisSettings Kind(int16_t kind, const char16_t* jplFile = u"") {
    EphemerisSettings s;
    s.SetModuleKind(kind);
    s.SetJplFile(jplFile);
    return s;
}

// The buffer starts as an empty string, so a successful load, which writes no text, returns u"".
std::u16string Load(const std::string& folder, const EphemerisSettings& s, bool* ok) {
    char16_t error[kModuleErrorUnits];
    error[0] = 0;
    *ok = LoadEphemerisModuleFrom(Folder(folder), s, error);
    return error;
}

// The session is destroyed on return, releasing the lock before the caller continues.
bool SessionBound() {
    EphemerisSession session;
    return session.IsBound();
}

class EphemerisBindingTest : public ::testing::Test {
protected:
    // Unloading here keeps a module bound by one test from carrying over into the next.
    void TearDown() override {
        UnloadEphemerisModule();
        unsetenv("KV_FAKE_LOAD_FAILS");
    }
};

TEST_F(EphemerisBindingTest, UnknownKind) {
    bool ok = true;
    // Kinds 3 and -1 are outside the three known kinds, so the load fails before any path is
    // built.
    EXPECT_EQ(Load(kFakes + "/full", Kind(3), &ok), u"FATAL ERROR: Unknown ephemeris type!");
    EXPECT_FALSE(ok);
    EXPECT_EQ(Load(kFakes + "/full", Kind(-1), &ok), u"FATAL ERROR: Unknown ephemeris type!");
    EXPECT_FALSE(SessionBound());
}

TEST_F(EphemerisBindingTest, MissingLibraryNamesItsAbsolutePath) {
    bool ok = true;
    // The folder is absolute but holds no low-precision module, so loading itself fails; the
    // expected text names the full absolute path.
    EXPECT_EQ(Load(kFakes + "/full", Kind(kLowPrecision), &ok),
              u"LoadLibrary failed for " +
                  std::u16string(Folder(kFakes + "/full/libdunvale.so").View()));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(SessionBound());
}

TEST_F(EphemerisBindingTest, NeverLoadsFromTheCurrentFolder) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(kFakes + "/full");  // holds a libquiralt.so
    bool ok = true;
    // The current folder does hold a library of this name, yet the relative folder "." is refused
    // before any load is tried.
    EXPECT_EQ(Load(".", Kind(kSeries), &ok), u"LoadLibrary failed for ./libquiralt.so");
    EXPECT_FALSE(ok);
    char16_t error[kModuleErrorUnits];
    // The program-folder form builds an absolute path, as the expected text below shows, so the
    // current folder still plays no part.
    EXPECT_FALSE(LoadEphemerisModule(Kind(kSeries), error));  // the program folder has none
    const TextString expected = GetProgramFolder();
    EXPECT_TRUE(expected.IsAbsolutePath());
    EXPECT_EQ(std::u16string(error), u"LoadLibrary failed for " +
                                         std::u16string(expected.View()) + u"/libquiralt.so");
    // Restores the working folder changed above, for the tests that follow.
    std::filesystem::current_path(before);
    EXPECT_FALSE(SessionBound());
}

TEST_F(EphemerisBindingTest, MissingExportBindsNothing) {
    bool ok = true;
    // The partial module lacks the last export, so binding stops there and all pointers are
    // cleared, as the failing session calls show.
    EXPECT_EQ(Load(kFakes + "/partial", Kind(kSeries), &ok),
              u"Cannot find function getPositionFilter");
    EXPECT_FALSE(ok);
    EphemerisSession session;
    EXPECT_FALSE(session.IsBound());
    EXPECT_FALSE(session.ComputePositions(2451545.0, 2451545.0));
    PlanetPosition p;
    EXPECT_FALSE(session.GetPosition(u"SUN", &p));
}

TEST_F(EphemerisBindingTest, FailingLoadEphemeris) {
    // Set before the load and removed in TearDown, so it applies to this test only.
    setenv("KV_FAKE_LOAD_FAILS", "1", 1);
    bool ok = true;
    EXPECT_EQ(Load(kFakes + "/full", Kind(kSeries), &ok), u"Error loading ephemeris dll");
    EXPECT_FALSE(ok);
    EXPECT_FALSE(SessionBound());
}

TEST_F(EphemerisBindingTest, NullErrorBufferAndRepeatedUnload) {
    EXPECT_TRUE(UnloadEphemerisModule());
    // Kind 9 is unknown, so the load fails whatever the folder holds. A null error buffer is
    // accepted both here and on the successful load that follows.
    EXPECT_FALSE(LoadEphemerisModuleFrom(Folder(kFakes), Kind(9), nullptr));
    EXPECT_TRUE(LoadEphemerisModuleFrom(Folder(kFakes + "/full"), Kind(kSeries), nullptr));
    EXPECT_TRUE(SessionBound());
    // Binding again releases the module held before.
    EXPECT_TRUE(LoadEphemerisModuleFrom(Folder(kFakes + "/full"), Kind(kSeries), nullptr));
    EXPECT_TRUE(UnloadEphemerisModule());
    // A second unload finds nothing bound and still returns true.
    EXPECT_TRUE(UnloadEphemerisModule());
    EXPECT_FALSE(SessionBound());
}

// Each thread computes at its own jd and must read back its own values; the stand-in module
// counts calls that found another one running. A binder thread rebinds meanwhile.
TEST_F(EphemerisBindingTest, ComputeAndReadSequencesNeverOverlap) {
    bool ok = false;
    Load(kFakes + "/full", Kind(kSeries), &ok);
    ASSERT_TRUE(ok);
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<int> overlapped{0};
    std::atomic<int> completed{0};
    std::atomic<int> bindFailures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            // Each thread completes its 150 sequences however long the binder keeps the
            // module unbound on a loaded machine; the attempts are bounded should it never bind.
            for (int i = 0, attempts = 0; i < 150 && attempts < 10'000'000; ++attempts) {
                // Thread t uses jd = 2451545 + t*1000 + i with i below 150. No two threads share a
                // jd, so a value read back shows whose computation it came from.
                const double jd = 2451545.0 + t * 1000 + i;
                EphemerisSession session;
                // Unloading and the following load take the lock separately, so a session can open
                // between them and find nothing bound. The thread then yields and retries without
                // advancing i.
                if (!session.IsBound()) {
                    std::this_thread::yield();
                    continue;
                }
                PlanetPosition p;
                const bool filtered = i % 2 == 1;
                const bool computed = filtered ? session.ComputePositionsFilter(jd, jd, u"SUN")
                                               : session.ComputePositions(jd, jd);
                const bool read = filtered ? session.GetPositionFilter(u"SUN", &p)
                                           : session.GetPosition(u"SUN", &p);
                // The geocentric distance is expected to equal the jd this session just computed;
                // any other value means the read saw a different computation.
                if (!computed || !read || p.GetGeoDistance().GetValue() != jd) ++wrong;
                if (p.GetHelioDistance().GetValue() != 0.0) ++overlapped;
                ++completed;
                ++i;
            }
        });
    }
    // Rebinds roughly every millisecond until the workers finish. Each reload must succeed, and
    // any failure is counted in bindFailures.
    std::thread binder([&] {
        while (!stop) {
            UnloadEphemerisModule();
            if (!LoadEphemerisModuleFrom(Folder(kFakes + "/full"), Kind(kSeries), nullptr))
                ++bindFailures;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    for (auto& t : threads) t.join();
    // stop is set only after all workers have joined, so rebinding goes on for their whole run.
    stop = true;
    binder.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(overlapped, 0);
    // Exactly 150 sequences per thread must complete; fewer means the attempt limit ran out first.
    EXPECT_EQ(completed, 4 * 150);
    EXPECT_EQ(bindFailures, 0);
}

// Tells whether a module file exists in the folder KV_BIN_DIR names, so modules not built are
// skipped.
bool ModuleBuilt(const char* file) {
    return std::filesystem::exists(std::string(KV_BIN_DIR) + "/" + file);
}

// The real modules, each bound by its kind from the program folder of the build.
TEST_F(EphemerisBindingTest, RealModulesComputeThroughTheSession) {
    const struct {
        int16_t kind;
        const char* file;
    } modules[] = {{kLowPrecision, "libdunvale.so"}, {kSeries, "libquiralt.so"}};
    int tried = 0;
    for (const auto& m : modules) {
        if (!ModuleBuilt(m.file)) continue;
        ++tried;
        bool ok = false;
        const std::u16string error = Load(KV_BIN_DIR, Kind(m.kind), &ok);
        ASSERT_TRUE(ok) << TextString(error.c_str()).ToUtf8();
        EphemerisSession session;
        // 2451545.0 is the Julian day of J2000, passed both as the date and as the equinox.
        ASSERT_TRUE(session.ComputePositions(2451545.0, 2451545.0));
        PlanetPosition sun;
        ASSERT_TRUE(session.GetPosition(u"SUN", &sun));
        // The Sun at J2000: geocentric mean-equinox longitude 280.37 degrees.
        EXPECT_NEAR(sun.GetGeoLongitude(true).GetDegrees(), 280.37, 0.05) << m.file;
        ASSERT_TRUE(session.ComputePositionsFilter(2451545.0, 2451545.0, u"MOON"));
        PlanetPosition moon;
        ASSERT_TRUE(session.GetPositionFilter(u"MOON", &moon));
        EXPECT_NEAR(moon.GetGeoLongitude(true).GetDegrees(), 223.3, 0.5) << m.file;
    }
    if (ModuleBuilt("libstrelon.so")) {
        ++tried;
        bool ok = true;
        // The JPL kind with an empty data file name is expected to fail with its own message and
        // leave nothing bound.
        EXPECT_EQ(Load(KV_BIN_DIR, Kind(kJplFiles, u""), &ok), u"Error loading strelon.dll");
        EXPECT_FALSE(ok);
        EXPECT_FALSE(SessionBound());
        const TextString jplFile =
            Folder(std::string(KV_SOURCE_DIR) + "/ephemeris/jpl/testdata/jpleph2000-2040.405");
        const std::u16string error = Load(KV_BIN_DIR, Kind(kJplFiles, jplFile.GetBuffer()), &ok);
        ASSERT_TRUE(ok) << TextString(error.c_str()).ToUtf8();
        EphemerisSession session;
        ASSERT_TRUE(session.ComputePositions(2451545.0, 2451545.0));
        PlanetPosition sun;
        ASSERT_TRUE(session.GetPosition(u"SUN", &sun));
        EXPECT_NEAR(sun.GetGeoLongitude(true).GetDegrees(), 280.37, 0.05);
    }
    // Fails when no real module was built, so the test cannot pass by skipping every case.
    EXPECT_GT(tried, 0);
}

}  // namespace
}  // namespace kv
