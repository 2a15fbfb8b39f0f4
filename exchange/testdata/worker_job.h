#pragma once

// Running an engine the way its job does: on a worker of a thread table, so that it finds its
// own slot and its stop event; and the progress it reported.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/recording_progress_sink.h"
#include "runtime/thread_table.h"
#include "util/code_page.h"

namespace kv::testing {

// Runs job on a new worker of `threads` and waits for it; false when none could start.
inline bool RunOnWorker(ThreadTable& threads, std::function<void()> job) {
    auto proc = [](void* p) { (*static_cast<std::function<void()>*>(p))(); };
    std::shared_ptr<ManualResetEvent> done;
    const int slot = StartWorkerThread(&threads, proc, &job, &done);
    if (slot < 0) return false;
    threads.WaitAndRelease(slot, done);
    return true;
}

// The reports so far: percent and item, "(keep)" where the status text was kept.
inline std::vector<std::pair<int, std::string>> ProgressReports(
    const platform::RecordingProgressSink& sink) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& e : sink.Entries()) {
        out.emplace_back(e.percent, e.item ? Utf16ToUtf8(*e.item) : "(keep)");
    }
    return out;
}

}  // namespace kv::testing
