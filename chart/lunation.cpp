#include "chart/lunation.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <string>

#include "chart/ephemeris_binding.h"
#include "util/code_page.h"
#include "util/guarded_math.h"
#include "util/planet_position.h"

namespace kv {
namespace {

std::atomic<int64_t> sunMoonEvaluations{0};

constexpr double kSynodicMonth = 29.530588861;
constexpr double kMeanElongationRate = kTwoPi / kSynodicMonth;  // radians a day
// The elongation gains between about 10.8 and 15.2 degrees a day: a secant slope outside
// these bounds comes from a module's noise and is not taken.
constexpr double kMinElongationRate = 8.0 * kDegToRad;
constexpr double kMaxElongationRate = 18.0 * kDegToRad;

// The elongation of the Moon from the Sun in [0, 2 pi), on the ecliptic of date (the equinox
// cancels in the difference); false when undefined.
bool Elongation(double jd, double jdEquinox, double* e) {
    double sun = 0.0;
    double moon = 0.0;
    double dlat = 0.0;
    if (!SunMoonLongitudes(jd, jdEquinox, &sun, &moon, &dlat)) return false;
    *e = Mod2Pi(moon - sun);
    return true;
}

// An instant where the elongation takes a phase's value, with the elongation's rate there
// (radians a day), which seeds the next search.
struct PhaseFix {
    double jd = kUndefined;
    double rate = kMeanElongationRate;
    bool Found() const { return std::isfinite(jd); }
};

// Half the elongation's acceleration over its rate bounds the error of a secant step: the
// acceleration stays below about 0.5 degrees a day per day and the rate above 10.8 degrees a
// day, so this is about 0.023 a day; taken with a margin.
constexpr double kSecantErrorFactor = 0.05;

// The instant near `guess` where the elongation equals `target`: a first step on `rate`, then
// secant steps on the last two elongations. It ends when a step is below the tolerance, or
// when a secant step is so small that the error it leaves, about the factor above times the
// product of the last two errors, is below it. Not found when the module fails or the steps
// run out.
PhaseFix SolvePhase(double target, double guess, double rate, double jdEquinox) {
    PhaseFix fix;
    double t0 = guess;
    double e0 = 0.0;
    if (!std::isfinite(t0) || !Elongation(t0, jdEquinox, &e0)) return fix;
    double slope = (rate >= kMinElongationRate && rate <= kMaxElongationRate) ? rate
                                                                             : kMeanElongationRate;
    double lastStep = 0.0;  // the step that gave the secant slope, 0 before one
    for (int step = 0; step < kLunarPhaseMaxSteps; ++step) {
        const double t1 = t0 - std::remainder(e0 - target, kTwoPi) / slope;
        const double dt = std::fabs(t1 - t0);
        if (dt < kLunarPhaseToleranceDays ||
            (lastStep > 0.0 && kSecantErrorFactor * dt * (lastStep + dt) < kLunarPhaseToleranceDays)) {
            fix.jd = t1;
            fix.rate = slope;
            return fix;
        }
        double e1 = 0.0;
        if (!Elongation(t1, jdEquinox, &e1)) return fix;
        const double secant = std::remainder(e1 - e0, kTwoPi) / (t1 - t0);
        lastStep = 0.0;
        if (secant >= kMinElongationRate && secant <= kMaxElongationRate) {
            slope = secant;
            lastStep = dt;
        }
        t0 = t1;
        e0 = e1;
    }
    return fix;
}

double Sin(double degrees) {
    return std::sin(DegreesToRadians(Mod360(degrees)));
}
double Cos(double degrees) {
    return std::cos(DegreesToRadians(Mod360(degrees)));
}

// The 1900-epoch series' arguments of lunation k (a half for a full moon) at T centuries from
// 1900, in degrees.
struct LunationArguments {
    double t, k, m, mp, ff;
};

LunationArguments ArgumentsOf(double k, double t) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    return {t, k, Mod360(359.2242 + 29.10535608 * k - 0.000033 * t2 - 0.00000347 * t3),
            Mod360(306.0253 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3),
            Mod360(21.2964 + 390.67050646 * k - 0.0016528 * t2 - 0.00000239 * t3)};
}

double Centuries(double jd) {
    return (jd - 2415020.0) / 36525.0;
}

double PhaseTime(const LunationArguments& a) {
    const double t = a.t, t2 = t * t, t3 = t2 * t;
    return 2415020.75933 + 29.53058868 * a.k + 0.0001178 * t2 - 0.000000155 * t3 +
           0.00033 * Sin(166.56 + 132.87 * t - 0.009173 * t2) +
           (0.1734 - 0.000393 * t) * Sin(a.m) + 0.0021 * Sin(2.0 * a.m) - 0.4068 * Sin(a.mp) +
           0.0161 * Sin(2.0 * a.mp) - 0.0051 * Sin(a.m + a.mp) - 0.0074 * Sin(a.m - a.mp) +
           0.0104 * Sin(2.0 * a.ff);
}

// The series' time of the new (or full) moon nearest jd: within minutes of the true one, the
// start of its search.
double SeriesPhaseNear(bool fullMoon, double jd) {
    const double half = fullMoon ? 0.5 : 0.0;
    const double k = std::round((jd - 2415020.75933) / 29.53058868 - half) + half;
    return PhaseTime(ArgumentsOf(k, Centuries(jd)));
}

// A quarter between two fixes half a circle apart, from the cubic that matches their
// elongations and rates: the start of the quarter's search and the rate there.
PhaseFix QuarterBetween(const PhaseFix& a, const PhaseFix& b) {
    PhaseFix guess;
    const double h = b.jd - a.jd;
    if (!a.Found() || !b.Found() || !(h > 0.0)) return guess;
    // Elongation from a's, over u in [0, 1]: 0 at a, pi at b.
    const double d0 = a.rate * h;
    const double d1 = b.rate * h;
    const auto value = [&](double u) {
        return (u * u * u - 2 * u * u + u) * d0 + (-2 * u * u * u + 3 * u * u) * kPi +
               (u * u * u - u * u) * d1;
    };
    const auto slope = [&](double u) {
        return (3 * u * u - 4 * u + 1) * d0 + (-6 * u * u + 6 * u) * kPi + (3 * u * u - 2 * u) * d1;
    };
    double u = 0.5;
    for (int i = 0; i < 8; ++i) {
        const double s = slope(u);
        if (!(s > 0.0)) break;
        u = std::clamp(u - (value(u) - kPi / 2.0) / s, 0.05, 0.95);
    }
    guess.jd = a.jd + u * h;
    guess.rate = slope(u) / h;
    return guess;
}

// The new moon at or before jd, whose elongation is e (not 0).
PhaseFix PreviousNewMoon(double jd, double e, double jdEquinox) {
    double guess = SeriesPhaseNear(false, jd - e / kMeanElongationRate);
    for (int attempt = 0; attempt < 3; ++attempt) {
        PhaseFix fix = SolvePhase(0.0, guess, kMeanElongationRate, jdEquinox);
        if (!fix.Found()) return fix;
        // A new moon found within the tolerance after a birth that follows it is the birth.
        if (fix.jd > jd && fix.jd - jd < kLunarPhaseToleranceDays && e < kPi) fix.jd = jd;
        if (fix.jd > jd) {
            guess = SeriesPhaseNear(false, fix.jd - kSynodicMonth);
        } else if (jd - fix.jd > kSynodicMonth + 0.5) {  // beyond the longest lunation
            guess = SeriesPhaseNear(false, fix.jd + kSynodicMonth);
        } else {
            return fix;
        }
    }
    return PhaseFix();
}

// The greatest fraction of the Sun's diameter covered, for a partial eclipse.
double PartialSolarMagnitude(double gamma, double u) {
    return (1.5432 + u - std::fabs(gamma)) / (0.546 + 2.0 * u);
}

void ClearEclipse(EclipseInfo& eclipse, double magnitude, double jd, uint8_t solar) {
    eclipse = EclipseInfo();
    eclipse.magnitude = magnitude;
    eclipse.julianDay = jd;
    eclipse.solar = solar;
}

}  // namespace

bool SunMoonLongitudes(double jd, double jdEquinox, double* sun, double* moon,
                       double* latitudeDifference) {
    sunMoonEvaluations.fetch_add(1, std::memory_order_relaxed);
    PlanetPosition sunPosition;
    PlanetPosition moonPosition;
    {
        EphemerisSession session;
        if (!session.ComputePositionsFilter(jd, jdEquinox, u"SUN;MOON")) return false;
        if (!session.GetPositionFilter(u"SUN", &sunPosition)) return false;
        if (!session.GetPositionFilter(u"MOON", &moonPosition)) return false;
    }
    // Of date: on the ecliptic of a distant equinox the Moon's latitude would project into
    // the longitudes and move the phases by minutes.
    const AngleValue sunLon = sunPosition.GetGeoLongitude(true);
    const AngleValue moonLon = moonPosition.GetGeoLongitude(true);
    const AngleValue sunLat = sunPosition.GetGeoLatitude(true);
    const AngleValue moonLat = moonPosition.GetGeoLatitude(true);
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
    const double nm = e == 0.0 ? jd : PreviousNewMoon(jd, e, jdEquinox).jd;
    if (!std::isfinite(nm)) return kUndefined;
    SolarEclipseAt(eclipse, nm);
    return nm;
}

double FindLunarPhase(int phase, double jd, double jdEquinox, EclipseInfo& eclipse) {
    if (!std::isfinite(jd) || phase < 1 || phase > 3) return kUndefined;
    const double guess = phase == 2 ? SeriesPhaseNear(true, jd + kSynodicMonth / 2.0)
                                    : jd + phase * kSynodicMonth / 4.0;
    const double at = SolvePhase(phase * kPi / 2.0, guess, kMeanElongationRate, jdEquinox).jd;
    if (!std::isfinite(at)) return kUndefined;
    eclipse.isEclipse = 0;
    if (phase == 2) LunarEclipseAt(eclipse, at);
    return at;
}

int64_t GetSunMoonEvaluationCount() {
    return sunMoonEvaluations.load(std::memory_order_relaxed);
}

bool LunationEclipseTerms(bool fullMoon, double jd, double* gamma, double* u, double* magnitude,
                          double* f, double* phaseTime) {
    const double t = Centuries(jd);
    const LunationArguments a = ArgumentsOf(std::floor(1236.85 * t) + (fullMoon ? 0.5 : 0.0), t);
    const double m = a.m, mp = a.mp, ff = a.ff;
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
        *magnitude = PartialSolarMagnitude(*gamma, *u);
    }
    *phaseTime = PhaseTime(a);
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
        eclipse.magnitude = PartialSolarMagnitude(gamma, u);  // whatever u is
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
    double e = 0.0;
    PhaseFix nm;
    if (Elongation(jd, jd1, &e)) {
        nm = e == 0.0 ? PhaseFix{jd, kMeanElongationRate} : PreviousNewMoon(jd, e, jd1);
    }
    if (!nm.Found()) return Fail(u"previous new moon computation error");
    SolarEclipseAt(previousNewMoonEclipse_, nm.jd);

    // New and full moons start from the series' times, the quarters from the cubic through
    // the phases on either side; each search then takes two or three steps.
    const auto quarterGuess = [](const PhaseFix& before, const PhaseFix& after) {
        return after.Found() ? QuarterBetween(before, after)
                             : PhaseFix{before.jd + kSynodicMonth / 4.0, before.rate};
    };
    const PhaseFix fm =
        SolvePhase(kPi, SeriesPhaseNear(true, nm.jd + kSynodicMonth / 2.0), kMeanElongationRate, jd1);
    const PhaseFix q1Guess = quarterGuess(nm, fm);
    const PhaseFix q1 = SolvePhase(kPi / 2.0, q1Guess.jd, q1Guess.rate, jd1);
    if (!q1.Found()) return Fail(u"first quarter lunation computation error");
    if (!fm.Found() || !(fm.jd > q1.jd)) return Fail(u"full moon lunation computation error");
    LunarEclipseAt(fullMoonEclipse_, fm.jd);
    const PhaseFix nn =
        SolvePhase(0.0, SeriesPhaseNear(false, nm.jd + kSynodicMonth), kMeanElongationRate, jd1);
    const PhaseFix q3Guess = quarterGuess(fm, nn);
    const PhaseFix q3 = SolvePhase(1.5 * kPi, q3Guess.jd, q3Guess.rate, jd1);
    if (!q3.Found() || !(q3.jd > fm.jd)) return Fail(u"last quarter lunation computation error");
    if (!nn.Found() || !(nn.jd > q3.jd)) return Fail(u"next new moon lunation computation error");
    SolarEclipseAt(nextNewMoonEclipse_, nn.jd);

    previousNewMoon_.SetFromJdTT(nm.jd);
    firstQuarter_.SetFromJdTT(q1.jd);
    fullMoon_.SetFromJdTT(fm.jd);
    lastQuarter_.SetFromJdTT(q3.jd);
    nextNewMoon_.SetFromJdTT(nn.jd);
    CopyBounded(errorText_, u"", kErrorUnits);

    // The lunar day: the elongation at the birth in steps of 12 degrees.
    const double n = std::floor(e / (kPi / 15.0));
    tithi_ = n >= 29.0 ? 30 : static_cast<int32_t>(n) + 1;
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
