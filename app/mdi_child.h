#pragma once

// What the frame asks of an MDI child, a page of the MDI client: which view it holds and on
// which charts, whether it has unsaved work, and which popup it adds after "&Fichier" while it
// is the active page. A child also registers itself with the window-message port, whose handle
// names it to the chart store, dialogs and scripts.

#include <cstdint>

#include "platform/window_message_port.h"

namespace kv {

class MdiChildPage {
  public:
    virtual ~MdiChildPage() = default;

    virtual platform::ChartWindowKind Kind() const = 0;
    // Chart-store indexes; -1 for none.
    virtual int32_t InternalChart() const = 0;
    virtual int32_t ExternalChart() const = 0;
    // True when its chart or text has changes that are not saved.
    virtual bool NeedsSave() = 0;
    // menu::kResultsPopup, kDasaPopup or kWheelPopup; 0 for none.
    virtual int PopupMenuId() const = 0;
};

}  // namespace kv
