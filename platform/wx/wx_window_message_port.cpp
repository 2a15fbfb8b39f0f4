/*
 * Implements the wx message port. Registered windows are held in a map from handles to weak
 * references, and a handle is never reused. Send, Broadcast and the host requests are handed to
 * RunOnGuiThread, and their answer is returned. Post is queued at once on the main thread, or
 * deferred with CallAfter from any other thread. A message reaches a window as a
 * WindowMessageEvent, either processed or queued on that window. A handle whose weak reference has
 * emptied, or whose window is being deleted, resolves to no window, and the message is dropped.
 */
#include "platform/wx/wx_window_message_port.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <utility>

#include "platform/wx/gui_thread.h"
#include "platform/wx/wx_owner.h"

namespace kv::platform {

wxDEFINE_EVENT(EVT_WINDOW_MESSAGE, WindowMessageEvent);

WindowMessageEvent::WindowMessageEvent(uint32_t message, uintptr_t wParam, intptr_t lParam)
    : wxEvent(wxID_ANY, EVT_WINDOW_MESSAGE), message_(message), wParam_(wParam), lParam_(lParam) {}

WindowHandle WxWindowMessagePort::Register(wxWindow* window) {
    if (window == nullptr) return kNoWindow;
    // Registering the same live window again returns its first handle instead of a new one.
    if (WindowHandle known = HandleOf(window); known != kNoWindow) return known;
    // Forget the windows that are gone; their handles are never handed out again.
    std::erase_if(windows_, [](const auto& entry) { return entry.second.get() == nullptr; });
    windows_.emplace(++lastHandle_, window);
    return static_cast<WindowHandle>(lastHandle_);
}

wxWindow* WxWindowMessagePort::WindowFor(WindowHandle window) const {
    auto it = windows_.find(static_cast<uint64_t>(window));
    if (it == windows_.end()) return nullptr;
    wxWindow* w = it->second.get();
    // A window that is already being deleted counts as gone, so no message reaches a
    // half-destroyed window.
    return w != nullptr && !w->IsBeingDeleted() ? w : nullptr;
}

WindowHandle WxWindowMessagePort::HandleOf(const wxWindow* window) const {
    if (window == nullptr || window->IsBeingDeleted()) return kNoWindow;
    // A linear scan over every entry, because the map is keyed by handle, not by window.
    for (const auto& [handle, ref] : windows_) {
        if (ref.get() == window) return static_cast<WindowHandle>(handle);
    }
    return kNoWindow;
}

void WxWindowMessagePort::SetHost(WindowHost* host) {
    host_ = host;
}

intptr_t WxWindowMessagePort::SendOnGuiThread(WindowHandle window, uint32_t message,
                                              uintptr_t wParam, intptr_t lParam) {
    wxWindow* w = WindowFor(window);
    // An unknown or dead handle answers 0, the same value a receiver gives when it sets no result.
    if (w == nullptr) return 0;
    WindowMessageEvent event(message, wParam, lParam);
    event.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(event);
    // The result is read after ProcessEvent returns, so it holds whatever the receiver set while
    // handling the event.
    return event.Result();
}

void WxWindowMessagePort::PostOnGuiThread(WindowHandle window, uint32_t message, uintptr_t wParam,
                                          intptr_t lParam) {
    wxWindow* w = WindowFor(window);
    if (w == nullptr) return;
    // The event is on the heap because QueueEvent takes ownership of it.
    auto* event = new WindowMessageEvent(message, wParam, lParam);
    event->SetEventObject(w);
    // Queued on the window itself: its destruction discards what it has not handled yet.
    static_cast<wxEvtHandler*>(w)->QueueEvent(event);
}

intptr_t WxWindowMessagePort::Send(WindowHandle window, uint32_t message, uintptr_t wParam,
                                   intptr_t lParam) {
    // Whatever SendOnGuiThread answers on the GUI thread becomes this call's result.
    return RunOnGuiThread([&] { return SendOnGuiThread(window, message, wParam, lParam); });
}

void WxWindowMessagePort::Post(WindowHandle window, uint32_t message, uintptr_t wParam,
                               intptr_t lParam) {
    // The lambda given to CallAfter copies every argument by value. Without an application object,
    // a post from a worker thread is silently dropped.
    if (wxThread::IsMain()) {
        PostOnGuiThread(window, message, wParam, lParam);
    } else if (wxTheApp != nullptr) {
        wxTheApp->CallAfter([this, window, message, wParam, lParam] {
            PostOnGuiThread(window, message, wParam, lParam);
        });
    }
}

void WxWindowMessagePort::Broadcast(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    RunOnGuiThread([&] {
        if (host_ == nullptr) return;
        // Only the host's children receive a broadcast, in the order the host lists them; other
        // registered windows do not.
        for (WindowHandle child : host_->ChildWindows()) {
            SendOnGuiThread(child, message, wParam, lParam);
        }
    });
}

ActiveChild WxWindowMessagePort::GetActiveChild() {
    // With no host set, these requests answer an empty ActiveChild or kNoWindow.
    return RunOnGuiThread([this] { return host_ ? host_->GetActiveChild() : ActiveChild{}; });
}

OwnerHandle WxWindowMessagePort::OwnerOf(WindowHandle window) {
    return RunOnGuiThread([this, window] { return platform::OwnerOf(WindowFor(window)); });
}

WindowHandle WxWindowMessagePort::OpenResultsWindow(int32_t chart) {
    return RunOnGuiThread(
        [this, chart] { return host_ ? host_->OpenResultsWindow(chart) : kNoWindow; });
}

WindowHandle WxWindowMessagePort::OpenWheelWindow(int32_t internal, int32_t external) {
    return RunOnGuiThread([this, internal, external] {
        return host_ ? host_->OpenWheelWindow(internal, external) : kNoWindow;
    });
}

WindowHandle WxWindowMessagePort::OpenDirectionsWindow(
    std::shared_ptr<const PrimaryDirectionList> directions, const std::u16string& title) {
    return RunOnGuiThread([this, &directions, &title] {
        // directions is captured by reference and moved into the host call; it is this method's
        // own parameter.
        return host_ ? host_->OpenDirectionsWindow(std::move(directions), title) : kNoWindow;
    });
}

WindowHandle WxWindowMessagePort::OpenScriptResultWindow(const std::u16string& output) {
    return RunOnGuiThread(
        [this, &output] { return host_ ? host_->OpenScriptResultWindow(output) : kNoWindow; });
}

}  // namespace kv::platform
