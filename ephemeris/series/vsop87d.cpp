#include "ephemeris/series/vsop87d.h"

#include <cmath>
#include <limits>
#include <vector>

#include "util/guarded_math.h"

namespace kv {
namespace {

constexpr double kDaysPerMillennium = 365250.0;

constexpr double kPhase[kVsopArgumentCount] = {
    4.4026088424,  3.17614669689, 1.75347045953, 6.20347611291, 0.59954649739, 0.8740167565,
    5.48129387159, 5.31188628676, 5.19846674103, 1.62790523337, 2.35555589827, 3.81034454697};
// Radians per Julian millennium.
constexpr double kRate[kVsopArgumentCount] = {
    26087.9031415742, 10213.285546211,  6283.0758499914,  3340.6124266998,
    529.6909650946,   213.299095438,    74.7815985673,    38.1330356378,
    77713.7714681205, 84334.6615813083, 83286.9142695536, 83997.0911355954};

// Adds the terms of powers 1 to 5 to one coordinate's sum and derivative: t^alpha A cos(theta)
// with theta = B + C t; derivative alpha t^(alpha-1) A cos(theta) - t^alpha A C sin(theta).
void AddPoissonTerms(const VsopCoordinateTables& tables, bool ordered, double t,
                     const SeriesKernels& kernels, double& sum, double& derivative) {
    double tPowerBelow = 1.0;  // t^(alpha-1)
    for (int alpha = 1; alpha <= 5; ++alpha) {
        const double tPower = tPowerBelow * t;
        double cosSum = 0.0;
        double sinSum = 0.0;
        kernels.vsopPoisson(tables.poisson[alpha - 1], t, ordered, &cosSum, &sinSum);
        sum += tPower * cosSum;
        derivative += alpha * tPowerBelow * cosSum - tPower * sinSum;
        tPowerBelow = tPower;
    }
}

// The rate of each power-0 term's argument (its node's, kVsopNodeRate), in table order beside
// the coefficients, padding included: the kernels read it in sequence.
class VsopTermRates {
public:
    VsopTermRates() {
        size_t total = 0;
        for (const VsopPlanetTables& planet : kVsopPlanets)
            for (const VsopCoordinateTables& coordinate : planet.coordinate)
                total += Padded(coordinate.periodic.count);
        values_.resize(total);
        size_t at = 0;
        for (int p = 0; p < 8; ++p)
            for (int k = 0; k < 3; ++k) {
                const VsopPeriodicTable& table = kVsopPlanets[p].coordinate[k].periodic;
                start_[p][k] = values_.data() + at;
                for (int i = 0; i < Padded(table.count); ++i)
                    values_[at++] = kVsopNodeRate[table.node[i] / 2];
            }
    }
    const double* const* Of(VsopPlanet planet) const { return start_[static_cast<int>(planet)]; }

private:
    static int Padded(int count) { return (count + kSeriesPad - 1) / kSeriesPad * kSeriesPad; }
    std::vector<double> values_;
    const double* start_[8][3];
};

// Built when the first cache is made (when the module loads), so that no evaluation allocates.
const VsopTermRates& TermRates() {
    static const VsopTermRates rates;
    return rates;
}

}  // namespace

VsopArgumentCache::VsopArgumentCache()
    : t(std::numeric_limits<double>::infinity()), lambda{}, computedMultiple{}, computedRuns(0),
      multiples{}, nodes{} {
    static_cast<void>(TermRates());
    for (int k = 0; k < kVsopArgumentCount; ++k) multiples[2 * VsopMultipleIndex(k, 0)] = 1.0;
}

void VsopArgumentCache::Refresh(double newT) {
    if (newT == t && !std::isinf(t)) return;
    t = newT;
    for (int k = 0; k < kVsopArgumentCount; ++k) {
        lambda[k] = Mod2Pi(kRate[k] * newT + kPhase[k]);
        computedMultiple[k] = 0;
    }
    computedRuns = 0;
}

void VsopArgumentCache::Prepare(const VsopPlanetTables& planet, const SeriesKernels& kernels) {
    const std::uint8_t(&maxMultiple)[kVsopArgumentCount] = planet.maxMultiple;
    for (int k = 0; k < kVsopArgumentCount; ++k) {
        for (int m = computedMultiple[k] + 1; m <= maxMultiple[k]; ++m) {
            const double x = m * lambda[k];
            const double cm = std::cos(x);
            const double sm = std::sin(x);
            double* plus = multiples + 2 * VsopMultipleIndex(k, m);
            double* minus = multiples + 2 * VsopMultipleIndex(k, -m);
            plus[0] = minus[0] = cm;
            plus[1] = sm;
            minus[1] = -sm;
        }
        if (maxMultiple[k] > computedMultiple[k]) computedMultiple[k] = maxMultiple[k];
    }
    if (planet.nodeRuns > computedRuns) {
        kernels.combine(kVsopNodes, computedRuns, planet.nodeRuns, multiples, nodes);
        computedRuns = planet.nodeRuns;
    }
}

VsopPosition EvaluateVsopPlanet(VsopPlanet planet, double t, VsopArgumentCache& cache,
                                const SeriesKernels& kernels) {
    const VsopPlanetTables& tables = kVsopPlanets[static_cast<int>(planet)];
    cache.Refresh(t);
    cache.Prepare(tables, kernels);

    // The power-0 sums are taken in table order, as are the longitude's sums of the other
    // powers: L is summed to some 10^5 radians at large |t| before its reduction, and an error
    // of a few units in the last place of R or B moves a near planet's geocentric longitude by
    // more than 1e-9 arcsecond; the scalar theory's own rounding is kept. The other sums (the
    // derivatives, the small sums of B and R at powers 1 to 5) take any order.
    double sum[3], derivative[3];
    kernels.vsopPeriodic(tables.coordinate, cache.nodes, TermRates().Of(planet), sum,
                         derivative);
    for (int k = 0; k < 3; ++k)
        AddPoissonTerms(tables.coordinate[k], k == 0, t, kernels, sum[k], derivative[k]);

    return {Mod2Pi(sum[0]), derivative[0] / kDaysPerMillennium,
            sum[1],         derivative[1] / kDaysPerMillennium,
            sum[2],         derivative[2] / kDaysPerMillennium};
}

}  // namespace kv
