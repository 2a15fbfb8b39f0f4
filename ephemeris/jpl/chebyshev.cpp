/*
 * Sums a Chebyshev series and its derivative in one pass, carrying the last two polynomial values
 * and their derivatives through the recurrences.
 */
#include "ephemeris/jpl/chebyshev.h"

namespace kv::jpl {

ChebyshevResult EvaluateChebyshev(std::span<const double> coefficients, double t) {
    const std::size_t n = coefficients.size();
    if (n == 0) return {0.0, 0.0};
    // T_i and its derivative V_i = T_i': T_{i+1} = 2t T_i - T_{i-1},
    // V_{i+1} = 2t V_i + 2 T_i - V_{i-1}.
    double tPrev = 1.0, tCur = t;
    double vPrev = 0.0, vCur = 1.0;
    double value = coefficients[0];
    double derivative = 0.0;
    if (n > 1) {
        value += coefficients[1] * tCur;
        derivative += coefficients[1] * vCur;
    }
    const double twoT = 2.0 * t;
    // For coefficients {1, 2, 3} at t = 0.5: T2 = -0.5 and V2 = 2, so value = 1 + 1 - 1.5 = 0.5
    // and derivative = 2 + 6 = 8.
    for (std::size_t i = 2; i < n; ++i) {
        const double tNext = twoT * tCur - tPrev;
        const double vNext = twoT * vCur + 2.0 * tCur - vPrev;
        value += coefficients[i] * tNext;
        derivative += coefficients[i] * vNext;
        tPrev = tCur;
        tCur = tNext;
        vPrev = vCur;
        vCur = vNext;
    }
    return {value, derivative};
}

}  // namespace kv::jpl
