/*
 * Keeps the open charts as an indexed list of heap entries, each pairing a copied chart record
 * with its save path, modified flag and the windows showing it. Charts enter through AddChart,
 * either directly or after OpenChartFile has loaded a file. Windows are then attached by index,
 * sent messages and detached, and window titles and image names are built from the entries. The
 * free functions forward to a process-wide store pointer that SetApplicationChartStore installs,
 * and they answer a neutral value while it is null.
 */
#include "store/chart_store.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "settings/folder_settings.h"

namespace kv {
namespace {

// Open dialog flags: the chosen file and its folder must exist, and the read-only box is hidden.
constexpr FileDialogFlags kOpenChartFlags = FileDialogFlags::kFileMustExist |
                                            FileDialogFlags::kPathMustExist |
                                            FileDialogFlags::kHideReadOnly;

// Read by every free function below; null until a store is installed.
std::atomic<ChartStore*> g_applicationStore{nullptr};
// How many more AddChart calls should fail; zero or less means none.
std::atomic<int> g_refusedAllocations{0};

// Takes one unit from the counter when it is positive and says whether it did. A failed
// compare-exchange reloads n, so the loop retries after a change by another thread or a spurious
// failure. With a count of 2, the next two calls answer true and the third false.
bool AllocationRefused() {
    int n = g_refusedAllocations.load();
    while (n > 0) {
        if (g_refusedAllocations.compare_exchange_weak(n, n - 1)) return true;
    }
    return false;
}

}  // namespace

ChartStore* GetApplicationChartStore() {
    return g_applicationStore.load();
}
void SetApplicationChartStore(ChartStore* store) {
    g_applicationStore.store(store);
}
void RefuseChartStoreAllocationsForTesting(int count) {
    g_refusedAllocations.store(count);
}

ChartStoreEntry* ChartStore::GetEntry(int index) {
    return IsValidIndex(index) ? entries_[static_cast<size_t>(index)].get() : nullptr;
}

const ChartStoreEntry* ChartStore::GetEntry(int index) const {
    return IsValidIndex(index) ? entries_[static_cast<size_t>(index)].get() : nullptr;
}

int ChartStore::AddChart(const HoroscopeRecord& chart, int modified, const TextString& path) {
    // The hook is checked first, so a refused call creates nothing.
    if (AllocationRefused()) return -1;
    std::unique_ptr<ChartStoreEntry> entry = ChartStoreEntry::Create();
    if (!entry) return -1;
    // The entry's own record receives a copy, so later changes to the caller's chart never reach
    // the store.
    entry->Chart().Assign(chart);
    entry->SetModified(modified);
    // A null path is stored as an empty text.
    entry->SetPath(path.IsNull() ? TextString(u"") : path);
    try {
        // If the vector cannot grow, the new entry is destroyed on return and the list stays as it
        // was.
        entries_.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    hasList_ = true;
    // The new entry is the last one: a store that held three charts answers 3.
    return GetCount() - 1;
}

void ChartStore::DeleteAllCharts() {
    entries_.clear();
    entries_.shrink_to_fit();
    // With no list, ChartWindowTitle answers "ERROR" until a chart is added again.
    hasList_ = false;
}

bool ChartStore::RemoveAt(int index) {
    if (!IsValidIndex(index)) return false;
    entries_.erase(entries_.begin() + index);
    return true;
}

int ChartStore::OpenChartFile(const TextString& path, const OptionsRecord* options, bool askUser,
                              const TextString& title, platform::OwnerHandle owner,
                              ThreadTable* threads) {
    // A null options record fails at once, before any dialog.
    if (!options) return -1;
    TextString file = path;
    if (askUser) {
        TextString folder;
        GetFolderSetting(kHoroscopesDirValue, folder, owner);
        TextString chosen;
        bool error = false;
        if (!OpenFileDialog(client_, title, TextString(kChartFileFilter), kOpenChartFlags, folder,
                            chosen, &error)) {
            // The dialog's error flag separates a failure (-1) from a plain cancel (-2).
            return error ? -1 : -2;
        }
        file = chosen;
    }
    // The chart is read into a temporary record that AddChart copies; the temporary is freed on
    // return whatever the outcome.
    std::unique_ptr<HoroscopeRecord> chart = HoroscopeRecord::Create();
    if (!chart || !chart->LoadFromFile(file, *options, owner, threads)) return -1;
    // The file name is not kept, so a later Save of this chart opens the save dialog instead of
    // overwriting.
    return AddChart(*chart, 0, TextString(u""));
}

bool ChartStore::AttachChartWindow(int index, WindowHandle window, ChartWindowKind kind) {
    ChartStoreEntry* entry = GetEntry(index);
    if (!entry || window == platform::kNoWindow) return false;
    try {
        // Duplicates are allowed: attaching the same window and kind twice stores two references.
        entry->windows_.push_back({window, kind});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool ChartStore::DetachChartWindow(int index, WindowHandle window, ChartWindowKind kind) {
    ChartStoreEntry* entry = GetEntry(index);
    if (!entry || window == platform::kNoWindow) return false;
    auto& windows = entry->windows_;
    // Both the handle and the kind must match, by the defaulted equality of ChartWindowRef.
    const auto it = std::find(windows.begin(), windows.end(), ChartWindowRef{window, kind});
    if (it == windows.end()) return false;
    // Only the first match is removed; a duplicate stays until another call.
    windows.erase(it);
    return true;
}

void ChartStore::NotifyChartWindows(int index, uint32_t message) {
    // A window may attach or detach while it handles the message: the entry and its count
    // are read again after every send.
    for (size_t i = 0;; ++i) {
        const ChartStoreEntry* entry = GetEntry(index);
        if (!entry || i >= entry->GetWindows().size()) return;
        platform::GetWindowMessagePort().Send(entry->GetWindows()[i].window, message, 0, 0);
    }
}

TextString ChartStore::ChartWindowTitle(int internalIndex, int externalIndex) const {
    if (!hasList_) return TextString(u"ERROR");
    auto nameOf = [this](int index) {
        const ChartStoreEntry* entry = GetEntry(index);
        if (!entry) return TextString(u"");
        // A blank path, such as two spaces, counts as none, so the last name is used.
        TextString name = entry->GetPath().IsNullOrBlank() ? entry->GetName() : entry->GetPath();
        // For example, last name "a" with bit 0 of the flag set gives "a*".
        if (entry->IsModified()) name.Append(u"*");
        return name;
    };
    return JoinWindowNames(nameOf(internalIndex), nameOf(externalIndex));
}

TextString ChartStore::ChartImageName(int internalIndex, int externalIndex) const {
    auto nameOf = [this](int index) {
        const ChartStoreEntry* entry = GetEntry(index);
        if (!entry) return TextString(u"");
        if (entry->GetPath().IsNullOrBlank()) return entry->GetName();
        TextString name = entry->GetPath();
        name.KeepAfterLast(u"/");
        // The comparison is case-sensitive, so ".XML" stays. For "Essai_Berlin.xml", length 16,
        // truncating to 12 leaves "Essai_Berlin".
        if (name.EndsWith(TextString(u".xml"))) name.Truncate(name.GetLength() - 4, nullptr);
        return name;
    };
    return JoinWindowNames(nameOf(internalIndex), nameOf(externalIndex));
}

TextString ChartStore::ChartFolder(int index) const {
    const ChartStoreEntry* entry = GetEntry(index);
    if (!entry || entry->GetPath().IsNullOrBlank()) return TextString(u"");
    TextString folder = entry->GetPath();
    // When CutAtLast reports no "/", the chart has no folder and the answer is empty.
    return folder.CutAtLast(u"/") ? folder : TextString(u"");
}

TextString ChartStore::JoinWindowNames(const TextString& a, const TextString& b) {
    // If either name is blank, the first is returned unchanged. A blank internal name therefore
    // gives a blank title even when the external one is set, and a missing external chart gives
    // the internal name alone.
    if (a.IsNullOrBlank() || b.IsNullOrBlank()) return a;
    TextString title(LoadResString(kStrInternal));
    title.Append(u" ");
    title += a;
    title.Append(u"-");
    title.Append(LoadResString(kStrExternal));
    title.Append(u" ");
    title += b;
    return title;
}

// The application store.

bool DetachChartWindow(int index, WindowHandle window, ChartWindowKind kind) {
    ChartStore* store = GetApplicationChartStore();
    return store && store->DetachChartWindow(index, window, kind);
}

void NotifyChartWindows(int index, uint32_t message) {
    if (ChartStore* store = GetApplicationChartStore()) store->NotifyChartWindows(index, message);
}

bool MoveChartTime(int index, platform::OwnerHandle owner, double minutes) {
    ChartStore* store = GetApplicationChartStore();
    return store && store->MoveChartTime(index, owner, minutes);
}

bool ResetChartTime(int index, platform::OwnerHandle owner) {
    ChartStore* store = GetApplicationChartStore();
    return store && store->ResetChartTime(index, owner);
}

bool AskSaveChart(int index) {
    ChartStore* store = GetApplicationChartStore();
    // Without a store the answer is true, so the window may close.
    return !store || store->AskSaveChart(index);
}

namespace {
// Folds a missing store and an invalid index into one null, which each getter below turns into an
// empty text or a default date.
const ChartStoreEntry* ApplicationEntry(int index) {
    const ChartStore* store = GetApplicationChartStore();
    return store ? store->GetEntry(index) : nullptr;
}
}  // namespace

TextString GetChartLastName(int index) {
    const ChartStoreEntry* entry = ApplicationEntry(index);
    return entry ? entry->GetName() : TextString(u"");
}

TextString GetChartFirstName(int index) {
    const ChartStoreEntry* entry = ApplicationEntry(index);
    return entry ? entry->GetFirstName() : TextString(u"");
}

TextString GetChartCity(int index) {
    const ChartStoreEntry* entry = ApplicationEntry(index);
    return entry ? entry->Chart().GetBirthPlace().GetCity() : TextString(u"");
}

DateTime GetChartBirthDateUT(int index) {
    const ChartStoreEntry* entry = ApplicationEntry(index);
    return entry ? entry->Chart().GetDateUt() : DateTime();
}

}  // namespace kv
