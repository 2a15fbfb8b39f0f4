#include "ephemeris/series/elp82b.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "util/guarded_math.h"

#include "ephemeris/series/elp82b_tables.h"

namespace kv {
namespace {

constexpr double kArcsecond = std::numbers::pi / 648000.0;
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kKilometresPerAu = 149597870.0;

// An argument from its polynomial in arcseconds: the linear part reduced first so that the
// large secular motion does not swamp the small terms.
double Argument(const double (&c)[5], double tc) {
    const double linear = Mod2Pi(c[1] * tc * kArcsecond);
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

struct ElpArguments {
    double w1;
    double zeta;
    double delaunay[4];      // D, l', l, F
    double planetary1[11];   // Me, V, Te, Ma, J, S, U, N, D, l, F
    double planetary2[11];   // Me, V, Te, Ma, J, S, U, D, l', l, F
};

ElpArguments ComputeArguments(double tc) {
    ElpArguments a{};
    a.w1 = Argument(kW1, tc);
    const double p = Argument(kP, tc);
    a.zeta = Mod2Pi(p + a.w1);
    const double d = Argument(kD, tc), lp = Argument(kLp, tc), l = Argument(kL, tc),
                 f = Argument(kF, tc), te = Argument(kTe, tc);
    const double me = Argument(kMe, tc), v = Argument(kV, tc), ma = Argument(kMa, tc),
                 j = Argument(kJ, tc), s = Argument(kS, tc), u = Argument(kU, tc),
                 n = Argument(kN, tc);
    const double d4[4] = {d, lp, l, f};
    const double p1[11] = {me, v, te, ma, j, s, u, n, d, l, f};
    const double p2[11] = {me, v, te, ma, j, s, u, d, lp, l, f};
    for (int k = 0; k < 4; ++k) a.delaunay[k] = d4[k];
    for (int k = 0; k < 11; ++k) {
        a.planetary1[k] = p1[k];
        a.planetary2[k] = p2[k];
    }
    return a;
}

template <int N>
double Phase(const std::int8_t (&m)[N], const double* args) {
    double x = 0.0;
    for (int k = 0; k < N; ++k) x += m[k] * args[k];
    return x;
}

double SumMain(const ElpTable<ElpMainTerm>& table, const double* args, bool cosine) {
    double sum = 0.0;
    for (int i = 0; i < table.count; ++i) {
        const double x = Phase(table.terms[i].multipliers, args);
        sum += table.terms[i].amplitude * (cosine ? std::cos(x) : std::sin(x));
    }
    return sum;
}

template <typename Term>
double SumPhased(const ElpTable<Term>& table, const double* args) {
    double sum = 0.0;
    for (int i = 0; i < table.count; ++i) {
        const Term& term = table.terms[i];
        sum += term.amplitude * std::sin(Phase(term.multipliers, args) + term.phaseDegrees * kDegree);
    }
    return sum;
}

// Sum of one coordinate's groups in the unit of its amplitudes.
double SumCoordinate(const ElpSeriesTables& s, const ElpArguments& a, double tc, bool cosineMain) {
    double figureArgs[5] = {a.zeta, a.delaunay[0], a.delaunay[1], a.delaunay[2], a.delaunay[3]};
    double sum = SumMain(s.main, a.delaunay, cosineMain);
    sum += SumPhased(s.figure, figureArgs);
    sum += SumPhased(s.planetary1, a.planetary1);
    sum += SumPhased(s.planetary2, a.planetary2);
    sum += SumPhased(s.small, a.delaunay);
    sum += tc * SumPhased(s.figureT, figureArgs);
    sum += tc * SumPhased(s.planetary1T, a.planetary1);
    sum += tc * SumPhased(s.planetary2T, a.planetary2);
    sum += tc * SumPhased(s.tidalT, a.delaunay);
    sum += tc * tc * SumPhased(s.solarT2, a.delaunay);
    return sum;
}

}  // namespace

ElpSeriesValues EvaluateElpSeries(double t) {
    const double tc = 10.0 * t;
    const ElpArguments a = ComputeArguments(tc);
    ElpSeriesValues out{};
    out.v = Mod2Pi(a.w1 + SumCoordinate(kElpTables[0], a, tc, false) * kArcsecond);
    out.u = SumCoordinate(kElpTables[1], a, tc, false) * kArcsecond;
    out.rKm = SumCoordinate(kElpTables[2], a, tc, true);
    return out;
}

double ElpGeneralPrecession(double t) {
    const double tc = 10.0 * t;
    return ((((kP[4] * tc + kP[3]) * tc + kP[2]) * tc + kP[1]) * tc) * kArcsecond;
}

bool ComputeMoonElp(double t, double& longitude, double& latitude, double& distance) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    longitude = latitude = distance = inf;
    const double jd = t * 365250.0 + 2451545.0;
    if (!(jd >= kElpFirstJd && jd <= kElpLastJd)) return false;
    const ElpSeriesValues s = EvaluateElpSeries(t);
    // V is counted from the departure point on the ecliptic of date; adding the accumulated
    // precession refers it to the mean equinox of date. U and r need no change.
    longitude = Mod2Pi(s.v + ElpGeneralPrecession(t));
    latitude = s.u;
    distance = s.rKm / kKilometresPerAu;
    return true;
}

}  // namespace kv
