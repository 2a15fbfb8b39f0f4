/*
 * Runs RecordPager against real files in a temporary folder: city files built through the text
 * conversion, an empty DST-correction file, and a star sample from the shared fixture. The tests
 * check that a save changes only the records it covers and appends rows past the end, and that
 * saves and deletes replace the file whole. They also check that refusals and failed I/O leave the
 * file untouched, and that the moves stay inside the file. The size checks assume 1080-byte
 * cities, 616-byte corrections and 704-byte stars.
 */
#include "tools/record_pager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/conversions.h"
#include "tools/testdata/record_samples.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

TEST(RecordPager, SavingARowChangesOnlyItsRecord) {
    testing::TempFolder folder;
    const std::string before = testing::WriteCityFile(folder, 30);
    RecordPager pager((folder / "c.kvr").string(), kCityCodec, 12);
    ASSERT_EQ(pager.Count(), 30u);
    // One page forward from 0 with 12 rows sets first to 12, so page row 2 is record 14, "Ville
    // 14".
    pager.SetFirstIndex(pager.PageForward());
    ASSERT_EQ(pager.FirstIndex(), 12u);
    RecordPager::Page page = pager.ReadPage();
    ASSERT_EQ(page.size(), 12u);
    EXPECT_EQ(page[2][0], u"Ville 14");
    EXPECT_EQ(page[2][1], u"Comté");
    page[2][0] = u"Nouvelle ville";
    page[2][2] = u"3d30'00\" W";
    // lastRowShown 11 saves all 12 rows; only record 14 may change, because unchanged texts must
    // encode back to the same bytes.
    ASSERT_EQ(pager.SavePage(page, 11).kind, RecordPager::SaveOutcome::kSaved);
    const std::string after = ReadFileBytes(folder / "c.kvr");
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        const bool same = after.compare(i * 1080, 1080, before, i * 1080, 1080) == 0;
        EXPECT_EQ(same, i != 14);
    }
    const RecordPager::Page reread = pager.ReadPage();
    EXPECT_EQ(reread[2][0], u"Nouvelle ville");
    // The text comes back in the codec's own form, padded and with hundredths.
    EXPECT_EQ(reread[2][2], u"  3d30'00.00\" W");
}

// The whole bytes behind an open stream.
std::string StreamBytes(std::FILE* file) {
    std::string bytes;
    // Rewinds so the whole stream is read from its start, whatever was read from it before.
    std::rewind(file);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    return bytes;
}

// A save or a delete never writes into the old file: it makes the new one beside it and
// renames it over, so a kill at any moment leaves one of the two whole.
TEST(RecordPager, SavesAndDeletesReplaceTheFileWhole) {
    testing::TempFolder folder;
    const std::string before = testing::WriteCityFile(folder, 30);
    RecordPager pager((folder / "c.kvr").string(), kCityCodec, 12);
    // Opened before the save, so this stream still sees the old file once the new one has been
    // renamed over it.
    std::FILE* old = std::fopen((folder / "c.kvr").c_str(), "rb");
    ASSERT_NE(old, nullptr);
    RecordPager::Page page = pager.ReadPage();
    for (auto& row : page) row[1] = u"Autre comté";
    ASSERT_EQ(pager.SavePage(page, 11).kind, RecordPager::SaveOutcome::kSaved);
    EXPECT_EQ(StreamBytes(old), before);
    const std::string saved = ReadFileBytes(folder / "c.kvr");
    EXPECT_EQ(saved.size(), before.size());
    EXPECT_NE(saved, before);
    std::fclose(old);

    old = std::fopen((folder / "c.kvr").c_str(), "rb");
    ASSERT_TRUE(pager.DeleteRecord(0));
    EXPECT_EQ(StreamBytes(old), saved);
    // Deleting record 0 leaves the saved bytes without their first 1080.
    EXPECT_EQ(ReadFileBytes(folder / "c.kvr"), saved.substr(1080));
    std::fclose(old);
    // No temporary file is left beside it.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"c.kvr", "c.txt"}));
}

TEST(RecordPager, DeletingARecordShiftsTheRestAndShortensTheFile) {
    testing::TempFolder folder;
    const std::string before = testing::WriteCityFile(folder, 30);
    RecordPager pager((folder / "c.kvr").string(), kCityCodec, 12);
    // FirstFieldOf gives the text shown before a delete, here the sixth city.
    EXPECT_EQ(pager.FirstFieldOf(5), u"Ville 05");
    ASSERT_TRUE(pager.DeleteRecord(5));
    EXPECT_EQ(pager.Count(), 29u);
    const std::string after = ReadFileBytes(folder / "c.kvr");
    // Bytes 5400 to 6479 are gone and the rest moved up.
    EXPECT_EQ(after, before.substr(0, 5 * 1080) + before.substr(6 * 1080));
    // With 29 records left, index 29 is past the end and the delete is turned down before any file
    // access.
    EXPECT_FALSE(pager.DeleteRecord(29));  // past the end: nothing
    // Deleting the only record empties the file.
    const std::string one = testing::WriteCityFile(folder, 1);
    RecordPager single((folder / "c.kvr").string(), kCityCodec, 12);
    ASSERT_TRUE(single.DeleteRecord(0));
    EXPECT_EQ(fs::file_size(folder / "c.kvr"), 0u);
    EXPECT_TRUE(single.ReadPage().empty());
}

TEST(RecordPager, AnEmptyFileTakesAppendedRowsAndRefusesGaps) {
    testing::TempFolder folder;
    WriteFileBytes(folder / "z1.kvr", "");
    RecordPager pager((folder / "z1.kvr").string(), kDstCorrectionCodec, 6);
    EXPECT_EQ(pager.Count(), 0u);
    EXPECT_TRUE(pager.ReadPage().empty());
    const std::vector<std::u16string> period = {u"1970-01-01 00:00:00.00 GD",
                                                u"1980-01-01 00:00:00.00 GD", u"-01h00'00\"", u"CET"};
    // A blank row before a filled one is refused by its first required field; nothing is
    // written.
    RecordPager::Page page = {period, {u"", u"", u"", u""}, period};
    // lastRowShown -1 leaves the filled rows to decide, so rows 0 to 2 are checked and the blank
    // row 1 fails at field 0.
    const RecordPager::SaveOutcome refused = pager.SavePage(page, -1);
    EXPECT_EQ(refused.kind, RecordPager::SaveOutcome::kFieldRefused);
    EXPECT_EQ(refused.row, 1);
    EXPECT_EQ(refused.field, 0);
    EXPECT_EQ(refused.error, u"Start Date/hour not valid");
    // The file is still empty because every check ran before any read or write.
    EXPECT_EQ(fs::file_size(folder / "z1.kvr"), 0u);

    page.erase(page.begin() + 1);
    // Both rows land past the end, at positions 0 and 1, and are appended.
    ASSERT_EQ(pager.SavePage(page, -1).kind, RecordPager::SaveOutcome::kSaved);
    EXPECT_EQ(pager.Count(), 2u);
    EXPECT_EQ(fs::file_size(folder / "z1.kvr"), 2 * 616u);
    EXPECT_EQ(pager.ReadPage()[1][3], u"CET");
}

TEST(RecordPager, ASavedStarKeepsItsCacheAndGetsItsValidFlag) {
    // The star whose valid flag is clear.
    std::string star = testing::SampleBytes(testing::RecordSamples()["stars"][3]);
    ASSERT_EQ(star.size(), 704u);
    ASSERT_EQ(star[0], 0);
    // Fills bytes 432 to 695 with a pattern that no field shows; the save must keep them because
    // it starts from the stored record.
    for (size_t i = 432; i < 696; ++i) star[i] = static_cast<char>(i * 7);  // a cache
    testing::TempFolder folder;
    WriteFileBytes(folder / "stars.skvr", star);
    RecordPager pager((folder / "stars.skvr").string(), kStarCodec, 3);
    RecordPager::Page page = pager.ReadPage();
    ASSERT_EQ(page.size(), 1u);
    page[0][1] = u"Sirius B";
    ASSERT_EQ(pager.SavePage(page, 0).kind, RecordPager::SaveOutcome::kSaved);
    const std::string after = ReadFileBytes(folder / "stars.skvr");
    EXPECT_EQ(after[0], 1);
    EXPECT_EQ(after.substr(432, 264), star.substr(432, 264));
    EXPECT_EQ(pager.ReadPage()[0][1], u"Sirius B");
    // A new star cannot be saved: its number field is empty.
    page.push_back(std::vector<std::u16string>(page[0].begin(), page[0].end()));
    page[1][0] = u"";
    EXPECT_EQ(pager.SavePage(page, 0).error, u"Not a valid ID");
}

TEST(RecordPager, MovesStayWithinTheFile) {
    testing::TempFolder folder;
    testing::WriteCityFile(folder, 3);
    RecordPager pager((folder / "c.kvr").string(), kCityCodec, 12);
    // Three records with 12 rows: 0 plus 12 goes past the end, so the result is count - 1, which
    // is 2.
    EXPECT_EQ(pager.PageForward(), 2u);  // never past count - 1
    pager.SetFirstIndex(2);
    // RecordForward may reach first == count, the empty slot where a new row is typed.
    EXPECT_EQ(pager.RecordForward(), 3u);  // the empty position after the last record
    pager.SetFirstIndex(3);
    EXPECT_EQ(pager.RecordForward(), 3u);
    EXPECT_EQ(pager.ReadPage().size(), 0u);
    // First 3 with 12 rows is clamped to 0.
    EXPECT_EQ(pager.PageBack(), 0u);
    EXPECT_EQ(pager.RecordBack(), 2u);
    EXPECT_EQ(pager.LastPage(), 2u);
}

TEST(RecordPager, WrongSizesAndFailedWritesMakeItBad) {
    testing::TempFolder folder;
    // One record plus one extra byte.
    WriteFileBytes(folder / "c.kvr", std::string(1081, 'x'));
    RecordPager wrong((folder / "c.kvr").string(), kCityCodec, 12);
    EXPECT_TRUE(wrong.IsWrongSize());
    EXPECT_TRUE(wrong.IsBad());
    EXPECT_TRUE(wrong.ReadPage().empty());

    // A file changed behind the pager's back (here: grown by a record) is not overwritten.
    const std::string two = testing::WriteCityFile(folder, 2);
    RecordPager pager((folder / "c.kvr").string(), kCityCodec, 12);
    RecordPager::Page page = pager.ReadPage();
    ASSERT_EQ(page.size(), 2u);
    // The file grows after the pager counted 2, so ReadAll's size check turns the save down.
    WriteFileBytes(folder / "c.kvr", two + two.substr(0, 1080));
    page[0][0] = u"Autre";
    EXPECT_EQ(pager.SavePage(page, 1).kind, RecordPager::SaveOutcome::kIoFailed);
    EXPECT_TRUE(pager.IsBad());
    // The pager is already bad, so the delete fails without touching the file.
    EXPECT_FALSE(pager.DeleteRecord(0));
    EXPECT_EQ(ReadFileBytes(folder / "c.kvr"), two + two.substr(0, 1080));
}

// A file made read-only (0444) is never replaced, whoever runs the editor: the save and the
// delete fail as a failed write does, and the file keeps its bytes and bits.
TEST(RecordPager, AReadOnlyFileIsNeitherSavedNorShortened) {
    testing::TempFolder folder;
    const std::string before = testing::WriteCityFile(folder, 3);
    const fs::path file = folder / "c.kvr";
    // Leaves only the read bits set.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    RecordPager saving(file.string(), kCityCodec, 12);
    RecordPager::Page page = saving.ReadPage();
    ASSERT_EQ(page.size(), 3u);
    page[1][0] = u"Autre";
    EXPECT_EQ(saving.SavePage(page, 2).kind, RecordPager::SaveOutcome::kIoFailed);
    EXPECT_TRUE(saving.IsBad());
    // A second pager is needed because the first is now bad.
    RecordPager deleting(file.string(), kCityCodec, 12);
    EXPECT_FALSE(deleting.DeleteRecord(0));
    EXPECT_TRUE(deleting.IsBad());
    // The count stays at 3, since it drops only after a successful replace.
    EXPECT_EQ(deleting.Count(), 3u);
    EXPECT_EQ(ReadFileBytes(file), before);
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"c.kvr", "c.txt"}));
}

}  // namespace
}  // namespace kv
