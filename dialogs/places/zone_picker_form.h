#pragma once

// The daylight-saving picker without widgets: a table file of 616-byte periods kept open,
// shown a page of 800 lines at a time, and the chosen period read back from the file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/dst_correction.h"
#include "util/disk_file.h"

namespace kv::dialogs {

class ZonePickerForm {
  public:
    static constexpr int32_t kPageSize = 800;
    static constexpr int64_t kRecordSize = sizeof(DstCorrection);
    static constexpr size_t kPathUnits = 259;

    // Opens the table at path unless it is the one open (a new file starts at its first
    // page), then counts its records. False when it cannot be opened; false, the file closed
    // and no records, when its size is not a whole number of records.
    [[nodiscard]] bool OpenZoneFile(std::u16string_view path);
    bool IsOpen() const { return file_.IsOpen(); }
    // The last OpenZoneFile closed a file whose size is not a whole number of records (the
    // list then empties; a file that cannot be opened leaves it as it was).
    bool RefusedSize() const { return refusedSize_; }
    int32_t PageStart() const { return pageStart_; }
    int32_t RecordCount() const { return count_; }

    // Page buttons: shown only above one page.
    bool ShowsPageButtons() const { return count_ > kPageSize; }
    bool CanGoBack() const { return pageStart_ > 0; }
    bool CanGoForward() const { return pageStart_ + kPageSize < count_; }
    // Each reopens the path first (a changed path starts over); false when that fails.
    bool NextPage(std::u16string_view path);
    bool PreviousPage(std::u16string_view path);

    // The lines of the page, read from the open file: start, TAB, end, TAB,
    // "GMT = Légal:" and the correction in hours, " ", the name.
    std::vector<std::u16string> PageLines();
    static std::u16string ZoneLine(const DstCorrection& period);

    // The period on line `selection` of the page, read from the open file; none when the
    // file is not open or the record cannot be read.
    std::optional<DstCorrection> PeriodAt(int selection);

  private:
    [[nodiscard]] bool ReadRecord(int64_t index, DstCorrection* out);

    DiskFile file_;
    std::u16string path_;
    int32_t pageStart_ = 0;
    int32_t count_ = 0;
    bool refusedSize_ = false;
};

}  // namespace kv::dialogs
