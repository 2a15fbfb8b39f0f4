/*
 * Fills thirteen position records for one instant. The Series interface supplies the planetary and
 * lunar theories; KernelSeries, the default, routes them to the vector kernels and keeps its own
 * argument cache and lunar workspace. Compute resets every record from a prebuilt fresh copy,
 * computes the precession angles once, and makes a heliocentric pass for wanted bodies from
 * kMercury to kPluto and for kEarth. A geocentric pass then derives each wanted body from Earth's
 * heliocentric state. Each record gets its value of date in the slot whose flag is true and the
 * value referred to jdEquinox in the slot whose flag is false.
 */
#include "ephemeris/series/series_engine.h"

#include <cmath>
#include <utility>

#include "ephemeris/module_common.h"
#include "ephemeris/series/elp82b.h"
#include "util/coordinates.h"
#include "util/guarded_math.h"
#include "util/precession.h"

namespace kv {
namespace {

using namespace kv::ephemeris;

constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerMillennium = 365250.0;

// Bodies 2 to 8 and 12 in VSOP87D's planet order.
VsopPlanet VsopPlanetOf(int32_t body) {
    switch (body) {
        case kMercury: return VsopPlanet::Mercury;
        case kVenus: return VsopPlanet::Venus;
        case kMars: return VsopPlanet::Mars;
        case kJupiter: return VsopPlanet::Jupiter;
        case kSaturn: return VsopPlanet::Saturn;
        case kUranus: return VsopPlanet::Uranus;
        case kNeptune: return VsopPlanet::Neptune;
        // Any body not listed, Earth included, maps to Earth.
        default: return VsopPlanet::Earth;
    }
}

// Undefined values are marked by the kUndefined sentinel, compared exactly.
bool IsDefinedValue(double x) { return x != kUndefined; }

// The module's series: the vector kernels, with the arguments and products each instant shares.
class KernelSeries final : public SeriesEngine::Series {
public:
    explicit KernelSeries(const SeriesKernels& kernels) : kernels_(kernels) {}
    VsopPosition Planet(VsopPlanet planet, double t) override {
        // One cache serves every planet, so each one after the first at the same t skips the
        // argument refresh.
        return EvaluateVsopPlanet(planet, t, cache_, kernels_);
    }
    bool Moon(double t, double& longitude, double& latitude, double& distance) override {
        return ComputeMoonElp(t, longitude, latitude, distance, elp_, kernels_);
    }

private:
    const SeriesKernels& kernels_;
    VsopArgumentCache cache_;
    ElpWorkspace elp_;
};

}  // namespace

SeriesEngine::SeriesEngine(const SeriesKernels& kernels)
    : SeriesEngine(std::make_unique<KernelSeries>(kernels)) {}

SeriesEngine::SeriesEngine(std::unique_ptr<Series> series) : series_(std::move(series)) {
    // Fresh records are built once, so each Compute copies them instead of rebuilding the names.
    for (int32_t i = 0; i < kBodyCount; ++i) fresh_[i] = FreshRecord(CommonBodyName(i));
}

void SeriesEngine::ReferToEquinox(double lon, double lat, double* lonOut, double* latOut) const {
    // Equal dates need no precession; exact equality only.
    if (jd_ == jdEquinox_) {
        *lonOut = lon;
        *latOut = lat;
        return;
    }
    // Reuses the angles Compute stored, so this must run only after Compute has set them for the
    // current dates.
    const EclipticPrecession angles{bigPi_, smallPi_, p_};
    EclipticPosition out;
    // Unit distance: only the direction is precessed.
    PrecessEclipticCoordinates(jd_, jdEquinox_, {lon, lat, 1.0}, &out, &angles);
    *lonOut = out.lon;
    *latOut = out.lat;
}

bool SeriesEngine::HeliocentricOfDate(int32_t body, double jd, Heliocentric& h) {
    // Reset first, so every early return leaves undefined values and valid false.
    h = {kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, false};
    const double t = (jd - kJ2000) / kDaysPerMillennium;
    if (body == kPluto) {
        PlutoEcliptic first, second;
        if (!ComputePlutoPair(jd, plutoScratch_, first, second)) return false;
        h.valid = true;
        // A failed first position still reports valid with undefined values; ComputePlanet then
        // skips the body.
        if (!first.valid) return true;
        // The series is referred to J2000: each position is carried to its own date so that
        // the rates, like those of the other planets, are rates of date.
        EclipticPosition ofDate;
        PrecessEclipticCoordinates(kJ2000, jd, {first.l, first.b, first.r}, &ofDate);
        h.l = ofDate.lon;
        h.b = ofDate.lat;
        h.r = ofDate.dist;
        if (second.valid) {
            EclipticPosition later;
            // The second position, ten days later, gives the rates by a forward difference over
            // ten days.
            PrecessEclipticCoordinates(kJ2000, jd + 10.0, {second.l, second.b, second.r}, &later);
            const double l2 = later.lon, b2 = later.lat, r2 = later.dist;
            double dl = Mod2Pi(l2 - h.l);
            // Wraps the change into (-pi, pi]: with l = 6.2 and l2 = 0.05, Mod2Pi(-6.15) is about
            // 0.133, a small forward step rather than nearly a full turn back.
            if (dl > kPi) dl -= kTwoPi;
            h.dl = dl / 10.0;
            h.db = (b2 - h.b) / 10.0;
            h.dr = (r2 - h.r) / 10.0;
        }
        return true;
    }
    const VsopPosition v = series_->Planet(VsopPlanetOf(body), t);
    h = {v.l, v.dl, v.b, v.db, v.r, v.dr, true};
    return true;
}

void SeriesEngine::SetHeliocentric(int32_t body, const Heliocentric& h) {
    PlanetPosition& rec = records_[body];
    rec.SetHelioLongitude(h.l, true);
    rec.SetHelioLatitude(h.b, true);
    rec.SetHelioDistance(h.r);
    rec.SetHelioLongitudeRate(h.dl, true);
    rec.SetHelioLatitudeRate(h.db, true);
    rec.SetHelioDistanceRate(h.dr);
    // The referred slots are set only when both angles are defined; otherwise they keep their
    // fresh values.
    if (IsDefinedValue(h.l) && IsDefinedValue(h.b)) {
        double lon, lat;
        ReferToEquinox(h.l, h.b, &lon, &lat);
        rec.SetHelioLongitude(lon, false);
        rec.SetHelioLatitude(lat, false);
    }
}

void SeriesEngine::SetGeocentric(int32_t body, double lon, double lat, double dist) {
    PlanetPosition& rec = records_[body];
    rec.SetGeoLongitude(lon, true);
    rec.SetGeoLatitude(lat, true);
    rec.SetGeoDistance(dist);
    double lonRef, latRef;
    ReferToEquinox(lon, lat, &lonRef, &latRef);
    rec.SetGeoLongitude(lonRef, false);
    rec.SetGeoLatitude(latRef, false);
}

void SeriesEngine::ComputeSun(const Heliocentric& earth) {
    if (!earth.valid) return;
    // The geocentric Sun is Earth's heliocentric position seen from the other side: longitude plus
    // pi, latitude negated, same distance.
    SetGeocentric(kSun, Mod2Pi(earth.l + kPi), -earth.b, earth.r);
}

void SeriesEngine::ComputeMoon(double t) {
    double lon, lat, dist;
    // When the lunar series declines the instant, the Moon keeps its fresh record.
    if (series_->Moon(t, lon, lat, dist)) SetGeocentric(kMoon, lon, lat, dist);
}

void SeriesEngine::ComputeNode(int32_t body, double t) {
    // The node polynomial runs in Julian centuries, ten per millennium.
    const double T = 10.0 * t;
    double lon = Mod2Pi(ArcsecondsToRadians(-6962890.2656 * T));
    lon += ArcsecondsToRadians(((-0.00005939 * T + 0.007702) * T + 7.4742) * T * T);
    lon = Mod2Pi(lon + DegreesToRadians(125.04455504));
    // Derivative of the polynomial above, in arcseconds per century; only its sign is used.
    const double rate = -6962890.2656 + ((-4.0 * 0.00005939 * T + 3.0 * 0.007702) * T + 2.0 * 7.4742) * T;
    // kKethu is placed opposite the node computed for kRahu.
    if (body == kKethu) lon = Mod2Pi(lon + kPi);
    SetGeocentric(body, lon, 0.0, 1.0);
    // A NaN rate counts as retrograde.
    records_[body].SetRetrograde(rate < 0.0 || std::isnan(rate) ? 1 : 0);
}

void SeriesEngine::ComputePlanet(int32_t body, const Heliocentric& h, const Heliocentric& earth) {
    if (!h.valid || !earth.valid) return;
    // Any undefined component of the planet leaves its record fresh.
    for (double v : {h.l, h.dl, h.b, h.db, h.r, h.dr})
        if (!IsDefinedValue(v)) return;
    EclipticPosition geo;
    // A failed conversion also leaves the record fresh.
    if (!HeliocentricToGeocentric({h.l, h.b, h.r}, {earth.l, earth.b, earth.r}, &geo)) return;
    const bool retrograde =
        IsRetrogradeMotion({h.l, h.dl, h.b, h.db, h.r, h.dr},
                           {earth.l, earth.dl, earth.b, earth.db, earth.r, earth.dr});
    SetGeocentric(body, geo.lon, geo.lat, geo.dist);
    records_[body].SetRetrograde(retrograde ? 1 : 0);
}

bool SeriesEngine::Compute(const bool (&wanted)[kBodyCount], double jd, double jdEquinox) {
    // Records are reset before the finite check, so a false return still leaves every record
    // fresh.
    for (int32_t i = 0; i < kBodyCount; ++i) records_[i] = fresh_[i];
    if (!std::isfinite(jd) || !std::isfinite(jdEquinox)) return false;
    jd_ = jd;
    jdEquinox_ = jdEquinox;
    EclipticPrecessionAngles(jd, jdEquinox, &bigPi_, &smallPi_, &p_);
    const double t = (jd - kJ2000) / kDaysPerMillennium;

    Heliocentric helio[kBodyCount];
    for (int32_t i = 0; i < kBodyCount; ++i) {
        helio[i] = {kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, kUndefined, false};
        // Heliocentric bodies are those indexed from kMercury to kPluto, plus kEarth.
        const bool heliocentric = (i >= kMercury && i <= kPluto) || i == kEarth;
        if (wanted[i] && heliocentric && HeliocentricOfDate(i, jd, helio[i]) && helio[i].valid)
            SetHeliocentric(i, helio[i]);
    }
    // If Earth was not wanted, its entry stays invalid and the Sun and every planet are skipped.
    const Heliocentric& earth = helio[kEarth];
    for (int32_t i = 0; i < kBodyCount; ++i) {
        if (!wanted[i]) continue;
        switch (i) {
            case kSun: ComputeSun(earth); break;
            case kMoon: ComputeMoon(t); break;
            case kRahu:
            case kKethu: ComputeNode(i, t); break;
            // Earth has only heliocentric values, already set in the first pass.
            case kEarth: break;
            default: ComputePlanet(i, helio[i], earth); break;
        }
    }
    return true;
}

}  // namespace kv
