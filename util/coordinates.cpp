/*
 * Converts between ecliptic, equatorial and horizontal coordinates by rotations through the
 * obliquity, and turns heliocentric ecliptic positions into geocentric ones. The guarded functions
 * first set their outputs to kUndefined, then return false when an input equals that marker.
 * Equator2Ecliptic and IsRetrogradeMotion test nothing. Longitudes and azimuths are reduced with
 * Mod2Pi, and the Safe* functions of guarded_math.h replace the raw inverse functions.
 */
#include "util/coordinates.h"

#include <cmath>
#include <initializer_list>

#include "util/angle_value.h"
#include "util/guarded_math.h"

namespace kv {

// Rotates about the equinox axis by ε: sin δ = cos β sin ε sin λ + sin β cos ε, and α comes from
// atan2 of the rotated y and x components.
bool EclipticToEquatorial(double lon, double lat, double obliquity, double* ra, double* dec) {
    *ra = *dec = kUndefined;
    if (lon == kUndefined || lat == kUndefined) return false;
    const double ce = std::cos(obliquity), se = std::sin(obliquity);
    const double cb = std::cos(lat), sb = std::sin(lat);
    const double sinDec = cb * se * std::sin(lon) + sb * ce;
    // When the computed sine falls outside [-1, 1] the call fails with both outputs still
    // undefined.
    if (sinDec < -1.0 || sinDec > 1.0) return false;
    *dec = SafeAsin(sinDec);
    *ra = Mod2Pi(SafeAtan2(cb * ce * std::sin(lon) - sb * se, std::cos(lon) * cb));
    return true;
}

// The inverse rotation: the ε terms change sign relative to EclipticToEquatorial, so a round trip
// returns the starting λ and β.
bool EquatorialToEcliptic(double ra, double dec, double obliquity, double* lon, double* lat) {
    *lon = *lat = kUndefined;
    if (ra == kUndefined || dec == kUndefined) return false;
    const double ce = std::cos(obliquity), se = std::sin(obliquity);
    const double cd = std::cos(dec), sd = std::sin(dec);
    const double sinLat = sd * ce - cd * se * std::sin(ra);
    if (sinLat < -1.0 || sinLat > 1.0) return false;
    *lat = SafeAsin(sinLat);
    *lon = Mod2Pi(SafeAtan2(cd * ce * std::sin(ra) + sd * se, cd * std::cos(ra)));
    return true;
}

// Rotates position and velocity about x by ε into ecliptic axes, then takes r, λ, β and their
// derivatives; dr/dt is the dot product of position and velocity divided by r.
bool Equator2Ecliptic(double obliquity, RectangularState equatorial, SphericalMotion* ecliptic) {
    const double ce = std::cos(obliquity), se = std::sin(obliquity);
    const RectangularState& q = equatorial;
    const double X = q.x;
    const double Y = q.z * se + q.y * ce;
    const double Z = q.z * ce - q.y * se;
    const double VX = q.vx;
    const double VY = q.vy * ce + q.vz * se;
    const double VZ = q.vz * ce - q.vy * se;
    const double r = SafeSqrt(X * X + Y * Y + Z * Z);
    SphericalMotion& out = *ecliptic;
    out.dist = r;
    out.lon = Mod2Pi(SafeAtan2(Y, X));
    out.lat = SafeAsin(Z / r);
    // (X VY - Y VX) / (X^2 + Y^2) is the textbook cos^2(lon) / X^2 form without its
    // singularity at X = 0 (longitudes 90 and 270 degrees).
    const double rho2 = X * X + Y * Y;
    out.lonRate = rho2 > 0.0 ? (X * VY - Y * VX) / rho2 : kUndefined;
    out.distRate = (VY * Y + VX * X + VZ * Z) / r;
    // The latitude rate comes from differentiating sin β = Z / r, which is why it divides by cos
    // β.
    out.latRate = (VZ * r - out.distRate * Z) / (SafeCos(out.lat) * r * r);
    return true;
}

// Works in axes whose x points at the Earth's longitude plus π. There the Earth's vector lies
// along -x with length R cos B, so subtracting it adds R cos B to u and leaves v alone.
bool HeliocentricToGeocentric(EclipticPosition body, EclipticPosition earth,
                              EclipticPosition* geocentric) {
    EclipticPosition& out = *geocentric;
    out.lon = out.lat = out.dist = kUndefined;
    for (const double v : {body.lon, body.lat, body.dist, earth.lon, earth.lat, earth.dist})
        if (v == kUndefined) return false;
    // Axes: x towards the Sun's geocentric longitude, z the ecliptic pole.
    const double e = body.lon - (earth.lon + kPi);
    const double u =
        body.dist * std::cos(body.lat) * std::cos(e) + earth.dist * std::cos(earth.lat);
    const double v = body.dist * std::cos(body.lat) * std::sin(e);
    const double w = body.dist * std::sin(body.lat) - earth.dist * std::sin(earth.lat);
    out.dist = SafeSqrt(u * u + v * v + w * w);
    out.lat = SafeAsin(w / out.dist);
    // Adding earth.lon + π turns the rotated angle back into a longitude. At opposition e = -π and
    // u = -r + R < 0 with v near 0, so atan2 is about ±π and the result reduces to earth.lon.
    out.lon = Mod2Pi(SafeAtan2(v, u) + earth.lon + kPi);
    return true;
}

namespace {

// Ecliptic-plane projection of a position and its velocity.
struct PlanarMotion {
    double x, y, dx, dy;
};

// Applies the product rule to x = r cos b cos l and y = r cos b sin l with the rates dr, db and
// dl.
PlanarMotion Planar(double l, double dl, double b, double db, double r, double dr) {
    const double cl = std::cos(l), sl = std::sin(l), cb = std::cos(b), sb = std::sin(b);
    return {r * cb * cl, r * cb * sl, dr * cb * cl - r * db * sb * cl - r * dl * cb * sl,
            dr * cb * sl - r * db * sb * sl + r * dl * cb * cl};
}

}  // namespace

// Sign of the cross product of the geocentric planar position and velocity: dλ/dt = (X dY − Y dX)
// / (X² + Y²) with a positive denominator, so a negative sign means a decreasing longitude.
bool IsRetrogradeMotion(const SphericalMotion& body, const SphericalMotion& earth) {
    const PlanarMotion b =
        Planar(body.lon, body.lonRate, body.lat, body.latRate, body.dist, body.distRate);
    const PlanarMotion e =
        Planar(earth.lon, earth.lonRate, earth.lat, earth.latRate, earth.dist, earth.distRate);
    const double X = b.x - e.x, Y = b.y - e.y;
    const double dX = b.dx - e.dx, dY = b.dy - e.dy;
    return X * dY - Y * dX < 0.0;
}

// The hour angle h is the sidereal time minus α. The atan2 measures azimuth from the south, and
// adding π moves the origin to the north; on the meridian south of the zenith this gives π, that
// is 12 h.
bool EquatorialToHorizontal(const AngleValue& latitude, const AngleValue& siderealTime,
                            const AngleValue& ra, const AngleValue& dec, AngleValue* azimuth,
                            AngleValue* altitude) {
    azimuth->SetUndefined();
    altitude->SetUndefined();
    if (!latitude.IsDefined() || !siderealTime.IsDefined() || !ra.IsDefined() ||
        !dec.IsDefined())
        return false;
    const double phi = latitude.GetRadians();
    const double delta = dec.GetRadians();
    const double h = siderealTime.GetRadians() - ra.GetRadians();
    const double cosZ =
        std::cos(phi) * std::cos(delta) * std::cos(h) + std::sin(phi) * std::sin(delta);
    if (cosZ < -1.0 || cosZ > 1.0) return false;
    const double zenith = SafeAcos(cosZ);
    const double az = Mod2Pi(SafeAtan2(std::sin(h) * std::cos(delta),
                                       std::sin(phi) * std::cos(delta) * std::cos(h) -
                                           std::cos(phi) * std::sin(delta)) +
                             kPi);
    // The results are set in radians, then converted so the azimuth is given in hours and the
    // altitude in degrees.
    azimuth->SetRadians(az);
    azimuth->ConvertToHours();
    altitude->SetRadians(kPi / 2.0 - zenith);
    altitude->ConvertToDegrees();
    return true;
}

}  // namespace kv
