#pragma once

// The report output layer: one primitive per element of a report (document head, colour and
// font tables, style changes, line breaks, tables, rows, cells, bold), each writing the markup
// of one output kind into a caller's piece, which the report then appends to its TextBuffer.
// Text of the report itself (names, places, captions) never goes into a primitive: it passes
// through EscapeText for its kind on its way into the buffer.
//
// Every primitive first empties its piece. It returns false, the piece empty, for a kind above
// 5; otherwise true, also when the kind has nothing to write. Pieces are as long as they need.
//
// RTF is 7-bit: a character outside ASCII is written as \'hh when Windows-1252 has it and as
// \uN\'3f otherwise (N the signed 16-bit unit; each half of a surrogate pair on its own), so
// every RTF kind reads the same whatever code page the file is saved in.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/logical_font.h"
#include "platform/system_values_port.h"

namespace kv {

class TextBuffer;

enum class OutputKind : int32_t {
    Rtf = 0,         // "rtf": table columns as tab stops
    RtfForWord = 1,  // "rtf for MSWord": cell boundaries set once per table
    Html = 2,        // "html"
    DosText = 3,     // "DOS txt": lines end in CR LF
    UnixText = 4,    // "UNIX txt": lines end in LF
    RtfTab = 5,      // "rtf tab": a row definition in every row
};

// 0x00BBGGRR: red in the low byte.
using ColourRef = uint32_t;

// The three report fonts and their colours, in this order; their RTF table numbers are 0-2.
inline constexpr int kReportFontCount = 3;

// The six kinds above; any other value is rejected by every primitive.
bool IsKnownKind(OutputKind kind);
bool IsRtfKind(OutputKind kind);

// Text in the form its kind needs: RTF escapes "\", "{", "}" and is made 7-bit; HTML writes
// & < > " as entities; the text kinds (and any other kind) take the text as it is.
std::u16string EscapeText(OutputKind kind, std::u16string_view text);
// A face name as a CSS font-family inside a style element: the characters <>{};" dropped.
std::u16string StyleElementFace(std::u16string_view face);

[[nodiscard]] bool WriteReportHead(std::u16string& out, OutputKind kind,
                                   std::u16string_view headExtra);
[[nodiscard]] bool WriteReportTail(std::u16string& out, OutputKind kind);
[[nodiscard]] bool WriteColourTable(std::u16string& out,
                                    std::span<const ColourRef, kReportFontCount> colours,
                                    OutputKind kind);
[[nodiscard]] bool WriteFontTable(std::u16string& out,
                                  std::span<const platform::LogicalFont, kReportFontCount> fonts,
                                  OutputKind kind);

// The size in points is |height| converted with the device's pixels per inch down.
[[nodiscard]] bool WriteStyleStart(std::u16string& out, OutputKind kind,
                                   const platform::LogicalFont& font, int fontNumber,
                                   ColourRef colour, int colourNumber, platform::DeviceMetrics& dc);
[[nodiscard]] bool WriteStyleEnd(std::u16string& out, OutputKind kind,
                                 const platform::LogicalFont& font);
[[nodiscard]] bool WriteNewLine(std::u16string& out, OutputKind kind);
[[nodiscard]] bool WriteBoldOn(std::u16string& out, OutputKind kind);
[[nodiscard]] bool WriteBoldOff(std::u16string& out, OutputKind kind);

// widths: each column's width in characters of the table font.
[[nodiscard]] bool WriteTableStart(std::u16string& out, OutputKind kind,
                                   std::span<const int> widths, const platform::LogicalFont& font,
                                   platform::DeviceMetrics& dc);
[[nodiscard]] bool WriteTableEnd(std::u16string& out, OutputKind kind);
// rightEdges: each cell's right edge in twips as MeasureColumns gives it; only "rtf tab"
// writes them.
[[nodiscard]] bool WriteRowStart(std::u16string& out, std::span<const int> rightEdges,
                                 OutputKind kind);
[[nodiscard]] bool WriteRowEnd(std::u16string& out, OutputKind kind);
[[nodiscard]] bool WriteCellStart(std::u16string& out, OutputKind kind);
// The end of a cell that another cell follows, and of the last cell of a row.
[[nodiscard]] bool WriteCellEnd(std::u16string& out, OutputKind kind);
[[nodiscard]] bool WriteLastCellEnd(std::u16string& out, OutputKind kind);

// The right edge of each column from width templates (samples as wide as the widest value
// of the column, never written): 20 times the running sum of the samples' widths in the
// font; a sample that measures 0 wide counts 140 per character, one that cannot be measured
// leaves its edge 0.
std::vector<int> MeasureColumns(std::span<const std::u16string_view> samples,
                                const platform::LogicalFont& font, platform::DeviceMetrics& dc);

// Restyle an RTF report already in a buffer: the first colour table, or the whole first font
// table group, is replaced by the new one. True when it was found and replaced; a buffer whose
// text is not RTF (it does not begin with "{\rtf") is never touched.
[[nodiscard]] bool ReplaceRtfColourTable(std::span<const ColourRef, kReportFontCount> colours,
                                         TextBuffer* buffer);
[[nodiscard]] bool ReplaceRtfFontTable(
    std::span<const platform::LogicalFont, kReportFontCount> fonts, TextBuffer* buffer);

}  // namespace kv
