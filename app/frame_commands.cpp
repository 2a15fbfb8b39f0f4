// The frame's dispatcher and enabler: every menu item, toolbar button, accelerator, recent file
// and script entry arrives here.

#include <wx/aui/auibook.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "app/about_box.h"
#include "app/application_objects.h"
#include "app/chart_windows.h"
#include "app/command_ids.h"
#include "app/convert_window_content.h"
#include "app/dialog_openers.h"
#include "app/main_frame.h"
#include "app/mdi_child.h"
#include "app/mdi_client.h"
#include "app/mdi_kelvora_child.h"
#include "platform/wx/wx_owner.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "settings/options_record.h"
#include "settings/recent_files.h"
#include "settings/script_menu.h"
#include "store/chart_store.h"

namespace kv {
namespace {

namespace c = command;
using platform::ChartWindowKind;

// F1 topics of the chart windows are shown from this book. The index command, and F1 for any
// window kind HelpTopicOf doesn't know, use kWelcomeTopic in kMainHelpFile.
constexpr char16_t kDialogHelpBook[] = u"Kelvhlp_fr.chm>default_dlg";
constexpr char16_t kWelcomeTopic[] = u"html/sujets/welcome.htm";

// The help topic of F1 by the active window's kind; null for the welcome topic.
const char16_t* HelpTopicOf(ChartWindowKind kind) {
    // Only five window kinds have a topic; any other kind, including no active window, falls
    // through to null.
    switch (kind) {
        case ChartWindowKind::Results: return u"html/dialogs/acalculs.htm";
        case ChartWindowKind::Wheel: return u"html/dialogs/acarteciel.htm";
        case ChartWindowKind::Directions: return u"html/dialogs/alistedirections.htm";
        case ChartWindowKind::DasaPeriods: return u"html/dialogs/adessinashtaka.htm";
        case ChartWindowKind::ScriptResult: return u"html/dialogs/aeditor.htm";
        default: return nullptr;
    }
}

// Checks each listed kind in turn. An empty list gives false.
bool KindIn(ChartWindowKind kind, std::initializer_list<ChartWindowKind> kinds) {
    for (ChartWindowKind k : kinds) {
        if (k == kind) return true;
    }
    return false;
}

// The message a dasa-popup command sends to every child; 0 for another command.
uint32_t DasaMessageOf(int id) {
    // A non-zero result also tells RunFixedCommand that the id is a dasa command.
    switch (id) {
        case c::kGotoYear: return platform::WM_DASA_GOTO_YEAR;
        case c::kZoomYear: return platform::WM_DASA_ZOOM_YEAR;
        case c::kZoomCentury: return platform::WM_DASA_ZOOM_CENTURY;
        default: return 0;
    }
}

// The zoom factor of a zoom command; 0 for another command.
int ZoomOf(int id) {
    // kZoom1 gives 1, not 0, so it is still recognised as a zoom command; 0 alone means "not a
    // zoom".
    switch (id) {
        case c::kZoom2: return 2;
        case c::kZoom3: return 3;
        case c::kZoom4: return 4;
        case c::kZoom1: return 1;
        default: return 0;
    }
}

}  // namespace

// Null when no page is open, or when the current page is another kind of child, such as a text
// window.
TMDIKelvoraChild* MDIFPCadre::ActiveKelvoraChild() {
    return dynamic_cast<TMDIKelvoraChild*>(client_->GetCurrentPage());
}

// Script entries are tried first, then recent files, then the fixed commands. A script entry whose
// id matches a fixed command therefore runs instead of it.
void MDIFPCadre::EvCommand(wxCommandEvent& event) {
    // wx's own handling (and any later handler) sees every command after this one.
    event.Skip();
    // Menu, toolbar and accelerator ids are mapped to one command number before any comparison.
    const int id = c::CommandOf(event.GetId());

    if (const TclMenuList* scripts = app_.ScriptMenuHolder().get()) {
        // The first entry with this command id runs; its kind chooses between Tk and plain Tcl.
        for (int i = 0; i < scripts->GetCount(); ++i) {
            const TclMenuEntry* entry = scripts->GetAt(i);
            if (entry->CommandId() != id) continue;
            RunScript(entry->fileName, entry->kind == ScriptKind::Tk);
            return;
        }
    }

    // Recent-file ids cover GetMaximum() ids from kFirstRecentFile, even when the list holds fewer
    // entries.
    if (DerniersFic* recent = app_.RecentFiles();
        recent != nullptr && id >= c::kFirstRecentFile &&
        id <= c::kFirstRecentFile + recent->GetMaximum() - 1) {
        const int count = recent->GetCount();
        // The first id opens the last entry. With 3 entries, the first id opens index 2 and the
        // second opens index 1. A fifth id gives max(0, -2), the oldest entry. An empty list opens
        // an empty path.
        const int index = std::max(0, count - 1 - (id - c::kFirstRecentFile));
        OpenChartByPath(count > 0 ? std::u16string(recent->GetAt(index).View()) : u"");
        return;
    }

    RunFixedCommand(id);
}

// Returns true for every command handled here, even when it did nothing; any other id goes to the
// dialog openers.
bool MDIFPCadre::RunFixedCommand(int id) {
    ChartStore* store = app_.Store();
    TMDIKelvoraChild* child = ActiveKelvoraChild();
    const platform::ActiveChild active = GetActiveChild();

    if (const uint32_t message = DasaMessageOf(id)) {
        // Dasa commands go to every child, and only while the store has a client window.
        if (store != nullptr && !store->GetClient().IsNone()) windows_.Broadcast(message, 0, 0);
        return true;
    }
    if (const int zoom = ZoomOf(id)) {
        if (active.window != platform::kNoWindow) {
            // The zoom factor travels as the message's lParam, to the active window only.
            windows_.Send(active.window, platform::WM_VIEW_ZOOM, 0, zoom);
        }
        return true;
    }

    switch (id) {
        case c::kNewChart: CmNewChart(nullptr); return true;
        case c::kRunTclScript: CmRunTclScript(); return true;
        case c::kRunTkScript: CmRunTkScript(); return true;
        case c::kOpenCharts: CmOpenCharts(); return true;
        case c::kRecomputeChart: CmRecomputeChart(); return true;
        case c::kSave: CmSave(); return true;
        case c::kSaveAs: CmSaveAs(); return true;
        case c::kConvert:
            if (store != nullptr) {
                static_cast<void>(ConvertWindowContent(active.internal, active.kind, child, app_));
            }
            return true;
        case c::kChartForNow: CmChartForNow(); return true;
        case c::kPrinterSetup: CmPrinterSetup(); return true;
        case c::kPrint:
            if (child != nullptr) child->SendToView(platform::WM_VIEW_PRINT, 0, 0);
            return true;
        case c::kDasaPeriods:
            if (store != nullptr && app_.EnsureOptions()) {
                // The dasa window is opened only when the store gives back a valid index.
                const int index =
                    store->OpenChartFile(TextString(u""), app_.OptionsHolder().get(), true,
                                         TextString(u""), platform::OwnerOf(this), app_.Threads());
                if (index >= 0) kv::OpenDasaWindow(*this, index);
            }
            return true;
        case c::kImportOldOptions: CmImportOldOptions(); return true;
        case c::kCascade:
        case c::kTileHorizontal:
        // ArrangePages tells the three window commands apart by id.
        case c::kTileVertical: ArrangePages(id); return true;
        case c::kHelpIndex: ShowHelp(kMainHelpFile, kWelcomeTopic); return true;
        case c::kHelpContents:
            // F1 shows the active window's own topic when it has one, and the welcome topic
            // otherwise.
            if (const char16_t* topic = HelpTopicOf(active.kind)) {
                ShowHelp(kDialogHelpBook, topic);
            } else {
                ShowHelp(kMainHelpFile, kWelcomeTopic);
            }
            return true;
        case c::kAbout: ShowAboutBox(platform::OwnerOf(this)); return true;
        case c::kShowWheel:
            if (store != nullptr && active.internal >= 0) {
                ShowChartWindow(*this, active.internal, ChartWindowKind::Wheel);
            }
            return true;
        case c::kResultsHelp: ShowHelp(kDialogHelpBook, u"html/dialogs/acalculs.htm"); return true;
        case c::kDasaHelp: ShowHelp(kDialogHelpBook, u"html/dialogs/adessinashtaka.htm"); return true;
        case c::kWheelHelp: ShowHelp(kDialogHelpBook, u"html/dialogs/acarteciel.htm"); return true;
        case c::kSuperpose:
            if (child != nullptr && store != nullptr && app_.EnsureOptions()) {
                // The chart opened here becomes the outer chart of the active wheel child; a
                // negative index leaves the child alone.
                const int index =
                    store->OpenChartFile(TextString(u""), app_.OptionsHolder().get(), true,
                                         TextString(LoadResString(kStrOpenChartFileTitle)),
                                         platform::OwnerOf(this), app_.Threads());
                if (index >= 0) static_cast<void>(child->SetExternalChart(index));
            }
            return true;
        case c::kSuperposeNow: CmSuperposeNow(); return true;
        case c::kHideExternal:
            // False when there is no outer chart or its save prompt keeps it: nothing to do.
            if (child != nullptr) static_cast<void>(child->HideExternalChart());
            return true;
        case c::kSwapCharts:
            if (child != nullptr) child->SwapCharts();
            return true;
        case c::kShowInternalResults:
        case c::kShowExternalResults: {
            // Picks the inner or outer chart by command. An index of -1 means that side has no
            // chart, so no window opens.
            const int32_t index =
                id == c::kShowInternalResults ? active.internal : active.external;
            if (store != nullptr && index >= 0) {
                ShowChartWindow(*this, index, ChartWindowKind::Results);
            }
            return true;
        }
        case c::kTropicalZodiac:
        case c::kSameDirection: ToggleAstrologyByte(id); return true;
        default: break;
    }
    // The result of opening the command's dialog, if any, becomes this method's result.
    return OpenDialogForCommand(*this, id);
}

// A local copy is changed and then written back as a whole. The children hear of it only when the
// store has a client.
void MDIFPCadre::ToggleAstrologyByte(int id) {
    if (!app_.EnsureOptions()) return;
    OptionsRecord* options = app_.OptionsHolder().get();
    AstrologySettings astrology = options->astrology;
    if (id == c::kTropicalZodiac) {
        // Sidereal becomes tropical; any other zodiac becomes sidereal.
        astrology.SetZodiac(astrology.GetZodiac() == Zodiac::kSidereal ? Zodiac::kTropical
                                                                       : Zodiac::kSidereal);
    } else {
        // 1 becomes 0; 0, or any other value, becomes 1.
        astrology.signsAndHousesSameDirection = astrology.signsAndHousesSameDirection == 1 ? 0 : 1;
    }
    options->astrology = astrology;
    if (ChartStore* store = app_.Store(); store != nullptr && !store->GetClient().IsNone()) {
        windows_.Broadcast(platform::WM_ASTRO_OPTIONS_CHANGED, 0, 0);
    }
}

// A non-zero result from CallHtmlHelp means the topic was shown. The topic pointer is passed as an
// integer argument.
void MDIFPCadre::ShowHelp(const char16_t* book, const char16_t* topic) {
    if (CallHtmlHelp(platform::OwnerOf(this), book, help_commands::kDisplayTopic,
                     reinterpret_cast<uintptr_t>(topic)) != 0) {
        return;
    }
    // A failure that left no system error still gets its box.
    if (errno == 0) errno = ENOENT;
    // The error box names the main help file even when another book was asked for.
    ShowLastError(kMainHelpFile);
}

void MDIFPCadre::EvCommandEnable(wxUpdateUIEvent& event) {
    // Only the menus' items and the toolbar's buttons: other windows keep their own state.
    wxObject* source = event.GetEventObject();
    if (dynamic_cast<wxMenu*>(source) == nullptr && source != toolbar_) {
        // Skip lets the update event go on to the other handlers.
        event.Skip();
        return;
    }
    const int id = c::CommandOf(event.GetId());
    ChartStore* store = app_.Store();
    const platform::ActiveChild active = GetActiveChild();
    // A chart window command needs both a store and an active window.
    const bool withChild = store != nullptr && active.window != platform::kNoWindow;
    const ChartWindowKind kind = active.kind;
    using K = ChartWindowKind;

    switch (id) {
        case c::kTropicalZodiac:
        case c::kSameDirection: {
            // The two toggles are always enabled. Their check mark reads the options, so without
            // options both show unchecked.
            event.Enable(true);
            const OptionsRecord* options = app_.OptionsHolder().get();
            const bool checked =
                options != nullptr &&
                (id == c::kTropicalZodiac ? options->astrology.GetZodiac() != Zodiac::kSidereal
                                          : options->astrology.signsAndHousesSameDirection != 0);
            event.Check(checked);
            return;
        }
        case c::kSave: {
            auto* child = dynamic_cast<MdiChildPage*>(client_->GetCurrentPage());
            // Save depends on the current page's own unsaved state, not on the chart store.
            event.Enable(withChild && child != nullptr && child->NeedsSave());
            return;
        }
        case c::kSaveAs:
            // Directions and script windows can always save as. Other kinds, except dasa, need the
            // store's list. withChild comes first, so the store is non-null when HasList is
            // called.
            event.Enable(withChild && (KindIn(kind, {K::Directions, K::ScriptResult}) ||
                                       (kind != K::DasaPeriods && store->HasList())));
            return;
        case c::kConvert:
            event.Enable(withChild && KindIn(kind, {K::Results, K::Wheel, K::DasaPeriods}));
            return;
        case c::kTimeMoves:
        case c::kPlanetAspectFilter:
        case c::kHouseAspectFilter:
            event.Enable(withChild && KindIn(kind, {K::Results, K::Wheel}));
            return;
        default:
            // Every other command stays enabled, whatever the active window.
            event.Enable(true);
            return;
    }
}

// Cascade gathers all pages into one tab control. Horizontal tiling splits each page to the
// bottom, so they stack; vertical tiling splits to the right.
void MDIFPCadre::ArrangePages(int id) {
    if (id == c::kCascade) {
        client_->GatherPages();
    } else {
        client_->TilePages(id == c::kTileHorizontal ? wxBOTTOM : wxRIGHT);
    }
}

// Rebuilds the notebook as a single tab control by taking every page out and adding it back in
// order. This merges any splits, then selects again the page that was current.
void MDIFPClient::GatherPages() {
    const size_t count = GetPageCount();
    if (count == 0) return;
    wxWindow* selected = GetCurrentPage();
    struct Page {
        wxWindow* window;
        wxString text;
        wxBitmapBundle bitmap;
    };
    std::vector<Page> pages;
    // Text and bitmap are saved before removal, because they go with the page.
    for (size_t i = 0; i < count; ++i) pages.push_back({GetPage(i), GetPageText(i), GetPageBitmap(i)});
    Freeze();
    // Pages are removed from the last index down, so each index still names a page.
    for (size_t i = count; i-- > 0;) RemovePage(i);
    for (const Page& page : pages) AddPage(page.window, page.text, false, page.bitmap);
    Thaw();
    if (const int index = GetPageIndex(selected); index != wxNOT_FOUND) {
        SetSelection(static_cast<size_t>(index));
    }
}

void MDIFPClient::TilePages(int direction) {
    // Gathering first means every split starts from a single tab control.
    GatherPages();
    const size_t count = GetPageCount();
    if (count < 2) return;
    const wxSize area = GetClientSize();
    const int n = static_cast<int>(count);
    // The split size for each page is the client area divided by the page count. For 900×600 and 3
    // pages, wxBOTTOM gives 900×200 and wxRIGHT gives 300×600.
    splitSize_ = direction == wxBOTTOM ? wxSize(area.x, area.y / n) : wxSize(area.x / n, area.y);
    wxWindow* selected = GetCurrentPage();
    Freeze();
    // Each split goes to the outer edge: the pages keep their order.
    for (size_t i = 1; i < count; ++i) Split(i, direction);
    Thaw();
    // Cleared again, so later splits made by the user get the notebook's usual size.
    splitSize_ = wxDefaultSize;
    if (const int index = GetPageIndex(selected); index != wxNOT_FOUND) {
        SetSelection(static_cast<size_t>(index));
    }
}

// wxAuiNotebook asks this virtual for the size of a new split. Only while TilePages runs does it
// return the tiled size.
wxSize MDIFPClient::CalculateNewSplitSize() {
    return splitSize_ != wxDefaultSize ? splitSize_ : wxAuiNotebook::CalculateNewSplitSize();
}

}  // namespace kv
