/*
 * Evaluates the low-precision trigonometric series for the Sun, Moon and planets. ArgumentCache
 * turns each fundamental argument, a value plus a daily rate in turns, into an angle for one
 * instant; EvaluateSeries sums a series' longitude, latitude and radius terms over those angles
 * with a time factor in centuries. VfpHelio and VfpEarth evaluate twice, a day apart, to obtain
 * daily rates, while VfpMoon uses a single evaluation and MeanLunarNode is a separate polynomial.
 * Times are counted in days from kJ2000.
 */
#include "ephemeris/lowprec/vfp_series.h"

#include <cmath>

#include "util/guarded_math.h"

namespace kv::vfp {

namespace {

constexpr double kJ2000 = 2451545.0;
// VfpMoon divides the Moon series' radius by this to give the distance in au.
constexpr double kEarthRadiiPerAu = 23454.8;

// Each term is coef times sin or cos of the sum of mult[k] times angles[slots[k]], times bigT to
// the power tpow; slots maps a series' own columns to global argument slots, and Const terms skip
// the trigonometric factor.
double SumTerms(const VfpTerm* terms, int count, const int8_t* slots, int slotCount,
                const std::array<double, kSlotCount>& angles, double bigT) {
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        const VfpTerm& term = terms[i];
        double value = term.coef;
        if (term.func != VfpFunc::Const) {
            double argument = 0.0;
            for (int k = 0; k < slotCount; ++k)
                if (term.mult[k] != 0) argument += term.mult[k] * angles[slots[k]];
            value *= term.func == VfpFunc::Sin ? std::sin(argument) : std::cos(argument);
        }
        for (int p = 0; p < term.tpow; ++p) value *= bigT;
        sum += value;
    }
    return sum;
}

// Julian centuries from 1900.0, the series' time factor.
double CenturiesFrom1900(double t) { return t / 36525.0 + 1.0; }

}  // namespace

bool InGlobalRange(double jd) { return jd >= kFirstJd && jd <= kLastJd; }
bool InPlutoRange(double jd) { return jd >= kPlutoFirstJd && jd <= kPlutoLastJd; }

const std::array<double, kSlotCount>& ArgumentCache::At(double t) {
    // The NaN that t_ starts with compares unequal to every t, so the first call always computes.
    if (t != t_) {
        for (int i = 0; i < kSlotCount; ++i) {
            const double turns = kArguments[i].value + kArguments[i].rate * t;
            // Only the fractional turn is kept, e.g. 1.25 turns becomes 0.25, that is pi/2
            // radians.
            angles_[i] = (turns - std::floor(turns)) * kTwoPi;
        }
        t_ = t;
    }
    return angles_;
}

SeriesValue EvaluateSeries(const VfpSeries& series, ArgumentCache& cache, double t) {
    const auto& angles = cache.At(t);
    // t = 0, the J2000 instant, gives bigT = 1.0.
    const double bigT = CenturiesFrom1900(t);
    SeriesValue v;
    // Longitude is the base slot's angle plus the sum, which is in arcseconds; latitude has no
    // base angle.
    v.lon = angles[series.baseSlot] +
            ArcsecondsToRadians(SumTerms(series.longitude, series.longitudeCount, series.slots,
                                         series.slotCount, angles, bigT));
    v.lat = ArcsecondsToRadians(SumTerms(series.latitude, series.latitudeCount, series.slots,
                                         series.slotCount, angles, bigT));
    // The radius sum is returned in the series' own unit, without conversion.
    v.r = SumTerms(series.radius, series.radiusCount, series.slots, series.slotCount, angles,
                   bigT);
    return v;
}

namespace {

HelioPosition HelioWithRates(const VfpSeries& series, ArgumentCache& cache, double jd,
                             double longitudeOffset) {
    const double t = jd - kJ2000;
    const SeriesValue now = EvaluateSeries(series, cache, t);
    // The rates are the change over the following day, so each call evaluates the series at t and
    // at t + 1.
    const SeriesValue next = EvaluateSeries(series, cache, t + 1.0);
    HelioPosition p;
    p.lon = Mod2Pi(now.lon + longitudeOffset);
    p.lat = now.lat;
    p.r = now.r;
    // Both longitudes are reduced before differencing: now 359 degrees and next 1 degree give 2
    // degrees; now 1 and next 359 give 358, brought below to -2.
    p.dLon = Mod2Pi(Mod2Pi(next.lon + longitudeOffset) - p.lon);
    if (p.dLon > kPi) p.dLon -= kTwoPi;
    p.dLat = next.lat - now.lat;
    p.dR = next.r - now.r;
    return p;
}

}  // namespace

HelioPosition VfpHelio(const VfpSeries& series, ArgumentCache& cache, double jd) {
    return HelioWithRates(series, cache, jd, 0.0);
}

HelioPosition VfpEarth(ArgumentCache& cache, double jd) {
    // The published series is the Sun's; the Earth is opposite.
    return HelioWithRates(kEarthSeries, cache, jd, kPi);
}

GeoPosition VfpMoon(ArgumentCache& cache, double jd) {
    // No rates for the Moon, so one evaluation suffices.
    const SeriesValue v = EvaluateSeries(kMoonSeries, cache, jd - kJ2000);
    return {Mod2Pi(v.lon), v.lat, v.r / kEarthRadiiPerAu};
}

double MeanLunarNode(double jd, bool* retrograde) {
    // T is in Julian centuries from J2000, not from 1900 as in the series.
    const double T = (jd - kJ2000) / 36525.0;
    // The large linear term is reduced to one turn on its own before the small higher-order terms
    // are added.
    const double linear = Mod2Pi(ArcsecondsToRadians(-6962890.2656 * T));
    const double rest = ArcsecondsToRadians(7.4742 * T * T + 0.007702 * T * T * T -
                                            0.00005939 * T * T * T * T);
    *retrograde = -6962890.2656 + 2.0 * 7.4742 * T + 3.0 * 0.007702 * T * T -
                      4.0 * 0.00005939 * T * T * T <
                  0.0;
    return Mod2Pi(DegreesToRadians(125.04455504) + linear + rest);
}

}  // namespace kv::vfp
