/*
 * Builds a chart dialog from its XRC template through the shared loader and binds its help button
 * to the dialog's page. It also adds a ReportField that takes an optional field error.
 */
#include "dialogs/common/chart_dialog_ui.h"

#include "platform/wx/wx_owner.h"
#include "settings/file_dialogs.h"

namespace kv::dialogs {

ChartDialog::ChartDialog(wxWindow* parent, const char* templateName, int helpButton,
                         const char16_t* helpPage)
    : KitDialog(parent, templateName, &LoadDialogTemplates), helpPage_(helpPage) {
    // The page is kept in helpPage_ for the lambda, which runs after the constructor returns.
    BindButton(helpButton, [this] { ShowDialogHelp(platform::OwnerOf(this), helpPage_); });
}

void ChartDialog::ReportField(const std::optional<FieldError>& error, StringId caption,
                              bool select) {
    if (error) ReportField(error->text, error->control, caption, select);
}

}  // namespace kv::dialogs
