// One "+1 min&ute" step of the time-move dialog on a chart shown in one wheel window, with the
// series module (run it under xvfb-run): from the click to the repainted wheel. The user steps
// through time by clicking repeatedly, so a step should stay under 100 ms (the computation and
// the drawing have their own budgets, 30 ms and 50 ms).

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/utils.h>

#include "app/application_objects.h"
#include "app/chart_windows.h"
#include "app/main_frame.h"
#include "app/mdi_kelvora_child.h"
#include "app/shell_test_folder.h"
#include "app/wheel_view.h"
#include "bench/gui_bench_main.h"
#include "chart/chart_test_inputs.h"
#include "chart/ephemeris_binding.h"
#include "dialogs/chart/chart_controls.h"
#include "dialogs/chart/time_move_dialog_ui.h"
#include "dialogs/settings/control_numbers.h"
#include "platform/wx/wx_window_message_port.h"
#include "store/chart_store.h"

namespace {

using namespace kv;

void Pump() {
    wxYield();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

void StepOneMinute(benchmark::State& state) {
    testing_support::ShellTestFolder folder;
    ApplicationObjects app;
    app.Start(folder.ProgramFolder());
    EphemerisSettings module;
    module.SetModuleKind(EphemerisModuleKind::Series);
    char16_t error[kModuleErrorUnits] = {};
    if (!LoadEphemerisModuleFrom(TextString::FromUtf8(KV_BIN_DIR), module, error)) {
        state.SkipWithError("the series module is not built");
        return;
    }
    testing::ChartInputs inputs;
    auto chart = HoroscopeRecord::Create();
    if (!inputs.SetAndCompute(*chart, app.Threads())) {
        state.SkipWithError("the chart does not compute");
        return;
    }
    const int index = app.Store()->AddChart(*chart, 0, TextString(u""));
    platform::WxWindowMessagePort windows;
    platform::SetWindowMessagePort(&windows);
    auto* frame = new MDIFPCadre(wxS("Kelvora"), app, windows);
    frame->SetClientSize(1000, 800);
    frame->Show();
    Pump();
    TMDIKelvoraChild* child = OpenWheelWindow(*frame, index, -1);
    auto* wheel = child != nullptr ? dynamic_cast<TWAstroCarte*>(child->View()) : nullptr;
    auto* dialog = new dialogs::DlgTransits(frame);
    dialog->Show();
    Pump();
    // The page is laid out and painted once before the steps.
    for (int i = 0; i < 300 && wheel != nullptr && wheel->DrawingCount() == 0; ++i) {
        Pump();
        wheel->Refresh();
        wheel->Update();
        wxMilliSleep(10);
    }
    if (wheel == nullptr || wheel->DrawingCount() == 0) {
        state.SkipWithError("no wheel window drawn");
    } else {
        wxWindow* button = dialog->FindWindow(dialogs::control::Name(dialogs::chart_control::kPlusOneMinute));
        const int drawings = wheel->DrawingCount();
        int steps = 0;
        for (auto _ : state) {
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->ProcessWindowEvent(click);
            wheel->Update();
            ++steps;
        }
        if (wheel->DrawingCount() != drawings + steps) {
            state.SkipWithError("a step did not draw the wheel again");
        }
    }
    dialog->Destroy();
    frame->Destroy();
    Pump();
    platform::SetWindowMessagePort(nullptr);
}
BENCHMARK(StepOneMinute)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return kv::bench::RunGuiBenchmarks(argc, argv);
}
