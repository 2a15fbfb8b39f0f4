#include "platform/wx/wx_ports.h"

#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/dcscreen.h>
#include <wx/settings.h>
#include <wx/wx.h>

#include <filesystem>

#include "platform/utf.h"
#include "platform/wx/gui_thread.h"
#include "platform/wx/wx_font.h"
#include "platform/wx/wx_font_dialog.h"
#include "platform/wx/wx_message_port.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"

namespace kv::platform {
namespace {

wxString Wildcard(const std::vector<FileFilter>& filters) {
    wxString out;
    for (const auto& f : filters) {
        if (!out.empty()) out += '|';
        out += ToWx(f.description) + '|' + ToWx(f.pattern);
    }
    return out;
}

std::string BookFolderName(const std::u16string& book) {
    std::string name = ToUtf8(book);
    // A window or file suffix in help syntax ("x.chm>window", "x.chm::file") names the same book.
    if (auto pos = name.find_first_of(">:"); pos != std::string::npos) name.resize(pos);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    return name;
}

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
    return wxFD_OPEN;
}

FileDialogResult WxDialogPort::ShowFileDialog(const FileDialogRequest& r) {
    return RunOnGuiThread([&r] {
        const long style = FileDialogStyle(r);
        wxString folder = ToWx(r.initialFolder), file;
        if (!r.initialPath.empty()) {
            wxFileName fn(ToWx(r.initialPath));
            file = fn.GetFullName();
            if (folder.empty() && fn.IsAbsolute()) folder = fn.GetPath();
        }
        wxFileDialog dlg(WindowOf(r.owner), ToWx(r.title), folder, file, Wildcard(r.filters),
                         style);
        FileDialogResult result;
        if (dlg.ShowModal() != wxID_OK) return result;
        result.status = DialogStatus::Ok;
        wxArrayString paths;
        if (r.kind == FileDialogRequest::Kind::OpenMultiple) {
            dlg.GetPaths(paths);
        } else {
            paths.Add(dlg.GetPath());
        }
        for (const auto& p : paths) result.paths.push_back(FromWx(p));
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
        result.status = result.folder.empty() ? DialogStatus::Error : DialogStatus::Ok;
        return result;
    });
}

bool WxDialogPort::ChooseFont(OwnerHandle owner, FontChoice& choice) {
    return RunOnGuiThread([owner, &choice] {
        return RunFontChooser(WindowOf(owner), choice, wxGetDisplayPPI().GetHeight());
    });
}

WxHelpPort::WxHelpPort(std::string helpRoot) : helpRoot_(std::move(helpRoot)) {}
WxHelpPort::~WxHelpPort() = default;

bool WxHelpPort::Initialise() { return true; }

void WxHelpPort::Uninitialise() {
    RunOnGuiThread([this] { controller_.reset(); });
}

int WxHelpPort::DisplayTopic(OwnerHandle, const std::u16string& book, const std::u16string& topic) {
    return RunOnGuiThread([this, &book, &topic]() -> int {
        const std::string name = BookFolderName(book);
        const std::filesystem::path folder = std::filesystem::path(helpRoot_) / name;
        const std::filesystem::path project = folder / (name + ".hhp");
        const std::filesystem::path page = folder / ToUtf8(topic);
        if (!std::filesystem::is_regular_file(page) || !std::filesystem::is_regular_file(project)) return 0;
        if (!controller_ || loadedBook_ != name) {
            controller_ = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE);
            if (!controller_->AddBook(wxFileName(wxString::FromUTF8(project.string())))) return 0;
            loadedBook_ = name;
        }
        return controller_->Display(wxString::FromUTF8(ToUtf8(topic))) ? 1 : 0;
    });
}

int WxHelpPort::ControlPopup(OwnerHandle, const std::u16string&, int, int) {
    // The books carry no pop-up texts for controls: there is nothing to show, which is no failure.
    return 1;
}

ScreenRect WxSystemValues::WorkArea() {
    return RunOnGuiThread([] {
        wxRect r = wxDisplay(0u).GetClientArea();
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
        wxColour c = wxSystemSettings::GetColour(static_cast<wxSystemColour>(index));
        return static_cast<uint32_t>(c.Red()) | (static_cast<uint32_t>(c.Green()) << 8) |
               (static_cast<uint32_t>(c.Blue()) << 16);
    });
}

WxPortSet::WxPortSet(std::string helpRoot)
    : messages_(std::make_unique<WxMessagePort>()),
      dialogs_(std::make_unique<WxDialogPort>()),
      help_(std::make_unique<WxHelpPort>(std::move(helpRoot))),
      systemValues_(std::make_unique<WxSystemValues>()) {}

WxPortSet::~WxPortSet() { Remove(); }

void WxPortSet::Install() {
    SetMessagePort(messages_.get());
    SetDialogPort(dialogs_.get());
    SetHelpPort(help_.get());
    SetSystemValuesPort(systemValues_.get());
    installed_ = true;
}

void WxPortSet::Remove() {
    if (!installed_) return;
    SetHelpPort(nullptr);
    SetDialogPort(nullptr);
    SetSystemValuesPort(nullptr);
    SetMessagePort(nullptr);
    installed_ = false;
}

}  // namespace kv::platform
