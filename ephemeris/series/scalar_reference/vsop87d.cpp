/*
 * Evaluates VSOP87D coordinates one term at a time. Refresh reduces the twelve mean arguments to
 * [0, 2pi) for one t and tabulates the cosine and sine of each multiple. EvaluateVsopCoordinate
 * then builds every power-0 term from those products, with no trigonometric call per term, and
 * calls cos and sin directly for the Poisson terms of powers 1 to 5. EvaluateVsopPlanet runs L, B
 * and R through one shared cache, so only the first coordinate of an instant pays for the refresh.
 */
#include "ephemeris/series/scalar_reference/vsop87d.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "util/guarded_math.h"

namespace kv::scalar_reference {
namespace {

constexpr double kDaysPerMillennium = 365250.0;

constexpr double kPhase[12] = {4.4026088424,  3.17614669689, 1.75347045953, 6.20347611291,
                               0.59954649739, 0.8740167565,  5.48129387159, 5.31188628676,
                               5.19846674103, 1.62790523337, 2.35555589827, 3.81034454697};
// Radians per Julian millennium.
constexpr double kRate[12] = {26087.9031415742, 10213.285546211,  6283.0758499914,
                              3340.6124266998,  529.6909650946,   213.299095438,
                              74.7815985673,    38.1330356378,    77713.7714681205,
                              84334.6615813083, 83286.9142695536, 83997.0911355954};

}  // namespace

VsopArgumentCache::VsopArgumentCache()
    : t(std::numeric_limits<double>::infinity()), lambda{}, cosMultiple{}, sinMultiple{} {}

void VsopArgumentCache::Refresh(double newT) {
    // Skip only when t is unchanged; the constructor's infinite t makes the first call always
    // refresh.
    if (newT == t && !std::isinf(t)) return;
    t = newT;
    for (int k = 0; k < 12; ++k) {
        // Reducing first keeps m * lambda within 33 turns for every multiple m.
        lambda[k] = Mod2Pi(kRate[k] * newT + kPhase[k]);
        for (int m = 0; m <= kVsopMaxMultiplier; ++m) {
            cosMultiple[k][m] = std::cos(m * lambda[k]);
            sinMultiple[k][m] = std::sin(m * lambda[k]);
        }
    }
}

void EvaluateVsopCoordinate(const VsopCoordinateTables& tables, bool isLongitude, double t,
                            VsopArgumentCache& cache, double& value, double& ratePerDay) {
    cache.Refresh(t);
    double sum = 0.0;
    double derivative = 0.0;

    for (int i = 0; i < tables.periodicCount; ++i) {
        const VsopPeriodicTerm& term = tables.periodic[i];
        // sin and cos of phi from those of each multiple, by the angle-addition rule.
        double s = 0.0;
        // Start from the empty combination, angle 0: sin 0, cos 1.
        double c = 1.0;
        double phiRate = 0.0;
        for (int j = 0; j < term.count; ++j) {
            const int k = term.arguments[j];
            const int m = term.multipliers[j];
            // Cosine is even and sine odd, so a negative multiple reuses the table of its absolute
            // value.
            const double cm = cache.cosMultiple[k][m < 0 ? -m : m];
            const double sm = m < 0 ? -cache.sinMultiple[k][-m] : cache.sinMultiple[k][m];
            const double sNew = s * cm + c * sm;
            c = c * cm - s * sm;
            s = sNew;
            // Accumulates dphi/dt in radians per millennium for the derivative below.
            phiRate += m * kRate[k];
        }
        sum += term.s * s + term.k * c;
        // d/dt of S sin(phi) + K cos(phi) is (S cos(phi) - K sin(phi)) times dphi/dt.
        derivative += (term.s * c - term.k * s) * phiRate;
    }

    // Powers 1 to 5: t^alpha A cos(theta) with theta = B + C t; derivative
    // alpha t^(alpha-1) A cos(theta) - t^alpha A C sin(theta).
    double tPowerBelow = 1.0;  // t^(alpha-1)
    for (int alpha = 1; alpha <= 5; ++alpha) {
        const VsopPoissonTable& table = tables.poisson[alpha - 1];
        const double tPower = tPowerBelow * t;
        double cosSum = 0.0;
        double sinSum = 0.0;
        for (int i = 0; i < table.count; ++i) {
            const VsopPoissonTerm& term = table.terms[i];
            const double theta = term.c * t + term.b;
            cosSum += term.a * std::cos(theta);
            sinSum += term.a * term.c * std::sin(theta);
        }
        sum += tPower * cosSum;
        // Product rule: alpha t^(alpha-1) times the cosine sum, minus t^alpha times the summed A C
        // sin(theta).
        derivative += alpha * tPowerBelow * cosSum - tPower * sinSum;
        tPowerBelow = tPower;
    }
    // Only the longitude is an angle to wrap; B and R are left as summed.
    value = isLongitude ? Mod2Pi(sum) : sum;
    // The sums run in millennia, so dividing by 365250 gives the rate per day.
    ratePerDay = derivative / kDaysPerMillennium;
}

VsopPosition EvaluateVsopPlanet(VsopPlanet planet, double t, VsopArgumentCache& cache) {
    const VsopCoordinateTables* tables = kVsopTables[static_cast<int>(planet)];
    VsopPosition p{};
    EvaluateVsopCoordinate(tables[0], true, t, cache, p.l, p.dl);
    EvaluateVsopCoordinate(tables[1], false, t, cache, p.b, p.db);
    EvaluateVsopCoordinate(tables[2], false, t, cache, p.r, p.dr);
    return p;
}

}  // namespace kv::scalar_reference
