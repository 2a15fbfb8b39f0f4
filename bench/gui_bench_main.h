#pragma once

// The main of a benchmark that needs wx on a display (run it under xvfb-run): wx started with
// the image handlers, the benchmarks run between the caller's set-up and clean-up.

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <functional>

namespace kv::bench {

inline int RunGuiBenchmarks(int argc, char** argv, const std::function<void()>& setUp = {},
                            const std::function<void()>& cleanUp = {}) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "this benchmark needs a display (run it under xvfb-run)\n");
        return 1;
    }
    wxInitAllImageHandlers();
    if (setUp) setUp();
    benchmark::RunSpecifiedBenchmarks();
    if (cleanUp) cleanUp();
    wxEntryCleanup();
    return 0;
}

}  // namespace kv::bench
