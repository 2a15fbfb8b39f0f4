/*
 * Computes Lieske's precession quantities and mean obliquity as polynomials in T, the time from
 * J2000 to the starting epoch, and t, the interval, both in Julian millennia. Each polynomial
 * yields arcseconds, which are turned into radians. The public angle functions each evaluate one
 * polynomial, and the two grouped functions fill out-parameters from them. Two transforms use
 * these angles: one applies a rotation matrix to equatorial rectangular position and velocity, the
 * other uses spherical formulae for ecliptic coordinates. Angles passed in by the caller are used
 * as given, which skips the polynomials.
 */
#include "util/precession.h"

#include <cmath>
#include <initializer_list>

#include "util/guarded_math.h"

namespace kv {

namespace {

constexpr double kJ2000 = 2451545.0;
// 1000 years of 365.25 days.
constexpr double kDaysPerMillennium = 365250.0;

// T from J2000 to the starting epoch, t the interval, both in Julian millennia.
struct Epochs {
    double T;
    double t;
};

// For example, jd0 = 2451545.0 and jd1 = 2816795.0 give T = 0 and t = 1.
Epochs EpochsOf(double jd0, double jd1) {
    return {(jd0 - kJ2000) / kDaysPerMillennium, (jd1 - jd0) / kDaysPerMillennium};
}

// Unlike the other angles, Pi has a constant term, so it is not zero when the two epochs are
// equal; at J2000 it is 629554.982 arcseconds.
double BigPiArcsec(Epochs e) {
    const double T = e.T, t = e.t;
    return 629554.982 + 32894.789 * T + 60.622 * T * T + (-8698.089 - 50.491 * T) * t +
           3.536 * t * t;
}

// Every term carries t, so small pi, and likewise p, theta, zeta and z, are zero when jd0 equals
// jd1.
double SmallPiArcsec(Epochs e) {
    const double T = e.T, t = e.t;
    return (470.029 - 6.603 * T + 0.598 * T * T) * t + (-3.302 + 0.598 * T) * t * t +
           0.060 * t * t * t;
}

double PArcsec(Epochs e) {
    const double T = e.T, t = e.t;
    return (50290.966 + 222.226 * T - 0.042 * T * T) * t + (111.113 - 0.042 * T) * t * t -
           0.006 * t * t * t;
}

double ThetaArcsec(Epochs e) {
    const double T = e.T, t = e.t;
    return (20043.109 - 85.33 * T - 0.217 * T * T) * t + (-42.665 - 0.217 * T) * t * t -
           41.833 * t * t * t;
}

// -0.345 T is the coefficient as the formulae give it (IAU 1976 has -0.344).
double ZetaArcsec(Epochs e) {
    const double T = e.T, t = e.t;
    return (23062.181 + 139.656 * T - 0.139 * T * T) * t + (30.188 - 0.345 * T) * t * t +
           17.998 * t * t * t;
}

double ZArcsec(Epochs e) {
    const double T = e.T, t = e.t;
    return (23062.181 + 139.656 * T - 0.139 * T * T) * t + (109.468 + 0.066 * T) * t * t +
           18.203 * t * t * t;
}

}  // namespace

// When jd1 equals jd0 every t term is zero, and this reduces to MeanObliquity(jd0).
double MeanObliquityBetween(double jd0, double jd1) {
    const Epochs e = EpochsOf(jd0, jd1);
    const double T = e.T, t = e.t;
    const double arcsec = 84381.448 - 468.15 * T - 0.059 * T * T + 1.813 * T * T * T +
                          (-468.15 - 0.117 * T + 5.439 * T * T) * t +
                          (-0.059 + 5.439 * T) * t * t + 1.813 * t * t * t;
    return ArcsecondsToRadians(arcsec);
}

double MeanObliquity(double jd) {
    const double T = (jd - kJ2000) / kDaysPerMillennium;
    return ArcsecondsToRadians(84381.448 - 468.15 * T - 0.059 * T * T + 1.813 * T * T * T);
}

double PrecessionAngleBigPi(double jd0, double jd1) {
    return ArcsecondsToRadians(BigPiArcsec(EpochsOf(jd0, jd1)));
}
double PrecessionAngleSmallPi(double jd0, double jd1) {
    return ArcsecondsToRadians(SmallPiArcsec(EpochsOf(jd0, jd1)));
}
double PrecessionAngleP(double jd0, double jd1) {
    return ArcsecondsToRadians(PArcsec(EpochsOf(jd0, jd1)));
}
double PrecessionAngleTheta(double jd0, double jd1) {
    return ArcsecondsToRadians(ThetaArcsec(EpochsOf(jd0, jd1)));
}
double PrecessionAngleZeta(double jd0, double jd1) {
    return ArcsecondsToRadians(ZetaArcsec(EpochsOf(jd0, jd1)));
}
double PrecessionAngleZ(double jd0, double jd1) {
    return ArcsecondsToRadians(ZArcsec(EpochsOf(jd0, jd1)));
}

// Always returns true and does not check for the undefined marker.
bool EclipticPrecessionAngles(double jd0, double jd1, double* bigPi, double* smallPi,
                              double* p) {
    *bigPi = PrecessionAngleBigPi(jd0, jd1);
    *smallPi = PrecessionAngleSmallPi(jd0, jd1);
    *p = PrecessionAngleP(jd0, jd1);
    return true;
}

bool GetChangeEquatorialReferenceCoeff(double jd0, double jd1, double* theta, double* zeta,
                                       double* z) {
    *theta = PrecessionAngleTheta(jd0, jd1);
    *zeta = PrecessionAngleZeta(jd0, jd1);
    *z = PrecessionAngleZ(jd0, jd1);
    return true;
}

bool changeEquatorialCoordinateReference(double jd0, double jd1, RectangularState in,
                                         RectangularState* out,
                                         const EquatorialPrecession* angles) {
    // The outputs are marked undefined before the input check, so a false return leaves no stale
    // numbers behind.
    out->x = out->y = out->z = out->vx = out->vy = out->vz = kUndefined;
    // An undefined epoch, position or velocity component makes the call fail.
    for (double v : {jd0, jd1, in.x, in.y, in.z, in.vx, in.vy, in.vz})
        if (v == kUndefined) return false;
    double th, ze, zz;
    // With caller-given angles the epochs serve only in the undefined check above.
    if (angles != nullptr) {
        th = angles->theta;
        ze = angles->zeta;
        zz = angles->z;
    } else {
        GetChangeEquatorialReferenceCoeff(jd0, jd1, &th, &ze, &zz);
    }
    const double ct = std::cos(th), st = std::sin(th);
    const double cze = std::cos(ze), sze = std::sin(ze);
    const double cz = std::cos(zz), sz = std::sin(zz);
    // The rotation is built from zeta and z, both turning about the pole, and theta about the y
    // axis. Position and velocity pass through the same orthogonal matrix, so the speed is kept.
    const double m[3][3] = {
        {cz * ct * cze - sz * sze, -cz * ct * sze - sz * cze, -cz * st},
        {sz * ct * cze + cz * sze, -sz * ct * sze + cz * cze, -sz * st},
        {st * cze, -st * sze, ct},
    };
    const double p[3] = {in.x, in.y, in.z};
    const double v[3] = {in.vx, in.vy, in.vz};
    // Pointers to the output fields let one loop fill position and velocity row by row.
    double* po[3] = {&out->x, &out->y, &out->z};
    double* vo[3] = {&out->vx, &out->vy, &out->vz};
    for (int i = 0; i < 3; ++i) {
        *po[i] = m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2];
        *vo[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    }
    return true;
}

// The input is not tested for the undefined marker, and the call always returns true.
bool PrecessEclipticCoordinates(double jd0, double jd1, EclipticPosition in, EclipticPosition* out,
                                const EclipticPrecession* angles) {
    out->lon = out->lat = out->dist = kUndefined;
    double bp, sp, pp;
    if (angles != nullptr) {
        bp = angles->bigPi;
        sp = angles->smallPi;
        pp = angles->p;
    } else {
        EclipticPrecessionAngles(jd0, jd1, &bp, &sp, &pp);
    }
    // With equal epochs, small pi and p are zero, so sinLat equals sin(lat) and a equals d. The
    // longitude becomes Pi - (Pi - lon) reduced into one turn; for example, -0.25 comes back as 2π
    // - 0.25.
    const double d = Mod2Pi(bp - in.lon);
    const double cb = std::cos(in.lat), sb = std::sin(in.lat);
    const double cpi = std::cos(sp), spi = std::sin(sp);
    const double sinLat = spi * cb * std::sin(d) + cpi * sb;
    const double a = SafeAtan2(cpi * cb * std::sin(d) - spi * sb, std::cos(d) * cb);
    out->lon = Mod2Pi(bp + pp - a);
    out->lat = SafeAsin(sinLat);
    // Precession turns only the axes, so the distance is copied as it is.
    out->dist = in.dist;
    return true;
}

}  // namespace kv
