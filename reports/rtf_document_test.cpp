// The RTF reader and writer: small texts with a known reading, the chart report of every RTF
// kind compared with pandoc's reading of it, and the writer's output read by both.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "reports/chart_report_test_support.h"
#include "reports/report_reader_support.h"
#include "reports/rtf_document.h"
#include "util/code_page.h"

namespace kv {
namespace {

using report_test::U8;

std::string NoSpace(std::string text) {
    std::erase_if(text, [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    return text;
}

// pandoc's text nodes (Str and Code) of an RTF text, joined, whitespace removed.
std::string PandocText(const std::u16string& rtf) {
    test::ScratchFolder folder;
    const auto file = folder.Save("r.rtf", U8(rtf));
    int status = -1;
    const std::string json = test::RunCommand("pandoc -f rtf -t json '" + file.string() + "'", &status);
    EXPECT_EQ(status, 0);
    std::string text;
    test::Flatten(nlohmann::json::parse(json)["blocks"], text);
    return NoSpace(text);
}

RtfDocument Read(std::u16string_view rtf) {
    RtfDocument document;
    std::u16string error;
    EXPECT_TRUE(ReadRtf(rtf, document, &error)) << U8(error);
    return document;
}

TEST(RtfReader, TextOfEachConstruct) {
    const struct {
        const char16_t* rtf;
        const char16_t* text;
    } kCases[] = {
        {u"{\\rtf1 a\\\\b \\{x\\}}", u"a\\b {x}"},
        {u"{\\rtf1 caf\\'e9 \\'80}", u"caf\u00e9 \u20ac"},
        {u"{\\rtf1 \\u321\\'3fukasz}", u"\u0141ukasz"},
        {u"{\\rtf1 \\u-3913\\'3f.}", u"\uf0b7."},
        // A pair of halves is one character; a lone half is replaced.
        {u"{\\rtf1 \\u-10179\\'3f\\u-8704\\'3f!}", u"\U0001F600!"},
        {u"{\\rtf1 \\u-10179\\'3f!}", u"\ufffd!"},
        {u"{\\rtf1 \\u-8704\\'3f!}", u"\ufffd!"},
        {u"{\\rtf1 \\uc2\\u8364 EUR!}", u"\u20acR!"},
        {u"{\\rtf1 \\uc0\\u8364 E}", u"\u20acE"},
        {u"{\\rtf1 a{\\*\\generator x {y}}b\\foo12 c}", u"abc"},
        {u"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red1\\green2\\blue3;}a\\par b}",
         u"a\nb"},
        {u"{\\rtf1 a\\tab b\r\n\\par\r\n}", u"a\tb\n"},
        {u"{\\rtf1 \\pard\\tx100\\tx50 a\\par \\pard b}", u"a\nb"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(U8(c.rtf));
        EXPECT_EQ(U8(Read(c.rtf).Text()), U8(c.text));
    }
}

TEST(RtfReader, TablesFormatsAndTabStops) {
    const RtfDocument d = Read(
        u"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}\n"
        u"{\\colortbl\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n"
        u"{\\f1\\fs18\\cf1 T\\b B\\b0 n\\i\\ul\\strike x\\par }"
        u"\\pard\\tx720\\tx360 a\\tab b\\par "
        // Cell boundaries set once for two rows (no row definition), then a table whose rows
        // each carry their definition with gap and paddings.
        u"\\cellx100\\cellx200\n\\intbl\nc1\\cell\nc2\\cell\n\\row\n\\intbl\n\\cell\nd\\cell\n\\row\n"
        u"\\pard\n\\trowd\\trgaph144\\trpaddl10\\trpaddr10\\trpaddfl3\\trpaddfr3\n\\cellx300\n"
        u"\\pard\\intbl\\sa0\\sl0\\slmult1\n1\\cell\n2\\cell\n3\\cell\n\\row \\pard\nend}");
    ASSERT_EQ(d.fonts.size(), 2u);
    EXPECT_EQ(d.fonts[1], (RtfFont{u"fmodern", u"Courier New"}));
    ASSERT_EQ(d.colours.size(), 2u);
    EXPECT_EQ(d.colours[1], (RtfColour{0, 0, 255}));
    RtfDocument negative;
    ASSERT_TRUE(ReadRtf(u"{\\rtf1 {\\cf-5 a}}", negative));
    EXPECT_EQ(negative.paragraphs[0].runs[0].format.colour, -1);  // the default colour

    ASSERT_EQ(d.paragraphs.size(), 6u);
    const auto& styled = d.paragraphs[0].runs;
    ASSERT_EQ(styled.size(), 4u);
    EXPECT_EQ(styled[0].format, (RtfCharFormat{1, 18, 1, false, false, false, false}));
    EXPECT_TRUE(styled[1].format.bold);
    EXPECT_EQ(styled[1].text, u"B");
    EXPECT_EQ(styled[3].format, (RtfCharFormat{1, 18, 1, false, true, true, true}));
    EXPECT_EQ(d.FontOf(styled[0].format)->face, u"Courier New");
    EXPECT_EQ(*d.ColourOf(styled[0].format), (RtfColour{0, 0, 255}));

    EXPECT_EQ(d.paragraphs[1].tabStops, (std::vector<int32_t>{360, 720}));
    EXPECT_FALSE(d.paragraphs[1].row);
    // The group's format ended with it.
    EXPECT_EQ(d.paragraphs[1].runs[0].format, RtfCharFormat{});

    EXPECT_EQ(d.paragraphs[2].Text(), u"c1\tc2");
    EXPECT_EQ(d.paragraphs[3].Text(), u"\td");
    EXPECT_EQ(d.paragraphs[3].tabStops, (std::vector<int32_t>{100, 200}));
    ASSERT_TRUE(d.paragraphs[4].row);
    EXPECT_EQ(d.paragraphs[4].Text(), u"1\t2\t3");
    // Three cells under one edge: the two it lacks get theirs an inch apart.
    EXPECT_EQ(*d.paragraphs[4].row, (RtfRowLayout{{300, 1740, 3180}, 144, 10, 10}));
    EXPECT_EQ(d.paragraphs[4].tabStops, (std::vector<int32_t>{300, 1740, 3180}));
    EXPECT_FALSE(d.paragraphs[5].row);
    EXPECT_EQ(d.paragraphs[5].Text(), u"end");
}

TEST(RtfReader, FaultsAreReportedWithWhatWasRead) {
    RtfDocument d;
    std::u16string error;
    EXPECT_FALSE(ReadRtf(u"plain text", d, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReadRtf(u"{\\rtf1 kept\\par {\\b cut", d, &error));
    EXPECT_EQ(d.Text(), u"kept\ncut");
    // What follows the document's group is not read.
    EXPECT_TRUE(ReadRtf(u"{\\rtf1 a}\n", d));
    EXPECT_EQ(d.Text(), u"a");
}

// The writer's output reads back to the same document, is 7-bit and pandoc finds its words.
TEST(RtfWriter, RoundTripsThroughBothReaders) {
    RtfDocument d;
    d.fonts = {{u"fswiss", u"DejaVu Sans"}, {u"fmodern", u"Courier {New}"}};
    d.colours = {RtfColour{10, 20, 30}, std::nullopt};
    RtfParagraph p1;
    p1.runs = {{{0, 20, 0, true, false, false, false}, u"\u0141ukasz {x} a\\b"},
               {{1, 18, -1, false, true, true, true}, u"\tcaf\u00e9 \u2648 \U0001F600"}};
    p1.tabStops = {1000, 2000};
    RtfParagraph row;
    row.runs = {{{0, 18, 0, false, false, false, false}, u"c1\t\tc3"}};
    row.tabStops = {500, 900, 1300};
    row.row = RtfRowLayout{{500, 900, 1300}, 144, 10, 10};
    RtfParagraph p3;
    p3.runs = {{{0, 24, 0, false, false, false, false}, u"fin"}};
    d.paragraphs = {p1, row, p3, RtfParagraph{}};

    const std::u16string rtf = WriteRtf(d);
    for (char16_t c : rtf) ASSERT_LT(c, 0x80);
    const RtfDocument back = Read(rtf);
    EXPECT_EQ(back.fonts, d.fonts);
    EXPECT_EQ(back.colours, d.colours);
    EXPECT_EQ(back.paragraphs, d.paragraphs);
    // pandoc joins no surrogate pairs: it shows each half as a replacement character.
    std::u16string pandocView = d.Text();
    const size_t pair = pandocView.find(u"\U0001F600");
    pandocView.replace(pair, 2, u"\ufffd\ufffd");
    EXPECT_EQ(PandocText(rtf), NoSpace(U8(pandocView)));
}

// Line breaks and other control characters inside a run or a font name survive a save and
// a second reading; RTF drops them where they stand raw.
TEST(RtfWriter, ControlCharactersReadBack) {
    const RtfDocument d = Read(
        u"{\\rtf1{\\fonttbl{\\f0\\fnil Two\\u10\\'3fLines\\u13\\'3f;}}a\\u10\\'3fb\\u13 "
        u"c\\u0\\'3f\\u7\\'3f.}");
    ASSERT_EQ(d.fonts.size(), 1u);
    EXPECT_EQ(d.fonts[0].face, u"Two\nLines\r");
    EXPECT_EQ(d.Text(), std::u16string(u"a\nb\r") + char16_t{0} + u"\a.");
    const std::u16string rtf = WriteRtf(d);
    for (char16_t c : rtf) ASSERT_TRUE(c < 0x80 && (c >= 0x20 || c == u'\n')) << int(c);
    const RtfDocument back = Read(rtf);
    EXPECT_EQ(back.fonts, d.fonts);
    EXPECT_EQ(back.paragraphs, d.paragraphs);
}

// The chart report as the results view shows it: our reading and pandoc's give the same
// characters, for a plain name and one with RTF's own characters and letters beyond Latin-1.
using RtfChartReport = report_test::ChartReport;

TEST_F(RtfChartReport, ReaderGivesPandocsTextForEveryRtfKind) {
    for (const char* name : {"", "\xc5\x81ukasz {x} a\\b"}) {
        if (*name != 0) {
            Person person = chart->GetPerson();
            person.SetLastName(TextString::FromUtf8(name).GetBuffer());
            chart->SetPerson(person);
        }
        for (OutputKind kind : {OutputKind::Rtf, OutputKind::RtfForWord, OutputKind::RtfTab}) {
            SCOPED_TRACE(static_cast<int>(kind));
            const std::u16string rtf = Write(kind);
            const RtfDocument d = Read(rtf);
            const std::string ours = NoSpace(U8(d.Text()));
            EXPECT_EQ(ours, PandocText(rtf));
            if (*name != 0) {
                EXPECT_NE(ours.find(NoSpace(name)), std::string::npos);
            }
            // Table rows carry their cells' edges as tab stops.
            const bool hasRows = std::any_of(d.paragraphs.begin(), d.paragraphs.end(),
                                             [](const RtfParagraph& p) { return p.row.has_value(); });
            EXPECT_EQ(hasRows, kind != OutputKind::Rtf);
            EXPECT_TRUE(std::any_of(d.paragraphs.begin(), d.paragraphs.end(),
                                    [](const RtfParagraph& p) { return p.tabStops.size() >= 2; }));
            EXPECT_EQ(d.fonts.size(), 3u);
            EXPECT_EQ(d.colours.size(), 3u);
        }
    }
}

}  // namespace
}  // namespace kv
