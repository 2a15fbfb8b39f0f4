#pragma once

// The view an MDI child holds, made from one table by the child's kind. Until a kind has its
// own view, it gets a stand-in that names what it would show and records the window messages
// that reach it.

#include <wx/panel.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wx/wx_window_message_port.h"

namespace kv {

class ApplicationObjects;
class PrimaryDirectionList;

// What a view is made from. The holders of the application's options and lists are reached
// through `app`; the views keep the holders, never copies of the lists.
struct ChildViewRequest {
    platform::ChartWindowKind kind = platform::ChartWindowKind::None;
    ApplicationObjects* app = nullptr;
    int32_t internal = -1;  // kinds Results, Wheel and DasaPeriods
    int32_t external = -1;  // kind Wheel
    std::shared_ptr<const PrimaryDirectionList> directions;  // kind Directions
    std::u16string text;  // the directions' title, or the script's output
};

// The view for the request, a child of parent; null when it cannot be made.
wxWindow* MakeChildView(wxWindow* parent, const ChildViewRequest& request);

class StandInView : public wxPanel {
  public:
    struct Received {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
        bool operator==(const Received&) const = default;
    };

    StandInView(wxWindow* parent, const ChildViewRequest& request);

    const ChildViewRequest& Request() const { return request_; }
    const std::vector<Received>& Messages() const { return received_; }
    void ClearMessages() { received_.clear(); }
    // The answer to WM_VIEW_IS_MODIFIED.
    void SetModified(bool modified) { modified_ = modified; }
    // Messages are recorded through this hook too, as they arrive (tests read the charts then).
    void SetObserver(std::function<void(const Received&)> observer) {
        observer_ = std::move(observer);
    }

  private:
    void OnWindowMessage(platform::WindowMessageEvent& event);

    ChildViewRequest request_;
    std::vector<Received> received_;
    bool modified_ = false;
    std::function<void(const Received&)> observer_;
};

}  // namespace kv
