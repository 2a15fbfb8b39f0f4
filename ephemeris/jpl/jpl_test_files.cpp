/*
 * File helpers for the JPL tests. They resolve names in the test-data folder, read and write whole
 * files, build a byte-reversed copy of the DE405 fixture, keep a temporary folder for one test's
 * lifetime, and parse the data lines of a JPL test-point file.
 */
#include "ephemeris/jpl/jpl_test_files.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace kv::jpl::testing {

// KV_TESTDATA_DIR must be defined at build time.
std::string TestDataPath(const std::string& name) { return std::string(KV_TESTDATA_DIR) + "/" + name; }

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Checked after the write, so that a failed open or a failed write both throw.
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<unsigned char> ByteSwappedDe405(const std::vector<unsigned char>& native) {
    std::vector<unsigned char> out = native;
    const auto reverse = [&](std::size_t offset, std::size_t width) {
        std::reverse(out.begin() + std::ptrdiff_t(offset),
                     out.begin() + std::ptrdiff_t(offset + width));
    };
    // Header record: startJd, endJd, span, count, au, emrat, 36 pointers, DE number,
    // libration pointers, then the mantle and TT-TDB pointers of the 572-constant layout
    // (zero in this file, reversed all the same).
    for (std::size_t offset : {2652u, 2660u, 2668u, 2680u, 2688u}) reverse(offset, 8);
    reverse(2676, 4);
    // 2696..2855 holds forty int32s: 36 pointer fields, the DE number and the 3 libration fields.
    for (std::size_t offset = 2696; offset < 2856; offset += 4) reverse(offset, 4);
    // The six int32s of the mantle and TT-TDB triples.
    for (std::size_t offset = 3888; offset < 3912; offset += 4) reverse(offset, 4);
    // Every full double from the second record onwards, constants and coefficients alike; a
    // trailing partial double is left as it is.
    for (std::size_t offset = kDe405RecordBytes; offset + 8 <= out.size(); offset += 8)
        reverse(offset, 8);
    return out;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvjpl-XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why a writable buffer is passed.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

// Errors are swallowed so that the destructor never throws.
TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<TestPoint> ReadTestPoints(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string line;
    // Skips every line up to and including the first that starts with "EOT".
    while (std::getline(in, line) && line.rfind("EOT", 0) != 0) {
    }
    std::vector<TestPoint> points;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        // The classic locale keeps '.' as the decimal point whatever the global locale is.
        fields.imbue(std::locale::classic());
        TestPoint p{};
        std::string date;
        // The date field is read and dropped; lines where any of the seven fields fails to parse
        // are skipped.
        if (fields >> p.de >> date >> p.jd >> p.target >> p.centre >> p.coordinate >> p.expected)
            points.push_back(p);
    }
    return points;
}

}  // namespace kv::jpl::testing
