/*
 * Carries equatorial states of a reference epoch into ecliptic-of-date spherical coordinates. The
 * constructor builds the rotation and its daily rate once. Apply rotates each position and
 * velocity with them, then ToSpherical turns the result into angles, distance and their rates.
 * MeanLunarNode is a separate polynomial in time.
 */
#include "ephemeris/jpl/ecliptic_of_date.h"

#include <cmath>

#include "util/guarded_math.h"
#include "util/precession.h"

namespace kv::strelon {

namespace {

// Half-width of the central difference of the frame: the precession matrices are
// low-order polynomials in time, so a day costs nothing in accuracy.
constexpr double kFrameStep = 1.0;

}  // namespace

// Column k is where the k-th reference axis lands: precessed to the equator of date, then turned
// about x by the mean obliquity. The angles are computed once for all three calls.
void EclipticOfDate::Frame(double referenceEpoch, double jd, Matrix& m) {
    EquatorialPrecession angles;
    GetChangeEquatorialReferenceCoeff(referenceEpoch, jd, &angles.theta, &angles.zeta, &angles.z);
    const double eps = MeanObliquity(jd);
    const double c = std::cos(eps), s = std::sin(eps);
    for (int k = 0; k < 3; ++k) {
        const double unit[3] = {k == 0 ? 1.0 : 0.0, k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0};
        RectangularState e;
        changeEquatorialCoordinateReference(
            referenceEpoch, jd, {unit[0], unit[1], unit[2], 0.0, 0.0, 0.0}, &e, &angles);
        m[0][k] = e.x;
        m[1][k] = c * e.y + s * e.z;
        m[2][k] = -s * e.y + c * e.z;
    }
}

// The rate is a central difference, (M(jd + 1) - M(jd - 1)) / 2, per day.
EclipticOfDate::EclipticOfDate(double referenceEpoch, double jd) {
    Frame(referenceEpoch, jd, now_);
    Matrix before, after;
    Frame(referenceEpoch, jd - kFrameStep, before);
    Frame(referenceEpoch, jd + kFrameStep, after);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) rate_[i][k] = (after[i][k] - before[i][k]) / (2 * kFrameStep);
}

// Velocity follows the product rule: the rotated velocity plus the frame's rate applied to the
// position.
EclipticState EclipticOfDate::Apply(const jpl::JplState& q) const {
    jpl::JplState out{};
    for (int i = 0; i < 3; ++i) {
        double p = 0, v = 0;
        for (int k = 0; k < 3; ++k) {
            p += now_[i][k] * q[k];
            v += now_[i][k] * q[k + 3] + rate_[i][k] * q[k];
        }
        out[i] = p;
        out[i + 3] = v;
    }
    return ToSpherical(out);
}

// A point at x = 1 moving with vy = 1 gives lon 0, lat 0, dist 1, dLon 1 and dLat = dDist = 0. On
// the z-axis the angular rates are kUndefined.
EclipticState ToSpherical(const jpl::JplState& s) {
    const double x = s[0], y = s[1], z = s[2], vx = s[3], vy = s[4], vz = s[5];
    const double rho2 = x * x + y * y;
    const double rho = std::sqrt(rho2);
    const double r = std::sqrt(rho2 + z * z);
    EclipticState e{};
    e.lon = Mod2Pi(std::atan2(y, x));
    e.lat = std::atan2(z, rho);
    e.dist = r;
    e.dDist = (x * vx + y * vy + z * vz) / r;
    e.dLon = rho2 > 0 ? (x * vy - y * vx) / rho2 : kUndefined;
    e.dLat = rho > 0 ? (vz * rho2 - z * (x * vx + y * vy)) / (r * r * rho) : kUndefined;
    return e;
}

// t counts Julian centuries from JD 2451545.0. The large linear term is reduced to one turn before
// the small terms are added. rate is the polynomial's derivative, so a NaN rate also counts as
// retrograde.
double MeanLunarNode(double jd, bool* retrograde) {
    const double t = (jd - 2451545.0) / 36525.0;
    double lon = Mod2Pi(ArcsecondsToRadians(-6962890.2656 * t));
    lon += ArcsecondsToRadians(((-0.00005939 * t + 0.007702) * t + 7.4742) * t * t);
    lon += DegreesToRadians(125.04455504);
    const double rate =
        -6962890.2656 + ((-4 * 0.00005939 * t + 3 * 0.007702) * t + 2 * 7.4742) * t;
    if (retrograde) *retrograde = !(rate >= 0.0);
    return Mod2Pi(lon);
}

}  // namespace kv::strelon
