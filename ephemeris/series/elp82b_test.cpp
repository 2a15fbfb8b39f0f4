#include "ephemeris/series/elp82b.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "ephemeris/series/elp82b_tables.h"
#include "ephemeris/series/series_test_support.h"

namespace kv {
namespace {

using test::kArcsecond;
using test::Vec3;

struct TableH {
    double jd;
    Vec3 km;
};

// Rows of Table H computed with every term (prec 0).
std::vector<TableH> ReadTableH() {
    std::ifstream in(KV_SOURCE_DIR "/ephemeris/testdata/elp82b_check_values.txt");
    std::vector<TableH> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        std::string date, prec;
        TableH row{};
        s >> row.jd >> date >> prec >> row.km.x >> row.km.y >> row.km.z;
        if (prec == "0") rows.push_back(row);
    }
    return rows;
}

// Separation of two geocentric vectors as seen from the Earth, arcseconds.
double SeparationArcsec(const Vec3& a, const Vec3& b) {
    const double cx = a.y * b.z - a.z * b.y, cy = a.z * b.x - a.x * b.z, cz = a.x * b.y - a.y * b.x;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), a.x * b.x + a.y * b.y + a.z * b.z) /
           kArcsecond;
}

double Norm(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

TEST(Elp82b, SeriesAgreeWithTableHOfTheNotice) {
    const auto work = std::make_unique<ElpWorkspace>();
    const std::vector<TableH> rows = ReadTableH();
    ASSERT_EQ(rows.size(), 5u);
    for (const TableH& row : rows) {
        SCOPED_TRACE(testing::Message() << "jd " << row.jd);
        const double t = (row.jd - 2451545.0) / 365250.0;
        const ElpSeriesValues s = EvaluateElpSeries(t, *work);
        const Vec3 got = test::DeparturePointToJ2000(test::SphericalToRectangular(s.v, s.u, s.rKm), 10 * t);
        // Truncated tables and no DE200 corrections of the main problem: about 0.2".
        EXPECT_LT(SeparationArcsec(got, row.km), 0.3);
        EXPECT_NEAR(Norm(got), Norm(row.km), 0.5);
    }
}

// The module's Moon is referred to the mean ecliptic and equinox of date: precessed back to
// J2000 it must meet Table H as closely as the series themselves.
TEST(Elp82b, MoonOfDateIsReferredToTheEquinoxOfDate) {
    const auto work = std::make_unique<ElpWorkspace>();
    for (const TableH& row : ReadTableH()) {
        SCOPED_TRACE(testing::Message() << "jd " << row.jd);
        const double t = (row.jd - 2451545.0) / 365250.0;
        double lon, lat, dist;
        ASSERT_TRUE(ComputeMoonElp(t, lon, lat, dist, *work));
        test::PrecessEcliptic(row.jd, 2451545.0, lon, lat);
        const Vec3 got = test::SphericalToRectangular(lon, lat, dist * 149597870.0);
        EXPECT_LT(SeparationArcsec(got, row.km), 0.3);
    }
}

TEST(Elp82b, StartsFromTheMeanLongitudeAtJ2000AndDropsNoPrecessionThere) {
    const auto work = std::make_unique<ElpWorkspace>();
    EXPECT_EQ(ElpGeneralPrecession(0.0), 0.0);
    double lon, lat, dist;
    ASSERT_TRUE(ComputeMoonElp(0.0, lon, lat, dist, *work));
    EXPECT_EQ(lon, EvaluateElpSeries(0.0, *work).v);
    // 785939.95571" plus the periodic terms: within the Moon's largest inequality (~22640").
    EXPECT_LT(std::fabs(test::AngleDifferenceArcsec(lon, 785939.95571 * kArcsecond)), 23000.0);
    // The accumulated precession of a century.
    EXPECT_NEAR(ElpGeneralPrecession(0.1) / kArcsecond, 5029.0966 + 1.112 + 0.000077 - 0.00002353, 1e-9);
}

TEST(Elp82b, RangeOfValidity) {
    const auto work = std::make_unique<ElpWorkspace>();
    struct Case {
        double jd;
        bool accepted;
    };
    for (Case c : {Case{-287590.0, true}, Case{4278034.8, true}, Case{-287590.2, false},
                   Case{4278035.0, false}}) {
        double lon = 0, lat = 0, dist = 0;
        EXPECT_EQ(ComputeMoonElp((c.jd - 2451545.0) / 365250.0, lon, lat, dist, *work), c.accepted) << c.jd;
        if (!c.accepted) {
            EXPECT_TRUE(std::isinf(lon) && std::isinf(lat) && std::isinf(dist));
        } else {
            EXPECT_GE(lon, 0.0);
            EXPECT_LT(lon, 2.0 * std::numbers::pi);
        }
    }
    for (double jd = 2415020.0; jd < 2488070.0; jd += 733.7) {
        double lon, lat, dist;
        ASSERT_TRUE(ComputeMoonElp((jd - 2451545.0) / 365250.0, lon, lat, dist, *work));
        EXPECT_GT(dist, 356000.0 / 149597870.0);
        EXPECT_LT(dist, 407000.0 / 149597870.0);
    }
}

// The (argument, multiple) factors of a term, arguments in kElpMaxMultiple's order: zeta, Me, V,
// Te, Ma, J, S, U, N, D, l', l, F.
std::vector<std::pair<int, int>> TermFactors(int pairOffset) {
    std::vector<std::pair<int, int>> factors;
    for (int position : test::NodeFactors(kElpNodes, pairOffset)) {
        int k = kElpArgumentCount - 1;
        while (kElpMultipleOffset[k] > position) --k;
        const int m = position - kElpMultipleOffset[k] - kElpMaxMultiple[k];
        if (m != 0) factors.emplace_back(k, m);
    }
    return factors;
}

TEST(Elp82b, TablesHoldThePublishedCheckpointsAndTheTieRule) {
    using Factors = std::vector<std::pair<int, int>>;
    enum { kZeta, kMe, kV, kTe, kMa, kJ, kS, kU, kN, kD, kLp, kL, kF };
    EXPECT_EQ(kElpTermCount, 10377);
    const ElpGroup& l1 = kElpTables[0].group[0];
    EXPECT_EQ(l1.sinCoefficient[0], -411.60287);
    EXPECT_EQ(l1.cosCoefficient, nullptr);
    EXPECT_EQ(TermFactors(l1.node[0]), (Factors{{kF, 2}}));
    EXPECT_EQ(kElpTables[1].group[0].sinCoefficient[0], 18461.4);
    EXPECT_EQ(TermFactors(kElpTables[1].group[0].node[0]), (Factors{{kF, 1}}));
    const ElpGroup& r1 = kElpTables[2].group[0];
    EXPECT_EQ(r1.sinCoefficient, nullptr);
    EXPECT_EQ(r1.cosCoefficient[0], 385000.52719);
    EXPECT_EQ(TermFactors(r1.node[0]), Factors{});

    // Series 10 (table 1 over Me, V, Te, Ma, J, S, U, N, D, l, F) holds A sin(arg + phase) as
    // A cos(phase) and A sin(phase).
    const ElpGroup& s10 = kElpTables[0].group[2];
    ASSERT_EQ(s10.count, 1149);
    const double degree = std::numbers::pi / 180.0;
    int largestFound = 0, tied = 0;
    for (int i = 0; i < s10.count; ++i) {
        const double amplitude = std::hypot(s10.sinCoefficient[i], s10.cosCoefficient[i]);
        const double phase = std::atan2(s10.cosCoefficient[i], s10.sinCoefficient[i]) / degree;
        EXPECT_GE(amplitude, 0.0007 - 1e-15);
        if (TermFactors(s10.node[i]) == Factors{{kV, 18}, {kTe, -16}, {kL, -1}} &&
            std::fabs(amplitude - 14.24883) < 1e-12 && std::fabs(phase - 26.54261) < 1e-9)
            ++largestFound;
        if (std::fabs(amplitude - 0.0007) < 1e-15) {
            ++tied;
            // The first of the eleven tied terms in the published file (its line 279).
            EXPECT_NEAR(std::remainder(phase - 355.55117, 360.0), 0.0, 1e-9);
        }
    }
    EXPECT_EQ(largestFound, 1);
    EXPECT_EQ(tied, 1);
    EXPECT_EQ(kElpTables[1].group[2].count, 597);
    EXPECT_EQ(kElpTables[2].group[2].count, 1471);
    EXPECT_EQ(kElpTables[0].group[6].count, 942);
    EXPECT_EQ(kElpTables[2].group[6].count, 637);
}

}  // namespace
}  // namespace kv
