/*
 * Computes and caches a fixed star's positions: mean ecliptic longitude and latitude for an
 * equinox and date, and azimuth and altitude for a place. Both compute methods first move the
 * catalogue position by proper motion in PositionAt, turn it into a unit vector precessed from the
 * epoch, then convert it. A cache is reused only when its six-byte stamp equals
 * CatalogueFingerprint of the current catalogue values, so edited values, or a record whose stamps
 * were zeroed on reading, force recomputation. A stamp is written after its cache fields on
 * success and zeroed when that cache is cleared.
 */
#include <cmath>
#include <cstring>

#include "settings/fixed_star.h"
#include "util/coordinates.h"
#include "util/guarded_math.h"
#include "util/precession.h"

namespace kv {

namespace {

// Six bytes hold the 48-bit fingerprint exactly; eclipticStamp has seven, of which only the first
// six are used.
constexpr size_t kStampBytes = 6;

void WriteStamp(uint8_t* stamp, uint64_t value) {
    // Little-endian byte order: value 0x0102 gives the bytes 02 01 00 00 00 00.
    for (size_t i = 0; i < kStampBytes; ++i) stamp[i] = static_cast<uint8_t>(value >> (8 * i));
}

bool StampIs(const uint8_t* stamp, uint64_t value) {
    uint64_t stored = 0;
    // Rebuilds the value in the byte order of WriteStamp; since CatalogueFingerprint is never 0, a
    // zeroed stamp never matches.
    for (size_t i = 0; i < kStampBytes; ++i) stored |= static_cast<uint64_t>(stamp[i]) << (8 * i);
    return stored == value;
}

// Unit vector of (ra, dec) precessed from the mean equator and equinox of jd0 to those of
// jd1 (dynamical time). False when the result is not a finite vector.
bool PrecessedUnitVector(double ra, double dec, double jd0, double jd1, double out[3]) {
    const double x = std::cos(dec) * std::cos(ra);
    const double y = std::cos(dec) * std::sin(ra);
    const double z = std::sin(dec);
    RectangularState rotated;
    // The velocity part is zero, so only the position is rotated.
    changeEquatorialCoordinateReference(jd0, jd1, {x, y, z, 0.0, 0.0, 0.0}, &rotated);
    out[0] = rotated.x;
    out[1] = rotated.y;
    out[2] = rotated.z;
    return std::isfinite(out[0]) && std::isfinite(out[1]) && std::isfinite(out[2]);
}

}  // namespace

bool FixedStar::PositionAt(const DateTime& date, double* raHours, double* decDegrees) const {
    // Julian years from the epoch to date: 36525 days later gives 100; a date before the epoch
    // gives a negative count and moves the star backwards.
    const double years = (date.GetJd() - epoch.GetJd()) / 365.25;
    AngleValue ra = rightAscension;
    AngleValue dec = declination;
    AngleValue pmRa = properMotionRa;
    AngleValue pmDec = properMotionDec;
    // Each angle is converted first so the additions agree in unit whatever unit the record
    // stores; the catalogue may hold right ascension or its motion in degrees.
    ra.ConvertToHours();
    pmRa.ConvertToHours();
    dec.ConvertToDegrees();
    pmDec.ConvertToDegrees();
    // Motions are per Julian year, so scaling by years gives the total shift; at the epoch years
    // is 0 and the catalogue position is returned.
    pmRa.Scale(years);
    pmDec.Scale(years);
    ra += pmRa;
    dec += pmDec;
    *raHours = ra.GetHours();
    *decDegrees = dec.GetDegrees();
    // Fails on any non-finite coordinate so no caller caches one.
    return std::isfinite(*raHours) && std::isfinite(*decDegrees);
}

bool FixedStar::HasPosition(const DateTime& equinoxDate, const DateTime& date) const {
    // A cached position is reused only for the same equinox and date and only while eclipticStamp
    // matches the current catalogue values.
    return cacheEquinox.IsValid() && cacheEquinox == equinoxDate && date == cacheDate &&
           StampIs(eclipticStamp, CatalogueFingerprint());
}

bool FixedStar::ComputePosition(const DateTime& equinoxDate, const DateTime& date) {
    // On failure longitude and latitude become undefined and the equinox and stamp are cleared, so
    // HasPosition cannot match until a computation succeeds.
    auto fail = [this] {
        cacheLongitude = AngleValue();
        cacheLatitude = AngleValue();
        cacheEquinox.SetUndefined();
        WriteStamp(eclipticStamp, 0);
        return false;
    };
    if (!epoch.IsValid() || !equinoxDate.IsValid()) return fail();
    // Validity is checked first, so an invalid epoch or equinox fails and clears the cache even
    // when the dates match.
    if (HasPosition(equinoxDate, date)) return true;
    // Taken before computing, from the same values the result is computed from.
    const uint64_t fingerprint = CatalogueFingerprint();

    double raHours, decDegrees, v[3];
    if (!PositionAt(date, &raHours, &decDegrees)) return fail();
    // Hours to radians: 6 h gives pi/2. Precession runs in dynamical time from the epoch to the
    // equinox date.
    if (!PrecessedUnitVector(raHours * kPi / 12.0, DegreesToRadians(decDegrees), epoch.GetJdTT(),
                             equinoxDate.GetJdTT(), v))
        return fail();
    // The obliquity of the equinox date matches the mean equator the vector was precessed to.
    const double obliquity = MeanObliquity(equinoxDate.GetJdTT());
    SphericalMotion ecliptic;
    if (!Equator2Ecliptic(obliquity, {v[0], v[1], v[2], 0.0, 0.0, 0.0}, &ecliptic) ||
        !std::isfinite(ecliptic.lon) || !std::isfinite(ecliptic.lat))
        return fail();
    const double lon = ecliptic.lon, lat = ecliptic.lat;

    cacheLongitude = AngleValue(lon, AngleUnit::Radians);
    cacheLatitude = AngleValue(lat, AngleUnit::Radians);
    cacheEquinox = equinoxDate;
    cacheDate = date;
    // The stamp is written last, once every cache field is set.
    WriteStamp(eclipticStamp, fingerprint);
    return true;
}

bool FixedStar::HasLocalPosition(const DateTime& date, const AngleValue& siderealTime,
                                 const AngleValue& latitude) const {
    // Sidereal time and latitude must equal the cached ones exactly, and the cached date must be
    // valid.
    return date.IsValid() && date == cacheLocalDate && siderealTime == cacheSiderealTime &&
           latitude == cacheLocalLatitude && StampIs(localStamp, CatalogueFingerprint());
}

bool FixedStar::ComputeLocalPosition(const DateTime& date, const AngleValue& siderealTime,
                                     const AngleValue& latitude) {
    // An invalid date clears every local cache field and zeroes the stamp; later failures return
    // false and leave the cache untouched.
    if (!date.IsValid()) {
        cacheLocalDate.SetUndefined();
        cacheAzimuth = AngleValue();
        cacheAltitude = AngleValue();
        cacheSiderealTime = AngleValue();
        cacheLocalLatitude = AngleValue();
        WriteStamp(localStamp, 0);
        return false;
    }
    if (HasLocalPosition(date, siderealTime, latitude)) return true;
    const uint64_t fingerprint = CatalogueFingerprint();

    double raHours, decDegrees, v[3];
    if (!PositionAt(date, &raHours, &decDegrees)) return false;
    // Here precession runs to the date itself, giving the position of date rather than of a chosen
    // equinox.
    if (!PrecessedUnitVector(Mod2Pi(raHours * kPi / 12.0), DegreesToRadians(decDegrees),
                             epoch.GetJdTT(), date.GetJdTT(), v))
        return false;
    // Back to spherical angles; Mod2Pi puts right ascension into 0 to 2 pi.
    const double ra = Mod2Pi(SafeAtan2(v[1], v[0]));
    const double dec = SafeAsin(v[2]);
    AngleValue azimuth, altitude;
    if (!EquatorialToHorizontal(latitude, siderealTime, AngleValue(ra, AngleUnit::Radians),
                                AngleValue(dec, AngleUnit::Radians), &azimuth, &altitude))
        return false;

    // Cache fields are set only after EquatorialToHorizontal succeeded, so a failure keeps the
    // previous local cache.
    cacheLocalDate = date;
    cacheSiderealTime = siderealTime;
    cacheLocalLatitude = latitude;
    cacheAzimuth = azimuth;
    cacheAltitude = altitude;
    WriteStamp(localStamp, fingerprint);
    return true;
}

}  // namespace kv
