/*
 * Tests the cell numbering and HinduAspectsForm against the default Hindu aspect list. The first
 * test checks chosen (body, offset) pairs both ways, that all 120 numbers differ, and that other
 * numbers map to no cell. The fixture rebuilds the default list for each test. The form tests
 * cover ShowCell, StoreCell refusals that leave the list untouched, a successful store, clearing a
 * flag, and appending an entry for a missing body that RestoreBackup then removes.
 */
#include "dialogs/settings/hindu_aspects_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "dialogs/common/option_form_test_support.h"
#include "dialogs/settings/control_numbers.h"
#include "runtime/message_texts.h"

namespace kv::dialogs {
namespace {

using testing_support::ExpectRefused;

TEST(HinduCells, NumbersAndTheirReverse) {
    const struct {
        int body;
        int offset;
        int id;
    } cases[] = {
        {0, 0, 1032},  {0, 11, 1043}, {6, 11, 1115}, {11, 0, 1116}, {12, 0, 1140}, {12, 1, 1129},
        {12, 11, 1139}, {13, 0, 1128}, {13, 1, 1141}, {13, 8, 1148}, {13, 9, 1150}, {13, 10, 107},
        {13, 11, 1151},
        // No cell: other bodies, offsets outside 0..11.
        {7, 0, -1}, {255, 0, -1}, {0, 12, -1}, {0, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellControlId(c.body, c.offset), c.id) << c.body << " " << c.offset;
        if (c.id >= 0) {
            EXPECT_EQ(CellFromControlId(c.id), (std::pair<uint8_t, uint8_t>(c.body, c.offset)));
        }
    }
    // 120 distinct numbers; anything else is no cell.
    std::set<int> ids;
    for (uint8_t body : kHinduCellBodies) {
        for (int offset = 0; offset < 12; ++offset) ids.insert(CellControlId(body, offset));
    }
    EXPECT_EQ(ids.size(), 120u);
    // Numbers outside kCells: 1149 is skipped in Pluto's row, and 1152 is a pen control.
    for (int id : {1149, 1031, 1152, 106, -1, 0}) {
        EXPECT_EQ(CellFromControlId(id), (std::pair<uint8_t, uint8_t>(255, 255))) << id;
    }
}

class HinduAspectsFormTest : public testing_support::OptionFormTest {
  protected:
    void SetUp() override {
        OptionFormTest::SetUp();
        aspects = CreateDefaultHinduAspects();
    }
    // Pen p gets width "2.5", a colour that differs by p, and style item p + 1, which stores dash
    // p.
    static HinduAspectsForm::Pens GoodPens() {
        HinduAspectsForm::Pens pens;
        for (int pen = 0; pen < kHinduPens; ++pen) {
            pens[pen] = {u"2.5", 0xFF000000u + static_cast<uint32_t>(pen), pen + 1};
        }
        return pens;
    }
    std::unique_ptr<HinduAspectList> aspects;
};

TEST_F(HinduAspectsFormTest, ShowCellNamesTheCellAndShowsItsPens) {
    HinduAspectsForm form(&record, &aspects);
    const HinduAspectsForm::Cell sun = form.ShowCell(0, 2);
    EXPECT_EQ(sun.title, u"Soleil 3");
    EXPECT_EQ(sun.flag, std::optional<bool>(false));
    const HinduAspectsForm::Cell mars = form.ShowCell(4, 3);
    EXPECT_EQ(mars.flag, std::optional<bool>(true));
    ASSERT_TRUE(mars.pens.has_value());
    EXPECT_EQ((*mars.pens)[0].width, u"1.00");
    EXPECT_EQ((*mars.pens)[0].colour, std::optional<uint32_t>(0xFFFF0000u));
    EXPECT_EQ((*mars.pens)[0].styleItem, 1);  // "Plein"

    // The form reads the list in place, so this change made after construction shows in ShowCell.
    aspects->Get(0)->dash[6][1] = 7;  // no style of that number: no item
    EXPECT_EQ((*form.ShowCell(0, 6).pens)[1].styleItem, -1);
    EXPECT_FALSE(form.ShowCell(7, 0).flag.has_value());  // Rahu has no entry
}

TEST_F(HinduAspectsFormTest, StoreCellChecksEveryPenOrStoresNothing) {
    HinduAspectsForm form(&record, &aspects);
    const int cell = CellControlId(0, 2);
    const struct {
        const char* what;
        void (*edit)(HinduAspectsForm::Pens&);
        StringId text;
        int control;
    } refusals[] = {
        {"width 0", [](auto& p) { p[0].width = u"0"; }, kStrInvalidPenWidth, 1152},
        {"negative width", [](auto& p) { p[3].width = u"-1"; }, kStrInvalidPenWidth, 1158},
        {"width text", [](auto& p) { p[1].width = u"gros"; }, kStrInvalidPenWidth, 1156},
        {"empty style", [](auto& p) { p[2].styleItem = 0; }, kStrInvalidPenStyle, 1165},
        {"no style", [](auto& p) { p[1].styleItem = -1; }, kStrInvalidPenStyle, 1163},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        HinduAspectsForm::Pens pens = GoodPens();
        r.edit(pens);
        ExpectRefused(form.StoreCell(cell, true, pens), r.text, r.control);
        // Offset 2 of the Sun starts unchecked with width 1, so both values prove the refused
        // store changed nothing.
        EXPECT_EQ(aspects->Get(0)->aspected[2], 0);
        EXPECT_EQ(aspects->Get(0)->width[2][0], 1.0f);
    }

    ASSERT_TRUE(form.StoreCell(cell, true, GoodPens()).stored);
    EXPECT_EQ(aspects->Get(0)->aspected[2], 1);
    EXPECT_EQ(aspects->Get(0)->width[2][3], 2.5f);
    EXPECT_EQ(aspects->Get(0)->colour[2][3], 0xFF000003u);
    EXPECT_EQ(aspects->Get(0)->dash[2][3], 3);

    // Clearing the flag keeps the pens, whatever the fields hold.
    HinduAspectsForm::Pens bad = GoodPens();
    bad[0].width = u"0";
    // The width 2.5 from the previous store survives because the pens are not read when the flag
    // is clear.
    ASSERT_TRUE(form.StoreCell(cell, false, bad).stored);
    EXPECT_EQ(aspects->Get(0)->aspected[2], 0);
    EXPECT_EQ(aspects->Get(0)->width[2][0], 2.5f);

    // -1 and 1149 belong to no cell, so they are refused silently and nothing is stored.
    EXPECT_FALSE(form.StoreCell(-1, true, GoodPens()).stored);
    EXPECT_FALSE(form.StoreCell(1149, true, GoodPens()).stored);
}

TEST_F(HinduAspectsFormTest, StoringABodyWithoutEntryAppendsOneAndCancelRemovesIt) {
    // No Pluto entry in this list.
    while (aspects->Count() > 0 && aspects->Get(aspects->Count() - 1)->body == 13) {
        auto rest = std::make_unique<HinduAspectList>();
        for (int i = 0; i + 1 < aspects->Count(); ++i) rest->Append(*aspects->Get(i));
        aspects = std::move(rest);
    }
    const int count = aspects->Count();
    // Built after the trimming, so the backup also lacks Pluto.
    HinduAspectsForm form(&record, &aspects);
    const int cell = CellControlId(13, 10);
    ASSERT_EQ(cell, 107);
    HinduAspectsForm::Pens bad = GoodPens();
    bad[0].width = u"0";
    // A refused store for a body without an entry must not append one.
    EXPECT_FALSE(form.StoreCell(cell, true, bad).stored);
    EXPECT_EQ(aspects->Count(), count);

    ASSERT_TRUE(form.StoreCell(cell, true, GoodPens()).stored);
    ASSERT_EQ(aspects->Count(), count + 1);
    const HinduAspect& pluto = *aspects->Get(count);
    EXPECT_EQ(pluto.body, 13);
    // The new entry has only offset 10 checked, and its other fields keep the defaults checked
    // below.
    for (int offset = 0; offset < 12; ++offset) EXPECT_EQ(pluto.aspected[offset], offset == 10 ? 1 : 0);
    EXPECT_EQ(pluto.colour[0][0], 0xFFFFFFFFu);
    EXPECT_EQ(pluto.width[0][0], 1.0f);
    EXPECT_EQ(pluto.dash[0][0], 0);
    const std::vector<std::pair<int, bool>> checks = form.CellChecks();
    // Exactly one check for 107 shows the store appended a single entry.
    EXPECT_EQ(std::count(checks.begin(), checks.end(), std::pair<int, bool>(107, true)), 1);

    form.RestoreBackup();
    EXPECT_EQ(aspects->Count(), count);
}

}  // namespace
}  // namespace kv::dialogs
