/*
 * Tests how FileNameList grows, removes entries and moves its cursor, then DirectoryListing, the
 * program path queries and DynamicLibrary, loading the fixture library named by
 * KV_FIXTURE_LIBRARY. The listing tests each use a new folder under /tmp that SetUp makes and
 * TearDown removes.
 */
#include "util/file_name_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "util/directory_listing.h"
#include "util/disk_file.h"
#include "util/dynamic_library.h"

namespace kv {
namespace {

// Reads from wherever the cursor is to the end, so callers Rewind first to get the whole list.
std::vector<std::u16string> Drain(FileNameList& list) {
    std::vector<std::u16string> texts;
    for (TextString t; list.GetNext(t);) texts.emplace_back(t.View());
    return texts;
}

TEST(FileNameList, GrowsFiveAtATimeAndKeepsLinksAndIndex) {
    FileNameList list;
    EXPECT_EQ(list.GetCapacity(), 0);
    for (const char16_t* t : {u"a", u"b", u"c", u"d", u"e", u"f"}) list.Add(TextString(t));
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.GetCapacity(), 10);
    EXPECT_FALSE(list.IsSorted());
    TextString out;
    // Add leaves the cursor on the newest node, so one GetNext gives f and the next one fails.
    EXPECT_TRUE(list.GetNext(out));  // the cursor sits on the node just added
    EXPECT_EQ(out.View(), u"f");
    EXPECT_FALSE(list.GetNext(out));
    EXPECT_EQ(out.View(), u"f");  // unchanged past the end

    // Starting from a..f: index 0 removes a, index 4 then removes f, and index 1 then removes c,
    // leaving b d e; index 3 is then past the count of 3.
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_TRUE(list.RemoveAt(4));
    EXPECT_TRUE(list.RemoveAt(1));
    EXPECT_FALSE(list.RemoveAt(3));
    EXPECT_FALSE(list.RemoveAt(-1));
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(0).View(), u"b");
    EXPECT_EQ(list.GetAt(2).View(), u"e");
    list.Rewind();
    EXPECT_EQ(Drain(list), (std::vector<std::u16string>{u"b", u"d", u"e"}));

    // SetAt clears the sorted mark even though the test set it by hand.
    list.SetSorted(true);
    EXPECT_TRUE(list.SetAt(1, TextString(u"x")));
    EXPECT_FALSE(list.IsSorted());
    list.Rewind();
    EXPECT_EQ(Drain(list), (std::vector<std::u16string>{u"b", u"x", u"e"}));
}

TEST(FileNameList, RemovingOrClearingUnderTheCursorLeavesNoDanglingCursor) {
    FileNameList list;
    for (const char16_t* t : {u"a", u"b", u"c"}) list.Add(TextString(t));
    list.Rewind();
    TextString out;
    ASSERT_TRUE(list.GetNext(out));  // cursor now on "b"
    // Removing b while the cursor is on it moves the cursor to c.
    EXPECT_TRUE(list.RemoveAt(1));
    EXPECT_EQ(Drain(list), (std::vector<std::u16string>{u"c"}));

    // The list is now a, c, d; removing d, the last node, leaves the cursor on no node.
    list.Add(TextString(u"d"));  // cursor on "d", the last node
    EXPECT_TRUE(list.RemoveAt(2));
    EXPECT_FALSE(list.GetNext(out));

    list.Add(TextString(u"e"));
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCapacity(), 0);
    EXPECT_FALSE(list.GetNext(out));
    // Clear released the index, so capacity grows again from 0 to 5.
    list.Add(TextString(u"again"));
    EXPECT_EQ(list.GetCapacity(), 5);
    EXPECT_EQ(Drain(list), (std::vector<std::u16string>{u"again"}));
}

class ListingTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kvutil_list_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }
    std::string folder;
};

TEST_F(ListingTest, ListsRegularFilesOnly) {
    std::ofstream(folder + "/a.xml") << "a";
    std::ofstream(folder + "/b \xC3\xA9.xml") << "b";
    mkdir((folder + "/c").c_str(), 0755);
    // A subfolder and a link to it are in the folder but must not be listed; only the two regular
    // files are.
    symlink((folder + "/c").c_str(), (folder + "/link-to-folder").c_str());
    TextString path = TextString::FromUtf8(folder);
    DirectoryListing listing(path.GetBuffer());
    TextString name;
    EXPECT_FALSE(listing.NextFile(name));  // no list before ReadFiles
    listing.ReadFiles();
    std::vector<std::u16string> names;
    while (listing.NextFile(name)) names.emplace_back(name.View());
    // The test does not rely on the listing order, so it sorts the names before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"a.xml", u"b é.xml"}));
    // A second ReadFiles builds a fresh list of the same two names and starts iteration over.
    listing.ReadFiles();  // a new list starts again at the first name
    EXPECT_EQ(listing.GetFiles()->GetCount(), 2);
    EXPECT_TRUE(listing.NextFile(name));
}

TEST_F(ListingTest, EmptyMissingAndNullFolders) {
    TextString path = TextString::FromUtf8(folder);
    TextString name;
    DirectoryListing empty(path.GetBuffer());
    empty.ReadFiles();
    ASSERT_NE(empty.GetFiles(), nullptr);
    EXPECT_FALSE(empty.NextFile(name));
    // A missing folder gives an empty list, while a null folder gives no list at all.
    DirectoryListing missing(u"/no/such/folder");
    missing.ReadFiles();
    ASSERT_NE(missing.GetFiles(), nullptr);
    EXPECT_EQ(missing.GetFiles()->GetCount(), 0);
    DirectoryListing null(nullptr);
    null.ReadFiles();
    EXPECT_EQ(null.GetFiles(), nullptr);
    EXPECT_FALSE(null.NextFile(name));
}

TEST(ProgramLocation, IsTheRunningExecutableAlsoFromALibrary) {
    TextString path = GetProgramPath();
    EXPECT_TRUE(path.EndsWith(TextString(u"/kvutil_tests")));
    EXPECT_TRUE(IsRegularFilePath(path));
    TextString folder = GetProgramFolder();
    EXPECT_TRUE(IsDirectoryPath(folder));
    folder.Append(u"/kvutil_tests");
    EXPECT_EQ(folder, path);

    // The fixture library exports a function that fills a buffer with the program path and returns
    // 1; that path must match the one the test program gets for itself.
    DynamicLibrary library(TextString::FromUtf8(KV_FIXTURE_LIBRARY).GetBuffer());
    ASSERT_TRUE(library.Load());
    using PathFn = int (*)(char16_t*, int);
    auto fn = reinterpret_cast<PathFn>(library.GetFunction(u"kv_fixture_program_path"));
    ASSERT_NE(fn, nullptr);
    char16_t buffer[4096];
    ASSERT_EQ(fn(buffer, 4096), 1);
    EXPECT_EQ(TextString(buffer), path);
}

TEST(DynamicLibrary, LoadsAndBindsExports) {
    DynamicLibrary library(TextString::FromUtf8(KV_FIXTURE_LIBRARY).GetBuffer());
    EXPECT_TRUE(library.GetError().IsEmpty());
    ASSERT_TRUE(library.Load());
    auto answer = reinterpret_cast<int (*)()>(library.GetFunction(u"kv_fixture_answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // Reloading succeeds and adds no error text.
    EXPECT_TRUE(library.Load());  // a second load releases the first, leaks nothing
    EXPECT_TRUE(library.GetError().IsEmpty());
}

TEST(DynamicLibrary, CollectsErrorTextsBackToBack) {
    DynamicLibrary missing(u"/no/such/libx.so");
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.GetError().View(), u"LoadLibrary failed for /no/such/libx.so");
    EXPECT_EQ(missing.GetFunction(u"f"), nullptr);
    // Texts are joined with no separator, and GetFunction on a library that never loaded still
    // appends its own text.
    EXPECT_EQ(missing.GetError().View(),
              u"LoadLibrary failed for /no/such/libx.so"
              u"Cannot find function f");

    DynamicLibrary library(TextString::FromUtf8(KV_FIXTURE_LIBRARY).GetBuffer());
    ASSERT_TRUE(library.Load());
    EXPECT_EQ(library.GetFunction(u"nope"), nullptr);
    EXPECT_EQ(library.GetFunction(u"nada"), nullptr);
    EXPECT_EQ(library.GetError().View(), u"Cannot find function nopeCannot find function nada");
}

TEST(DynamicLibrary, ReleasingANeverLoadedLibraryIsHarmless) {
    { DynamicLibrary never(u"/no/such/lib.so"); }
    {
        // Destroying an object that never loaded, or failed to load, must not call dlclose,
        // because its handle is still null.
        DynamicLibrary failed(u"/no/such/lib.so");
        EXPECT_FALSE(failed.Load());
    }
    SUCCEED();
}

}  // namespace
}  // namespace kv
