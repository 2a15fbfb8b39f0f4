#include "chart/sunrise.h"

#include <cmath>

#include "chart/ephemeris_binding.h"
#include "chart/sidereal_time.h"
#include "util/code_page.h"
#include "util/coordinates.h"
#include "util/guarded_math.h"
#include "util/planet_position.h"
#include "util/precession.h"

namespace kv {
namespace {

constexpr int kMaxPasses = 1000;  // passes and stepping searches stop below this count
constexpr double kMaxSunriseIntervalDays = 1.5;

// The body's apparent place of date at `jdTT` as right ascension and declination; false when
// the module gives no defined position.
bool EquatorialOfDate(const char16_t* body, double jdTT, double* ra, double* dec) {
    PlanetPosition position;
    {
        EphemerisSession session;
        // A failed computation may leave another date's position in the module.
        if (!session.ComputePositionsFilter(jdTT, jdTT, body) ||
            !session.GetPositionFilter(body, &position))
            return false;
    }
    const AngleValue lon = position.GetGeoLongitude(true);
    const AngleValue lat = position.GetGeoLatitude(true);
    if (!lon.IsDefined() || !lat.IsDefined()) return false;
    EclipticToEquatorial(lon.GetRadians(), lat.GetRadians(), MeanObliquity(jdTT), ra, dec);
    return std::isfinite(*ra) && std::isfinite(*dec);
}

// Moves `from` by `days` and searches again; counts the step against the search's bound.
bool StepSearch(bool rise, double lon, double lat, DateTime& from, double days, int& steps,
                DateTime& found) {
    if (++steps >= kMaxPasses) return false;
    from = from.AddDays(days);
    return FindRiseSet(u"SUN", rise, kRiseSetToleranceDays,
                       DegreesToRadians(kSunAltitudeAtHorizonDegrees), lon, lat, from, found);
}

// The hour-angle cosine at which the Sun's centre crosses the rising and setting altitude:
// below -1 it stays above that altitude all day, above 1 below it. Infinite when unknown.
double HorizonCrossingCosine(double jdTT, double latitude) {
    double ra = 0.0;
    double dec = 0.0;
    if (!EquatorialOfDate(u"SUN", jdTT, &ra, &dec)) return kUndefined;
    const double den = std::cos(dec) * std::cos(latitude);
    if (den == 0.0) return kUndefined;
    return (std::sin(DegreesToRadians(kSunAltitudeAtHorizonDegrees)) -
            std::sin(dec) * std::sin(latitude)) /
           den;
}

}  // namespace

PolarSun PolarSunNear(const DateTime& dateUT, const AngleValue& latitude) {
    if (!dateUT.IsValid() || !latitude.IsDefined()) return PolarSun::None;
    const double lat = latitude.GetRadians();
    const double jd = dateUT.GetJdTT();
    // The birth first, then every six hours out to a day and a half on either side.
    constexpr double kOffsetsHours[] = {0, -6, 6, -12, 12, -18, 18, -24, 24, -30, 30, -36, 36};
    for (double hours : kOffsetsHours) {
        const double c = HorizonCrossingCosine(jd + hours / 24.0, lat);
        if (!std::isfinite(c)) return PolarSun::None;
        if (c < -1.0) return PolarSun::Day;
        if (c > 1.0) return PolarSun::Night;
    }
    return PolarSun::None;
}

bool FindRiseSet(const char16_t* bodyName, bool rise, double tolerance, double altitude,
                 double longitude, double latitude, const DateTime& start, DateTime& out) {
    out.SetUndefined();
    if (!start.IsValid()) return false;
    const double s = rise ? -1.0 : 1.0;
    const AngleValue placeLongitude(longitude, AngleUnit::Radians, AngleKind::EastWest);
    double jd = start.GetJdTT();
    double step = 0.0;
    int i = 1;
    do {
        double ra = 0.0;
        double dec = 0.0;
        if (!EquatorialOfDate(bodyName, jd, &ra, &dec)) return false;
        const double den = std::cos(dec) * std::cos(latitude);
        if (den == 0.0) return false;
        const double c = (std::sin(altitude) - std::sin(dec) * std::sin(latitude)) / den;
        if (c > 1.0 || c < -1.0) {
            step = (i % 2 == 0) ? i : -i;
        } else {
            const double target = ra + s * SafeAcos(c);
            DateTime at;
            at.SetFromJdTT(jd);
            AngleValue lst;
            LocalSiderealTime(lst, at, placeLongitude);
            double x = Mod2Pi(target - lst.GetRadians());
            if (x > kPi) x -= kTwoPi;
            step = RadiansToDegrees(x) / 15.0 * kSolarToSiderealRatio / 24.0;
        }
        if (!std::isfinite(step)) return false;
        jd += step;
        ++i;
    } while (std::fabs(step) > tolerance && i < kMaxPasses);
    if (std::fabs(step) > tolerance) return false;
    return out.SetFromJdTT(jd);
}

SunriseRecord::SunriseRecord() {
    Clear();
}

void SunriseRecord::Clear() {
    CopyBounded(name_, u"", kNameUnits);
    sunrise_.SetUndefined();
    sunset_.SetUndefined();
    nextSunrise_.SetUndefined();
    hourNumber_ = -1;
}

void SunriseRecord::SetPolar() {
    Clear();
    CopyBounded(name_, u"SUN", kNameUnits);
}

void SunriseRecord::Assign(const SunriseRecord& other) {
    if (this == &other) return;
    CopyBounded(name_, other.name_, kNameUnits);
    sunrise_ = other.sunrise_;
    sunset_ = other.sunset_;
    nextSunrise_ = other.nextSunrise_;
    hourNumber_ = other.hourNumber_;
}

bool SunriseRecord::Compute(const char16_t* /*bodyName*/, const DateTime& dateUT,
                            const AngleValue& longitude, const AngleValue& latitude) {
    Clear();
    CopyBounded(name_, u"SUN", kNameUnits);
    const double h0 = DegreesToRadians(kSunAltitudeAtHorizonDegrees);
    const double lon = longitude.GetRadians();
    const double lat = latitude.GetRadians();
    // Under a polar day or night the searches would step through weeks of days in vain.
    if (dateUT.IsValid() && std::fabs(HorizonCrossingCosine(dateUT.GetJdTT(), lat)) > 1.0)
        return false;

    DateTime r;
    DateTime s;
    if (!FindRiseSet(u"SUN", true, kRiseSetToleranceDays, h0, lon, lat, dateUT, r)) return false;
    if (!FindRiseSet(u"SUN", false, kRiseSetToleranceDays, h0, lon, lat, dateUT, s)) return false;
    const double d = std::fabs(s.DaysSince(r));

    DateTime r2 = r;
    DateTime from = r;
    for (int steps = 0; r2 > dateUT;) {
        if (!StepSearch(true, lon, lat, from, -d, steps, r2)) return false;
    }
    DateTime s2 = s;
    from = s;
    for (int steps = 0; s2 > dateUT;) {
        if (!StepSearch(false, lon, lat, from, -d, steps, s2)) return false;
    }
    // Searches from different starts find one event a fraction of a second apart: a rising
    // within the tolerance of R2 is R2 itself, so a birth at a sunrise keeps that sunrise.
    DateTime r3 = r;
    from = r;
    for (int steps = 0; !(r3 > dateUT) || r3.DaysSince(r2) <= kRiseSetToleranceDays;) {
        if (!StepSearch(true, lon, lat, from, d, steps, r3)) return false;
    }
    DateTime s3 = s;
    from = s;
    for (int steps = 0; !(s3 > dateUT);) {
        if (!StepSearch(false, lon, lat, from, d, steps, s3)) return false;
    }

    // Under a polar day or night the search steps to days far away and would report them as
    // this day's events: a sunrise must be followed by the next within a day and a half.
    if (!(r2 < r3) || r3.DaysSince(r2) > kMaxSunriseIntervalDays) return false;
    DateTime sunset;
    if (r2 < s3 && s3 < r3) {
        sunset = s3;
    } else if (r2 < s2 && s2 < r3) {
        sunset = s2;
    } else {
        return false;
    }
    sunrise_ = r2;
    sunset_ = sunset;
    nextSunrise_ = r3;

    double h = 0.0;
    if (dateUT > sunset) {
        const double length = r3.DaysSince(sunset);
        if (length == 0.0) return false;
        h = std::floor(12.0 * dateUT.DaysSince(sunset) / length) + 13.0;
    } else {
        const double length = sunset.DaysSince(r2);
        if (length == 0.0) return false;
        h = std::floor(12.0 * dateUT.DaysSince(r2) / length) + 1.0;
    }
    if (!(h >= 1.0 && h <= 24.0)) return false;
    hourNumber_ = static_cast<int32_t>(h);
    return true;
}

}  // namespace kv
