#include "platform/wx/wx_help_window.h"

#include <dlfcn.h>
#include <unicode/ucol.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpwnd.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/sysopt.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace kv::platform {
namespace {

constexpr int kNavigationWidth = 380;  // pixels at 96 ppi

// A modal dialog holds the input of every window of its GTK window group. The help, which a
// modal dialog's help button opens too, stands in a group of its own, as another program's
// window would, and stays usable. wx has no window groups: GTK's two calls are looked up in
// the process, which the toolkit has loaded.
void KeepOutOfModalGrabs(wxTopLevelWindow* window) {
    using NewGroup = void* (*)();
    using AddWindow = void (*)(void* group, void* window);
    static const auto newGroup =
        reinterpret_cast<NewGroup>(dlsym(RTLD_DEFAULT, "gtk_window_group_new"));
    static const auto addWindow =
        reinterpret_cast<AddWindow>(dlsym(RTLD_DEFAULT, "gtk_window_group_add_window"));
    if (newGroup == nullptr || addWindow == nullptr || window->GetHandle() == nullptr) return;
    static void* const group = newGroup();  // one for the program's life
    addWindow(group, window->GetHandle());
}

// GTK sizes a notebook's pages only when it first shows them; until then their controls keep
// their first sizes (the contents tree 10 by 10 pixels), too small for the scrollbar that a
// loaded book gives the tree, which the toolkit reports at the first show. The pages are laid
// out at the notebook's size beforehand; the first show then fits them to their area.
void LayOutNotebookPages(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) {
            for (size_t i = 0; i < book->GetPageCount(); ++i) {
                wxWindow* page = book->GetPage(i);
                page->SetSize(book->GetClientSize());
                page->Layout();
            }
        }
        LayOutNotebookPages(child);
    }
}

struct CollatorCloser {
    void operator()(UCollator* c) const { ucol_close(c); }
};

// French order: an accented letter sorts with its letter ("Éphémérides" among the E, "Résultats"
// before "Retour"); case and accents only part names that are otherwise equal.
int CompareInFrench(const wxString& a, const wxString& b) {
    static const std::unique_ptr<UCollator, CollatorCloser> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCollator, CollatorCloser> c(ucol_open("fr", &status));
        return U_SUCCESS(status) ? std::move(c) : nullptr;
    }();
    if (collator == nullptr) return a.CmpNoCase(b);
    const wxScopedCharBuffer ua = a.utf8_str();
    const wxScopedCharBuffer ub = b.utf8_str();
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order =
        ucol_strcollUTF8(collator.get(), ua.data(), static_cast<int32_t>(ua.length()), ub.data(),
                         static_cast<int32_t>(ub.length()), &status);
    if (U_FAILURE(status)) return a.CmpNoCase(b);
    return order == UCOL_EQUAL ? a.Cmp(b) : static_cast<int>(order);
}

// An index entry after its parent, among its parent's other entries in French order.
int CompareIndexEntries(wxHtmlHelpDataItem** a, wxHtmlHelpDataItem** b) {
    const auto path = [](const wxHtmlHelpDataItem* item) {
        std::vector<const wxHtmlHelpDataItem*> chain;
        for (; item != nullptr; item = item->parent) chain.insert(chain.begin(), item);
        return chain;
    };
    const std::vector<const wxHtmlHelpDataItem*> pa = path(*a), pb = path(*b);
    for (size_t i = 0; i < std::min(pa.size(), pb.size()); ++i) {
        if (pa[i] == pb[i]) continue;
        if (const int order = CompareInFrench(pa[i]->name, pb[i]->name); order != 0) return order;
    }
    if (pa.size() == pb.size()) return 0;
    return pa.size() < pb.size() ? -1 : 1;
}

// wx sorts a book's index by character codes, which puts "Éphémérides" after "Zodiaque". It
// hands the array out read-only, though the data owns it as a plain member; the help window's
// lists are then rebuilt from it.
void SortIndexInFrench(wxHtmlHelpData& data) {
    auto& index = const_cast<wxHtmlHelpDataItems&>(data.GetIndexArray());
    index.Sort(CompareIndexEntries);
}

}  // namespace

HelpFrame::HelpFrame(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
              kName),
      controller_(std::make_unique<wxHtmlHelpController>(wxHF_EMBEDDED | wxHF_DEFAULT_STYLE)) {
    // Sized first: the contents and the page are laid out once, at their size.
    PlaceBeside(parent);
    KeepOutOfModalGrabs(this);
    helpWindow_ = new wxHtmlHelpWindow;
    controller_->SetHelpWindow(helpWindow_);
    helpWindow_->SetController(controller_.get());
    helpWindow_->Create(this, wxID_ANY, wxDefaultPosition, GetClientSize(),
                        wxTAB_TRAVERSAL | wxNO_BORDER, wxHF_DEFAULT_STYLE);
    // Wide enough for the three tabs' French titles.
    for (wxWindow* child : helpWindow_->GetChildren()) {
        if (auto* splitter = dynamic_cast<wxSplitterWindow*>(child)) {
            splitter->SetSashPosition(FromDIP(kNavigationWidth));
        }
    }

    auto* bar = new wxPanel(this);
    auto* barSizer = new wxBoxSizer(wxHORIZONTAL);
    barSizer->AddStretchSpacer();
    barSizer->Add(new wxButton(bar, wxID_CLOSE), 0, wxALL, FromDIP(6));
    bar->SetSizer(barSizer);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(helpWindow_, 1, wxEXPAND);
    sizer->Add(bar, 0, wxEXPAND);
    SetSizer(sizer);

    Layout();
    LayOutNotebookPages(helpWindow_);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
            Close();
        } else {
            event.Skip();
        }
    });
}

HelpFrame::~HelpFrame() {
    // The help window speaks to the controller until it goes: it goes first.
    DestroyChildren();
}

bool HelpFrame::LoadBook(const std::string& project) {
    if (!controller_->AddBook(wxFileName(wxString::FromUTF8(project)))) return false;
    SortIndexInFrench(*controller_->GetHelpData());
    helpWindow_->RefreshLists();
    const wxHtmlBookRecArray& books = controller_->GetHelpData()->GetBookRecArray();
    if (!books.empty()) SetTitle(books.Last().GetTitle());
    // Every title of the contents in sight, whichever page opens first.
    if (wxTreeCtrl* contents = helpWindow_->GetTreeCtrl()) contents->ExpandAll();
    return true;
}

bool HelpFrame::Display(const wxString& topic) {
    return controller_->Display(topic);
}

// Beside its parent's menu bar, never over it: at the right of the work area, from the top
// of the parent's client area down.
void HelpFrame::PlaceBeside(wxWindow* parent) {
    const int index = wxDisplay::GetFromWindow(parent != nullptr ? parent : this);
    const wxRect work =
        wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
    wxSize size = FromDIP(wxSize(920, 620));
    size.SetWidth(std::min(size.GetWidth(), work.GetWidth()));
    if (parent == nullptr) {
        size.SetHeight(std::min(size.GetHeight(), work.GetHeight()));
        SetSize(size);
        CentreOnScreen();
        return;
    }
    const int top =
        std::clamp(parent->ClientToScreen(wxPoint(0, 0)).y, work.GetTop(), work.GetBottom());
    size.SetHeight(std::min(size.GetHeight(), work.GetBottom() + 1 - top));
    SetSize(wxRect(wxPoint(work.GetRight() + 1 - size.GetWidth(), top), size));
}

HelpViewer::HelpViewer(std::string helpRoot) : helpRoot_(std::move(helpRoot)) {}

HelpViewer::~HelpViewer() {
    Close();
}

bool HelpViewer::Display(const std::string& book, const std::string& topic) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(helpRoot_) / book;
    const fs::path project = folder / (book + ".hhp");
    if (!fs::is_regular_file(folder / topic) || !fs::is_regular_file(project)) return false;
    if (frame_ && book_ != book) Close();
    if (!frame_) {
        // Asked, the system's MIME database may call a .htm page "application/xhtml+xml",
        // which wx shows as plain text; wx's own table says text/html.
        wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
        auto* frame = new HelpFrame(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr);
        if (!frame->LoadBook(project.string())) {
            frame->Destroy();
            return false;
        }
        frame_ = frame;
        book_ = book;
    }
    if (!frame_->Display(wxString::FromUTF8(topic))) return false;
    // A modal dialog that opened since disabled it.
    frame_->Enable();
    frame_->Show();
    frame_->Raise();
    return true;
}

void HelpViewer::Close() {
    if (frame_) frame_->Destroy();
    frame_ = nullptr;
    book_.clear();
}

}  // namespace kv::platform
