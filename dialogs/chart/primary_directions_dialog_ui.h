#pragma once

// "Directions primaires": the modeless dialog that asks the primary directions of one chart of
// the store between two ages. OK checks the fields (primary_directions_form.h), computes under
// the wait cursor, opens the result in a directions window through the window-message port
// and closes; when the computation gives nothing the dialog stays open. Annuler, Escape and
// the close box close it. Its controls scroll when it is made smaller.

#include <memory>

#include "dialogs/chart/primary_directions_form.h"
#include "dialogs/common/chart_dialog_ui.h"
#include "settings/aspect_list.h"
#include "util/shared.h"

namespace kv::dialogs {

class DlgDirectionsPrimaires : public ChartDialog {
  public:
    // The chart's index in the application store; the application's aspect list holder.
    DlgDirectionsPrimaires(wxWindow* parent, int chart, Shared<AspectList> aspects);

    DirectionsFields ControlsToFields() const;

  private:
    // OK: the fields checked into the request, then the directions computed and shown.
    bool ValidateOk() override;
    bool StoreOk() override;
    void SetupWindow();
    const AspectList* Aspects() const { return aspects_.get(); }

    int chart_;
    Shared<AspectList> aspects_;
    DirectionsRequest request_;
};

}  // namespace kv::dialogs
