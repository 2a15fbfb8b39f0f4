#pragma once

// The exchange line of one chart: thirteen fields joined by a separator the user chooses
// (";" unless changed), ending in CR LF, UTF-8 in the file. The reader also takes a short
// form of eleven fields (no alias, no Rodden rating). Both keep their buffers per call, so
// the GUI thread and the export and import workers may use them at once.

#include <string>
#include <vector>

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

// Appends an empty line and then `line` (CR LF ends) to the log when it is open.
void AppendLogEntry(DiskFile& log, std::u16string_view line);

// The fields of a line, in order.
enum class TextLineField {
    LastName,
    FirstName,
    Aka,
    Sex,
    LocalDate,
    Rodden,
    City,
    County,
    State,
    Country,
    Longitude,
    Latitude,
    UniversalDate
};

// A text of the chart that a line cannot carry as it stands, and the text the line carries
// instead (what the reader gives back).
struct TextLineChange {
    TextLineField field;
    std::u16string before;
    std::u16string after;
};

// The line of a chart without its line end. Fields are never quoted, so a text field is
// written as the reader will give it back: CR, LF and TAB become blanks, the separator
// becomes a character it does not hold (a blank, else "_", "-" or "."), blanks around the
// text go and a lone surrogate becomes U+FFFD; each such change is added to *changes (when
// given). A line whose first character would make it a comment ("#") starts with a TAB,
// which readers remove from the field (under a TAB separator the "#" becomes "＃", a
// change). False, out untouched, for a null chart, for a null or empty separator or one
// holding CR or LF, and when the line would still not read back as the chart's fields.
[[nodiscard]] bool FormatChartTextLine(const HoroscopeRecord* chart, const char16_t* separator,
                                       TextString* out,
                                       std::vector<TextLineChange>* changes = nullptr);

// Appends the chart's line and CR LF to the open file (text or binary mode alike). False,
// with nothing written, when FormatChartTextLine refuses the chart; false when the write
// fails. The texts it had to change are added to *changes; its callers tell the user.
[[nodiscard]] bool WriteChartTextLine(DiskFile& file, const HoroscopeRecord* chart,
                                      const char16_t* separator,
                                      std::vector<TextLineChange>* changes = nullptr);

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
