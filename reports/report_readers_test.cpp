// A small report written through the output layer in every kind, read back by programs that
// are not ours: pandoc for RTF, tidy and Python's html.parser for HTML.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "reports/output_layer.h"
#include "reports/output_test_fixtures.h"
#include "reports/report_reader_support.h"
#include "reports/text_buffer.h"
#include "util/code_page.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::Flatten;
using test::RunCommand;
using test::Words;

// The title mixes a Windows-1252 letter with a sign outside it, so the RTF kinds must escape both
// to stay 7-bit, as the byte check below requires.
const std::u16string kTitle = u"Donn\u00e9es \u00e9 \u2648";
// The first row holds Cyrillic and characters that are markup in RTF or HTML, so escaping is read
// back through real parsers. Every cell's words appear in kWords in row order.
const std::u16string kCells[2][3] = {
    {u"\u00e9 \u2648", u"\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440",
     u"{ } \\ < > & \""},
    {u"Mercure", u"V\u00e9nus", u"Mars"},
};
// The words of the sample's text, in order.
const std::vector<std::string> kWords = {"Données", "é",  "♈",       "é",     "♈",    "Привет",
                                         "мир",     "{",  "}",       "\\",    "<",    ">",
                                         "&",       "\"", "Mercure", "Vénus", "Mars", "Gras"};

// Title, then a body with a three-column table and a bold word, as the reports write them.
void WriteSample(TextBuffer& b, OutputKind kind) {
    // The same device metrics measure the column edges and serve every style start.
    auto& dc = platform::GetSystemValuesPort();
    const auto fonts = test::Fonts();
    std::u16string piece;
    // Each primitive writes into piece, which is then appended. Append returns true on failure,
    // and a failed ASSERT leaves only the lambda, though the failure is still recorded.
    auto put = [&](bool ok) {
        ASSERT_TRUE(ok);
        ASSERT_FALSE(b.Append(piece));
    };
    auto text = [&](const std::u16string& t) { ASSERT_FALSE(b.Append(EscapeText(kind, t))); };

    // The head gets no style text, so unlike ReportWriter::Head the HTML sample has no style
    // element.
    put(WriteReportHead(piece, kind, u""));
    put(WriteFontTable(piece, fonts, kind));
    put(WriteColourTable(piece, test::kColours, kind));
    // Style 1 uses font 1 and colour 1. Its range begins after the start markup and ends after the
    // end markup, in the same order as ReportWriter::StartStyle and EndStyle.
    put(WriteStyleStart(piece, kind, fonts[1], 1, test::kColours[1], 1, dc));
    b.BeginStyleRange(1);
    text(kTitle);
    put(WriteStyleEnd(piece, kind, fonts[1]));
    b.EndStyleRange(1);

    put(WriteStyleStart(piece, kind, fonts[0], 0, test::kColours[0], 0, dc));
    b.BeginStyleRange(0);
    put(WriteNewLine(piece, kind));
    put(WriteNewLine(piece, kind));
    // The widths are in characters. The templates set the cell edges and are never written, so
    // their texts need not match the cells.
    const int widths[] = {7, 18, 8};
    const std::u16string_view templates[] = {u" Mercure (R) ", u" 23d50'37.22\" Capricornus ",
                                             u" 13d06'13.22\" S "};
    const std::vector<int> edges = MeasureColumns(templates, fonts[0], dc);
    put(WriteTableStart(piece, kind, widths, fonts[0], dc));
    for (const auto& row : kCells) {
        put(WriteRowStart(piece, edges, kind));
        for (int c = 0; c < 3; ++c) {
            put(WriteCellStart(piece, kind));
            text(row[c]);
            // The third cell takes the last-cell end, as ReportWriter::Cell does when its count
            // reaches the column count.
            put(c < 2 ? WriteCellEnd(piece, kind) : WriteLastCellEnd(piece, kind));
        }
        put(WriteRowEnd(piece, kind));
    }
    put(WriteTableEnd(piece, kind));
    put(WriteNewLine(piece, kind));
    put(WriteBoldOn(piece, kind));
    text(u"Gras");
    put(WriteBoldOff(piece, kind));
    put(WriteNewLine(piece, kind));
    put(WriteStyleEnd(piece, kind, fonts[0]));
    b.EndStyleRange(0);
    put(WriteReportTail(piece, kind));
}

// The file a save of this kind writes: the ANSI copy for "rtf" and "rtf for MSWord", the
// UTF-8 copy for the others.
std::string SavedBytes(OutputKind kind) {
    TextBuffer b;
    WriteSample(b, kind);
    // Only these two RTF kinds are saved as the ANSI copy; RtfTab is saved as UTF-8 like the other
    // kinds. EXPECT lets the bytes be returned even when the copy fails.
    if (kind == OutputKind::Rtf || kind == OutputKind::RtfForWord) {
        EXPECT_TRUE(b.MakeAnsiCopy());
        return std::string(b.GetAnsiCopy(), b.GetAnsiLength());
    }
    EXPECT_TRUE(b.MakeUtf8Copy());
    return std::string(b.GetUtf8Copy(), b.GetUtf8Length());
}

// Each test gets its own scratch folder, which is removed with the fixture.
class ReportReaders : public ::testing::Test {
  protected:
    fs::path Save(const std::string& name, const std::string& bytes) {
        return folder_.Save(name, bytes);
    }

    test::ScratchFolder folder_;
};

TEST_F(ReportReaders, PandocReadsEveryRtfKindTheSame) {
    for (OutputKind kind : {OutputKind::Rtf, OutputKind::RtfForWord, OutputKind::RtfTab}) {
        const std::string bytes = SavedBytes(kind);
        // Each RTF kind must be pure 7-bit, with non-ASCII text written only as escapes; the check
        // runs before pandoc is called.
        for (unsigned char c : bytes) ASSERT_LT(c, 0x80) << "kind " << static_cast<int>(kind);
        const fs::path file = Save("sample.rtf", bytes);
        int status = -1;
        // The path is quoted for the shell; the mkdtemp folder under the temp directory is
        // expected to hold no quote.
        const std::string json =
            RunCommand("pandoc -f rtf -t json '" + file.string() + "'", &status);
        ASSERT_EQ(status, 0) << "kind " << static_cast<int>(kind);
        std::string text;
        // The whole block list is flattened, with table cells included, so the words come out row
        // by row in document order.
        Flatten(nlohmann::json::parse(json)["blocks"], text);
        EXPECT_EQ(Words(text), kWords) << "kind " << static_cast<int>(kind) << "\n" << bytes;
    }
}

TEST_F(ReportReaders, HtmlPassesTidyAndReadsBack) {
    const fs::path file = Save("sample.html", SavedBytes(OutputKind::Html));
    int status = -1;
    // tidy exits with 0 when clean, 1 for warnings and 2 for errors; the two checks allow warnings
    // but no errors.
    RunCommand("tidy -q -e '" + file.string() + "' 2>&1", &status);
    EXPECT_GE(status, 0);
    EXPECT_LT(status, 2);

    // The expectation below requires the script to print one word per line, then one "@face=" line
    // per style in order of appearance.
    const std::string out = RunCommand(
        "/usr/bin/python3 '" KV_TESTDATA_DIR "/html_words.py' '" + file.string() + "'", &status);
    ASSERT_EQ(status, 0);
    std::vector<std::string> expected = kWords;
    // The two styles of the sample: the title's face, then the body's.
    expected.push_back("@face=DejaVu Sans");
    expected.push_back("@face=DejaVu Sans Mono");
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, expected);
}

// The Eclipse face holds an accented letter, braces, an ampersand and quotes, so it must be
// escaped as an attribute and still read back as one value.
TEST_F(ReportReaders, HtmlFaceAttributeReadsBackWhole) {
    auto& dc = platform::GetSystemValuesPort();
    const auto fonts = test::Fonts();
    std::u16string head, start, end, tail;
    ASSERT_TRUE(WriteReportHead(head, OutputKind::Html, u""));
    ASSERT_TRUE(WriteStyleStart(start, OutputKind::Html, fonts[2], 2, test::kColours[2], 2, dc));
    ASSERT_TRUE(WriteStyleEnd(end, OutputKind::Html, fonts[2]));
    ASSERT_TRUE(WriteReportTail(tail, OutputKind::Html));
    // The pieces are joined and converted to UTF-8 directly, with no TextBuffer in between.
    const fs::path file = Save("face.html", Utf16ToUtf8(head + start + u"x" + end + tail));
    int status = -1;
    const std::string out = RunCommand(
        "/usr/bin/python3 '" KV_TESTDATA_DIR "/html_words.py' '" + file.string() + "'", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(out, "x\n@face=Caf\u00e9 {A&B} \"x\"\n");
}

TEST_F(ReportReaders, TextKindsEndTheirLinesAsNamed) {
    // DosText must end every line with CR LF and have no lone CR; UnixText must contain no CR at
    // all.
    for (OutputKind kind : {OutputKind::DosText, OutputKind::UnixText}) {
        const std::string bytes = SavedBytes(kind);
        int lineFeeds = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ++lineFeeds;
                if (kind == OutputKind::DosText) {
                    // The i > 0 test keeps the read from going before the first byte.
                    EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << i;
                }
            } else if (bytes[i] == '\r') {
                EXPECT_EQ(kind, OutputKind::DosText);
                EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << i;
            }
        }
        EXPECT_EQ(lineFeeds, 6);  // two, then a row break each, then two
        // The text kinds add no markup words, so splitting the bytes on whitespace must give
        // exactly the sample's words.
        EXPECT_EQ(Words(bytes), kWords);
    }
}

}  // namespace
}  // namespace kv
