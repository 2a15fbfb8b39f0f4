#pragma once

// The ayanamsa and equinox dialogs of the tools program, built from their XRC templates
// (ayanamsa_dialogs.xrc) and run modally by the frame. Each compute reads every field again
// (ayanamsa_tools.h); a refusal is shown in a box and leaves the previous results.

#include <string>

#include "dialogs/kit/kit_dialog_ui.h"

class wxTextCtrl;

namespace kv {

struct ToolResult;

// Loads the tools program's XRC resources (dialogs and pictures) once.
void InitToolsResources();

// The tools' dialogs on the dialog kit: the help book and topic of a dialog, opened by its help
// button (wxID_HELP) and by F1, and its refusal boxes under the program's caption.
class ToolDialog : public dialogs::KitDialog {
  public:
    ToolDialog(wxWindow* parent, const char* templateName, const char16_t* helpFile,
               const char16_t* helpTopic);

    // The edit or result field of a control number (tools_ids.h).
    wxTextCtrl* Field(int control) const;

  protected:
    // Shows the refusal under the program's caption; the field at fault takes the focus with
    // its whole text selected.
    void Refuse(const ToolResult& result);
    void ShowHelp();
    void OnHelpKey(wxKeyEvent& event) override;

  private:
    std::u16string helpFile_;
    std::u16string helpTopic_;
};

// "Aya vers Date": the zero date of an ayanamsa at a date.
class DlgAya2Date : public ToolDialog {
  public:
    DlgAya2Date(wxWindow* parent, const char16_t* helpFile, const char16_t* helpTopic);
    void Compute();
};

// "Date vers Aya": the ayanamsa at a date for a zero date.
class DlgDate2Aya : public ToolDialog {
  public:
    DlgDate2Aya(wxWindow* parent, const char16_t* helpFile, const char16_t* helpTopic);
    void Compute();
};

// "Changer équinoxe de référence": an ecliptic position moved to another equinox.
class DlgChangeEquinoxEcliptic : public ToolDialog {
  public:
    DlgChangeEquinoxEcliptic(wxWindow* parent, const char16_t* helpFile,
                             const char16_t* helpTopic);
    void Compute();
};

}  // namespace kv
