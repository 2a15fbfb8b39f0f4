/*
 * Tests the recent-files list: case-blind re-adding and dropping the oldest entry, newest-first
 * menu access, loading a file with padded, blank and stale lines, saving only files that still
 * exist, and failed reads and writes.
 */
#include "settings/recent_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/settings_test_folder.h"

namespace kv {
namespace {

using testing_support::SettingsTestFolder;

// Entries copies the list in list order into plain strings, so whole lists compare with EXPECT_EQ.
std::vector<std::u16string> Entries(const DerniersFic& list) {
    std::vector<std::u16string> out;
    for (int i = 0; i < list.GetCount(); ++i) out.emplace_back(list.GetAt(i).View());
    return out;
}

class RecentFilesTest : public ::testing::Test {
  protected:
    // An existing chart file of the test folder.
    std::u16string Chart(const std::string& name) {
        // The file is written so that FileExists accepts the path; Load and SaveTo drop paths that
        // do not exist.
        folder_.Write("charts/" + name, "<chart/>");
        return folder_.Path("charts/" + name);
    }
    // Utf8 encodes through TextString, the same way SaveTo writes entries, so the expected bytes
    // match.
    std::string Utf8(const std::u16string& path) { return TextString(path.c_str()).ToUtf8(); }

    SettingsTestFolder folder_;
};

TEST_F(RecentFilesTest, KeepsTheFiveMostRecentOldestFirstWithoutCaseBlindDuplicates) {
    DerniersFic list;
    // Add does not check existence, so bare names work. Six adds into the default maximum of 5
    // shift out A.
    for (const char16_t* name : {u"A", u"B", u"C", u"D", u"E", u"F"}) EXPECT_TRUE(list.Add(name));
    EXPECT_EQ(Entries(list), (std::vector<std::u16string>{u"B", u"C", u"D", u"E", u"F"}));
    // "c" removes "C", which leaves four entries, so the add appends without dropping B.
    EXPECT_TRUE(list.Add(u"c"));
    EXPECT_EQ(Entries(list), (std::vector<std::u16string>{u"B", u"D", u"E", u"F", u"c"}));
    // The menu lists the newest first.
    EXPECT_EQ(std::u16string(list.GetNewestFirst(0).View()), u"c");
    EXPECT_EQ(std::u16string(list.GetNewestFirst(4).View()), u"B");
    // Index 5 is past a five-entry list and gives the null string.
    EXPECT_TRUE(list.GetNewestFirst(5).IsNull());
    // Re-adding an entry moves it to the newest place.
    list.Add(u"b");
    // "b" removes "B", and the four remaining entries leave room for the append.
    EXPECT_EQ(Entries(list), (std::vector<std::u16string>{u"D", u"E", u"F", u"c", u"b"}));
}

TEST_F(RecentFilesTest, LoadTakesEveryExistingFileAndAddingKeepsThatCount) {
    std::string text;
    std::vector<std::u16string> expected;
    for (int i = 1; i <= 7; ++i) {
        expected.push_back(Chart("c" + std::to_string(i) + ".xml"));
        // The leading and trailing spaces on each line are trimmed by Load.
        text += "  " + Utf8(expected.back()) + " \r\n";
        // After the third chart, an empty line, a blank-only line and a path that was never
        // created are all skipped.
        if (i == 3) text += "\r\n   \r\n" + Utf8(folder_.Path("charts/deleted.xml")) + "\r\n";
    }
    folder_.Write("private/last_files.ini", text);
    DerniersFic list;
    ASSERT_TRUE(list.Load(folder_.Text("private/last_files.ini")));
    // All seven are kept, beyond the maximum of 5, because Load does not apply it.
    EXPECT_EQ(Entries(list), expected);

    const std::u16string eighth = Chart("c8.xml");
    // With 7 entries the list counts as full, so c1 is shifted out and the count stays 7.
    list.Add(eighth.c_str());
    expected.erase(expected.begin());
    expected.push_back(eighth);
    EXPECT_EQ(Entries(list), expected);
}

TEST_F(RecentFilesTest, SaveWritesExistingFilesOldestFirstToThePrivateFolder) {
    DerniersFic list;
    std::vector<std::u16string> added;
    // The name with é checks that non-ASCII paths round-trip through UTF-8; the sixth add shifts
    // out 1.xml.
    for (const char* name : {"1.xml", "2.xml", "gone.xml", "4 é.xml", "5.xml", "6.xml"}) {
        added.push_back(Chart(name));
        list.Add(added.back().c_str());
    }
    // gone.xml is removed after it was added, so the saved file holds added[1], [3], [4] and [5].
    std::filesystem::remove(folder_.Root() / "charts/gone.xml");
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(folder_.Read("private/last_files.ini"), Utf8(added[1]) + "\r\n" + Utf8(added[3]) +
                                                          "\r\n" + Utf8(added[4]) + "\r\n" +
                                                          Utf8(added[5]) + "\r\n");

    DerniersFic again;
    ASSERT_TRUE(again.Load(folder_.Text("private/last_files.ini")));
    EXPECT_EQ(Entries(again),
              (std::vector<std::u16string>{added[1], added[3], added[4], added[5]}));
}

TEST_F(RecentFilesTest, UnreadableFileLeavesTheListAsItWas) {
    DerniersFic list;
    list.Add(u"A");
    // The failed load must not clear the entry added before it.
    EXPECT_FALSE(list.Load(folder_.Text("private/none.ini")));
    EXPECT_EQ(Entries(list), std::vector<std::u16string>{u"A"});
    // An unwritable target fails the save.
    EXPECT_FALSE(list.SaveTo(TextString(u"/proc/kv_none/last_files.ini")));
}

}  // namespace
}  // namespace kv
