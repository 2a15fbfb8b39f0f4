#pragma once

// The writer behind the reports: one pass into a TextBuffer, every piece appended at once.
// Markup comes only from the output layer's primitives; every text (string-table texts,
// names, places, numbers) goes through EscapeText for the kind. A failed append marks the
// report and writing goes on.
//
// A section is a title in the title font (style 1) and a body in the global font (style 0);
// a body may be cut into groups, each closing the body style and opening it again.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/logical_font.h"
#include "platform/system_values_port.h"
#include "reports/output_layer.h"
#include "runtime/string_ids.h"
#include "settings/options_record.h"
#include "util/text_string.h"

namespace kv {

class TextBuffer;

// The style numbers of a report: its three fonts and colours, and the style ranges.
enum ReportStyle : int { kBodyStyle = 0, kTitleStyle = 1, kEclipseStyle = 2 };

// A table column: its width in characters of the global font, and its width template (a
// text as wide as the widest value of the column, measured for the cell edges, never written).
struct ReportColumn {
    int width;
    std::u16string_view sample;
};

class ReportWriter {
  public:
    // For a known kind (IsKnownKind); the fonts and colours are the options' three report
    // fonts.
    ReportWriter(const OptionsRecord& options, TextBuffer& buffer, platform::DeviceMetrics& dc,
                 OutputKind kind);

    const OptionsRecord& Options() const { return options_; }
    OutputKind Kind() const { return kind_; }
    // True once any append failed.
    bool Failed() const { return failed_; }

    // The document head (for HTML with a style element for the table cells), the font and
    // colour tables; and the tail.
    void Head();
    void Tail();

    // Text, escaped for the kind.
    void Text(std::u16string_view text);
    void Text(const char16_t* text) { Text(std::u16string_view(text)); }
    void Text(const TextString& text) { Text(text.View()); }
    void Text(StringId id);
    void NewLine(int count = 1);
    void BoldOn();
    void BoldOff();

    // A style of the report with its style range.
    void StartStyle(ReportStyle style);
    void EndStyle(ReportStyle style);

    // The section skeleton: the title; the body opened with its line breaks; the body closed
    // after a last line (one line break) or after a table (two).
    void Title(StringId title);
    void OpenBody(int lineBreaks = 2);
    void CloseBody();
    void CloseBodyAfterTable();
    // Closes the body style and opens it again, then the line breaks.
    void NextGroup(int lineBreaks);

    // A table: cell edges measured from the templates, the start, rows of cells, the end.
    // A cell's text is filled with blanks to `fill` characters in the text kinds (0: none;
    // a longer text is kept whole). Bold wraps the text inside the cell.
    void BeginTable(std::span<const ReportColumn> columns);
    void BeginRow();
    void Cell(std::u16string_view text, int fill = 0, bool bold = false);
    void EndRow();
    void EndTable();

  private:
    // Appends the piece the primitive in the argument just wrote. The writer is made only for a
    // known kind, for which every primitive succeeds.
    void Put(bool written);
    void Append(std::u16string_view text);

    const OptionsRecord& options_;
    TextBuffer& buffer_;
    platform::DeviceMetrics& dc_;
    const OutputKind kind_;
    std::array<platform::LogicalFont, kReportFontCount> fonts_;
    std::array<ColourRef, kReportFontCount> colours_;
    std::u16string piece_;
    std::vector<int> edges_;
    int columns_ = 0;
    int cell_ = 0;
    bool failed_ = false;
};

// The text of a TextString.
inline std::u16string TextOf(const TextString& text) {
    return std::u16string(text.View());
}

// The French name of a body, and its short name: the first three units of that name.
std::u16string BodyFullName(int body);
std::u16string BodyShortName(int body);
// "Aries" .. "Pisces".
std::u16string SignNameText(int sign);
// The label of cusp index 0..11, houses counted counter-clockwise ("AS", "II", ..).
std::u16string HouseLabelText(int index);
// A number in a printf format of one double; "ERROR" for an undefined value, "NA" for a
// missing one.
std::u16string NumberText(const char16_t* format, double value);
// The text filled with blanks on the right to `width` units; a longer text is kept whole.
std::u16string FilledText(std::u16string_view text, int width);

}  // namespace kv
