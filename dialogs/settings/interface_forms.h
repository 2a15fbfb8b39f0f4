#pragma once

// The forms of "Fontes" (the five report fonts, each changed in the font chooser and written
// into the live record at once, and the RTF-tables switch) and "Interface" (where the frame
// shows its tool bar and status bar, stored only by OK). Cancel of "Fontes" restores only the
// fonts; "Interface" changes nothing before OK, so it has nothing to restore.

#include <array>
#include <string>

#include "dialogs/common/option_form.h"
#include "platform/owner_handle.h"

namespace kv::dialogs {

class FontsForm : public OptionForm {
  public:
    static constexpr int kFontCount = 5;
    // One row of controls by font index: face edit, size edit, change button.
    struct Row {
        int face;
        int size;
        int change;
    };
    static const std::array<Row, kFontCount>& Rows();
    struct Shown {
        std::array<std::u16string, kFontCount> faces;
        std::array<std::u16string, kFontCount> sizes;  // in points, without sign
        bool useRtfTables = false;
    };
    using OptionForm::OptionForm;

    Shown Fill() const;
    // Font k through the font chooser owned by the dialog; the live record takes the choice at
    // once. False when the user cancelled (nothing changes).
    bool ChangeFont(int k, platform::OwnerHandle owner);
    void StoreRtfTablesFlag(bool checked);

  protected:
    void CopyEditedFields(const OptionsRecord& from, OptionsRecord& to) const override;
};

class InterfaceForm : public OptionForm {
  public:
    static constexpr int kBoxCount = 6;
    // The check boxes in the order of the six bytes: show tool bar, tool bar horizontal, at the
    // left, at the top, show status bar, status bar at the top.
    static const std::array<int, kBoxCount>& Boxes();
    using Fields = std::array<bool, kBoxCount>;
    using OptionForm::OptionForm;

    Fields Fill() const;
    // The six bytes, and the screen's work area as the window rectangle until the frame
    // stores its own when it closes.
    void Store(const Fields& fields);

  protected:
    void CopyEditedFields(const OptionsRecord&, OptionsRecord&) const override {}
};

}  // namespace kv::dialogs
