#include "platform/wx/wx_control_popup.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <dlfcn.h>

#include <filesystem>

#include "platform/popup_texts.h"
#include "platform/utf.h"
#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_text.h"
#include "util/bounded_read.h"

namespace kv::platform {
namespace {

constexpr size_t kPopupFileCap = size_t{1} << 20;
constexpr int kPopupWidth = 360;  // the lines' length, in independent pixels

// "<book>.chm::<file>": the file's path under the help root; empty for any other form, and for
// a file that would leave its book.
std::filesystem::path PopupFilePath(const std::string& helpRoot, const std::u16string& book) {
    const std::string name = ToUtf8(book);
    const size_t separator = name.find("::");
    if (separator == std::string::npos) return {};
    std::string folder = name.substr(0, separator);
    if (const size_t dot = folder.rfind('.'); dot != std::string::npos) folder.resize(dot);
    const std::filesystem::path file =
        std::filesystem::path(name.substr(separator + 2)).lexically_normal();
    if (folder.empty() || folder.find('/') != std::string::npos || file.empty() ||
        file.is_absolute() || *file.begin() == "..") {
        return {};
    }
    return std::filesystem::path(helpRoot) / folder / file;
}

// The text in a tooltip's colours and a thin frame. It takes neither the focus nor the
// keyboard: the program's events are watched while it shows, and any key (which then does
// nothing else), any mouse button or another active window closes it.
class ControlPopup final : public wxPopupWindow, public wxEventFilter {
  public:
    ControlPopup(wxWindow* control, const wxString& text)
        : wxPopupWindow(control, wxBORDER_SIMPLE) {
        SetName("control_popup");
        SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
        auto* label = new wxStaticText(this, wxID_ANY, text);
        label->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
        label->Wrap(FromDIP(kPopupWidth));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(label, 0, wxALL, FromDIP(6));
        SetSizerAndFit(sizer);
        wxEvtHandler::AddFilter(this);
    }
    ~ControlPopup() override { StopWatching(); }

    int FilterEvent(wxEvent& event) override {
        if (!watching_) return Event_Skip;
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN) {
            Close();
            return Event_Processed;
        }
        const bool deactivated =
            type == wxEVT_ACTIVATE && !static_cast<wxActivateEvent&>(event).GetActive();
        if (deactivated || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN ||
            type == wxEVT_MIDDLE_DOWN) {
            Close();
        }
        return Event_Skip;
    }

  private:
    void Close() {
        StopWatching();
        Hide();
        // Not at once: the event that closes it may be its own.
        wxTheApp->ScheduleForDestruction(this);
    }
    void StopWatching() {
        if (!watching_) return;
        watching_ = false;
        wxEvtHandler::RemoveFilter(this);
    }

    bool watching_ = true;
};

// The descendant of `window` made on the toolkit's widget; null when none is.
wxWindow* WindowOfWidget(const wxWindow* window, const void* widget) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->GetHandle() == widget) return child;
        if (wxWindow* found = WindowOfWidget(child, widget)) return found;
    }
    return nullptr;
}

}  // namespace

wxWindow* FocusedWindow(wxWindow* top) {
    if (wxWindow* focused = wxWindow::FindFocus()) return focused;
    if (top == nullptr || top->GetHandle() == nullptr) return nullptr;
    // GTK's two calls are looked up in the process, which the toolkit has loaded.
    using GetFocus = void* (*)(void* window);
    using GetParent = void* (*)(void* widget);
    static const auto getFocus =
        reinterpret_cast<GetFocus>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
    static const auto getParent =
        reinterpret_cast<GetParent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_parent"));
    if (getFocus == nullptr || getParent == nullptr) return nullptr;
    for (void* widget = getFocus(top->GetHandle()); widget != nullptr; widget = getParent(widget)) {
        if (wxWindow* window = WindowOfWidget(top, widget)) return window;
    }
    return nullptr;
}

wxWindow* ShowControlPopup(wxWindow* control, const wxString& text) {
    auto* popup = new ControlPopup(control, text);
    // Below the control, from its left edge; wx keeps it on the control's display.
    const wxRect below = control->GetScreenRect();
    popup->Position(below.GetTopLeft(), wxSize(0, below.height));
    popup->Show();
    return popup;
}

int ShowBookPopup(const std::string& helpRoot, OwnerHandle control, const std::u16string& book,
                  int contextId) {
    const std::filesystem::path path = PopupFilePath(helpRoot, book);
    std::string bytes;
    if (path.empty() || ReadRegularFile(path.string(), kPopupFileCap, &bytes) != FileRead::Read)
        return 0;
    wxWindow* window = WindowOf(control);
    if (window == nullptr) return 1;
    const wxWindow* dialog = wxGetTopLevelParent(window);
    const PopupTexts texts = PopupTexts::Parse(bytes);
    const std::u16string* text =
        texts.Find(dialog ? FromWx(dialog->GetName()) : std::u16string(), contextId);
    if (text != nullptr) ShowControlPopup(window, ToWx(*text));
    return 1;
}

}  // namespace kv::platform
