#pragma once

#include <memory>
#include <string>

#include "platform/dialog_port.h"
#include "platform/message_port.h"
#include "platform/help_port.h"
#include "platform/system_values_port.h"

class wxHtmlHelpController;

namespace kv::platform {

// The wxFileDialog style of a request.
long FileDialogStyle(const FileDialogRequest& request);

class WxDialogPort final : public DialogPort {
public:
    FileDialogResult ShowFileDialog(const FileDialogRequest& request) override;
    FolderDialogResult BrowseForFolder(OwnerHandle owner, const std::u16string& title) override;
    // Our chooser (wx_font_dialog.h), the size in the screen's pixels per inch down.
    bool ChooseFont(OwnerHandle owner, FontChoice& choice) override;
};

// Help books are folders under <helpRoot>/<book name without extension>/, each with a
// wxWidgets help project "<name>.hhp" listing its pages.
class WxHelpPort final : public HelpPort {
public:
    explicit WxHelpPort(std::string helpRoot);
    ~WxHelpPort() override;
    bool Initialise() override;
    void Uninitialise() override;
    int DisplayTopic(OwnerHandle owner, const std::u16string& book,
                     const std::u16string& topic) override;
    int ControlPopup(OwnerHandle owner, const std::u16string& book, int controlId,
                     int contextId) override;

  private:
    std::string helpRoot_;
    std::unique_ptr<wxHtmlHelpController> controller_;
    std::string loadedBook_;
};

class WxSystemValues final : public SystemValuesPort {
public:
    ScreenRect WorkArea() override;
    int PixelsPerInchX() override;
    int PixelsPerInchY() override;
    // Measured on a screen device context in the font that ToWxFont maps.
    bool TextExtent(const LogicalFont& font, std::u16string_view text, TextSize& extent) override;
    uint32_t SystemColour(int index) override;
};

// A program's message, dialog, help and system-values ports in their wx forms, installed
// together; Remove (also run by the destructor) takes them out before they go.
class WxPortSet {
public:
    explicit WxPortSet(std::string helpRoot);
    ~WxPortSet();
    WxPortSet(const WxPortSet&) = delete;
    WxPortSet& operator=(const WxPortSet&) = delete;

    void Install();
    void Remove();

  private:
    std::unique_ptr<MessagePort> messages_;
    std::unique_ptr<WxDialogPort> dialogs_;
    std::unique_ptr<WxHelpPort> help_;
    std::unique_ptr<WxSystemValues> systemValues_;
    bool installed_ = false;
};

}  // namespace kv::platform
