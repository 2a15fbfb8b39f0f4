/*
 * Backs the "Fontes" and "Interface" option forms: each reads the live options record into plain
 * display values and writes the user's choices back into it. FontsForm turns the five stored fonts
 * into face texts and unsigned size texts. Its ChangeFont works on a copy of one font, so a
 * cancelled chooser leaves the record alone. InterfaceForm maps its six check boxes onto six bytes
 * of the interface settings through one table of member pointers, and its Store replaces the whole
 * interface block, window rectangle included. While the form has no live record, each method does
 * nothing or returns empty values.
 */
#include "dialogs/settings/interface_forms.h"

#include <algorithm>
#include <cstdlib>

#include "dialogs/settings/control_numbers.h"
#include "platform/system_values_port.h"

namespace kv::dialogs {

// ---- Fontes ----

const std::array<FontsForm::Row, FontsForm::kFontCount>& FontsForm::Rows() {
    static constexpr std::array<Row, kFontCount> kRows{{
        {control::kGlobalFontFace, control::kGlobalFontSize, control::kGlobalFontChange},
        {control::kTitleFontFace, control::kTitleFontSize, control::kTitleFontChange},
        {control::kEclipseFontFace, control::kEclipseFontSize, control::kEclipseFontChange},
        {control::kInformationFontFace, control::kInformationFontSize, control::kInformationFontChange},
        {control::kTooltipFontFace, control::kTooltipFontSize, control::kTooltipFontChange},
    }};
    return kRows;
}

FontsForm::Shown FontsForm::Fill() const {
    Shown shown;
    if (Live() == nullptr) return shown;
    const FontSettings& fonts = Live()->fonts;
    for (int k = 0; k < kFontCount; ++k) {
        const char16_t* face = fonts.fonts[k].logFont.faceName;
        // At most 31 units are read: the face ends at the first zero unit, or after 31 units when
        // no zero unit comes first.
        shown.faces[k].assign(face, std::find(face, face + 31, u'\0'));
        // The size is widened to 64 bits before llabs, so even INT32_MIN loses its sign:
        // -2147483648 shows as 2147483648, and -12 as 12.
        const int64_t points = std::llabs(static_cast<int64_t>(fonts.fonts[k].pointSize));
        const std::string digits = std::to_string(points);
        shown.sizes[k].assign(digits.begin(), digits.end());
    }
    shown.useRtfTables = fonts.useRtfTables != 0;
    return shown;
}

bool FontsForm::ChangeFont(int k, platform::OwnerHandle owner) {
    if (Live() == nullptr || k < 0 || k >= kFontCount) return false;
    // The chooser edits this copy. The live record is written only when the chooser returns true
    // and the record still exists afterwards.
    FontSetting chosen = Live()->fonts.fonts[k];
    if (!chosen.Choose(owner)) return false;
    // The record may have been replaced while the chooser was open.
    if (Live() == nullptr) return false;
    FontSettings fonts;
    fonts.Assign(Live()->fonts);
    fonts.fonts[k] = chosen;
    Live()->fonts.Assign(fonts);
    return true;
}

void FontsForm::StoreRtfTablesFlag(bool checked) {
    if (Live() != nullptr) Live()->fonts.useRtfTables = checked ? 1 : 0;
}

void FontsForm::CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const {
    to.fonts.Assign(from.fonts);
}

// ---- Interface ----

const std::array<int, InterfaceForm::kBoxCount>& InterfaceForm::Boxes() {
    static constexpr std::array<int, kBoxCount> kBoxes{control::kShowToolbar,     control::kToolbarHorizontal,
                                                       control::kToolbarLeft,     control::kToolbarTop,
                                                       control::kShowStatusBar,   control::kStatusBarTop};
    return kBoxes;
}

namespace {

using InterfaceByte = uint8_t InterfaceSettings::*;
// Entry i is the byte of check box i in Boxes(), so both lists must keep the same order.
constexpr InterfaceByte kBytes[InterfaceForm::kBoxCount] = {
    &InterfaceSettings::showToolbar, &InterfaceSettings::toolbarHorizontal, &InterfaceSettings::toolbarLeft,
    &InterfaceSettings::toolbarTop,  &InterfaceSettings::showStatusBar,     &InterfaceSettings::statusBarTop};

}  // namespace

InterfaceForm::Fields InterfaceForm::Fill() const {
    Fields fields{};
    if (Live() == nullptr) return fields;
    for (int i = 0; i < kBoxCount; ++i) fields[i] = Live()->interface.*kBytes[i] != 0;
    return fields;
}

void InterfaceForm::Store(const Fields& fields) {
    if (Live() == nullptr) return;
    // This is a fresh block. Every member of the live interface settings other than the six bytes
    // and the rectangle takes this object's initial value.
    InterfaceSettings layout;
    for (int i = 0; i < kBoxCount; ++i) layout.*kBytes[i] = fields[i] ? 1 : 0;
    // The rectangle is the work area at the time of Store: a work area of {10, 20, 1010, 720}
    // gives left 10, top 20, right 1010 and bottom 720.
    const platform::ScreenRect area = platform::GetSystemValuesPort().WorkArea();
    layout.windowRect[0] = area.left;
    layout.windowRect[1] = area.top;
    layout.windowRect[2] = area.right;
    layout.windowRect[3] = area.bottom;
    Live()->interface = layout;
}

}  // namespace kv::dialogs
