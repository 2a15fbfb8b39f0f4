/*
 * Finds a solar return by asking the bound ephemeris for the Sun alone. SunLongitudeAt opens a
 * session for each date. FindSolarReturn starts from the birth plus 365.25 days a year, widens a
 * bracket a day at a time, and halves it until the Sun is back at its birth longitude.
 */
#include "chart/solar_return.h"

#include <cmath>

#include "chart/ephemeris_binding.h"
#include "util/guarded_math.h"
#include "util/planet_position.h"

namespace kv {
namespace {

constexpr double kToleranceDegrees = 0.00028;
constexpr int kMaxHalvings = 100;
// The Sun moves about a degree a day, so half a turn is bracketed well within this.
constexpr int kMaxBracketDays = 400;

}  // namespace

double SunLongitudeAt(bool ofDate, double jd, double jdEquinox) {
    PlanetPosition position;
    {
        EphemerisSession session;
        if (!session.ComputePositionsFilter(jd, jdEquinox, u"SUN")) return kUndefined;
        if (!session.GetPositionFilter(u"SUN", &position)) return kUndefined;
    }
    const double degrees = position.GetGeoLongitude(ofDate).GetDegrees();
    return std::isfinite(degrees) ? degrees : kUndefined;
}

bool FindSolarReturn(const DateTime& birth, DateTime& out, double jdEquinox, int years,
                     bool ofDate) {
    if (!birth.IsValid()) return false;
    out.SetUndefined();
    const double jd0 = birth.GetJdTT();
    const double l0 = SunLongitudeAt(ofDate, jd0, jdEquinox);
    if (!std::isfinite(l0)) return false;

    const double j = jd0 + 365.25 * years;
    const double l = SunLongitudeAt(ofDate, j, jdEquinox);
    if (!std::isfinite(l)) return false;
    // An exact match, as with years 0, returns the guess without searching.
    if (l == l0) return out.SetFromJdTT(j);

    double lo = j;
    double hi = j;
    int days = 0;
    // lo steps back while the Sun is at or ahead of l0, and hi steps forward while it is behind;
    // both share the 400-day budget. With l0 at 100 and l at 99.7, lo stays put and hi moves one
    // day to about 100.7.
    for (double at = l; Mod360(at - l0) < 180.0;) {
        if (++days > kMaxBracketDays) return false;
        lo -= 1.0;
        at = SunLongitudeAt(ofDate, lo, jdEquinox);
        if (!std::isfinite(at)) return false;
    }
    for (double at = l; Mod360(l0 - at) < 180.0;) {
        if (++days > kMaxBracketDays) return false;
        hi += 1.0;
        at = SunLongitudeAt(ofDate, hi, jdEquinox);
        if (!std::isfinite(at)) return false;
    }

    for (int pass = 1;; ++pass) {
        if (pass > kMaxHalvings) return false;
        const double mid = (lo + hi) / 2.0;
        const double at = SunLongitudeAt(ofDate, mid, jdEquinox);
        if (!std::isfinite(at)) return false;
        const double d = Mod360(at - l0);
        // A longitude within the tolerance on either side of l0 counts as found.
        if (d < kToleranceDegrees || d > 360.0 - kToleranceDegrees) return out.SetFromJdTT(mid);
        if (d < 180.0) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
}

}  // namespace kv
