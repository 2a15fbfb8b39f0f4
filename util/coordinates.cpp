#include "util/coordinates.h"

#include <cmath>
#include <initializer_list>

#include "util/angle_value.h"
#include "util/guarded_math.h"

namespace kv {

bool EclipticToEquatorial(double lon, double lat, double obliquity, double* ra, double* dec) {
    *ra = *dec = kUndefined;
    if (lon == kUndefined || lat == kUndefined) return false;
    const double ce = std::cos(obliquity), se = std::sin(obliquity);
    const double cb = std::cos(lat), sb = std::sin(lat);
    const double sinDec = cb * se * std::sin(lon) + sb * ce;
    if (sinDec < -1.0 || sinDec > 1.0) return false;
    *dec = SafeAsin(sinDec);
    *ra = Mod2Pi(SafeAtan2(cb * ce * std::sin(lon) - sb * se, std::cos(lon) * cb));
    return true;
}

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

bool Equator2Ecliptic(const double* obliquity, const double* x, const double* y,
                      const double* z, const double* vx, const double* vy, const double* vz,
                      double* lon, double* lat, double* dist, double* lonRate,
                      double* latRate, double* distRate) {
    const double ce = std::cos(*obliquity), se = std::sin(*obliquity);
    const double X = *x;
    const double Y = *z * se + *y * ce;
    const double Z = *z * ce - *y * se;
    const double VX = *vx;
    const double VY = *vy * ce + *vz * se;
    const double VZ = *vz * ce - *vy * se;
    const double r = SafeSqrt(X * X + Y * Y + Z * Z);
    *dist = r;
    *lon = Mod2Pi(SafeAtan2(Y, X));
    *lat = SafeAsin(Z / r);
    // (X VY - Y VX) / (X^2 + Y^2) is the textbook cos^2(lon) / X^2 form without its
    // singularity at X = 0 (longitudes 90 and 270 degrees).
    const double rho2 = X * X + Y * Y;
    *lonRate = rho2 > 0.0 ? (X * VY - Y * VX) / rho2 : kUndefined;
    *distRate = (VY * Y + VX * X + VZ * Z) / r;
    *latRate = (VZ * r - *distRate * Z) / (SafeCos(*lat) * r * r);
    return true;
}

bool HeliocentricToGeocentric(const double* l, const double* b, const double* r,
                              const double* earthL, const double* earthB,
                              const double* earthR, double* lon, double* lat, double* dist) {
    *lon = *lat = *dist = kUndefined;
    for (const double* v : {l, b, r, earthL, earthB, earthR})
        if (*v == kUndefined) return false;
    // Axes: x towards the Sun's geocentric longitude, z the ecliptic pole.
    const double e = *l - (*earthL + kPi);
    const double u = *r * std::cos(*b) * std::cos(e) + *earthR * std::cos(*earthB);
    const double v = *r * std::cos(*b) * std::sin(e);
    const double w = *r * std::sin(*b) - *earthR * std::sin(*earthB);
    *dist = SafeSqrt(u * u + v * v + w * w);
    *lat = SafeAsin(w / *dist);
    *lon = Mod2Pi(SafeAtan2(v, u) + *earthL + kPi);
    return true;
}

namespace {

struct PlanarMotion {
    double x, y, dx, dy;
};

PlanarMotion Planar(double l, double dl, double b, double db, double r, double dr) {
    const double cl = std::cos(l), sl = std::sin(l), cb = std::cos(b), sb = std::sin(b);
    return {r * cb * cl, r * cb * sl, dr * cb * cl - r * db * sb * cl - r * dl * cb * sl,
            dr * cb * sl - r * db * sb * sl + r * dl * cb * cl};
}

}  // namespace

bool IsRetrogradeMotion(const double* l, const double* dl, const double* b, const double* db,
                        const double* r, const double* dr, const double* earthL,
                        const double* earthDl, const double* earthB, const double* earthDb,
                        const double* earthR, const double* earthDr) {
    const PlanarMotion body = Planar(*l, *dl, *b, *db, *r, *dr);
    const PlanarMotion earth = Planar(*earthL, *earthDl, *earthB, *earthDb, *earthR, *earthDr);
    const double X = body.x - earth.x, Y = body.y - earth.y;
    const double dX = body.dx - earth.dx, dY = body.dy - earth.dy;
    return X * dY - Y * dX < 0.0;
}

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
    azimuth->SetRadians(az);
    azimuth->ConvertToHours();
    altitude->SetRadians(kPi / 2.0 - zenith);
    altitude->ConvertToDegrees();
    return true;
}

}  // namespace kv
