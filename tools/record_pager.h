#pragma once

// The paged record editor's work on its file, without a window: the records of one page as
// field texts, a page of typed texts saved back (appending the rows past the last record), a
// record deleted, and the page moves. A page is read from the file when it is shown; a save
// or a delete builds the whole new file and replaces the old one through the atomic writer,
// so a failure or a kill leaves the old file or the new one, never half a page. A saved row
// starts from the record at its position (a reset record for a new row), so the bytes no
// field shows keep their value.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/field_codecs.h"

namespace kv {

// Units of a field's text, terminator included.
inline constexpr int kPagerFieldUnits = 300;

// The bytes of a new record of the codec's kind, as a row typed past the last record starts
// (recordSize bytes).
void ResetRecordBytes(const RecordCodec& codec, uint8_t* record);

class RecordPager {
  public:
    // path: the file (UTF-8), which must exist. A file whose length is not a whole number of
    // records makes the pager wrong-sized (and bad).
    RecordPager(std::string path, const RecordCodec& codec, int rowsPerPage);

    bool IsBad() const { return bad_; }
    bool IsWrongSize() const { return wrongSize_; }
    uint32_t Count() const { return count_; }
    uint32_t FirstIndex() const { return first_; }
    int RowsPerPage() const { return rows_; }
    int FieldsPerRecord() const { return codec_.fieldCount; }

    using Page = std::vector<std::vector<std::u16string>>;  // [row][field]
    // The field texts of the records shown from the first index: at most a page of rows.
    // A failed read makes the pager bad and gives the rows read before.
    Page ReadPage();

    struct SaveOutcome {
        enum Kind { kSaved, kFieldRefused, kIoFailed } kind = kSaved;
        int row = 0, field = 0;  // the refused field
        std::u16string error;    // its codec's text
    };
    // Saves rows 0 to the larger of the last row with a non-empty field and lastRowShown:
    // every field is checked first (nothing written at the first refusal), then each row is
    // put at first index + row, appended past the last record, and the file replaced.
    SaveOutcome SavePage(const Page& texts, int lastRowShown);

    // The record's field 0 as text, for the delete question; empty when it cannot be read.
    std::u16string FirstFieldOf(uint32_t index);
    // The file without the record; false (the pager bad, the file as it was) when a step
    // failed.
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
    // The whole file, which must still be count records long; false (the pager bad) when it
    // cannot be read or has changed length.
    [[nodiscard]] bool ReadAll(std::string* bytes);
    // Replaces the file with bytes; false (the pager bad, the file as it was) on failure.
    [[nodiscard]] bool ReplaceAll(const std::string& bytes);

    std::string path_;
    RecordCodec codec_;
    int rows_;
    uint32_t count_ = 0;
    uint32_t first_ = 0;
    bool bad_ = false;
    bool wrongSize_ = false;
};

}  // namespace kv
