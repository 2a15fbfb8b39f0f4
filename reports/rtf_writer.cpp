#include <algorithm>
#include <cstdint>

#include "reports/output_layer.h"
#include "reports/output_text.h"
#include "reports/rtf_document.h"

namespace kv {
namespace {

void Number(std::u16string& out, std::u16string_view word, int64_t value) {
    out += u'\\';
    out += word;
    AppendNumber(out, value);
}

// Text in the report layer's escapes, and the other control characters (line breaks among
// them), which RTF drops where they stand raw, as \uN\'3f: the reader gives them back.
// Tabs stay as they are.
std::u16string EscapeDocumentText(std::u16string_view text) {
    std::u16string out;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= 0x20 || text[i] == u'\t') continue;
        out += EscapeText(OutputKind::Rtf, text.substr(start, i - start));
        Number(out, u"u", text[i]);
        out += u"\\'3f";
        start = i + 1;
    }
    out += EscapeText(OutputKind::Rtf, text.substr(start));
    return out;
}

// Text with its tabs as the paragraph's separator (\tab, or \cell in a row).
void PutText(std::u16string& out, std::u16string_view text, std::u16string_view separator) {
    size_t start = 0;
    // The <= lets a trailing tab give an empty last segment, so "c1\t\tc3" gives c1, a separator,
    // nothing, a separator, then c3.
    while (start <= text.size()) {
        const size_t tab = text.find(u'\t', start);
        const size_t end = tab == std::u16string_view::npos ? text.size() : tab;
        out += EscapeDocumentText(text.substr(start, end - start));
        if (tab == std::u16string_view::npos) break;
        out += separator;
        start = tab + 1;
    }
}

void PutRun(std::u16string& out, const RtfRun& run, std::u16string_view separator) {
    const RtfCharFormat& f = run.format;
    // The group makes the format words end with this run, so they never carry into the next one.
    out += u'{';
    Number(out, u"f", f.font);
    Number(out, u"fs", f.halfPoints);
    // A negative colour means the default and is left out; toggles that are off are left out
    // because each group starts from the document's default format.
    if (f.colour >= 0) Number(out, u"cf", f.colour);
    if (f.bold) out += u"\\b";
    if (f.italic) out += u"\\i";
    if (f.underline) out += u"\\ul";
    if (f.strike) out += u"\\strike";
    // The space ends the last control word, and the reader consumes exactly one, so text that
    // starts with a space or digit keeps it.
    out += u' ';
    PutText(out, run.text, separator);
    out += u'}';
}

// A row's definition: one edge a cell.
void PutRowStart(std::u16string& out, const RtfParagraph& paragraph) {
    const RtfRowLayout& row = *paragraph.row;
    const std::u16string text = paragraph.Text();
    // Uses the same cell count as the reader, so both get the same edges.
    const size_t cells = static_cast<size_t>(std::count(text.begin(), text.end(), u'\t')) + 1;
    const std::vector<int32_t> edges = CellEdgesOfRow(row, cells);
    out += u"\\trowd";
    Number(out, u"trgaph", row.gap);
    if (row.paddingLeft != 0) {
        Number(out, u"trpaddl", row.paddingLeft);
        out += u"\\trpaddfl3";
    }
    if (row.paddingRight != 0) {
        Number(out, u"trpaddr", row.paddingRight);
        out += u"\\trpaddfr3";
    }
    out += u'\n';
    for (int32_t edge : edges) Number(out, u"cellx", edge);
    out += u"\n\\pard\\intbl ";
}

}  // namespace

std::vector<int32_t> CellEdgesOfRow(const RtfRowLayout& row, size_t cells) {
    std::vector<int32_t> edges = row.cellEdges;
    while (edges.size() < cells) {
        // Missing edges follow 1440 apart from the last edge, or from 0, so no edges and two cells
        // give {1440, 2880}; the 64-bit sum is clamped to INT32_MAX.
        const int64_t next = (edges.empty() ? int64_t{0} : edges.back()) + 1440;
        edges.push_back(static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX)));
    }
    return edges;
}

std::u16string WriteRtf(const RtfDocument& document) {
    std::u16string out = u"{\\rtf1\\ansi\\deff0\\deflang1024\n{\\fonttbl";
    for (size_t i = 0; i < document.fonts.size(); ++i) {
        out += u'{';
        // Fonts are numbered by index, so font i is read back as \fi.
        Number(out, u"f", static_cast<int64_t>(i));
        out += u'\\';
        out += document.fonts[i].family.empty() ? u"fnil" : document.fonts[i].family;
        out += u' ';
        out += EscapeDocumentText(document.fonts[i].face);
        out += u";}";
    }
    out += u"}\n{\\colortbl";
    for (const auto& colour : document.colours) {
        // An unset colour is written as a bare ';', which the reader reads back as unset.
        if (colour) {
            Number(out, u"red", colour->red);
            Number(out, u"green", colour->green);
            Number(out, u"blue", colour->blue);
        }
        out += u';';
    }
    out += u"}\n";
    for (size_t p = 0; p < document.paragraphs.size(); ++p) {
        const RtfParagraph& paragraph = document.paragraphs[p];
        const bool last = p + 1 == document.paragraphs.size();
        if (paragraph.row) {
            PutRowStart(out, paragraph);
            for (const RtfRun& run : paragraph.runs) PutRun(out, run, u"\\cell ");
            // The closing \cell ends the last cell; the reader drops the tab this adds.
            out += u"\\cell\\row\n";
            continue;
        }
        out += u"\\pard";
        for (int32_t stop : paragraph.tabStops) Number(out, u"tx", stop);
        out += u' ';
        for (const RtfRun& run : paragraph.runs) PutRun(out, run, u"\\tab ");
        // No \par after the last paragraph: the end of input closes it, and a \par there would
        // make an extra empty paragraph.
        if (!last) out += u"\\par\n";
    }
    out += u"}\n";
    return out;
}

}  // namespace kv
