#pragma once

// The one-line text forms of the reference-data records, in which the tools turn the binary
// files into editable UTF-8 text and back:
//   city              city@county@longitude@latitude@table@CRLF
//   daylight saving   start@end@correction@comment CRLF    (correction in hours, no decimals)
//   star              number@date@name@magnitude@spectrum@RA@Dec@pmRA@pmDec@comment@YES|NO CRLF
//   directory         country TAB folder TAB owner TAB TAB CRLF   (written only)
// Dates and angles are in their numeric text forms (DateTime::ToIsoText, AngleValue::ToText).
// Writers fill a caller's buffer (capacity in units, terminator included) and give false when
// the record cannot be written or the line does not fit; readers take a line as read, line end
// included, and give false at the first field that does not read.

#include <cstdint>

#include "settings/birth_place.h"
#include "settings/country_directory.h"
#include "settings/dst_correction.h"
#include "settings/fixed_star.h"
#include "util/text_string.h"

namespace kv {

// Units of a line in memory, terminator included: the buffers of the conversions.
inline constexpr int kRecordLineUnits = 399;

bool FormatCityLine(const BirthPlace* record, char16_t* out, int capacity);
// A table number of -1 (none) is kept; any other number below 1, and a missing or empty one,
// reads as 1. Angles must carry a unit; a table number beyond 16 bits is refused.
[[nodiscard]] bool ParseCityLine(BirthPlace* record, const char16_t* line);

bool FormatDstCorrectionLine(const DstCorrection* record, char16_t* out, int capacity);
// The correction must be a value in hours; a missing comment reads as empty.
[[nodiscard]] bool ParseDstCorrectionLine(DstCorrection* record, const char16_t* line);

// A star whose valid flag is clear gives the text "ERROR" and false.
bool FormatStarLine(const FixedStar* record, char16_t* out, int capacity);
// Sets the record's valid flag to the result. The name, spectrum and comment may be empty;
// the draw flag reads YES, OUI, NO or NON in any case.
[[nodiscard]] bool ParseStarLine(FixedStar* record, const char16_t* line);

bool FormatCountryDirectoryLine(const CountryDirectoryEntry* record, char16_t* out,
                                int capacity);

// The leading decimal integer of a text, as the C library's wide-string to long conversion
// reads it (blanks, a sign, digits; what follows is ignored); false when there are no digits.
// Values beyond 64 bits are clamped.
bool LeadingInteger(const TextString& text, int64_t* out);

}  // namespace kv
