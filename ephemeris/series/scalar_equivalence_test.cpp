// The module's vector evaluation against the scalar evaluation it replaced (scalar_reference/,
// with its own one-record-per-term tables made by the same generator), each series driven by
// the engine: every value of every body, at 10,000 instants over 8,000 years, on every
// instruction set this processor runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "ephemeris/module_common.h"
#include "ephemeris/series/scalar_reference/elp82b.h"
#include "ephemeris/series/scalar_reference/vsop87d.h"
#include "ephemeris/series/series_engine.h"

namespace kv {
namespace {

constexpr double kArcsecond = std::numbers::pi / 648000.0;
constexpr double kAngleTolerance = 1e-9 * kArcsecond;  // radians, and radians a day
constexpr double kDistanceTolerance = 1e-12;           // AU, and AU a day

struct Worst {
    double angle = 0.0;
    double distance = 0.0;
};

// The series as the module evaluated them term by term.
class ScalarSeries final : public SeriesEngine::Series {
public:
    VsopPosition Planet(VsopPlanet planet, double t) override {
        return scalar_reference::EvaluateVsopPlanet(planet, t, cache_);
    }
    bool Moon(double t, double& longitude, double& latitude, double& distance) override {
        return scalar_reference::ComputeMoonElp(t, longitude, latitude, distance);
    }

private:
    scalar_reference::VsopArgumentCache cache_;
};

enum class Kind { Angle, AngularRate, Distance };

// Both undefined, or both defined and within the tolerance; the worst difference is kept.
void ExpectClose(double expected, double got, Kind kind, Worst& worst, const std::string& what) {
    if (!std::isfinite(expected) || !std::isfinite(got)) {
        EXPECT_EQ(expected, got) << what;
        return;
    }
    double d = got - expected;
    if (kind == Kind::Angle) d = std::remainder(d, 2.0 * std::numbers::pi);
    d = std::fabs(d);
    double& w = kind == Kind::Distance ? worst.distance : worst.angle;
    w = std::max(w, d);
    EXPECT_LE(d, kind == Kind::Distance ? kDistanceTolerance : kAngleTolerance) << what;
}

void ExpectSameRecord(const PlanetPosition& expected, const PlanetPosition& got, Worst& worst,
                      const std::string& what) {
    EXPECT_EQ(std::u16string(expected.NameData()), std::u16string(got.NameData())) << what;
    EXPECT_EQ(expected.IsRetrograde(), got.IsRetrograde()) << what;
    const auto same = [&](AngleValue (PlanetPosition::*get)(bool) const, bool ofDate, Kind kind,
                          const char* field) {
        ExpectClose((expected.*get)(ofDate).GetValue(), (got.*get)(ofDate).GetValue(), kind, worst,
                    what + (ofDate ? " of date " : " referred ") + field);
    };
    for (bool ofDate : {true, false}) {
        same(&PlanetPosition::GetHelioLongitude, ofDate, Kind::Angle, "helio longitude");
        same(&PlanetPosition::GetHelioLatitude, ofDate, Kind::Angle, "helio latitude");
        same(&PlanetPosition::GetGeoLongitude, ofDate, Kind::Angle, "geo longitude");
        same(&PlanetPosition::GetGeoLatitude, ofDate, Kind::Angle, "geo latitude");
        same(&PlanetPosition::GetHelioLongitudeRate, ofDate, Kind::AngularRate, "longitude rate");
        same(&PlanetPosition::GetHelioLatitudeRate, ofDate, Kind::AngularRate, "latitude rate");
    }
    ExpectClose(expected.GetHelioDistance().GetValue(), got.GetHelioDistance().GetValue(),
                Kind::Distance, worst, what + " helio distance");
    ExpectClose(expected.GetHelioDistanceRate().GetValue(), got.GetHelioDistanceRate().GetValue(),
                Kind::Distance, worst, what + " distance rate");
    ExpectClose(expected.GetGeoDistance().GetValue(), got.GetGeoDistance().GetValue(),
                Kind::Distance, worst, what + " geo distance");
}

TEST(ScalarEquivalence, EveryValueOfEveryBodyOver8000Years) {
    std::vector<const SeriesKernels*> kernels;
    std::vector<std::unique_ptr<SeriesEngine>> engines;
    for (SeriesInstructionSet set : {SeriesInstructionSet::Sse2, SeriesInstructionSet::Avx2,
                                     SeriesInstructionSet::Avx512f}) {
        if (!SeriesInstructionSetSupported(set)) continue;
        kernels.push_back(&SeriesKernelsFor(set));
        engines.push_back(std::make_unique<SeriesEngine>(*kernels.back()));
    }
    auto reference = std::make_unique<SeriesEngine>(std::make_unique<ScalarSeries>());
    // Every body, then in turn sets that leave parts of the shared per-instant work undone or
    // reach it in another order: the Sun and Moon (with the Earth), Mars with the Earth,
    // Neptune alone, Jupiter and Pluto with the Earth.
    using namespace ephemeris;
    const std::vector<std::vector<int32_t>> subsets = {
        {kSun, kMoon, kEarth}, {kMars, kEarth}, {kNeptune}, {kEarth, kJupiter, kPluto}};

    // 10,000 instants spread evenly from 4000 years before J2000 to 4000 after, at varied
    // hours, referred in turn to J2000, to the date itself and to B1950; every fifth with a
    // subset of the bodies.
    constexpr int kInstants = 10000;
    constexpr double kSpan = 8000.0 * 365.25;
    std::vector<Worst> worst(engines.size());
    for (int i = 0; i < kInstants; ++i) {
        const double jd = 2451545.0 - kSpan / 2 + (i + 0.5) * kSpan / kInstants +
                          std::fmod(i * 0.6180339887, 1.0);
        const double equinox[3] = {2451545.0, jd, 2433282.5};
        const double jdEquinox = equinox[i % 3];
        bool wanted[SeriesEngine::kBodyCount];
        std::fill(std::begin(wanted), std::end(wanted), i % 5 != 4);
        if (i % 5 == 4)
            for (int32_t b : subsets[(i / 5) % subsets.size()]) wanted[b] = true;
        ASSERT_TRUE(reference->Compute(wanted, jd, jdEquinox));
        for (size_t e = 0; e < engines.size(); ++e) {
            ASSERT_TRUE(engines[e]->Compute(wanted, jd, jdEquinox));
            for (int32_t b = 0; b < SeriesEngine::kBodyCount; ++b) {
                ExpectSameRecord(reference->Record(b), engines[e]->Record(b), worst[e],
                                 std::string(kernels[e]->name) + " jd " + std::to_string(jd) +
                                     " body " + std::to_string(b));
            }
        }
        if (HasFailure()) return;
    }
    for (size_t e = 0; e < engines.size(); ++e)
        std::printf("%s: largest difference %.3g\" (angles and angular rates), %.3g AU\n",
                    kernels[e]->name,
                    worst[e].angle / kArcsecond, worst[e].distance);
}

}  // namespace
}  // namespace kv
