/*
 * Tests the chkfm export, which reads a JPL test-point file, checks each line against the loaded
 * ephemeris and writes a text report with CRLF line ends, returning the error count, the point
 * count and the largest difference. The parameterised suite runs the whole test-point file twice:
 * once against the DE405 fixture and once against a byte-swapped copy written to a temporary
 * folder. Both byte orders must give the same totals and the same report lines. The case tests
 * feed hand-made lines to show how malformed input is reported and skipped, and when a report is
 * written at all. Each fixture frees the ephemeris in TearDown, because the loaded file lives in
 * module state shared across tests.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ephemeris/interface.h"
#include "ephemeris/jpl/jpl_test_files.h"

namespace kv {
namespace {

using namespace kv::jpl::testing;

// Widens each byte to one UTF-16 unit, which gives the right text only for ASCII input.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string ReadText(const std::string& path) {
    // Binary mode keeps the report's \r\n pairs exactly as written, so the fragments below can
    // match them.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Chkfm : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override { FreeEphemeris(); }
    void Load() {
        std::string path = TestDataPath(kDe405File);
        // With the parameter true, the fixture is read, byte-swapped and written to the temporary
        // folder, and that copy is loaded instead.
        if (GetParam()) {
            path = dir_.File("swapped.405");
            WriteBytes(path, ByteSwappedDe405(ReadBytes(TestDataPath(kDe405File))));
        }
        ASSERT_TRUE(LoadEphemeris(Wide(path).c_str(), nullptr));
    }
    TempDir dir_;
};

// Every test point inside the file's span agrees; those outside fail with the range text.
TEST_P(Chkfm, AgreesWithJplTestPoints) {
    Load();
    const std::string report = dir_.File("report.txt");
    // The outputs start at -1 so the checks below show that chkfm wrote each of them.
    int32_t errors = -1, count = -1;
    double maxDiff = -1;
    ASSERT_TRUE(chkfm(Wide(TestDataPath(kTestPoints)).c_str(), Wide(report).c_str(), &errors,
                      &maxDiff, &count));
    const int32_t points = int32_t(ReadTestPoints(TestDataPath(kTestPoints)).size());
    EXPECT_EQ(count, points);
    EXPECT_EQ(errors, points - 481);
    // The largest difference must be above zero and no more than 2e-12, so at least one difference
    // was actually recorded.
    EXPECT_LE(maxDiff, 2e-12);
    EXPECT_GT(maxDiff, 0.0);

    const std::string text = ReadText(report);
    // Each fragment may appear anywhere in the report; together they cover an agreeing line, an
    // unknown body with centre 0, an out-of-range date and a malformed line, including the exact
    // spacing and CRLF ends.
    for (const char* expected : {
             "\r\nplanet= 4(MARS) center= 11(SUN) my_result=-1.19849109782",
             " jpl result=-1.1984910978202 diff=0.0000000000000\r\n",
             "planet= 14(NUTATIONS) center= 0(NOT FOUND) my_result=",
             "\r\nComputation error jjte out of range jj_ephem_min==2451536.500000000000  "
             "jj_ephem_max==2466160.500000000000 ld_jed=2305447.500000000 t=8 c=3 x=1\r\n",
             "ld_coordinate getDecimalValue error Skipping line EOT \r\n",
         })
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// The name generator labels the two runs Native and Swapped in the test output.
INSTANTIATE_TEST_SUITE_P(BothOrders, Chkfm, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Swapped" : "Native"; });

class ChkfmCases : public ::testing::Test {
protected:
    void TearDown() override { FreeEphemeris(); }
    TempDir dir_;
};

TEST_F(ChkfmCases, BadLinesAreReportedAndSkipped) {
    ASSERT_TRUE(LoadEphemeris(Wide(TestDataPath(kDe405File)).c_str(), nullptr));
    const std::string tests = dir_.File("tests.txt");
    // Four lines: a wrong ephemeris number, a non-numeric target, a line missing its coordinate
    // and value, and one with coordinate 7. The blank CRLF line between them produces no report
    // line.
    std::ofstream(tests) << "200  2000.01.01 2451544.5  3 11  1   0.1\n"
                            "405  2000.01.01 2451544.5  x 11  1   0.1\r\n\r\n"
                            "405  2000.01.01 2451544.5  3 11\n"
                            "405  2000.01.01 2451544.5  3 11  7   0.1\n";
    const std::string report = dir_.File("report.txt");
    int32_t errors = -1, count = -1;
    double maxDiff = -1;
    ASSERT_TRUE(chkfm(Wide(tests).c_str(), Wide(report).c_str(), &errors, &maxDiff, &count));
    // Only the coordinate-7 line reaches evaluation and is counted, yet its ERROR result adds
    // neither an error nor a difference.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(maxDiff, 0.0);
    // Each skipped line is echoed with its runs of spaces collapsed to single spaces, and every
    // report line ends in CRLF.
    EXPECT_EQ(ReadText(report),
              "DENUM error Skipping line 200 2000.01.01 2451544.5 3 11 1 0.1\r\n"
              "ms_t getInt error Skipping line 405 2000.01.01 2451544.5 x 11 1 0.1\r\n"
              "ms_x error ms_coordinates error ms_x getInt  ld_coordinate getDecimalValue error "
              "Skipping line 405 2000.01.01 2451544.5 3 11\r\n"
              " my_result is MYLONGDOUBLERROR planet= 3(EARTH) center= 11(SUN) my_result=ERROR "
              "jpl result=0.1 diff=ERROR\r\n");
}

TEST_F(ChkfmCases, ReportIsCreatedOrTheCallFails) {
    // The outputs are preset to 7 to show that the failing calls leave them unchanged.
    int32_t errors = 7, count = 7;
    double maxDiff = 7;
    const std::string report = dir_.File("new-report.txt");
    // No ephemeris is loaded yet, so the call fails even though the report path is writable.
    EXPECT_FALSE(chkfm(u"", Wide(report).c_str(), &errors, &maxDiff, &count));
    ASSERT_TRUE(LoadEphemeris(Wide(TestDataPath(kDe405File)).c_str(), nullptr));
    // The report's folder does not exist, so the report can't be created and the call fails.
    EXPECT_FALSE(chkfm(u"", Wide(dir_.File("no/such/folder/r.txt")).c_str(), &errors, &maxDiff,
                       &count));
    EXPECT_EQ(errors, 7);
    EXPECT_EQ(count, 7);
    // A missing test file still gives an (empty) report.
    ASSERT_TRUE(chkfm(Wide(dir_.File("missing.txt")).c_str(), Wide(report).c_str(), &errors,
                      &maxDiff, &count));
    // The count is reset to zero even though no test line was read.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ReadText(report), "");
}

}  // namespace
}  // namespace kv
