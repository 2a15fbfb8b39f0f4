#pragma once

// The window-message port on wx. A private message travels as one event type,
// EVT_WINDOW_MESSAGE, carrying the message number, wParam, lParam and the receiver's result. A
// window that should receive messages is registered and gets a handle, never given to another
// window; once the window is destroyed its handle names nothing and messages to it are
// dropped. "Sent" is ProcessEvent on the GUI thread, the caller waiting for the result;
// "posted" is queued on the window itself, so a window destroyed before delivery gets nothing.
//
// A receiver binds the event and switches on the message:
//     Bind(platform::EVT_WINDOW_MESSAGE, &MyView::OnWindowMessage, this);
//     void MyView::OnWindowMessage(platform::WindowMessageEvent& event) {
//         if (event.Message() == platform::WM_VIEW_ZOOM) { ...; event.SetResult(1); return; }
//         event.Skip();
//     }
// The event does not climb to parent windows.

#include <wx/event.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window_message_port.h"

namespace kv::platform {

class WindowMessageEvent final : public wxEvent {
  public:
    WindowMessageEvent(uint32_t message = 0, uintptr_t wParam = 0, intptr_t lParam = 0);

    uint32_t Message() const { return message_; }
    uintptr_t WParam() const { return wParam_; }
    intptr_t LParam() const { return lParam_; }
    // What a send answers; 0 unless the receiver sets it.
    intptr_t Result() const { return result_; }
    void SetResult(intptr_t result) { result_ = result; }

    wxEvent* Clone() const override { return new WindowMessageEvent(*this); }

  private:
    uint32_t message_;
    uintptr_t wParam_;
    intptr_t lParam_;
    intptr_t result_ = 0;
};

wxDECLARE_EVENT(EVT_WINDOW_MESSAGE, WindowMessageEvent);

// The frame's half of the port: its MDI children, the active one, and the windows it makes.
// Called on the GUI thread only.
class WindowHost {
  public:
    virtual ~WindowHost() = default;
    // The MDI children, in the client's order.
    virtual std::vector<WindowHandle> ChildWindows() = 0;
    virtual ActiveChild GetActiveChild() = 0;
    virtual WindowHandle OpenResultsWindow(int32_t chart) = 0;
    virtual WindowHandle OpenWheelWindow(int32_t internal, int32_t external) = 0;
    virtual WindowHandle OpenDirectionsWindow(
        std::shared_ptr<const PrimaryDirectionList> directions, const std::u16string& title) = 0;
    virtual WindowHandle OpenScriptResultWindow(const std::u16string& output) = 0;
};

class WxWindowMessagePort final : public WindowMessagePort {
  public:
    // GUI thread. A new handle for the window; the window's earlier handle when it has one.
    WindowHandle Register(wxWindow* window);
    // GUI thread. The live window of a handle; null for kNoWindow, an unknown handle, or a
    // window that is destroyed or being destroyed.
    wxWindow* WindowFor(WindowHandle window) const;
    // GUI thread. The handle of a registered live window; kNoWindow otherwise.
    WindowHandle HandleOf(const wxWindow* window) const;
    // The frame that serves broadcasts, the active child and new windows; null: none.
    void SetHost(WindowHost* host);

    intptr_t Send(WindowHandle window, uint32_t message, uintptr_t wParam,
                  intptr_t lParam) override;
    void Post(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void Broadcast(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    ActiveChild GetActiveChild() override;
    OwnerHandle OwnerOf(WindowHandle window) override;
    WindowHandle OpenResultsWindow(int32_t chart) override;
    WindowHandle OpenWheelWindow(int32_t internal, int32_t external) override;
    WindowHandle OpenDirectionsWindow(std::shared_ptr<const PrimaryDirectionList> directions,
                                      const std::u16string& title) override;
    WindowHandle OpenScriptResultWindow(const std::u16string& output) override;

  private:
    intptr_t SendOnGuiThread(WindowHandle window, uint32_t message, uintptr_t wParam,
                             intptr_t lParam);
    void PostOnGuiThread(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

    std::map<uint64_t, wxWeakRef<wxWindow>> windows_;
    uint64_t lastHandle_ = 0;
    WindowHost* host_ = nullptr;
};

}  // namespace kv::platform
