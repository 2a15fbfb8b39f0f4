#include "util/delta_t.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

namespace kv {

namespace {

// Seconds at 0 h UT on 1 January of every even year from 1620.
constexpr int kFirstYear = 1620;
constexpr double kDeltaT[] = {
    // 1620
    124, 115, 106, 98, 91, 85, 79, 74, 70, 65,
    62, 58, 55, 53, 50, 48, 46, 44, 42, 40,
    37, 35, 33, 31, 28, 26, 24, 22, 20, 18,
    16, 14, 13, 12, 11, 10, 9, 9, 9, 9,
    // 1700
    9, 9, 9, 9, 10, 10, 10, 10, 10, 11,
    11, 11, 11, 11, 11, 11, 11, 12, 12, 12,
    12, 12, 13, 13, 13, 13, 14, 14, 14, 15,
    15, 15, 15, 16, 16, 16, 16, 16, 17, 17,
    17, 17, 17, 17, 17, 17, 16, 16, 15, 14,
    // 1800
    13.7, 13.1, 12.7, 12.5, 12.5, 12.5, 12.5, 12.5, 12.5, 12.3,
    12, 11.4, 10.6, 9.6, 8.6, 7.5, 6.6, 6, 5.7, 5.6,
    5.7, 5.9, 6.2, 6.5, 6.8, 7.1, 7.3, 7.5, 7.7, 7.8,
    7.9, 7.5, 6.4, 5.4, 2.9, 1.6, -1, -2.7, -3.6, -4.7,
    -5.4, -5.2, -5.5, -5.6, -5.8, -5.9, -6.2, -6.4, -6.1, -4.7,
    // 1900
    -2.7, 0, 2.6, 5.4, 7.7, 10.5, 13.4, 16, 18.2, 20.2,
    21.2, 22.4, 23.5, 23.9, 24.3, 24, 23.9, 23.9, 23.7, 24,
    24.3, 25.3, 26.2, 27.3, 28.2, 29.1, 30, 30.7, 31.4, 32.2,
    33.1, 34, 35, 36.5, 38.3, 40.2, 42.2, 44.5, 46.5, 48.5,
    50.5, 52.2, 53.8, 54.9, 55.8, 56.9, 58.3, 60,
    // 1996 on: observed
    61.63, 62.97,
    63.83, 64.30, 64.57, 64.85, 65.46, 66.07, 66.60, 67.28, 68.10, 68.97,
    69.36, 69.29, 69.18};
constexpr size_t kRows = std::size(kDeltaT);
static_assert(kRows == 203);  // 188 historical (1620-1994) + 15 observed (1996-2024)
static_assert(kDeltaT[187] == 60 && kDeltaT[188] == 61.63);

// Julian day of 0 h on 1 January of a Gregorian year.
constexpr double JanuaryFirst(int year) {
    const int y = year - 1;  // January counts as month 13 of the year before
    return 1.0 + 306 + 365.0 * y + y / 4 - y / 100 + y / 400 + 1721118.5;
}

struct Table {
    std::array<double, kRows> jd{};
    constexpr Table() {
        for (size_t i = 0; i < jd.size(); ++i) jd[i] = JanuaryFirst(kFirstYear + 2 * static_cast<int>(i));
    }
};
constexpr Table kTable;
static_assert(kTable.jd.front() == 2312752.5);
static_assert(kTable.jd[kTable.jd.size() - 3] == 2458849.5);  // 2020
static_assert(JanuaryFirst(2000) == 2451544.5);

constexpr double kFade = 36525.0;
constexpr double kDaysPerYear = 365.25;
// The trend of the last observed years carries on past the table: over the five years to
// 2024 Delta T held near 69.2 s, while the polynomial climbs 1.3 s a year there.
constexpr double kTrendDays = 5.0 * kDaysPerYear;

double Polynomial(double jd) {
    const double t = (jd - 2415020.0) / 36525.0;
    return 4.87 + 35.06 * t + 36.79 * t * t;
}

double Interpolated(double jd) {
    // First row with JD_i > jd; its predecessor has JD_i <= jd.
    const auto next = std::upper_bound(kTable.jd.begin(), kTable.jd.end(), jd);
    const size_t i = static_cast<size_t>(next - kTable.jd.begin()) - 1;
    const double f = (jd - kTable.jd[i]) / (kTable.jd[i + 1] - kTable.jd[i]);
    return kDeltaT[i] + (kDeltaT[i + 1] - kDeltaT[i]) * f;
}

// After the table: the line of the last five years' mean rate, handed over to the polynomial
// across a century by a weight whose rate and curvature vanish at both ends, so that value
// and rate are continuous where the table ends and where the polynomial takes over.
double AfterTable(double jd) {
    const double last = kTable.jd.back();
    if (jd >= last + kFade) return Polynomial(jd);
    const double rate = (kDeltaT[kRows - 1] - Interpolated(last - kTrendDays)) / kTrendDays;
    const double trend = kDeltaT[kRows - 1] + rate * (jd - last);
    const double s = (jd - last) / kFade;
    const double w = s * s * s * (10.0 + s * (-15.0 + 6.0 * s));
    return trend + w * (Polynomial(jd) - trend);
}

}  // namespace

double DeltaTTableFirstJd() { return kTable.jd.front(); }
double DeltaTTableLastJd() { return kTable.jd.back(); }

double DeltaTSeconds(double jd) {
    if (!std::isfinite(jd)) return std::numeric_limits<double>::infinity();
    const double first = kTable.jd.front();
    const double last = kTable.jd.back();
    if (jd > last) return AfterTable(jd);
    if (jd < first) {
        double s = Polynomial(jd);
        if (jd > first - kFade) s += (kDeltaT[0] - Polynomial(first)) * (1.0 - (first - jd) / kFade);
        return s;
    }
    if (jd == last) return kDeltaT[kRows - 1];
    return Interpolated(jd);
}

}  // namespace kv
