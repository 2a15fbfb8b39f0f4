#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Fixtures shared by the JPL reader and module tests.
namespace kv::jpl::testing {

inline constexpr const char* kDe405File = "jpleph2000-2040.405";
inline constexpr const char* kTestPoints = "testpo.405";
inline constexpr double kDe405Start = 2451536.5;
inline constexpr double kDe405End = 2466160.5;
inline constexpr std::size_t kDe405RecordBytes = 1018 * 8;

std::string TestDataPath(const std::string& name);
std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);

// The DE405 fixture with every header number, constant and coefficient byte-reversed,
// made from the published header offsets rather than from the reader's own layout.
std::vector<unsigned char> ByteSwappedDe405(const std::vector<unsigned char>& native);

// A fresh folder removed with its contents at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

struct TestPoint {
    int de;
    double jd;
    int target;
    int centre;
    int coordinate;
    double expected;
};

// The lines after "EOT" of a JPL test-point file.
std::vector<TestPoint> ReadTestPoints(const std::string& path);

}  // namespace kv::jpl::testing
