#pragma once

#include <wx/frame.h>
#include <wx/weakref.h>

#include <memory>
#include <string>

class wxHtmlHelpController;
class wxHtmlHelpWindow;

namespace kv::platform {

// The help window: an ordinary top-level window with one book's contents, index and search
// beside the page, a "Fermer" button of its own, and Escape to close it. It owns the
// controller that reads the book.
class HelpFrame final : public wxFrame {
  public:
    static constexpr const char* kName = "kelvora_help";

    explicit HelpFrame(wxWindow* parent);
    ~HelpFrame() override;

    // Reads a book from its wx help project (.hhp); the book's title becomes the window's.
    [[nodiscard]] bool LoadBook(const std::string& project);
    [[nodiscard]] bool Display(const wxString& topic);
    wxHtmlHelpWindow* HelpWindow() const { return helpWindow_; }

  private:
    void PlaceBeside(wxWindow* parent);

    std::unique_ptr<wxHtmlHelpController> controller_;
    wxHtmlHelpWindow* helpWindow_ = nullptr;
};

// The help viewer of the wx help port: one window, showing the book last asked for.
class HelpViewer {
  public:
    explicit HelpViewer(std::string helpRoot);
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // Shows a topic ("html/dialogs/…") of a book (its folder name under the help root);
    // false when the book or the page is missing.
    bool Display(const std::string& book, const std::string& topic);
    void Close();
    HelpFrame* Window() const { return frame_.get(); }

  private:
    std::string helpRoot_;
    std::string book_;
    wxWeakRef<HelpFrame> frame_;
};

}  // namespace kv::platform
