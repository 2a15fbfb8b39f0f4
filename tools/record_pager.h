#pragma once

// The paged record editor's work on its open file, without a window: the records of one page
// as field texts, a page of typed texts saved back (appending the rows past the last record),
// a record deleted, and the page moves. Records are read and written in place with fseek,
// fread, fwrite and ftruncate; a saved row starts from the record at its position (a reset
// record for a new row), so the bytes no field shows keep their value.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/field_codecs.h"

namespace kv {

// Units of a field's text, terminator included.
inline constexpr int kPagerFieldUnits = 300;

class RecordPager {
  public:
    // The file stays the caller's. A file whose length is not a whole number of records makes
    // the pager wrong-sized (and bad).
    RecordPager(std::FILE* file, const RecordCodec& codec, int rowsPerPage);

    bool IsBad() const { return bad_; }
    bool IsWrongSize() const { return wrongSize_; }
    uint32_t Count() const { return count_; }
    uint32_t FirstIndex() const { return first_; }
    int RowsPerPage() const { return rows_; }
    int FieldsPerRecord() const { return codec_.fieldCount; }

    using Page = std::vector<std::vector<std::u16string>>;  // [row][field]
    // The field texts of the records shown from the first index: at most a page of rows.
    // A failed seek or read makes the pager bad and gives the rows read before.
    Page ReadPage();

    struct SaveOutcome {
        enum Kind { kSaved, kFieldRefused, kIoFailed } kind = kSaved;
        int row = 0, field = 0;  // the refused field
        std::u16string error;    // its codec's text
    };
    // Saves rows 0 to the larger of the last row with a non-empty field and lastRowShown:
    // every field is checked first (nothing written at the first refusal), then each row is
    // written at first index + row, appended past the last record.
    SaveOutcome SavePage(const Page& texts, int lastRowShown);

    // The record's field 0 as text, for the delete question; empty when it cannot be read.
    std::u16string FirstFieldOf(uint32_t index);
    // Moves every later record one place down and shortens the file by one record; false
    // (the pager bad) when a step failed.
    bool DeleteRecord(uint32_t index);

    // The moves of the navigation buttons; each gives the new first index.
    uint32_t FirstPage() const { return 0; }
    uint32_t PageBack() const;
    uint32_t RecordBack() const { return first_ > 0 ? first_ - 1 : 0; }
    uint32_t RecordForward() const { return first_ < count_ ? first_ + 1 : first_; }
    uint32_t PageForward() const;
    uint32_t LastPage() const { return count_ > 0 ? count_ - 1 : 0; }
    void SetFirstIndex(uint32_t index) { first_ = index; }

  private:
    // Seeks to the record, then reads or writes it; a failure makes the pager bad.
    template <class Step>
    bool Transfer(uint32_t index, Step step) {
        const long offset = static_cast<long>(index) * codec_.recordSize;
        if (std::fseek(file_, offset, SEEK_SET) == 0 && step()) return true;
        bad_ = true;
        return false;
    }
    bool ReadAt(uint32_t index, uint8_t* record);
    bool WriteAt(uint32_t index, const uint8_t* record);
    void ResetRecord(uint8_t* record) const;

    std::FILE* file_;
    RecordCodec codec_;
    int rows_;
    uint32_t count_ = 0;
    uint32_t first_ = 0;
    bool bad_ = false;
    bool wrongSize_ = false;
};

}  // namespace kv
