#pragma once

namespace kv::platform {

// Where a background job reports how far it got; its dialog shows it. Report is called on
// the job's worker thread and returns once the report was handled.
class ProgressSink {
  public:
    virtual ~ProgressSink() = default;
    // percent 0 to 100; item: null keeps the status text, the empty text clears it,
    // any other text names the item now being handled.
    virtual void Report(int percent, const char16_t* item) = 0;
};

}  // namespace kv::platform
