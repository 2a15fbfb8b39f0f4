/*
 * Evaluates the lunar series for an instant in four steps: the mean arguments from their
 * polynomials, the cosines and sines of every needed multiple of each argument, each term's
 * combination of those multiples through the node table, and the ten weighted groups of each
 * coordinate. ComputeMoonElp adds a range check and the precession to the equinox of date. Every
 * intermediate array lives in the caller's ElpWorkspace and is overwritten by each call, so one
 * workspace cannot serve two evaluations at once.
 */
#include "ephemeris/series/elp82b.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "ephemeris/series/elp82b_tables.h"
#include "util/guarded_math.h"

namespace kv {
namespace {

constexpr double kArcsecond = std::numbers::pi / 648000.0;
constexpr double kKilometresPerAu = 149597870.0;

// An argument from its polynomial in arcseconds: the linear part reduced first so that the
// large secular motion does not swamp the small terms.
double Argument(const double (&c)[5], double tc) {
    // Reducing c[1] tc on its own keeps its size (about 1.7e9 arcseconds per century for W1) from
    // drowning the precision of the small terms.
    const double linear = Mod2Pi(c[1] * tc * kArcsecond);
    // Horner form of c2 tc^2 + c3 tc^3 + c4 tc^4.
    const double higher = (((c[4] * tc + c[3]) * tc + c[2]) * tc * tc) * kArcsecond;
    return Mod2Pi(linear + higher + c[0] * kArcsecond);
}

constexpr double kW1[5] = {785939.95571, 1732559343.73604, -5.8883, 0.006604, -0.00003169};
constexpr double kTe[5] = {361679.22059, 129597742.2758, -0.0202, 0.000009, 0.00000015};
constexpr double kD[5] = {1072260.73512, 1602961601.4603, -5.8681, 0.006595, -0.00003184};
constexpr double kLp[5] = {1287104.79306, 129596581.0474, -0.5529, 0.000147, 0.0};
constexpr double kL[5] = {485868.28096, 1717915923.4728, 32.3893, 0.051651, -0.0002447};
constexpr double kF[5] = {335779.55755, 1739527263.0983, -12.2505, -0.001021, 0.00000417};
constexpr double kP[5] = {0.0, 5029.0966, 1.112, 0.000077, -0.00002353};
constexpr double kMe[5] = {908103.25986, 538101628.68898, 0, 0, 0};
constexpr double kV[5] = {655127.28305, 210664136.43355, 0, 0, 0};
constexpr double kMa[5] = {1279559.78866, 68905077.59284, 0, 0, 0};
constexpr double kJ[5] = {123665.34212, 10925660.42861, 0, 0, 0};
constexpr double kS[5] = {180278.89694, 4399609.65932, 0, 0, 0};
constexpr double kU[5] = {1130598.01841, 1542481.19393, 0, 0, 0};
constexpr double kN[5] = {1095655.19575, 786550.32074, 0, 0, 0};

// Cosine and sine of m times each argument, -max .. max, in pairs at the positions the nodes
// name.
void ComputeMultiples(const ElpArguments& in, const SeriesKernels& kernels, ElpWorkspace& work) {
    double* __restrict x = work.arguments;
    double* __restrict s = work.sines;
    double* __restrict c = work.cosines;
    double* __restrict multiples = work.multiples;
    int n = 0;
    for (int k = 0; k < kElpArgumentCount; ++k)
        for (int m = 1; m <= kElpMaxMultiple[k]; ++m) x[n++] = m * in.argument[k];
    // Rounds n up to a multiple of kSeriesPad for the vector kernel; with a pad of 8, n = 13
    // becomes 16. The zeroed tail keeps the extra lanes defined.
    const int padded = (n + kSeriesPad - 1) / kSeriesPad * kSeriesPad;
    for (int i = n; i < padded; ++i) x[i] = 0.0;
    kernels.sinCos(x, padded, s, c);
    n = 0;
    for (int k = 0; k < kElpArgumentCount; ++k) {
        // Points at the pair for multiple 0 of argument k, cosine first and sine second, so
        // multiple m sits 2m units away. For example, offset 5 and max 2 put multiple 0 at pair 7
        // and multiples -2..2 at pairs 5..9.
        double* zero = multiples + 2 * (kElpMultipleOffset[k] + kElpMaxMultiple[k]);
        zero[0] = 1.0;
        zero[1] = 0.0;
        for (int m = 1; m <= kElpMaxMultiple[k]; ++m, ++n) {
            // Negative multiples reuse the positive ones: cos(-mx) = cos(mx) and sin(-mx) =
            // -sin(mx).
            zero[2 * m] = zero[-2 * m] = c[n];
            zero[2 * m + 1] = s[n];
            zero[-2 * m + 1] = -s[n];
        }
    }
}

// Sum of one coordinate's groups in the unit of its amplitudes.
double SumCoordinate(const ElpSeriesTables& tables, const double* combined, double tc,
                     const SeriesKernels& kernels) {
    const auto group = [&](int g) { return kernels.elpSum(tables.group[g], combined); };
    double sum = group(0);
    // Groups 1..4 are added as they are, groups 5..8 times tc and group 9 times tc squared,
    // following the ElpSeriesTables order.
    for (int g = 1; g <= 4; ++g) sum += group(g);
    for (int g = 5; g <= 8; ++g) sum += tc * group(g);
    sum += tc * tc * group(9);
    return sum;
}

}  // namespace

ElpArguments ComputeElpArguments(double tc) {
    static_assert(kElpArgumentCount == 13);
    ElpArguments in{};
    in.w1 = Argument(kW1, tc);
    // zeta, the first argument, is W1 plus the precession p.
    const double p = Argument(kP, tc);
    const double values[kElpArgumentCount] = {
        Mod2Pi(p + in.w1), Argument(kMe, tc), Argument(kV, tc),  Argument(kTe, tc),
        Argument(kMa, tc), Argument(kJ, tc),  Argument(kS, tc),  Argument(kU, tc),
        Argument(kN, tc),  Argument(kD, tc),  Argument(kLp, tc), Argument(kL, tc),
        Argument(kF, tc)};
    for (int k = 0; k < kElpArgumentCount; ++k) in.argument[k] = values[k];
    return in;
}

ElpSeriesValues EvaluateElpSeries(double t, ElpWorkspace& work, const SeriesKernels& kernels) {
    // Millennia to centuries: t = 0.1 gives tc = 1.
    const double tc = 10.0 * t;
    const ElpArguments in = ComputeElpArguments(tc);
    ComputeMultiples(in, kernels, work);
    const double* combined = work.combined;
    // Fills work.combined with one cosine and sine pair per node, built from the multiples; all
    // three coordinates then read from it.
    kernels.combine(kElpNodes, 0, kElpNodes.runCount, work.multiples, work.combined);

    ElpSeriesValues out{};
    // Only the longitude sum is added to W1. The latitude sum is an angle on its own, and the
    // distance stays in kilometres.
    out.v = Mod2Pi(in.w1 + SumCoordinate(kElpTables[0], combined, tc, kernels) * kArcsecond);
    out.u = SumCoordinate(kElpTables[1], combined, tc, kernels) * kArcsecond;
    out.rKm = SumCoordinate(kElpTables[2], combined, tc, kernels);
    return out;
}

double ElpGeneralPrecession(double t) {
    const double tc = 10.0 * t;
    // Has no constant term, so it is zero at tc = 0; at tc = 1 it is the sum of kP[1..4] in
    // arcseconds.
    return ((((kP[4] * tc + kP[3]) * tc + kP[2]) * tc + kP[1]) * tc) * kArcsecond;
}

bool ComputeMoonElp(double t, double& longitude, double& latitude, double& distance,
                    ElpWorkspace& work, const SeriesKernels& kernels) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Set before the check so that a rejected date leaves every output infinite.
    longitude = latitude = distance = inf;
    const double jd = t * 365250.0 + 2451545.0;
    // Written as a negation so that a NaN jd, which fails both comparisons, is rejected too.
    if (!(jd >= kElpFirstJd && jd <= kElpLastJd)) return false;
    const ElpSeriesValues s = EvaluateElpSeries(t, work, kernels);
    // V is counted from the departure point on the ecliptic of date; adding the accumulated
    // precession refers it to the mean equinox of date. U and r need no change.
    longitude = Mod2Pi(s.v + ElpGeneralPrecession(t));
    latitude = s.u;
    distance = s.rKm / kKilometresPerAu;
    return true;
}

}  // namespace kv
