#pragma once

// The dockable toolbar and its harbor. The harbor is the frame's wxAuiManager: it lays out the
// toolbar pane, captioned "Toolbar", at an edge of the frame or floating, around the MDI
// client. When the user drops the toolbar somewhere (the end of a drag, docked or floating),
// the harbor remembers where and calls its drop handler, which posts WM_TOOLBAR_MOVED to the
// frame.

#include <wx/aui/aui.h>

#include <functional>

namespace kv {

// The edges as the options store them: toolbarHorizontal with toolbarTop, or not with
// toolbarLeft. None: floating or not in the harbor.
enum class DockLocation : int { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

inline bool IsHorizontal(DockLocation location) {
    return location == DockLocation::Top || location == DockLocation::Bottom;
}

// The toolbar: the buttons of the frame's toolbar table, with their images, each with its
// command's hint as tooltip; 115 and 117 are two-state buttons.
class myTDockableControlBar : public wxAuiToolBar {
  public:
    explicit myTDockableControlBar(wxWindow* parent);
    // Lays the buttons out in a row (horizontal) or a column.
    void SetDirection(bool horizontal);
    bool IsHorizontal() const;
};

class myharbor : public wxAuiManager {
  public:
    explicit myharbor(wxFrame* frame);
    ~myharbor() override;

    // Docks the toolbar at the location, captioned "Toolbar", and remembers the location.
    void Insert(myTDockableControlBar* toolbar, DockLocation location);
    // Takes the toolbar out of the harbor (hidden, not destroyed).
    void Remove(myTDockableControlBar* toolbar);
    // Where the toolbar pane is now: its edge, or None when it floats or is not in the harbor.
    DockLocation LocationOf(wxWindow* toolbar);

    DockLocation RememberedLocation() const { return remembered_; }
    void Remember(DockLocation location) { remembered_ = location; }

    // Called after each drop of the toolbar, once the harbor has laid it out where it fell.
    void SetDropHandler(std::function<void()> handler) { onDrop_ = std::move(handler); }
    // The end of a drop: remembers where the toolbar now is and calls the drop handler.
    void ToolbarDropped();

  protected:
    wxAuiFloatingFrame* CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) override;

  private:
    void OnLeftUp(wxMouseEvent& event);

    myTDockableControlBar* toolbar_ = nullptr;
    DockLocation remembered_ = DockLocation::None;
    std::function<void()> onDrop_;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace kv
