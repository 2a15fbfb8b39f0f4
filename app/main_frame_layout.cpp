// The frame's layout: where the toolbar and the status bar go, and what of it the options keep.

#include "app/application_objects.h"
#include "app/main_frame.h"
#include "app/status_bar.h"
#include "settings/options_record.h"

namespace kv {
namespace {

constexpr char kStatusBarPaneName[] = "statusbar";
// Harbor layers: the toolbar's is 10 (a toolbar pane's own); the status bar lies outside it at
// the bottom, and inside it, right above the MDI client, at the top.
constexpr int kStatusBarBottomLayer = 20;
constexpr int kStatusBarTopLayer = 0;

// The horizontal byte picks the pair of edges: toolbarTop then chooses top or bottom, otherwise
// toolbarLeft chooses left or right; horizontal 0 with left 0 gives Right.
DockLocation StoredLocation(const InterfaceSettings& layout) {
    if (layout.toolbarHorizontal)
        return layout.toolbarTop ? DockLocation::Top : DockLocation::Bottom;
    return layout.toolbarLeft ? DockLocation::Left : DockLocation::Right;
}

}  // namespace

// Null when the options cannot be loaded, and each layout method below then does nothing.
InterfaceSettings* MDIFPCadre::StoredLayout() {
    return app_.EnsureOptions() ? &app_.OptionsHolder()->interface : nullptr;
}

void MDIFPCadre::DockToolbar() {
    const InterfaceSettings* layout = StoredLayout();
    if (layout == nullptr) return;
    // The toolbar is removed before every reinsert, so a change of edge or a hide starts from an
    // undocked toolbar.
    harbor_->Remove(toolbar_);
    if (layout->showToolbar) harbor_->Insert(toolbar_, StoredLocation(*layout));
    harbor_->Update();
}

void MDIFPCadre::BuildStatusBar() {
    const InterfaceSettings* layout = StoredLayout();
    if (layout == nullptr) return;
    // Each call destroys the old bar and makes a new one, so a StatusBar() pointer taken earlier
    // no longer points to a live bar.
    if (statusBar_ != nullptr) {
        harbor_->DetachPane(statusBar_);
        statusBar_->Destroy();
        statusBar_ = nullptr;
    }
    if (layout->showStatusBar) {
        statusBar_ = new KelvoraStatusBar(this);
        wxAuiPaneInfo pane;
        pane.Name(kStatusBarPaneName)
            .CaptionVisible(false)
            .PaneBorder(false)
            .Gripper(false)
            .Floatable(false)
            .Movable(false)
            .Resizable(false)
            .DockFixed()
            .BestSize(statusBar_->GetBestSize())
            .MinSize(-1, statusBar_->GetBestSize().y);
        if (layout->statusBarTop) {
            pane.Top().Layer(kStatusBarTopLayer);
        } else {
            pane.Bottom().Layer(kStatusBarBottomLayer);
        }
        harbor_->AddPane(statusBar_, pane);
    }
    harbor_->Update();
}

void MDIFPCadre::ApplyLayout() {
    DockToolbar();
    BuildStatusBar();
}

void MDIFPCadre::StoreToolbarState() {
    InterfaceSettings* layout = StoredLayout();
    if (layout == nullptr) return;
    const bool visible = toolbar_ != nullptr && toolbar_->IsShown();
    layout->showToolbar = visible;
    if (visible) {
        // A location of None leaves both edge bytes as they were, and a hidden toolbar keeps its
        // edge bytes too, so it comes back at its old edge.
        const DockLocation location = harbor_->RememberedLocation();
        if (IsHorizontal(location)) {
            layout->toolbarHorizontal = 1;
            layout->toolbarTop = location == DockLocation::Top;
        } else if (location != DockLocation::None) {
            layout->toolbarHorizontal = 0;
            layout->toolbarLeft = location == DockLocation::Left;
        }
    }
    layout->showStatusBar = statusBar_ != nullptr;
}

void MDIFPCadre::StoreLayout() {
    InterfaceSettings* layout = StoredLayout();
    if (layout == nullptr) return;
    // Right and bottom are stored as left+width and top+height: a 1000 by 750 frame at (20,10)
    // stores 20,10,1020,760, which InitialFrameRect turns back into the same size.
    const wxRect r = GetScreenRect();
    layout->windowRect[0] = r.GetLeft();
    layout->windowRect[1] = r.GetTop();
    layout->windowRect[2] = r.GetLeft() + r.GetWidth();
    layout->windowRect[3] = r.GetTop() + r.GetHeight();
}

}  // namespace kv
