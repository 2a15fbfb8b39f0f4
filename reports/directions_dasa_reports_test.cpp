/*
 * Tests both period reports. For the directions report, they check the exact text and style
 * ranges, lists dated in year zero or empty, missing inputs, and a buffer that may not grow. For
 * the dasa report, they read its RTF back through pandoc's JSON. The fixture owns a two-aspect
 * list, an options record and a buffer. The builder helpers fill plain direction and period
 * records. RefusedGrowth switches the buffer growth hook on for one scope.
 */
#include "reports/directions_dasa_reports.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_test_inputs.h"
#include "reports/report_reader_support.h"
#include "reports/text_buffer.h"
#include "util/code_page.h"

namespace kv {
namespace {

std::string U8(std::u16string_view text) {
    return Utf16ToUtf8(std::u16string(text));
}

// The bodies are narrowed to uint8_t and the flag is stored as 1 or 0, the form the report reads
// from d->converse.
PrimaryDirection Direction(int significator, int promissor, int aspect, bool converse, double arc,
                           const DateTime& date) {
    PrimaryDirection d;
    d.significator = static_cast<uint8_t>(significator);
    d.promissor = static_cast<uint8_t>(promissor);
    d.aspect = aspect;
    d.converse = converse ? 1 : 0;
    d.arc = arc;
    d.date = date;
    return d;
}

// The three lords fill levels 0 to 2, the levels the report prints as Dasa, Bhukti and Antara.
DasaPeriod Period(const DateTime& start, const DateTime& end, uint8_t a, uint8_t b, uint8_t c) {
    DasaPeriod p;
    p.start = start;
    p.end = end;
    p.lords[0] = a;
    p.lords[1] = b;
    p.lords[2] = c;
    return p;
}

// Sets the test hook for the lifetime of the guard.
struct RefusedGrowth {
    // Because the hook is reset in the destructor, a failing ASSERT that leaves the test early
    // does not leave later tests with buffers that cannot grow.
    RefusedGrowth() { RefuseTextBufferGrowthForTesting(true); }
    ~RefusedGrowth() { RefuseTextBufferGrowthForTesting(false); }
};

class PeriodReports : public ::testing::Test {
  protected:
    PeriodReports() {
        // These give aspect indexes 0 and 1; any other index prints an empty aspect field.
        for (const char16_t* name : {u"Trigone", u"Carr\u00e9"}) {
            AspectDef aspect;
            aspect.SetName(name);
            aspects.Append(aspect);
        }
    }

    // The returned copy stays valid after the next call rewrites the fixture's buffer.
    std::u16string Directions(const char16_t* title, const PrimaryDirectionList& list) {
        EXPECT_TRUE(CreateDirectionsReport(title, &aspects, &list, &options, &buffer,
                                           platform::GetSystemValuesPort()));
        return std::u16string(buffer.View());
    }

    testing::ChartTestSettings settings;  // before the options record
    std::unique_ptr<OptionsRecord> options = std::make_unique<OptionsRecord>();
    AspectList aspects;
    TextBuffer buffer;
};

// Three directions over two years: a converse one, one whose aspect the list lacks, and one
// whose arc prints differently in single and double precision (33.335).
TEST_F(PeriodReports, DirectionsAreListedUnderTheirYearsInFilledFields) {
    PrimaryDirectionList list;
    // The aspect index 7 of the second direction is beyond the list's two aspects. The arc 1.335
    // is expected to print as "1.34".
    list.Append(Direction(kSun, kMoon, 0, true, 1.335, DateTime(1990, 5, 3, 12, 0, 0.0)));
    list.Append(Direction(kMars, kJupiter, 7, false, 12.5, DateTime(1990, 11, 20, 6, 0, 0.0)));
    list.Append(Direction(kVenus, kSaturn, 1, false, 33.335, DateTime(1991, 2, 1, 0, 0, 0.0)));

    const std::u16string title = u"Directions {Durand}";
    const std::u16string text = Directions(title.c_str(), list);
    // The expected text is the title, the two breaks that open the body, then a year header after
    // each double break. Every field ends with a tab, the last one included.
    const std::u16string expected =
        title +
        u"\r\n\r\n"
        u"\r\n\r\n1990:"
        u"\r\nSoleil      \tTrigone             \tLune (c)       \t  1.34\t 1990-05-03\t"
        u"\r\nMars        \t                    \tJupiter        \t 12.50\t 1990-11-20\t"
        u"\r\n\r\n1991:"
        u"\r\nV\u00e9nus       \tCarr\u00e9               \tSaturne        \t 33.33\t "
        u"1991-02-01\t"
        u"\r\n\r\nNombre de directions trouv\u00e9es: 3";
    EXPECT_EQ(U8(text), U8(expected));

    const StyleRangeList* ranges = buffer.GetStyleRanges();
    ASSERT_NE(ranges, nullptr);
    ASSERT_EQ(ranges->GetCount(), 2);
    const int titleEnd = static_cast<int>(title.size());
    const int end = buffer.GetCurrentPosition();
    // Two ranges are expected: style 1 over the title from 0 to its length, then style 0 from
    // there to the end of the text.
    EXPECT_EQ(
        (std::vector<int>{ranges->GetAt(0)->start, ranges->GetAt(0)->end, ranges->GetAt(0)->style,
                          ranges->GetAt(1)->start, ranges->GetAt(1)->end, ranges->GetAt(1)->style}),
        (std::vector<int>{0, titleEnd, 1, titleEnd, end, 0}));
}

TEST_F(PeriodReports, DirectionsOfYearZeroOrNoneAtAll) {
    PrimaryDirectionList yearZero, none;
    yearZero.Append(Direction(kMoon, kSun, 1, false, 0.5, DateTime(0, 3, 1, 12, 0, 0.0)));
    // There is no "0:" header, because year 0 equals the report's starting year.
    EXPECT_EQ(U8(Directions(nullptr, yearZero)),
              U8(u"\r\n\r\n\r\nLune        \tCarr\u00e9               \tSoleil         \t  0.50\t "
                 u"0000-03-01\t\r\n\r\nNombre de directions trouv\u00e9es: 1"));
    // An empty title writes the same as no title. An empty list still writes the body's breaks and
    // a count of 0.
    EXPECT_EQ(U8(Directions(u"", none)),
              U8(u"\r\n\r\n\r\n\r\nNombre de directions trouv\u00e9es: 0"));
}

TEST_F(PeriodReports, MissingInputsGiveFalseAndAnEmptyBuffer) {
    PrimaryDirectionList directions;
    DasaPeriodList periods, noPeriod;
    periods.Append(
        Period(DateTime(2000, 1, 1, 0, 0, 0.0), DateTime(2000, 2, 1, 0, 0, 0.0), 0, 1, 2));
    std::unique_ptr<OptionsRecord> none;
    auto& dc = platform::GetSystemValuesPort();
    const struct {
        const char* name;
        std::function<bool()> write;
    } cases[] = {
        {"no aspects",
         [&] { return CreateDirectionsReport(u"t", nullptr, &directions, &options, &buffer, dc); }},
        {"no directions",
         [&] { return CreateDirectionsReport(u"t", &aspects, nullptr, &options, &buffer, dc); }},
        {"no options",
         [&] { return CreateDirectionsReport(u"t", &aspects, &directions, &none, &buffer, dc); }},
        {"no periods", [&] { return CreateDasaReport(nullptr, &options, u"t", &buffer, dc); }},
        {"empty periods", [&] { return CreateDasaReport(&noPeriod, &options, u"t", &buffer, dc); }},
        {"dasa without options",
         [&] { return CreateDasaReport(&periods, &none, u"t", &buffer, dc); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Text is put in the buffer before each case, so finding it empty afterwards shows the
        // call cleared it.
        ASSERT_FALSE(buffer.Append(u"an earlier report"));
        EXPECT_FALSE(c.write());
        EXPECT_EQ(buffer.GetLength(), 0);
    }
}

// A buffer that cannot grow takes what fits; the writers go on to the end and say false.
TEST_F(PeriodReports, AFailedAppendGivesFalseAfterWritingWhatFits) {
    PrimaryDirectionList directions;
    directions.Append(Direction(kSun, kMoon, 0, false, 1.0, DateTime(1990, 5, 3, 12, 0, 0.0)));
    DasaPeriodList periods;
    periods.Append(
        Period(DateTime(2000, 1, 1, 0, 0, 0.0), DateTime(2000, 2, 1, 0, 0, 0.0), 0, 1, 2));
    auto& dc = platform::GetSystemValuesPort();

    RefusedGrowth refused;
    TextBuffer small(200);  // 99 characters and the terminator
    // The title and its breaks fit in 99 characters, so the text is checked to begin with them
    // although the call as a whole fails.
    EXPECT_FALSE(CreateDirectionsReport(u"Titre", &aspects, &directions, &options, &small, dc));
    EXPECT_TRUE(U8(small.View()).starts_with("Titre\r\n\r\n"));
    const StyleRangeList* ranges = small.GetStyleRanges();
    ASSERT_NE(ranges, nullptr);
    EXPECT_EQ(ranges->GetCount(), 2);  // the body's range is still closed at the end
    // The body range ends where writing stopped, not where the full report would have ended.
    EXPECT_EQ(ranges->GetAt(1)->end, small.GetCurrentPosition());

    EXPECT_FALSE(CreateDasaReport(&periods, &options, u"Titre", &small, dc));
    // The small buffer is reused: the dasa report clears it, and its RTF head still fits.
    EXPECT_TRUE(U8(small.View()).starts_with("{\\rtf"));

    TextBuffer roomy;
    // The guard is still active, so this shows that a default-sized buffer holds the whole report
    // without growing.
    EXPECT_TRUE(CreateDasaReport(&periods, &options, u"Titre", &roomy, dc));
}

// ---- The dasa report read back by pandoc ----

// pandoc's paragraphs, each with whether all its words are bold.
struct Paragraph {
    std::vector<std::string> words;
    bool bold = false;
};

// The RTF is saved to a scratch file and pandoc is run on it with JSON output. Each block is
// flattened into words, and it counts as bold only when it is a Para whose inlines are all Strong
// or Space.
std::vector<Paragraph> PandocParagraphs(const std::string& rtf) {
    test::ScratchFolder folder;
    const auto file = folder.Save("dasa.rtf", rtf);
    int status = -1;
    const std::string json =
        test::RunCommand("pandoc -f rtf -t json '" + file.string() + "'", &status);
    EXPECT_EQ(status, 0);
    std::vector<Paragraph> paragraphs;
    const nlohmann::json document = nlohmann::json::parse(json);
    for (const auto& block : document["blocks"]) {
        Paragraph p;
        std::string text;
        test::Flatten(block, text);
        p.words = test::Words(text);
        p.bold = block["t"] == "Para";
        for (const auto& inline_ : block["c"]) {
            if (inline_["t"] != "Strong" && inline_["t"] != "Space") p.bold = false;
        }
        paragraphs.push_back(p);
    }
    return paragraphs;
}

// Whole calendar days come from chrono, and the hour difference is added as a fraction. From
// 2000-01-01 0h to 2000-03-15 6h that gives 31 + 29 + 14 = 74 days plus 0.25, so 74.25.
double DaysBetween(int y0, int m0, int d0, int h0, int y1, int m1, int d1, int h1) {
    using namespace std::chrono;
    const sys_days a =
        year_month_day{year{y0}, month{static_cast<unsigned>(m0)}, day{static_cast<unsigned>(d0)}};
    const sys_days b =
        year_month_day{year{y1}, month{static_cast<unsigned>(m1)}, day{static_cast<unsigned>(d1)}};
    return (b - a).count() + (h1 - h0) / 24.0;
}

TEST_F(PeriodReports, DasaPeriodsReadBackWithTheirDatesLengthsAndLords) {
    DasaPeriodList periods;
    periods.Append(Period(DateTime(2000, 1, 1, 0, 0, 0.0), DateTime(2000, 3, 15, 6, 0, 0.0), kMars,
                          kJupiter, kSaturn));
    periods.Append(Period(DateTime(2000, 3, 15, 6, 0, 0.0), DateTime(2001, 1, 1, 18, 0, 0.0), kMars,
                          kJupiter, kSun));
    // A default DateTime is taken as invalid, so the expected length is 0 and the expected end
    // date reads "ERROR".
    periods.Append(Period(DateTime(2001, 1, 1, 18, 0, 0.0), DateTime(), kMars, kSaturn, kMoon));
    const double days[] = {DaysBetween(2000, 1, 1, 0, 2000, 3, 15, 6),
                           DaysBetween(2000, 3, 15, 6, 2001, 1, 1, 18), 0.0};
    const std::vector<std::vector<std::string>> lords = {
        {"Mars", "Jupiter", "Saturne"}, {"Mars", "Jupiter", "Soleil"}, {"Mars", "Saturne", "Lune"}};

    // The braces and backslash are RTF's special characters; reading them back as plain words
    // shows that the report escaped them.
    const std::u16string title = u"Durand {\u00c9lise}\\";
    auto& dc = platform::GetSystemValuesPort();
    ASSERT_TRUE(CreateDasaReport(&periods, &options, title.c_str(), &buffer, dc));
    // The ANSI copy is what is checked, the same bytes an RTF save writes.
    ASSERT_TRUE(buffer.MakeAnsiCopy());
    const std::string rtf(buffer.GetAnsiCopy(), buffer.GetAnsiLength());
    const std::vector<Paragraph> paragraphs = PandocParagraphs(rtf);

    // One paragraph is expected for the title, then four for each period: the bold date line and
    // three lord lines.
    ASSERT_EQ(paragraphs.size(), 1 + 4 * periods.GetCount());
    EXPECT_EQ(paragraphs[0].words, (std::vector<std::string>{"Durand", U8(u"{\u00c9lise}\\")}));
    for (int i = 0; i < periods.GetCount(); ++i) {
        SCOPED_TRACE(i);
        const Paragraph& dates = paragraphs[1 + 4 * i];
        EXPECT_TRUE(dates.bold);
        // Date début: <date> <time> <calendar> Date de fin: <date or ERROR> ... Longueur en
        // jours: <days>
        ASSERT_GE(dates.words.size(), 12u);
        // Words 2 to 4 are the start's date, time and calendar, so the end label starts at word 5
        // and word 8 is the end date.
        EXPECT_EQ(dates.words[0] + " " + dates.words[1], "Date début:");
        EXPECT_EQ(dates.words[5] + " " + dates.words[6] + " " + dates.words[7], "Date de fin:");
        EXPECT_EQ(dates.words[8],
                  i < 2 ? U8(periods.GetAt(i)->end.ToIsoText().View()).substr(0, 10) : "ERROR");
        const auto& w = dates.words;
        // Counting from the back keeps these checks independent of how many words the end date
        // takes.
        EXPECT_EQ(w[w.size() - 4] + " " + w[w.size() - 3] + " " + w[w.size() - 2],
                  "Longueur en jours:");
        EXPECT_NEAR(std::stod(w.back()), days[i], 0.01) << w.back();
        if (i == 2) {
            EXPECT_EQ(w.back(), "00.00");  // a unitless 0 with 2 decimals
        }
        const char* levels[] = {"Dasa:", "Bhukti:", "Antara:"};
        for (int level = 0; level < 3; ++level) {
            const Paragraph& p = paragraphs[2 + 4 * i + level];
            EXPECT_FALSE(p.bold);
            EXPECT_EQ(p.words, (std::vector<std::string>{levels[level], lords[i][level]}));
        }
    }

    // Without a title: no title paragraph, and no line break for it.
    auto count = [](const std::u16string& text, std::u16string_view piece) {
        size_t n = 0;
        // Searching again one unit past each hit counts overlapping occurrences too.
        for (size_t at = text.find(piece); at != std::u16string::npos;
             at = text.find(piece, at + 1))
            ++n;
        return n;
    };
    const std::u16string withTitle(buffer.View());
    ASSERT_TRUE(CreateDasaReport(&periods, &options, nullptr, &buffer, dc));
    const std::u16string withoutTitle(buffer.View());
    // Without a title, the only difference is the title's single line break, so there is exactly
    // one \par fewer.
    EXPECT_EQ(count(withTitle, u"\\par "), count(withoutTitle, u"\\par ") + 1);
    EXPECT_EQ(withoutTitle.find(u"Durand"), std::u16string::npos);
}

}  // namespace
}  // namespace kv
