/*
 * Checks JplFile against the DE405 test data: header, constants and JPL's test points in native
 * and byte-swapped copies, both ends of the covered span, refused bodies and the record cache. It
 * also checks damaged copies that Open must refuse and unrecognised DE numbers. Damaged copies are
 * made by patching the file's bytes at fixed offsets and writing them to a temporary directory.
 */
#include "ephemeris/jpl/jpl_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "ephemeris/jpl/jpl_test_files.h"

namespace kv::jpl {
namespace {

using namespace kv::jpl::testing;

// JPL's test points give components 1-6 (x, y, z and rates); nutations give 1-4 for the two
// angles and their rates.
double Pick(const JplState& s, int target, int coordinate) {
    // EvaluateBlock puts the two nutation angles at 0 and 1 and their rates at 3 and 4, so
    // coordinates 1-4 map there. An out-of-range coordinate gives NaN, which fails the later
    // comparison.
    if (target == 14) {
        static const int kNutation[4] = {0, 1, 3, 4};
        return coordinate >= 1 && coordinate <= 4 ? s[kNutation[coordinate - 1]] : NAN;
    }
    return coordinate >= 1 && coordinate <= 6 ? s[coordinate - 1] : NAN;
}

class JplByteOrder : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        path_ = TestDataPath(kDe405File);
        // The parameter selects a byte-swapped copy written to a temporary directory, so both
        // decoding paths are opened.
        if (GetParam()) {
            path_ = dir_.File("swapped.405");
            WriteBytes(path_, ByteSwappedDe405(ReadBytes(TestDataPath(kDe405File))));
        }
        std::string error;
        ASSERT_TRUE(file_.Open(path_, error)) << error;
    }
    TempDir dir_;
    std::string path_;
    JplFile file_;
};

TEST_P(JplByteOrder, HeaderAndConstants) {
    EXPECT_EQ(file_.Swapped(), GetParam());
    const JplHeader& h = file_.Header();
    EXPECT_EQ(h.deNumber, 405);
    EXPECT_EQ(double{h.startJd}, kDe405Start);  // packed: read by value
    EXPECT_EQ(double{h.endJd}, kDe405End);
    EXPECT_EQ(double{h.recordSpan}, 32.0);
    EXPECT_EQ(h.constantCount, 156);
    EXPECT_EQ(file_.RecordDoubles(), 1018);
    // 457 = (2466160.5 - 2451536.5) / 32.
    EXPECT_EQ(file_.RecordCount(), 457);
    EXPECT_EQ(file_.Constant("AU"), 149597870.691);
    EXPECT_EQ(file_.Constant("EMRAT"), 81.30056);
    EXPECT_EQ(file_.Constant("DENUM"), 405.0);
    EXPECT_EQ(std::string(h.titles[0], 14), "JPL Planetary ");
}

TEST_P(JplByteOrder, AgreesWithJplTestPoints) {
    const std::vector<TestPoint> points = ReadTestPoints(TestDataPath(kTestPoints));
    ASSERT_GT(points.size(), 7000u);
    int inside = 0;
    double largest = 0;
    for (const TestPoint& p : points) {
        JplState s{};
        std::string error;
        const bool ok = file_.ComputeState(p.jd, BodyNumber(p.target), BodyNumber(p.centre),
                                           true, s, error);
        // Points outside the file must fail with the file-wide range message. rfind(..., 0) == 0
        // tests that error starts with it.
        if (p.jd < kDe405Start || p.jd > kDe405End) {
            EXPECT_FALSE(ok) << p.jd;
            EXPECT_EQ(error.rfind("jjte out of range jj_ephem_min==2451536.500000000000  "
                                  "jj_ephem_max==2466160.500000000000", 0), 0u) << error;
            continue;
        }
        ++inside;
        ASSERT_TRUE(ok) << p.jd << " " << p.target << " " << error;
        const double diff = std::fabs(Pick(s, p.target, p.coordinate) - p.expected);
        // The tolerance is in AU and AU per day for positions, since inAU is set.
        EXPECT_LE(diff, 2e-12) << p.jd << " t=" << p.target << " c=" << p.centre
                               << " x=" << p.coordinate;
        largest = std::max(largest, diff);
    }
    // The count pins how many points fall inside the file, so any change in range handling shows.
    EXPECT_EQ(inside, 481);
    RecordProperty("largest_difference", std::to_string(largest));
}

INSTANTIATE_TEST_SUITE_P(BothOrders, JplByteOrder, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Swapped" : "Native"; });

class JplFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(file_.Open(TestDataPath(kDe405File), error)) << error;
    }
    JplFile file_;
};

TEST_F(JplFileTest, BothEndsOfTheFileAreServed) {
    // At each end, the state 1e-4 day inward must match a first-order step from the end state:
    // positions within 0.01 km, rates within 10 km per day. The step points into the file: forward
    // at the start, backward at the end.
    for (const auto& [edge, inward] : {std::pair{kDe405Start, 1e-4}, std::pair{kDe405End, -1e-4}}) {
        JplState atEdge{}, near{};
        std::string error;
        ASSERT_TRUE(file_.ComputeState(edge, BodyNumber::Moon, BodyNumber::Earth, false, atEdge,
                                       error)) << error;
        ASSERT_TRUE(file_.ComputeState(edge + inward, BodyNumber::Moon, BodyNumber::Earth, false,
                                       near, error)) << error;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(near[i], atEdge[i] + atEdge[i + 3] * inward, 1e-2) << edge;
            EXPECT_NEAR(near[i + 3], atEdge[i + 3], 10.0) << edge;
        }
    }
    JplState s{};
    std::string error;
    // One day before the start fails with the exact range text and infinite outputs.
    EXPECT_FALSE(file_.EvaluateBlock(kDe405Start - 1, BodyNumber::Sun, s, error));
    EXPECT_EQ(error, "jjte out of range jj_ephem_min==2451536.500000000000  "
                     "jj_ephem_max==2466160.500000000000");
    EXPECT_TRUE(std::isinf(s[0]));
    // NaN fails the range test too.
    EXPECT_FALSE(file_.EvaluateBlock(NAN, BodyNumber::Sun, s, error));
}

TEST_F(JplFileTest, BlocksThatAreMissing) {
    JplState s{};
    std::string error;
    // The target is evaluated before the centre, and this file's TT-TDB block is refused with the
    // x-axis message.
    EXPECT_FALSE(file_.ComputeState(2451545.0, BodyNumber::TtTdb, BodyNumber::None, false, s,
                                    error));
    EXPECT_EQ(error, "error reading x coeff");
    // Rahu has a name but no block, 16 has no name, and Unknown has neither. Each is refused by
    // number with infinite outputs.
    for (BodyNumber body : {BodyNumber::Rahu, BodyNumber(16), BodyNumber::Unknown}) {
        EXPECT_FALSE(file_.ComputeState(2451545.0, body, BodyNumber::Sun, true, s, error));
        EXPECT_EQ(error, "error id planet " + std::to_string(int32_t(body)));
        EXPECT_TRUE(std::isinf(s[0]) && std::isinf(s[5]));
    }
}

TEST_F(JplFileTest, ARecordIsReadOnce) {
    JplState s{};
    std::string error;
    // Mars from Mars is zero and reads nothing.
    ASSERT_TRUE(file_.ComputeState(2451545.0, BodyNumber::Mars, BodyNumber::Mars, true, s, error));
    EXPECT_EQ(s, JplState{});
    EXPECT_EQ(file_.RecordReads(), 0u);
    // Every quantity at one day, twice over, Earth and Moon through two blocks each, must read a
    // single record.
    for (int round = 0; round < 2; ++round)
        for (int body = 1; body <= 15; ++body)
            ASSERT_TRUE(file_.ComputeState(2451545.0, BodyNumber(body), BodyNumber::Earth, true, s,
                                           error)) << body << error;
    EXPECT_EQ(file_.RecordReads(), 1u);
    // 2451600.0 is 63.5 days in, so it falls in record 1 and costs a second read. Going back to
    // 2451545.0 finds record 0 still among the four cached slots.
    ASSERT_TRUE(file_.ComputeState(2451600.0, BodyNumber::Sun, BodyNumber::Earth, true, s, error));
    ASSERT_TRUE(file_.ComputeState(2451545.0, BodyNumber::Sun, BodyNumber::Earth, true, s, error));
    EXPECT_EQ(file_.RecordReads(), 2u);
}

// Writes the raw bytes of v at offset in host order, the order the test file opens in natively.
void PutDouble(std::vector<unsigned char>& b, std::size_t offset, double v) {
    std::memcpy(b.data() + offset, &v, 8);
}
void PutInt(std::vector<unsigned char>& b, std::size_t offset, int32_t v) {
    std::memcpy(b.data() + offset, &v, 4);
}

TEST(JplFileDamage, DamagedFilesAreRefused) {
    const std::vector<unsigned char> good = ReadBytes(TestDataPath(kDe405File));
    using Edit = std::function<void(std::vector<unsigned char>&)>;
    // Each case edits a fresh copy of the good file and names a substring that Open's error must
    // contain.
    const struct {
        const char* name;
        Edit edit;
        const char* message;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "too short"},
        {"100 bytes", [](auto& b) { b.resize(100); }, "too short"},
        {"header record only", [](auto& b) { b.resize(kDe405RecordBytes); }, "truncated"},
        {"cut in the data", [](auto& b) { b.resize(b.size() - 5000); }, "truncated"},
        {"zero span", [](auto& b) { PutDouble(b, 2668, 0.0); }, "plausible"},
        {"negative span", [](auto& b) { PutDouble(b, 2668, -32.0); }, "plausible"},
        {"end before start", [](auto& b) { PutDouble(b, 2660, 2451000.5); }, "plausible"},
        {"start not a number", [](auto& b) { PutDouble(b, 2652, NAN); }, "plausible"},
        {"span not dividing", [](auto& b) { PutDouble(b, 2668, 31.7); }, "plausible"},
        {"no constants", [](auto& b) { PutInt(b, 2676, 0); }, "constant count 0"},
        {"huge constant count", [](auto& b) { PutInt(b, 2676, 1 << 30); }, "constant count"},
        {"zero AU", [](auto& b) { PutDouble(b, 2680, 0.0); }, "AU or EMRAT"},
        {"Mercury beyond the record", [](auto& b) { PutInt(b, 2696, 5000); }, "beyond the record"},
        {"negative coefficients", [](auto& b) { PutInt(b, 2696 + 9 * 12 + 4, -1); }, "Moon"},
        {"zero sub-intervals", [](auto& b) { PutInt(b, 2696 + 10 * 12 + 8, 0); }, "Sun"},
        {"pointer before the dates", [](auto& b) { PutInt(b, 2696 + 11 * 12, 1); }, "nutations"},
        {"huge sub-intervals", [](auto& b) { PutInt(b, 2844 + 8, 1 << 30); }, "librations"},
        {"unknown DE, no pointers",
         [](auto& b) {
             // The memset below clears the range holding this field, so the DE number is written
             // again after it.
             PutInt(b, 2840, 999);
             std::memset(b.data() + 2696, 0, 2856 - 2696);
             PutInt(b, 2840, 999);
         },
         "unknown JPL ephemeris DE999"},
        {"garbage",
         [](auto& b) {
             uint32_t x = 12345;
             // A linear congruential generator fills the first 20000 bytes with the top byte of
             // each 32-bit state.
             for (std::size_t i = 0; i < 20000; ++i) b[i] = (x = x * 1103515245u + 12345u) >> 24;
         },
         "plausible"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        std::vector<unsigned char> bytes = good;
        c.edit(bytes);
        const std::string path = dir.File("damaged.405");
        WriteBytes(path, bytes);
        JplFile file;
        std::string error;
        // Every refusal must also leave the object closed and unable to compute.
        EXPECT_FALSE(file.Open(path, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(file.IsOpen()) << c.name;
        JplState s{};
        EXPECT_FALSE(file.ComputeState(2451545.0, BodyNumber::Sun, BodyNumber::Earth, true, s,
                                       error));
    }
    JplFile file;
    std::string error;
    // A directory opens read-only but fails the regular-file test.
    EXPECT_FALSE(file.Open(dir.Path(), error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(file.Open(dir.File("missing.405"), error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// A data record whose start day lies far before the asked day (a damaged record) is refused
// before the day's sub-interval number is made an integer.
TEST(JplFileDamage, ARecordStartingFarTooEarlyIsRefused) {
    std::vector<unsigned char> bytes = ReadBytes(TestDataPath(kDe405File));
    // The first double at 2 × record size is the start day of data record 0, which Open does not
    // check. -1e300 and a start a million days early both put jd beyond one record span from it.
    for (double start : {-1e300, kDe405Start - 1e6}) {
        PutDouble(bytes, 2 * kDe405RecordBytes, start);
        TempDir dir;
        WriteBytes(dir.File("damaged.405"), bytes);
        JplFile file;
        std::string error;
        ASSERT_TRUE(file.Open(dir.File("damaged.405"), error)) << error;
        JplState s{};
        EXPECT_FALSE(file.EvaluateBlock(kDe405Start + 1.0, BodyNumber::Sun, s, error));
        EXPECT_EQ(error.rfind("jjte out of range jj0=", 0), 0u) << error;
        EXPECT_TRUE(std::isinf(s[0]));
    }
}

TEST(JplFileDamage, AFailedOpenLeavesTheFileClosed) {
    TempDir dir;
    WriteBytes(dir.File("short.405"), std::vector<unsigned char>(10, 0));
    JplFile file;
    std::string error;
    // A good file is opened first, so the failed Open must be the one that closes it.
    ASSERT_TRUE(file.Open(TestDataPath(kDe405File), error)) << error;
    EXPECT_FALSE(file.Open(dir.File("short.405"), error));
    EXPECT_FALSE(file.IsOpen());
    JplState s{};
    EXPECT_FALSE(file.EvaluateBlock(2451545.0, BodyNumber::Sun, s, error));
    // IsOpen is checked before the range, so this message comes rather than a range error.
    EXPECT_EQ(error, "binary file not open");
}

// DE numbers that a test on 200..431 misread: each is read in the right order with the
// record size taken from its pointers.
TEST(JplFileUnknownDe, IsReadFromItsPointers) {
    const std::vector<unsigned char> good = ReadBytes(TestDataPath(kDe405File));
    TempDir dir;
    for (int32_t de : {102, 440}) {
        for (bool swap : {false, true}) {
            std::vector<unsigned char> bytes = good;
            // The DE number is patched before swapping, so the swapped copy carries it too.
            PutInt(bytes, 2840, de);
            if (swap) bytes = ByteSwappedDe405(bytes);
            const std::string path = dir.File("de.bin");
            WriteBytes(path, bytes);
            JplFile file;
            std::string error;
            ASSERT_TRUE(file.Open(path, error)) << de << " " << error;
            EXPECT_EQ(file.Swapped(), swap);
            EXPECT_EQ(file.Header().deNumber, de);
            // The record size still comes out as 1018, taken from the pointers.
            EXPECT_EQ(file.RecordDoubles(), 1018);
            JplState s{};
            // testpo.405: 2452122.5, Mars (4) from the Sun (11), y.
            ASSERT_TRUE(file.ComputeState(2452122.5, BodyNumber::Mars, BodyNumber::Sun, true, s,
                                          error)) << error;
            EXPECT_NEAR(s[1], -1.1984910978202, 2e-12);
        }
    }
}

}  // namespace
}  // namespace kv::jpl
