#include "util/bounded_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kv {
namespace {

namespace fs = std::filesystem;

class BoundedReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kvutil_bounded_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string PathOf(const std::string& name) const { return folder + "/" + name; }

    std::string folder;
};

// Folders, FIFOs and devices are refused at once (a FIFO without a writer does not block, a
// device never ends), a file above the cap before it is read; the output stays unchanged.
TEST_F(BoundedReadTest, OnlyRegularFilesUpToTheCapAreRead) {
    std::ofstream(PathOf("small"), std::ios::binary) << "abc";
    std::ofstream(PathOf("empty"), std::ios::binary);
    ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
    fs::create_directory(PathOf("dir"));
    // A sparse file of 600 MB: nothing of it is allocated on the disk or in memory.
    const int fd = ::open(PathOf("huge").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{600} << 20), 0);
    ::close(fd);
    ASSERT_EQ(symlink("small", PathOf("link").c_str()), 0);

    struct Case {
        std::string path;
        size_t cap;
        FileRead result;
        const char* bytes;
    };
    const Case cases[] = {
        {PathOf("small"), 3, FileRead::Read, "abc"},
        {PathOf("link"), 3, FileRead::Read, "abc"},
        {PathOf("empty"), 3, FileRead::Read, ""},
        {PathOf("small"), 2, FileRead::TooLarge, "kept"},
        {PathOf("huge"), kChartFileCap, FileRead::TooLarge, "kept"},
        {PathOf("fifo"), kChartFileCap, FileRead::NotRegular, "kept"},
        {PathOf("dir"), kChartFileCap, FileRead::NotRegular, "kept"},
        {"/dev/zero", kChartFileCap, FileRead::NotRegular, "kept"},
        {PathOf("missing"), kChartFileCap, FileRead::Missing, "kept"},
        {PathOf("small/x"), kChartFileCap, FileRead::Missing, "kept"},
        {"", kChartFileCap, FileRead::Missing, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string out = "kept";
        EXPECT_EQ(ReadRegularFile(c.path, c.cap, &out), c.result);
        EXPECT_EQ(out, c.bytes);
    }
    if (getuid() != 0) {
        ASSERT_EQ(chmod(PathOf("small").c_str(), 0), 0);
        std::string out;
        EXPECT_EQ(ReadRegularFile(PathOf("small"), 3, &out), FileRead::CannotOpen);
    }
}

}  // namespace
}  // namespace kv
