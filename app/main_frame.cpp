/*
 * Builds and runs the main frame. The constructor places it at the stored or default rectangle and
 * installs the menus, the accelerators and the script menu sorted by position. It puts the
 * notebook client and the toolbar in the harbor, applies the stored bar layout and registers the
 * frame as the window-message port's host. Page changes and idle time keep the active child's
 * popup merged at menu position 1, and opening a menu rebuilds the recent files and the script
 * submenu. Closing checks busy workers and unsaved pages, then cancels open dialogs, stores the
 * rectangle and writes the options file before Destroy.
 */
#include "app/main_frame.h"

#include <wx/display.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <filesystem>

#include "app/application_objects.h"
#include "app/chart_windows.h"
#include "app/command_ids.h"
#include "app/dialog_openers.h"
#include "app/frame_menus.h"
#include "app/home_time_zone.h"
#include "app/mdi_child.h"
#include "app/mdi_client.h"
#include "app/mdi_kelvora_child.h"
#include "app/shell_images.h"
#include "app/status_bar.h"
#include "drawing/printer.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "runtime/thread_table.h"
#include "settings/options_file.h"
#include "settings/recent_files.h"
#include "settings/script_menu.h"
#include "store/chart_store.h"

namespace kv {
namespace {

// Display 0's client area serves as the work area; when the options cannot be loaded, a
// default-constructed InterfaceSettings decides the placement instead.
wxRect FrameRect(ApplicationObjects& app) {
    const wxRect workArea = wxDisplay(0u).GetClientArea();
    if (!app.EnsureOptions()) return InitialFrameRect(InterfaceSettings{}, workArea);
    return InitialFrameRect(app.OptionsHolder()->interface, workArea);
}

}  // namespace

// Options start with "-" or "/"; an absolute path, which also starts with "/", names a file.
bool IsChartArgument(std::u16string_view argument) {
    // Examples: "-v" and "" are rejected, "chart.xml" is accepted with no file check, and
    // "/home/x.xml" only if it exists, so a missing absolute path is treated as an option.
    if (argument.empty() || argument[0] == u'-') return false;
    return argument[0] != u'/' || std::filesystem::exists(std::filesystem::path(argument));
}

wxRect InitialFrameRect(const InterfaceSettings& layout, const wxRect& workArea) {
    const int32_t* r = layout.windowRect;
    // One non-negative value is enough to count as stored: the maximised rectangle
    // (-8,-8,1288,1008) keeps its negative corner and becomes 1296 by 1016.
    const bool stored = std::any_of(r, r + 4, [](int32_t v) { return v >= 0; });
    const int width = r[2] - r[0];
    const int height = r[3] - r[1];
    // A stored rectangle with zero or negative width or height, such as (100,100,100,500), falls
    // through to the default.
    if (stored && width > 0 && height > 0) return wxRect(r[0], r[1], width, height);
    // With a 1280 by 1000 work area this gives 960 by 750 (integer division), which CentreIn moves
    // to (160,125).
    wxRect placed(0, 0, workArea.width * 3 / 4, workArea.height * 3 / 4);
    return placed.CentreIn(workArea);
}

// FrameRect runs once for the position and once more for the size, each time reading the display
// and the options.
MDIFPCadre::MDIFPCadre(const wxString& title, ApplicationObjects& app,
                       platform::WxWindowMessagePort& windows)
    : wxFrame(nullptr, wxID_ANY, title, FrameRect(app).GetPosition(), FrameRect(app).GetSize()),
      app_(app),
      windows_(windows),
      interpretationField_(app.InterpretationHolder()) {
    SetIcons(ShellIcons());
    SetMenuBar(BuildFrameMenuBar());
    SetAcceleratorTable(BuildFrameAccelerators());

    // The script menu's entries are shown, and found, by menu position.
    if (TclMenuList* scripts = app_.ScriptMenuHolder().get(); scripts && !scripts->IsSorted()) {
        scripts->Sort(
            [](const TclMenuEntry& a, const TclMenuEntry& b) { return a.position < b.position; });
    }
    BuildScriptMenu();

    // The harbor must exist before the client and the toolbar are added, and ApplyLayout needs
    // both harbor_ and toolbar_ set, since it removes, reinserts and updates the toolbar pane and
    // adds the status bar pane.
    harbor_ = std::make_unique<myharbor>(this);
    client_ = new MDIFPClient(this);
    harbor_->AddPane(client_, wxAuiPaneInfo().Name("client").CenterPane());
    toolbar_ = new myTDockableControlBar(this);
    ApplyLayout();
    // Runs after SetMenuBar, since it appends to menu 0; with no recent files not even the
    // separator is added.
    AppendRecentFileItems();

    // The handle is taken before the drop handler below captures it, and SetHost lets the port
    // send its child-window requests to this frame's overrides.
    handle_ = windows_.Register(this);
    windows_.SetHost(this);
    // A drop does not store the toolbar state itself: it posts WM_TOOLBAR_MOVED, and
    // OnWindowMessage later calls StoreToolbarState.
    harbor_->SetDropHandler([this] {
        platform::GetWindowMessagePort().Post(handle_, platform::WM_TOOLBAR_MOVED, 0, 0);
    });
    // The store gets the notebook's owner window; the destructor sets it back to empty.
    if (ChartStore* store = app_.Store()) store->SetClient(platform::OwnerOf(client_));

    Bind(wxEVT_CLOSE_WINDOW, &MDIFPCadre::OnClose, this);
    Bind(platform::EVT_WINDOW_MESSAGE, &MDIFPCadre::OnWindowMessage, this);
    Bind(wxEVT_MENU_OPEN, &MDIFPCadre::OnMenuOpen, this);
    client_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &MDIFPCadre::OnPageClose, this);
    // Every menu command, whatever its id, goes to EvCommand, and every update-UI event goes to
    // EvCommandEnable.
    Bind(wxEVT_MENU, &MDIFPCadre::EvCommand, this);
    Bind(wxEVT_UPDATE_UI, &MDIFPCadre::EvCommandEnable, this);
    client_->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent& e) {
        OnPageChanged();
        e.Skip();
    });
    // Pages also go without a notebook event (the last one deleted): look again when idle.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        // Cheap when nothing changed, because MergeChildMenu returns at once when the popup id
        // equals the one already merged.
        OnPageChanged();
        e.Skip();
    });
}

MDIFPCadre::~MDIFPCadre() {
    // Undoes the constructor's hooks in turn: the store's client, then the port's host, then the
    // harbor's management of the frame.
    if (ChartStore* store = app_.Store()) store->SetClient({});
    windows_.SetHost(nullptr);
    harbor_->UnInit();
}

void MDIFPCadre::SetupWindow(const std::vector<std::u16string>& arguments) {
    if (app_.EnsureOptions()) {
        OptionsRecord* options = app_.OptionsHolder().get();
        // The home place is copied and written back only when UpdateHomeTimeZone reports a change,
        // after the notice has been shown.
        PlaceWithCountry home = options->homePlace;
        if (UpdateHomeTimeZone(home, QuerySystemTimeZone())) {
            ShowBox(platform::OwnerOf(this), kStrTimeRegimeChanged, kStrWarning,
                    platform::MessageIcon::Information);
            options->homePlace = home;
            if (!SaveOptionsFile(platform::OwnerOf(this), options)) {
                // The new state stays in memory and is written with the next save.
            }
        }
    }
    // Each argument is tested on its own; options are skipped, and every chart argument opens its
    // own pair of windows.
    for (const std::u16string& argument : arguments) {
        if (IsChartArgument(argument)) OpenChartByPath(argument);
    }
}

void MDIFPCadre::OpenChartByPath(const std::u16string& path) {
    ChartStore* store = app_.Store();
    // An empty path, or one of only spaces and tabs, counts as blank and opens nothing, as does a
    // missing store or options record.
    const bool blank = path.find_first_not_of(u" \t") == std::u16string::npos;
    if (blank || store == nullptr || !app_.EnsureOptions()) return;
    const int index =
        store->OpenChartFile(TextString(path.c_str()), app_.OptionsHolder().get(), false,
                             TextString(u""), platform::OwnerOf(this), app_.Threads());
    // A negative index is the store's failure result, already reported by the store.
    if (index < 0) return;
    // Both windows come in before the notebook paints again.
    wxWindowUpdateLocker frozen(client_);
    kv::OpenResultsWindow(*this, index);
    kv::OpenWheelWindow(*this, index, -1);
}

bool MDIFPCadre::CanClose() {
    // A busy worker refuses closing before any page is looked at, so in that case the threads box
    // is the only one shown.
    if (ThreadTable* threads = app_.Threads(); threads != nullptr && threads->AnyBusy()) {
        ShowBox(platform::OwnerOf(this), kStrThreadsStillRunning, kStrError,
                platform::MessageIcon::Warning);
        return false;
    }
    bool unsaved = false;
    // The loop stops at the first page that needs saving; pages that are not MdiChildPage never
    // count as unsaved.
    for (size_t i = 0; i < client_->GetPageCount() && !unsaved; ++i) {
        auto* child = dynamic_cast<MdiChildPage*>(client_->GetPage(i));
        unsaved = child != nullptr && child->NeedsSave();
    }
    // Quitting does not run the children's own close tests: nothing is saved on the way out.
    return !unsaved || ShowBox(platform::OwnerOf(this), kStrQuitWithoutSaving, kStrConfirmation,
                               platform::MessageIcon::Question, platform::MessageButtons::YesNo,
                               platform::MessageDefault::Second) == platform::MessageAnswer::Yes;
}

void MDIFPCadre::OnClose(wxCloseEvent& event) {
    // A forced close (CanVeto false) skips CanClose altogether; a refused one keeps the frame and
    // everything in it.
    if (event.CanVeto() && !CanClose()) {
        event.Veto();
        return;
    }
    // Values only tried in an open dialog are put back before the options are saved.
    CancelOpenDialogs(slots_);
    // The window rectangle reaches options.kvr now, while the options record still exists.
    StoreLayout();
    if (OptionsRecord* options = app_.OptionsHolder().get()) {
        if (!SaveOptionsFile(platform::OwnerOf(this), options)) {
            // options.kvr keeps what it held; the rectangle of this run is lost.
        }
    }
    // Destroy runs whether or not the options file could be written.
    Destroy();
}

void MDIFPCadre::OnWindowMessage(platform::WindowMessageEvent& event) {
    // Other messages are skipped on so that later handlers still see them; WM_TOOLBAR_MOVED is
    // marked handled with result 1.
    if (event.Message() != platform::WM_TOOLBAR_MOVED) {
        event.Skip();
        return;
    }
    EvToolbarMoved();
    event.SetResult(1);
}

void MDIFPCadre::EvToolbarMoved() {
    StoreToolbarState();
}

// Pages come in notebook order; a page the port has no handle for is left out rather than reported
// as kNoWindow.
std::vector<platform::WindowHandle> MDIFPCadre::ChildWindows() {
    std::vector<platform::WindowHandle> children;
    for (size_t i = 0; i < client_->GetPageCount(); ++i) {
        const platform::WindowHandle child = windows_.HandleOf(client_->GetPage(i));
        if (child != platform::kNoWindow) children.push_back(child);
    }
    return children;
}

platform::ActiveChild MDIFPCadre::GetActiveChild() {
    wxWindow* page = client_->GetCurrentPage();
    auto* child = dynamic_cast<MdiChildPage*>(page);
    // No page, or a page that is not an MdiChildPage, gives a default ActiveChild, whose kind the
    // test reads as None.
    if (child == nullptr) return {};
    return {windows_.HandleOf(page), child->Kind(), child->InternalChart(), child->ExternalChart()};
}

namespace {
// The openers return null when no window was made; that becomes kNoWindow for the port.
platform::WindowHandle HandleOf(const TMDIKelvoraChild* child) {
    return child != nullptr ? child->Handle() : platform::kNoWindow;
}
}  // namespace

platform::WindowHandle MDIFPCadre::OpenResultsWindow(int32_t chart) {
    return HandleOf(kv::OpenResultsWindow(*this, chart));
}
platform::WindowHandle MDIFPCadre::OpenWheelWindow(int32_t internal, int32_t external) {
    return HandleOf(kv::OpenWheelWindow(*this, internal, external));
}
platform::WindowHandle MDIFPCadre::OpenDirectionsWindow(
    std::shared_ptr<const PrimaryDirectionList> directions, const std::u16string& title) {
    return HandleOf(kv::OpenDirectionsWindow(*this, std::move(directions), title));
}
platform::WindowHandle MDIFPCadre::OpenScriptResultWindow(const std::u16string& output) {
    return HandleOf(kv::OpenScriptResultWindow(*this, output));
}

// A page closed by its tab: the child's save prompts first; the notebook then deletes it.
void MDIFPCadre::OnPageClose(wxAuiNotebookEvent& event) {
    // Only chart windows are asked; any other page closes without a prompt, and a veto leaves the
    // page in the notebook.
    auto* child = dynamic_cast<TMDIKelvoraChild*>(client_->GetPage(event.GetSelection()));
    if (child != nullptr && !child->CanClose()) event.Veto();
}

void MDIFPCadre::OnPageChanged() {
    auto* child = dynamic_cast<MdiChildPage*>(client_->GetCurrentPage());
    // No page or a non-chart page asks for popup 0, which takes the merged popup away.
    MergeChildMenu(child != nullptr ? child->PopupMenuId() : 0);
}

void MDIFPCadre::MergeChildMenu(int popupId) {
    // Example: merging the results page puts "&Résultats" at position 1 (nine menus,
    // "&Interprétation" moved to 2); activating the wheel page takes it back into childMenus_ and
    // inserts "&Dessin"; deleting the last page removes the popup, leaving eight menus.
    if (popupId == mergedPopup_) return;
    wxMenuBar* bar = GetMenuBar();
    // Remove hands back the menu at position 1, where the merge inserted the popup, and the map
    // owns it again until its next merge.
    if (mergedPopup_ != 0) childMenus_[mergedPopup_].reset(bar->Remove(1));
    mergedPopup_ = 0;
    // An id without a popup (ChildPopup null) leaves nothing merged and mergedPopup_ at 0.
    if (const MenuPopup* popup = ChildPopup(popupId)) {
        std::unique_ptr<wxMenu>& kept = childMenus_[popupId];
        // A menu kept from an earlier merge is released to the bar, leaving its map slot empty
        // while shown; otherwise it is built once from the popup's items.
        wxMenu* menu = kept ? kept.release() : BuildMenu(popup->items);
        bar->Insert(1, menu, platform::ToWx(std::u16string(popup->title)));
        mergedPopup_ = popupId;
    }
}

void MDIFPCadre::RemoveRecentFileItems() {
    DerniersFic* recent = app_.RecentFiles();
    if (recent == nullptr) return;
    wxMenu* file = GetMenuBar()->GetMenu(0);
    // Every id up to GetMaximum inclusive is tried, and only the items present are destroyed, so a
    // list shorter than the maximum is handled too.
    for (int i = 0; i <= recent->GetMaximum(); ++i) {
        // The separator first, then the items.
        const int id = command::WxIdOf(command::kRecentFilesSeparator + i);
        if (file->FindItem(id)) file->Destroy(id);
    }
}

void MDIFPCadre::AppendRecentFileItems() {
    DerniersFic* recent = app_.RecentFiles();
    if (recent == nullptr || recent->GetCount() == 0) return;
    wxMenu* file = GetMenuBar()->GetMenu(0);
    file->Append(new wxMenuItem(file, command::WxIdOf(command::kRecentFilesSeparator), wxString(),
                                wxString(), wxITEM_SEPARATOR));
    for (int i = 0; i < recent->GetCount(); ++i) {
        // Index 0 is the newest file: after adding a, b&c and d, the items read d, b&c, a from the
        // first recent id on.
        const wxString path = platform::ToWx(std::u16string(recent->GetNewestFirst(i).View()));
        wxString label = path;
        // A single ampersand would mark a mnemonic and vanish from the label; doubling it shows
        // "b&c.xml" as written, while the help text keeps the raw path.
        label.Replace("&", "&&");
        file->Append(command::WxIdOf(command::kFirstRecentFile + i), label, path);
    }
}

void MDIFPCadre::BuildScriptMenu() {
    const TclMenuList* scripts = app_.ScriptMenuHolder().get();
    wxMenuItem* item = GetMenuBar()->FindItem(command::WxIdOf(command::kScriptMenu));
    if (scripts == nullptr || item == nullptr || item->GetSubMenu() == nullptr) return;
    wxMenu* popup = item->GetSubMenu();
    while (popup->GetMenuItemCount() > 0) popup->Destroy(popup->FindItemByPosition(0));
    for (int i = 0; i < scripts->GetCount(); ++i) {
        const TclMenuEntry* entry = scripts->GetAt(i);
        // Each entry's own command id is used, with its menu text as the label and its file name
        // as the help text.
        popup->Append(command::WxIdOf(entry->CommandId()),
                      platform::ToWx(std::u16string(entry->menuText)),
                      platform::ToWx(std::u16string(entry->fileName)));
    }
    item->SetItemLabel(platform::ToWx(std::u16string(LoadResString(kStrScriptMenuTitle))));
}

void MDIFPCadre::OnMenuOpen(wxMenuEvent& event) {
    // The recent files are read again when "&Fichier" opens (while the status bar shows).
    if (statusBar_ != nullptr && event.GetMenu() == GetMenuBar()->GetMenu(0)) {
        // Removal comes first, so the rebuilt list replaces the old one instead of being added
        // under it.
        RemoveRecentFileItems();
        AppendRecentFileItems();
    }
    // The script submenu is made again when "&Interprétation" opens.
    if (event.GetMenu() != nullptr &&
        event.GetMenu()->FindChildItem(command::WxIdOf(command::kScriptMenu)) != nullptr) {
        BuildScriptMenu();
    }
    // Skipped so that wx still does its own menu-open handling.
    event.Skip();
}

void MDIFPCadre::DoGiveHelp(const wxString& text, bool show) {
    // Overrides wxFrame's hint display: with no status bar, hints are dropped, and show false
    // clears the hint field.
    if (statusBar_ == nullptr) return;
    statusBar_->SetStatusText(show ? text : wxString(), KelvoraStatusBar::kHintField);
}

}  // namespace kv
