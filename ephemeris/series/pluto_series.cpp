/*
 * Computes heliocentric ecliptic coordinates of Pluto from mean orbital elements given as
 * polynomials, plus a periodic correction series. ComputePlutoPosition evaluates the elements at
 * the instant in Julian millennia and solves Kepler's equation by Newton's method. It then turns
 * the orbit into longitude, latitude and distance and adds the sums from Perturbations.
 * Perturbations fills the caller's PlutoScratch with five polynomial arguments and the sines and
 * cosines of their first seven multiples, then sums the terms of kTerms. ComputePlutoPair checks
 * the instant against the validity range and evaluates two positions ten days apart through the
 * same scratch.
 */
#include "ephemeris/series/pluto_series.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <numbers>

#include "util/guarded_math.h"

namespace kv {
namespace {

// Radians in one arcsecond, since 648000 arcseconds make pi radians; it scales the correction sums
// into radians.
constexpr double kArcsecond = kPi / 648000.0;
constexpr double kDegree = kPi / 180.0;
// Marks unknown coordinates in ComputePlutoPair's outputs before any evaluation.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Evaluates c[0] + c[1] x + ... + c[degree] x^degree from the highest coefficient down, so c must
// hold degree + 1 values. At x = 0 the result is c[0], e.g. 39.544625 AU for the semi-major axis
// at J2000.
double Horner(const double* c, int degree, double x) {
    double v = c[degree];
    for (int i = degree - 1; i >= 0; --i) v = v * x + c[i];
    return v;
}

// Mean elements in Julian millennia: a (AU), i, node, argument of perihelion (degrees), e,
// M (degrees).
constexpr double kElements[6][6] = {
    {39.544625, 0.043852, -0.006889, -0.011164, -0.001204, 0.000289},
    {17.139804, -0.002756, 0.00276, 0.005871, 0.002862, 0.00043},
    {110.308843, -0.079643, -0.015068, -0.017331, -0.007646, -0.001108},
    {113.794573, -0.044277, -0.021246, 0.004109, 0.00194, -0.000018},
    {0.249084, 0.000651, -0.000111, -0.000115, 0.000011, 0.00001},
    {374.813282, 1452.063327, -1.149059, -0.106116, -0.061952, -0.007562},
};

// Perturbation arguments in Julian centuries, radians.
constexpr double kArguments[5][4] = {
    {0.59954649739, 52.96909650946, -1.4837133e-06, 7.482e-11},
    {0.8740167565, 21.3299095438, 3.6659741e-06, -3.333e-10},
    {5.48129387159, 7.47815985673, -8.48828e-08, 1.045e-10},
    {5.31188628676, 3.81330356378, 1.66346e-08, -4.34e-11},
    {4.16934609, 2.533920996, -0.0001975706, 5.94686e-07},
};

// One periodic term: its phase is the sum of k[j] times argument j. Each coordinate row holds a
// quadratic in tm that multiplies the cosine of that phase and another that multiplies its sine.
struct PlutoTerm {
    std::int8_t k[5];
    std::int16_t c[3][6];  // longitude, latitude, distance: cos c0 c1 c2, sin c3 c4 c5
};

// The first term has all multipliers zero, so its phase is 0 and it adds only its cosine
// polynomial. No multiplier exceeds 7 in magnitude, which fits the seven multiples Perturbations
// tabulates.
constexpr PlutoTerm kTerms[26] = {
    {{0, 0, 0, 0, 0}, {{325, 715, 406, 0, 0, 0}, {-30, -70, -16, 0, 0, 0}, {-1533, -128, -11459, 0, 0, 0}}},
    {{0, 0, -3, 4, 3}, {{-726, -2327, -1242, 715, 423, -1048}, {153, 301, -16, -55, -1, 111}, {-1917, -3775, 197, 1383, 2928, 435}}},
    {{0, 0, -4, 5, 4}, {{-202, 590, 1054, -444, -1268, 79}, {60, 40, -120, 38, 201, 80}, {-369, 205, 1186, -289, -1391, -143}}},
    {{0, 0, 0, 1, -1}, {{44, -150, 140, -16, -130, -398}, {-8, -20, 91, -5, 13, 59}, {135, 507, 902, 65, -69, 110}}},
    {{0, 0, -2, 1, 5}, {{-34, 54, 145, 82, 241, 62}, {12, 21, -6, -10, -44, -28}, {-74, -129, 78, 32, 233, 165}}},
    {{0, 0, 2, 0, -5}, {{-377, -1228, -588, 160, -250, -313}, {78, 25, -216, 107, 523, 367}, {-215, 835, 618, -800, -2316, -787}}},
    {{0, 0, 0, 0, 1}, {{-371, -785, -322, -919, -1993, -221}, {-82, -217, -66, 467, 1204, 370}, {1740, 4366, -1442, -744, -1063, -2304}}},
    {{0, 0, 2, 0, -7}, {{142, 32, -604, 199, 1076, 941}, {-134, -276, 45, -63, -463, -356}, {317, 2053, 2020, -282, -193, 1220}}},
    {{0, 0, 0, 1, 0}, {{-60, -577, -582, 150, 296, -575}, {46, 234, 131, -13, 32, 251}, {-261, -1992, -1283, 262, 16, -2270}}},
    {{0, 0, -1, 1, 3}, {{-83, -482, -63, -68, 162, 798}, {19, 150, 114, 25, -1, -196}, {-292, -1759, -621, -239, 400, 2532}}},
    {{0, 0, -2, 2, 1}, {{300, 2957, 258, 428, -690, -5147}, {-286, 554, 3786, 246, 2190, 319}, {-268, -5428, -5800, -988, -1795, 6806}}},
    {{0, 0, 1, 0, -1}, {{1562, 1625, -4258, -1021, -4956, -1376}, {-894, -3893, -1040, -1045, -970, 3097}, {-402, 4298, 7810, 2832, 8538, -1630}}},
    {{0, 0, 1, -4, 1}, {{-260, -785, -185, 51, -237, -408}, {28, 372, 358, -217, -513, 7}, {310, 189, -725, 337, 1544, 802}}},
    {{0, 0, 0, 1, 1}, {{10, 42, 46, -9, -41, 14}, {-7, -33, -6, -6, -24, -35}, {8, 40, -51, 14, 56, 52}}},
    {{0, 0, -2, 0, 3}, {{1210, -259, -16372, -851, -9691, -8229}, {580, 8002, 8184, 1054, 579, -12993}, {-884, -5748, 238, -421, 3354, 12827}}},
    {{0, 0, 1, 0, 0}, {{-4229, -9215, 12810, 6633, 18767, -4094}, {5941, 16055, -4871, 3242, 6640, -10726}, {-3187, -9671, -654, -4833, -12977, 8115}}},
    {{0, 0, 0, -4, 3}, {{1222, 6410, -3646, -910, 3674, 9531}, {753, -3270, -8034, 1029, 5336, -3396}, {-949, 1291, 8179, -810, -5909, 107}}},
    {{0, 0, 0, -4, 2}, {{6, 6, -13, -4, -15, 11}, {3, 15, -3, 5, 8, -8}, {-2, -6, 19, -10, -16, 18}}},
    {{0, 1, 0, 0, -3}, {{2, 2, 16, -2, -3, 3}, {-2, -4, -4, -2, -2, 11}, {1, 2, 0, 3, 5, -39}}},
    {{0, 1, 0, 0, -2}, {{-1, -2, -34, 1, 1, -34}, {0, 1, 15, 1, 2, -6}, {1, 0, -93, 0, -1, 90}}},
    {{0, 1, 0, 0, -1}, {{1, 2, -1, 0, 0, 136}, {0, 1, 6, -1, -2, 4}, {-1, 0, 519, 1, 2, 1}}},
    {{0, 1, 0, 0, 0}, {{0, 0, -13, -1, -1, 13}, {-1, -2, 14, 0, 0, 5}, {2, 3, 96, 0, 1, 96}}},
    {{1, 0, 0, 0, 0}, {{0, 0, -23, -2, 0, 24}, {0, 0, 30, 0, 0, 13}, {3, 2, 175, -1, 0, 174}}},
    {{-1, 0, 0, 0, 3}, {{0, 0, 34, 0, 1, -3}, {1, 1, -8, 0, 0, -18}, {-1, -1, 2, 0, 0, 64}}},
    {{1, 0, 0, 0, -2}, {{0, -1, -64, 2, 0, -63}, {0, 0, 28, 0, -1, -11}, {4, 0, -165, 0, 1, 161}}},
    {{1, 0, 0, 0, -1}, {{3, 2, 0, -1, 0, 249}, {0, 0, 9, 0, 0, 7}, {-5, -1, 941, -2, -2, -1}}},
};

void Perturbations(double jd, PlutoScratch& s, double tm, double sums[3]) {
    // Arguments run in Julian centuries from JD 2451545, while the term coefficients take tm in
    // millennia; one millennium after that epoch gives tc = 10 and tm = 1.
    const double tc = (jd - 2451545.0) / 36525.0;
    for (int j = 0; j < 5; ++j) {
        s.arguments[j] = Horner(kArguments[j], 3, tc);
        const double sx = std::sin(s.arguments[j]);
        const double cx = std::cos(s.arguments[j]);
        s.sines[j][0] = sx;
        s.cosines[j][0] = cx;
        // Angle addition builds index k as sin((k+1)x) and cos((k+1)x) from the previous multiple,
        // so each argument needs only one sin and one cos call; index 0 is the single angle.
        for (int k = 1; k < 7; ++k) {
            s.sines[j][k] = s.sines[j][k - 1] * cx + s.cosines[j][k - 1] * sx;
            s.cosines[j][k] = s.cosines[j][k - 1] * cx - s.sines[j][k - 1] * sx;
        }
    }
    sums[0] = sums[1] = sums[2] = 0.0;
    for (const PlutoTerm& term : kTerms) {
        // The phase starts at zero, and each nonzero multiplier rotates it by k times argument j
        // through the addition formulas below.
        double sinPhi = 0.0;
        double cosPhi = 1.0;
        for (int j = 0; j < 5; ++j) {
            const int k = term.k[j];
            if (k == 0) continue;
            // A negative multiplier uses the odd sine and the even cosine: k = -3 takes
            // -sines[j][2] and cosines[j][2].
            const double sk = k > 0 ? s.sines[j][k - 1] : -s.sines[j][-k - 1];
            const double ck = s.cosines[j][(k > 0 ? k : -k) - 1];
            const double sn = sinPhi * ck + cosPhi * sk;
            cosPhi = cosPhi * ck - sinPhi * sk;
            sinPhi = sn;
        }
        for (int c = 0; c < 3; ++c) {
            const std::int16_t* q = term.c[c];
            // q[0..2] form the cosine polynomial and q[3..5] the sine polynomial in tm, highest
            // power first; the caller scales the integer sums.
            sums[c] += (q[3] * tm * tm + q[4] * tm + q[5]) * sinPhi +
                       (q[0] * tm * tm + q[1] * tm + q[2]) * cosPhi;
        }
    }
}

}  // namespace

bool ComputePlutoPosition(double jd, PlutoScratch& scratch, double& longitude, double& latitude,
                          double& distance) {
    // Elements run in Julian millennia from JD 2451545; that date itself gives tm = 0 and a mean
    // anomaly of 374.813282 degrees.
    const double tm = (jd - 2451545.0) / 365250.0;
    double e[6];
    for (int i = 0; i < 6; ++i) e[i] = Horner(kElements[i], 5, tm);
    const double a = e[0];
    const double incl = e[1] * kDegree;
    const double node = e[2] * kDegree;
    const double perihelion = e[3] * kDegree;
    double ecc = e[4];
    // fmod keeps the sign of a negative mean anomaly, so Mod2Pi finishes the reduction after the
    // change to radians.
    const double m = Mod2Pi(std::fmod(e[5], 360.0) * kDegree);

    // Newton's method on E - e sin E = M, starting from E = M. The residual is taken before each
    // update, so the loop stops one update after it reaches 1e-11. After more than 100 steps or a
    // non-finite E, the function returns before any output is written.
    double ea = m;
    for (int steps = 0;;) {
        const double d = ea - ecc * std::sin(ea) - m;
        ea -= d / (1.0 - ecc * std::cos(ea));
        if (std::fabs(d) <= 1e-11) break;
        if (++steps > 100 || !std::isfinite(ea)) return false;
    }
    double f = (1.0 + ecc) / (1.0 - ecc);
    if (f < 0.0) {
        f = 1.663413750672512;
        ecc = 0.249084;
    }
    // True anomaly from the eccentric anomaly through tan(nu/2) = sqrt((1+e)/(1-e)) tan(E/2). atan
    // limits the half angle to (-pi/2, pi/2), and Mod2Pi brings nu into one turn.
    const double nu = Mod2Pi(2.0 * std::atan(std::sqrt(f) * std::tan(ea / 2.0)));
    // Radius from the conic equation; at nu = 0 it is a(1 - e).
    const double r = a * (1.0 - ecc * ecc) / (1.0 + ecc * std::cos(nu));
    const double u = nu + perihelion;
    const double su = std::sin(u), cu = std::cos(u);
    // Tilts the orbit by the inclination about the node. atan2 keeps the quadrant of the argument
    // of latitude u, and adding the node leaves the longitude unreduced.
    double lon = std::atan2(std::cos(incl) * su, cu) + node;
    double lat = std::asin(std::sin(incl) * su);

    double sums[3];
    Perturbations(jd, scratch, tm, sums);
    // The angle sums count tenths of an arcsecond, while the distance sum is scaled by kArcsecond
    // alone. The outputs are written only here, after Kepler's equation has converged.
    longitude = lon + 0.1 * sums[0] * kArcsecond;
    latitude = lat + 0.1 * sums[1] * kArcsecond;
    distance = r + sums[2] * kArcsecond;
    return true;
}

bool ComputePlutoPair(double jd, PlutoScratch& scratch, PlutoEcliptic& first, PlutoEcliptic& second) {
    // Both outputs start undefined and invalid, so a rejected instant or a failed evaluation
    // leaves infinities.
    first = second = {kInf, kInf, kInf, false};
    // Written as a negation so that a NaN jd, which fails both comparisons, is rejected as well.
    if (!(jd >= kPlutoFirstJd && jd <= kPlutoLastJd)) return false;
    // Only jd is checked against the range; the second instant, ten days later, is evaluated even
    // when it lies past kPlutoLastJd. The second evaluation overwrites the scratch left by the
    // first.
    for (PlutoEcliptic* p : {&first, &second}) {
        const double when = p == &first ? jd : jd + 10.0;
        double l, b, r;
        // A failed evaluation leaves that output at its invalid start, while the pair still
        // returns true.
        if (ComputePlutoPosition(when, scratch, l, b, r)) *p = {Mod2Pi(l), b, r, true};
    }
    return true;
}

}  // namespace kv
