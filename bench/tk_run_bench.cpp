// A Tk run from the request to its mapped toplevel, under a display (run it under xvfb-run):
// the request and its options copy, kelvora-tk started, the options handed over, Tcl and Tk set
// up with the commands, a one-button script evaluated and its toplevel mapped. The script
// destroys "." when it is mapped, so the time runs to the process's end, a little more than the
// mapping. Under 0.4 s (wish8.6 alone maps one in about 0.2 s).

#include <benchmark/benchmark.h>

#include <memory>

#include "scripting/tk_script_run.h"
#include "settings/options_record.h"
#include "settings/settings_test_folder.h"

namespace {

constexpr char kOneButton[] =
    "button .b -text Fermer -command {destroy .}\n"
    "pack .b\n"
    "bind . <Map> {after idle {destroy .}}\n";

void BM_TkRunToMappedToplevel(benchmark::State& state) {
    kv::testing_support::SettingsTestFolder folder;
    folder.Write("one_button.tk", kOneButton);
    const auto options = std::make_unique<kv::OptionsRecord>();
    const std::string privateFolder = folder.PrivateFolder().ToUtf8();
    const std::string program = std::string(KV_BIN_DIR) + "/" + kv::kTkHostProgramName;
    for (auto _ : state) {
        const auto params = std::make_unique<kv::TkScriptParams>(kv::TkScriptParams{
            folder.Path("one_button.tk"), *options, privateFolder, {}, program});
        if (!kv::RunTkHost(*params)) state.SkipWithError("the Tk run failed");
    }
}
BENCHMARK(BM_TkRunToMappedToplevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
