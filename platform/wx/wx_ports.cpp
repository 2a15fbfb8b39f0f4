/*
 * Implements the program's dialog, help and system-value ports on wx, and gathers them with the
 * message port into one set that installs them globally. Every call hands its work to the GUI
 * thread through RunOnGuiThread and waits there for the result. File dialogs turn a request into a
 * wx style and wildcard. For save dialogs the name's extension can follow the chosen filter,
 * through GTK signal calls looked up at run time. WxPortSet owns one port of each kind and must be
 * removed before it goes.
 */
#include "platform/wx/wx_ports.h"

#include <dlfcn.h>
#include <wx/dcscreen.h>
#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/wx.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "platform/utf.h"
#include "platform/wx/gui_thread.h"
#include "platform/wx/wx_control_popup.h"
#include "platform/wx/wx_font.h"
#include "platform/wx/wx_font_dialog.h"
#include "platform/wx/wx_message_port.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"

namespace kv::platform {
namespace {

// Builds wx's alternating "description|pattern" list. For example, {"Images","*.png"} and
// {"All","*"} give "Images|*.png|All|*"; no filters give an empty string.
wxString Wildcard(const std::vector<FileFilter>& filters) {
    wxString out;
    for (const auto& f : filters) {
        if (!out.empty()) out += '|';
        out += ToWx(f.description) + '|' + ToWx(f.pattern);
    }
    return out;
}

// For example, "guide.chm>main" is cut at '>' to "guide.chm" and then at the last dot to "guide".
// "x.chm::file" is cut at its first ':' to give "x". A name without a dot is kept whole.
std::string BookFolderName(const std::u16string& book) {
    std::string name = ToUtf8(book);
    // A window or file suffix in help syntax ("x.chm>window", "x.chm::file") names the same book.
    if (auto pos = name.find_first_of(">:"); pos != std::string::npos) name.resize(pos);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    return name;
}

// The extension a filter's pattern names ("*.png": "png"); empty for any other pattern.
wxString PatternExtension(const std::u16string& pattern) {
    const wxString text = ToWx(pattern);
    if (!text.StartsWith(wxS("*."))) return wxString();
    const wxString extension = text.Mid(2);
    return extension.find_first_of(wxS("*?;. ")) == wxString::npos ? extension : wxString();
}

// GTK's calls for the file chooser, looked up in the process, which the toolkit has loaded.
struct ChooserCalls {
    using Connect = unsigned long (*)(void* instance, const char* signal, void (*handler)(),
                                      void* data, void* destroy, int flags);
    using Disconnect = void (*)(void* instance, unsigned long handler);
    using CurrentName = char* (*)(void* chooser);
    using Free = void (*)(void* memory);
    Connect connect = reinterpret_cast<Connect>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    Disconnect disconnect =
        reinterpret_cast<Disconnect>(dlsym(RTLD_DEFAULT, "g_signal_handler_disconnect"));
    CurrentName currentName =
        reinterpret_cast<CurrentName>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_current_name"));
    Free free = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));

    bool Found() const {
        return connect != nullptr && disconnect != nullptr && currentName != nullptr &&
               free != nullptr;
    }
};

// A function-local static, so the symbols are looked up once, on first use, with thread-safe
// initialisation.
const ChooserCalls& Chooser() {
    static const ChooserCalls calls;
    return calls;
}

// GTK tells a change of the save dialog's filter only by its "notify::filter" signal, which
// wx passes on to nobody: the name's extension is kept to the filter's there. Without GTK's
// calls the name stays as typed.
class NameFollowsFilter {
  public:
    // The proposed name is shown with the first filter's extension: wx adds it only to a name
    // without a dot.
    NameFollowsFilter(wxFileDialog& dialog, const std::vector<FileFilter>& filters,
                      const wxString& proposed)
        : dialog_(dialog), shown_(dialog.GetFilterIndex()) {
        // Kept by filter index, so GetFilterIndex can pick a filter's extension directly.
        for (const FileFilter& filter : filters)
            extensions_.push_back(PatternExtension(filter.pattern));
        // For example, "report" proposed with a first filter of "*.txt" is shown as "report.txt",
        // while "report.txt" is left as it is.
        const wxString extension = ExtensionAt(shown_);
        if (!proposed.empty() && !extension.empty() && !proposed.EndsWith(wxS(".") + extension))
            dialog.SetFilename(proposed + wxS(".") + extension);
        if (!Chooser().Found() || !dialog.GetHandle()) return;
        // `this` is GTK's user data, which is why copying is deleted and the destructor
        // disconnects. The handler must never outlive this object.
        handler_ = Chooser().connect(dialog.GetHandle(), "notify::filter",
                                     reinterpret_cast<void (*)()>(&NameFollowsFilter::OnChanged),
                                     this, nullptr, 0);
    }
    ~NameFollowsFilter() {
        if (handler_ != 0) Chooser().disconnect(dialog_.GetHandle(), handler_);
    }
    NameFollowsFilter(const NameFollowsFilter&) = delete;
    NameFollowsFilter& operator=(const NameFollowsFilter&) = delete;

  private:
    // Empty for a filter without one extension or an index out of range.
    wxString ExtensionAt(int index) const {
        return index >= 0 && static_cast<size_t>(index) < extensions_.size()
                   ? extensions_[static_cast<size_t>(index)]
                   : wxString();
    }

    // Matches GTK's notify handler shape: the instance, the property spec, then the user data. For
    // example, with filters "*.txt" and "*.csv", a switch from 0 to 1 turns "notes.txt" into
    // "notes.csv". "notes.md" and a bare ".txt" stay as typed. The exchange records the new index
    // even on an early return, so the next change starts from it.
    static void OnChanged(void* chooser, void* /*property*/, void* data) {
        auto* self = static_cast<NameFollowsFilter*>(data);
        const int chosen = self->dialog_.GetFilterIndex();
        const wxString from = self->ExtensionAt(std::exchange(self->shown_, chosen));
        const wxString to = self->ExtensionAt(chosen);
        if (from.empty() || to.empty() || from == to) return;
        char* typed = Chooser().currentName(chooser);
        const wxString name = typed != nullptr ? wxString::FromUTF8(typed) : wxString();
        Chooser().free(typed);
        wxString stem;
        if (name.EndsWith(wxS(".") + from, &stem) && !stem.empty())
            self->dialog_.SetFilename(stem + wxS(".") + to);
    }

    wxFileDialog& dialog_;
    std::vector<wxString> extensions_;
    int shown_;
    unsigned long handler_ = 0;
};

}  // namespace

long FileDialogStyle(const FileDialogRequest& r) {
    const long mustExist = r.mustExist ? wxFD_FILE_MUST_EXIST : 0;
    switch (r.kind) {
        case FileDialogRequest::Kind::Open:
            return wxFD_OPEN | mustExist;
        case FileDialogRequest::Kind::OpenMultiple:
            return wxFD_OPEN | wxFD_MULTIPLE | mustExist;
        case FileDialogRequest::Kind::Save:
            // wx refuses "must exist" with a save; GTK's save dialog needs an existing folder.
            return wxFD_SAVE | (r.confirmOverwrite ? wxFD_OVERWRITE_PROMPT : 0);
    }
    // Reached only for a kind outside the listed cases.
    return wxFD_OPEN;
}

FileDialogResult WxDialogPort::ShowFileDialog(const FileDialogRequest& r) {
    return RunOnGuiThread([&r] {
        const long style = FileDialogStyle(r);
        // The folder comes from initialFolder. Only when that is empty does it come from an
        // absolute initialPath's directory, while the file name is always taken from initialPath.
        wxString folder = ToWx(r.initialFolder), file;
        if (!r.initialPath.empty()) {
            wxFileName fn(ToWx(r.initialPath));
            file = fn.GetFullName();
            if (folder.empty() && fn.IsAbsolute()) folder = fn.GetPath();
        }
        wxFileDialog dlg(WindowOf(r.owner), ToWx(r.title), folder, file, Wildcard(r.filters),
                         style);
        // Declared after dlg, so it is destroyed first and disconnects from the GTK signal before
        // the dialog's widget goes.
        std::optional<NameFollowsFilter> following;
        if (r.kind == FileDialogRequest::Kind::Save && r.nameFollowsFilter)
            following.emplace(dlg, r.filters, file);
        FileDialogResult result;
        // A cancelled or closed dialog returns the result as it was default-constructed, with no
        // paths.
        if (dlg.ShowModal() != wxID_OK) return result;
        result.status = DialogStatus::Ok;
        wxArrayString paths;
        if (r.kind == FileDialogRequest::Kind::OpenMultiple) {
            dlg.GetPaths(paths);
        } else {
            paths.Add(dlg.GetPath());
        }
        for (const auto& p : paths) result.paths.push_back(FromWx(p));
        // Reported one-based: the first filter gives 1.
        result.filterIndex = dlg.GetFilterIndex() + 1;
        return result;
    });
}

FolderDialogResult WxDialogPort::BrowseForFolder(OwnerHandle owner, const std::u16string& title) {
    return RunOnGuiThread([owner, &title] {
        wxDirDialog dlg(WindowOf(owner), ToWx(title), wxEmptyString, wxDD_DEFAULT_STYLE);
        FolderDialogResult result;
        if (dlg.ShowModal() != wxID_OK) return result;
        result.folder = FromWx(dlg.GetPath());
        // OK with an empty path is reported as an error, not as a chosen folder.
        result.status = result.folder.empty() ? DialogStatus::Error : DialogStatus::Ok;
        return result;
    });
}

bool WxDialogPort::ChooseFont(OwnerHandle owner, FontChoice& choice) {
    return RunOnGuiThread([owner, &choice] {
        return RunFontChooser(WindowOf(owner), choice, wxGetDisplayPPI().GetHeight());
    });
}

// viewer_ is given the member helpRoot_, not the parameter, whose contents the move has taken.
WxHelpPort::WxHelpPort(std::string helpRoot) : helpRoot_(std::move(helpRoot)), viewer_(helpRoot_) {}
WxHelpPort::~WxHelpPort() = default;

bool WxHelpPort::Initialise() { return true; }

void WxHelpPort::Uninitialise() {
    RunOnGuiThread([this] { viewer_.Close(); });
}

// The owner is not used. The book is reduced to its folder name, and the result is 1 when the
// viewer displayed the topic and 0 otherwise.
int WxHelpPort::DisplayTopic(OwnerHandle, const std::u16string& book, const std::u16string& topic) {
    return RunOnGuiThread([this, &book, &topic]() -> int {
        return viewer_.Display(BookFolderName(book), ToUtf8(topic)) ? 1 : 0;
    });
}

// The control id is ignored; the popup is looked up by book and context id alone.
int WxHelpPort::ControlPopup(OwnerHandle owner, const std::u16string& book, int, int contextId) {
    return RunOnGuiThread([this, owner, &book, contextId] {
        return ShowBookPopup(helpRoot_, owner, book, contextId);
    });
}

ScreenRect WxSystemValues::WorkArea() {
    return RunOnGuiThread([] {
        wxRect r = wxDisplay(0u).GetClientArea();
        // wxRect's right and bottom are inclusive, so +1 makes them exclusive. For example, left 0
        // and width 1920 give right 1920.
        return ScreenRect{r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
    });
}

int WxSystemValues::PixelsPerInchX() {
    return RunOnGuiThread([] { return wxGetDisplayPPI().GetWidth(); });
}

int WxSystemValues::PixelsPerInchY() {
    return RunOnGuiThread([] { return wxGetDisplayPPI().GetHeight(); });
}

bool WxSystemValues::TextExtent(const LogicalFont& font, std::u16string_view text,
                                TextSize& extent) {
    // Returns false, leaving extent untouched, when the mapped font or the screen context is
    // unusable.
    return RunOnGuiThread([&]() -> bool {
        const wxFont wxfont = ToWxFont(font, wxGetDisplayPPI().GetHeight());
        if (!wxfont.IsOk()) return false;
        wxScreenDC dc;
        if (!dc.IsOk()) return false;
        wxCoord width = 0, height = 0;
        dc.GetTextExtent(ToWx(std::u16string(text)), &width, &height, nullptr, nullptr,
                         &wxfont);
        extent = {width, height};
        return true;
    });
}

uint32_t WxSystemValues::SystemColour(int index) {
    return RunOnGuiThread([index] {
        // The index is cast straight to wxSystemColour, so it must use wx's numbering. The packing
        // is red in the low byte: red 255, green 128, blue 0 give 0x000080FF.
        wxColour c = wxSystemSettings::GetColour(static_cast<wxSystemColour>(index));
        return static_cast<uint32_t>(c.Red()) | (static_cast<uint32_t>(c.Green()) << 8) |
               (static_cast<uint32_t>(c.Blue()) << 16);
    });
}

// The ports are created here but are not reachable by the program until Install.
WxPortSet::WxPortSet(std::string helpRoot)
    : messages_(std::make_unique<WxMessagePort>()),
      dialogs_(std::make_unique<WxDialogPort>()),
      help_(std::make_unique<WxHelpPort>(std::move(helpRoot))),
      systemValues_(std::make_unique<WxSystemValues>()) {}

// Clears the global ports so nothing keeps pointing at the ports this set is about to free.
WxPortSet::~WxPortSet() { Remove(); }

// The globals receive raw pointers, while ownership stays with this set.
void WxPortSet::Install() {
    SetMessagePort(messages_.get());
    SetDialogPort(dialogs_.get());
    SetHelpPort(help_.get());
    SetSystemValuesPort(systemValues_.get());
    installed_ = true;
}

void WxPortSet::Remove() {
    // Removing when not installed does nothing, so an explicit Remove followed by the destructor
    // is harmless.
    if (!installed_) return;
    SetHelpPort(nullptr);
    SetDialogPort(nullptr);
    SetSystemValuesPort(nullptr);
    SetMessagePort(nullptr);
    installed_ = false;
}

}  // namespace kv::platform
