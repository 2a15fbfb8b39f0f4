/*
 * Keeps one daylight-saving table file open and reads its fixed-size DstCorrection records with
 * pread at index times kRecordSize, so pages and choices come straight from disk. OpenZoneFile is
 * the gate for every page command. It reopens the file only when the path has changed, which
 * resets the page start, and it recounts the records from fstat on each call. PageLines and
 * PeriodAt then read relative to pageStart_, which the page commands move by kPageSize.
 */
#include "dialogs/places/zone_picker_form.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "runtime/message_texts.h"

namespace kv::dialogs {
namespace {

std::u16string Str(const TextString& text) {
    return text.IsNull() ? std::u16string() : std::u16string(text.View());
}

}  // namespace

bool ZonePickerForm::OpenZoneFile(std::u16string_view typed) {
    // The typed path is cut to kPathUnits units before it is compared with the open one.
    const std::u16string path(typed.substr(0, kPathUnits));
    // The flag is cleared on every call, so it describes only this call.
    refusedSize_ = false;
    // A failed open returns before path_ and pageStart_ change.
    if (!file_.IsOpen() || path != path_) {
        file_.SetPath(TextString(path.c_str()));
        if (!file_.Open(open_flags::kReadOnly | open_flags::kBinary, 0)) return false;
        path_ = path;
        pageStart_ = 0;
    }
    struct stat info {};
    // The file is refused when it is not a regular file, when its size leaves a remainder, or when
    // its record count exceeds INT32_MAX. For example, 617 bytes of 616-byte records leaves 1 and
    // is refused.
    if (fstat(file_.GetDescriptor(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size % kRecordSize != 0 || info.st_size / kRecordSize > INT32_MAX) {
        static_cast<void>(file_.Close());  // read only: nothing to lose
        count_ = 0;
        refusedSize_ = true;
        return false;
    }
    // Counting on every call means a file that has grown since it was opened shows its new
    // records.
    count_ = static_cast<int32_t>(info.st_size / kRecordSize);
    return true;
}

bool ZonePickerForm::NextPage(std::u16string_view path) {
    if (!OpenZoneFile(path)) return false;
    // With 1700 records, the page start goes 0, 800, 1600 and then stays at 1600, because 1600 +
    // 800 is not below 1700.
    if (CanGoForward()) pageStart_ += kPageSize;
    return true;
}

bool ZonePickerForm::PreviousPage(std::u16string_view path) {
    if (!OpenZoneFile(path)) return false;
    // Clamps at 0, so a page start below kPageSize goes back to the first page.
    pageStart_ = pageStart_ < kPageSize ? 0 : pageStart_ - kPageSize;
    return true;
}

std::vector<std::u16string> ZonePickerForm::PageLines() {
    std::vector<std::u16string> lines;
    DstCorrection period;
    // The 64-bit bound keeps pageStart_ + kPageSize from overflowing. The loop stops at the page
    // end or at the first record that cannot be read, such as the end of a short last page.
    for (int64_t i = pageStart_; i < int64_t{pageStart_} + kPageSize && ReadRecord(i, &period);
         ++i) {
        lines.push_back(ZoneLine(period));
    }
    return lines;
}

std::u16string ZonePickerForm::ZoneLine(const DstCorrection& period) {
    std::u16string line = Str(period.start.ToIsoText());
    line.append(u"\t").append(Str(period.end.ToIsoText())).append(u"\t");
    line.append(LoadResString(kStrGmtEqualsLegal)).append(u":");
    line.append(Str(period.correction.ToHoursText(2))).append(u" ");
    line.append(period.name);
    return line;
}

std::optional<DstCorrection> ZonePickerForm::PeriodAt(int selection) {
    DstCorrection period;
    // The selection counts from the page start, and a negative selection gives none.
    if (selection < 0 || !ReadRecord(int64_t{pageStart_} + selection, &period)) return std::nullopt;
    return period;
}

bool ZonePickerForm::ReadRecord(int64_t index, DstCorrection* out) {
    if (!file_.IsOpen()) return false;
    uint8_t bytes[kRecordSize];
    // A short read counts as a failure, so only whole records are returned.
    if (pread(file_.GetDescriptor(), bytes, sizeof bytes, index * kRecordSize) != kRecordSize) {
        return false;
    }
    std::memcpy(static_cast<void*>(out), bytes, sizeof bytes);
    // The raw bytes are copied first, then AfterRead finishes the record.
    out->AfterRead();
    return true;
}

}  // namespace kv::dialogs
