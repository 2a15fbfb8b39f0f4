/*
 * Computes local mean sidereal time from a cubic in Julian centuries, the equation of time from a
 * 1900-epoch series, and the ayanamsa as the precession of the equinox between two dynamical-time
 * dates. It then inverts the ayanamsa by bracketing and bisection. SearchAyanamsaDate takes any
 * ayanamsa function, and DateForAyanamsa feeds it AyanamsaBetween through the local
 * AyanamsaDegrees wrapper. Every routine writes through an output argument and keeps no state.
 */
#include "chart/sidereal_time.h"

#include <cmath>

#include "util/guarded_math.h"
#include "util/precession.h"

namespace kv {
namespace {

constexpr double kRadiansPerTimeSecond = 7.27220521664304e-05;
constexpr double kGmstAtEpoch = 1.7533685592332653;  // 24110.54841 s of time
constexpr double kSiderealPerSolar = 1.002737909350795;

double AyanamsaDegrees(const DateTime& date, const DateTime& reference) {
    AngleValue a;
    AyanamsaBetween(date, reference, a);
    return a.GetDegrees();
}

}  // namespace

AngleValue& LocalSiderealTime(AngleValue& out, const DateTime& dateUT,
                              const AngleValue& longitude) {
    const double jd = dateUT.GetJd();
    // jd0 is the preceding 0 h UT. The polynomial is evaluated there, and the rest of the day is
    // added at the sidereal rate. For jd 2451545.25, jd0 is 2451544.5 and 0.75 day remains.
    const double jd0 = SafeFloor(jd + 0.5) - 0.5;
    const double t = (jd0 - 2451545.0) / 36525.0;
    const double k = kRadiansPerTimeSecond;
    // Each term is reduced modulo 2 pi on its own. The coefficients are seconds of time, which k
    // turns into radians.
    const double s = Mod2Pi(8640184.812866 * t * k) + Mod2Pi(0.093104 * t * t * k) +
                     Mod2Pi(-6.2e-6 * t * t * t * k);
    const double g0 = Mod2Pi(Mod2Pi(kGmstAtEpoch) + s);
    // The solar hours since jd0 are scaled to sidereal hours at 15 degrees each. For example, 0.75
    // day gives 18 h, about 18.049 sidereal hours, about 270.74 degrees.
    const double r = DegreesToRadians((jd - jd0) * 24.0 * kSiderealPerSolar * 15.0);
    out.SetRadians(Mod2Pi(g0 + r + longitude.GetRadians()));
    return out;
}

AngleValue& EquationOfTime(AngleValue& out, const DateTime& date) {
    if (!date.IsValid()) return out;
    // t counts Julian centuries of dynamical time from the series epoch. The result is a series in
    // e and y = tan squared of half the obliquity, already in radians of hour angle.
    const double t = (date.GetJdTT() - 2415020.0) / 36525.0;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double l = DegreesToRadians(Mod360(279.69668 + 36000.76892 * t + 0.0003025 * t2));
    const double m =
        DegreesToRadians(Mod360(358.47583 + 35999.04975 * t - 0.00015 * t2 - 0.0000033 * t3));
    const double eps =
        DegreesToRadians(23.452294 - 0.0130125 * t - 0.00000164 * t2 + 0.000000503 * t3);
    const double y = std::pow(std::tan(eps / 2.0), 2.0);
    const double e = 0.01675104 - 0.0000418 * t - 0.000000126 * t2;
    const double eot = 2.0 * e * std::sin(m) - y * std::sin(2.0 * l) -
                       4.0 * e * y * std::sin(m) * std::cos(2.0 * l) +
                       0.5 * y * y * std::sin(4.0 * l) + 1.25 * e * e * std::sin(2.0 * m);
    // A full turn corresponds to a day of time, so multiplying by 86400 / 2 pi gives seconds.
    out.SetRadians(eot);
    return out;
}

bool AyanamsaBetween(const DateTime& date, const DateTime& reference, AngleValue& out) {
    EclipticPosition vernal;
    // The equinox of date, at longitude 0, is carried into the frame of the reference equinox. The
    // ayanamsa is minus its longitude there, folded into (-pi, pi] so that dates before the
    // reference come out negative.
    PrecessEclipticCoordinates(date.GetJdTT(), reference.GetJdTT(), {0.0, 0.0, 1.0}, &vernal);
    double a = Mod2Pi(-vernal.lon);
    if (a > kPi) a -= kTwoPi;
    out.SetRadians(a);
    return true;
}

bool SearchAyanamsaDate(double targetDegrees, const DateTime& known,
                        const std::function<double(const DateTime&)>& ayanamsaAt, DateTime& out) {
    constexpr double kSpanDays = 4748250.0;  // 13000 Julian years
    constexpr double kStepDays = 10.0;
    constexpr double kToleranceDegrees = 2.8e-6;
    constexpr int kHalvings = 1000;
    out.SetUndefined();
    // The fold makes plus and minus 180 degrees ambiguous, so both are refused. A NaN target fails
    // both comparisons too.
    if (!(targetDegrees < 180.0 && targetDegrees > -180.0)) return false;

    // At about 50 arc seconds a year, 13000 years moves the ayanamsa by about 180 degrees. An end
    // of the span may therefore read folded to the wrong sign, so each bound walks 10 days at a
    // time towards known until its sign is right, stopping at known.
    DateTime low = known.AddDays(-kSpanDays);
    double a1 = ayanamsaAt(low);
    while (std::isfinite(a1) && a1 >= 0.0 && low < known) {
        low += kStepDays;
        a1 = ayanamsaAt(low);
    }
    DateTime high = known.AddDays(kSpanDays);
    double a2 = ayanamsaAt(high);
    while (std::isfinite(a2) && a2 <= 0.0 && known < high) {
        high -= kStepDays;
        a2 = ayanamsaAt(high);
    }
    // The target must lie between the two unfolded end values, or the bracket holds no solution.
    if (!std::isfinite(a1) || !std::isfinite(a2) || targetDegrees < a1 || targetDegrees > a2)
        return false;

    for (int i = 0; i < kHalvings; ++i) {
        DateTime mid;
        mid.SetFromJdTT((low.GetJdTT() + high.GetJdTT()) / 2.0);
        // d is the signed miss folded to (-180, 180]. Because the ayanamsa grows with the date, a
        // non-positive miss means mid is not yet past the target date.
        double d = Mod360(ayanamsaAt(mid) - targetDegrees);
        if (d > 180.0) d -= 360.0;
        if (std::fabs(d) <= kToleranceDegrees) {
            out = mid;
            return true;
        }
        if (d <= 0.0) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return false;
}

bool DateForAyanamsa(const AngleValue& ayanamsa, const DateTime& reference, DateTime& out) {
    return SearchAyanamsaDate(
        ayanamsa.GetDegrees(), reference,
        [&reference](const DateTime& date) { return AyanamsaDegrees(date, reference); }, out);
}

}  // namespace kv
