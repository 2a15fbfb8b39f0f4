// The frame's file and chart commands: new, open, recompute, save, chart for now, superpose
// now, page set-up.

#include <memory>

#include "app/application_objects.h"
#include "app/chart_windows.h"
#include "app/command_ids.h"
#include "app/dialog_openers.h"
#include "app/main_frame.h"
#include "app/mdi_client.h"
#include "app/mdi_kelvora_child.h"
#include "chart/horoscope_record.h"
#include "drawing/printer.h"
#include "platform/wx/wx_owner.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "settings/folder_settings.h"
#include "settings/recent_files.h"
#include "store/chart_store.h"
#include "util/file_name_list.h"

namespace kv {

void MDIFPCadre::CmNewChart(const TextString* chartFile) {
    // The dialog reads the file while it is made: the pointer is cleared again at once.
    chartToRecompute_ = chartFile;
    static_cast<void>(OpenDialogForCommand(*this, command::kNewChart));
    chartToRecompute_ = nullptr;
}

void MDIFPCadre::CmRecomputeChart() {
    TextString path;
    bool error = false;
    const bool chosen = OpenFileDialog(
        platform::OwnerOf(this), TextString(LoadResString(kStrChooseChartToRecompute)),
        TextString(kChartFileFilter),
        FileDialogFlags::kFileMustExist | FileDialogFlags::kPathMustExist |
            FileDialogFlags::kHideReadOnly,
        GetHoroscopesFolder(platform::OwnerOf(this)), path, &error);
    if (chosen && !error) CmNewChart(&path);
}

void MDIFPCadre::CmOpenCharts() {
    const TextString title(LoadResString(kStrOpenChartFileTitle));
    const TextString folder = GetHoroscopesFolder(platform::OwnerOf(this));
    FileNameList files;
    bool error = false;
    if (!OpenMultipleFilesDialog(title, platform::OwnerOf(this), TextString(kChartFileFilter),
                                 folder, &files, &error)) {
        return;
    }
    for (int i = 0; i < files.GetCount(); ++i) {
        const TextString& path = files.GetAt(i);
        OpenChartByPath(std::u16string(path.View()));
        // The path joins the recent files whether it opened or not.
        if (DerniersFic* recent = app_.RecentFiles()) {
            static_cast<void>(recent->Add(path));
            // A list that cannot be written stays right in this run's menu.
            static_cast<void>(recent->Save());
            RemoveRecentFileItems();
            AppendRecentFileItems();
        }
    }
}

void MDIFPCadre::SaveActiveCharts(bool saveAs) {
    ChartStore* store = app_.Store();
    if (store == nullptr) return;
    const platform::ActiveChild active = GetActiveChild();
    if (active.internal == -1 && active.external == -1) {
        // A text window saves its own text.
        if (active.window != platform::kNoWindow) {
            windows_.Send(active.window,
                          saveAs ? platform::WM_VIEW_SAVE_AS : platform::WM_VIEW_SAVE, 0, 0);
        }
        return;
    }
    for (const int32_t index : {active.internal, active.external}) {
        if (index < 0) continue;
        ChartStoreEntry* entry = store->GetEntry(index);
        if (entry == nullptr || !entry->Save(platform::OwnerOf(client_), saveAs)) {
            ShowBox(platform::OwnerOf(this), kStrSaveFailedOrCancelled, kStrError,
                    platform::MessageIcon::Warning);
        }
    }
    store->NotifyChartWindows(active.internal, platform::WM_CHART_SAVED);
    store->NotifyChartWindows(active.external, platform::WM_CHART_SAVED);
}

namespace {

// The chart of the present moment at the home place, added to the store as modified and
// without a file; -1 when it could not be computed (the chart has shown why).
int AddChartForNow(ApplicationObjects& app, platform::OwnerHandle owner) {
    ChartStore* store = app.Store();
    if (store == nullptr || !app.EnsureOptions()) return -1;
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    if (!chart->SetToNow(*app.OptionsHolder().get(), owner, app.Threads())) return -1;
    return store->AddChart(*chart, 1, TextString(u""));
}

}  // namespace

void MDIFPCadre::CmChartForNow() {
    const int index = AddChartForNow(app_, platform::OwnerOf(this));
    if (index < 0) return;
    kv::OpenResultsWindow(*this, index);
    kv::OpenWheelWindow(*this, index, -1);
}

void MDIFPCadre::CmSuperposeNow() {
    TMDIKelvoraChild* child = ActiveKelvoraChild();
    if (child == nullptr) return;
    const int index = AddChartForNow(app_, platform::OwnerOf(this));
    if (index >= 0) static_cast<void>(child->SetExternalChart(index));
}

TImprimante& MDIFPCadre::Printer() {
    // The application's printer, which the views print with; a frame of its own without one.
    if (TImprimante* shared = app_.Printer()) return *shared;
    if (!printer_) printer_ = std::make_unique<TImprimante>();
    return *printer_;
}

void MDIFPCadre::CmPrinterSetup() {
    TImprimante& printer = Printer();
    printer.SaveOrRestoreSettings(true);
    if (printer.Setup(this)) {
        printer.FreeSettingsCopy();
    } else {
        printer.SaveOrRestoreSettings(false);
    }
}

}  // namespace kv
