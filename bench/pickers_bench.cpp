// Turning a page of the city and daylight-saving pickers, under a display (run it under
// xvfb-run): a page of 800 cities goes into the list box in one call, a page of 800 periods
// is a virtual list's new item count. Each turn ends with the list painted. The reference
// data are written by dialogs/places/testdata/picker_tree.py (1,601 cities, 1,700 periods).

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/init.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "dialogs/chart/chart_controls.h"
#include "dialogs/places/city_picker_ui.h"
#include "dialogs/places/zone_picker_ui.h"
#include "dialogs/settings/control_numbers.h"
#include "platform/wx/wx_text.h"
#include "util/code_page.h"

namespace {

namespace c = kv::dialogs::chart_control;
std::filesystem::path g_folder;

// Forward and back in turn, each turn painted; the dialog is destroyed at the end.
template <typename Dialog>
void TurnPages(benchmark::State& state, Dialog* dialog) {
    bool forward = true;
    for (auto _ : state) {
        if (forward) dialog->CmNextPage();
        else dialog->CmPreviousPage();
        forward = !forward;
        dialog->Update();
    }
    dialog->Destroy();
}

void TurnCityPages(benchmark::State& state) {
    auto record = std::make_unique<kv::OptionsRecord>();
    const std::u16string countries = kv::Utf8ToUtf16((g_folder / "countries").string());
    kv::CopyBounded(record->paths.countriesFolder, countries.c_str(), 260);
    auto* dialog = new kv::dialogs::DlgListeVilles(nullptr, &record);
    dialog->Show();
    static_cast<wxChoice*>(dialog->FindWindow(kv::dialogs::control::Name(c::kCountries)))
        ->SetStringSelection(wxString::FromUTF8("France"));
    dialog->CountryChanged();
    TurnPages(state, dialog);
}
BENCHMARK(TurnCityPages)->Unit(benchmark::kMillisecond);

void TurnPeriodPages(benchmark::State& state) {
    auto* dialog = new kv::dialogs::DlgListeZones(nullptr);
    dialog->Show();
    static_cast<wxTextCtrl*>(dialog->FindWindow(kv::dialogs::control::Name(c::kZoneFile)))
        ->ChangeValue(wxString::FromUTF8((g_folder / "zones" / "z1.kvr").string()));
    dialog->FillZoneList();
    TurnPages(state, dialog);
}
BENCHMARK(TurnPeriodPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "this benchmark needs a display (run it under xvfb-run)\n");
        return 1;
    }
    char pattern[] = "/tmp/kv_pickers_bench_XXXXXX";
    g_folder = mkdtemp(pattern);
    const std::string command = "/usr/bin/python3 " KV_SOURCE_DIR
                                "/dialogs/places/testdata/picker_tree.py " + g_folder.string() +
                                " > /dev/null";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "the reference data could not be written\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(g_folder);
    wxEntryCleanup();
    return 0;
}
