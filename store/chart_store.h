#pragma once

// The store of open charts. Every chart the program shows lives in the application store,
// addressed everywhere by its index; windows keep indexes, never entries. The application store
// only grows while the program runs, so an index names one chart until exit. Each script run
// has a private store of its own, without MDI client, from which charts may be removed (later
// entries then move down by one). The store holds no window: windows are handles given out by
// the frame, and messages reach them through the window-message port.
//
// The application store is used on the GUI thread only; a script's store by the thread that
// runs the script.

#include <cstdint>
#include <memory>
#include <vector>

#include "chart/horoscope_record.h"
#include "platform/window_message_port.h"
#include "settings/options_record.h"
#include "util/date_time.h"
#include "util/text_string.h"

namespace kv {

using platform::ChartWindowKind;
using platform::WindowHandle;

// The file filter of the chart dialogs.
inline constexpr char16_t kChartFileFilter[] = u"(Kelvora horoscope file *.xml)|*.xml";

// A window that shows a chart. The empty reference is {kNoWindow, None}.
struct ChartWindowRef {
    WindowHandle window = platform::kNoWindow;
    ChartWindowKind kind = ChartWindowKind::None;

    bool operator==(const ChartWindowRef&) const = default;
};

class ChartStoreEntry {
  public:
    // Bit 0 of the modified flag: the chart has changes that are not saved.
    static constexpr int kModified = 1;

    // Owns its chart, on the heap; null when memory runs out.
    static std::unique_ptr<ChartStoreEntry> Create();

    ChartStoreEntry(const ChartStoreEntry&) = delete;
    ChartStoreEntry& operator=(const ChartStoreEntry&) = delete;

    HoroscopeRecord& Chart() { return *chart_; }
    const HoroscopeRecord& Chart() const { return *chart_; }
    // The file the chart was last saved to from this store; empty when never. Kept whole.
    const TextString& GetPath() const { return path_; }
    void SetPath(const TextString& path) { path_ = path; }
    int GetModified() const { return modified_; }
    bool IsModified() const { return (modified_ & kModified) != 0; }
    void SetModified(int modified) { modified_ = modified; }
    const std::vector<ChartWindowRef>& GetWindows() const { return windows_; }

    // The person's last and first name.
    TextString GetName() const;
    TextString GetFirstName() const;

    // Copies the chart, the path, the flag and the window references.
    void Assign(const ChartStoreEntry& other);
    void ClearWindows() { windows_.clear(); }

    // Writes the chart to its file. With saveAs, or without a path, a save dialog asks for the
    // file; otherwise a box asks to confirm overwriting the path. A written file clears the
    // flag and becomes the path; a failed write shows an error box. False when cancelled,
    // refused or failed, the entry unchanged.
    [[nodiscard]] bool Save(platform::OwnerHandle owner, bool saveAs);

  private:
    friend class ChartStore;  // attaches and detaches windows

    explicit ChartStoreEntry(std::unique_ptr<HoroscopeRecord> chart) : chart_(std::move(chart)) {}

    std::unique_ptr<HoroscopeRecord> chart_;
    TextString path_{u""};
    int modified_ = 0;
    std::vector<ChartWindowRef> windows_;
};

class ChartStore {
  public:
    ChartStore() = default;
    ChartStore(const ChartStore&) = delete;
    ChartStore& operator=(const ChartStore&) = delete;

    // The MDI client, an opaque window the frame sets at its set-up and clears when it goes;
    // the owner of the store's boxes and dialogs. Null in a script's store.
    platform::OwnerHandle GetClient() const { return client_; }
    void SetClient(platform::OwnerHandle client) { client_ = client; }

    int GetCount() const { return static_cast<int>(entries_.size()); }
    // False until the first chart is added and again after DeleteAllCharts.
    bool HasList() const { return hasList_; }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    // Null for an invalid index.
    ChartStoreEntry* GetEntry(int index);
    const ChartStoreEntry* GetEntry(int index) const;

    // Appends a copy of the chart with the flag and the path (kept whole) and no windows.
    // The new index, or -1 when memory runs out (the store is then unchanged).
    int AddChart(const HoroscopeRecord& chart, int modified, const TextString& path);
    // Removes every entry and the list.
    void DeleteAllCharts();
    // Removes one entry; every later entry moves down by one index. False for an invalid index.
    bool RemoveAt(int index);

    // Reads a chart file, computed with the options, into a new entry (flag 0, no path). With
    // askUser an open dialog chooses the file and `path` is not read. The new index; -2 when
    // the dialog was cancelled; -1 when it failed, when the file could not be read or computed
    // (the loader has shown why) or when the chart could not be added.
    int OpenChartFile(const TextString& path, const OptionsRecord* options, bool askUser,
                      const TextString& title, platform::OwnerHandle owner, ThreadTable* threads);

    // Appends {window, kind} to the entry's windows. False for kNoWindow or an invalid index.
    bool AttachChartWindow(int index, WindowHandle window, ChartWindowKind kind);
    // Removes the first reference with that window and kind; false when there is none.
    bool DetachChartWindow(int index, WindowHandle window, ChartWindowKind kind);
    // Sends the message (0, 0) to each window of the entry in turn; nothing for an invalid index.
    void NotifyChartWindows(int index, uint32_t message);

    // The title of a window showing chart a, or a inside b: a chart's name is its path, or the
    // person's last name when it has none, with "*" when modified. "ERROR" without a list.
    TextString ChartWindowTitle(int internalIndex, int externalIndex) const;
    // The name an image of that window is proposed under: as the title, but a chart saved to a
    // file is named by the file's name without its folder or ".xml", and no "*" marks a change.
    TextString ChartImageName(int internalIndex, int externalIndex) const;
    // The folder of the chart's file; empty for an invalid index or a chart without one.
    TextString ChartFolder(int index) const;

    // Moves both birth dates by the minutes and recomputes; a success marks the chart
    // modified. False for an invalid index or an invalid date (nothing then changes), or when
    // the computation failed (it has shown why; the dates stay moved).
    bool MoveChartTime(int index, platform::OwnerHandle owner, double minutes);
    // Puts back the initial dates and recomputes; a success clears the flag of a chart that
    // has a path. False as for MoveChartTime.
    bool ResetChartTime(int index, platform::OwnerHandle owner);

    // Before the last window of a modified chart closes: asks whether to save it. False means
    // the window must stay open (Cancel, or a failed save).
    bool AskSaveChart(int index);

  private:
    // "a", or "Interne a-Externe b" when neither name is blank.
    static TextString JoinWindowNames(const TextString& a, const TextString& b);

    std::vector<std::unique_ptr<ChartStoreEntry>> entries_;
    bool hasList_ = false;
    platform::OwnerHandle client_;
};

// The application store, created at start-up and deleted at exit.
ChartStore* GetApplicationChartStore();
void SetApplicationChartStore(ChartStore* store);

// The same operations on the application store; the answers of an invalid index, or of no
// application store: false, nothing, an empty text or an undefined date.
bool DetachChartWindow(int index, WindowHandle window, ChartWindowKind kind);
void NotifyChartWindows(int index, uint32_t message);
bool MoveChartTime(int index, platform::OwnerHandle owner, double minutes);
bool ResetChartTime(int index, platform::OwnerHandle owner);
bool AskSaveChart(int index);
TextString GetChartLastName(int index);
TextString GetChartFirstName(int index);
TextString GetChartCity(int index);
DateTime GetChartBirthDateUT(int index);

// Test hook: the next `count` entry allocations of AddChart fail as if memory ran out.
void RefuseChartStoreAllocationsForTesting(int count);

}  // namespace kv
