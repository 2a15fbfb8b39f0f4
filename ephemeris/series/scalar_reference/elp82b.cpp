#include "ephemeris/series/scalar_reference/elp82b.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "util/guarded_math.h"

#include "ephemeris/series/elp82b.h"
#include "ephemeris/series/scalar_reference/elp82b_tables.h"

namespace kv::scalar_reference {
namespace {

constexpr double kArcsecond = std::numbers::pi / 648000.0;
constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kKilometresPerAu = 149597870.0;

// The arguments grouped as the tables list them.
struct ElpArguments {
    double w1;
    double zeta;
    double delaunay[4];      // D, l', l, F
    double planetary1[11];   // Me, V, Te, Ma, J, S, U, N, D, l, F
    double planetary2[11];   // Me, V, Te, Ma, J, S, U, D, l', l, F
};

ElpArguments ComputeArguments(double tc) {
    const kv::ElpArguments in = ComputeElpArguments(tc);
    const double* x = in.argument;  // zeta, Me, V, Te, Ma, J, S, U, N, D, l', l, F
    ElpArguments a{in.w1, x[0], {x[9], x[10], x[11], x[12]},
                   {x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[11], x[12]},
                   {x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[9], x[10], x[11], x[12]}};
    return a;
}

// Every argument a term combines, in one list: zeta, the Delaunay arguments (D, l', l, F), then
// the planetary mean longitudes (Me, V, Te, Ma, J, S, U, N).
enum : int { kZetaArg, kDArg, kLpArg, kLArg, kFArg, kMeArg, kVArg, kTeArg, kMaArg, kJArg, kSArg,
             kUArg, kNArg, kArgCount };

// The largest multiple of each argument in the tables: cos and sin of 0 to that many times each
// argument are computed once per instant and combined by angle addition, one pair per argument
// rather than one sin per term. A term beyond these (none in the current tables) keeps its sin.
constexpr int kMaxMultiple[kArgCount] = {2, 10, 6, 8, 6, 4, 44, 42, 48, 5, 10, 3, 2};
constexpr int kMultipleCapacity = [] {
    int most = 0;
    for (int m : kMaxMultiple) most = m > most ? m : most;
    return most + 1;
}();

constexpr int kDelaunayIndex[4] = {kDArg, kLpArg, kLArg, kFArg};
constexpr int kFigureIndex[5] = {kZetaArg, kDArg, kLpArg, kLArg, kFArg};
constexpr int kPlanetary1Index[11] = {kMeArg, kVArg, kTeArg, kMaArg, kJArg, kSArg,
                                      kUArg,  kNArg, kDArg,  kLArg,  kFArg};
constexpr int kPlanetary2Index[11] = {kMeArg, kVArg,  kTeArg, kMaArg, kJArg, kSArg,
                                      kUArg,  kDArg, kLpArg, kLArg,  kFArg};

struct Multiples {
    double cos[kArgCount][kMultipleCapacity];
    double sin[kArgCount][kMultipleCapacity];
};

void ComputeMultiples(const ElpArguments& a, Multiples& out) {
    const double values[kArgCount] = {
        a.zeta,          a.delaunay[0],   a.delaunay[1],   a.delaunay[2],   a.delaunay[3],
        a.planetary1[0], a.planetary1[1], a.planetary1[2], a.planetary1[3], a.planetary1[4],
        a.planetary1[5], a.planetary1[6], a.planetary1[7]};
    for (int k = 0; k < kArgCount; ++k) {
        for (int m = 0; m <= kMaxMultiple[k]; ++m) {
            out.cos[k][m] = std::cos(m * values[k]);
            out.sin[k][m] = std::sin(m * values[k]);
        }
    }
}

template <int N>
bool InRange(const std::int8_t (&m)[N], const int (&index)[N]) {
    for (int k = 0; k < N; ++k) {
        if (m[k] > kMaxMultiple[index[k]] || -m[k] > kMaxMultiple[index[k]]) return false;
    }
    return true;
}

// sin and cos of the term's argument from those of each multiple.
template <int N>
void Combine(const std::int8_t (&m)[N], const int (&index)[N], const Multiples& mu, double& s,
             double& c) {
    s = 0.0;
    c = 1.0;
    for (int k = 0; k < N; ++k) {
        const int mk = m[k];
        if (mk == 0) continue;
        const int a = index[k];
        const double cm = mu.cos[a][mk < 0 ? -mk : mk];
        const double sm = mk < 0 ? -mu.sin[a][-mk] : mu.sin[a][mk];
        const double sNew = s * cm + c * sm;
        c = c * cm - s * sm;
        s = sNew;
    }
}

template <int N>
double Phase(const std::int8_t (&m)[N], const double* args) {
    double x = 0.0;
    for (int k = 0; k < N; ++k) x += m[k] * args[k];
    return x;
}

// Per term of the tables, fixed once: cos and sin of its phase, and whether its multipliers lie
// within kMaxMultiple. Static storage, filled on first use; a group beyond the capacity (the
// current term count) keeps the sin path.
constexpr int kTermCapacity = 10377;

struct TermGroup {
    const double* cosPhase = nullptr;  // null: the group did not fit, every term takes the sin path
    const double* sinPhase = nullptr;
    const bool* inRange = nullptr;
};

class TermCache {
public:
    TermCache() {
        for (int c = 0; c < 3; ++c) {
            const ElpSeriesTables& s = kElpTables[c];
            TermGroup* g = groups_[c];
            Add(s.main, kDelaunayIndex, g[0]);
            Add(s.figure, kFigureIndex, g[1]);
            Add(s.planetary1, kPlanetary1Index, g[2]);
            Add(s.planetary2, kPlanetary2Index, g[3]);
            Add(s.small, kDelaunayIndex, g[4]);
            Add(s.figureT, kFigureIndex, g[5]);
            Add(s.planetary1T, kPlanetary1Index, g[6]);
            Add(s.planetary2T, kPlanetary2Index, g[7]);
            Add(s.tidalT, kDelaunayIndex, g[8]);
            Add(s.solarT2, kDelaunayIndex, g[9]);
        }
    }
    const TermGroup& Group(int coordinate, int group) const { return groups_[coordinate][group]; }

private:
    template <typename Term, int N>
    void Add(const ElpTable<Term>& table, const int (&index)[N], TermGroup& g) {
        if (table.count > kTermCapacity - used_) return;
        for (int i = 0; i < table.count; ++i) {
            const Term& term = table.terms[i];
            double phase = 0.0;
            if constexpr (requires { term.phaseDegrees; }) phase = term.phaseDegrees * kDegree;
            cosPhase_[used_ + i] = std::cos(phase);
            sinPhase_[used_ + i] = std::sin(phase);
            inRange_[used_ + i] = InRange(term.multipliers, index);
        }
        g = {cosPhase_ + used_, sinPhase_ + used_, inRange_ + used_};
        used_ += table.count;
    }

    double cosPhase_[kTermCapacity];
    double sinPhase_[kTermCapacity];
    bool inRange_[kTermCapacity];
    int used_ = 0;
    TermGroup groups_[3][10];
};

const TermCache& Cache() {
    static const TermCache cache;
    return cache;
}

struct Instant {
    const ElpArguments& a;
    const Multiples& mu;
};

double SumMain(const ElpTable<ElpMainTerm>& table, const TermGroup& g, const Instant& in,
               bool cosine) {
    double sum = 0.0;
    for (int i = 0; i < table.count; ++i) {
        const ElpMainTerm& term = table.terms[i];
        if (g.inRange && g.inRange[i]) {
            double s, c;
            Combine(term.multipliers, kDelaunayIndex, in.mu, s, c);
            sum += term.amplitude * (cosine ? c : s);
        } else {
            const double x = Phase(term.multipliers, in.a.delaunay);
            sum += term.amplitude * (cosine ? std::cos(x) : std::sin(x));
        }
    }
    return sum;
}

template <typename Term, int N>
double SumPhased(const ElpTable<Term>& table, const TermGroup& g, const int (&index)[N],
                 const double* args, const Instant& in) {
    double sum = 0.0;
    for (int i = 0; i < table.count; ++i) {
        const Term& term = table.terms[i];
        if (g.inRange && g.inRange[i]) {
            double s, c;
            Combine(term.multipliers, index, in.mu, s, c);
            sum += term.amplitude * (s * g.cosPhase[i] + c * g.sinPhase[i]);
        } else {
            sum += term.amplitude *
                   std::sin(Phase(term.multipliers, args) + term.phaseDegrees * kDegree);
        }
    }
    return sum;
}

// Sum of one coordinate's groups in the unit of its amplitudes.
double SumCoordinate(int coordinate, const Instant& in, double tc, bool cosineMain) {
    const ElpSeriesTables& s = kElpTables[coordinate];
    const TermCache& cache = Cache();
    auto g = [&](int group) -> const TermGroup& { return cache.Group(coordinate, group); };
    const ElpArguments& a = in.a;
    const double figureArgs[5] = {a.zeta, a.delaunay[0], a.delaunay[1], a.delaunay[2],
                                  a.delaunay[3]};
    double sum = SumMain(s.main, g(0), in, cosineMain);
    sum += SumPhased(s.figure, g(1), kFigureIndex, figureArgs, in);
    sum += SumPhased(s.planetary1, g(2), kPlanetary1Index, a.planetary1, in);
    sum += SumPhased(s.planetary2, g(3), kPlanetary2Index, a.planetary2, in);
    sum += SumPhased(s.small, g(4), kDelaunayIndex, a.delaunay, in);
    sum += tc * SumPhased(s.figureT, g(5), kFigureIndex, figureArgs, in);
    sum += tc * SumPhased(s.planetary1T, g(6), kPlanetary1Index, a.planetary1, in);
    sum += tc * SumPhased(s.planetary2T, g(7), kPlanetary2Index, a.planetary2, in);
    sum += tc * SumPhased(s.tidalT, g(8), kDelaunayIndex, a.delaunay, in);
    sum += tc * tc * SumPhased(s.solarT2, g(9), kDelaunayIndex, a.delaunay, in);
    return sum;
}

}  // namespace

ElpSeriesValues EvaluateElpSeries(double t) {
    const double tc = 10.0 * t;
    const ElpArguments a = ComputeArguments(tc);
    Multiples mu;
    ComputeMultiples(a, mu);
    const Instant in{a, mu};
    ElpSeriesValues out{};
    out.v = Mod2Pi(a.w1 + SumCoordinate(0, in, tc, false) * kArcsecond);
    out.u = SumCoordinate(1, in, tc, false) * kArcsecond;
    out.rKm = SumCoordinate(2, in, tc, true);
    return out;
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

}  // namespace kv::scalar_reference
