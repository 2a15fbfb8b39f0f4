#pragma once

// The window half the chart dialogs share: a dialog made from its XRC template "DLG_<n>", its
// controls found by number (chart_controls.h), the help button and F1. A refused field shows
// its warning box, then gets the focus with its whole text selected. The dialogs are modeless
// (the new-chart dialog) or modal (the pickers); each decides how it ends.

#include <wx/dialog.h>

#include <functional>
#include <optional>
#include <span>

#include "dialogs/settings/option_form.h"

namespace kv::dialogs {

// An edit control and the characters it keeps.
struct TextLimit {
    int number;
    unsigned long units;
};

class ChartDialog : public wxDialog {
  protected:
    ChartDialog(wxWindow* parent, const char* templateName, int helpButton,
                const char16_t* helpPage);

    template <typename T>
    T* Control(int number) const {
        return static_cast<T*>(ControlWindow(number));
    }
    wxWindow* ControlWindow(int number) const;
    void SetTextLimits(std::span<const TextLimit> limits);
    // A control number, or wxID_OK or wxID_CANCEL.
    void BindButton(int number, std::function<void()> handler);

    // The field's box (warning icon, caption as given), then focus, and with `select` its
    // whole text selected. Nothing for no error.
    void ReportField(const std::optional<FieldError>& error, StringId caption, bool select = true);
    void FocusField(int number, bool select);

  private:
    const char16_t* helpPage_;
};

// The keys of a dialog with no Annuler button: Escape runs onEscape; Enter (also the keypad's)
// presses a focused push button as usual and otherwise runs onEnter.
void BindEscapeAndEnter(wxDialog* dialog, std::function<void()> onEscape,
                        std::function<void()> onEnter);

}  // namespace kv::dialogs
