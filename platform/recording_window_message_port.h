#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "platform/window_message_port.h"

namespace kv::platform {

// A window-message port for tests: records every message and every window opened, answers
// sends from a per-message table (0 when none is set) or from a handler, and hands out new
// handles from a counter. Installs itself for its lifetime.
class RecordingWindowMessagePort final : public WindowMessagePort {
  public:
    enum class Delivery { Send, Post, Broadcast };
    struct Message {
        Delivery delivery;
        WindowHandle window;  // kNoWindow for a broadcast
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
    };
    struct OpenedWindow {
        WindowHandle window;
        ChartWindowKind kind;
        // -1 marks a chart number the open call did not give. A results window fills only
        // internal; directions and script windows fill neither.
        int32_t internal = -1;
        int32_t external = -1;
        std::u16string text;  // the directions' title or the script's output
        std::shared_ptr<const PrimaryDirectionList> directions;
    };

    RecordingWindowMessagePort() { SetWindowMessagePort(this); }
    ~RecordingWindowMessagePort() override { SetWindowMessagePort(nullptr); }

    intptr_t Send(WindowHandle window, uint32_t message, uintptr_t wParam,
                  intptr_t lParam) override {
        Message m{Delivery::Send, window, message, wParam, lParam};
        std::function<intptr_t(const Message&)> handler;
        intptr_t answer = 0;
        {
            std::lock_guard lock(mutex_);
            messages_.push_back(m);
            handler = onSend_;
            // The table is read even when a handler is set, but its answer is used only without
            // one.
            if (auto it = answers_.find(message); it != answers_.end()) answer = it->second;
        }
        // Outside the lock: a handler may call the port again, as a window may.
        return handler ? handler(m) : answer;
    }
    void Post(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        Record({Delivery::Post, window, message, wParam, lParam});
    }
    void Broadcast(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        Record({Delivery::Broadcast, kNoWindow, message, wParam, lParam});
    }
    ActiveChild GetActiveChild() override {
        std::lock_guard lock(mutex_);
        return active_;
    }
    // A token standing for the window, never dereferenced.
    OwnerHandle OwnerOf(WindowHandle window) override {
        // Only the integer value carries over, so OwnerOf(3) equals OwnerHandle(3).
        return OwnerHandle(static_cast<uintptr_t>(window));
    }

    WindowHandle OpenResultsWindow(int32_t chart) override {
        return Open({kNoWindow, ChartWindowKind::Results, chart, -1, {}, nullptr});
    }
    WindowHandle OpenWheelWindow(int32_t internal, int32_t external) override {
        return Open({kNoWindow, ChartWindowKind::Wheel, internal, external, {}, nullptr});
    }
    WindowHandle OpenDirectionsWindow(std::shared_ptr<const PrimaryDirectionList> directions,
                                      const std::u16string& title) override {
        return Open({kNoWindow, ChartWindowKind::Directions, -1, -1, title, std::move(directions)});
    }
    WindowHandle OpenScriptResultWindow(const std::u16string& output) override {
        return Open({kNoWindow, ChartWindowKind::ScriptResult, -1, -1, output, nullptr});
    }

    // A later answer for the same message number replaces the earlier one.
    void SetAnswer(uint32_t message, intptr_t answer) {
        std::lock_guard lock(mutex_);
        answers_[message] = answer;
    }
    // Answers every send instead of the table.
    void SetSendHandler(std::function<intptr_t(const Message&)> handler) {
        std::lock_guard lock(mutex_);
        onSend_ = std::move(handler);
    }
    void SetActiveChild(const ActiveChild& child) {
        std::lock_guard lock(mutex_);
        active_ = child;
    }
    std::vector<Message> Messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    std::vector<OpenedWindow> Opened() const {
        std::lock_guard lock(mutex_);
        return opened_;
    }
    // The answer table, send handler, active child and handle counter survive, so handles keep
    // rising after a Clear.
    void Clear() {
        std::lock_guard lock(mutex_);
        messages_.clear();
        opened_.clear();
    }

  private:
    void Record(const Message& m) {
        std::lock_guard lock(mutex_);
        messages_.push_back(m);
    }
    WindowHandle Open(OpenedWindow w) {
        std::lock_guard lock(mutex_);
        // The counter is incremented under the lock, so concurrent opens each get a distinct
        // handle, the first being 1.
        w.window = static_cast<WindowHandle>(++lastHandle_);
        opened_.push_back(std::move(w));
        return opened_.back().window;
    }

    mutable std::mutex mutex_;
    std::vector<Message> messages_;
    std::vector<OpenedWindow> opened_;
    std::map<uint32_t, intptr_t> answers_;
    std::function<intptr_t(const Message&)> onSend_;
    ActiveChild active_;
    uint64_t lastHandle_ = 0;
};

}  // namespace kv::platform
