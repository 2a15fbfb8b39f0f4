/*
 * Builds the markup for one report element in one of six output kinds, as a short piece that the
 * caller appends. Every primitive goes through Start first, which empties the piece and rejects
 * any kind outside 0-5, so a false return leaves the piece empty. Fixed pieces come through Each
 * from a six-entry table indexed by kind; the others build their text with AppendNumber and
 * EscapeText. The RTF groups and HTML tags balance only when calls pair up: WriteStyleStart with
 * WriteStyleEnd for the same font, and table start, rows, cells, row end and table end nested in
 * that order.
 */
#include "reports/output_layer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "reports/output_text.h"

namespace kv {
namespace {

using platform::LogicalFont;

// Empties the piece; false for a kind no primitive knows.
bool Start(std::u16string& out, OutputKind kind) {
    out.clear();
    return IsKnownKind(kind);
}

// A weight above 400 counts as bold: 700 does, and the normal 400 does not.
bool IsBold(const LogicalFont& font) {
    return font.weight > 400;
}

const char16_t* FamilyWord(uint8_t pitchAndFamily) {
    // Only the high nibble, the family, chooses the word, and the low pitch bits are ignored: 0x31
    // gives fmodern, while 0x00 and 0x60 or above fall back to fnil.
    switch (pitchAndFamily & 0xF0) {
        case 0x10:
            return u"froman";
        case 0x20:
            return u"fswiss";
        case 0x30:
            return u"fmodern";
        case 0x40:
            return u"fscript";
        case 0x50:
            return u"fdecor";
        default:
            return u"fnil";
    }
}

std::u16string_view FaceOf(const LogicalFont& font) {
    // The face runs to the first zero or to the end of the array, so a name that fills the whole
    // array with no terminator is still bounded.
    size_t n = 0;
    while (n < std::size(font.faceName) && font.faceName[n] != 0) ++n;
    return {font.faceName, n};
}

void AppendHexByte(std::u16string& out, unsigned value) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    // Two lowercase digits, high nibble first: 0x80 gives "80" and 0x12 gives "12".
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
}

// Truncated towards zero; held inside the int range.
int Truncate(double value) {
    // A NaN fails both comparisons and gives 0. Values at or beyond either limit saturate to
    // INT_MIN or INT_MAX, so the cast below only ever sees values inside the range.
    if (!(value > INT_MIN)) return value < 0 ? INT_MIN : 0;
    if (!(value < INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

int ClampToInt(int64_t value) {
    // Saturates instead of wrapping, so an oversized running sum of widths becomes INT_MAX.
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// The fixed piece of each kind, in kind order: "rtf", "rtf for MSWord", HTML, DOS text,
// UNIX text, "rtf tab".
using PerKind = std::u16string_view[6];

bool Each(std::u16string& out, OutputKind kind, const PerKind& pieces) {
    if (!Start(out, kind)) return false;
    // The table is indexed only after Start has accepted the kind, so the index is always 0-5.
    out = pieces[static_cast<int32_t>(kind)];
    return true;
}

}  // namespace

bool IsKnownKind(OutputKind kind) {
    const auto k = static_cast<int32_t>(kind);
    // Checks the underlying int32_t, so a negative value or one above 5 cast into the enum is
    // rejected.
    return k >= 0 && k <= 5;
}

bool IsRtfKind(OutputKind kind) {
    return kind == OutputKind::Rtf || kind == OutputKind::RtfForWord || kind == OutputKind::RtfTab;
}

bool WriteReportHead(std::u16string& out, OutputKind kind, std::u16string_view headExtra) {
    if (!Start(out, kind)) return false;
    if (IsRtfKind(kind)) {
        out = u"{\\rtf1\\ansi\\deff0\\deflang1024\n";
    } else if (kind == OutputKind::Html) {
        out = u"<HTML><HEAD>";
        // headExtra goes in unchanged between <HEAD> and the charset meta, so it must already be
        // HTML. The text kinds keep the empty piece.
        out += headExtra;
        out += u"<meta charset = \"UTF-8\"></HEAD><BODY>";
    }
    return true;
}

bool WriteReportTail(std::u16string& out, OutputKind kind) {
    return Each(out, kind,
                {u"\\par }\n", u"\\par }\n", u"\n</BODY></HTML>\n", u"", u"", u"\\par }\n"});
}

bool WriteColourTable(std::u16string& out, std::span<const ColourRef, kReportFontCount> colours,
                      OutputKind kind) {
    if (!Start(out, kind)) return false;
    if (!IsRtfKind(kind)) return true;
    out = u"{\\colortbl";
    // There is one entry per report font, and its position (0-2) is the number used by \cf. A
    // ColourRef of 0x00123456 gives \red86\green52\blue18;.
    for (ColourRef c : colours) {
        out += u"\\red";
        AppendNumber(out, c & 0xFF);
        out += u"\\green";
        AppendNumber(out, (c >> 8) & 0xFF);
        out += u"\\blue";
        AppendNumber(out, (c >> 16) & 0xFF);
        out += u';';
    }
    out += u"}\n";
    return true;
}

bool WriteFontTable(std::u16string& out, std::span<const LogicalFont, kReportFontCount> fonts,
                    OutputKind kind) {
    if (!Start(out, kind)) return false;
    if (!IsRtfKind(kind)) return true;
    out = u"{\\fonttbl";
    for (int i = 0; i < kReportFontCount; ++i) {
        out += u"{\\f";
        AppendNumber(out, i);
        out += u'\\';
        out += FamilyWord(fonts[i].pitchAndFamily);
        out += u' ';
        // Entry i becomes font \fi, which WriteStyleStart's fontNumber refers to. The face is
        // escaped as RTF text, so a brace or backslash in a name cannot end the group.
        out += EscapeText(kind, FaceOf(fonts[i]));
        out += u";}";
    }
    out += u"}\n";
    return true;
}

bool WriteStyleStart(std::u16string& out, OutputKind kind, const LogicalFont& font, int fontNumber,
                     ColourRef colour, int colourNumber, platform::DeviceMetrics& dc) {
    if (!Start(out, kind)) return false;
    if (kind == OutputKind::DosText || kind == OutputKind::UnixText) return true;
    // Converts |height| in pixels to points at the vertical resolution: at 96 pixels per inch, -12
    // gives 9 points and 16 gives 12. The abs treats either sign of height alike.
    const int points = std::abs(platform::MulDiv(font.height, 72, dc.PixelsPerInchY()));
    if (IsRtfKind(kind)) {
        // Opens a group that WriteStyleEnd's "}" closes. fontNumber and colourNumber index the
        // tables written by WriteFontTable and WriteColourTable.
        out = u"{\\f";
        AppendNumber(out, fontNumber);
        out += u"\\fs";
        // RTF sizes are in half points, so 9 points becomes \fs18. The product is taken as int64_t
        // so that a large size cannot overflow.
        AppendNumber(out, 2 * static_cast<int64_t>(points));
        out += u"\\cf";
        AppendNumber(out, colourNumber);
        if (IsBold(font)) out += u"\\b";
        if (font.italic) out += u"\\i";
        if (font.underline) out += u"\\ul";
        if (font.strikeOut) out += u"\\strike";
        out += u'\n';
        return true;
    }
    // HTML uses the points, the face and the colour directly; the table numbers play no part.
    out = u"<SPAN STYLE=\"Font-Size: ";
    AppendNumber(out, points);
    out += u"pt\"><FONT  FACE=\"";
    out += EscapeText(kind, FaceOf(font));
    out += u"\" COLOR = \"#";
    // Red comes first, as in #rrggbb: 0x00800080 gives #800080.
    AppendHexByte(out, colour & 0xFF);
    AppendHexByte(out, (colour >> 8) & 0xFF);
    AppendHexByte(out, (colour >> 16) & 0xFF);
    out += u"\">\n";
    // Tags open in the order B I U S, and WriteStyleEnd closes them in reverse, so both calls need
    // the same font for the tags to nest.
    if (IsBold(font)) out += u"<B>";
    if (font.italic) out += u"<I>";
    if (font.underline) out += u"<U>";
    if (font.strikeOut) out += u"<S>";
    return true;
}

bool WriteStyleEnd(std::u16string& out, OutputKind kind, const LogicalFont& font) {
    if (!Start(out, kind)) return false;
    if (IsRtfKind(kind)) {
        out = u"}\n";
    } else if (kind == OutputKind::Html) {
        if (font.strikeOut) out += u"</S>";
        if (font.underline) out += u"</U>";
        if (font.italic) out += u"</I>";
        if (IsBold(font)) out += u"</B>";
        out += u"</FONT></SPAN>\n";
    }
    return true;
}

bool WriteNewLine(std::u16string& out, OutputKind kind) {
    return Each(out, kind, {u"\\par ", u"\\par ", u"<BR>\n", u"\r\n", u"\n", u"\\par "});
}

bool WriteBoldOn(std::u16string& out, OutputKind kind) {
    return Each(out, kind, {u"\\b ", u"\\b ", u"<B>", u"", u"", u"\\b "});
}

bool WriteBoldOff(std::u16string& out, OutputKind kind) {
    return Each(out, kind, {u"\\b0 ", u"\\b0 ", u"</B>", u"", u"", u"\\b0 "});
}

bool WriteTableStart(std::u16string& out, OutputKind kind, std::span<const int> widths,
                     const LogicalFont& font, platform::DeviceMetrics& dc) {
    if (!Start(out, kind)) return false;
    // "rtf tab" and the text kinds write nothing here, because "rtf tab" defines its cells anew in
    // every row.
    if (kind == OutputKind::Html) {
        out = u"<P><TABLE BORDER = 1>\n";
        return true;
    }
    if (kind != OutputKind::Rtf && kind != OutputKind::RtfForWord) return true;

    // Twips per character: the larger side of a "W" in the table font, or the font height
    // when it cannot be measured, at the device's pixels per inch across.
    const int dpi = dc.PixelsPerInchX();
    int64_t cell = std::abs(static_cast<int64_t>(font.height));
    platform::TextSize w;
    if (dc.TextExtent(font, u"W", w)) cell = std::max(w.width, w.height);
    // A resolution of 0 or less gives a factor of 0, so every edge is 0 and there is no division.
    // A "W" 20 wide at 120 pixels per inch gives 240 twips per character.
    const float factor =
        dpi > 0 ? static_cast<float>(cell) * 1440.0f / static_cast<float>(dpi) : 0.0f;

    const bool tabStops = kind == OutputKind::Rtf;
    out = tabStops ? u"\n\\pard" : u"\n\\par ";
    // Plain "rtf" puts a tab stop only between columns, so n columns give n-1 stops and an empty
    // list gives none. "rtf for MSWord" sets a \cellx at every column's right edge.
    const size_t edges = tabStops ? (widths.empty() ? 0 : widths.size() - 1) : widths.size();
    int64_t characters = 0;
    for (size_t i = 0; i < edges; ++i) {
        characters += widths[i];
        out += tabStops ? u"\\tx" : u"\\cellx";
        // Each edge is the running sum in characters times the factor, truncated: at 172.8 twips
        // per character, 7 characters give 1209.6, written as 1209.
        AppendNumber(out, Truncate(static_cast<float>(characters) * factor));
    }
    return true;
}

bool WriteTableEnd(std::u16string& out, OutputKind kind) {
    return Each(out, kind, {u"\n", u"\\pard\n", u"</TABLE></P>\n", u"", u"", u"\\pard\n"});
}

bool WriteRowStart(std::u16string& out, std::span<const int> rightEdges, OutputKind kind) {
    if (!Each(out, kind, {u"\n\\par ", u"\n\\intbl\n", u"<TR>\n", u"\r\n", u"\n", u""}))
        return false;
    if (kind == OutputKind::RtfTab) {
        // Each "rtf tab" row carries its own row definition, with the right edges written in twips
        // exactly as given, unscaled.
        out = u"\\trowd\\trgaph144\\trpaddl10\\trpaddr10\\trpaddfl3\\trpaddfr3\n";
        for (int edge : rightEdges) {
            out += u"\\cellx";
            AppendNumber(out, edge);
        }
        out += u"\n\\pard\\intbl\\sa0\\sl0\\slmult1\n";
    }
    return true;
}

bool WriteRowEnd(std::u16string& out, OutputKind kind) {
    return Each(out, kind, {u"", u"\\row\n", u"</TR>", u"", u"", u"\\row "});
}

bool WriteCellStart(std::u16string& out, OutputKind kind) {
    return Each(out, kind, {u"", u"", u"<TD>", u"", u"", u""});
}

bool WriteCellEnd(std::u16string& out, OutputKind kind) {
    // Plain "rtf" separates cells with \tab. WriteLastCellEnd differs only in writing nothing
    // there for the last cell, which matches the n-1 tab stops from WriteTableStart.
    return Each(out, kind, {u"\\tab ", u"\\cell\n", u"</TD>", u"\t", u"\t", u"\\cell\n"});
}

bool WriteLastCellEnd(std::u16string& out, OutputKind kind) {
    return Each(out, kind, {u"", u"\\cell\n", u"</TD>", u"\t", u"\t", u"\\cell\n"});
}

std::vector<int> MeasureColumns(std::span<const std::u16string_view> samples,
                                const LogicalFont& font, platform::DeviceMetrics& dc) {
    // An edge stays 0 when its sample cannot be measured.
    std::vector<int> edges(samples.size(), 0);
    int64_t previous = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        platform::TextSize extent;
        if (dc.TextExtent(font, samples[i], extent)) {
            const int64_t width =
                extent.width != 0 ? extent.width : 140 * static_cast<int64_t>(samples[i].size());
            // Each edge is the previous edge plus 20 times this width, clamped to int: a width of
            // 24 after an edge of 0 gives 480.
            edges[i] = ClampToInt((i == 0 ? 0 : previous) + 20 * width);
        }
        // An unmeasured sample sets previous to 0, so the next edge starts a new sum: widths 10,
        // unmeasured and 10 give edges 200, 0 and 200.
        previous = edges[i];
    }
    return edges;
}

}  // namespace kv
