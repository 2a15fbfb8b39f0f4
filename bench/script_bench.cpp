// A Tcl script run without its window: context, interpreter with Tcl_Init and the commands, a
// ten-line script file, teardown. A script from the menu must answer at once (under 5 ms).
// Then the chart readers in a 100,000-pass Tcl loop, each under 2 us a call: research scripts
// scan many charts, so reading one must cost nothing next to computing it.

#include <benchmark/benchmark.h>
#include <tcl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_chart.h"
#include "reports/text_buffer.h"
#include "scripting/script_context.h"
#include "scripting/script_host.h"
#include "settings/settings_test_folder.h"

namespace {

constexpr char kTenLines[] =
    "proc square {x} {return [expr {$x * $x}]}\n"
    "set total 0\n"
    "for {set i 0} {$i < 20} {incr i} {\n"
    "    incr total [square $i]\n"
    "}\n"
    "set names [list Soleil Lune Mercure]\n"
    "foreach name $names {PutTxt -noprint $name}\n"
    "set text [string toupper [join $names {, }]]\n"
    "catch {PutTxt} message\n"
    "PutTxt -noprint \"$text $total\"\n";

struct Fixture {
    kv::testing_support::SettingsTestFolder folder;
    std::unique_ptr<kv::OptionsRecord> options = std::make_unique<kv::OptionsRecord>();
    kv::TextString script;

    Fixture() {
        folder.Write("bench.tcl", kTenLines);
        script = folder.Text("bench.tcl");
    }
};

void BM_WholeTclRun(benchmark::State& state) {
    Fixture fixture;
    kv::ScriptReferences references;
    references.options = &fixture.options;
    for (auto _ : state) {
        kv::TextBuffer output;
        kv::TextBuffer errors;
        kv::TclContext context(references, &output);
        Tcl_Interp* interp = nullptr;
        if (!kv::CreateScriptInterp(context, &interp)) state.SkipWithError("no interpreter");
        if (!kv::RunScriptFile(fixture.script, interp, &errors, &output))
            state.SkipWithError("the script failed");
        kv::DeleteScriptInterp(&interp);
        benchmark::DoNotOptimize(output.GetLength());
    }
}
BENCHMARK(BM_WholeTclRun)->Unit(benchmark::kMillisecond);

// The share of Tcl alone: a bare interpreter with Tcl_Init, no commands.
void BM_BareInterpreterWithInit(benchmark::State& state) {
    kv::InitialiseTcl();
    for (auto _ : state) {
        Tcl_Interp* interp = Tcl_CreateInterp();
        benchmark::DoNotOptimize(Tcl_Init(interp));
        Tcl_DeleteInterp(interp);
    }
}
BENCHMARK(BM_BareInterpreterWithInit)->Unit(benchmark::kMillisecond);

// A run whose current chart ComputeHoroscope made with dunvale.
struct ChartRun {
    kv::bench::BenchSettings settings;
    kv::ThreadTable threads;
    std::unique_ptr<kv::OptionsRecord> options = std::make_unique<kv::OptionsRecord>();
    kv::TextBuffer output;
    std::unique_ptr<kv::TclContext> context;
    Tcl_Interp* interp = nullptr;
    bool ok = false;

    ChartRun() {
        if (!settings.Ready() || !kv::bench::BindModule(kv::EphemerisModuleKind::LowPrecision))
            return;
        options->ephemeris.SetModuleKind(kv::EphemerisModuleKind::LowPrecision);
        kv::SetProcessThreadTable(&threads);
        kv::ScriptReferences references;
        references.options = &options;
        context = std::make_unique<kv::TclContext>(references, &output);
        ok = kv::CreateScriptInterp(*context, &interp) &&
             Tcl_Eval(interp,
                      "ComputeHoroscope -datehourUT 2000-01-01 12:00:00 -place_longitude 2d21 E "
                      "-place_latitude 48d51 N -name Durand") == TCL_OK;
    }
    ~ChartRun() {
        kv::DeleteScriptInterp(&interp);
        context.reset();
        kv::SetProcessThreadTable(nullptr);
        kv::UnloadEphemerisModule();
    }
};

constexpr int kPasses = 100000;

// One 100,000-pass loop of the command per iteration; "per_call" is the time of one call.
void CommandLoop(benchmark::State& state, const char* command) {
    ChartRun run;
    if (!run.ok) {
        state.SkipWithError("no chart");
        return;
    }
    const std::string loop = "for {set i 0} {$i < " + std::to_string(kPasses) + "} {incr i} {" +
                             command + "}";
    Tcl_Obj* script = Tcl_NewStringObj(loop.c_str(), -1);
    Tcl_IncrRefCount(script);
    for (auto _ : state) {
        if (Tcl_EvalObjEx(run.interp, script, 0) != TCL_OK) {
            state.SkipWithError(Tcl_GetStringResult(run.interp));
            break;
        }
    }
    Tcl_DecrRefCount(script);
    state.counters["per_call"] = benchmark::Counter(
        kPasses, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Bare dispatch: a command that reads one number.
void BM_GetPlanetCount(benchmark::State& state) { CommandLoop(state, "GetPlanetCount"); }
void BM_SignOfPlanet(benchmark::State& state) { CommandLoop(state, "SignOfPlanet 4 -fix -rasi"); }
void BM_HouseOfPlanet(benchmark::State& state) { CommandLoop(state, "HouseOfPlanet 4 -shsd -rasi"); }
void BM_LongOfHouse(benchmark::State& state) {
    CommandLoop(state, "LongOfHouse 10 -mov -shsd -rasi");
}
void BM_DateUT2JD(benchmark::State& state) {
    CommandLoop(state, "DateUT2JD -ET 2000-01-01 12:00:00");
}
void BM_HFriendShip(benchmark::State& state) { CommandLoop(state, "HFriendShip 4 5 -nav"); }
void BM_FullMoonUT(benchmark::State& state) { CommandLoop(state, "FullMoonUT"); }

BENCHMARK(BM_GetPlanetCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DateUT2JD)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HFriendShip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullMoonUT)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignOfPlanet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HouseOfPlanet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongOfHouse)->Unit(benchmark::kMillisecond);

}  // namespace
