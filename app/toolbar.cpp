/*
 * Builds the dockable toolbar from the frame's toolbar table and keeps its single pane in the
 * harbor, a wxAuiManager subclass. Insert takes out any earlier pane, turns the toolbar to suit
 * the edge, adds it as a toolbar pane and records the location; Remove detaches and hides it. A
 * drop is caught on two paths. One is the harbor's own left-button-up after a toolbar or
 * floating-pane drag. The other is the end of a title-bar move in the floating frame the harbor
 * creates. Both end in ToolbarDropped, which records LocationOf and calls the drop handler; drops
 * are ignored until Insert has set toolbar_.
 */
#include "app/toolbar.h"

#include <string>

#include "app/command_ids.h"
#include "app/frame_menus.h"
#include "app/shell_images.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"

namespace kv {
namespace {

// The manager knows the pane by this name, but every lookup here goes by the toolbar window
// itself.
constexpr char kToolbarPaneName[] = "toolbar";

// A floating toolbar's window: the end of a move by its title bar is a drop too.
class FloatingToolbarFrame : public wxAuiFloatingFrame {
  public:
    FloatingToolbarFrame(wxWindow* parent, myharbor* harbor, const wxAuiPaneInfo& pane)
        : wxAuiFloatingFrame(parent, harbor, pane), harbor_(harbor) {}

  protected:
    void OnMoveFinished() override {
        wxAuiFloatingFrame::OnMoveFinished();
        // After the harbor has docked or kept floating the pane (which may destroy this frame).
        myharbor* harbor = harbor_;
        harbor->CallAfter([harbor] { harbor->ToolbarDropped(); });
    }

  private:
    // Not owned: the harbor creates this frame and outlives it.
    myharbor* harbor_;
};

}  // namespace

myTDockableControlBar::myTDockableControlBar(wxWindow* parent)
    : wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_GRIPPER) {
    // Separator entries become separators; every other entry becomes a tool with an empty label,
    // its command's text as tooltip, and a check item for two-state kinds.
    for (const ToolbarEntry& tool : FrameToolbar()) {
        if (tool.kind == ToolKind::Separator) {
            AddSeparator();
            continue;
        }
        const wxString hint = platform::ToWx(std::u16string(LoadResString(tool.command)));
        AddTool(command::WxIdOf(tool.command), wxString(), ShellBitmap(tool.image), hint,
                tool.kind == ToolKind::TwoState ? wxITEM_CHECK : wxITEM_NORMAL);
    }
    // wxAuiToolBar lays out and sizes its tools only on Realize.
    Realize();
}

void myTDockableControlBar::SetDirection(bool horizontal) {
    // An unchanged orientation returns early and skips the re-layout.
    if (horizontal == IsHorizontal()) return;
    SetOrientation(horizontal ? wxHORIZONTAL : wxVERTICAL);
    // Realizing again recomputes the best size, which Insert reads right after calling this.
    Realize();
}

bool myTDockableControlBar::IsHorizontal() const {
    return m_orientation == wxHORIZONTAL;
}

wxBEGIN_EVENT_TABLE(myharbor, wxAuiManager) EVT_LEFT_UP(myharbor::OnLeftUp) wxEND_EVENT_TABLE()

    myharbor::myharbor(wxFrame* frame)
    : wxAuiManager(frame) {}

myharbor::~myharbor() = default;

// Taking the toolbar out first keeps a second Insert from adding a second pane for the same
// window; the Show below undoes Remove's Hide.
void myharbor::Insert(myTDockableControlBar* toolbar, DockLocation location) {
    Remove(toolbar);
    toolbar_ = toolbar;
    const bool horizontal = IsHorizontal(location);
    toolbar->SetDirection(horizontal);
    wxAuiPaneInfo pane;
    // BestSize is read after SetDirection, so a Left or Right insert gets the column's size, not
    // the row's.
    pane.Name(kToolbarPaneName).Caption("Toolbar").ToolbarPane().BestSize(toolbar->GetBestSize());
    switch (location) {
        case DockLocation::Top:
            pane.Top();
            break;
        case DockLocation::Bottom:
            pane.Bottom();
            break;
        case DockLocation::Left:
            pane.Left();
            break;
        case DockLocation::Right:
            pane.Right();
            break;
        // None still docks at the top, but remembered_ below records None, not Top.
        case DockLocation::None:
            pane.Top();
            break;
    }
    // The new layout appears on the manager's next Update, which is not called here.
    AddPane(toolbar, pane);
    toolbar->Show();
    remembered_ = location;
}

void myharbor::Remove(myTDockableControlBar* toolbar) {
    if (toolbar == nullptr) return;
    // Detach only a pane the manager holds; the toolbar is hidden in either case.
    if (GetPane(toolbar).IsOk()) DetachPane(toolbar);
    toolbar->Hide();
}

DockLocation myharbor::LocationOf(wxWindow* toolbar) {
    const wxAuiPaneInfo& pane = GetPane(toolbar);
    // Missing, hidden and floating panes all answer None, so a drop onto the desktop is remembered
    // as None.
    if (!pane.IsOk() || !pane.IsShown() || pane.IsFloating()) return DockLocation::None;
    switch (pane.dock_direction) {
        case wxAUI_DOCK_TOP:
            return DockLocation::Top;
        case wxAUI_DOCK_BOTTOM:
            return DockLocation::Bottom;
        case wxAUI_DOCK_LEFT:
            return DockLocation::Left;
        case wxAUI_DOCK_RIGHT:
            return DockLocation::Right;
        // Centre and other directions have no edge in DockLocation.
        default:
            return DockLocation::None;
    }
}

void myharbor::ToolbarDropped() {
    if (toolbar_ == nullptr) return;
    // Overwrites whatever Insert or Remember stored.
    remembered_ = LocationOf(toolbar_);
    if (onDrop_) onDrop_();
}

wxAuiFloatingFrame* myharbor::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) {
    // Each floating frame is a FloatingToolbarFrame, so title-bar moves of a floating toolbar
    // report drops too.
    return new FloatingToolbarFrame(parent, this, pane);
}

void myharbor::OnLeftUp(wxMouseEvent& event) {
    // Read before the base handler, which ends the drag action.
    const bool dragging = m_action == actionDragToolbarPane || m_action == actionDragFloatingPane;
    wxAuiManager::OnLeftUp(event);
    if (dragging) ToolbarDropped();
}

}  // namespace kv
