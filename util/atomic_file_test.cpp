#include "util/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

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

// Any legal name saves: the temporary name is short whatever the target's.
TEST_F(AtomicFileTest, LongNamesSave) {
    for (size_t length : {250, 255}) {
        const std::string name(length, 'n');
        ASSERT_TRUE(WriteFileAtomically(PathOf(name), "x"));
        ASSERT_TRUE(WriteFileAtomically(PathOf(name), "yz"));
        EXPECT_EQ(Get(name), "yz");
        ASSERT_TRUE(CreateFileAtomically(PathOf(std::string(length, 'c')), "z"));
    }
    EXPECT_EQ(Entries(), 4);
}

// A settings or chart file that is a link stays a link: its target gets the bytes and keeps
// its mode. Chains and relative links are followed; a loop fails and changes nothing.
TEST_F(AtomicFileTest, ALinkStaysAndItsTargetIsReplaced) {
    fs::create_directory(PathOf("real"));
    ASSERT_TRUE(WriteFileAtomically(PathOf("real/chart.xml"), "old"));
    ASSERT_EQ(chmod(PathOf("real/chart.xml").c_str(), 0600), 0);
    fs::create_symlink("real/chart.xml", PathOf("relative"));
    fs::create_symlink(PathOf("relative"), PathOf("chain"));
    ASSERT_TRUE(WriteFileAtomically(PathOf("chain"), "new"));
    EXPECT_TRUE(fs::is_symlink(PathOf("chain")));
    EXPECT_TRUE(fs::is_symlink(PathOf("relative")));
    EXPECT_EQ(Get("real/chart.xml"), "new");
    EXPECT_EQ(ModeOf("real/chart.xml"), 0600u);

    // A link to a file not made yet makes it.
    fs::create_symlink("real/later.xml", PathOf("dangling"));
    ASSERT_TRUE(WriteFileAtomically(PathOf("dangling"), "made"));
    EXPECT_EQ(Get("real/later.xml"), "made");

    fs::create_symlink("loop2", PathOf("loop1"));
    fs::create_symlink("loop1", PathOf("loop2"));
    EXPECT_FALSE(WriteFileAtomically(PathOf("loop1"), "x"));
    EXPECT_TRUE(fs::is_symlink(PathOf("loop1")));
    // A create never writes through a link.
    EXPECT_FALSE(CreateFileAtomically(PathOf("dangling"), "x"));
}

// A read-only target is refused as opening it for writing would be, and by root as well (the
// bits decide, not root's override): its bytes and bits stay, errno says EACCES, and nothing
// is left in the folder. A link to one is refused alike; a file its owner may write is
// replaced and keeps its bits.
TEST_F(AtomicFileTest, AReadOnlyTargetIsNeverReplaced) {
    struct Case {
        const char* name;
        mode_t mode;
        bool replaced;
    };
    const Case cases[] = {{"r444", 0444, false}, {"r400", 0400, false}, {"r555", 0555, false},
                          {"w644", 0644, true},  {"w600", 0600, true},  {"w664", 0664, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileAtomically(PathOf(c.name), "old"));
        const std::string link = std::string(c.name) + ".link";
        fs::create_symlink(c.name, PathOf(link));
        for (const std::string& path : {PathOf(c.name), PathOf(link)}) {
            for (FileAccess access : {FileAccess::Shared, FileAccess::Private}) {
                SCOPED_TRACE(path);
                ASSERT_EQ(chmod(PathOf(c.name).c_str(), c.mode), 0);
                const std::string before = Get(c.name);
                const std::string bytes = before + "+";
                errno = 0;
                EXPECT_EQ(WriteFileAtomically(path, bytes, Durability::Synced, access),
                          c.replaced);
                if (c.replaced) {
                    EXPECT_EQ(Get(c.name), bytes);
                    EXPECT_EQ(ModeOf(c.name),
                              access == FileAccess::Private ? 0600u : unsigned{c.mode});
                } else {
                    EXPECT_EQ(errno, EACCES);
                    EXPECT_EQ(Get(c.name), "old");
                    EXPECT_EQ(ModeOf(c.name), unsigned{c.mode});
                }
                EXPECT_TRUE(fs::is_symlink(PathOf(link)));
            }
        }
    }
    EXPECT_EQ(Entries(), 12);  // the files and their links: no temporary file
}

// What a killed save left is removed at the next save into the folder, once nothing holds it
// and it is a minute old; a save in progress (its file locked) and other names are kept.
TEST_F(AtomicFileTest, StaleTemporaryFilesAreRemovedAtTheNextSave) {
    auto make = [this](const std::string& name, bool old) {
        std::ofstream(PathOf(name)) << "secret";
        if (old) {
            const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, PathOf(name).c_str(), times, 0), 0);
        }
    };
    make(".kvsave-Ab12Cd", true);
    make(".kvsave-fresh1", false);
    make(".kvsave-lockd1", true);
    make(".kvsave-toolong1", true);
    make("kvsave-Ab12Cd", true);
    make(".chart.xml.Ab12Cd", true);
    const int held = ::open(PathOf(".kvsave-lockd1").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomically(PathOf("chart.xml"), "x"));
    EXPECT_FALSE(fs::exists(PathOf(".kvsave-Ab12Cd")));
    for (const char* kept : {".kvsave-fresh1", ".kvsave-lockd1", ".kvsave-toolong1",
                             "kvsave-Ab12Cd", ".chart.xml.Ab12Cd", "chart.xml"})
        EXPECT_TRUE(fs::exists(PathOf(kept))) << kept;
    EXPECT_EQ(Entries(), 6);
    ::close(held);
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
