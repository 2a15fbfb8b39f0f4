/*
 * Works out the lords of year, month, weekday and hour from a sunrise record. Gulika and Mandi are
 * computed as ascendants at set moments after sunrise, and Arudha as the middle of a sign counted
 * from the ascendant's lord, shifted by the ayanamsa. Weekdays are read in local mean time, which
 * is UT shifted by longitude / 15 hours. Ascendants come from local sidereal time, the mean
 * obliquity and the latitude. Failures give kUndefined, and for Gulika and Mandi they also set the
 * error flag to 1.
 */
#include "chart/special_points.h"

#include <cmath>

#include "chart/house_systems.h"
#include "chart/sidereal_time.h"
#include "util/guarded_math.h"
#include "util/precession.h"

namespace kv {
namespace {

// Indexed by weekday, from 0 Sunday to 6 Saturday.
constexpr uint8_t kWeekdayLords[7] = {kSun, kMoon, kMars, kMercury, kJupiter, kVenus, kSaturn};
// Both tables hold the same seven bodies, so the search in ComputeTimeLords always finds the
// weekday lord here.
constexpr uint8_t kHourLordOrder[7] = {kSaturn, kJupiter, kMars, kSun, kVenus, kMercury, kMoon};
// Indexed by weekday. The entry times a thirtieth of the day length is the delay after sunrise
// used by ComputeMandi.
constexpr int kMandiParts[7] = {24, 22, 18, 14, 10, 6, 2};
constexpr int kSaturday = 6;
// Saturdays lie at most a week back; a little more allows for a sunrise that lands on the
// previous calendar day in local mean time.
constexpr int kMaxDaysBack = 14;

DateTime LocalMeanTime(const DateTime& ut, const AngleValue& longitude) {
    // Fifteen degrees east adds one hour.
    return ut.AddDays(longitude.GetDegrees() / 15.0 / 24.0);
}

// 0 Sunday .. 6 Saturday, -1 when the date has none.
int WeekdayOf(const DateTime& date) {
    if (!date.IsValid()) return -1;
    const int weekday = date.GetWeekday();
    return weekday <= 6 ? weekday : -1;
}

// The ascendant at the moment m at the place.
double AscendantAt(const DateTime& m, const AngleValue& longitude, const AngleValue& latitude) {
    AngleValue lst;
    LocalSiderealTime(lst, m, longitude);
    return PoleAscendant(lst.GetRadians(), MeanObliquity(m.GetJdTT()), latitude.GetRadians());
}

double Failed(uint8_t& error) {
    error = 1;
    return kUndefined;
}

bool IsUsable(const BodyPosition& p) {
    return p.body >= 0 && p.longitude.IsDefined() && p.latitude.IsDefined() &&
           p.distance.GetValue() != kUndefined;
}

}  // namespace

void ComputeTimeLords(uint8_t& yearLord, uint8_t& monthLord, uint8_t& weekdayLord,
                      uint8_t& hourLord, const AngleValue& longitude, SunriseRecord sunrise) {
    // The lords are reset first so that an early return leaves kNoBody in every lord not yet set.
    yearLord = monthLord = weekdayLord = hourLord = kNoBody;
    const int hour = sunrise.GetHourNumber();
    if (hour < 1 || hour > 24) return;
    const DateTime t = LocalMeanTime(sunrise.GetSunrise(), longitude);

    const int weekday = WeekdayOf(t);
    if (weekday < 0) return;
    weekdayLord = kWeekdayLords[weekday];

    const int monthStart =
        WeekdayOf(DateTime(t.IsJulian(), t.GetYear(), t.GetMonth(), 1, 0, 0, 0.0));
    if (monthStart < 0) return;
    monthLord = kWeekdayLords[monthStart];

    const int yearStart = WeekdayOf(DateTime(t.IsJulian(), t.GetYear(), 1, 1, 0, 0, 0.0));
    if (yearStart < 0) return;
    yearLord = kWeekdayLords[yearStart];

    int k = 0;
    while (kHourLordOrder[k] != weekdayLord) ++k;
    // Each hour advances one step through kHourLordOrder, starting from the weekday lord. On
    // Sunday k is 3, so hour 1 is the Sun and hour 2 is Venus.
    hourLord = kHourLordOrder[(hour - 1 + k) % 7];
}

double ComputeGulika(const DateTime& birthUT, const AngleValue& longitude,
                     const AngleValue& latitude, uint8_t& error) {
    DateTime q = birthUT;
    SunriseRecord record;
    // Walks back a day at a time, recomputing the sunrise, until it falls on a Saturday in local
    // mean time.
    for (int days = 0;; ++days) {
        if (days > kMaxDaysBack) return Failed(error);
        if (!record.Compute(u"SUN", q, longitude, latitude)) return Failed(error);
        if (WeekdayOf(LocalMeanTime(record.GetSunrise(), longitude)) == kSaturday) break;
        q = q.AddDays(-1.0);
    }
    const DateTime sunrise = record.GetSunrise();
    const double d = birthUT.DaysSince(sunrise);
    // For example, a birth three days after that sunrise gives (12 - 2) * 0.4 = 4 hours after it.
    const double hours = (4.0 * d - 2.0) * 0.4;
    const double result = AscendantAt(sunrise.AddDays(hours / 24.0), longitude, latitude);
    if (!std::isfinite(result)) return Failed(error);
    error = 0;
    return result;
}

double ComputeMandi(const SunriseRecord& sunrise, const AngleValue& longitude,
                    const AngleValue& latitude, uint8_t& error) {
    const DateTime rise = sunrise.GetSunrise();
    const DateTime set = sunrise.GetSunset();
    const int hour = sunrise.GetHourNumber();
    if (sunrise.GetName()[0] == u'\0' || !rise.IsValid() || !set.IsValid() ||
        !sunrise.GetNextSunrise().IsValid() || hour < 1 || hour > 24) {
        return Failed(error);
    }
    const double dayLength = set.DaysSince(rise);
    const int weekday = WeekdayOf(LocalMeanTime(rise, longitude));
    // A date without a weekday uses part 0, which is the ascendant at sunrise itself. Sunday with
    // a 12-hour day gives 24 * 0.5 / 30 = 0.4 day after sunrise.
    const int part = weekday < 0 ? 0 : kMandiParts[weekday];
    const double result = AscendantAt(rise.AddDays(part * dayLength / 30.0), longitude, latitude);
    if (!std::isfinite(result)) return Failed(error);
    error = 0;
    return result;
}

double ComputeArudha(const DateTime& birthUT, const DateTime& zeroDate,
                     const BodyPositionTable& sidereal) {
    const double jd = birthUT.GetJdTT();
    const double jdRef = zeroDate.GetJdTT();
    if (!std::isfinite(jd) || !std::isfinite(jdRef)) return kUndefined;
    EclipticPosition vernal;
    PrecessEclipticCoordinates(jd, jdRef, {0.0, 0.0, 1.0}, &vernal);
    const double p = vernal.lon;
    if (!std::isfinite(p)) return kUndefined;
    // q is the ayanamsa in radians, folded into (-pi, pi] as in AyanamsaBetween.
    double q = Mod2Pi(-p);
    if (q > kPi) q -= kTwoPi;

    const BodyPosition as = sidereal.Get(kAscendant);
    if (!IsUsable(as)) return kUndefined;
    const double asDegrees = as.longitude.GetDegrees();
    if (!std::isfinite(asDegrees)) return kUndefined;
    const int a = static_cast<int>(std::floor(asDegrees / 30.0));
    if (!IsSign(a)) return kUndefined;

    const double lordDegrees = sidereal.Get(SignRuler(a)).longitude.GetDegrees();
    if (!std::isfinite(lordDegrees)) return kUndefined;
    const int f = static_cast<int>(std::floor(lordDegrees / 30.0));
    const int g = Mod12(2 * f - a);
    // g is the sign twice as far from the ascendant's sign as its lord's sign is. An ascendant in
    // sign 2 with its lord in sign 5 gives g 8, whose middle at 255 degrees is then shifted by q.
    return Mod2Pi(DegreesToRadians(g * 30.0 + 15.0) + q);
}

}  // namespace kv
