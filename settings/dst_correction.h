#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "settings/record_list.h"
#include "util/angle_value.h"
#include "util/date_time.h"

namespace kv {

// One period of a daylight-saving table "Z<n>.kvr" (616 bytes).
struct DstCorrection {
    static constexpr int kNameUnits = 255;
    // The correction value that stands for local mean time.
    static constexpr double kLocalMeanTime = 7777.0;

    DateTime start;  // local time
    DateTime end;    // local time
    // Hours to add to a local time to get universal time, read in hours whatever its unit.
    AngleValue correction;
    char16_t name[kNameUnits] = {};
    uint8_t reserved[2] = {};

    void AfterRead();
    // The sort order of a table: the earlier start (universal-time Julian days) first.
    bool operator<(const DstCorrection& other) const { return start < other.start; }
};
static_assert(sizeof(DstCorrection) == 616);
static_assert(offsetof(DstCorrection, start) == 0);
static_assert(offsetof(DstCorrection, end) == 40);
static_assert(offsetof(DstCorrection, correction) == 80);
static_assert(offsetof(DstCorrection, name) == 104);
static_assert(offsetof(DstCorrection, reserved) == 614);
static_assert(std::is_trivially_copyable_v<DstCorrection>);

// A whole daylight-saving table in memory, as the tools sort and rebuild it.
class DstCorrectionList : public RecordList<DstCorrection> {};

// Moves a local date-time to universal time by a correction in hours: UT = local + c/24;
// for kLocalMeanTime, UT = local - longitudeHours/24 (east positive). False, the date left
// as it was, for local mean time without a finite longitude.
[[nodiscard]] bool ApplyDstCorrection(double correctionHours, double longitudeHours,
                                      DateTime* date);

// Reads a daylight-saving table record by record, in file order, with no size test: the
// lookup stops at the first matching period. A trailing partial record is never read.
class DstTableReader {
  public:
    DstTableReader();
    ~DstTableReader();
    DstTableReader(const DstTableReader&) = delete;
    DstTableReader& operator=(const DstTableReader&) = delete;

    [[nodiscard]] bool Open(const char16_t* path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The next whole record, its name ended inside its array; false at the end.
    [[nodiscard]] bool Next(DstCorrection* out);

  private:
    int fd_ = -1;
};

}  // namespace kv
