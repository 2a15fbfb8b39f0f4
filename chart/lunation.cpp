#include "chart/lunation.h"

#include <charconv>
#include <cmath>
#include <string>

#include "chart/ephemeris_binding.h"
#include "util/code_page.h"
#include "util/guarded_math.h"
#include "util/planet_position.h"

namespace kv {
namespace {

// The elongation of the Moon from the Sun in [0, 2 pi); false when undefined.
bool Elongation(double jd, double jdEquinox, double* e) {
    double sun = 0.0;
    double moon = 0.0;
    double dlat = 0.0;
    if (!SunMoonLongitudes(jd, jdEquinox, &sun, &moon, &dlat)) return false;
    *e = Mod2Pi(moon - sun);
    return true;
}

// Halves [lo, hi] until it is within the phase tolerance, keeping the crossing of the
// elongation `target`. Plus infinity when the bracket turns over, the halvings run out or
// the module fails.
double HalvePhase(double lo, double hi, double target, double jdEquinox) {
    double mid = hi;
    int passes = 0;
    while (hi - lo > kLunarPhaseToleranceDays) {
        if (++passes > kLunarPhaseMaxHalvings || lo > hi) return kUndefined;
        mid = (lo + hi) / 2.0;
        double e = 0.0;
        if (!Elongation(mid, jdEquinox, &e)) return kUndefined;
        if (Mod2Pi(e - target) < kPi) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return mid;
}

double Sin(double degrees) {
    return std::sin(DegreesToRadians(Mod360(degrees)));
}
double Cos(double degrees) {
    return std::cos(DegreesToRadians(Mod360(degrees)));
}

// Below the slowest gain of the Moon's elongation (about 10.8 degrees a day), in radians.
constexpr double kMinElongationRate = 10.0 * kDegToRad;

void ClearEclipse(EclipseInfo& eclipse, double magnitude, double jd, uint8_t solar) {
    eclipse = EclipseInfo();
    eclipse.magnitude = magnitude;
    eclipse.julianDay = jd;
    eclipse.solar = solar;
}

}  // namespace

bool SunMoonLongitudes(double jd, double jdEquinox, double* sun, double* moon,
                       double* latitudeDifference) {
    PlanetPosition sunPosition;
    PlanetPosition moonPosition;
    {
        EphemerisSession session;
        if (!session.ComputePositionsFilter(jd, jdEquinox, u"SUN;MOON")) return false;
        if (!session.GetPositionFilter(u"SUN", &sunPosition)) return false;
        if (!session.GetPositionFilter(u"MOON", &moonPosition)) return false;
    }
    const AngleValue sunLon = sunPosition.GetGeoLongitude(false);
    const AngleValue moonLon = moonPosition.GetGeoLongitude(false);
    const AngleValue sunLat = sunPosition.GetGeoLatitude(false);
    const AngleValue moonLat = moonPosition.GetGeoLatitude(false);
    if (!sunLon.IsDefined() || !moonLon.IsDefined() || !sunLat.IsDefined() ||
        !moonLat.IsDefined()) {
        return false;
    }
    *sun = sunLon.GetRadians();
    *moon = moonLon.GetRadians();
    *latitudeDifference = moonLat.GetRadians() - sunLat.GetRadians();
    return true;
}

double FindPreviousNewMoon(double jd, double jdEquinox, EclipseInfo& eclipse) {
    if (!std::isfinite(jd)) return kUndefined;
    double e = 0.0;
    if (!Elongation(jd, jdEquinox, &e)) return kUndefined;
    // The new moon lies e / rate days back. Fixed steps of 7.5 days a quadrant assume the
    // elongation gains 12 degrees a day and miss the new moon by hours when the Moon is slow;
    // at the slowest rate the bracket still ends after the full moon before that new moon.
    const double lo = jd - e / kMinElongationRate;
    const double mid = (lo == jd) ? jd : HalvePhase(lo, jd, 0.0, jdEquinox);
    if (!std::isfinite(mid)) return kUndefined;
    SolarEclipseAt(eclipse, mid);
    return mid;
}

double FindLunarPhase(int phase, double jd, double jdEquinox, EclipseInfo& eclipse) {
    if (!std::isfinite(jd) || phase < 1 || phase > 3) return kUndefined;
    const double lo = jd + 3.75 + 7.5 * (phase - 1);
    const double mid = HalvePhase(lo, lo + 7.5, phase * kPi / 2.0, jdEquinox);
    if (!std::isfinite(mid)) return kUndefined;
    eclipse.isEclipse = 0;
    if (phase == 2) LunarEclipseAt(eclipse, mid);
    return mid;
}

bool LunationEclipseTerms(bool fullMoon, double jd, double* gamma, double* u, double* magnitude,
                          double* f, double* phaseTime) {
    const double t = (jd - 2415020.0) / 36525.0;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double k = std::floor(1236.85 * t) + (fullMoon ? 0.5 : 0.0);
    const double m = Mod360(359.2242 + 29.10535608 * k - 0.000033 * t2 - 0.00000347 * t3);
    const double mp = Mod360(306.0253 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3);
    const double ff = Mod360(21.2964 + 390.67050646 * k - 0.0016528 * t2 - 0.00000239 * t3);
    *f = ff;
    *u =
        0.0059 + 0.0046 * Cos(m) - 0.0182 * Cos(mp) + 0.0004 * Cos(2.0 * mp) - 0.0005 * Cos(m + mp);
    const double c = 0.207 * Sin(m) + 0.0024 * Sin(2.0 * m) - 0.039 * Sin(mp) +
                     0.0115 * Sin(2.0 * mp) - 0.0073 * Sin(m + mp) - 0.0067 * Sin(m - mp) +
                     0.0117 * Sin(2.0 * ff);
    const double s = 5.19595 - 0.0048 * Cos(m) + 0.002 * Cos(2.0 * m) - 0.3283 * Cos(mp) -
                     0.006 * Cos(m + mp) + 0.0041 * Cos(m - mp);
    *gamma = s * Sin(ff) + c * Cos(ff);
    if (fullMoon) {
        *magnitude = 0.0;
    } else if (*u < 0.0 || *u > 0.0047) {
        *magnitude = 1.0;
    } else {
        *magnitude = (1.5432 + *u - std::fabs(*gamma)) / (0.546 + 2.0 * *u);
    }
    *phaseTime = 2415020.75933 + 29.53058868 * k + 0.0001178 * t2 - 0.000000155 * t3 +
                 0.00033 * Sin(166.56 + 132.87 * t - 0.009173 * t2) +
                 (0.1734 - 0.000393 * t) * Sin(m) + 0.0021 * Sin(2.0 * m) - 0.4068 * Sin(mp) +
                 0.0161 * Sin(2.0 * mp) - 0.0051 * Sin(m + mp) - 0.0074 * Sin(m - mp) +
                 0.0104 * Sin(2.0 * ff);
    return true;
}

void SolarEclipseAt(EclipseInfo& eclipse, double jd) {
    double gamma = 0.0, u = 0.0, magnitude = 0.0, f = 0.0, phaseTime = 0.0;
    LunationEclipseTerms(false, jd, &gamma, &u, &magnitude, &f, &phaseTime);
    ClearEclipse(eclipse, magnitude, jd, 1);
    const double g = std::fabs(gamma);
    if (std::fabs(Sin(f)) > 0.36 || g > 1.5432 + u) return;
    eclipse.isEclipse = 1;
    const double w = (1.0 - gamma * gamma >= 0.0) ? 0.00464 * std::sqrt(1.0 - gamma * gamma) : 0.0;
    if (g < 0.9972) {
        eclipse.central = 1;
        if (u < 0.0) {
            eclipse.total = 1;
        } else if (u > 0.0047 || u > w) {
            eclipse.annular = 1;
        } else {
            eclipse.annular = 1;
            eclipse.total = 1;
        }
    } else if (g >= 0.9972 + std::fabs(u)) {
        eclipse.partial = 1;
    } else if (u < 0.0) {
        eclipse.total = 1;
    } else {
        eclipse.annular = 1;
        if (u <= w) eclipse.total = 1;
    }
    eclipse.northHemisphere = gamma > 0.0 ? 1 : 0;
    eclipse.nearEquator = g < 0.25 ? 1 : 0;
    eclipse.ascendingNode = Cos(f) > 0.0 ? 1 : 0;
    eclipse.julianDay = phaseTime;
}

void LunarEclipseAt(EclipseInfo& eclipse, double jd) {
    double gamma = 0.0, u = 0.0, magnitude = 0.0, f = 0.0, phaseTime = 0.0;
    LunationEclipseTerms(true, jd, &gamma, &u, &magnitude, &f, &phaseTime);
    ClearEclipse(eclipse, magnitude, jd, 0);
    if (std::fabs(Sin(f)) > 0.36) return;
    const double g = std::fabs(gamma);
    const double penumbral = (1.5572 + u - g) / 0.545;
    const double umbral = (1.0129 - u - g) / 0.545;
    if (penumbral < 0.0 && umbral < 0.0) return;
    eclipse.isEclipse = 1;
    if (umbral >= 0.0) {
        eclipse.magnitude = umbral;
        if (umbral >= 1.0) {
            eclipse.total = 1;
        } else {
            eclipse.partial = 1;
        }
    } else {
        eclipse.penumbral = 1;
        eclipse.magnitude = penumbral;
    }
    eclipse.northHemisphere = gamma > 0.0 ? 1 : 0;
    eclipse.ascendingNode = Cos(f) > 0.0 ? 1 : 0;
    eclipse.julianDay = phaseTime;
}

void LunationRecord::Reset() {
    tithi_ = kIntegerError;
    previousNewMoon_.SetUndefined();
    firstQuarter_.SetUndefined();
    fullMoon_.SetUndefined();
    lastQuarter_.SetUndefined();
    nextNewMoon_.SetUndefined();
    previousNewMoonEclipse_ = EclipseInfo();
    fullMoonEclipse_ = EclipseInfo();
    nextNewMoonEclipse_ = EclipseInfo();
    CopyBounded(errorText_, u"", kErrorUnits);
}

void LunationRecord::Assign(const LunationRecord& other) {
    if (this == &other) return;
    tithi_ = other.tithi_;
    previousNewMoon_ = other.previousNewMoon_;
    previousNewMoonEclipse_ = other.previousNewMoonEclipse_;
    firstQuarter_ = other.firstQuarter_;
    fullMoon_ = other.fullMoon_;
    fullMoonEclipse_ = other.fullMoonEclipse_;
    lastQuarter_ = other.lastQuarter_;
    nextNewMoon_ = other.nextNewMoon_;
    nextNewMoonEclipse_ = other.nextNewMoonEclipse_;
    CopyBounded(errorText_, other.errorText_, kErrorUnits);
}

bool LunationRecord::Fail(const char16_t* text) {
    CopyBounded(errorText_, text, kErrorUnits);
    return false;
}

bool LunationRecord::Compute(const DateTime& date, const DateTime& reference) {
    const double jd = date.GetJdTT();
    const double jd1 = reference.GetJdTT();
    if (!std::isfinite(jd) || !std::isfinite(jd1)) return Fail(u"bad julian days");
    const double nm = FindPreviousNewMoon(jd, jd1, previousNewMoonEclipse_);
    if (!std::isfinite(nm)) return Fail(u"previous new moon computation error");
    EclipseInfo scratch;
    const double q1 = FindLunarPhase(1, nm, jd1, scratch);
    if (!std::isfinite(q1)) return Fail(u"first quarter lunation computation error");
    const double fm = FindLunarPhase(2, nm, jd1, fullMoonEclipse_);
    if (!std::isfinite(fm)) return Fail(u"full moon lunation computation error");
    const double q3 = FindLunarPhase(3, nm, jd1, scratch);
    if (!std::isfinite(q3)) return Fail(u"last quarter lunation computation error");
    const double nn = FindPreviousNewMoon(q3 + 15.0, jd1, nextNewMoonEclipse_);
    if (!std::isfinite(nn)) return Fail(u"next new moon lunation computation error");

    previousNewMoon_.SetFromJdTT(nm);
    firstQuarter_.SetFromJdTT(q1);
    fullMoon_.SetFromJdTT(fm);
    lastQuarter_.SetFromJdTT(q3);
    nextNewMoon_.SetFromJdTT(nn);
    CopyBounded(errorText_, u"", kErrorUnits);

    const double length = nn - nm;
    const double n = std::floor(30.0 * (jd - nm) / length);
    tithi_ = n >= 30.0 ? 30 : static_cast<int32_t>(n) + 1;
    return true;
}

int8_t LunationRecord::PakshaSign() const {
    if (tithi_ >= 8 && tithi_ <= 22) return 1;
    if ((tithi_ >= 1 && tithi_ <= 7) || (tithi_ >= 23 && tithi_ <= 30)) return -1;
    return 99;
}

bool EclipseDescription(char16_t* buffer, int capacity, const EclipseInfo* eclipse) {
    std::u16string text;
    if (eclipse != nullptr && eclipse->IsEclipse()) {
        const bool solar = eclipse->solar != 0;
        text = solar ? u"Eclipse solaire" : u"Eclipse lunaire";
        if (eclipse->central) text += u", centrale";
        if (eclipse->total) text += u", totale";
        if (eclipse->partial) text += u", partielle";
        if (eclipse->annular) text += u", annulaire";
        if (solar) {
            text += eclipse->northHemisphere ? u", hémisphère nord" : u", hémisphère sud";
            if (eclipse->nearEquator) text += u", proche de l'équateur";
        }
        text += eclipse->ascendingNode ? u", noeud ascendant lunaire (Rahu)"
                                       : u", noeud descendant lunaire (Ketu)";
        if (!solar && eclipse->penumbral) text += u", eclipse dans la pénombre";
        char digits[64];
        const auto result = std::to_chars(digits, digits + sizeof digits, eclipse->magnitude,
                                          std::chars_format::fixed, 2);
        std::u16string magnitude = u" mag=";
        if (result.ec == std::errc()) {
            for (const char* p = digits; p != result.ptr; ++p) magnitude += char16_t(*p);
        }
        text += magnitude.substr(0, 99);
    }
    if (buffer != nullptr && capacity > 0) CopyBounded(buffer, text.c_str(), capacity);
    return true;
}

}  // namespace kv
