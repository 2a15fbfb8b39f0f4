// A wheel window dragged at x4 (run it under xvfb-run): the 1000 x 800 client (less what
// GTK's scroll bars take) shows part of a back buffer four times as wide and high, and each
// pointer move repaints the window at once. The paint only copies the buffer at the new
// offset; for the drawing to follow the pointer at 60 frames a second a move must take well
// under 16 ms (target: under 10 ms).

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "app/application_objects.h"
#include "app/wheel_view.h"
#include "bench/bench_chart.h"
#include "bench/gui_bench_main.h"
#include "store/chart_store.h"

namespace {

using namespace kv;

// No main loop runs here: wxYield runs the pending events in a loop of its own.
void Pump() {
    wxYield();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

void Mouse(wxWindow* window, wxEventType type, int x, int y) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.m_leftDown = type != wxEVT_LEFT_UP;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

void PaintDuringDrag(benchmark::State& state) {
    bench::BenchChart natal(EphemerisModuleKind::LowPrecision);
    if (!natal.ok) {
        state.SkipWithError("the module is not built or the chart does not compute");
        return;
    }
    ChartStore store;
    if (store.AddChart(*natal.record, 0, TextString(u"")) != 0) {
        state.SkipWithError("the chart is not stored");
        return;
    }
    SetApplicationChartStore(&store);
    ApplicationObjects app;
    app.OptionsHolder().Replace(std::make_unique<OptionsRecord>(*natal.options));

    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("bench"));
    auto* view = new TWAstroCarte(frame, app, 0, -1);
    view->SetZoom(4.0);
    frame->SetClientSize(1000, 800);
    frame->Show();
    // The frame is mapped and the view painted once (the drawing made) before the moves. GTK
    // may take a few pixels of the view for its scroll bars: the buffer is four times what
    // is left.
    auto drawn = [view] {
        return view->BackBuffer() != nullptr &&
               view->BackBuffer()->GetSize() == view->GetClientSize() * 4;
    };
    for (int i = 0; i < 300 && !drawn(); ++i) {
        Pump();
        view->Refresh(false);
        view->Update();
        wxMilliSleep(10);
    }
    Pump();
    const int drawings = view->DrawingCount();
    const wxSize client = view->GetClientSize();
    if (!drawn() || client.x < 990 || client.y < 790) {
        state.SkipWithError("the window or its buffer has another size");
    } else {
        Mouse(view, wxEVT_LEFT_DOWN, 500, 400);
        int step = 0;
        for (auto _ : state) {
            // Back and forth over the middle of the drawing.
            const int x = 500 - ((step / 40) % 2 == 0 ? step % 40 : 40 - step % 40) * 25;
            Mouse(view, wxEVT_MOTION, x, 400 - (step % 40));
            ++step;
        }
        Mouse(view, wxEVT_LEFT_UP, 500, 400);
        if (view->DrawingCount() != drawings + 1) {
            state.SkipWithError("a move drew the wheel again instead of copying it");
        }
    }
    frame->Destroy();
    Pump();
    app.OptionsHolder().Replace(nullptr);
    SetApplicationChartStore(nullptr);
}
BENCHMARK(PaintDuringDrag)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return kv::bench::RunGuiBenchmarks(argc, argv);
}
