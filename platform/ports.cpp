/*
 * Holds the process-wide dialog, help, system-value and window-message ports as atomic pointers,
 * each null until set. The getters for dialogs, system values and windows fall back to a built-in
 * default, while the help getter returns null. The defaults cancel every dialog, report a fixed
 * screen and ignore windows, so code below the GUI runs without one.
 */
#include <atomic>
#include <cstdlib>

#include "platform/dialog_port.h"
#include "platform/help_port.h"
#include "platform/system_values_port.h"
#include "platform/window_message_port.h"

namespace kv::platform {
namespace {

// Both results are value-initialised, which is what a cancelled dialog returns here.
class CancellingDialogPort final : public DialogPort {
public:
    FileDialogResult ShowFileDialog(const FileDialogRequest&) override { return {}; }
    FolderDialogResult BrowseForFolder(OwnerHandle, const std::u16string&) override { return {}; }
};

class FixedSystemValues final : public SystemValuesPort {
public:
    ScreenRect WorkArea() override { return {0, 0, 1280, 1024}; }
    int PixelsPerInchX() override { return 96; }
    int PixelsPerInchY() override { return 96; }
    bool TextExtent(const LogicalFont& font, std::u16string_view text, TextSize& extent) override {
        // A font height of 0 stands for 16 pixels, and a negative height counts by its size. Each
        // char is taken as half the height wide, so height -12 and five chars give 30 by 12. The
        // height is widened to 64 bits before abs and the product.
        const int64_t h = font.height == 0 ? 16 : std::abs(static_cast<int64_t>(font.height));
        extent.width = static_cast<int32_t>(static_cast<int64_t>(text.size()) * h / 2);
        extent.height = static_cast<int32_t>(h);
        return true;
    }
    uint32_t SystemColour(int index) override {
        // The classic system palette for the indexes the program reads.
        switch (index) {
            case 5: return 0x00FFFFFF;   // window
            case 8: return 0x00000000;   // window text
            case 15: return 0x00F0F0F0;  // button face
            case 18: return 0x00000000;  // button text
            case 23: return 0x00000000;  // tooltip text
            case 24: return 0x00E1FFFF;  // tooltip background
            default: return 0x00C0C0C0;
        }
    }
};

// Every send answers 0 and every open returns kNoWindow.
class NoWindows final : public WindowMessagePort {
public:
    intptr_t Send(WindowHandle, uint32_t, uintptr_t, intptr_t) override { return 0; }
    void Post(WindowHandle, uint32_t, uintptr_t, intptr_t) override {}
    void Broadcast(uint32_t, uintptr_t, intptr_t) override {}
    ActiveChild GetActiveChild() override { return {}; }
    OwnerHandle OwnerOf(WindowHandle) override { return {}; }
    WindowHandle OpenResultsWindow(int32_t) override { return kNoWindow; }
    WindowHandle OpenWheelWindow(int32_t, int32_t) override { return kNoWindow; }
    WindowHandle OpenDirectionsWindow(std::shared_ptr<const PrimaryDirectionList>,
                                      const std::u16string&) override {
        return kNoWindow;
    }
    WindowHandle OpenScriptResultWindow(const std::u16string&) override { return kNoWindow; }
};

CancellingDialogPort g_default_dialogs;
FixedSystemValues g_default_values;
// Set stores the pointer without owning it, so the caller keeps the port alive while it is
// installed. A thread that loaded the previous pointer may still be using it after a swap.
std::atomic<DialogPort*> g_dialogs{nullptr};
std::atomic<HelpPort*> g_help{nullptr};
std::atomic<SystemValuesPort*> g_values{nullptr};
NoWindows g_default_windows;
std::atomic<WindowMessagePort*> g_windows{nullptr};

}  // namespace

DialogPort& GetDialogPort() {
    DialogPort* p = g_dialogs.load();
    return p ? *p : g_default_dialogs;
}
void SetDialogPort(DialogPort* port) { g_dialogs.store(port); }

// There is no default help port, so callers must handle null.
HelpPort* GetHelpPort() { return g_help.load(); }
void SetHelpPort(HelpPort* port) { g_help.store(port); }

SystemValuesPort& GetSystemValuesPort() {
    SystemValuesPort* p = g_values.load();
    return p ? *p : g_default_values;
}
void SetSystemValuesPort(SystemValuesPort* port) { g_values.store(port); }

WindowMessagePort& GetWindowMessagePort() {
    WindowMessagePort* p = g_windows.load();
    return p ? *p : g_default_windows;
}
void SetWindowMessagePort(WindowMessagePort* port) { g_windows.store(port); }

}  // namespace kv::platform
