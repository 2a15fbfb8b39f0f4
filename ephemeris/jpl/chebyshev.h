#pragma once

#include <span>

namespace kv::jpl {

struct ChebyshevResult {
    double value;
    double derivative;  // with respect to the normalised time t
};

// Sum of coefficients[i] * T_i(t) and its derivative in t, for t in [-1, 1], by the
// three-term recurrences (exact at both ends, no trigonometry).
ChebyshevResult EvaluateChebyshev(std::span<const double> coefficients, double t);

}  // namespace kv::jpl
