/*
 * Checks the output primitives against pieces worked out by hand. It runs every primitive in every
 * kind on the default device, with kind 6 rejected, then checks family words, the character cell
 * behind table starts, and column edges on ScriptedMetrics devices whose extents each test sets.
 * It also checks EscapeText and StyleElementFace for each kind. Finally it checks that
 * ReplaceRtfFontTable and ReplaceRtfColourTable swap exactly one whole table group in a TextBuffer
 * and otherwise leave the text untouched.
 */
#include "reports/output_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "reports/output_test_fixtures.h"
#include "reports/text_buffer.h"
#include "util/code_page.h"

namespace kv {
namespace {

using platform::LogicalFont;
using platform::TextSize;
using test::Fonts;
using test::kColours;

std::string Narrow(const std::u16string& s) {
    // Both sides of each comparison go through the same conversion, so equal UTF-16 pieces compare
    // equal as UTF-8.
    return Utf16ToUtf8(s);
}

// A device whose extents the test sets text by text; an unknown text cannot be measured.
class ScriptedMetrics final : public platform::DeviceMetrics {
  public:
    // The defaults match the default device's 96 pixels per inch. A test changes ppiX to alter the
    // twips per character.
    int ppiX = 96, ppiY = 96;
    std::map<std::u16string, TextSize> extents;
    int PixelsPerInchX() override { return ppiX; }
    int PixelsPerInchY() override { return ppiY; }
    // The font is ignored, and the text must match a key exactly. The false return lets a test
    // reach the paths for text that cannot be measured.
    bool TextExtent(const LogicalFont&, std::u16string_view text, TextSize& extent) override {
        auto it = extents.find(std::u16string(text));
        if (it == extents.end()) return false;
        extent = it->second;
        return true;
    }
};

using Primitive = std::function<bool(std::u16string&, OutputKind)>;

// The expected piece of kinds 0 to 5 (kind 6 must give false and nothing).
struct Row {
    // Printed with each failure, to tell the rows apart.
    const char* name;
    Primitive write;
    // Indexed by the kind's value, 0 to 5.
    const char16_t* expected[6];
};

// Values worked by hand on the default device: 96 pixels per inch, a character of a font of
// height h measuring h/2 by h; so "W" in a 12-pixel font is 12 twips-factor wide:
// 12 x 1440 / 96 = 180 twips per character.
TEST(OutputPrimitives, EveryPrimitiveInEveryKind) {
    auto& dc = platform::GetSystemValuesPort();
    const auto fonts = Fonts();
    // Running sums of 7, 25 and 33 characters, which give edges of 1260, 4500 and 5940 at 180
    // twips each.
    const int widths[] = {7, 18, 8};
    // Twips passed through as they are. Only "rtf tab" writes them, so only its row start shows
    // \cellx480\cellx720.
    const int edges[] = {480, 720};
    const char16_t* rtfHead = u"{\\rtf1\\ansi\\deff0\\deflang1024\n";
    // The "rtf tab" table start is empty because it defines its cells per row, and plain "rtf" has
    // one tab stop fewer than "rtf for MSWord" has \cellx entries.
    const Row rows[] = {
        {"head",
         [](auto& o, auto k) { return WriteReportHead(o, k, u""); },
         {rtfHead, rtfHead, u"<HTML><HEAD><meta charset = \"UTF-8\"></HEAD><BODY>", u"", u"",
          rtfHead}},
        {"head with extra",
         [](auto& o, auto k) { return WriteReportHead(o, k, u"<style>td {}</style>"); },
         {rtfHead, rtfHead,
          u"<HTML><HEAD><style>td {}</style><meta charset = \"UTF-8\"></HEAD><BODY>", u"", u"",
          rtfHead}},
        {"tail",
         [](auto& o, auto k) { return WriteReportTail(o, k); },
         {u"\\par }\n", u"\\par }\n", u"\n</BODY></HTML>\n", u"", u"", u"\\par }\n"}},
        {"colour table",
         [](auto& o, auto k) { return WriteColourTable(o, kColours, k); },
         {u"{\\colortbl\\red128\\green0\\blue128;\\red255\\green0\\blue0;\\red86\\green52\\blue18;}"
          u"\n",
          u"{\\colortbl\\red128\\green0\\blue128;\\red255\\green0\\blue0;\\red86\\green52\\blue18;}"
          u"\n",
          u"", u"", u"",
          u"{\\colortbl\\red128\\green0\\blue128;\\red255\\green0\\blue0;\\red86\\green52\\blue18;}"
          u"\n"}},
        {"font table",
         [&](auto& o, auto k) { return WriteFontTable(o, fonts, k); },
         {u"{\\fonttbl{\\f0\\fmodern DejaVu Sans Mono;}{\\f1\\fswiss DejaVu Sans;}{\\f2\\fnil "
          u"Caf\\'e9 \\{A&B\\} \"x\";}}\n",
          u"{\\fonttbl{\\f0\\fmodern DejaVu Sans Mono;}{\\f1\\fswiss DejaVu Sans;}{\\f2\\fnil "
          u"Caf\\'e9 \\{A&B\\} \"x\";}}\n",
          u"", u"", u"",
          u"{\\fonttbl{\\f0\\fmodern DejaVu Sans Mono;}{\\f1\\fswiss DejaVu Sans;}{\\f2\\fnil "
          u"Caf\\'e9 \\{A&B\\} \"x\";}}\n"}},
        // A 16-pixel bold italic underlined struck-out font is 12 points: \fs24.
        {"title style start",
         [&](auto& o, auto k) { return WriteStyleStart(o, k, fonts[1], 1, kColours[0], 1, dc); },
         {u"{\\f1\\fs24\\cf1\\b\\i\\ul\\strike\n", u"{\\f1\\fs24\\cf1\\b\\i\\ul\\strike\n",
          u"<SPAN STYLE=\"Font-Size: 12pt\"><FONT  FACE=\"DejaVu Sans\" COLOR = "
          u"\"#800080\">\n<B><I><U><S>",
          u"", u"", u"{\\f1\\fs24\\cf1\\b\\i\\ul\\strike\n"}},
        // 9 points at 96 pixels per inch is a height of -12: \fs18 and "9pt".
        {"body style start",
         [&](auto& o, auto k) { return WriteStyleStart(o, k, fonts[0], 0, kColours[2], 2, dc); },
         {u"{\\f0\\fs18\\cf2\n", u"{\\f0\\fs18\\cf2\n",
          u"<SPAN STYLE=\"Font-Size: 9pt\"><FONT  FACE=\"DejaVu Sans Mono\" COLOR = \"#563412\">\n",
          u"", u"", u"{\\f0\\fs18\\cf2\n"}},
        {"escaped face style start",
         [&](auto& o, auto k) { return WriteStyleStart(o, k, fonts[2], 2, kColours[1], 0, dc); },
         {u"{\\f2\\fs18\\cf0\n", u"{\\f2\\fs18\\cf0\n",
          u"<SPAN STYLE=\"Font-Size: 9pt\"><FONT  FACE=\"Caf\u00e9 {A&amp;B} &quot;x&quot;\" COLOR "
          u"= \"#ff0000\">\n",
          u"", u"", u"{\\f2\\fs18\\cf0\n"}},
        {"title style end",
         [&](auto& o, auto k) { return WriteStyleEnd(o, k, fonts[1]); },
         {u"}\n", u"}\n", u"</S></U></I></B></FONT></SPAN>\n", u"", u"", u"}\n"}},
        {"body style end",
         [&](auto& o, auto k) { return WriteStyleEnd(o, k, fonts[0]); },
         {u"}\n", u"}\n", u"</FONT></SPAN>\n", u"", u"", u"}\n"}},
        {"new line",
         [](auto& o, auto k) { return WriteNewLine(o, k); },
         {u"\\par ", u"\\par ", u"<BR>\n", u"\r\n", u"\n", u"\\par "}},
        {"bold on",
         [](auto& o, auto k) { return WriteBoldOn(o, k); },
         {u"\\b ", u"\\b ", u"<B>", u"", u"", u"\\b "}},
        {"bold off",
         [](auto& o, auto k) { return WriteBoldOff(o, k); },
         {u"\\b0 ", u"\\b0 ", u"</B>", u"", u"", u"\\b0 "}},
        // Edges at 7, 25 and 33 characters of 180 twips.
        {"table start",
         [&](auto& o, auto k) { return WriteTableStart(o, k, widths, fonts[0], dc); },
         {u"\n\\pard\\tx1260\\tx4500", u"\n\\par \\cellx1260\\cellx4500\\cellx5940",
          u"<P><TABLE BORDER = 1>\n", u"", u"", u""}},
        {"table end",
         [](auto& o, auto k) { return WriteTableEnd(o, k); },
         {u"\n", u"\\pard\n", u"</TABLE></P>\n", u"", u"", u"\\pard\n"}},
        {"row start",
         [&](auto& o, auto k) { return WriteRowStart(o, edges, k); },
         {u"\n\\par ", u"\n\\intbl\n", u"<TR>\n", u"\r\n", u"\n",
          u"\\trowd\\trgaph144\\trpaddl10\\trpaddr10\\trpaddfl3\\trpaddfr3\n\\cellx480\\cellx720\n"
          u"\\pard\\intbl\\sa0\\sl0\\slmult1\n"}},
        {"row end",
         [](auto& o, auto k) { return WriteRowEnd(o, k); },
         {u"", u"\\row\n", u"</TR>", u"", u"", u"\\row "}},
        {"cell start",
         [](auto& o, auto k) { return WriteCellStart(o, k); },
         {u"", u"", u"<TD>", u"", u"", u""}},
        {"cell end",
         [](auto& o, auto k) { return WriteCellEnd(o, k); },
         {u"\\tab ", u"\\cell\n", u"</TD>", u"\t", u"\t", u"\\cell\n"}},
        {"last cell end",
         [](auto& o, auto k) { return WriteLastCellEnd(o, k); },
         {u"", u"\\cell\n", u"</TD>", u"\t", u"\t", u"\\cell\n"}},
    };
    for (const Row& row : rows) {
        for (int kind = 0; kind <= 6; ++kind) {
            // Starting each piece non-empty shows that every primitive clears it, both when it
            // writes and when it rejects the kind.
            std::u16string out = u"left over";
            const bool ok = row.write(out, static_cast<OutputKind>(kind));
            // Kind 6 is the first value past the enum; it must give false and an empty piece.
            if (kind == 6) {
                EXPECT_FALSE(ok) << row.name;
                EXPECT_TRUE(out.empty()) << row.name;
            } else {
                EXPECT_TRUE(ok) << row.name << " kind " << kind;
                EXPECT_EQ(Narrow(out), Narrow(row.expected[kind])) << row.name << " kind " << kind;
            }
        }
    }
}

TEST(OutputPrimitives, FontTableFamilyWords) {
    const struct {
        uint8_t bits;
        const char16_t* word;
    } cases[] = {{0x00, u"fnil"},    {0x10, u"froman"}, {0x20, u"fswiss"}, {0x31, u"fmodern"},
                 {0x40, u"fscript"}, {0x52, u"fdecor"}, {0x60, u"fnil"},   {0x01, u"fnil"}};
    // 0x31 and 0x52 carry pitch bits in the low nibble that must not change the word. 0x60 and
    // 0x01 have no family word and fall back to fnil.
    for (const auto& c : cases) {
        // A fresh copy for each case, so only fonts[0] differs, and its entry always starts the
        // table.
        auto fonts = Fonts();
        fonts[0].pitchAndFamily = c.bits;
        std::u16string out;
        ASSERT_TRUE(WriteFontTable(out, fonts, OutputKind::Rtf));
        EXPECT_TRUE(
            out.starts_with(u"{\\fonttbl{\\f0\\" + std::u16string(c.word) + u" DejaVu Sans Mono;}"))
            << Narrow(out);
    }
}

TEST(OutputPrimitives, TableStartMeasuresTheCharacterCell) {
    const auto fonts = Fonts();
    const int widths[] = {7, 18, 8};
    std::u16string out;

    ScriptedMetrics wide;  // "W" measures 20 x 15 at 120 pixels per inch: 20 x 1440 / 120 = 240
    wide.ppiX = 120;
    wide.extents[u"W"] = {20, 15};
    ASSERT_TRUE(WriteTableStart(out, OutputKind::Rtf, widths, fonts[0], wide));
    // Tab stops fall at 7 x 240 = 1680 and 25 x 240 = 6000, and the third column gets none in
    // plain "rtf".
    EXPECT_EQ(Narrow(out), "\n\\pard\\tx1680\\tx6000");

    ScriptedMetrics
        blind;  // nothing measures: the cell is the font height, 12 x 1440 / 100 = 172.8
    blind.ppiX = 100;
    ASSERT_TRUE(WriteTableStart(out, OutputKind::RtfForWord, widths, fonts[0], blind));
    // 7 and 33 characters give 1209.6 and 5702.4, which truncate to 1209 and 5702; 25 characters
    // give 4320.
    EXPECT_EQ(Narrow(out), "\n\\par \\cellx1209\\cellx4320\\cellx5702");

    auto& dc = platform::GetSystemValuesPort();
    const int one[] = {7};
    // A single column in plain "rtf" needs no tab stop, and an empty list gives no edge in either
    // kind.
    ASSERT_TRUE(WriteTableStart(out, OutputKind::Rtf, one, fonts[0], dc));
    EXPECT_EQ(Narrow(out), "\n\\pard");
    ASSERT_TRUE(WriteTableStart(out, OutputKind::Rtf, {}, fonts[0], dc));
    EXPECT_EQ(Narrow(out), "\n\\pard");
    ASSERT_TRUE(WriteTableStart(out, OutputKind::RtfForWord, {}, fonts[0], dc));
    EXPECT_EQ(Narrow(out), "\n\\par ");
}

TEST(OutputPrimitives, MeasureColumns) {
    const auto fonts = Fonts();
    // The default device: 6 pixels a character of the 12-pixel font, 20 twips a pixel.
    const std::u16string_view samples[] = {u"abcd", u"", u"ab"};
    // "abcd" is 24 pixels, times 20 gives 480. The empty sample is 0 wide with 0 characters, so it
    // adds nothing. "ab" adds 12 x 20 = 240, giving 720.
    EXPECT_EQ(MeasureColumns(samples, fonts[0], platform::GetSystemValuesPort()),
              (std::vector<int>{480, 480, 720}));

    ScriptedMetrics zero;  // a zero width counts 140 a character
    zero.extents[u"abc"] = {0, 12};
    zero.extents[u"de"] = {0, 12};
    const std::u16string_view zeroSamples[] = {u"abc", u"de"};
    // 3 x 140 x 20 = 8400, then 2 x 140 x 20 = 5600 more gives 14000.
    EXPECT_EQ(MeasureColumns(zeroSamples, fonts[0], zero), (std::vector<int>{8400, 14000}));

    ScriptedMetrics partial;  // a sample that cannot be measured leaves its edge 0
    partial.extents[u"a"] = {10, 12};
    partial.extents[u"c"] = {10, 12};
    const std::u16string_view partialSamples[] = {u"a", u"b", u"c"};
    // "b" gives 0 and resets the running sum, so "c" gives 200 again rather than 400.
    EXPECT_EQ(MeasureColumns(partialSamples, fonts[0], partial), (std::vector<int>{200, 0, 200}));
    // No samples give an empty vector, with no device call.
    EXPECT_TRUE(MeasureColumns({}, fonts[0], partial).empty());
}

TEST(OutputText, EscapesTextForItsKind) {
    const struct {
        OutputKind kind;
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {OutputKind::Rtf, u"a\\b{c}", u"a\\\\b\\{c\\}"},
        {OutputKind::RtfTab, u"\u00e9\u20ac\u00ff", u"\\'e9\\'80\\'ff"},
        {OutputKind::RtfForWord, u"\u2648 \u042f", u"\\u9800\\'3f \\u1071\\'3f"},
        {OutputKind::Rtf, u"\U0001F600", u"\\u-10179\\'3f\\u-8704\\'3f"},  // each half of the pair
        {OutputKind::Rtf, u"\u0081\ufffd", u"\\u129\\'3f\\u-3\\'3f"},  // no Windows-1252 character
        {OutputKind::Html, u"<script>&\"x\" \u00e9", u"&lt;script&gt;&amp;&quot;x&quot; \u00e9"},
        {OutputKind::DosText, u"<{\\}>&\u00e9", u"<{\\}>&\u00e9"},
        {OutputKind::UnixText, u"<{\\}>&\u00e9", u"<{\\}>&\u00e9"},
        {static_cast<OutputKind>(6), u"<{", u"<{"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Narrow(EscapeText(c.kind, c.text)), Narrow(c.expected)) << Narrow(c.text);
    }
    // Only the characters <>{};" are dropped; letters between them and the spaces stay.
    EXPECT_EQ(Narrow(StyleElementFace(u"Ari<a>l {x}; \"y\"")), "Arial x y");
}

// An RTF text whose font table holds nested groups and an escaped brace, followed by a
// colour table and a body that mentions both tables as escaped text.
const std::u16string kHead = u"{\\rtf1\\ansi\\deff0\\deflang1024\n";
// The nested \panose group and the escaped \} inside the face mean the whole group can only be
// found by counting unescaped braces at every depth.
const std::u16string kOldFonts = u"{\\fonttbl{\\f0\\fnil{\\*\\panose 02}Old\\}Face;}{\\f1 B;}}";
const std::u16string kOldColours = u"{\\colortbl\\red1\\green2\\blue3;}";
// The body names both tables as escaped text, which must come through unchanged.
const std::u16string kBody = u"\nbody \\{\\fonttbl\\} end}";

TEST(RtfTables, ReplaceTheWholeTableAndNothingElse) {
    const auto fonts = Fonts();
    std::u16string fontTable, colourTable;
    // The expected replacements are exactly the pieces the primitives write, trailing newline
    // included.
    ASSERT_TRUE(WriteFontTable(fontTable, fonts, OutputKind::Rtf));
    ASSERT_TRUE(WriteColourTable(colourTable, kColours, OutputKind::Rtf));

    TextBuffer b;
    // Append must return false here before any replacement is tried.
    ASSERT_FALSE(b.Append(kHead + kOldFonts + u"\n" + kOldColours + kBody));
    ASSERT_TRUE(ReplaceRtfFontTable(fonts, &b));
    // Only the font group is swapped. The new piece's own newline sits before the original one,
    // and the colour table and body are unchanged.
    EXPECT_EQ(Narrow(std::u16string(b.View())),
              Narrow(kHead + fontTable + u"\n" + kOldColours + kBody));
    // The read position is expected at the head's length plus the old font table's length.
    EXPECT_EQ(b.GetReadPosition(), static_cast<int>(kHead.size() + kOldFonts.size()));
    ASSERT_TRUE(ReplaceRtfColourTable(kColours, &b));
    EXPECT_EQ(Narrow(std::u16string(b.View())),
              Narrow(kHead + fontTable + u"\n" + colourTable + kBody));
    // The buffer's length must keep up with the text through two replacements of different sizes.
    EXPECT_EQ(b.GetLength(), static_cast<int>(b.View().size()));
}

TEST(RtfTables, LeaveTheTextAloneWhenNoWholeTableIsFound) {
    const auto fonts = Fonts();
    const std::u16string texts[] = {
        kHead + u"no tables}",
        kHead + u"{\\fonttbl{\\f0 A;}",         // the group never closes
        kHead + u"{\\fonttbl{\\f0 A;}\\}",      // an escaped brace closes nothing
        kHead + u"{\\colortbl\\red1",           // nor does this one
        u"{\\fonttbl{\\f0 A;}} {\\colortbl;}",  // plain text, not RTF
        u"{}",
    };
    // None of these texts holds a whole table inside RTF, so both calls must return false and
    // leave the text exactly as it was.
    for (const auto& text : texts) {
        TextBuffer b;
        ASSERT_FALSE(b.Append(text));
        EXPECT_FALSE(ReplaceRtfFontTable(fonts, &b)) << Narrow(text);
        EXPECT_FALSE(ReplaceRtfColourTable(kColours, &b)) << Narrow(text);
        EXPECT_EQ(b.View(), text);
    }
    // A null buffer gives false for both tables.
    EXPECT_FALSE(ReplaceRtfFontTable(fonts, nullptr));
    EXPECT_FALSE(ReplaceRtfColourTable(kColours, nullptr));
}

}  // namespace
}  // namespace kv
