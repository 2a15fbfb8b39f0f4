/*
 * Builds at start-up the objects the application keeps until exit. Each one is owned by a
 * unique_ptr slot that is null before Start, after Release, or when its load gave nothing. Start
 * runs the loads in a fixed order, registers the chart store and thread table as process-wide
 * pointers, and starts help. Release undoes all of it, clearing each registration before
 * destroying the object it points to, and the destructor calls Release. A load failure is shown in
 * a message box or leaves its slot null, and the later steps still run.
 */
#include "app/application_objects.h"

#include "chart/ephemeris_binding.h"
#include "chart/hindu_aspects.h"
#include "drawing/printer.h"
#include "platform/help_port.h"
#include "platform/message_port.h"
#include "runtime/message_texts.h"
#include "runtime/thread_table.h"
#include "settings/aspect_list.h"
#include "settings/folder_settings.h"
#include "settings/options_file.h"
#include "settings/recent_files.h"
#include "settings/script_menu.h"
#include "settings/star_list.h"
#include "store/chart_store.h"
#include "scripting/script_output.h"
#include "util/disk_file.h"
#include "util/dynamic_library.h"

namespace kv {
namespace {

// Takes the folder by value so the caller's string is untouched; "/opt/kv" and u"libtessil.so"
// give "/opt/kv/libtessil.so".
TextString InFolder(TextString folder, const char16_t* name) {
    folder.Append(u"/");
    folder.Append(name);
    return folder;
}

}  // namespace

ApplicationObjects::ApplicationObjects() = default;

ApplicationObjects::~ApplicationObjects() {
    Release();
}

void ApplicationObjects::Start(const TextString& programFolder) {
    FirstRunFolders();
    options_ = LoadOptionsFile(nullptr);
    static_cast<void>(CheckConfiguredPaths(&options_));  // each missing path has shown its box

    // Kept mapped once loaded: what it registers with wx cannot be unregistered.
    colourSquare_ = std::make_unique<DynamicLibrary>(
        InFolder(programFolder, kColourSquareLibrary).GetBuffer(), true);
    // A missing library shows one box captioned with its name, "GetLastError: libtessil.so", and
    // start-up goes on with ColourSquareLoaded false.
    if (!colourSquare_->Load()) ShowLastError(kColourSquareLibrary);

    if (options_ != nullptr) {
        // One unit longer than kModuleErrorUnits and zeroed, so the message stays terminated even
        // when the module fills every unit.
        char16_t error[kModuleErrorUnits + 1] = {};
        if (!LoadEphemerisModule(options_->GetEphemerisSettings(), error)) {
            platform::ShowMessage(nullptr, error, u"Error", platform::MessageIcon::Error);
        }
    }

    aspects_ = LoadAspectsFile();
    interpretation_ = LoadInterpretationList();
    CheckInterpretationFiles();

    const TextString privateFolder = GetPrivateFolder(nullptr);
    // The script outputs given to the editor are kept a day.
    PruneEditorFiles(privateFolder.ToUtf8(),
                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    // A failed load drops whatever was built, leaving the script-menu holder null.
    if (!LoadScriptMenu(&scriptMenu_, InFolder(privateFolder, kScriptMenuFileName).GetBuffer())) {
        scriptMenu_.reset();
    }
    stars_ = LoadStarsFile(&options_);

    store_ = std::make_unique<ChartStore>();
    SetApplicationChartStore(store_.get());

    // Records whether help started, so Release uninitialises only a help that was initialised.
    if (platform::HelpPort* help = platform::GetHelpPort()) helpStarted_ = help->Initialise();

    hinduAspects_ = LoadHinduAspectsFile();

    threads_ = std::make_unique<ThreadTable>();
    SetProcessThreadTable(threads_.get());

    recentFiles_ = std::make_unique<DerniersFic>(DerniersFic::kDefaultMaximum);
    if (!recentFiles_->Load(InFolder(privateFolder, kRecentFilesFileName))) {
        // No list yet (a first run): it starts empty.
    }

    printer_ = std::make_unique<TImprimante>();
}

// Every path of the list must name an existing file: one box per missing file, then one box
// when any was missing or the list is empty. Start-up goes on with the list as loaded.
void ApplicationObjects::CheckInterpretationFiles() {
    // An absent or empty list counts as failed from the start, so the closing box appears even
    // though the loop shows none.
    bool failed = !interpretation_ || interpretation_->GetCount() == 0;
    const int count = interpretation_ ? interpretation_->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const InterpretationFile* file = interpretation_->GetAt(i);
        if (IsRegularFilePath(file->path)) continue;
        failed = true;
        ShowBox(nullptr, std::u16string_view(file->path), kStrConfigFileNotFound,
                platform::MessageIcon::Warning);
    }
    // The summary box comes after all the per-file boxes: two missing files give three boxes in
    // all.
    if (failed) {
        ShowBox(nullptr, kStrInterpretationFilesError, kStrCheckConfiguration,
                platform::MessageIcon::Warning);
    }
}

bool ApplicationObjects::EnsureOptions() {
    if (options_ == nullptr) options_ = LoadOptionsFile(nullptr);
    return options_ != nullptr;
}

bool ApplicationObjects::ColourSquareLoaded() const {
    return colourSquare_ && colourSquare_->IsLoaded();
}

void ApplicationObjects::Release() {
    printer_.reset();
    recentFiles_.reset();
    // The process pointer is cleared before the table is destroyed, and only when a table was
    // registered.
    if (threads_) SetProcessThreadTable(nullptr);
    threads_.reset();
    UnloadEphemerisModule();
    options_.reset();
    interpretation_.reset();
    stars_.reset();
    aspects_.reset();
    if (store_) {
        store_->DeleteAllCharts();
        SetApplicationChartStore(nullptr);
    }
    store_.reset();
    scriptMenu_.reset();
    colourSquare_.reset();
    // helpStarted_ is cleared afterwards, so a later Release such as the destructor's does not
    // uninitialise help again.
    if (helpStarted_) {
        if (platform::HelpPort* help = platform::GetHelpPort()) help->Uninitialise();
    }
    helpStarted_ = false;
    hinduAspects_.reset();
}

}  // namespace kv
