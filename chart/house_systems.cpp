#include "chart/house_systems.h"

#include <cmath>

#include "util/guarded_math.h"
#include "util/precession.h"

namespace kv {
namespace {

constexpr double kDeg30 = kPi / 6.0;
constexpr double kDeg60 = kPi / 3.0;
constexpr double kHalfPi = kPi / 2.0;

bool IsUndefined(double x) { return x == kUndefined; }

void ClearCusps(double cusps[12]) {
    for (int i = 0; i < kHouseCount; ++i) cusps[i] = kUndefined;
}

double Opposite(double x) { return IsUndefined(x) ? kUndefined : Mod2Pi(x + kPi); }

// The inputs of one cusp computation with their sines and cosines, taken once: the
// intermediate cusps of a system reuse them many times.
struct Sky {
    double th, ph, e;
    double sinT, cosT, sinP, cosP, sinE, cosE;

    Sky(double th_, double ph_, double e_) : th(th_), ph(ph_), e(e_) {
        SafeSinCos(th, &sinT, &cosT);
        SafeSinCos(ph, &sinP, &cosP);
        SafeSinCos(e, &sinE, &cosE);
    }
};

double RisingPoint(double th, double sinT, double cosT, double sinE, double cosE,
                   double pole) {
    const double d = sinT * cosE + sinE * std::tan(pole);
    if (d == 0.0) return kUndefined;
    double x = SafeAtan(-cosT / d);
    if (Mod2Pi(x - th) > kPi) x += kPi;
    return Mod2Pi(x);
}

// PoleAscendant with the midheaven's right ascension r.
double RisingPointAt(const Sky& sky, double r, double pole) {
    double sinR = 0.0;
    double cosR = 0.0;
    SafeSinCos(r, &sinR, &cosR);
    return RisingPoint(r, sinR, cosR, sky.sinE, sky.cosE, pole);
}

double CircleCusp(const Sky& sky, double a) {
    if (IsUndefined(a)) return kUndefined;
    double sinA = 0.0;
    double cosA = 0.0;
    SafeSinCos(a, &sinA, &cosA);
    const double r = cosA * sky.sinT * sky.cosP * sky.cosE - sinA * sky.cosT * sky.cosE +
                     cosA * sky.sinP * sky.sinE;
    const double g = cosA * sky.cosT * sky.cosP + sinA * sky.sinT;
    if (r != 0.0) return Mod2Pi(std::atan(-g / r));
    return g != 0.0 ? kHalfPi : kUndefined;
}

// The ascendant and the descendant, the midheaven and the lower midheaven.
void ComputeAngles(double cusps[12], const Sky& sky) {
    const double asc = RisingPoint(sky.th, sky.sinT, sky.cosT, sky.sinE, sky.cosE, sky.ph);
    cusps[kAscendantCusp] = asc;
    cusps[kDescendantCusp] = Opposite(asc);
    const double mc = Mod2Pi(SafeAtan2(sky.sinT, sky.cosT * sky.cosE));
    cusps[kMidheavenCusp] = mc;
    cusps[kLowerMidheavenCusp] = Opposite(mc);
}

// Keeps the cusps of houses VIII, IX, XI and XII within the half circle that ends at the
// ascendant, and sets the opposite cusp.
void Place(double cusps[12], int k, double c) {
    if (IsUndefined(c)) {
        cusps[k] = kUndefined;
        cusps[k - 6] = kUndefined;
        return;
    }
    const double asc = cusps[kAscendantCusp];
    if (!IsUndefined(asc) && Mod2Pi(asc - c) > kPi) c = Mod2Pi(c + kPi);
    cusps[k] = c;
    cusps[k - 6] = Mod2Pi(c + kPi);
}

bool AnglesDefined(const double cusps[12]) {
    return !IsUndefined(cusps[kAscendantCusp]) && !IsUndefined(cusps[kMidheavenCusp]);
}

// Right ascensions of cusps 11, 10, 8 and 7 that trisect the ascendant's diurnal and
// nocturnal semi-arcs on the equator.
void AlcabitiusRightAscensions(const double cusps[12], const Sky& sky, double ra[4]) {
    const double th = sky.th;
    const double asc = cusps[kAscendantCusp];
    const double raAsc = Mod2Pi(SafeAtan2(sky.cosE * SafeSin(asc), SafeCos(asc)));
    const double d1 = Mod2Pi(raAsc - th) / 3.0;
    const double d2 = Mod2Pi(th - raAsc - kPi) / 3.0;
    ra[0] = Mod2Pi(raAsc - d1);
    ra[1] = Mod2Pi(raAsc - 2.0 * d1);
    ra[2] = Mod2Pi(th - d2);
    ra[3] = Mod2Pi(th - 2.0 * d2);
}

// The circle through the north and south points and the point of the equator at right
// ascension r, as the angle that NorthSouthCircleCusp takes.
double CircleAngleThroughEquator(const Sky& sky, double r) {
    const double h = r - sky.th;
    double sinH = 0.0;
    double cosH = 0.0;
    SafeSinCos(h, &sinH, &cosH);
    const double num = sky.cosP * cosH;
    if (sinH == 0.0) return num != 0.0 ? kHalfPi : kUndefined;
    double a = Mod2Pi(SafeAtan(num / sinH));
    if (a > kPi) a = Mod2Pi(a + kPi);
    return a;
}

constexpr int kIntermediate[4] = {11, 10, 8, 7};

bool CuspsFromEquatorPoints(double cusps[12], const double ra[4], const Sky& sky) {
    for (int i = 0; i < 4; ++i) {
        Place(cusps, kIntermediate[i], CircleCusp(sky, CircleAngleThroughEquator(sky, ra[i])));
    }
    return true;
}

// True Placidus cusps: the ecliptic points whose meridian distance is a third or two thirds
// of their own diurnal semi-arc, in the frame of PlacidusCusps (latitude t >= 0 after the
// southern mirror). Each is solved on the quadrant that holds it, from the midheaven to the
// ascendant (east) or from the descendant to the midheaven (west), by Newton steps kept
// inside a shrinking bracket. A quadrant that holds a circumpolar point has no semi-arcs to
// divide: its cusp stays the fixed-pole value it is given.
class PlacidusQuadrants {
  public:
    PlacidusQuadrants(double t, double p, double e)
        : t_(t), tanP_(std::tan(p)), cosE_(std::cos(e)), sinE_(std::sin(e)) {
        double sinT = 0.0;
        double cosT = 0.0;
        SafeSinCos(t, &sinT, &cosT);
        mc_ = Mod2Pi(SafeAtan2(sinT, cosT * cosE_));
        asc_ = RisingPoint(t, sinT, cosT, sinE_, cosE_, p);
    }

    // Cusp i of 11, 10, 8, 7 (houses XII, XI, IX, VIII).
    double Cusp(int i, double fixedPole) const {
        if (IsUndefined(asc_) || IsUndefined(fixedPole) || !std::isfinite(tanP_)) return fixedPole;
        const bool east = i < 2;
        const double fraction = (i == 0 || i == 3) ? 2.0 / 3.0 : 1.0 / 3.0;
        double lo = east ? mc_ : asc_ + kPi;
        const double hi = lo + (east ? Mod2Pi(asc_ - mc_) : Mod2Pi(mc_ - asc_ - kPi));
        if (!(hi > lo) || !Defined(lo, hi)) return fixedPole;
        const double sign = east ? 1.0 : -1.0;
        double x = Unwrapped(fixedPole, lo, hi);
        double top = hi;
        double bottom = lo;
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            double g = 0.0;
            double slope = 0.0;
            Residual(x, sign, fraction, &g, &slope);
            // g < 0 towards the midheaven, > 0 towards the horizon.
            if ((g < 0.0) == east) {
                bottom = x;
            } else {
                top = x;
            }
            double next = x - g / slope;
            if (std::fabs(next - x) < kTolerance) return Mod2Pi(next);
            if (!(next >= bottom && next <= top)) next = (bottom + top) / 2.0;
            x = next;
        }
        return fixedPole;
    }

  private:
    static constexpr int kMaxPasses = 100;
    static constexpr double kTolerance = 1e-10;

    // The start inside the quadrant, its midpoint when it lies outside.
    static double Unwrapped(double lon, double lo, double hi) {
        const double x = lo + Mod2Pi(lon - lo);
        return (x > lo && x < hi) ? x : (lo + hi) / 2.0;
    }

    // tan p tan(declination) stays inside (-1, 1) over [lo, hi]: the largest declination of
    // the arc is at an end or at a solstice within it.
    bool Defined(double lo, double hi) const {
        const auto rises = [this](double lon) {
            const double sinD = sinE_ * std::sin(lon);
            return std::fabs(tanP_ * sinD / std::sqrt(1.0 - sinD * sinD)) < 1.0;
        };
        if (!rises(lo) || !rises(hi)) return false;
        for (double solstice : {kHalfPi, 3.0 * kHalfPi}) {
            if (lo + Mod2Pi(solstice - lo) < hi && !rises(solstice)) return false;
        }
        return true;
    }

    // g = sign (RA - t) - fraction x diurnal semi-arc at longitude x, and its derivative.
    void Residual(double x, double sign, double fraction, double* g, double* slope) const {
        const double sinL = std::sin(x);
        const double cosL = std::cos(x);
        const double sinD = sinE_ * sinL;
        const double cos2D = 1.0 - sinD * sinD;
        const double cosD = std::sqrt(cos2D);
        const double ra = std::atan2(cosE_ * sinL, cosL);
        const double a = tanP_ * sinD / cosD;  // sine of the ascensional difference
        const double cosA = std::sqrt(1.0 - a * a);
        const double semiArc = kHalfPi + std::asin(a);
        *g = sign * std::remainder(ra - t_, kTwoPi) - fraction * semiArc;
        *slope = sign * cosE_ / cos2D - fraction * tanP_ * sinE_ * cosL / (cos2D * cosD * cosA);
    }

    double t_, tanP_, cosE_, sinE_;
    double mc_ = kUndefined;
    double asc_ = kUndefined;
};

using SystemFn = bool (*)(double[12], double, double, double);
constexpr SystemFn kSystems[7] = {CampanusCusps, AlcabitiusCusps, AbenragelCusps,
                                  RegiomontanusCusps, PlacidusCusps, HinduCusps, EqualCusps};

}  // namespace

double PoleAscendant(double th, double e, double pole) {
    return RisingPointAt(Sky(th, 0.0, e), th, pole);
}

double NorthSouthCircleCusp(double a, double th, double ph, double e) {
    return CircleCusp(Sky(th, ph, e), a);
}

bool CampanusCusps(double cusps[12], double th, double ph, double e) {
    const Sky sky(th, ph, e);
    ClearCusps(cusps);
    ComputeAngles(cusps, sky);
    constexpr double kAngles[4] = {kDeg30, kDeg60, 2.0 * kDeg60, 5.0 * kDeg30};
    for (int i = 0; i < 4; ++i) Place(cusps, kIntermediate[i], CircleCusp(sky, kAngles[i]));
    return true;
}

bool AlcabitiusCusps(double cusps[12], double th, double ph, double e) {
    const Sky sky(th, ph, e);
    ClearCusps(cusps);
    ComputeAngles(cusps, sky);
    if (!AnglesDefined(cusps)) return false;
    double ra[4];
    AlcabitiusRightAscensions(cusps, sky, ra);
    for (int i = 0; i < 4; ++i) {
        double sinR = 0.0;
        double cosR = 0.0;
        SafeSinCos(ra[i], &sinR, &cosR);
        const double c = Mod2Pi(SafeAtan2(sinR, sky.cosE * cosR));
        const int k = kIntermediate[i];
        cusps[k] = c;
        cusps[k - 6] = Opposite(c);
    }
    return true;
}

bool AbenragelCusps(double cusps[12], double th, double ph, double e) {
    const Sky sky(th, ph, e);
    ClearCusps(cusps);
    ComputeAngles(cusps, sky);
    if (!AnglesDefined(cusps)) return false;
    double ra[4];
    AlcabitiusRightAscensions(cusps, sky, ra);
    return CuspsFromEquatorPoints(cusps, ra, sky);
}

bool RegiomontanusCusps(double cusps[12], double th, double ph, double e) {
    const Sky sky(th, ph, e);
    ClearCusps(cusps);
    ComputeAngles(cusps, sky);
    if (!AnglesDefined(cusps)) return false;
    const double ra[4] = {th + kDeg60, th + kDeg30, th - kDeg30, th - kDeg60};
    return CuspsFromEquatorPoints(cusps, ra, sky);
}

bool PlacidusCusps(double cusps[12], double th, double ph, double e) {
    const Sky sky(th, ph, e);
    ClearCusps(cusps);
    ComputeAngles(cusps, sky);
    double t = th;
    double p = ph;
    if (ph < 0.0) {
        t = th + kPi;
        p = -ph;
    }
    const double psi = Mod2Pi(p);
    double p1 = kHalfPi;
    double p2 = kHalfPi;
    if (psi != kHalfPi && psi != 3.0 * kHalfPi) {
        p1 = std::atan(std::tan(psi) / 3.0);
        p2 = std::atan(2.0 * std::tan(psi) / 3.0);
    }
    const double ra[4] = {t - kDeg30, t - kDeg60, t + kDeg60, t + kDeg30};
    const double poles[4] = {p2, p1, p1, p2};
    const PlacidusQuadrants quadrants(t, p, e);
    for (int i = 0; i < 4; ++i) {
        // The fixed pole gives the starting point and, where the semi-arcs fail, the cusp.
        const double start = RisingPointAt(sky, ra[i], poles[i]);
        Place(cusps, kIntermediate[i], quadrants.Cusp(i, start));
    }
    return true;
}

bool HinduCusps(double cusps[12], double th, double ph, double e) {
    ClearCusps(cusps);
    ComputeAngles(cusps, Sky(th, ph, e));
    if (!AnglesDefined(cusps)) return false;
    const double asc = cusps[kAscendantCusp];
    const double mc = cusps[kMidheavenCusp];
    const double q1 = Mod2Pi(asc - mc) / 3.0;
    const double q2 = Mod2Pi(mc - asc - kPi) / 3.0;
    Place(cusps, 11, Mod2Pi(asc - q1));
    Place(cusps, 10, Mod2Pi(asc - 2.0 * q1));
    Place(cusps, 8, Mod2Pi(mc - q2));
    Place(cusps, 7, Mod2Pi(mc - 2.0 * q2));
    return true;
}

bool EqualCusps(double cusps[12], double th, double ph, double e) {
    const Sky sky(th, ph, e);
    ClearCusps(cusps);
    cusps[kAscendantCusp] = RisingPoint(th, sky.sinT, sky.cosT, sky.sinE, sky.cosE, ph);
    for (int i = kAscendantCusp + 1; i < kHouseCount; ++i)
        cusps[i] = Mod2Pi(cusps[i - 1] + kDeg30);
    return true;
}

bool ComputeHouseCusps(uint8_t system, HouseCuspTable& out, const AngleValue& siderealTime,
                       const AngleValue& latitude, const AngleValue& obliquity) {
    out.Reset();
    if (!siderealTime.IsDefined() || !latitude.IsDefined() || !obliquity.IsDefined()) {
        return false;
    }
    const double th = siderealTime.GetRadians();
    const double ph = latitude.GetRadians();
    const double e = obliquity.GetRadians();
    const int8_t which = static_cast<int8_t>(system);
    if (which < 0 || which > 6) return false;
    double cusps[12];
    if (!kSystems[which](cusps, th, ph, e)) return false;
    for (int k = 0; k < kHouseCount; ++k) {
        CuspEntry entry;
        entry.index = k;
        entry.longitude.SetRadians(cusps[k]);
        entry.latitude.SetRadians(0.0);
        out.Set(k, entry);
    }
    return true;
}

bool CuspsToSidereal(const HouseCuspTable& tropical, HouseCuspTable& sidereal,
                     const DateTime& date, const DateTime& zeroDate) {
    sidereal.Reset();
    if (!date.IsValid() || !zeroDate.IsValid()) return false;
    const double jd0 = date.GetJdTT();
    const double jd1 = zeroDate.GetJdTT();
    EclipticPrecession angles;
    EclipticPrecessionAngles(jd0, jd1, &angles.bigPi, &angles.smallPi, &angles.p);
    double lonIn[kHouseCount];
    double latIn[kHouseCount];
    double lonOut[kHouseCount];
    double latOut[kHouseCount];
    bool done[kHouseCount] = {};
    for (int k = 0; k < kHouseCount; ++k) {
        const CuspEntry cusp = tropical.Get(k);
        if (cusp.index < 0 || !cusp.longitude.IsDefined() || !cusp.latitude.IsDefined()) {
            continue;
        }
        lonIn[k] = cusp.longitude.GetRadians();
        latIn[k] = cusp.latitude.GetRadians();
        const int o = k - 6;
        if (o >= 0 && done[o] && latIn[k] == -latIn[o] &&
            (lonIn[k] == Mod2Pi(lonIn[o] + kPi) || lonIn[o] == Mod2Pi(lonIn[k] + kPi))) {
            // Precession carries the opposite point to the opposite point: cusps come in
            // such pairs, and this halves the work of the table.
            lonOut[k] = Mod2Pi(lonOut[o] + kPi);
            latOut[k] = -latOut[o];
        } else {
            EclipticPosition out;
            PrecessEclipticCoordinates(jd0, jd1, {lonIn[k], latIn[k], 1.0}, &out, &angles);
            lonOut[k] = out.lon;
            latOut[k] = out.lat;
        }
        done[k] = true;
        CuspEntry entry;
        entry.index = k;
        entry.longitude.SetRadians(lonOut[k]);
        entry.latitude.SetRadians(latOut[k]);
        sidereal.Set(k, entry);
    }
    return true;
}

}  // namespace kv
