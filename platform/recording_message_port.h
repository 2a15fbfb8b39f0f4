#pragma once

#include <deque>
#include <mutex>
#include <vector>

#include "platform/message_port.h"

namespace kv::platform {

// A message port for tests: records every box and answers from a script (then with the
// first button). Installs itself for its lifetime.
class RecordingMessagePort final : public MessagePort {
public:
    RecordingMessagePort() { SetMessagePort(this); }
    ~RecordingMessagePort() override { SetMessagePort(nullptr); }

    MessageAnswer Show(const MessageRequest& request) override {
        std::lock_guard lock(mutex_);
        boxes_.push_back(request);
        if (!answers_.empty()) {
            MessageAnswer a = answers_.front();
            answers_.pop_front();
            return a;
        }
        return request.buttons == MessageButtons::YesNo || request.buttons == MessageButtons::YesNoCancel
                   ? MessageAnswer::Yes
                   : MessageAnswer::Ok;
    }

    void QueueAnswer(MessageAnswer a) {
        std::lock_guard lock(mutex_);
        answers_.push_back(a);
    }
    std::vector<MessageRequest> Boxes() const {
        std::lock_guard lock(mutex_);
        return boxes_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        boxes_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<MessageRequest> boxes_;
    std::deque<MessageAnswer> answers_;
};

}  // namespace kv::platform
