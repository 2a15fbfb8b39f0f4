#include "util/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kv {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kvutil_atomic_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string PathOf(const std::string& name) const { return folder + "/" + name; }
    std::string Get(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    unsigned ModeOf(const std::string& name) const {
        struct stat st {};
        EXPECT_EQ(stat(PathOf(name).c_str(), &st), 0) << name;
        return st.st_mode & 07777;
    }
    int Entries() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
        return n;
    }

    std::string folder;
};

TEST_F(AtomicFileTest, ReplacesWholeOrLeavesTheOldFile) {
    for (Durability d : {Durability::Synced, Durability::Deferred}) {
        ASSERT_TRUE(WriteFileAtomically(PathOf("f.txt"), "first", d));
        ASSERT_TRUE(WriteFileAtomically(PathOf("f.txt"), "second", d));
        EXPECT_EQ(Get("f.txt"), "second");
    }
    // A folder that cannot exist (its parent is a file, which stops root as well): nothing
    // written, no temporary file left.
    EXPECT_FALSE(WriteFileAtomically(PathOf("f.txt") + "/y", "z"));
    EXPECT_FALSE(WriteFileAtomically("", "z"));
    EXPECT_FALSE(WriteFileAtomically(folder + "/", "z"));
    EXPECT_EQ(Get("f.txt"), "second");
    EXPECT_EQ(Entries(), 1);
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsModeANewOneFollowsTheUmaskSecretsAre0600) {
    const mode_t savedMask = umask(022);
    ASSERT_TRUE(WriteFileAtomically(PathOf("new"), "x"));
    EXPECT_EQ(ModeOf("new"), 0644u);
    umask(027);
    ASSERT_TRUE(WriteFileAtomically(PathOf("masked"), "x"));
    EXPECT_EQ(ModeOf("masked"), 0640u);
    umask(savedMask);

    ASSERT_EQ(chmod(PathOf("new").c_str(), 0664), 0);
    ASSERT_TRUE(WriteFileAtomically(PathOf("new"), "y"));
    EXPECT_EQ(ModeOf("new"), 0664u);

    ASSERT_TRUE(
        WriteFileAtomically(PathOf("secret"), "s", Durability::Synced, FileAccess::Private));
    EXPECT_EQ(ModeOf("secret"), 0600u);
    // A secret replacing a wider file does not inherit its bits.
    ASSERT_TRUE(WriteFileAtomically(PathOf("new"), "s", Durability::Synced, FileAccess::Private));
    EXPECT_EQ(ModeOf("new"), 0600u);
}

TEST_F(AtomicFileTest, CreateKeepsAFileThatExists) {
    ASSERT_TRUE(CreateFileAtomically(PathOf("menu"), "default"));
    EXPECT_EQ(Get("menu"), "default");
    EXPECT_FALSE(CreateFileAtomically(PathOf("menu"), "other"));
    EXPECT_EQ(Get("menu"), "default");
    EXPECT_EQ(Entries(), 1);
}

// A long name still leaves room for the temporary file's suffix.
TEST_F(AtomicFileTest, LongNamesSave) {
    const std::string name(255, 'n');
    ASSERT_TRUE(WriteFileAtomically(PathOf(name), "x"));
    ASSERT_TRUE(WriteFileAtomically(PathOf(name), "yz"));
    EXPECT_EQ(Get(name), "yz");
    EXPECT_EQ(Entries(), 1);
}

TEST_F(AtomicFileTest, DeferredSavesAreSyncedTogether) {
    fs::create_directory(PathOf("sub"));
    const std::vector<std::string> paths = {PathOf("a"), PathOf("b"), PathOf("sub/c")};
    for (const std::string& path : paths)
        ASSERT_TRUE(WriteFileAtomically(path, path, Durability::Deferred));
    EXPECT_TRUE(SyncSavedFiles(paths));
    EXPECT_TRUE(SyncSavedFiles({}));
    EXPECT_FALSE(SyncSavedFiles({PathOf("a"), PathOf("missing")}));
}

}  // namespace
}  // namespace kv
