#pragma once

// The lines of a text file to import, read through one buffer. Any run of CR and LF ends a
// line and is consumed whole. A UTF-8 byte-order mark at the start is skipped (and makes the
// file UTF-8 whatever was asked). In a UTF-8 file a line that is not valid UTF-8 is read as
// Windows-1252 and says so; a line longer than any chart line can be is passed over without
// being kept in memory, and says how long it was.

#include <cstddef>
#include <string>

#include "util/text_string.h"

namespace kv {

// Longer than any chart line: thirteen fields of at most 255 UTF-16 units and twelve
// separators of at most 260, each unit 3 bytes in UTF-8, with room for padding blanks.
inline constexpr size_t kMaxImportLineBytes = 32 * 1024;

struct ImportLine {
    std::u16string text;       // empty for a line too long
    size_t bytes = 0;          // the line's length in the file, line end excluded
    bool tooLong = false;      // bytes > kMaxImportLineBytes: text not read
    bool windows1252 = false;  // a UTF-8 file's line that was not UTF-8
};

class ImportLineReader {
  public:
    explicit ImportLineReader(bool utf8) : utf8_(utf8) {}
    ~ImportLineReader() { Close(); }
    ImportLineReader(const ImportLineReader&) = delete;
    ImportLineReader& operator=(const ImportLineReader&) = delete;

    // Opens the file for reading; false when it cannot be opened or is no regular file.
    [[nodiscard]] bool Open(const TextString& path);
    // Reads from a descriptor the reader does not own (tests, fuzzing).
    void Attach(int descriptor);
    void Close();

    // The next line; false at the end of the file or on a read error (ReadFailed()).
    [[nodiscard]] bool Next(ImportLine* line);
    bool ReadFailed() const { return failed_; }
    // A UTF-8 byte-order mark was skipped at the start of the file.
    bool SkippedByteOrderMark() const { return skippedBom_; }

  private:
    // Refills the buffer when it is used up; false at the end or on an error.
    [[nodiscard]] bool Fill();

    bool utf8_;
    int descriptor_ = -1;
    bool owned_ = false;
    bool started_ = false;
    bool failed_ = false;
    bool skippedBom_ = false;
    std::string buffer_;
    size_t at_ = 0;
    size_t end_ = 0;
};

// Strict UTF-8: no overlong forms, surrogates or values beyond U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

}  // namespace kv
