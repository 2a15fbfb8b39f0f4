// A Tcl script run without its window: context, interpreter with Tcl_Init and the commands, a
// ten-line script file, teardown. A script from the menu must answer at once (under 5 ms).

#include <benchmark/benchmark.h>
#include <tcl.h>

#include <filesystem>
#include <fstream>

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
    kv::OptionsRecord options;
    kv::OptionsRecord* optionsHolder = &options;
    kv::TextString script;

    Fixture() {
        folder.Write("bench.tcl", kTenLines);
        script = folder.Text("bench.tcl");
    }
};

void BM_WholeTclRun(benchmark::State& state) {
    Fixture fixture;
    kv::ScriptReferences references;
    references.options = &fixture.optionsHolder;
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

}  // namespace
