#pragma once

// The reference-data files as UTF-8 text and back, and their sorts: the workers, without a
// window, and the menu commands that choose the files and report through the ports.
// Every output is written whole to a temporary file beside it and renamed over it, so a
// failed conversion or sort leaves the previous output as it was.

#include <string>
#include <string_view>

#include "platform/owner_handle.h"
#include "util/atomic_file.h"
#include "util/text_string.h"

namespace kv {

// The four kinds of reference-data files.
enum class RecordKind { kCities, kDstCorrections, kCountryDirectory, kStars };

// Bytes of one record of the kind in its file.
size_t RecordSizeOfKind(RecordKind kind);

// Text files to binary: the number of records written, 0 on failure. Lines are read whole,
// kept to 399 units. Cities and periods: blank lines are skipped, and a line that does not
// read is shown in an error box (caption "Ligne non valide:") and leaves the output as it was
// (result 0). Stars: lines whose first character other than TAB and blank is "#" are skipped;
// a line that does not read ends the conversion, and the stars read before it are written.
// A text that gives no record leaves the output as it was (result 0). An output that cannot
// be written is shown (stars) or gives 0.
[[nodiscard]] int TextToCities(const char16_t* input, const char16_t* output,
                               Durability durability = Durability::Synced);
[[nodiscard]] int TextToDstCorrections(const char16_t* input, const char16_t* output,
                                       Durability durability = Durability::Synced);
[[nodiscard]] int TextToStars(const char16_t* input, const char16_t* output,
                              Durability durability = Durability::Synced);

enum class FileJobStatus {
    kDone,
    kWrongSize,    // the input is missing, unreadable or not a whole number of records
    kWriteFailed,  // the output could not be written; it is as it was
};

// A binary file to its text lines (CR LF ended, UTF-8); *lines receives the lines written.
// A record its line writer refuses is skipped (with a beep for cities and periods).
[[nodiscard]] FileJobStatus BinaryToText(RecordKind kind, const TextString& input,
                                         const TextString& output, int* lines);
// A binary file sorted by its key (cities and countries by name, periods by start, stars by
// right ascension) into output.
[[nodiscard]] FileJobStatus SortRecordFile(RecordKind kind, const TextString& input,
                                           const TextString& output);

// True when both paths name one file (the same characters, or one file for the system,
// through a link or another spelling).
bool SameFile(const TextString& a, const TextString& b);

namespace tools {

// The input, then the output file of a conversion or sort: "IN: " and "OUT: " before the
// title. The output dialog proposes the input's name with ".txt" replaced by ".kvr", in the
// input's folder. False when either is cancelled or both name one file.
bool ChooseInOutFiles(platform::OwnerHandle owner, std::u16string_view title,
                      const char16_t* defaultInput, TextString& input, TextString& output);

// The menu commands of the sorts, of the binary-to-text and of the text-to-binary
// conversions, for the kind's file.
void CmSort(platform::OwnerHandle frame, RecordKind kind);
void CmBinaryToText(platform::OwnerHandle frame, RecordKind kind);
// Cities, periods or stars.
void CmTextToBinary(platform::OwnerHandle frame, RecordKind kind);

}  // namespace tools
}  // namespace kv
