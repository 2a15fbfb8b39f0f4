#pragma once

// The chart dialogs' base, on the dialog kit (kit_dialog_ui.h): a dialog made from its XRC
// template "DLG_<n>", its controls found by number (chart_controls.h), the help button and F1.
// A refused field shows its warning box, then gets the focus with its whole text selected. The
// dialogs are modeless (the new-chart dialog) or modal (the pickers); each decides how it ends.

#include <optional>

#include "dialogs/common/dialog_templates_ui.h"
#include "dialogs/common/option_form.h"
#include "dialogs/kit/kit_dialog_ui.h"

namespace kv::dialogs {

class ChartDialog : public KitDialog {
  protected:
    ChartDialog(wxWindow* parent, const char* templateName, int helpButton,
                const char16_t* helpPage);

    using KitDialog::ReportField;
    // The field's box (warning icon, caption as given), then focus, and with `select` its
    // whole text selected. Nothing for no error.
    void ReportField(const std::optional<FieldError>& error, StringId caption, bool select = true);

  private:
    const char16_t* helpPage_;
};

}  // namespace kv::dialogs
