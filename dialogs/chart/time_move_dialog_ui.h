#pragma once

// "Déplacements": the modeless dialog that steps the chart of the active window through time
// (time_move_form.h). A step button, "Dépla&cer" and "Init&." act on whichever results or wheel
// window is active when pressed; Enter in the amount box moves as "Dépla&cer" does and does
// nothing elsewhere. Escape and the close box close it.

#include "dialogs/common/chart_dialog_ui.h"

namespace kv::dialogs {

class DlgTransits : public ChartDialog {
  public:
    explicit DlgTransits(wxWindow* parent);

    // The command of a step button, "Init&." or "Dépla&cer", as the buttons run it.
    void CmMove(int command);

  private:
    void SetupWindow();
    void CmEnter();
};

}  // namespace kv::dialogs
