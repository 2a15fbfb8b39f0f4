/*
 * Checks the series tables against hand-written printed terms and tests the argument cache, range
 * bounds and the lunar node polynomial. TableTerms turns each table term back into a printed term
 * whose arguments are keyed by global slot, so a table can be compared with printed terms whatever
 * the order of its own columns. ExpectTermsInTable then demands an exact match for each printed
 * term; combined with a size check it proves a whole table, without it only the listed terms.
 */
#include "ephemeris/lowprec/vfp_series.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "util/guarded_math.h"

namespace kv::vfp {
namespace {

// Global slot indices into kArguments for the arguments the tests name; a term's args map is keyed
// by these.
enum Slot : int {
    Lm = 1, Gm = 2, Fm = 3, D = 4, Om = 5, Ls = 7, Gs = 8, L1 = 9, G1 = 10, F1 = 11, L2 = 12,
    G2 = 13, F2 = 14, L4 = 15, G4 = 16, F4 = 17, L5 = 18, G5 = 19, L6 = 21, G6 = 22, L7 = 24,
    G7 = 25, F7 = 26, L8 = 27, G8 = 28, F8 = 29, L9 = 31, G9 = 32, F9 = 33,
};

// A term as printed in the low-precision formulae: coefficient, function, power of T
// and the multiple of each argument.
struct PrintedTerm {
    // 'L', 'B' or 'R' for longitude, latitude or radius, as TableTerms labels them.
    char coord;
    double coef;
    VfpFunc func;
    int tpow;
    // Global slot to multiple; zero multiples are absent, so two terms compare equal regardless of
    // column order.
    std::map<int, int> args;
};

// Short aliases keep each printed term on one short row.
constexpr VfpFunc S = VfpFunc::Sin;
constexpr VfpFunc C = VfpFunc::Cos;
constexpr VfpFunc K = VfpFunc::Const;

std::vector<PrintedTerm> TableTerms(const VfpSeries& series) {
    std::vector<PrintedTerm> terms;
    // Translates column k into its global slot through series.slots[k] and drops zero multiples,
    // giving the form in which the printed terms are written.
    auto add = [&](char coord, const VfpTerm* list, int count) {
        for (int i = 0; i < count; ++i) {
            PrintedTerm t{coord, list[i].coef, list[i].func, list[i].tpow, {}};
            for (int k = 0; k < series.slotCount; ++k)
                if (list[i].mult[k] != 0) t.args[series.slots[k]] = list[i].mult[k];
            terms.push_back(t);
        }
    };
    add('L', series.longitude, series.longitudeCount);
    add('B', series.latitude, series.latitudeCount);
    add('R', series.radius, series.radiusCount);
    return terms;
}

bool SameTerm(const PrintedTerm& a, const PrintedTerm& b) {
    // Coefficients are compared exactly: the tables must carry the printed values digit for digit.
    return a.coord == b.coord && a.coef == b.coef && a.func == b.func && a.tpow == b.tpow &&
           a.args == b.args;
}

// Checks presence only; a table may hold more terms than are listed.
void ExpectTermsInTable(const VfpSeries& series, const std::vector<PrintedTerm>& printed) {
    const std::vector<PrintedTerm> table = TableTerms(series);
    for (const PrintedTerm& p : printed) {
        const bool found = std::any_of(table.begin(), table.end(),
                                       [&](const PrintedTerm& t) { return SameTerm(t, p); });
        // The coordinate and coefficient identify the missing term in the failure message.
        EXPECT_TRUE(found) << p.coord << " " << p.coef;
    }
}

TEST(VfpTables, EarthAndMercuryAreThePrintedSeriesInFull) {
    const std::vector<PrintedTerm> earth = {
        {'L', 6910, S, 0, {{Gs, 1}}},          {'L', 72, S, 0, {{Gs, 2}}},
        {'L', -17, S, 1, {{Gs, 1}}},           {'L', -7, C, 0, {{Gs, 1}, {G5, -1}}},
        {'L', 6, S, 0, {{Lm, 1}, {Ls, -1}}},   {'L', 5, S, 0, {{Gs, 4}, {G4, -8}, {G5, 3}}},
        {'L', -5, C, 0, {{Gs, 2}, {G2, -2}}},  {'L', -4, S, 0, {{Gs, 1}, {G2, -1}}},
        {'L', 4, C, 0, {{Gs, 4}, {G4, -8}, {G5, 3}}}, {'L', 3, S, 0, {{Gs, 2}, {G2, -2}}},
        {'L', -3, S, 0, {{G5, 1}}},            {'L', -3, S, 0, {{Gs, 2}, {G5, -2}}},
        {'R', 1.00014, K, 0, {}},              {'R', -0.01675, C, 0, {{Gs, 1}}},
        {'R', -0.00014, C, 0, {{Gs, 2}}},
    };
    ExpectTermsInTable(kEarthSeries, earth);
    // Every printed term found and equal counts mean the table holds nothing else, given the
    // printed list has no repeated rows.
    EXPECT_EQ(TableTerms(kEarthSeries).size(), earth.size());
    // The Earth's longitude is built on the Ls angle; VfpEarth adds pi to it.
    EXPECT_EQ(kEarthSeries.baseSlot, Ls);

    const std::vector<PrintedTerm> mercury = {
        {'L', 84378, S, 0, {{G1, 1}}},          {'L', 10733, S, 0, {{G1, 2}}},
        {'L', 1892, S, 0, {{G1, 3}}},           {'L', -646, S, 0, {{F1, 2}}},
        {'L', 381, S, 0, {{G1, 4}}},            {'L', -306, S, 0, {{G1, 1}, {F1, -2}}},
        {'L', -274, S, 0, {{G1, 1}, {F1, 2}}},  {'L', -92, S, 0, {{G1, 2}, {F1, 2}}},
        {'L', 83, S, 0, {{G1, 5}}},             {'L', -28, S, 0, {{G1, 3}, {F1, 2}}},
        {'L', 25, S, 0, {{G1, 2}, {F1, -2}}},   {'L', 19, S, 0, {{G1, 6}}},
        {'L', -9, S, 0, {{G1, 4}, {F1, 2}}},    {'L', 8, S, 1, {{G1, 1}}},
        {'L', 7, C, 0, {{G1, 2}, {G2, -5}}},
        {'B', 24134, S, 0, {{F1, 1}}},          {'B', -10, S, 0, {{F1, 3}}},
        {'B', 5180, S, 0, {{G1, 1}, {F1, -1}}}, {'B', 4910, S, 0, {{G1, 1}, {F1, 1}}},
        {'B', 1124, S, 0, {{G1, 2}, {F1, 1}}},  {'B', 271, S, 0, {{G1, 3}, {F1, 1}}},
        {'B', 132, S, 0, {{G1, 2}, {F1, -1}}},  {'B', 67, S, 0, {{G1, 4}, {F1, 1}}},
        {'B', 18, S, 0, {{G1, 3}, {F1, -1}}},   {'B', 17, S, 0, {{G1, 5}, {F1, 1}}},
        {'B', -9, S, 0, {{G1, 1}, {F1, -3}}},
        {'R', 0.39528, K, 0, {}},               {'R', -0.07834, C, 0, {{G1, 1}}},
        {'R', -0.00795, C, 0, {{G1, 2}}},       {'R', -0.00121, C, 0, {{G1, 3}}},
        {'R', -0.00022, C, 0, {{G1, 4}}},
    };
    ExpectTermsInTable(kMercurySeries, mercury);
    EXPECT_EQ(TableTerms(kMercurySeries).size(), mercury.size());
    EXPECT_EQ(kMercurySeries.baseSlot, L1);
}

TEST(VfpTables, LeadingTermsOfTheOtherSeries) {
    ExpectTermsInTable(kVenusSeries, {
        {'L', 2814, S, 0, {{G2, 1}}}, {'L', -181, S, 0, {{F2, 2}}}, {'L', -20, S, 1, {{G2, 1}}},
        {'L', 12, S, 0, {{G2, 2}}}, {'L', -10, C, 0, {{Gs, 2}, {G2, -2}}},
        {'L', 7, C, 0, {{Gs, 3}, {G2, -3}}}, {'B', 12215, S, 0, {{F2, 1}}},
        {'B', 83, S, 0, {{G2, 1}, {F2, 1}}}, {'B', 83, S, 0, {{G2, 1}, {F2, -1}}},
        {'R', 0.72335, K, 0, {}}, {'R', -0.00493, C, 0, {{G2, 1}}}});
    ExpectTermsInTable(kMarsSeries, {
        {'L', 38451, S, 0, {{G4, 1}}}, {'L', 2238, S, 0, {{G4, 2}}}, {'L', 181, S, 0, {{G4, 3}}},
        {'L', -52, S, 0, {{F4, 2}}}, {'R', 1.53031, K, 0, {}}, {'R', -0.1417, C, 0, {{G4, 1}}},
        {'R', -0.0066, C, 0, {{G4, 2}}}, {'R', -0.00047, C, 0, {{G4, 3}}}});
    // The Const terms with tpow 1 are secular terms, e.g. 5023 times T arcseconds in Jupiter's
    // longitude.
    ExpectTermsInTable(kJupiterSeries, {
        {'L', 19934, S, 0, {{G5, 1}}}, {'L', 5023, K, 1, {}}, {'L', 2511, K, 0, {}},
        {'L', 1093, C, 0, {{G5, 2}, {G6, -5}}}, {'R', 5.20883, K, 0, {}},
        {'R', -0.25122, C, 0, {{G5, 1}}}});
    ExpectTermsInTable(kSaturnSeries, {
        {'L', 23045, S, 0, {{G6, 1}}}, {'L', 5014, K, 1, {}}, {'L', 2507, K, 0, {}},
        {'L', -2689, C, 0, {{G5, 2}, {G6, -5}}}, {'R', 9.55774, K, 0, {}},
        {'R', -0.53252, C, 0, {{G6, 1}}}});
    ExpectTermsInTable(kUranusSeries, {
        {'L', 19397, S, 0, {{G7, 1}}}, {'L', 570, S, 0, {{G7, 2}}}, {'R', 19.21216, K, 0, {}},
        {'R', -0.90154, C, 0, {{G7, 1}}}});
    ExpectTermsInTable(kNeptuneSeries, {
        {'L', 3523, S, 0, {{G8, 1}}}, {'L', -50, S, 0, {{F8, 2}}}, {'R', 30.07175, K, 0, {}},
        {'R', -0.25701, C, 0, {{G8, 1}}}});
    ExpectTermsInTable(kPlutoSeries, {
        {'L', 101577, S, 0, {{G9, 1}}}, {'L', 15517, S, 0, {{G9, 2}}},
        {'L', -3593, S, 0, {{F9, 2}}}, {'L', 3414, S, 0, {{G9, 3}}}, {'R', 40.74638, K, 0, {}}});
    ExpectTermsInTable(kMoonSeries, {
        {'L', 22640, S, 0, {{Gm, 1}}}, {'L', -4586, S, 0, {{Gm, 1}, {D, -2}}},
        {'L', 2370, S, 0, {{D, 2}}}, {'L', 769, S, 0, {{Gm, 2}}}, {'L', -668, S, 0, {{Gs, 1}}},
        {'L', -412, S, 0, {{Fm, 2}}}, {'L', -212, S, 0, {{Gm, 2}, {D, -2}}},
        {'L', -206, S, 0, {{Gm, 1}, {D, -2}, {Gs, 1}}}, {'L', 192, S, 0, {{Gm, 1}, {D, 2}}},
        {'L', 165, S, 0, {{D, 2}, {Gs, -1}}}, {'L', 148, S, 0, {{Gm, 1}, {Gs, -1}}},
        {'L', -125, S, 0, {{D, 1}}},
        {'B', 18461, S, 0, {{Fm, 1}}}, {'B', 1010, S, 0, {{Gm, 1}, {Fm, 1}}},
        {'B', 1000, S, 0, {{Gm, 1}, {Fm, -1}}}, {'B', -624, S, 0, {{Fm, 1}, {D, -2}}},
        {'B', -199, S, 0, {{Gm, 1}, {Fm, -1}, {D, -2}}},
        {'B', -167, S, 0, {{Gm, 1}, {Fm, 1}, {D, -2}}}, {'B', 117, S, 0, {{Fm, 1}, {D, 2}}},
        {'R', 60.36298, K, 0, {}}, {'R', -3.27746, C, 0, {{Gm, 1}}},
        {'R', -0.57994, C, 0, {{Gm, 1}, {D, -2}}}, {'R', -0.46357, C, 0, {{D, 2}}},
        {'R', -0.08904, C, 0, {{Gm, 2}}}, {'R', 0.03865, C, 0, {{Gm, 2}, {D, -2}}},
        {'R', -0.03237, C, 0, {{D, 2}, {Gs, -1}}}});
    // The Moon's series uses the node and the Venus argument Gm + 16 Ls - 18 L2.
    const auto moon = TableTerms(kMoonSeries);
    // Looks for a longitude-type argument combining three slots and carrying one power of T.
    EXPECT_TRUE(std::any_of(moon.begin(), moon.end(), [](const PrintedTerm& t) {
        return t.args == std::map<int, int>{{Gm, 1}, {Ls, 16}, {L2, -18}} && t.tpow == 1;
    }));
    // At least one Moon term must use the node slot Om.
    EXPECT_TRUE(std::any_of(moon.begin(), moon.end(),
                            [](const PrintedTerm& t) { return t.args.count(Om) == 1; }));
}

TEST(VfpArguments, TableValuesAndCache) {
    // Exact comparison: the literal table values must be stored as written.
    EXPECT_EQ(kArguments[Lm].value, 0.606434);
    EXPECT_EQ(kArguments[Om].rate, -0.00014709391);
    EXPECT_EQ(kArguments[F9].value, 0.357355);
    // Zeroed entries give an angle of 0 at any t.
    for (int unused : {0, 6, 30}) {
        EXPECT_EQ(kArguments[unused].value, 0.0);
        EXPECT_EQ(kArguments[unused].rate, 0.0);
    }
    ArgumentCache cache;
    // At t = 0 the angle is the fractional part of the value times 2 pi, here 0.779072 turns.
    EXPECT_NEAR(cache.At(0.0)[Ls], 0.779072 * kTwoPi, 1e-15);
    // 1000 days on, the node has moved back and wraps into [0, 2 pi).
    const double node = cache.At(-10000.0)[Om];
    // The rate is negative and t is -10000, so turns is 0.347343 + 1.4709391 = 1.8182821, whose
    // fractional part 0.8182821 is expected.
    const double turns = 0.347343 + 0.00014709391 * 10000.0;
    EXPECT_NEAR(node, (turns - std::floor(turns)) * kTwoPi, 1e-12);
    // Every one of the angles must lie in [0, 2 pi) at an arbitrary instant.
    for (double angle : cache.At(123456.7)) {
        EXPECT_GE(angle, 0.0);
        EXPECT_LT(angle, kTwoPi);
    }
}

// Bounds are exact and inclusive: 0.01 day beyond either end fails.
TEST(VfpRanges, BoundsAreInclusive) {
    EXPECT_TRUE(InGlobalRange(2086534.92));
    EXPECT_TRUE(InGlobalRange(2817034.92));
    EXPECT_FALSE(InGlobalRange(2086534.91));
    EXPECT_FALSE(InGlobalRange(2817034.93));
    EXPECT_TRUE(InPlutoRange(2305684.92));
    EXPECT_TRUE(InPlutoRange(2597884.92));
    EXPECT_FALSE(InPlutoRange(2305684.91));
    EXPECT_FALSE(InPlutoRange(2597884.93));
}

TEST(MeanLunarNode, PolynomialAtKnownDates) {
    bool retrograde = false;
    // At J2000 T = 0, so only the constant 125.04455504 degrees remains, and the derivative
    // -6962890.2656 is negative.
    EXPECT_NEAR(MeanLunarNode(2451545.0, &retrograde), DegreesToRadians(125.04455504), 1e-12);
    EXPECT_TRUE(retrograde);
    // One Julian century later: -6962890.2656" + 7.4742" + 0.007702" - 0.00005939".
    const double arcsec = -6962890.2656 + 7.4742 + 0.007702 - 0.00005939;
    // At T = 1 every power of T is 1, so the arcsecond sum is just the coefficients added,
    // compared after reduction into [0, 2 pi).
    EXPECT_NEAR(MeanLunarNode(2451545.0 + 36525.0, &retrograde),
                Mod2Pi(DegreesToRadians(125.04455504 + arcsec / 3600.0)), 1e-12);
}

}  // namespace
}  // namespace kv::vfp
