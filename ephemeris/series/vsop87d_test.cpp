#include "ephemeris/series/vsop87d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "ephemeris/series/series_test_support.h"
#include "ephemeris/series/vsop87d_tables.h"

namespace kv {
namespace {

using test::kArcsecond;

struct CheckPoint {
    VsopPlanet planet;
    double jd;
    double l, b, r, dl, db, dr;
};

// The VSOP87D blocks of the published check file: a title line, then l b r and l' b' r'.
std::vector<CheckPoint> ReadCheckFile() {
    const std::map<std::string, VsopPlanet> planets = {
        {"MERCURY", VsopPlanet::Mercury}, {"VENUS", VsopPlanet::Venus},
        {"EARTH", VsopPlanet::Earth},     {"MARS", VsopPlanet::Mars},
        {"JUPITER", VsopPlanet::Jupiter}, {"SATURN", VsopPlanet::Saturn},
        {"URANUS", VsopPlanet::Uranus},   {"NEPTUNE", VsopPlanet::Neptune}};
    std::ifstream in(test::TestDataPath("vsop87d.chk"));
    std::vector<CheckPoint> points;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream title(line);
        std::string version, name, jdText, unit;
        if (!(title >> version >> name >> jdText) || version != "VSOP87D") continue;
        CheckPoint p{planets.at(name), std::stod(jdText.substr(2)), 0, 0, 0, 0, 0, 0};
        std::string values, rates;
        std::getline(in, values);
        std::getline(in, rates);
        std::istringstream v(values), d(rates);
        std::string tag;
        v >> tag >> p.l >> unit >> tag >> p.b >> unit >> tag >> p.r;
        d >> tag >> p.dl >> unit >> tag >> p.db >> unit >> tag >> p.dr;
        points.push_back(p);
    }
    return points;
}

TEST(Vsop87d, AgreesWithPublishedCheckValues) {
    const std::vector<CheckPoint> points = ReadCheckFile();
    ASSERT_EQ(points.size(), 80u);
    VsopArgumentCache cache;
    for (const CheckPoint& p : points) {
        SCOPED_TRACE(testing::Message() << "planet " << static_cast<int>(p.planet) << " jd " << p.jd);
        const double t = (p.jd - 2451545.0) / 365250.0;
        const VsopPosition got = EvaluateVsopPlanet(p.planet, t, cache);
        // Truncation error of the kept terms, well below 0.1 arc-second over the file's span.
        EXPECT_LT(std::fabs(test::AngleDifferenceArcsec(got.l, p.l)), 0.05);
        EXPECT_LT(std::fabs(got.b - p.b) / kArcsecond, 0.05);
        EXPECT_LT(std::fabs(got.r - p.r) / p.r / kArcsecond, 0.05);
        // The dropped terms weigh more in the rates (by their frequencies): within 3e-8 a day.
        EXPECT_NEAR(got.dl, p.dl, 3e-8);
        EXPECT_NEAR(got.db, p.db, 3e-8);
        EXPECT_NEAR(got.dr, p.dr, 3e-8);
    }
}

TEST(Vsop87d, TablesKeepTheLargestTermsAndThePublishedCheckpoints) {
    // Counts per power of the member table, e.g. Earth L 559 341 141 22 11 5.
    const int earthL[6] = {559, 341, 141, 22, 11, 5};
    const VsopCoordinateTables& el = kVsopPlanets[static_cast<int>(VsopPlanet::Earth)].coordinate[0];
    EXPECT_EQ(el.periodic.count, earthL[0]);
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(el.poisson[p - 1].count, earthL[p]);
    EXPECT_EQ(kVsopPlanets[static_cast<int>(VsopPlanet::Uranus)].coordinate[1].poisson[4].count, 0);
    EXPECT_EQ(kVsopTermCount, 23219);

    // The first power-0 term of every L table: all multipliers 0, S = 0, K the mean longitude.
    const double meanLongitude[8] = {4.40250710144, 3.17614666774, 1.75347045673, 6.20347711583,
                                     0.59954691495, 0.87401354029, 5.48129294299, 5.31188633047};
    for (int planet = 0; planet < 8; ++planet) {
        const VsopPeriodicTable& first = kVsopPlanets[planet].coordinate[0].periodic;
        EXPECT_EQ(test::NodeFactors(kVsopNodes, first.node[0]), std::vector<int>{VsopMultipleIndex(0, 0)});
        EXPECT_EQ(first.s[0], 0.0);
        EXPECT_EQ(first.k[0], meanLongitude[planet]);
    }
    // Mercury L's second term: 1 times Mercury's mean longitude.
    EXPECT_EQ(test::NodeFactors(kVsopNodes, kVsopPlanets[0].coordinate[0].periodic.node[1]),
              std::vector<int>{VsopMultipleIndex(0, 1)});
    bool foundMeanMotion = false;
    for (int i = 0; i < el.poisson[0].count; ++i)
        foundMeanMotion |= el.poisson[0].a[i] == 6283.31966747491 && el.poisson[0].b[i] == 0.0 &&
                           el.poisson[0].c[i] == 0.0;
    EXPECT_TRUE(foundMeanMotion);
    // Ties at the cut keep the terms that come first in the file: Mercury R power 5 keeps its
    // first term; Earth L power 2 drops its last.
    const VsopPoissonTable& mr5 = kVsopPlanets[0].coordinate[2].poisson[4];
    ASSERT_EQ(mr5.count, 1);
    EXPECT_EQ(mr5.a[0], 0.00000000006);
    EXPECT_EQ(mr5.b[0], 3.98900269603);  // rank 1 of the published block
    // Padding terms are zero.
    EXPECT_EQ(mr5.a[1], 0.0);
    EXPECT_EQ(kVsopPlanets[0].coordinate[0].periodic.s[1381], 0.0);

    // The Sun needs the Earth's nodes only; every term's node lies in its planet's runs; the
    // kernels' working arrays hold every table of powers 1 to 5.
    for (int planet = 0; planet < 8; ++planet) {
        const VsopPlanetTables& p = kVsopPlanets[planet];
        for (const VsopCoordinateTables& c : p.coordinate)
            for (const VsopPoissonTable& table : c.poisson)
                EXPECT_LE(table.count, kVsopMaxPoissonTerms) << planet;
        EXPECT_GE(p.nodeRuns, kVsopPlanets[static_cast<int>(VsopPlanet::Earth)].nodeRuns) << planet;
        const SeriesNodeRun& last = kVsopNodes.runs[p.nodeRuns - 1];
        for (const VsopCoordinateTables& c : p.coordinate)
            for (int i = 0; i < c.periodic.count; ++i)
                ASSERT_LT(c.periodic.node[i] / 2, last.start + last.count) << planet;
    }
}

TEST(Vsop87d, ArgumentCacheRefreshesOnlyForANewInstant) {
    VsopArgumentCache cache;
    EXPECT_TRUE(std::isinf(cache.t));
    cache.Refresh(0.0);
    EXPECT_DOUBLE_EQ(cache.lambda[2], 1.75347045953);
    cache.lambda[2] = 99.0;  // a stale value survives a call at the same instant
    cache.Refresh(0.0);
    EXPECT_EQ(cache.lambda[2], 99.0);
    cache.Refresh(0.001);
    EXPECT_NEAR(std::remainder(cache.lambda[2] - (1.75347045953 + 6.2830758499914), 2.0 * std::numbers::pi),
                0.0, 1e-12);
}

TEST(Vsop87d, LongitudeStaysInRangeAndEarthRateAtJ2000) {
    VsopArgumentCache cache;
    for (double t : {-3.0, -1.2345, 0.0, 0.4, 2.7}) {
        for (int planet = 0; planet < 8; ++planet) {
            const VsopPosition p = EvaluateVsopPlanet(static_cast<VsopPlanet>(planet), t, cache);
            EXPECT_GE(p.l, 0.0);
            EXPECT_LT(p.l, 2.0 * std::numbers::pi);
        }
    }
    const VsopPosition earth = EvaluateVsopPlanet(VsopPlanet::Earth, 0.0, cache);
    EXPECT_NEAR(earth.dl, 0.0172, 0.001);  // near perihelion: 0.01779
}

}  // namespace
}  // namespace kv
