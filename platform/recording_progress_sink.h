#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/progress_sink.h"

namespace kv::platform {

// A progress sink for tests: records every report; an optional hook runs after each one
// (for example to ask the job to stop).
class RecordingProgressSink final : public ProgressSink {
  public:
    struct Entry {
        int percent = 0;
        std::optional<std::u16string> item;  // none: the status text is kept
    };

    void Report(int percent, const char16_t* item) override {
        Entry entry{percent, item != nullptr ? std::optional<std::u16string>(item) : std::nullopt};
        std::function<void(const Entry&)> hook;
        {
            std::lock_guard lock(mutex_);
            entries_.push_back(entry);
            hook = hook_;
        }
        if (hook) hook(entry);
    }

    void SetHook(std::function<void(const Entry&)> hook) {
        std::lock_guard lock(mutex_);
        hook_ = std::move(hook);
    }
    std::vector<Entry> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::function<void(const Entry&)> hook_;
};

}  // namespace kv::platform
