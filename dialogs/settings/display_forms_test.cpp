/*
 * Tests for the nakshatra, colours and drawing option forms, built on the OptionFormTest fixture,
 * which supplies `live` (the options record the forms edit) and `record` (passed to each form's
 * constructor). Each test sets values in `live`, builds a form, and checks what Fill shows, what
 * Store or StoreSelected writes back into `live`, and what RestoreBackup puts back. Refusals are
 * checked both by the returned result and by the live values left untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/common/option_form_test_support.h"
#include "dialogs/settings/control_numbers.h"
#include "dialogs/settings/display_forms.h"
#include "util/file_test_support.h"

namespace kv::dialogs {
namespace {

using DisplayFormTest = testing_support::OptionFormTest;

// Clears the whole fixed-size name array before copying, so no characters of an earlier, longer
// name remain after the new one; the caller keeps `name` shorter than the array so a terminating
// zero stays.
void SetName(NakshatraEntry& entry, const std::u16string& name) {
    std::fill(std::begin(entry.name), std::end(entry.name), u'\0');
    std::copy(name.begin(), name.end(), entry.name);
}

// ListLine joins index+1, name, description and the colour in lowercase hex without leading zeros,
// separated by '@': index 26 with colour 0x0000000F gives "27@Ashwini@x@f".
TEST_F(DisplayFormTest, NakshatraListLines) {
    NakshatraEntry entry;
    entry.index = 0;
    SetName(entry, u"Ashwini");
    entry.colour = 0xFF0000FF;
    EXPECT_EQ(NakshatraForm::ListLine(entry), u"1@Ashwini@@ff0000ff");
    entry.index = 26;
    entry.colour = 0x0000000F;
    entry.description[0] = u'x';
    EXPECT_EQ(NakshatraForm::ListLine(entry), u"27@Ashwini@x@f");
    EXPECT_EQ(NakshatraForm::ListLine(NakshatraEntry{}), u"0@@@ffffffff");  // the empty entry's 255 is -1

    // The form has 27 lines, one per table entry, and line i starts with number i+1. Show reads
    // the number before the first '@': 3 gives entry 2, a number past the table gives the empty
    // entry, and 0, negative, non-numeric or missing numbers give no value.
    live->nakshatras.At(2).index = 2;
    SetName(live->nakshatras.At(2), u"Krittika");
    NakshatraForm form(&record);
    ASSERT_EQ(form.Lines().size(), 27u);
    EXPECT_TRUE(form.Lines()[2].starts_with(u"3@Krittika@"));
    const auto shown = form.Show(u"3@anything");
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->number, u"3");
    EXPECT_EQ(shown->name, u"Krittika");
    EXPECT_EQ(form.Show(u"40@")->number, u"0");  // past the table: the empty entry
    for (const char16_t* line : {u"0@x", u"-1@x", u"abc@x", u"@x"}) {
        // The message narrows the first three code units of the line, enough to tell the failing
        // case.
        EXPECT_FALSE(form.Show(line).has_value()) << std::string(line, line + 3);
    }
}

// A non-numeric number is refused with the table untouched. Stored texts lose '@' characters and
// surrounding blanks, number 2 goes to index 1, and the lord is not overwritten. RestoreBackup
// puts back only the nakshatra table.
TEST_F(DisplayFormTest, NakshatraStoreCleansTheTextsAndCancelRestoresOnlyTheTable) {
    live->colours.colours[0] = 0x11111111;
    NakshatraForm form(&record);
    // Snapshot taken after the form is built, compared against the table after the refused store
    // and after RestoreBackup.
    const NakshatraTable before = live->nakshatras;
    EXPECT_FALSE(form.StoreSelected(u"Numéro", u"X", u"Y", 0));
    EXPECT_TRUE(live->nakshatras.Equals(before));

    ASSERT_TRUE(form.StoreSelected(u"2", u" Ash@wini ", u"@desc@", 0x80FF0000));
    const NakshatraEntry stored = live->nakshatras.Get(1);
    EXPECT_EQ(std::u16string(stored.name), u"Ashwini");
    EXPECT_EQ(std::u16string(stored.description), u"desc");
    EXPECT_EQ(stored.index, 1);
    EXPECT_EQ(stored.colour, 0x80FF0000u);
    EXPECT_EQ(stored.lord, before.Get(1).lord);  // kept

    // Over-long texts are cut, not refused: a 120-unit name keeps 98 units and a 400-unit
    // description keeps 298.
    const std::u16string longName(120, u'n');
    ASSERT_TRUE(form.StoreSelected(u"3", longName, std::u16string(400, u'd'), 0));
    EXPECT_EQ(std::u16string(live->nakshatras.Get(2).name).size(), 98u);
    EXPECT_EQ(std::u16string(live->nakshatras.Get(2).description).size(), 298u);
    EXPECT_TRUE(form.StoreSelected(u"28", u"Outside", u"", 0));  // nothing past the table
    EXPECT_TRUE(live->nakshatras.Get(27).Equals(NakshatraEntry{}));

    // Colours changed after the form was built survive RestoreBackup, which shows the restore
    // covers the nakshatra table and not the colours.
    live->colours.colours[0] = 0x22222222;
    form.RestoreBackup();
    EXPECT_TRUE(live->nakshatras.Equals(before));
    EXPECT_EQ(live->colours.colours[0], 0x22222222u);
}

// A folder or a missing file as background image refuses the whole store, with the invalid-field
// text on the image control, and no colour is written either. An existing path padded with blanks
// is trimmed and stored; an all-blank path clears the stored image. A square set to nullopt keeps
// its colour, and the pen width is kept.
TEST_F(DisplayFormTest, ColoursImagePathAndKeptValues) {
    test::TempFolder dir;
    const std::filesystem::path picture = dir / "fond.png";
    // Writes one byte so the path names an existing regular file.
    std::ofstream(picture) << "x";
    live->colours.penWidth = 3.0f;
    live->colours.colours[5] = 0xFF050505;
    ColoursForm form(&record);
    ColoursForm::Fields fields = form.Fill();
    EXPECT_EQ(fields.colours[5], 0xFF050505u);
    fields.colours[5] = std::nullopt;  // a stand-in square: kept
    fields.colours[13] = 0x80102030;

    fields.image = dir.Path().u16string();
    const StoreResult folder = form.Store(fields);
    EXPECT_FALSE(folder.stored);
    ASSERT_TRUE(folder.error.has_value());
    EXPECT_EQ(folder.error->text, kStrInvalidFieldValue);
    EXPECT_EQ(folder.error->control, control::kBackgroundImage);
    fields.image = (dir / "missing.png").u16string();
    EXPECT_FALSE(form.Store(fields).stored);
    EXPECT_NE(live->colours.colours[13], 0x80102030u);  // nothing stored, the colours included

    fields.image = u"  " + picture.u16string() + u" ";
    ASSERT_TRUE(form.Store(fields).stored);
    EXPECT_EQ(std::u16string(live->colours.backgroundImage), picture.u16string());
    EXPECT_EQ(live->colours.colours[13], 0x80102030u);
    EXPECT_EQ(live->colours.colours[5], 0xFF050505u);
    EXPECT_EQ(live->colours.penWidth, 3.0f);
    fields.image = u"   ";
    ASSERT_TRUE(form.Store(fields).stored);
    EXPECT_EQ(live->colours.backgroundImage[0], u'\0');

    // Every index has one square.
    std::array<int, 28> seen{};
    // Squares() must cover the 28 colour indices exactly once each; a repeated or missing index
    // shows as a count other than 1.
    for (const auto& square : ColoursForm::Squares()) ++seen[square.index];
    for (int count : seen) EXPECT_EQ(count, 1);
}

// Each case resets the live value before building a form, so a refused text leaves the previous
// value and Store still reports stored. Origins in [0, 360) are accepted and "45d30'" reads as 45
// + 30/60 = 45.5; 360, 400, blank and non-numeric are refused. Ratios must be positive, finite and
// fit a float: " 2 " is trimmed to 2, while 1e300 (beyond float range), a comma decimal and blank
// are refused.
TEST_F(DisplayFormTest, DrawingOriginAndAspectRatioTakeOnlyWhatTheyCanUse) {
    const struct {
        const char16_t* origin;
        double degrees;  // stored afterwards; the previous 30 when refused
    } origins[] = {{u"90", 90.0},   {u"0", 0.0},         {u"359", 359.0}, {u"400", 30.0}, {u"360", 30.0},
                   {u"", 30.0},     {u"45d30'", 45.5},   {u"abc", 30.0}};
    for (const auto& c : origins) {
        // Reset before each case so a refused origin shows as exactly 30.
        live->display.zodiacOrigin.SetDegrees(30.0);
        DrawingForm form(&record);
        DrawingForm::Fields fields = form.Fill();
        fields.origin = c.origin;
        ASSERT_TRUE(form.Store(fields).stored);
        EXPECT_EQ(live->display.zodiacOrigin.GetDegrees(), c.degrees) << std::string(c.origin, c.origin + 3);
    }
    const struct {
        const char16_t* text;
        float ratio;  // the previous 1.25 when refused
    } ratios[] = {{u"1.5", 1.5f}, {u" 2 ", 2.0f}, {u"-2", 1.25f}, {u"0", 1.25f}, {u"inf", 1.25f},
                  {u"nan", 1.25f}, {u"1e300", 1.25f}, {u"1,5", 1.25f}, {u"", 1.25f}};
    for (const auto& c : ratios) {
        live->display.aspectRatio = 1.25f;
        DrawingForm form(&record);
        DrawingForm::Fields fields = form.Fill();
        fields.aspectRatio = c.text;
        ASSERT_TRUE(form.Store(fields).stored);
        EXPECT_EQ(live->display.aspectRatio, c.ratio) << std::string(c.text, c.text + 3);
    }
}

// A stored smoothing mode of 7 shows as 0 and drawing type 3 shows as no selection (-1); storing
// with no selection keeps type 3. The hide-stars switch shows the inverse of showStars.
// RestoreBackup puts back showStars and smoothingMode, but shown bodies and house aspect sets
// changed afterwards keep their new values.
TEST_F(DisplayFormTest, DrawingSwitchesModesTypeAndWhatCancelRestores) {
    live->display.smoothingMode = 7;
    live->display.drawingType = 3;
    live->display.showStars = 1;
    live->display.signGlyphFont = 0;
    DrawingForm form(&record);
    DrawingForm::Fields fields = form.Fill();
    EXPECT_EQ(fields.smoothing, 0);
    EXPECT_EQ(fields.drawingType, -1);
    EXPECT_EQ(fields.aspectRatio, u"1.0000");
    const auto& controls = DrawingForm::SwitchControls();
    // Maps a control number to its position in SwitchControls(), the index into fields.switches;
    // every control looked up here is in that list.
    const auto at = [&](int control) { return std::find(controls.begin(), controls.end(), control) - controls.begin(); };
    EXPECT_FALSE(fields.switches[at(control::kHideStars)]);  // "Cacher" shows the byte inverted
    EXPECT_FALSE(fields.switches[at(2105)]);

    fields.switches[at(control::kHideStars)] = true;
    fields.switches[at(2105)] = true;
    fields.smoothing = 3;
    ASSERT_TRUE(form.Store(fields).stored);
    EXPECT_EQ(live->display.showStars, 0);
    EXPECT_EQ(live->display.signGlyphFont, 1);
    EXPECT_EQ(live->display.smoothingMode, 3);
    EXPECT_EQ(live->display.drawingType, 3);  // no selection keeps the stored type

    live->display.shownBodies[1] = 0x7;
    live->display.houseAspectSets[0] = 0x10;
    form.RestoreBackup();
    EXPECT_EQ(live->display.showStars, 1);
    EXPECT_EQ(live->display.smoothingMode, 7);
    EXPECT_EQ(live->display.shownBodies[1], 0x7);
    EXPECT_EQ(live->display.houseAspectSets[0], 0x10);
}

}  // namespace
}  // namespace kv::dialogs
