// The chart report's Indian and horizon sections: their figures against each other and
// against the independent ephemeris, and their edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "reports/chart_report_sections.h"
#include "reports/chart_report_test_support.h"
#include "reports/report_reader_support.h"
#include "settings/star_list.h"
#include "util/shared.h"

namespace kv {
namespace {

using namespace report_test;

// A number cell; NAN, and a failure, for a cell that is not a number.
double Number(const std::string& cell) {
    const std::string text = Trim(cell);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != 0) {
        ADD_FAILURE() << "not a number: '" << cell << "'";
        return NAN;
    }
    return value;
}

// The lines that follow a title, up to the next title of the report or the end.
std::vector<std::string> SectionLines(const std::vector<std::string>& lines, size_t title) {
    std::vector<std::string> section;
    auto at = std::find(lines.begin(), lines.end(), kTitles[title]);
    if (at == lines.end()) return section;
    for (++at; at != lines.end(); ++at) {
        if (title + 1 < kTitles.size() && *at == kTitles[title + 1]) break;
        section.push_back(*at);
    }
    return section;
}

// The required strengths of Sun to Saturn, in rupas.
constexpr double kRequiredRupas[kPlanetCount] = {5.0, 6.0, 7.0, 5.5, 5.0, 6.5, 5.0};

TEST_F(ChartReport, StrengthAndBinduTablesAddUpAndSortDescending) {
    const std::vector<std::string> lines = Lines(Write(OutputKind::UnixText));

    // Planet strength details: rows 1-16 the components, row 17 their total, per planet.
    const auto details = TableRows(lines, kTitles[kPlanetStrengthDetails]);
    ASSERT_EQ(details.size(), 18u);
    EXPECT_EQ(details[0], (std::vector<std::string>{"          ", "   Sol", "   Lun", "   Mer",
                                                    "   Ven", "   Mar", "   Jup", "   Sat"}));
    std::vector<double> totals(kPlanetCount);
    for (int p = 0; p < kPlanetCount; ++p) {
        SCOPED_TRACE(kBodies[p]);
        double sum = 0;
        for (int row = 1; row <= 16; ++row) {
            ASSERT_EQ(details[row].size(), 8u);
            sum += Number(details[row][p + 1]);
        }
        totals[p] = Number(details[17][p + 1]);
        EXPECT_NEAR(totals[p], sum, 0.1);
    }
    EXPECT_EQ(details[1][0], " 1)       ");
    EXPECT_EQ(details[17][0], "17)       ");
    const std::vector<std::string> legend = SectionLines(lines, kPlanetStrengthDetails);
    EXPECT_NE(std::find(legend.begin(), legend.end(), "17): Total (Bhavabala)"), legend.end());

    // Planet strengths: strongest first, in rupas and as a percentage of the required rupas.
    const auto strengths = TableRows(lines, kTitles[kPlanetStrengths]);
    ASSERT_EQ(strengths.size(), 7u);
    std::set<std::string> planets;
    double previous = INFINITY;
    for (const auto& row : strengths) {
        ASSERT_EQ(row.size(), 2u);
        const std::string name = Trim(row[0]);
        SCOPED_TRACE(name);
        const int p =
            static_cast<int>(std::find(kBodies.begin(), kBodies.end(), name) - kBodies.begin());
        ASSERT_LT(p, kPlanetCount);
        planets.insert(name);
        double rupas = NAN, percentage = NAN;
        ASSERT_EQ(std::sscanf(row[1].c_str(), "%lf rupas (%lf%%)", &rupas, &percentage), 2)
            << row[1];
        EXPECT_NEAR(rupas, totals[p] / 60, 0.006);
        EXPECT_NEAR(percentage, totals[p] / (kRequiredRupas[p] * 60) * 100, 0.01);
        EXPECT_LE(percentage, previous);
        previous = percentage;
    }
    EXPECT_EQ(planets.size(), 7u);

    // House strength details: Total is the sum of the three rows above it; the house
    // strengths list those totals in rupas, strongest first.
    std::map<std::string, double> houseTotals;
    for (int n = 0; n < 2; ++n) {
        const auto table = TableRows(lines, kTitles[kHouseStrengthDetails], n);
        ASSERT_EQ(table.size(), 5u);
        EXPECT_EQ(Trim(table[4][0]), "Total");
        for (int c = 1; c <= 6; ++c) {
            const double total = Number(table[4][c]);
            EXPECT_NEAR(total, Number(table[1][c]) + Number(table[2][c]) + Number(table[3][c]),
                        0.02);
            houseTotals[Trim(table[0][c])] = total;
        }
    }
    const auto houses = TableRows(lines, kTitles[kHouseStrengths]);
    ASSERT_EQ(houses.size(), 12u);
    previous = INFINITY;
    for (const auto& row : houses) {
        SCOPED_TRACE(row[0]);
        double rupas = NAN;
        ASSERT_EQ(std::sscanf(row[1].c_str(), "%lf rupas", &rupas), 1);
        ASSERT_TRUE(houseTotals.contains(Trim(row[0])));
        EXPECT_NEAR(rupas, houseTotals[Trim(row[0])] / 60, 0.006);
        EXPECT_LE(rupas, previous);
        previous = rupas;
        houseTotals.erase(Trim(row[0]));
    }
    EXPECT_TRUE(houseTotals.empty());

    // Bindus: 337 before reduction over the seven planets and the twelve signs; each
    // planet's own chart holds its fixed number (Sun 48, Moon 49, Mercury 54, Venus 52,
    // Mars 39, Jupiter 56, Saturn 39) whatever the birth.
    const auto bindus = TableRows(lines, kTitles[kBindus]);
    ASSERT_EQ(bindus.size(), 13u);
    EXPECT_EQ(Trim(bindus[0][8]), "Total");
    int total = 0;
    std::vector<int> perPlanet(7);
    for (int sign = 1; sign <= 12; ++sign) {
        ASSERT_EQ(bindus[sign].size(), 9u);
        int row = 0;
        for (int slot = 1; slot <= 7; ++slot) {
            const int n = std::atoi(bindus[sign][slot].c_str());
            row += n;
            perPlanet[slot - 1] += n;
        }
        EXPECT_EQ(row, std::atoi(bindus[sign][8].c_str())) << bindus[sign][0];
        total += row;
    }
    EXPECT_EQ(total, 337);
    EXPECT_EQ(perPlanet, (std::vector<int>{48, 49, 54, 52, 39, 56, 39}));
    EXPECT_EQ(AfterLabel(lines, "Total bindus avant réduction, doit être 337:"), "  337");
}

TEST_F(ChartReport, HorizonPlacesAgreeWithTheReferenceEphemeris) {
    const Reference ref = ReadReference();
    ASSERT_EQ(ref.horizon.size(), 10u);
    ASSERT_EQ(ref.stars.size(), 4u);

    // The stars by their J2000 place and proper motion.
    auto starSlot = std::make_unique<StarList>();
    StarList& stars = *starSlot;
    for (const Reference::Star& s : ref.stars) {
        const double raHours = s.values[0], decDegrees = s.values[1];
        const double masToDegrees = 1.0 / 3.6e6;
        FixedStar star;
        CopyBounded(star.name, Utf8ToUtf16(s.name).c_str(), FixedStar::kNameUnits);
        star.rightAscension = AngleValue(raHours, AngleUnit::Hours);
        star.declination = AngleValue(decDegrees, AngleUnit::Degrees);
        star.properMotionRa = AngleValue(
            s.values[2] * masToDegrees / std::cos(decDegrees * M_PI / 180) / 15, AngleUnit::Hours);
        star.properMotionDec = AngleValue(s.values[3] * masToDegrees, AngleUnit::Degrees);
        star.epoch = DateTime(2000, 1, 1, 12, 0, 0.0);
        stars.Append(star);
    }
    starList = &starSlot;
    const std::vector<std::string> lines = Lines(Write(OutputKind::UnixText));

    const double arcMinute = 1.0 / 60;
    const auto bodies = TableRows(lines, kTitles[kBodyHorizon]);
    ASSERT_EQ(bodies.size(), 18u);
    for (const auto& [name, v] : ref.horizon) {
        const auto& row = bodies[kReferenceRows.at(name)];
        SCOPED_TRACE(name);
        ASSERT_EQ(row.size(), 3u);
        EXPECT_LT(DegreesApart(Angle(row[1]), v[0]), 2 * arcMinute) << row[1];
        EXPECT_LT(std::fabs(Angle(row[2]) - v[1]), 2 * arcMinute) << row[2];
    }

    const auto starRows = TableRows(lines, kTitles[kStarHorizon]);
    ASSERT_EQ(starRows.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const auto& row = starRows[i];
        SCOPED_TRACE(ref.stars[i].name);
        ASSERT_EQ(row.size(), 4u);
        EXPECT_EQ(Trim(row[0]), ref.stars[i].name);
        EXPECT_LT(DegreesApart(Angle(row[2]), ref.stars[i].values[4]), 0.1) << row[2];
        EXPECT_LT(std::fabs(Angle(row[3]) - ref.stars[i].values[5]), 0.1) << row[3];
    }
}

// The star section cuts names and texts to 20 units, marking the cut, and writes its title
// and an empty table when there is no star to show.
TEST_F(ChartReport, StarSectionCutsLongTextsAndStaysEmptyWithoutStars) {
    const std::u16string twenty = u"Alpha Canum Venatico";
    ASSERT_EQ(twenty.size(), 20u);
    auto star = [](std::u16string_view name, std::u16string_view text) {
        FixedStar s;
        CopyBounded(s.name, std::u16string(name).c_str(), FixedStar::kNameUnits);
        CopyBounded(s.comment, std::u16string(text).c_str(), FixedStar::kCommentUnits);
        s.rightAscension = AngleValue(12.9, AngleUnit::Hours);
        s.declination = AngleValue(38.3, AngleUnit::Degrees);
        s.properMotionRa = AngleValue(0.0, AngleUnit::Hours);
        s.properMotionDec = AngleValue(0.0, AngleUnit::Degrees);
        s.epoch = DateTime(2000, 1, 1, 12, 0, 0.0);
        return s;
    };
    auto twoStarSlot = std::make_unique<StarList>();
    auto noStarSlot = std::make_unique<StarList>();
    StarList& twoStars = *twoStarSlot;
    twoStars.Append(star(twenty, twenty + u"s"));
    twoStars.Append(star(twenty + u"s", twenty));

    const struct {
        const char* name;
        Shared<StarList> stars;
        bool invalidDate;
        std::vector<std::vector<std::string>> cells;  // name and text cells of each row
    } cases[] = {
        {"20 and 21 units",
         &twoStarSlot,
         false,
         {{"Alpha Canum Venatico   ", "Alpha Canum Venatico..."},
          {"Alpha Canum Venatico...", "Alpha Canum Venatico   "}}},
        {"empty list", &noStarSlot, false, {}},
        {"no list", nullptr, false, {}},
        {"invalid universal-time date", &twoStarSlot, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chart->Assign(*computed_);
        if (c.invalidDate) chart->SetDateUt(DateTime());
        starList = c.stars != nullptr ? c.stars : &noStars;
        const std::vector<std::string> lines = Lines(Write(OutputKind::UnixText));
        std::vector<std::vector<std::string>> cells;
        for (const std::string& line : SectionLines(lines, kStarHorizon)) {
            if (line.find('\t') == std::string::npos) continue;
            const std::vector<std::string> row = Cells(line);
            ASSERT_EQ(row.size(), 4u);
            cells.push_back({row[0], row[1]});
        }
        EXPECT_EQ(cells, c.cells);
        EXPECT_NE(std::find(lines.begin(), lines.end(), kTitles[kStarHorizon]), lines.end());
    }
}

// A star whose local place cannot be computed reads "N/A", not what its record's cache still
// holds from another chart.
TEST_F(ChartReport, StarWithoutLocalPlaceShowsNoStaleAzimuth) {
    FixedStar star;
    CopyBounded(star.name, u"Damaged", FixedStar::kNameUnits);
    star.epoch = DateTime(2000, 1, 1, 12, 0, 0.0);  // no catalogue place
    star.cacheAzimuth = AngleValue(123.0, AngleUnit::Degrees);
    star.cacheAltitude = AngleValue(45.0, AngleUnit::Degrees);
    auto slot = std::make_unique<StarList>();
    slot->Append(star);
    starList = &slot;
    const auto rows = TableRows(Lines(Write(OutputKind::UnixText)), kTitles[kStarHorizon]);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].size(), 4u);
    EXPECT_EQ(Trim(rows[0][2]), "N/A");
    EXPECT_EQ(Trim(rows[0][3]), "N/A");
}

// A star file with a damaged record (its right ascension overwritten): that star has no
// place, so its azimuth and altitude read "N/A" instead of those its record brought from the
// file; the sound record beside it is placed for the chart.
TEST_F(ChartReport, DamagedStarFileRecordShowsItsAzimuthAndAltitudeAbsent) {
    FixedStar sound;
    sound.valid = 1;
    sound.rightAscension = AngleValue(12.9, AngleUnit::Hours);
    sound.declination = AngleValue(38.3, AngleUnit::Degrees);
    sound.properMotionRa = AngleValue(0.0, AngleUnit::Hours);
    sound.properMotionDec = AngleValue(0.0, AngleUnit::Degrees);
    sound.epoch = DateTime(2000, 1, 1, 12, 0, 0.0);
    sound.cacheAzimuth = AngleValue(123.0, AngleUnit::Degrees);
    sound.cacheAltitude = AngleValue(45.0, AngleUnit::Degrees);
    FixedStar damaged = sound;
    CopyBounded(sound.name, u"Sound", FixedStar::kNameUnits);
    CopyBounded(damaged.name, u"Damaged", FixedStar::kNameUnits);
    StarList written;
    written.Append(sound);
    written.Append(damaged);
    test::ScratchFolder folder;
    const std::string path = folder.Save("stars.skvr", "").string();
    const TextString widePath = TextString::FromUtf8(path);
    ASSERT_TRUE(written.Save(widePath.GetBuffer()));
    {
        // The second record's right-ascension value (after its language word and padding).
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(sizeof(FixedStar) + offsetof(FixedStar, rightAscension) + 8);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        file.write(reinterpret_cast<const char*>(&nan), sizeof nan);
        ASSERT_TRUE(file.good());
    }
    std::unique_ptr<StarList> loaded = LoadStarsFile(widePath.GetBuffer());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetCount(), 2);
    starList = &loaded;

    const auto rows = TableRows(Lines(Write(OutputKind::UnixText)), kTitles[kStarHorizon]);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 4u);
    ASSERT_EQ(rows[1].size(), 4u);
    EXPECT_EQ(Trim(rows[0][0]), "Sound");
    EXPECT_GT(std::fabs(Angle(rows[0][2]) - 123.0), 1.0);  // computed, not the file's
    EXPECT_EQ(Trim(rows[1][0]), "Damaged");
    EXPECT_EQ(Trim(rows[1][2]), "N/A");
    EXPECT_EQ(Trim(rows[1][3]), "N/A");
}

// Section 17 in HTML: "Av" heads the average column, and the columns of the Moon, of the
// ascendant's signs and of the navamsa are bold in every row.
TEST_F(ChartReport, PlanetQualitiesShowTheAverageAndThreeBoldColumns) {
    const std::string html = U8(Write(OutputKind::Html));
    const size_t start = html.find(kTitles[kPlanetQualities]);
    const size_t end = html.find(kTitles[kRelationships]);
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string section = html.substr(start, end - start);

    const std::regex row("<TR>\n(.*?)</TR>"), cell("<TD>(.*?)</TD>");
    std::vector<std::vector<std::string>> rows;
    for (std::sregex_iterator r(section.begin(), section.end(), row), e; r != e; ++r) {
        const std::string text = (*r)[1];
        rows.emplace_back();
        for (std::sregex_iterator c(text.begin(), text.end(), cell); c != e; ++c)
            rows.back().push_back((*c)[1]);
    }
    ASSERT_EQ(rows.size(), 2u * 19);
    EXPECT_EQ(rows[0][2], "<B>Lun</B>");
    EXPECT_EQ(rows[0][8], "<B>AS</B>");
    EXPECT_EQ(rows[19][9], "<B>NAV</B>");
    EXPECT_EQ(rows[19][10], "Av");
    for (size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 11u) << r;
        const bool second = r >= 19;
        for (size_t c = 1; c <= 10; ++c) {
            const bool bold = second ? c == 9 : c == 2 || c == 8;
            EXPECT_EQ(rows[r][c].starts_with("<B>") && rows[r][c].ends_with("</B>"), bold)
                << r << " " << c << " " << rows[r][c];
        }
    }
    // The average letters of the second table.
    for (size_t r = 20; r < rows.size(); ++r) {
        const std::set<std::string> letters = {"TM", "M", "N", "B", "TB", "I"};
        EXPECT_TRUE(letters.contains(rows[r][10])) << rows[r][10];
    }
}

// 2000-01-01 was a Saturday; at Paris the Sun rose at 07:46 and set at 16:02 UT (the reference
// table), so noon UT falls in the seventh hour of the day, which the Chaldean order from
// Saturn (Saturn, Jupiter, Mars, Sun, Venus, Mercury, Moon) gives to the Moon.
TEST_F(ChartReport, TimeLordsOfASaturdayNoon) {
    const std::vector<std::string> lines = Lines(Write(OutputKind::UnixText));
    const std::vector<std::string> section = SectionLines(lines, kTimeLords);
    ASSERT_EQ(section.size(), 6u);
    EXPECT_TRUE(section[1].starts_with("An: ")) << section[1];
    EXPECT_TRUE(section[2].starts_with("Mois: ")) << section[2];
    EXPECT_EQ(section[3], "Jour: Saturne");
    EXPECT_EQ(section[4], "Heure: Lune");
}

// A planet gets a line when it has a quality or a killer mark; the fixed ascendant sign of
// Cancer gives every kind of line but the killer mark without a quality, which no ascendant
// gives.
TEST_F(ChartReport, SimplifiedQualitiesWriteALineForAQualityOrAKillerMark) {
    EXPECT_EQ(
        SimplifiedQualityLine(kSun, 0, 1),
        std::optional<std::u16string>(u"Soleil:  Plan\u00e8te pouvant tuer, surtout si Maraka"));
    EXPECT_EQ(SimplifiedQualityLine(kSaturn, 255, 1),
              std::optional<std::u16string>(
                  u"Saturne: Mauvais Plan\u00e8te pouvant tuer, surtout si Maraka"));
    EXPECT_EQ(SimplifiedQualityLine(kSun, 0, 0), std::nullopt);

    VargaTable vargas = chart->GetVargas();
    vargas.Set(static_cast<int>(VargaKind::D1), kAscendant, 3);
    chart->SetVargas(vargas);
    const std::vector<std::string> lines = Lines(Write(OutputKind::UnixText));
    const std::vector<std::string> expected = {
        "",
        "As Cancer",
        "Soleil:  Ne peut tuer même si Maraka",
        "Mercure: Mauvais",
        "Vénus: Mauvais",
        "Mars: Très bon",
        "Jupiter: Bon",
        "",
    };
    const std::vector<std::string> section = SectionLines(lines, kSimplifiedQualities);
    EXPECT_EQ(std::vector<std::string>(section.begin(),
                                       section.begin() + std::min(section.size(), expected.size())),
              expected);
}

}  // namespace
}  // namespace kv
