/*
 * Exercises DiskFile and the free path functions on real files in a new folder under /tmp, which
 * SetUp makes and TearDown removes for each test. The helpers read and write raw bytes with
 * standard streams, so each check compares DiskFile's results with bytes it did not produce
 * itself. The tests cover mode texts, reading and writing lines, text-mode translation, whole-file
 * reads and saves, failed saves under a size limit, path queries, and unique-name creation,
 * including from several threads at once.
 */
#include "util/disk_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kv {
namespace {

class DiskFileTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place and creates the folder under that name, so two
        // test runs never share a folder.
        char pattern[] = "/tmp/kvutil_disk_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    // Removes the whole folder with everything the test left in it.
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    TextString PathOf(const std::string& name) const {
        return TextString::FromUtf8(folder + "/" + name);
    }
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Reads every line of the named file as UTF-8. withLineEnd picks CR and LF as breaks, or no
    // breaks, which returns the file as one line. The loop stops at the first failing ReadLine,
    // and the helper expects that call to leave line empty.
    std::vector<std::u16string> Lines(const std::string& name, bool withLineEnd) const {
        DiskFile file(PathOf(name));
        EXPECT_TRUE(file.Open("rb"));
        std::vector<std::u16string> lines;
        TextString line;
        while (file.ReadLine(line, true, withLineEnd ? u"\r\n" : nullptr)) {
            lines.emplace_back(line.View());
        }
        EXPECT_TRUE(line.IsEmpty());
        return lines;
    }

    std::string folder;
};

// Each mode text must open the existing file and map to its listed flag word, with the same
// permission mode whatever the text. Close returns 0 the first time and -1 after that, and a
// closed file reports flags -1.
TEST_F(DiskFileTest, ModeTexts) {
    Put("f", "x");
    struct {
        const char* mode;
        int32_t flags;
    } cases[] = {{"rb", 0x8000}, {"a+t", 0x410A}, {"wb", 0x8301}, {"x", 0x0000},
                 {"r+", 0x0002}, {"w+b", 0x8302}, {"a", 0x0109}};
    for (const auto& c : cases) {
        DiskFile file(PathOf("f"));
        ASSERT_TRUE(file.Open(c.mode)) << c.mode;
        EXPECT_EQ(file.GetOpenFlags(), c.flags) << c.mode;
        EXPECT_EQ(file.GetPermissionMode(), 0x180);
        EXPECT_EQ(file.Close(), 0);
        EXPECT_EQ(file.GetOpenFlags(), -1);
        EXPECT_EQ(file.Close(), -1);
    }
    // A file with no path, a missing file opened for reading, and a null mode text all fail to
    // open.
    DiskFile none;
    EXPECT_FALSE(none.Open("rb"));
    DiskFile missing(PathOf("missing"));
    EXPECT_FALSE(missing.Open("rb"));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.GetOpenFlags(), -1);
    EXPECT_FALSE(missing.Open(static_cast<const char*>(nullptr)));
}

TEST_F(DiskFileTest, ReadLineTakesAnyRunOfLineEndsAsOne) {
    // With CR and LF as breaks, the run CR LF CR LF counts as one break, so the empty line between
    // a and b disappears; with no breaks, the whole file is one line.
    Put("runs", "a\r\n\r\nb");
    EXPECT_EQ(Lines("runs", true), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(Lines("runs", false), (std::vector<std::u16string>{u"a\r\n\r\nb"}));
    // A final break gives no empty trailing line, but a leading break gives an empty first line.
    Put("final", "x\n");
    EXPECT_EQ(Lines("final", true), (std::vector<std::u16string>{u"x"}));
    Put("lead", "\nabc");
    EXPECT_EQ(Lines("lead", true), (std::vector<std::u16string>{u"", u"abc"}));
    Put("empty", "");
    EXPECT_TRUE(Lines("empty", true).empty());

    // Lines longer than any read-ahead, and UTF-8 split across chunk borders.
    std::string longLine;
    for (int i = 0; i < 3000; ++i) longLine += "\xC3\xA9";
    Put("long", longLine + "\r\n" + longLine + "\n\rz");
    auto lines = Lines("long", true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::u16string(3000, u'é'));
    EXPECT_EQ(lines[1], lines[0]);
    EXPECT_EQ(lines[2], u"z");

    // With the second argument false the bytes are not read as UTF-8: the expected texts show E9
    // read as é and 80 as €, one byte to one character.
    Put("ansi", "\xE9t\xE9\r\n\x80");
    DiskFile file(PathOf("ansi"));
    ASSERT_TRUE(file.Open("rb"));
    TextString line;
    ASSERT_TRUE(file.ReadLine(line, false, u"\r\n"));
    EXPECT_EQ(line.View(), u"été");
    ASSERT_TRUE(file.ReadLine(line, false, u"\r\n"));
    EXPECT_EQ(line.View(), u"€");
    // A DiskFile that was never opened gives no line.
    DiskFile closed(PathOf("ansi"));
    EXPECT_FALSE(closed.ReadLine(line, true, u"\r\n"));
}

TEST_F(DiskFileTest, WriteLineEndsWithCrLfInBothModes) {
    // A binary mode and a text append mode must produce the same bytes, so text mode does not add
    // a second CR to the CR LF that WriteLine writes.
    for (const char* mode : {"wb", "a+t"}) {
        DiskFile file(PathOf(mode));
        ASSERT_TRUE(file.Open(mode));
        EXPECT_TRUE(file.WriteLine(TextString(u"abc"), u"\r\n"));
        EXPECT_TRUE(file.WriteLine(u"été", u"\r\n"));
        // A null line end writes the text with no break, so the file ends in "no end".
        EXPECT_TRUE(file.WriteLine(u"no end", nullptr));
        // An empty text writes nothing and succeeds, while a null TextString fails; neither adds
        // any bytes.
        EXPECT_TRUE(file.WriteText(u""));
        EXPECT_FALSE(file.WriteLine(TextString(), u"\r\n"));
        file.Close();
        EXPECT_EQ(Get(mode), "abc\r\n\xC3\xA9t\xC3\xA9\r\nno end") << mode;
        // Writing after Close fails.
        EXPECT_FALSE(file.WriteText(u"closed"));
    }
}

TEST_F(DiskFileTest, TextModeTranslatesBothWays) {
    DiskFile file(PathOf("t"));
    ASSERT_TRUE(file.Open(open_flags::kWriteOnly | open_flags::kCreate | open_flags::kText,
                          kPermissionReadWrite));
    // In text mode each LF written becomes CR LF on disk, so 4 bytes written give 6 bytes in the
    // file.
    EXPECT_TRUE(file.Write("a\nb\n", 4));
    file.Close();
    EXPECT_EQ(Get("t"), "a\r\nb\r\n");

    // A CR LF read arrives as LF, also when the pair straddles two reads; a lone CR stays.
    Put("t", "ab\r\ncd\re\r\n");
    ASSERT_TRUE(file.Open(open_flags::kReadOnly | open_flags::kText, kPermissionReadWrite));
    char buf[16] = {};
    size_t got = 0;
    // Asked for 3 bytes, the read covers a, b and the CR, yet returns LF in place of the CR; the
    // LF that follows is consumed and does not show up in the next read.
    EXPECT_TRUE(file.Read(buf, 3, &got));
    EXPECT_EQ(std::string(buf, got), "ab\n");
    EXPECT_TRUE(file.Read(buf, 16, &got));
    EXPECT_EQ(std::string(buf, got), "cd\re\n");
    // At the end of the file a read fails and sets got to 0.
    EXPECT_FALSE(file.Read(buf, 16, &got));
    EXPECT_EQ(got, 0u);
}

TEST_F(DiskFileTest, ReadAndWriteWholeFiles) {
    DiskFile file(PathOf("w"));
    // WriteAll rejects a null buffer and a zero length, and needs no prior Open.
    EXPECT_FALSE(file.WriteAll(nullptr, 3));
    EXPECT_FALSE(file.WriteAll("abc", 0));
    EXPECT_TRUE(file.WriteAll("abc", 3));
    EXPECT_EQ(file.GetSize(), 3);
    char buf[8] = {};
    size_t got = 0;
    EXPECT_TRUE(file.ReadAll(buf, sizeof buf, &got));  // a short read at the end is normal
    EXPECT_EQ(std::string(buf, got), "abc");
    // ReadAll opens and closes the file by itself.
    EXPECT_FALSE(file.IsOpen());

    EXPECT_TRUE(file.WriteAllText(TextString(u"été\r\n")));
    EXPECT_EQ(Get("w"), "\xC3\xA9t\xC3\xA9\r\n");
    TextString text;
    EXPECT_TRUE(file.ReadAllText(text, true));
    EXPECT_EQ(text.View(), u"été\r\n");
    // With false each byte becomes one character, so the UTF-8 pair for é comes back as the two
    // characters Ã and ©.
    EXPECT_TRUE(file.ReadAllText(text, false));
    EXPECT_EQ(text.View(), u"Ã©tÃ©\r\n");

    // A null text fails and leaves the 7-byte file as it was.
    EXPECT_FALSE(file.WriteAllText(TextString()));
    EXPECT_EQ(file.GetSize(), 7);
    EXPECT_FALSE(file.WriteAllText(TextString(u"")));  // empties the file, reports false
    EXPECT_EQ(file.GetSize(), 0);
    // An empty file gives false and an empty text.
    EXPECT_FALSE(file.ReadAllText(text, true));
    EXPECT_TRUE(text.IsEmpty());

    TextString kept(u"kept");
    DiskFile missing(PathOf("missing"));
    // A missing file leaves the target text unchanged.
    EXPECT_FALSE(missing.ReadAllText(kept, true));
    EXPECT_EQ(kept.View(), u"kept");
    EXPECT_FALSE(missing.ReadAll(buf, sizeof buf));
}

TEST_F(DiskFileTest, FailedSaveKeepsTheOldFile) {
    Put("keep", "old contents");
    // A file-size limit makes the save fail half-way, for root as well.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit; with the signal ignored,
    // the write returns an error instead.
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // A 4-byte limit lets the start of either save reach the disk and makes the rest fail.
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    DiskFile file(PathOf("keep"));
    bool written = file.WriteAll("new contents, longer", 20);
    bool writtenText = file.WriteAllText(TextString(u"new text, longer"));
    // The limit and the handler are restored before any check, so later tests never run under the
    // small limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(writtenText);
    EXPECT_EQ(Get("keep"), "old contents");
    // Exactly one entry may remain in the folder: the old file, with no sibling left over from the
    // failed saves.
    EXPECT_EQ(std::system(("test $(ls -A '" + folder + "' | wc -l) -eq 1").c_str()), 0)
        << "a temporary file was left behind";
}

TEST_F(DiskFileTest, ShortWritesFail) {
    // Every write to /dev/full fails with no space left, so both Write and WriteLine must report
    // the failure.
    DiskFile full(u"/dev/full");
    ASSERT_TRUE(full.Open("wb"));
    EXPECT_FALSE(full.Write("abc", 3));
    EXPECT_FALSE(full.WriteLine(u"abc", u"\r\n"));
}

TEST_F(DiskFileTest, PathQueries) {
    Put("file", "1234");
    Put("empty", "");
    ASSERT_TRUE(CreateDirectoryTree(PathOf("a/b/c")));
    // An existing tree and a trailing slash both count as success; a path that runs through a
    // regular file fails, and so does a null path.
    EXPECT_TRUE(CreateDirectoryTree(PathOf("a/b/c")));  // already there
    EXPECT_TRUE(CreateDirectoryTree(PathOf("a/b/c/")));
    EXPECT_FALSE(CreateDirectoryTree(PathOf("file/x")));
    EXPECT_FALSE(CreateDirectoryTree(TextString()));

    EXPECT_TRUE(IsDirectoryPath(PathOf("a/b")));
    EXPECT_FALSE(IsRegularFilePath(PathOf("a/b")));
    EXPECT_TRUE(IsRegularFilePath(PathOf("file").GetBuffer()));
    EXPECT_TRUE(FileExists(PathOf("a")));
    // An empty path and a null pointer both count as absent.
    EXPECT_FALSE(FileExists(TextString(u"")));
    EXPECT_FALSE(IsDirectoryPath(static_cast<const char16_t*>(nullptr)));

    DiskFile file(PathOf("file"));
    EXPECT_TRUE(file.Exists());
    EXPECT_TRUE(file.IsRegularFile());
    EXPECT_FALSE(file.IsDirectory());
    EXPECT_EQ(file.GetSize(), 4);
    EXPECT_EQ(DiskFile(PathOf("empty")).GetSize(), 0);
    // GetSize gives -1 for a missing file or for no path, and 0 for an empty file.
    EXPECT_EQ(DiskFile(PathOf("missing")).GetSize(), -1);
    EXPECT_EQ(DiskFile().GetSize(), -1);
    ASSERT_TRUE(file.Open("rb"));
    // Delete closes the open file before removing it; deleting the same path a second time then
    // fails.
    EXPECT_TRUE(file.Delete());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(DeleteFileAtPath(PathOf("file")));
    EXPECT_TRUE(DeleteFilePath(PathOf("empty").GetBuffer()));
    EXPECT_FALSE(DeleteFileAtPath(TextString()));
}

TEST_F(DiskFileTest, SizeBeyondTwoGigabytes) {
    int fd = open((folder + "/big").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // ftruncate makes a 3 GiB sparse file without writing data, so the 64-bit size can be checked
    // without using disk space.
    ASSERT_EQ(ftruncate(fd, 3LL << 30), 0);  // sparse
    close(fd);
    EXPECT_EQ(DiskFile(PathOf("big")).GetSize(), 3LL << 30);
}

TEST_F(DiskFileTest, MakeUniquePathTakesTheNextFreeName) {
    // With name.xml and name(1).xml already taken, counting starts at 0 and stops at 2.
    Put("name.xml", "");
    Put("name(1).xml", "");
    TextString dir = TextString::FromUtf8(folder);
    char16_t out[260];
    ASSERT_TRUE(MakeUniquePath(dir.GetBuffer(), u"name", u"xml", out, 260, u"."));
    EXPECT_EQ(TextString(out), PathOf("name(2).xml"));
    EXPECT_TRUE(FileExists(out));  // taken at once, so no other writer gets it
    // name(2).xml now exists, so the next call gets 3.
    ASSERT_TRUE(MakeUniquePath(dir.GetBuffer(), u"name", u"xml", out, 260, u"."));
    EXPECT_EQ(TextString(out), PathOf("name(3).xml"));

    // A folder that already ends in a slash does not get a second one, and i = 0 gives the name
    // with no counter.
    TextString slashed = dir;
    slashed.Append(u"/");
    ASSERT_TRUE(MakeUniquePath(slashed.GetBuffer(), u"other", u"xml", out, 260, u"."));
    EXPECT_EQ(TextString(out), PathOf("other.xml"));

    // A name starting with a dot is rejected and out is left empty; a null output, a capacity too
    // small for the path and a missing folder also fail.
    EXPECT_FALSE(MakeUniquePath(dir.GetBuffer(), u".hidden", u"xml", out, 260, u"."));
    EXPECT_EQ(out[0], 0);
    EXPECT_FALSE(MakeUniquePath(dir.GetBuffer(), u"name", u"xml", nullptr, 260, u"."));
    EXPECT_FALSE(MakeUniquePath(dir.GetBuffer(), u"name", u"xml", out, 10, u"."));  // too long
    EXPECT_FALSE(MakeUniquePath(u"/no/such/folder", u"name", u"xml", out, 260, u"."));
}

TEST_F(DiskFileTest, SaveToUniquePathNeverReplacesAnEntry) {
    Put("name.xml", "old");
    // A dangling link takes the name name(1).xml; the save must skip that name and must not touch
    // name.xml.
    ASSERT_EQ(symlink("nowhere", (folder + "/name(1).xml").c_str()), 0);
    const TextString dir = TextString::FromUtf8(folder);
    char16_t out[260];
    EXPECT_EQ(SaveToUniquePath(dir.GetBuffer(), u"name", u"xml", u".", "new", Durability::Deferred,
                               out, 260),
              UniqueSave::Saved);
    EXPECT_EQ(TextString(out), PathOf("name(2).xml"));
    EXPECT_EQ(Get("name(2).xml"), "new");
    EXPECT_EQ(Get("name.xml"), "old");

    // A capacity of 20 cannot hold any path inside the 23-character temporary folder, so no name
    // fits.
    EXPECT_EQ(SaveToUniquePath(dir.GetBuffer(), u"name", u"xml", u".", "x", Durability::Deferred,
                               out, 20),
              UniqueSave::NoFreeName);
    // A name that contains a folder step is rejected as an invalid path.
    EXPECT_EQ(SaveToUniquePath(dir.GetBuffer(), u"a/..", u"xml", u".", "x", Durability::Deferred,
                               out, 260),
              UniqueSave::NoFreeName);
    // A folder that is not there: the path of the failed save, and no file left.
    EXPECT_EQ(SaveToUniquePath(PathOf("missing").GetBuffer(), u"name", u"xml", u".", "x",
                               Durability::Deferred, out, 260),
              UniqueSave::WriteFailed);
    EXPECT_EQ(TextString(out), PathOf("missing/name.xml"));
}

TEST_F(DiskFileTest, ConcurrentMakeUniquePathNeverSharesAName) {
    TextString dir = TextString::FromUtf8(folder);
    constexpr int kThreads = 4, kEach = 25;
    // Each thread fills only its own vector, so collecting the results needs no locking.
    std::vector<std::u16string> got[kThreads];
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                char16_t out[260];
                if (MakeUniquePath(dir.GetBuffer(), u"c", u"xml", out, 260, u".")) {
                    got[t].emplace_back(out);
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    std::vector<std::u16string> all;
    for (auto& v : got) all.insert(all.end(), v.begin(), v.end());
    // After sorting, any name given out twice sits next to its copy, where adjacent_find finds it;
    // the size check shows that all 100 calls succeeded.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

}  // namespace
}  // namespace kv
