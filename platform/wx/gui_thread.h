#pragma once

#include <wx/app.h>
#include <wx/thread.h>

#include <future>
#include <utility>

namespace kv::platform {

// Runs fn on the GUI thread and returns its result; from another thread the call is handed
// to the GUI thread's event loop and the caller waits for it.
template <typename Fn>
auto RunOnGuiThread(Fn&& fn) -> decltype(fn()) {
    using Result = decltype(fn());
    if (wxThread::IsMain() || !wxTheApp) return fn();
    std::promise<Result> promise;
    auto future = promise.get_future();
    wxTheApp->CallAfter([&fn, &promise] {
        if constexpr (std::is_void_v<Result>) {
            fn();
            promise.set_value();
        } else {
            promise.set_value(fn());
        }
    });
    return future.get();
}

}  // namespace kv::platform
