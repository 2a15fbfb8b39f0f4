/*
 * Tests AspectFilterForm on the OptionFormTest fixture, which supplies the record, its live copy,
 * a file folder and the captured message boxes. The cases check the default masks, how a mask is
 * built from boxes, the Western and Hindu flag rules, what a restore puts back, and how a save
 * moves or keeps the point that a restore returns to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "dialogs/chart/aspect_filter_form.h"
#include "dialogs/common/option_form_test_support.h"
#include "runtime/message_texts.h"

namespace kv::dialogs {
namespace {

using testing_support::OptionFormTest;
// Chart indices into the two-element mask arrays.
constexpr int kExternal = 0;
constexpr int kInternal = 1;

// Builds `count` boxes with only the listed rows ticked. Each listed row must be below `count`.
std::vector<bool> Ticks(std::initializer_list<int> rows, size_t count) {
    std::vector<bool> ticked(count, false);
    for (int row : rows) ticked[row] = true;
    return ticked;
}

TEST_F(OptionFormTest, TheDefaultHouseFilterAspectsTheAnglesOfTheInternalChartOnly) {
    AspectFilterForm form(&record, kHouseAspectFilter);
    // Read from the backup (true): rows 0, 3, 6 and 9 are houses I, IV, VII and X.
    EXPECT_EQ(form.AspectedBoxes(kInternal, true), Ticks({0, 3, 6, 9}, 12));
    EXPECT_EQ(form.AspectedBoxes(kExternal, true), Ticks({}, 12));
    EXPECT_EQ(form.HiddenBoxes(kInternal, true), Ticks({}, 12));
    EXPECT_EQ(form.FlagBoxes(kWesternAspects, true), (AspectFlagBoxes{true, true, true, true}));
    EXPECT_EQ(form.FlagBoxes(kHinduAspects, true), AspectFlagBoxes{});
}

TEST_F(OptionFormTest, AMaskIsBuiltFromTheBoxesAloneAndOnlyForItsChart) {
    AspectFilterForm form(&record, kPlanetAspectFilter);
    // Every box but "Soleil" (row 0) on the external chart.
    std::vector<bool> all(13, true);
    // Worked example: rows 1 to 6 set bits 1 to 6, and rows 7 to 12 set bits 9 to 14. That gives
    // 0x7E, plus 0x7E shifted left by 8, which is 0x7E7E.
    all[0] = false;
    form.StoreAspected(kExternal, all);
    EXPECT_EQ(live->display.aspectedBodies[0], 0x7E7E) << "bits 7, 8 and 15-31 have no box";
    EXPECT_EQ(live->display.aspectedBodies[1], -1) << "the internal chart's mask is untouched";
    // Hiding Rahu (row 7, bit 9) clears its bit; bits without a box stay set.
    form.StoreHidden(kInternal, Ticks({7}, 13));
    EXPECT_EQ(live->display.shownBodies[1], ~(1 << 9));
    EXPECT_EQ(form.HiddenBoxes(kInternal, false), Ticks({7}, 13));
    EXPECT_EQ(live->display.shownBodies[0], -1);
}

TEST_F(OptionFormTest, WesternAspectsJoinBothWaysAndTheFlagsKeepTheirBitsWithoutABox) {
    AspectFilterForm form(&record, kHouseAspectFilter);
    // 29 sets bits 0, 2, 3 and 4. Bit 1 and 0x100 have no box, so they must survive both stores.
    live->display.houseAspectSets[0] = 29 | 2 | 0x100;
    form.StoreFlags(kWesternAspects, {true, true, false, true});
    EXPECT_EQ(live->display.houseAspectSets[0], 1 | 2 | 4 | 0x100) << "bit 4 follows bit 3";
    // Bits 0 and 2 are cleared and bit 3 is set, so bit 4 follows it to set. Bit 1 and 0x100 are
    // kept: the result is 2 | 8 | 16 | 0x100.
    form.StoreFlags(kWesternAspects, {false, false, true, false});
    EXPECT_EQ(live->display.houseAspectSets[0], 2 | 8 | 16 | 0x100);
    // Starting from the default of 0, only the Hindu "internal on external" box sets bit 4, even
    // though bit 3 stays clear.
    form.StoreFlags(kHinduAspects, {false, false, false, true});
    EXPECT_EQ(live->display.houseAspectSets[1], 16) << "Hindu flags differ in the two directions";
    EXPECT_EQ(form.FlagBoxes(kHinduAspects, false), (AspectFlagBoxes{false, false, false, true}));
}

TEST_F(OptionFormTest, RestoringPutsBackTheSixMasksOnlyAndASaveMakesThemTheOnesToComeBackTo) {
    AspectFilterForm form(&record, kPlanetAspectFilter);
    form.StoreAspected(kInternal, Ticks({1}, 13));
    form.StoreHidden(kExternal, Ticks({0}, 13));
    form.StoreFlags(kHinduAspects, {true, true, true, true});
    // A house mask edited outside this planet form; the restore must leave it at 7.
    live->display.aspectedHouses[1] = 7;  // another dialog's mask
    form.RestoreBackup();
    EXPECT_EQ(live->display.aspectedBodies[1], -1);
    EXPECT_EQ(live->display.shownBodies[0], -1);
    EXPECT_EQ(live->display.bodyAspectSets[1], 0);
    EXPECT_EQ(live->display.aspectedHouses[1], 7);

    form.StoreAspected(kInternal, Ticks({1}, 13));
    // A successful save retakes the backup, so the later restore brings back row 1 (bit 1) rather
    // than the default.
    ASSERT_TRUE(form.Save({}));
    form.StoreAspected(kInternal, Ticks({2}, 13));
    form.RestoreBackup();
    EXPECT_EQ(live->display.aspectedBodies[1], 1 << 1);
}

TEST_F(OptionFormTest, AFailedSaveIsShownAndKeepsTheMasksToComeBackTo) {
    AspectFilterForm form(&record, kPlanetAspectFilter);
    // A directory with the file's name makes the write fail.
    const std::filesystem::path file = folder.Root() / "private" / "options.kvr";
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);

    form.StoreAspected(kExternal, Ticks({}, 13));
    EXPECT_FALSE(form.Save({}));
    ASSERT_EQ(messages.Boxes().size(), 1u);
    EXPECT_EQ(messages.Boxes()[0].text, file.u16string());
    EXPECT_EQ(messages.Boxes()[0].caption, LoadResString(kStrCannotOpenFileForWriting));
    // The failed save left the backup untouched, so the restore returns to the default mask of -1.
    form.RestoreBackup();
    EXPECT_EQ(live->display.aspectedBodies[0], -1);
}

}  // namespace
}  // namespace kv::dialogs
