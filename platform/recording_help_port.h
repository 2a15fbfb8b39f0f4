#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/help_port.h"

namespace kv::platform {

// A help port for tests: records every topic asked for ("book|topic") and shows only the
// topics it was given (every topic when given none). Installs itself for its lifetime.
class RecordingHelpPort final : public HelpPort {
public:
    explicit RecordingHelpPort(std::set<std::u16string> topics = {}) : topics_(std::move(topics)) {
        SetHelpPort(this);
    }
    ~RecordingHelpPort() override { SetHelpPort(nullptr); }

    bool Initialise() override { return true; }
    void Uninitialise() override {}
    int DisplayTopic(OwnerHandle, const std::u16string& book, const std::u16string& topic) override {
        std::lock_guard lock(mutex_);
        asked_.push_back(book + u"|" + topic);
        return topics_.empty() || topics_.count(topic) != 0 ? 1 : 0;
    }
    int ControlPopup(OwnerHandle, const std::u16string&, int, int) override { return 1; }

    std::vector<std::u16string> Asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    mutable std::mutex mutex_;
    std::set<std::u16string> topics_;
    std::vector<std::u16string> asked_;
};

}  // namespace kv::platform
