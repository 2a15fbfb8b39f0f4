/*
 * Tests of DrawChartInfoBlock on a WheelTest fixture, whose charts come from AddChart. A
 * RecordingCanvas keeps each drawn text rather than pixels. Texts runs the block twice, measuring
 * and then drawing. It checks that measuring records no text and that both passes give the same
 * height. It returns the drawn lines in UTF-8 to compare with the expected French texts. The tests
 * cover the header for each zodiac value, blank first names and missing local dates, differences
 * between two charts, cancelled transits and where the block stands beside a wheel.
 */
#include "drawing/chart_info_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/transit_cancellation.h"
#include "drawing/wheel_test_support.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

class InfoBlock : public test::WheelTest {
  protected:
    // The chart at that index in the fixture's list, computed with the fixture's current options.
    WheelChartData Data(int index) {
        return WheelChartData::From(charts.ChartAt(index), Options());
    }

    // The lines the block draws in a wide rectangle.
    Lines Texts(const WheelChartData& internal, const WheelChartData* external, bool present,
                uint8_t zodiac = 1) {
        wxImage image = test::BlankImage(1000, 1000);
        test::RecordingCanvas canvas(image);
        const RectD rect{0, 0, 1000, 1000};
        const RectD measured =
            DrawChartInfoBlock(canvas, rect, Options().fonts, static_cast<Zodiac>(zodiac), internal,
                               present ? external : nullptr, false);
        // The measuring pass must not draw: the recording canvas holds no text yet.
        EXPECT_TRUE(canvas.texts.empty());
        const RectD drawn =
            DrawChartInfoBlock(canvas, rect, Options().fonts, static_cast<Zodiac>(zodiac), internal,
                               present ? external : nullptr, true);
        EXPECT_EQ(measured.height, drawn.height);
        Lines lines;
        for (const auto& t : canvas.texts) lines.push_back(TextString(t.text.c_str()).ToUtf8());
        return lines;
    }
    static bool Has(const Lines& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(InfoBlock, OneChartShowsTheHeaderAndItsPerson) {
    const WheelChartData chart = Data(AddChart());
    const Lines person = {
        "Élise Durand  (Interne)",           "Paris  France",
        "Date heure de naissance locale: ",  "Samedi 1 Janvier 2000 13h0' 0.00\" GD",
        "Date heure de naissance TU: ",      "Samedi 1 Janvier 2000 12h0' 0.00\" GD",
        "An zéro:-134-02-03 12:00:00.00 JD", "Domification:  PLACIDUS"};
    auto with = [&](const char* header) {
        Lines lines{header};
        lines.insert(lines.end(), person.begin(), person.end());
        return lines;
    };
    EXPECT_EQ(Texts(chart, nullptr, false, 1), with("Astrologie tropicale"));
    EXPECT_EQ(Texts(chart, nullptr, false, 0), with("Astrologie sidérale"));
    // Zodiac value 2 gives no header, so the person's lines come first.
    EXPECT_EQ(Texts(chart, nullptr, false, 2), person);
    // An external chart without the present flag is not shown.
    EXPECT_EQ(Texts(chart, &chart, false, 1), with("Astrologie tropicale"));

    // A blank first name goes with its blank; a missing local date with its two lines.
    WheelChartData other = chart;
    other.person.SetFirstName(u"   ");
    other.dateLocal.SetUndefined();
    const Lines lines = Texts(other, nullptr, false, 1);
    // Header plus eight person lines, less the two local-date lines, gives 7.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "Durand  (Interne)");
    // Index 2 is "Paris  France". With the local date gone, the UT label follows it at index 3.
    EXPECT_EQ(lines[3], "Date heure de naissance TU: ");
}

TEST_F(InfoBlock, ChartComparedWithItselfShowsNoDifferenceAndTheBirthDate) {
    const WheelChartData chart = Data(AddChart());
    // A chart compared with itself gives a difference of 0 days. Its progressed date is then the
    // birth date itself.
    const Lines lines = Texts(chart, &chart, true);
    EXPECT_TRUE(Has(lines, "Élise Durand  (Externe)"));
    const std::string date = "(" + chart.dateUt.ToShortText().ToUtf8() + ")";
    const Lines expected = {"Différence en jours=0.0000", date,
                            "Différence en jours sidéraux=0.0000", date};
    const auto at = std::find(lines.begin(), lines.end(), expected[0]);
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(Lines(at, at + 4), expected);
}

TEST_F(InfoBlock, DifferentPersonsShowTheAgeDifferenceInYearsAndNoDate) {
    const WheelChartData internal = Data(AddChart());
    const WheelChartData external =
        Data(AddChart(u"Martin", u"Paul", DateTime(2010, 1, 1, 12, 0, 0.0)));
    const Lines lines = Texts(internal, &external, true);
    EXPECT_TRUE(Has(lines, "Paul Martin  (Externe)"));
    // 3653 days are 10.0016 years of 365.2425 days and 3643.0257 sidereal days.
    EXPECT_TRUE(Has(lines, "Différence en jours=3653.0000 (10.00 ans)"));
    EXPECT_TRUE(Has(lines, "Différence en jours sidéraux=3643.0257"));
    // A different person gets no progressed date, so no line may start with a parenthesis.
    for (const std::string& line : lines) EXPECT_NE(line.front(), '(') << line;
}

TEST_F(InfoBlock, CancelledTransitsCloseTheBlock) {
    static const char* const kNames[] = {"Soleil", "Lune",    "Mercure", "Vénus",
                                         "Mars",   "Jupiter", "Saturne"};
    const WheelChartData internal = Data(AddChart());
    // A transit month with at least one cancellation.
    std::unique_ptr<BodyPairList> pairs;
    WheelChartData external;
    // Tries the 15th of each month of 2001 until a month gives a non-empty list, at most twelve
    // tries.
    for (int month = 1; month <= 12 && (!pairs || pairs->GetCount() == 0); ++month) {
        external = Data(AddChart(u"Martin", u"Paul", DateTime(2001, month, 15, 12, 0, 0.0)));
        // The tropical lists match zodiac 1, the value Texts uses when none is given.
        ASSERT_TRUE(FindTransitCancellations(internal.tropical, external.tropical, pairs));
    }
    ASSERT_GT(pairs->GetCount(), 0);
    const Lines lines = Texts(internal, &external, true);
    ASSERT_GE(lines.size(), static_cast<size_t>(pairs->GetCount()));
    // The cancellation lines must be the last ones, in the list's order.
    const size_t first = lines.size() - pairs->GetCount();
    // The line just before them is the sidereal difference. The empty lines of "\n\n" are not
    // among the recorded lines.
    EXPECT_EQ(lines[first - 1].rfind("Différence en jours sidéraux=", 0), 0u);
    for (int i = 0; i < pairs->GetCount(); ++i) {
        uint16_t pair = 0;
        ASSERT_TRUE(pairs->GetAt(i, &pair));
        // The low byte names the transiting body and the high byte the one that cancels it,
        // indexed into kNames.
        EXPECT_EQ(lines[first + i], std::string("Transit de ") + kNames[pair & 0xFF] +
                                        " est annulé par " + kNames[pair >> 8]);
    }
}

// The block goes beside a wide wheel and above a tall one, clear of the wheel's circle.
TEST_F(InfoBlock, StandsBesideAWideWheelAndAboveATallOne) {
    const int chart = AddChart();
    // Tropical zodiac, so the header line is drawn.
    Options().astrology.zodiac = 1;
    // The block's are then the only texts: no symbol-font signs, no house numerals.
    Options().display.signGlyphFont = 0;
    Options().display.shownHouses[DisplaySettings::kInternal] = 0;
    for (bool wide : {true, false}) {
        const int width = wide ? 1200 : 600, height = wide ? 600 : 1200;
        SCOPED_TRACE(wide ? "wide" : "tall");
        wxImage image = test::BlankImage(width, height);
        WheelPlacement p;
        std::vector<test::RecordingCanvas::Text> texts;
        {
            test::RecordingCanvas canvas(image);
            p = PlaceWheel(canvas, RectD{0, 0, double(width), double(height)},
                           WheelSettings::Of(Options()), Data(chart), nullptr);
            Draw(canvas, width, height, chart, -1, nullptr);
            texts = canvas.texts;
        }
        ASSERT_GT(texts.size(), 5u);
        for (const auto& t : texts) {
            // For a wide wheel every text starts right of the circle. For a tall one, y plus 12 is
            // taken as the text's bottom and must lie above the circle's top.
            if (wide)
                EXPECT_GT(t.x, p.cx + p.radius);
            else
                EXPECT_LT(t.y + 12.0, p.cy - p.radius);
        }
    }
}

}  // namespace
}  // namespace kv
