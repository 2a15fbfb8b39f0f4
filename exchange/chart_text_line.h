#pragma once

// The exchange line of one chart: thirteen fields joined by a separator the user chooses
// (";" unless changed), ending in CR LF, UTF-8 in the file. The reader also takes a short
// form of eleven fields (no alias, no Rodden rating). Both keep their buffers per call, so
// the GUI thread and the export and import workers may use them at once.

#include "chart/horoscope_record.h"
#include "platform/owner_handle.h"
#include "settings/options_record.h"
#include "util/disk_file.h"
#include "util/text_string.h"

namespace kv {

// Kinds of the reader's messages (their wording is fixed and in English).
inline constexpr char16_t kImportErrorKind[] = u"Import Error";
inline constexpr char16_t kImportWarningKind[] = u"Import Warning";
inline constexpr char16_t kImportInformationKind[] = u"Import Information";
inline constexpr char16_t kSearchFeedbackKind[] = u"Search feedback";

// Tells the user about a problem of an import: a warning box captioned `kind`, owned by
// `owner`, when interactive; otherwise, when the log is open, an empty line and then
// "<kind>: <text>" appended to it; otherwise nothing.
void ReportImportMessage(DiskFile* log, bool interactive, platform::OwnerHandle owner,
                         const char16_t* kind, const char16_t* text);

// The line of a chart without its line end. False, out untouched, for a null chart or a
// null or empty separator, and when the line would not read back as the chart's thirteen
// fields: a field holding the separator, CR or LF (fields are never quoted), or a separator
// holding CR or LF.
[[nodiscard]] bool FormatChartTextLine(const HoroscopeRecord* chart, const char16_t* separator,
                                       TextString* out);

// Appends the chart's line and CR LF to the open file (text or binary mode alike). False,
// with nothing written, when FormatChartTextLine refuses the chart; false when the write
// fails. Its callers tell the user.
[[nodiscard]] bool WriteChartTextLine(DiskFile& file, const HoroscopeRecord* chart,
                                      const char16_t* separator);

// Fills the chart's inputs from one line (the chart is not computed). A line without
// longitude, latitude or universal time takes the place and its daylight-saving correction
// from the reference data of the options' countries folder. True when the record was set
// and for an empty line (record untouched); false otherwise, after the reason went through
// ReportImportMessage. The log may be null or closed.
[[nodiscard]] bool ReadChartTextLine(const char16_t* line, const char16_t* separator,
                                     HoroscopeRecord* chart, DiskFile* log,
                                     platform::OwnerHandle owner, const OptionsRecord* options,
                                     bool interactive);

}  // namespace kv
