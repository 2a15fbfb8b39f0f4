/*
 * Computes a chart's four body tables from the ephemeris module and the points derived from them.
 * ComputeBodyPositions first checks its inputs, resets every entry of all four tables to missing
 * and checks the zero date. It then opens one EphemerisSession and copies each named body's
 * geocentric values into C and D and, for all but the Sun, Moon, Rahu and Kethu, heliocentric
 * values into A and B. After that session closes it adds the ascendant, midheaven, Fortune,
 * Gulika, Mandi and Arudha. RunPositionsWorker runs the same computation on a worker thread and
 * waits for it.
 */
#include "chart/body_positions.h"

#include <cmath>

#include "chart/ephemeris_binding.h"
#include "chart/sidereal_time.h"
#include "chart/special_points.h"
#include "util/code_page.h"
#include "util/coordinates.h"
#include "util/guarded_math.h"
#include "util/planet_position.h"
#include "util/precession.h"

namespace kv {
namespace {

// Module body names by BodyId; null for the points computed here.
constexpr const char16_t* kModuleNames[kBodyTableSize] = {
    u"SUN",  u"MOON",  u"MERCURY", u"VENUS",   u"MARS",  u"JUPITER", u"SATURN", nullptr, nullptr,
    u"RAHU", u"KETHU", u"URANUS",  u"NEPTUNE", u"PLUTO", nullptr,    nullptr,   nullptr, nullptr};

// A default AngleValue marked missing, used for every value the module does not supply.
AngleValue MissingValue() {
    AngleValue v;
    v.MakeMissing();
    return v;
}

// Keeps the body id, so a table read after a failure still tells which body each slot holds.
BodyPosition MissingEntry(int body) {
    const AngleValue m = MissingValue();
    return BodyPosition(body, m, m, m, 0);
}

AngleValue Radians(double value) {
    return AngleValue(value, AngleUnit::Radians);
}

// A point of the ecliptic with a missing distance and no retrograde flag.
BodyPosition Point(int body, const AngleValue& longitude, const AngleValue& latitude) {
    return BodyPosition(body, longitude, latitude, MissingValue(), 0);
}

// Writes the text only when there is a buffer with room for at least one unit, sets the failure
// byte when given, and returns false so callers can return it directly.
bool Fail(const char16_t* text, uint8_t* failed, char16_t* error, int capacity) {
    if (error != nullptr && capacity > 0) CopyBounded(error, text, capacity);
    if (failed != nullptr) *failed = 1;
    return false;
}

// Fortune needs its ascendant, Sun and Moon entries to pass this test.
bool IsUsable(const BodyPosition& p) {
    return p.body >= 0 && p.longitude.IsDefined() && p.latitude.IsDefined() &&
           p.distance.GetValue() != kUndefined;
}

// The Sun's centre below the altitude of its rising and setting at the birth.
bool SunBelowHorizon(const BodyPosition& sun, const DateTime& birthUT, const AngleValue& longitude,
                     const AngleValue& latitude) {
    // Any unusable input or failed conversion counts as day.
    if (!IsUsable(sun)) return false;
    double ra = 0.0;
    double dec = 0.0;
    if (!EclipticToEquatorial(sun.longitude.GetRadians(), sun.latitude.GetRadians(),
                              MeanObliquity(birthUT.GetJdTT()), &ra, &dec))
        return false;
    AngleValue siderealTime;
    // Local sidereal time at the birth place turns the equatorial coordinates into the horizon
    // frame.
    LocalSiderealTime(siderealTime, birthUT, longitude);
    AngleValue azimuth;
    AngleValue altitude;
    if (!EquatorialToHorizontal(latitude, siderealTime, Radians(ra), Radians(dec), &azimuth,
                                &altitude))
        return false;
    return altitude.GetDegrees() < kSunAltitudeAtHorizonDegrees;
}

// Fortune by day is ascendant plus Moon minus Sun, and by night the Sun and Moon swap. It is
// stored in degrees with latitude zero, and stays undefined when any of the three entries is
// unusable.
void StoreFortune(BodyPositionTable& table, bool night) {
    const BodyPosition as = table.Get(kAscendant);
    const BodyPosition sun = table.Get(kSun);
    const BodyPosition moon = table.Get(kMoon);
    double fortune = kUndefined;
    if (IsUsable(as) && IsUsable(sun) && IsUsable(moon)) {
        const double a = as.longitude.GetDegrees();
        const double s = sun.longitude.GetDegrees();
        const double m = moon.longitude.GetDegrees();
        // Example: ascendant 350, Sun 10, Moon 20 gives 350 + 20 - 10 = 360, so 0 by day, and 350
        // + 10 - 20 = 340 by night.
        fortune = Mod360(night ? a + s - m : a + m - s);
    }
    table.Set(kFortune, Point(kFortune, AngleValue(fortune, AngleUnit::Degrees), Radians(0.0)));
}

// A tropical point of the ecliptic into table C, and referred to the zero date into D.
void StorePoint(int body, double longitude, double jd, double jdRef, BodyPositionTable& c,
                BodyPositionTable& d) {
    // Normalised to [0, 2 pi) before it is stored in C.
    const double lon = Mod2Pi(longitude);
    c.Set(body, Point(body, Radians(lon), Radians(0.0)));
    double referred = kUndefined;
    // The precession runs only when the longitude and both dates are finite; otherwise D gets an
    // undefined longitude.
    if (std::isfinite(lon) && std::isfinite(jd) && std::isfinite(jdRef)) {
        EclipticPosition out;
        // Moves the point from the birth date to the zero date with latitude 0, keeping only the
        // longitude.
        PrecessEclipticCoordinates(jd, jdRef, {lon, 0.0, 1.0}, &out);
        referred = out.lon;
    }
    d.Set(body, Point(body, Radians(referred), Radians(0.0)));
}

}  // namespace

bool ComputeBodyPositions(const PositionsInputs& in, const PositionsOutputs& out) {
    uint8_t* failed = out.failed;
    char16_t* error = out.error;
    const int capacity = out.errorCapacity;
    const bool complete = in.birthUT && in.zeroDate && in.sunrise && in.longitude && in.latitude &&
                          in.tropicalAscendant && in.siderealAscendant && in.tropicalMidheaven &&
                          in.siderealMidheaven && out.tableA && out.tableB && out.tableC &&
                          out.tableD;
    // Without an error buffer there is nowhere to write text, so only the failure byte is set and
    // the tables are left as they were.
    if (!complete || error == nullptr || capacity < 1) {
        if (failed != nullptr) *failed = 1;
        return false;
    }
    const DateTime& birthUT = *in.birthUT;
    const DateTime& zeroDate = *in.zeroDate;
    const SunriseRecord& sunrise = *in.sunrise;
    const AngleValue& longitude = *in.longitude;
    const AngleValue& latitude = *in.latitude;
    const CuspEntry& tropicalAscendant = *in.tropicalAscendant;
    const CuspEntry& siderealAscendant = *in.siderealAscendant;
    const CuspEntry& tropicalMidheaven = *in.tropicalMidheaven;
    const CuspEntry& siderealMidheaven = *in.siderealMidheaven;
    const uint8_t fortuneDayAndNight = in.fortuneDayAndNight;
    BodyPositionTable& a = *out.tableA;
    BodyPositionTable& b = *out.tableB;
    BodyPositionTable& c = *out.tableC;
    BodyPositionTable& d = *out.tableD;
    // Clears the text and the failure byte before any work, so a successful run leaves both empty.
    CopyBounded(error, u"", capacity);
    if (failed != nullptr) *failed = 0;

    const double jd = birthUT.GetJdTT();
    const double jdRef = zeroDate.GetJdTT();
    // Every entry starts missing with its own id, so a failure below leaves no values from an
    // earlier chart.
    for (int i = 0; i < kBodyTableSize; ++i) {
        a.Set(i, MissingEntry(i));
        b.Set(i, MissingEntry(i));
        c.Set(i, MissingEntry(i));
        d.Set(i, MissingEntry(i));
    }
    // A zero date read from a damaged options file: its day would reach the module's integer
    // conversions far out of range. Valid dates lie within about 20 million days of J2000.
    if (!zeroDate.IsValid() || !(std::fabs(jdRef - 2451545.0) < 2.0e7))
        return Fail(u"invalid ayanamsa zero date.", failed, error, capacity);

    {
        EphemerisSession session;
        if (!session.IsBound()) {
            return Fail(u"computePositions function not found.", failed, error, capacity);
        }
        if (!session.ComputePositions(jd, jdRef)) {
            return Fail(u"computePositions error.", failed, error, capacity);
        }
        for (int i = 0; i < kBodyTableSize; ++i) {
            if (kModuleNames[i] == nullptr) continue;
            // A fresh record for each body: one the module cannot give stays missing rather
            // than taking the values of the body before it.
            PlanetPosition p;
            if (!session.GetPosition(kModuleNames[i], &p)) continue;
            const uint8_t retro = p.IsRetrograde() ? 1 : 0;
            c.Set(i, BodyPosition(i, p.GetGeoLongitude(true), p.GetGeoLatitude(true),
                                  p.GetGeoDistance(), retro));
            d.Set(i, BodyPosition(i, p.GetGeoLongitude(false), p.GetGeoLatitude(false),
                                  p.GetGeoDistance(), retro));
            // The Sun, Moon and nodes get no heliocentric entry; they stay missing in A and B.
            if (i == kSun || i == kMoon || i == kRahu || i == kKethu) continue;
            a.Set(i, BodyPosition(i, p.GetHelioLongitude(true), p.GetHelioLatitude(true),
                                  p.GetHelioDistance(), 0));
            b.Set(i, BodyPosition(i, p.GetHelioLongitude(false), p.GetHelioLatitude(false),
                                  p.GetHelioDistance(), 0));
        }
    }

    // Ascendant and midheaven come from the caller's cusps, sidereal into D and tropical into C.
    d.Set(kAscendant, Point(kAscendant, siderealAscendant.longitude, siderealAscendant.latitude));
    c.Set(kAscendant, Point(kAscendant, tropicalAscendant.longitude, tropicalAscendant.latitude));
    d.Set(kMidheaven, Point(kMidheaven, siderealMidheaven.longitude, siderealMidheaven.latitude));
    c.Set(kMidheaven, Point(kMidheaven, tropicalMidheaven.longitude, tropicalMidheaven.latitude));

    const int hour = sunrise.GetHourNumber();
    // With the day-and-night option, planetary hours 13 to 24 count as night. Without the option,
    // night stays false and Fortune always uses the day formula.
    bool night = fortuneDayAndNight == 1 && hour >= 13 && hour <= 24;
    if (fortuneDayAndNight == 1 && (hour < 1 || hour > 24)) {
        // No planetary hour (polar day or night): night is the Sun below the horizon.
        night = SunBelowHorizon(c.Get(kSun), birthUT, longitude, latitude);
    }
    // Each table's Fortune comes from that table's own ascendant, Sun and Moon.
    StoreFortune(d, night);
    StoreFortune(c, night);

    // The special points call the module themselves (through the sunrise search), so the
    // session above must be closed by now.
    uint8_t pointError = 0;
    StorePoint(kGulika, ComputeGulika(birthUT, longitude, latitude, pointError), jd, jdRef, c, d);
    StorePoint(kMandi, ComputeMandi(sunrise, longitude, latitude, pointError), jd, jdRef, c, d);
    // Arudha reads table D, so it must follow the sidereal ascendant and bodies stored above.
    StorePoint(kArudha, ComputeArudha(birthUT, zeroDate, d), jd, jdRef, c, d);
    return true;
}

// Runs on the worker thread. The computation writes to a local failure byte, and the caller's byte
// receives the result only once it has finished.
void PositionsThreadProc(void* parameter) {
    auto* r = static_cast<PositionsRequest*>(parameter);
    if (r == nullptr) return;
    uint8_t failed = 0;
    PositionsOutputs out = r->outputs;
    out.failed = &failed;
    const bool ok = ComputeBodyPositions(r->inputs, out);
    if (r->outputs.failed != nullptr) *r->outputs.failed = ok ? 0 : 1;
}

// When the request has no failure byte, a local one stands in so the result can be read after the
// wait; it is set back to null before returning.
bool RunPositionsWorker(ThreadTable* table, PositionsRequest& request) {
    PositionsOutputs& out = request.outputs;
    uint8_t localFailed = 0;
    if (out.failed == nullptr) out.failed = &localFailed;
    *out.failed = 0;
    std::shared_ptr<ManualResetEvent> done;
    const int slot = StartWorkerThread(table, PositionsThreadProc, &request, &done);
    // No done event means the worker never started (no free slot or no table), so the step fails
    // with its own text and does not wait.
    if (!done) {
        Fail(u"No worker thread available to compute the positions.", out.failed, out.error,
             out.errorCapacity);
    } else {
        table->WaitAndRelease(slot, done);
    }
    const bool ok = *out.failed == 0;
    if (out.failed == &localFailed) out.failed = nullptr;
    return ok;
}

// Takes the Sun's right ascension at the date and one day later, each in its own session, and
// returns the difference.
AngleValue ComputeMeanRaSunSpeed(const DateTime& date) {
    AngleValue result;
    if (!date.IsValid()) return result;
    const double jd = date.GetJdTT();
    double ra[2] = {0.0, 0.0};
    for (int k = 0; k < 2; ++k) {
        PlanetPosition sun;
        {
            // Closed before the conversion; each day opens its own session.
            EphemerisSession session;
            // A failed computation may leave another date's positions in the module.
            if (!session.ComputePositions(jd + k, jd + k) || !session.GetPosition(u"SUN", &sun))
                return result;
        }
        double dec = 0.0;
        EclipticToEquatorial(sun.GetGeoLongitude(true).GetRadians(),
                             sun.GetGeoLatitude(true).GetRadians(), MeanObliquity(jd + k), &ra[k],
                             &dec);
    }
    if (!std::isfinite(ra[0]) || !std::isfinite(ra[1])) return result;
    // The right ascensions lie in [0, 2 pi): across 0 h their plain difference is near -2 pi.
    double speed = Mod2Pi(ra[1] - ra[0]);
    // Example: 6.27 then 0.01 gives -6.26, which Mod2Pi makes 0.0232 and is kept. Going the other
    // way, 0.01 then 6.27 gives 6.26, which is above pi and becomes -0.0232.
    if (speed > kPi) speed -= kTwoPi;
    result.SetRadians(speed);
    return result;
}

}  // namespace kv
