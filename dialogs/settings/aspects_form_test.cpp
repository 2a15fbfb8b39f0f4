/*
 * Checks AspectsForm: the line format and its cut, the parsing of fields with their ranges and the
 * order of errors, and the round trip from a definition to fields and back. It also runs the live
 * list operations against a two-definition list. Aspect builds a definition with a fixed orb,
 * width, dot style and square size. Valid gives fields that pass every check, and each case then
 * edits one or two of them.
 */
#include "dialogs/settings/aspects_form.h"

#include <gtest/gtest.h>

#include "dialogs/common/option_form_test_support.h"
#include "dialogs/settings/control_numbers.h"
#include "runtime/message_texts.h"

namespace kv::dialogs {
namespace {

using testing_support::ExpectRefused;

// Orb of 5 degrees, width 1.5, dot style, square 4 and draw on; the fade and information flags
// stay at their defaults.
AspectDef Aspect(const char16_t* name, double degrees, uint32_t colour) {
    AspectDef aspect;
    aspect.SetName(name);
    aspect.angle.SetDegrees(degrees);
    aspect.orb.SetDegrees(5.0);
    aspect.penColour = colour;
    aspect.penWidth = 1.5f;
    aspect.dashStyle = AspectDef::kDot;
    aspect.haloSize = 4.0f;
    aspect.draw = 1;
    return aspect;
}

// Fields that pass every check.
AspectsForm::Fields Valid() {
    AspectsForm::Fields fields;
    fields.name = u"Trigone";
    fields.angle = u"120d";
    fields.orb = u"6d";
    fields.colour = 0xFF00FF00;
    fields.penWidth = u"2";
    fields.squareSize = u"3";
    fields.dashName = u"Tiret";
    fields.draw = true;
    return fields;
}

TEST(AspectLine, ColumnsAreTabSeparatedAndTheLineIsCut) {
    AspectDef aspect = Aspect(u"  Carré ", 90.0, 0xFF0000FF);
    aspect.showInformation = 1;
    // Width 1.5 shows as "1.50" and the square as "4.00", and the name loses its blanks; the yes
    // and no texts are kStrYes and kStrNo.
    EXPECT_EQ(AspectsForm::FormatAspectLine(aspect),
              u"Carré\t" + std::u16string(aspect.angle.ToText(2).View()) + u"\t" +
                  std::u16string(aspect.orb.ToText(2).View()) + u"\tff0000ff\t1.50\t4.00\tPointillé\tOui\tNon\tOui");

    // Style 9 is outside the five, so the line shows the unknown name, and the colour shows
    // without leading zeros.
    aspect.dashStyle = 9;
    aspect.penColour = 0x0000ABCD;
    const std::u16string line = AspectsForm::FormatAspectLine(aspect);
    EXPECT_NE(line.find(u"\tabcd\t"), std::u16string::npos);
    EXPECT_NE(line.find(u"\tInconnu\t"), std::u16string::npos);

    // A long orb text (a huge plain number) pushes the line past the cut.
    aspect.orb = 1e150;
    const std::u16string cut = AspectsForm::FormatAspectLine(aspect);
    // The cut keeps the front of the line, so the name column survives whole.
    EXPECT_EQ(cut.size(), AspectsForm::kLineUnits);
    EXPECT_EQ(cut.substr(0, 6), u"Carré\t");
}

TEST(AspectFields, ReadInTheDialogsOrder) {
    // The angle passes at 0 and 180, while the orb fails at 0 and passes at 180. A width with a
    // unit passes because only the raw number counts.
    const struct {
        const char* what;
        void (*edit)(AspectsForm::Fields&);
        std::optional<StringId> error;
        int control;
    } cases[] = {
        {"angle 0d", [](auto& f) { f.angle = u"0d"; }, std::nullopt, 0},
        {"angle 180d", [](auto& f) { f.angle = u"180d"; }, std::nullopt, 0},
        {"angle 180.01d", [](auto& f) { f.angle = u"180.01d"; }, kStrInvalidAngle, control::kAspectAngle},
        {"bare angle", [](auto& f) { f.angle = u"90"; }, kStrInvalidAngle, control::kAspectAngle},
        {"negative angle", [](auto& f) { f.angle = u"-1d"; }, kStrInvalidAngle, control::kAspectAngle},
        {"orb 0d", [](auto& f) { f.orb = u"0d"; }, kStrInvalidOrb, control::kAspectOrb},
        {"orb 180d", [](auto& f) { f.orb = u"180d"; }, std::nullopt, 0},
        {"bare orb", [](auto& f) { f.orb = u"5"; }, kStrInvalidOrb, control::kAspectOrb},
        {"width 0", [](auto& f) { f.penWidth = u"0"; }, kStrInvalidPenWidth, control::kAspectPenWidth},
        {"width -1", [](auto& f) { f.penWidth = u"-1"; }, kStrInvalidPenWidth, control::kAspectPenWidth},
        {"width text", [](auto& f) { f.penWidth = u"large"; }, kStrInvalidPenWidth, control::kAspectPenWidth},
        {"width with a unit", [](auto& f) { f.penWidth = u"2d"; }, std::nullopt, 0},
        {"width beyond a float", [](auto& f) { f.penWidth = u"1" + std::u16string(40, u'0'); }, kStrInvalidPenWidth,
         control::kAspectPenWidth},
        {"square 0", [](auto& f) { f.squareSize = u"0"; }, kStrInvalidSquareSize, control::kAspectSquareSize},
        {"no style", [](auto& f) { f.dashName.reset(); }, kStrInvalidPenStyle, control::kAspectDashStyle},
        // The first bad field is the one reported.
        {"angle before orb", [](auto& f) { f.angle = u"x"; f.orb = u"0d"; }, kStrInvalidAngle, control::kAspectAngle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AspectsForm::Fields fields = Valid();
        c.edit(fields);
        AspectDef aspect;
        const StoreResult result = AspectsForm::ReadFields(fields, aspect);
        if (c.error) {
            ExpectRefused(result, *c.error, c.control);
        } else {
            EXPECT_TRUE(result.stored);
        }
    }

    // A 40-unit name comes back with 29 units, the colour stays when the square gives none, and
    // "Tiret" reads as the dash style.
    AspectsForm::Fields fields = Valid();
    fields.name = std::u16string(40, u'x');
    fields.colour.reset();  // a stand-in square keeps the colour
    AspectDef aspect;
    aspect.penColour = 0x12345678;
    ASSERT_TRUE(AspectsForm::ReadFields(fields, aspect).stored);
    EXPECT_EQ(std::u16string(aspect.GetName().View()), std::u16string(29, u'x'));
    EXPECT_EQ(aspect.penColour, 0x12345678u);
    EXPECT_DOUBLE_EQ(aspect.angle.GetDegrees(), 120.0);
    EXPECT_EQ(aspect.penWidth, 2.0f);
    EXPECT_EQ(aspect.haloSize, 3.0f);
    EXPECT_EQ(aspect.dashStyle, AspectDef::kDash);
    EXPECT_EQ(aspect.draw, 1);
    EXPECT_EQ(aspect.moreOpaqueWhenClose, 0);
}

// ShowDefinition's texts must read back to the same values; degrees are compared with a tolerance
// because they pass through text.
TEST(AspectFields, ShowDefinitionReadsBackAsTheSameDefinition) {
    AspectDef aspect = Aspect(u"Sextile", 60.0, 0x80FF0000);
    aspect.moreOpaqueWhenClose = 1;
    const AspectsForm::Fields fields = AspectsForm::ShowDefinition(aspect);
    EXPECT_EQ(fields.penWidth, u"1.50");
    EXPECT_EQ(fields.dashName, std::optional<std::u16string>(u"Pointillé"));
    AspectDef read;
    ASSERT_TRUE(AspectsForm::ReadFields(fields, read).stored);
    EXPECT_EQ(std::u16string(read.GetName().View()), u"Sextile");
    EXPECT_NEAR(read.angle.GetDegrees(), 60.0, 1e-6);
    EXPECT_NEAR(read.orb.GetDegrees(), 5.0, 1e-6);
    EXPECT_EQ(read.penColour, 0x80FF0000u);
    EXPECT_EQ(read.moreOpaqueWhenClose, 1);

    aspect.dashStyle = 9;
    // An unknown style gives no dash name, which ReadFields would then refuse.
    EXPECT_FALSE(AspectsForm::ShowDefinition(aspect).dashName.has_value());
}

class AspectsFormTest : public testing_support::OptionFormTest {
  protected:
    // Each test gets a live list of Conjonction at 0 degrees and Opposition at 180 degrees, handed
    // to the form by address with the fixture's record.
    void SetUp() override {
        OptionFormTest::SetUp();
        aspects = std::make_unique<AspectList>();
        aspects->Append(Aspect(u"Conjonction", 0.0, 0xFF000000));
        aspects->Append(Aspect(u"Opposition", 180.0, 0xFFFF0000));
    }
    std::unique_ptr<AspectList> aspects;
};

// The bare orb "5" must leave every line as it was and give the orb's text; the corrected "8d"
// then changes only row 1.
TEST_F(AspectsFormTest, BadLiveEditShowsItsTextAndChangesNothingUntilCorrected) {
    AspectsForm form(&record, &aspects);
    const std::vector<std::u16string> before = form.Lines();
    AspectsForm::Fields fields = AspectsForm::ShowDefinition(*aspects->GetAt(1));
    fields.orb = u"5";
    AspectsForm::Applied applied = form.ApplyFields(1, fields);
    EXPECT_FALSE(applied.stored);
    EXPECT_EQ(applied.status, LoadResString(kStrInvalidOrb));
    EXPECT_EQ(form.Lines(), before);

    fields.orb = u"8d";
    applied = form.ApplyFields(1, fields);
    EXPECT_TRUE(applied.stored);
    EXPECT_TRUE(applied.status.empty());
    EXPECT_NEAR(aspects->GetAt(1)->orb.GetDegrees(), 8.0, 1e-9);
    EXPECT_EQ(form.Lines()[0], before[0]);

    // A missing style fails silently.
    fields.dashName.reset();
    applied = form.ApplyFields(1, fields);
    EXPECT_FALSE(applied.stored);
    EXPECT_TRUE(applied.status.empty());
    // No selection stores nothing.
    EXPECT_FALSE(form.ApplyFields(-1, Valid()).stored);
}

TEST_F(AspectsFormTest, AddDeleteAndCancelRestoreTheOldListInItsOrder) {
    // These lines come from a separate form before any edit. The refused Add leaves the count at
    // two, and deleting down to one shows that the last definition cannot go.
    const std::vector<std::u16string> before = AspectsForm(&record, &aspects).Lines();
    AspectsForm form(&record, &aspects);
    int index = -1;
    AspectsForm::Fields bad = Valid();
    bad.penWidth = u"0";
    ExpectRefused(form.Add(0, bad, &index), kStrInvalidPenWidth, control::kAspectPenWidth);
    EXPECT_EQ(aspects->GetCount(), 2);

    ASSERT_TRUE(form.Add(0, Valid(), &index).stored);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(std::u16string(aspects->GetAt(2)->GetName().View()), u"New aspect");
    EXPECT_TRUE(form.Delete(0));
    EXPECT_TRUE(form.Delete(0));
    EXPECT_FALSE(form.Delete(0));  // the last one stays
    EXPECT_EQ(aspects->GetCount(), 1);

    // Both originals return in their first order, and the addition is gone.
    form.RestoreBackup();
    EXPECT_EQ(form.Lines(), before);
}

TEST_F(AspectsFormTest, SortAndSaveWritesTheListByAngle) {
    const std::u16string file = folder.Path("private/aspects.kvr");
    // The list is saved into the folder first; rereading that file then shows that SortAndSave
    // wrote to it.
    ASSERT_TRUE(aspects->Save(file.c_str(), true));
    AspectsForm form(&record, &aspects);
    AspectsForm::Fields fields = Valid();
    int index = -1;
    ASSERT_TRUE(form.Add(0, fields, &index).stored);
    ASSERT_TRUE(form.SortAndSave());
    auto reread = LoadAspectsFile(file.c_str());
    ASSERT_EQ(reread->GetCount(), 3);
    // Index 1 is the added 120-degree aspect, sorted between 0 and 180.
    EXPECT_NEAR(reread->GetAt(1)->angle.GetDegrees(), 120.0, 1e-9);
    EXPECT_NEAR(reread->GetAt(2)->angle.GetDegrees(), 180.0, 1e-9);
}

}  // namespace
}  // namespace kv::dialogs
