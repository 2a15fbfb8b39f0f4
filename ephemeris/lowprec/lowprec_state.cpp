/*
 * Computes the low-precision module's position records into its one process-wide state. ComputeAll
 * and ComputeFiltered each build a list of body indices with fresh named records, then
 * ComputeRecords runs two passes over it: heliocentric values for the planets and the Earth
 * through HelioPositionOf, then geocentric values for every other body, taken from the Earth's
 * heliocentric position, the Moon series or the mean lunar node. Every angle is stored twice, of
 * date and referred to jdEquinox, through one Precession built per computation. All series
 * evaluation shares State().arguments, so calls must not overlap.
 */
#include "ephemeris/lowprec/lowprec_state.h"

#include <cmath>

#include "ephemeris/interface.h"
#include "ephemeris/module_common.h"
#include "util/coordinates.h"
#include "util/precession.h"

namespace kv::dunvale {

namespace {

using ephemeris::kEarth;
using ephemeris::kKethu;
using ephemeris::kMercury;
using ephemeris::kMoon;
using ephemeris::kPluto;
using ephemeris::kRahu;
using ephemeris::kSun;

// Indexed by body - kMercury in HelioPositionOf, so the order must follow the body numbers from
// kMercury to kPluto: the eight entries cover exactly the range IsPlanet accepts.
const vfp::VfpSeries* const kPlanetSeries[] = {
    &vfp::kMercurySeries, &vfp::kVenusSeries,  &vfp::kMarsSeries,    &vfp::kJupiterSeries,
    &vfp::kSaturnSeries,  &vfp::kUranusSeries, &vfp::kNeptuneSeries, &vfp::kPlutoSeries,
};

// The planets are the contiguous body numbers kMercury..kPluto; the Earth, the Sun, the Moon and
// the nodes fall outside it.
bool IsPlanet(int32_t body) { return body >= kMercury && body <= kPluto; }

// Holds the precession angles between the instant and the target equinox, computed once per
// computation and reused by Apply for every body.
struct Precession {
    double jd, jdEquinox;
    double bigPi, smallPi, p;

    Precession(double from, double to) : jd(from), jdEquinox(to) {
        EclipticPrecessionAngles(from, to, &bigPi, &smallPi, &p);
    }
    // Distance goes in but only longitude and latitude come back: the record keeps one distance
    // for both frames.
    void Apply(double lon, double lat, double dist, double* lonOut, double* latOut) const {
        const EclipticPrecession angles{bigPi, smallPi, p};
        EclipticPosition out;
        PrecessEclipticCoordinates(jd, jdEquinox, {lon, lat, dist}, &out, &angles);
        *lonOut = out.lon;
        *latOut = out.lat;
    }
};

// Heliocentric values of date, rates and referred values; false (record untouched) when
// the series cannot give the body at jd.
bool FillHelio(int32_t body, const Precession& prec, PlanetPosition& record,
               vfp::HelioPosition* helio) {
    // Returning before any write leaves the record as FreshRecord made it, so a body outside the
    // series' range stays undefined.
    if (!HelioPositionOf(body, prec.jd, helio)) return false;
    // The true flag marks values of date; the false calls below store the values referred to
    // jdEquinox.
    record.SetHelioLongitude(helio->lon, true);
    record.SetHelioLatitude(helio->lat, true);
    record.SetHelioDistance(helio->r);
    // Rates are kept of date only; they are not precessed.
    record.SetHelioLongitudeRate(helio->dLon, true);
    record.SetHelioLatitudeRate(helio->dLat, true);
    record.SetHelioDistanceRate(helio->dR);
    double lon, lat;
    prec.Apply(helio->lon, helio->lat, helio->r, &lon, &lat);
    record.SetHelioLongitude(lon, false);
    record.SetHelioLatitude(lat, false);
    return true;
}

void SetGeo(PlanetPosition& record, const Precession& prec, double lon, double lat,
            double dist) {
    record.SetGeoLongitude(lon, true);
    record.SetGeoLatitude(lat, true);
    record.SetGeoDistance(dist);
    double lonRef, latRef;
    prec.Apply(lon, lat, dist, &lonRef, &latRef);
    record.SetGeoLongitude(lonRef, false);
    record.SetGeoLatitude(latRef, false);
}

// The Earth's heliocentric values of date, when computed.
using EarthValues = std::optional<vfp::HelioPosition>;

// Geocentric values of every body but the Earth.
void FillGeo(int32_t body, const Precession& prec, const EarthValues& earth,
             const std::optional<vfp::HelioPosition>& helio, PlanetPosition& record) {
    // Needed only for the Moon, whose series reads the shared argument cache.
    LowPrecisionState& state = State();
    // An undefined instant (plus infinity from an undefined Delta T) computes nothing.
    if (!std::isfinite(prec.jd)) return;
    // The Sun is the Earth seen backwards: longitude plus pi, latitude negated, same distance,
    // e.g. an Earth at 100 degrees gives a Sun at 280 degrees.
    if (body == kSun) {
        // Without the Earth (a date outside the series) the Sun stays undefined too.
        if (earth) SetGeo(record, prec, Mod2Pi(earth->lon + kPi), -earth->lat, earth->r);
    } else if (body == kMoon) {
        const vfp::GeoPosition moon = vfp::VfpMoon(state.arguments, prec.jd);
        SetGeo(record, prec, moon.lon, moon.lat, moon.r);
    } else if (body == kRahu || body == kKethu) {
        bool retrograde = false;
        double node = vfp::MeanLunarNode(prec.jd, &retrograde);
        if (body == kKethu) node = Mod2Pi(node + kPi);
        SetGeo(record, prec, node, 0.0, 1.0);
        record.SetRetrograde(retrograde ? 1 : 0);
    } else if (IsPlanet(body) && helio && earth) {
        const vfp::HelioPosition& h = *helio;
        const vfp::HelioPosition& e = *earth;
        EclipticPosition geo;
        // A failed conversion leaves the geocentric values and the retrograde flag untouched.
        if (!HeliocentricToGeocentric({h.lon, h.lat, h.r}, {e.lon, e.lat, e.r}, &geo)) return;
        // The flag is derived from both bodies' positions and daily rates, not from a difference
        // of two geocentric longitudes.
        record.SetRetrograde(IsRetrogradeMotion({h.lon, h.dLon, h.lat, h.dLat, h.r, h.dR},
                                                {e.lon, e.dLon, e.lat, e.dLat, e.r, e.dR})
                                 ? 1
                                 : 0);
        SetGeo(record, prec, geo.lon, geo.lat, geo.dist);
    }
}

// Both passes over a list of bodies: heliocentric values first (the Earth among them),
// then geocentric ones from the Earth's.
void ComputeRecords(const std::vector<int32_t>& bodies, const Precession& prec,
                    std::vector<PlanetPosition>& records) {
    // One slot per entry of bodies, left empty where no heliocentric value was computed, so
    // FillGeo can tell which planets have one.
    std::vector<std::optional<vfp::HelioPosition>> helio(bodies.size());
    EarthValues earth;
    for (size_t i = 0; i < bodies.size(); ++i) {
        // Only the planets and the Earth have heliocentric series; other bodies wait for the
        // second pass.
        if (!IsPlanet(bodies[i]) && bodies[i] != kEarth) continue;
        vfp::HelioPosition h;
        if (FillHelio(bodies[i], prec, records[i], &h)) {
            helio[i] = h;
            // The Earth may appear anywhere in a filtered list, after MARS for instance; gathering
            // it in a first pass makes it known before any planet's geocentric values are formed.
            if (bodies[i] == kEarth) earth = h;
        }
    }
    // The Earth gets no geocentric values; its record holds only heliocentric ones.
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i] != kEarth) FillGeo(bodies[i], prec, earth, helio[i], records[i]);
}

}  // namespace

// Function-local static: created on first use and kept for the life of the process; full and
// filtered are empty until filled by their callers.
LowPrecisionState& State() {
    static LowPrecisionState state;
    return state;
}

// The global range is checked before the body, so even the Earth fails outside it.
bool HelioPositionOf(int32_t body, double jd, vfp::HelioPosition* out) {
    if (!vfp::InGlobalRange(jd)) return false;
    if (body == kEarth) {
        *out = vfp::VfpEarth(State().arguments, jd);
        return true;
    }
    if (!IsPlanet(body)) return false;
    // Pluto needs both ranges: kBeforePluto, 2300000.5, is inside the global range but below
    // kPlutoFirstJd, 2305684.92.
    if (body == kPluto && !vfp::InPlutoRange(jd)) return false;
    *out = vfp::VfpHelio(*kPlanetSeries[body - kMercury], State().arguments, jd);
    return true;
}

bool ComputeAll(double jd, double jdEquinox) {
    LowPrecisionState& state = State();
    // The full list exists only while loaded; without it nothing is computed and false is
    // returned.
    if (!state.full) return false;
    const Precession prec(jd, jdEquinox);
    std::vector<int32_t> bodies;
    std::vector<PlanetPosition> records;
    // Every common body gets a fresh named record each time, so no value from an earlier
    // computation survives into this one.
    for (int32_t i = 0; i < ephemeris::kCommonBodyCount; ++i) {
        bodies.push_back(i);
        records.push_back(ephemeris::FreshRecord(ephemeris::CommonBodyName(i)));
    }
    ComputeRecords(bodies, prec, records);
    *state.full = std::move(records);
    return true;
}

bool ComputeFiltered(double jd, double jdEquinox, const char16_t* filter) {
    LowPrecisionState& state = State();
    // Makes the filtered list exist, emptied, before anything else, whatever the loaded state.
    state.filtered.emplace();
    const Precession prec(jd, jdEquinox);
    std::vector<int32_t> bodies;
    std::vector<PlanetPosition> records;
    const ephemeris::BodyFilter names(filter);
    for (const std::u16string& name : names.Names()) {
        const int32_t index = ephemeris::CommonBodyIndex(name);
        // Names the module does not know are skipped, so the list holds one record per known name.
        if (index == kBodyNotFound) continue;
        bodies.push_back(index);
        // The record takes the name as written in the filter.
        records.push_back(ephemeris::FreshRecord(name.c_str()));
    }
    ComputeRecords(bodies, prec, records);
    *state.filtered = std::move(records);
    return true;
}

}  // namespace kv::dunvale
