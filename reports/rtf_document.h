#pragma once

// A small document model of the RTF the report output layer writes, with its reader and
// writer: paragraphs of formatted runs, with tab stops, and table rows. The text views load a
// report into their control through it and save the control's content as RTF through it.
//
// The reader knows the font and colour tables, \f \fs \cf \b \i \ul \strike (and their 0
// forms), \plain, \par \line \tab \pard \tx, \trowd with its gap and paddings, \cellx
// \intbl \cell \row, \'hh (Windows-1252), \uN (signed; \ucN fallback characters skipped;
// surrogate pairs kept together, a lone half becomes U+FFFD) and the escaped \\ \{ \}. Other
// control words are skipped, and so are {\*...} groups. A table row becomes one paragraph
// whose cells are separated by tabs, with tab stops at the row's cell edges.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct RtfColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const RtfColour&) const = default;
};

struct RtfFont {
    std::u16string family = u"fnil";  // the family word: froman, fswiss, fmodern, ...
    std::u16string face;
    bool operator==(const RtfFont&) const = default;
};

struct RtfCharFormat {
    int32_t font = 0;         // index in the font table
    int32_t halfPoints = 24;  // \fs
    int32_t colour = -1;      // index in the colour table; -1 the default colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const RtfCharFormat&) const = default;
};

struct RtfRun {
    RtfCharFormat format;
    std::u16string text;  // tabs separate columns (and a row's cells); no line ends
    bool operator==(const RtfRun&) const = default;
};

// The layout of a table row: right cell edges in twips, the half gap between cells and the
// row's paddings (twips).
struct RtfRowLayout {
    std::vector<int32_t> cellEdges;
    int32_t gap = 0;
    int32_t paddingLeft = 0;
    int32_t paddingRight = 0;
    bool operator==(const RtfRowLayout&) const = default;
};

// The cell edges of a row of `cells` cells, as the reader gives them and the writer writes
// them: the row's own, then one an inch (1440 twips) beyond the last for each cell it lacks.
std::vector<int32_t> CellEdgesOfRow(const RtfRowLayout& row, size_t cells);

struct RtfParagraph {
    std::vector<RtfRun> runs;
    std::vector<int32_t> tabStops;   // twips from the left margin, ascending
    std::optional<RtfRowLayout> row;  // set for a table row
    std::u16string Text() const;
    bool operator==(const RtfParagraph&) const = default;
};

struct RtfDocument {
    std::vector<RtfFont> fonts;
    std::vector<std::optional<RtfColour>> colours;  // an empty entry is the default colour
    std::vector<RtfParagraph> paragraphs;

    // The paragraphs' texts joined by "\n".
    std::u16string Text() const;
    const RtfFont* FontOf(const RtfCharFormat& format) const;
    // Null for the default colour.
    const RtfColour* ColourOf(const RtfCharFormat& format) const;
};

// Replaces `document` with the reading of `rtf`. False, with the reason in *error when asked,
// when the text does not begin with "{\rtf" or its groups are not balanced; the document then
// holds what was read up to the fault.
[[nodiscard]] bool ReadRtf(std::u16string_view rtf, RtfDocument& document,
                           std::u16string* error = nullptr);

// The document as RTF in the report layer's form: 7-bit, \'hh for Windows-1252 and \uN\'3f
// for the rest, \\ \{ \} escaped. A row is written as a table row, its tabs as cell ends.
std::u16string WriteRtf(const RtfDocument& document);

}  // namespace kv
