#include "chart/direction_arcs.h"

#include <algorithm>
#include <cmath>

#include "util/coordinates.h"
#include "util/guarded_math.h"

namespace kv {

namespace {

struct Equatorial {
    double ra;
    double dec;
};

bool ToEquatorial(double lon, double lat, double obliquity, Equatorial* out) {
    if (!EclipticToEquatorial(lon, lat, obliquity, &out->ra, &out->dec)) return false;
    out->ra = Mod2Pi(out->ra);
    return true;
}

// Meridian distance in (-pi, pi].
double MeridianDistance(double ra, double ramc) {
    const double md = Mod2Pi(ra - ramc);
    return md > kPi ? md - kTwoPi : md;
}

// Campanus position angle of a point, in [0, 2 pi): its place among the circles through the
// north and south points of the horizon, made to agree with the side of the horizon it is on.
double CampanusPosition(const Equatorial& p, double ramc, double phi) {
    const double h = ramc - p.ra;
    const double sinH = SafeSin(h);
    const double s = SafeSin(phi) * SafeSin(p.dec) + SafeCos(phi) * SafeCos(p.dec) * SafeCos(h);
    const double n = SafeCos(phi) * SafeCos(h) + SafeSin(phi) * SafeTan(p.dec);
    double q;
    if (sinH == 0.0)
        q = n >= 0.0 ? kPi / 2 : -kPi / 2;
    else
        q = SafeAtan(n / sinH);
    q = Mod2Pi(q);
    if (s < 0.0 && q > kPi)
        q -= kPi;
    else if (s > 0.0 && q < kPi)
        q += kPi;
    return q;
}

}  // namespace

bool PrimaryDirectionArc(double* arc, EclipticPoint pointA, EclipticPoint pointB,
                         const DirectionSphere& sphere, double key) {
    const auto [lonA, latA] = pointA;
    const auto [lonB, latB] = pointB;
    auto [ramc, phi, obliquity] = sphere;  // ramc: the lower meridian for A below the horizon
    if (arc == nullptr) return false;
    *arc = -1.0;
    if (lonA == lonB && latA == latB) {
        *arc = 0.0;
        return true;
    }
    Equatorial a, b;
    if (!ToEquatorial(lonA, latA, obliquity, &a) || !ToEquatorial(lonB, latB, obliquity, &b))
        return false;

    const double sinAltitude =
        SafeSin(phi) * SafeSin(a.dec) + SafeCos(phi) * SafeCos(a.dec) * SafeCos(ramc - a.ra);
    if (!(std::fabs(sinAltitude) < 1.0)) return false;
    // Below the horizon the nocturnal semi-arcs are used, measured from the lower meridian.
    double sign = 1.0;
    if (sinAltitude < 0.0) {
        sign = -1.0;
        ramc = Mod2Pi(ramc + kPi);
    }

    const double kA = SafeTan(a.dec) * SafeTan(phi);
    if (!(std::fabs(kA) < 1.0)) return false;
    const double semiArcA = kPi / 2 + sign * SafeAsin(kA);
    const double mdA = MeridianDistance(a.ra, ramc);

    const double kB = SafeTan(b.dec) * SafeTan(phi);
    if (!(std::fabs(kB) < 1.0)) return false;
    const double semiArcB = kPi / 2 + sign * SafeAsin(kB);
    const double mdB = MeridianDistance(b.ra, ramc);

    double degrees = RadiansToDegrees(Mod2Pi(mdB - semiArcB * mdA / semiArcA));
    if (key > 0.0) degrees /= RadiansToDegrees(key);
    *arc = degrees;
    return true;
}

bool PrimaryDirectionArcCampanus(double* arc, EclipticPoint pointA, EclipticPoint pointB,
                                 const DirectionSphere& sphere) {
    const auto [lonA, latA] = pointA;
    const auto [lonB, latB] = pointB;
    const auto [ramc, phi, obliquity] = sphere;
    if (arc == nullptr) return false;
    *arc = -1.0;
    if (lonA == lonB && latA == latB) {
        *arc = 0.0;
        return true;
    }
    Equatorial a, b;
    if (!ToEquatorial(lonA, latA, obliquity, &a) || !ToEquatorial(lonB, latB, obliquity, &b))
        return false;

    const double qA = CampanusPosition(a, ramc, phi);
    // Our guarded maths turns the undefined into plus infinity, not into a NaN.
    if (!std::isfinite(qA)) return false;

    const double c = qA >= kPi ? 3 * kPi / 2 : kPi / 2;
    double pole = SafeAsin(SafeSin(phi) * SafeSin(c - qA));
    if (SafeSin(pole) * SafeSin(phi) < 0.0) pole = kPi - pole;
    // tan p / tan phi; 0/0 on the equator, which leaves the arc undefined.
    const double v = SafeAcos(std::fabs(SafeTan(pole) * SafeCos(phi) / SafeSin(phi)));
    double z = SafeAcos(-SafeTan(pole) * SafeTan(b.dec));
    if (pole * b.dec < 0.0 && z > kPi / 2)
        z = kPi - z;
    else if (pole * b.dec > 0.0 && z < kPi / 2)
        z = kPi - z;

    const double qB = CampanusPosition(b, ramc, phi);
    const double d = Mod2Pi(b.ra - ramc);
    const double e = Mod2Pi(ramc - b.ra);
    const bool bOnWestSide = qB > kPi / 2 && qB < 3 * kPi / 2;
    double result;
    if (qA >= 3 * kPi / 2)
        result = d + v - z;
    else if (qA < kPi / 2)
        result = d - (z + v);
    else if (qA < kPi)
        result = bOnWestSide ? (z + v) - e : d + z + v;
    else
        result = bOnWestSide ? (z - v) - e : d + z - v;
    *arc = RadiansToDegrees(Mod2Pi(result));
    return true;
}

bool ComputeAspectPoint(bool withLatitude, double* outLon, double lon, double lat, double aspect,
                        double* outLat) {
    if (outLon == nullptr || outLat == nullptr) return false;
    if (!(lat > -kPi / 2 && lat < kPi / 2)) return false;
    if (!withLatitude) {
        *outLon = Mod2Pi(lon + aspect);
        *outLat = 0.0;
        return true;
    }
    if (aspect == 0.0) {
        *outLon = lon;
        *outLat = lat;
        return true;
    }
    // The ecliptic point whose great-circle distance from the body is |aspect|.
    const double c = std::clamp(SafeCos(aspect) / SafeCos(lat), -1.0, 1.0);
    double delta = Mod2Pi(SafeAcos(c));
    if (aspect < 0.0) delta = -delta;
    *outLon = Mod2Pi(lon + delta);
    *outLat = 0.0;
    return true;
}

}  // namespace kv
