/*
 * ReportWriter turns a report's sections into one output kind. Output-layer primitives write
 * markup into piece_, and the writer appends piece_ or escaped text to the shared TextBuffer.
 * Fonts and colours are copied from the options when the writer is built and are indexed by
 * ReportStyle. Head comes first and Tail last. Within a table the order is BeginTable, then per
 * row BeginRow, one Cell per column and EndRow, then EndTable, because Cell counts against the
 * column count BeginTable stores. A failed append only sets failed_, and writing continues. Free
 * helpers below turn names and numbers into text.
 */
#include "reports/report_writer.h"

#include <cmath>

#include "reports/text_buffer.h"
#include "runtime/message_texts.h"
#include "settings/chart_names.h"

namespace kv {
namespace {

// ColourRef holds red in its low byte, then green, then blue, so 0x00123456 gives "#563412".
std::u16string HexColour(ColourRef colour) {
    TextString t;
    t.Format(u"#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return std::u16string(t.View());
}

// The face is read up to its first zero unit or the end of the array, whichever comes first, so a
// face that fills the array still ends.
std::u16string_view FaceName(const platform::LogicalFont& font) {
    size_t n = 0;
    while (n < std::size(font.faceName) && font.faceName[n] != 0) ++n;
    return {font.faceName, n};
}

bool IsTextKind(OutputKind kind) {
    return kind == OutputKind::DosText || kind == OutputKind::UnixText;
}

}  // namespace

ReportWriter::ReportWriter(const OptionsRecord& options, TextBuffer& buffer,
                           platform::DeviceMetrics& dc, OutputKind kind)
    : options_(options), buffer_(buffer), dc_(dc), kind_(kind) {
    // Entry i of both arrays is report style i, so the options' font order must match ReportStyle.
    for (int i = 0; i < kReportFontCount; ++i) {
        fonts_[i] = options.fonts.fonts[i].logFont;
        colours_[i] = options.fonts.fonts[i].GetColour();
    }
}

// TextBuffer::Append returns true on failure; the flag is never cleared, and later appends are
// still tried.
void ReportWriter::Append(std::u16string_view text) {
    if (buffer_.Append(text)) failed_ = true;
}

// The primitive runs as the argument, before this body, so piece_ already holds what it wrote; its
// result is not checked.
void ReportWriter::Put(bool /*written*/) {
    Append(piece_);
}

void ReportWriter::Head() {
    std::u16string style;
    // Only HTML gets a style element: table cells take the body colour and the global font's face
    // and point size.
    if (kind_ == OutputKind::Html) {
        const FontSetting& global = options_.fonts.fonts[FontSettings::kGlobal];
        TextString size;
        size.SetInt(global.GetPointSize());
        style = u"<style> td {color:" + HexColour(colours_[kBodyStyle]) + u" ; font-family:" +
                StyleElementFace(FaceName(global.logFont)) + u"; font-size:" +
                std::u16string(size.View()) + u"pt   }</style>";
    }
    // The font and colour tables come right after the head, before any style start refers to their
    // indexes.
    Put(WriteReportHead(piece_, kind_, style));
    Put(WriteFontTable(piece_, fonts_, kind_));
    Put(WriteColourTable(piece_, colours_, kind_));
}

void ReportWriter::Tail() {
    Put(WriteReportTail(piece_, kind_));
}

void ReportWriter::Text(std::u16string_view text) {
    Append(EscapeText(kind_, text));
}

void ReportWriter::Text(StringId id) {
    Text(std::u16string_view(LoadResString(id)));
}

void ReportWriter::NewLine(int count) {
    for (int i = 0; i < count; ++i) Put(WriteNewLine(piece_, kind_));
}

void ReportWriter::BoldOn() {
    Put(WriteBoldOn(piece_, kind_));
}

void ReportWriter::BoldOff() {
    Put(WriteBoldOff(piece_, kind_));
}

void ReportWriter::StartStyle(ReportStyle style) {
    // The style number serves as both font index and colour index. The markup is appended before
    // the style range begins, and in EndStyle before it ends, so each range sits just inside its
    // markup.
    Put(WriteStyleStart(piece_, kind_, fonts_[style], style, colours_[style], style, dc_));
    buffer_.BeginStyleRange(style);
}

void ReportWriter::EndStyle(ReportStyle style) {
    Put(WriteStyleEnd(piece_, kind_, fonts_[style]));
    buffer_.EndStyleRange(style);
}

void ReportWriter::Title(StringId title) {
    StartStyle(kTitleStyle);
    Text(title);
    EndStyle(kTitleStyle);
}

void ReportWriter::OpenBody(int lineBreaks) {
    StartStyle(kBodyStyle);
    NewLine(lineBreaks);
}

void ReportWriter::CloseBody() {
    NewLine();
    EndStyle(kBodyStyle);
}

void ReportWriter::CloseBodyAfterTable() {
    NewLine(2);
    EndStyle(kBodyStyle);
}

// Closing and reopening the body style gives each group its own style range.
void ReportWriter::NextGroup(int lineBreaks) {
    EndStyle(kBodyStyle);
    OpenBody(lineBreaks);
}

void ReportWriter::BeginTable(std::span<const ReportColumn> columns) {
    std::vector<int> widths;
    std::vector<std::u16string_view> samples;
    for (const ReportColumn& c : columns) {
        widths.push_back(c.width);
        samples.push_back(c.sample);
    }
    // The column count lets Cell tell the last cell; the edges are measured from the templates in
    // the body font.
    columns_ = static_cast<int>(columns.size());
    edges_ = MeasureColumns(samples, fonts_[kBodyStyle], dc_);
    Put(WriteTableStart(piece_, kind_, widths, fonts_[kBodyStyle], dc_));
}

void ReportWriter::BeginRow() {
    // The cell count restarts with each row, so Cell can find the row's last cell again.
    cell_ = 0;
    Put(WriteRowStart(piece_, edges_, kind_));
}

void ReportWriter::Cell(std::u16string_view text, int fill, bool bold) {
    Put(WriteCellStart(piece_, kind_));
    if (bold) BoldOn();
    if (IsTextKind(kind_)) {
        // The fill is applied before escaping, so it counts units of the plain text.
        Text(FilledText(text, fill));
    } else {
        Text(text);
    }
    if (bold) BoldOff();
    ++cell_;
    // With three columns, the third Cell makes cell_ 3 and writes the last-cell end; any further
    // cell in the row also gets it.
    Put(cell_ < columns_ ? WriteCellEnd(piece_, kind_) : WriteLastCellEnd(piece_, kind_));
}

void ReportWriter::EndRow() {
    Put(WriteRowEnd(piece_, kind_));
}

void ReportWriter::EndTable() {
    Put(WriteTableEnd(piece_, kind_));
}

std::u16string BodyFullName(int body) {
    char16_t name[kBodyNameUnits];
    // BodyName fills a buffer of kBodyNameUnits, and the string is built from it up to its
    // terminating zero.
    BodyName(body, name, kBodyNameUnits, false);
    return name;
}

std::u16string BodyShortName(int body) {
    // A name shorter than three units is returned whole.
    return BodyFullName(body).substr(0, 3);
}

std::u16string SignNameText(int sign) {
    char16_t name[kBodyNameUnits];
    SignName(sign, name, kBodyNameUnits);
    return name;
}

std::u16string HouseLabelText(int index) {
    return std::u16string(HouseLabel(static_cast<int8_t>(index), 1).View());
}

std::u16string NumberText(const char16_t* format, double value) {
    // The two sentinels are compared exactly before any formatting, so they never reach the
    // format.
    if (value == kUndefined) return u"ERROR";
    if (value == kMissing) return u"NA";
    TextString t;
    t.Format(format, value);
    return std::u16string(t.View());
}

std::u16string FilledText(std::u16string_view text, int width) {
    std::u16string filled(text);
    // With width 6, "Mars" becomes "Mars  "; a width at or below the length leaves the text as it
    // is.
    if (width > static_cast<int>(filled.size())) filled.resize(static_cast<size_t>(width), u' ');
    return filled;
}

}  // namespace kv
