/*
 * Pixel-probe tests of the timeline, drawn into a wxImage. The fixture gives the pen and each lord
 * distinct colours, so that every pixel read back can be classed as bar, pen or background. Each
 * test fills the period list from the fixture's ChartDasa with List, draws it with Draw, and then
 * inspects either pixels or the hover zones the drawing records. ZoneRows counts the rows of bars
 * through the distinct heights of the zone centres. CivilDays turns dates into day counts so that
 * expected positions and lengths can be computed independently of DateTime.
 */
#include "drawing/dasa_timeline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "chart/chart_test_inputs.h"
#include "drawing/drawing_test_support.h"

namespace kv::test {
namespace {

// Rulers and glyphs in magenta; each lord's bars in a colour of its own.
constexpr uint32_t kPen = 0xFFFF00FF;
// Each colour is given as ARGB. Comparisons against pixels mask off the alpha byte, because the
// image reads back as 0xRRGGBB.
constexpr uint32_t kLordColours[kBodyTableSize] = {
    0xFFE0A000, 0xFF80C0FF, 0xFF40A040, 0xFF00C0C0, 0xFFC03030, 0xFFF0E060,
    0xFF806040, 0xFF101010, 0xFF202020, 0xFF6060C0, 0xFFA0A0A0, 0xFF303030,
    0xFF404040, 0xFF505050, 0xFF606060, 0xFF707070, 0xFF808080, 0xFF909090};
constexpr double kYearDays = 365.25;

bool IsBarColour(uint32_t rgb) {
    for (uint32_t c : kLordColours)
        if ((c & 0xFFFFFF) == rgb) return true;
    return false;
}

// Counts the pixels in the area that satisfy the predicate, scanning it row by row.
int CountPixels(const wxImage& image, const wxRect& area, bool (*match)(uint32_t)) {
    int n = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (match(Pixel(image, x, y))) ++n;
    return n;
}
bool IsPen(uint32_t rgb) {
    return rgb == (kPen & 0xFFFFFF);
}

// Days from the civil date (proleptic Gregorian) to the fields' moment.
double CivilDays(int year, int month, int day, double hours = 0.0) {
    using namespace std::chrono;
    // std::chrono counts days from 1 January 1970. The tests use only differences between these
    // counts, so the epoch drops out.
    const sys_days d = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                       std::chrono::day{static_cast<unsigned>(day)};
    return d.time_since_epoch().count() + hours / 24.0;
}
double CivilDays(const DateTime& t) {
    return CivilDays(t.GetYear(), t.GetMonth(), t.GetDay(), t.GetDecimalHours());
}

class DasaTimelineTest : public ::testing::Test {
  protected:
    DasaTimelineTest() {
        // Rulers, the notice and the glyphs all take the pen colour, which is how tests tell glyph
        // pixels from bar pixels.
        options->colours.colours[ChartColours::kPen] = kPen;
        std::copy(std::begin(kLordColours), std::end(kLordColours),
                  options->glyphStyles.bodyColours);
    }

    // The periods of `days` from `from`.
    void List(const DateTime& from, double days) {
        // Lists the periods from `from` to `days` later, replacing any earlier list.
        ASSERT_TRUE(dasa.ListPeriods(&periods, from, from.AddDays(days)));
    }
    wxImage Draw(int width, int height, const wxRect& target, double zoom) {
        return DrawImage(width, height, [&](Canvas& canvas) {
            // The zone holder starts empty, and the drawing creates or empties the list before
            // drawing anything.
            DrawDasaTimeline(canvas, target, periods.get(), &birth, &dasa, &options, &zones, zoom);
        });
    }
    // The distinct heights of the zones' centres: one per row of bars.
    std::set<float> ZoneRows() const {
        std::set<float> rows;
        // Zones on one row share a centre height, so the set has one entry per row of bars.
        for (int i = 0; i < zones->Count(); ++i) rows.insert(zones->At(i).centreY);
        return rows;
    }

    testing::ChartTestSettings settings;
    std::unique_ptr<OptionsRecord> options = std::make_unique<OptionsRecord>();
    const DateTime birth{1990, 5, 17, 6, 30, 0.0};
    ChartDasa dasa{
        BodyPosition(1, AngleValue(100.0, AngleUnit::Degrees), AngleValue(0.0, AngleUnit::Degrees),
                     AngleValue(0.0025, AngleUnit::None), 0),
        birth, options->vimshottari};
    std::unique_ptr<DasaPeriodList> periods;
    std::unique_ptr<HoverZoneList> zones;
};

TEST_F(DasaTimelineTest, RendersTheYearAndCenturyViews) {
    // As the view draws it, with the default colours, into two thirds of a 1280 x 1024 window.
    auto defaultsHolder = std::make_unique<OptionsRecord>();
    const OptionsRecord& defaults = *defaultsHolder;
    std::filesystem::create_directories(KV_SCREENSHOT_DIR);
    for (double zoom : {kDasaYearZoom, kDasaCenturyZoom}) {
        // One year from the birth for the year view, a century for the century view.
        List(birth, kYearDays * zoom);
        const wxImage image = DrawImage(1280, 683, [&](Canvas& canvas) {
            canvas.FillRectangle(defaults.colours.colours[ChartColours::kDrawingBackground], -1, -1,
                                 1282, 685);
            DrawDasaTimeline(canvas, wxRect(0, 0, 1280, 683), periods.get(), &birth, &dasa,
                             &defaultsHolder, &zones, zoom);
        });
        test::EnsurePngHandler();
        const std::string name = zoom > 1 ? "dasa_timeline_century.png" : "dasa_timeline_year.png";
        EXPECT_TRUE(image.SaveFile(std::string(KV_SCREENSHOT_DIR) + "/" + name, wxBITMAP_TYPE_PNG));
        // A year yields at least four zones across its rows, a century at least eleven.
        EXPECT_GT(zones->Count(), zoom > 1 ? 10 : 3);
    }
}

TEST_F(DasaTimelineTest, BarsFillEachRowFromEdgeToEdge) {
    const struct {
        double zoom;
        size_t rows;
    } cases[] = {{kDasaYearZoom, 3}, {kDasaCenturyZoom, 2}};
    // The target sits 10 pixels into a 1020-pixel image, so the bars must begin at 10 and end at
    // 1010.
    const wxRect target(10, 0, 1000, 600);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        List(birth, kYearDays * c.zoom);
        const wxImage image = Draw(1020, 600, target, c.zoom);
        const std::set<float> rows = ZoneRows();
        ASSERT_EQ(rows.size(), c.rows);
        for (float y : rows) {
            int first = -1, last = -1, gaps = 0;
            for (int x = 0; x < image.GetWidth(); ++x) {
                const uint32_t p = Pixel(image, x, y);
                if (IsBarColour(p)) {
                    if (first < 0) first = x;
                    last = x;
                }
            }
            // Pen pixels count as filled, since glyphs and outlines sit inside the bars.
            for (int x = first; x <= last; ++x)
                if (!IsBarColour(Pixel(image, x, y)) && !IsPen(Pixel(image, x, y))) ++gaps;
            EXPECT_NEAR(first, target.x, 1) << "row " << y;
            EXPECT_NEAR(last + 1, target.x + target.width, 1) << "row " << y;
            EXPECT_EQ(gaps, 0) << "row " << y;
        }
    }
}

TEST_F(DasaTimelineTest, CenturyViewHasTwoRowsNoAntarGlyphsAndDecadesFromTheFirstJanuary) {
    // A span starting in 1992: decades counted from 1 January 1992, not from 1990 or 2000.
    const wxRect target(0, 0, 1200, 600);
    // Mirrors DrawDasaLevels: bars start at 301 and two rows of 149.5 follow. The antar probe
    // covers y 452 to 596, kept 2 pixels inside the row so that neighbouring outlines stay out.
    const double rowTop = 300 + 1, rowHeight = (600 - rowTop) / 2;
    const wxRect antarRow(0, static_cast<int>(rowTop + rowHeight) + 2, 1200,
                          static_cast<int>(rowHeight) - 4);
    const double zooms[] = {kDasaCenturyZoom, kDasaYearZoom};
    for (double zoom : zooms) {
        List(DateTime(1993, 3, 1, 0, 0, 0.0), kYearDays * zoom);
        const wxImage image = Draw(1200, 600, target, zoom);
        // In the year view the antar row has glyphs, which are drawn with the pen; in the century
        // view it must have none.
        const int antarGlyphPixels = CountPixels(image, antarRow, IsPen);
        if (zoom > 1) {
            EXPECT_EQ(ZoneRows().size(), 2u);
            EXPECT_EQ(antarGlyphPixels, 0);
        } else {
            EXPECT_GT(antarGlyphPixels, 0);  // the year view draws them
        }
    }

    // Century view: the cell edges stand where the decades from 1 January of the first
    // period's year fall on the ruler.
    List(DateTime(1993, 3, 1, 0, 0, 0.0), kYearDays * kDasaCenturyZoom);
    const wxImage image = Draw(1200, 600, target, kDasaCenturyZoom);
    const DasaPeriod& first = *periods->GetAt(0);
    const DasaPeriod& last = *periods->GetAt(periods->GetCount() - 1);
    const int year = first.start.GetYear();
    ASSERT_NE(year % 10, 0);
    const double span = CivilDays(last.end) - CivilDays(first.start);
    // The width of 3,652.5 days on a 1,200-pixel ruler covering the whole listed span.
    const double decadeWidth = 1200 * 3652.5 / span;
    // Where 1 January of the first period's year falls, left of the ruler's start; the decade
    // edges follow at steps of decadeWidth.
    const double x0 = -(CivilDays(first.start) - CivilDays(year, 1, 1)) / 3652.5 * decadeWidth;
    // A height halfway down the ruler's half of the target.
    const int y = 150;
    for (int k = 1; x0 + k * decadeWidth < 1199; ++k) {
        const int edge = static_cast<int>(x0 + k * decadeWidth);
        bool found = false;
        // A pen pixel within one pixel of the expected edge counts as the edge.
        for (int dx = -1; dx <= 1; ++dx) found = found || IsPen(Pixel(image, edge + dx, y));
        EXPECT_TRUE(found) << "decade edge " << k << " at " << edge;
    }
    // The edges of decades counted from 2000 would stand elsewhere.
    const double x2000 = (CivilDays(2000, 1, 1) - CivilDays(first.start)) / 3652.5 * decadeWidth;
    // Requires the decade-from-2000 edge to lie more than 20 pixels from the first counted edge;
    // otherwise the check below could not tell the two countings apart.
    ASSERT_GT(std::fabs(x2000 - (x0 + decadeWidth)), 20.0);
    for (int dx = -1; dx <= 1; ++dx)
        EXPECT_FALSE(IsPen(Pixel(image, static_cast<int>(x2000) + dx, y)));
}

TEST_F(DasaTimelineTest, TargetsUnderATwelfthOfTheWorkAreaShowOnlyTheNotice) {
    // The default work area is 1280 x 1024: a twelfth is 106 x 85.
    const struct {
        int width, height;
        bool tooSmall;
    } cases[] = {{105, 300, true}, {106, 300, false}, {400, 84, true}, {400, 85, false}};
    List(birth, kYearDays);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const wxImage image = Draw(400, 300, wxRect(0, 0, c.width, c.height), kDasaYearZoom);
        const wxRect all(0, 0, 400, 300);
        if (c.tooSmall) {
            EXPECT_EQ(CountPixels(image, all, IsBarColour), 0);
            // Only the notice may draw with the pen, and it lies across the top of the image.
            EXPECT_GT(CountPixels(image, wxRect(0, 0, 400, 25), IsPen), 0);  // the notice
            // The zones were emptied before the size check, so none remain.
            EXPECT_EQ(zones->Count(), 0);
        } else {
            EXPECT_GT(CountPixels(image, all, IsBarColour), 0);
        }
    }
}

TEST_F(DasaTimelineTest, UndefinedEndAndZeroSpanDrawNoRuler) {
    DasaPeriod period;
    ASSERT_GE(dasa.PeriodAt(birth, &period), 0);
    DasaPeriod undefinedEnd = period;
    // The second period starts where the first ends but has no end, which leaves the ruler's span
    // undefined.
    undefinedEnd.start = period.end;
    undefinedEnd.end.SetUndefined();
    DasaPeriod empty = period;
    // The single zero-length period makes both the ruler's span and the bars' total zero.
    empty.end = empty.start;

    for (double zoom : {kDasaYearZoom, kDasaCenturyZoom}) {
        SCOPED_TRACE(zoom);
        periods = std::make_unique<DasaPeriodList>();
        periods->Append(period);
        periods->Append(undefinedEnd);
        wxImage image = Draw(600, 400, wxRect(0, 0, 600, 400), zoom);
        EXPECT_EQ(CountPixels(image, wxRect(0, 0, 600, 200), IsPen), 0);

        periods = std::make_unique<DasaPeriodList>();
        periods->Append(empty);
        image = Draw(600, 400, wxRect(0, 0, 600, 400), zoom);
        EXPECT_EQ(CountPixels(image, wxRect(0, 0, 600, 200), IsPen), 0);
        // With no positive total, DrawDasaLevels draws no bars and records no zones.
        EXPECT_EQ(CountPixels(image, wxRect(0, 200, 600, 200), IsBarColour), 0);
        EXPECT_EQ(zones->Count(), 0);
    }
}

TEST_F(DasaTimelineTest, MahaDasaZonesSpanTheirLordsYears) {
    // The nine lords' years add up to 120.
    const std::map<std::string, double> classicalYears = {
        {"Kethu", 7}, {"Vénus", 20},   {"Soleil", 6},   {"Lune", 10},   {"Mars", 7},
        {"Rahu", 18}, {"Jupiter", 16}, {"Saturne", 19}, {"Mercure", 17}};
    const std::map<std::string, int> months = {{"Janvier", 1},  {"Février", 2},   {"Mars", 3},
                                               {"Avril", 4},    {"Mai", 5},       {"Juin", 6},
                                               {"Juillet", 7},  {"Août", 8},      {"Septembre", 9},
                                               {"Octobre", 10}, {"Novembre", 11}, {"Décembre", 12}};
    const DateTime cycle = dasa.GetCycleStart();
    // Starting one day into the cycle and stopping two days before its 120 years end keeps the
    // list within a single cycle.
    List(cycle.AddDays(1.0), 120 * kYearDays - 2.0);
    Draw(1200, 600, wxRect(0, 0, 1200, 600), kDasaCenturyZoom);

    const std::regex zoneText(
        R"((\d+) (\S+) (\d+)  GD \(-?[\d.]+ years old\) à  (\d+) (\S+) (\d+)  GD \(-?[\d.]+ years old\)\n(.+))");
    // The smallest centre height is the top row, level 0.
    const float mahaRow = *ZoneRows().begin();
    std::set<std::string> lords;
    for (int i = 0; i < zones->Count(); ++i) {
        if (zones->At(i).centreY != mahaRow) continue;
        const std::string text = zones->At(i).text.ToUtf8();
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, zoneText)) << text;
        const double days = CivilDays(std::stoi(m[6]), months.at(m[5]), std::stoi(m[4])) -
                            CivilDays(std::stoi(m[3]), months.at(m[2]), std::stoi(m[1]));
        ASSERT_TRUE(classicalYears.count(m[7])) << text;
        // Each maha dasa zone must span its lord's full years to within a day, including the
        // partly listed first and last.
        EXPECT_NEAR(days, classicalYears.at(m[7]) * kYearDays, 1.0) << text;
        lords.insert(m[7]);
    }
    EXPECT_EQ(lords.size(), 9u);
}

TEST_F(DasaTimelineTest, BarGlyphNeedsRoomAndItsZoneGivesDatesAndAges) {
    const DateTime born(1990, 1, 1, 0, 0, 0.0);
    const DateTime start(2000, 1, 1, 0, 0, 0.0), end(2010, 1, 1, 0, 0, 0.0);
    const struct {
        double width, height;
        float radius;
        bool glyph;
    } cases[] = {{8, 30, 2.0f, false}, {100, 30, 8.0f, true}, {100, 3, 2.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        HoverZoneList list;
        const wxImage image = DrawImage(120, 40, [&](Canvas& canvas) {
            EXPECT_TRUE(DrawDasaBar(canvas, RectD{5, 5, c.width, c.height},
                                    DasaBar{kJupiter, start, end, true}, born, options.get(),
                                    &list));
        });
        EXPECT_EQ(CountPixels(image, wxRect(0, 0, 120, 40), IsPen) > 0, c.glyph);
        ASSERT_EQ(list.Count(), 1);
        EXPECT_FLOAT_EQ(list.At(0).radius, c.radius);
        // On this canvas the page centre equals the world centre, so the zone's x is the box's
        // left plus half its width.
        EXPECT_FLOAT_EQ(list.At(0).centreX, 5 + c.width / 2);
        // 3,652 and 7,305 days after the birth.
        EXPECT_EQ(list.At(0).text.ToUtf8(),
                  "1 Janvier 2000  GD (10.00 years old) à  1 Janvier 2010  GD (20.00 years "
                  "old)\nJupiter");
    }
    DrawImage(20, 20, [&](Canvas& canvas) {
        // Options are given, so the false result comes from the lord check.
        EXPECT_FALSE(DrawDasaBar(canvas, RectD{0, 0, 10, 10}, DasaBar{kEarth, start, end, true},
                                 born, options.get(), nullptr));
        EXPECT_FALSE(DrawDasaBar(canvas, RectD{0, 0, 10, 10}, DasaBar{kSun, start, end, true}, born,
                                 nullptr, nullptr));
    });
}

}  // namespace
}  // namespace kv::test
