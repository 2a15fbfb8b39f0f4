/*
 * Tests the Fontes and Interface forms against the fixture's live record. It checks what Fill
 * shows, and how ChangeFont stores a chooser result at once through a scripted dialog port. It
 * also checks what RestoreBackup puts back, and how Interface's Store takes the screen work area
 * from a system-values port installed for the test.
 */
#include "dialogs/settings/interface_forms.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/common/option_form_test_support.h"
#include "dialogs/settings/control_numbers.h"
#include "platform/scripted_dialog_port.h"
#include "platform/system_values_port.h"

namespace kv::dialogs {
namespace {

using InterfaceFormTest = testing_support::OptionFormTest;

// Zeroing the whole array first leaves the face terminated after the copied units, as long as the
// face is shorter than the array.
void SetFace(platform::LogicalFont& font, const std::u16string& face) {
    std::fill(std::begin(font.faceName), std::end(font.faceName), u'\0');
    std::copy(face.begin(), face.end(), font.faceName);
}

TEST_F(InterfaceFormTest, FontsShowFacesAndSizesWithoutSign) {
    live->fonts.fonts[FontSettings::kTitle].pointSize = -12;
    live->fonts.fonts[FontSettings::kTooltip].pointSize = INT32_MIN;  // from a damaged file
    SetFace(live->fonts.fonts[FontSettings::kEclipse].logFont, u"DejaVu Serif");
    live->fonts.useRtfTables = 0;
    FontsForm form(&record);
    const FontsForm::Shown shown = form.Fill();
    EXPECT_EQ(shown.faces[0], u"Courier New");
    EXPECT_EQ(shown.faces[2], u"DejaVu Serif");
    EXPECT_EQ(shown.sizes[0], u"9");
    EXPECT_EQ(shown.sizes[1], u"12");
    // INT32_MIN has no positive int32 value. Fill widens it to 64 bits first, so the size shows as
    // 2147483648.
    EXPECT_EQ(shown.sizes[4], u"2147483648");
    EXPECT_FALSE(shown.useRtfTables);
    EXPECT_EQ(FontsForm::Rows()[3].face, control::kInformationFontFace);
}

TEST_F(InterfaceFormTest, AChosenFontIsStoredAtOnceAndCancelRestoresOnlyTheFonts) {
    platform::ScriptedDialogPort dialogs;
    FontsForm form(&record);
    const FontSettings before = live->fonts;

    // Cancelling the chooser changes nothing.
    EXPECT_FALSE(form.ChangeFont(1, {}));
    ASSERT_EQ(dialogs.FontRequests().size(), 1u);
    EXPECT_EQ(dialogs.FontRequests()[0].font.weight, 700);  // the chooser starts from font 1
    EXPECT_EQ(std::memcmp(&live->fonts, &before, sizeof before), 0);

    platform::FontChoice choice;
    choice.font.height = -16;  // 12 points at 96 pixels per inch
    choice.font.italic = 1;
    SetFace(choice.font, u"DejaVu Sans");
    choice.colour = 0x00123456;
    choice.styleName = u"Italique";
    dialogs.QueueFont(choice);
    ASSERT_TRUE(form.ChangeFont(3, {}));
    const FontSetting& chosen = live->fonts.fonts[3];
    EXPECT_EQ(std::u16string(chosen.logFont.faceName), u"DejaVu Sans");
    // A height of -16 pixels at 96 pixels per inch gives 16 × 72 / 96 = 12 points.
    EXPECT_EQ(chosen.pointSize, 12);
    EXPECT_EQ(chosen.colour, 0x00123456u);
    EXPECT_EQ(std::u16string(chosen.styleName), u"Italique");
    EXPECT_EQ(form.Fill().faces[3], u"DejaVu Sans");
    // Only entry 3 was written; the other fonts keep the values they had before.
    EXPECT_TRUE(live->fonts.fonts[2].Equals(before.fonts[2]));

    form.StoreRtfTablesFlag(false);
    EXPECT_EQ(live->fonts.useRtfTables, 0);
    live->colours.penWidth = 3.0f;  // stored meanwhile by another dialog
    // Restoring brings back the fonts as they were before, undoing both the chosen font and the
    // RTF-tables flag. The pen width stored by another dialog stays.
    form.RestoreBackup();
    EXPECT_EQ(std::memcmp(&live->fonts, &before, sizeof before), 0);
    EXPECT_EQ(live->colours.penWidth, 3.0f);
}

class FixedWorkArea final : public platform::SystemValuesPort {
  public:
    // Installs itself as the port that GetSystemValuesPort returns and removes itself on
    // destruction, so it must outlive every call that reads the port.
    FixedWorkArea() { platform::SetSystemValuesPort(this); }
    ~FixedWorkArea() override { platform::SetSystemValuesPort(nullptr); }
    platform::ScreenRect WorkArea() override { return {10, 20, 1010, 720}; }
    uint32_t SystemColour(int) override { return 0; }
    int PixelsPerInchX() override { return 96; }
    int PixelsPerInchY() override { return 96; }
    bool TextExtent(const platform::LogicalFont&, std::u16string_view, platform::TextSize&) override {
        return false;
    }
};

TEST_F(InterfaceFormTest, InterfaceStoresTheSixBytesAndTheWorkArea) {
    live->interface.toolbarLeft = 1;
    live->interface.showStatusBar = 0;
    live->interface.windowRect[2] = 555;
    InterfaceForm form(&record);
    // These come from the fixture's defaults, with toolbarLeft set to 1 and showStatusBar set to
    // 0.
    EXPECT_EQ(form.Fill(), (InterfaceForm::Fields{true, true, true, true, false, false}));
    EXPECT_EQ(InterfaceForm::Boxes()[4], control::kShowStatusBar);

    // Made before Store, which reads the work area through the installed port; windowRect[2] goes
    // from 555 to 1010.
    FixedWorkArea area;
    form.Store({false, true, false, false, true, true});
    const InterfaceSettings& stored = live->interface;
    EXPECT_EQ(stored.showToolbar, 0);
    EXPECT_EQ(stored.toolbarHorizontal, 1);
    EXPECT_EQ(stored.toolbarLeft, 0);
    EXPECT_EQ(stored.showStatusBar, 1);
    EXPECT_EQ(stored.statusBarTop, 1);
    EXPECT_EQ(stored.windowRect[0], 10);
    EXPECT_EQ(stored.windowRect[1], 20);
    EXPECT_EQ(stored.windowRect[2], 1010);
    EXPECT_EQ(stored.windowRect[3], 720);

    // Nothing to restore: the dialog stores only on OK.
    form.RestoreBackup();
    EXPECT_EQ(live->interface.showToolbar, 0);
}

}  // namespace
}  // namespace kv::dialogs
