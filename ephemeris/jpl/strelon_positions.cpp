/*
 * Fills the module's position list for one date in two passes over all kBodyCount records. The
 * first pass resets every record. For the Earth and the planets from Mercury to Pluto, it turns
 * the file's Sun-centred state into ecliptic values and rates of date, then refers the position to
 * jdEquinox through a Referral built once per call. The second pass derives geocentric values: the
 * Moon from its Earth-centred state, the Sun from the Earth reversed, Rahu and Kethu from the mean
 * lunar node, and the planets from their heliocentric values and the Earth's. A failed state read
 * returns false at once, leaving the list partly written.
 */
#include "ephemeris/jpl/strelon_positions.h"

#include <cmath>
#include <string>

#include "ephemeris/jpl/ecliptic_of_date.h"
#include "ephemeris/jpl/strelon_state.h"
#include "util/coordinates.h"
#include "util/guarded_math.h"
#include "util/precession.h"

namespace kv::strelon {

namespace {

using jpl::BodyNumber;

// Ecliptic precession from `jd` to `jdEquinox`, its angles computed once per call.
class Referral {
public:
    // The three precession angles depend only on the two dates, so they are computed once here and
    // reused for every body.
    Referral(double jd, double jdEquinox) : jd_(jd), jdEquinox_(jdEquinox) {
        EclipticPrecessionAngles(jd, jdEquinox, &bigPi_, &smallPi_, &p_);
    }
    void operator()(double lon, double lat, double dist, double* lonOut, double* latOut,
                    double* distOut) const {
        const EclipticPrecession angles{bigPi_, smallPi_, p_};
        EclipticPosition out;
        PrecessEclipticCoordinates(jd_, jdEquinox_, {lon, lat, dist}, &out, &angles);
        *lonOut = out.lon;
        *latOut = out.lat;
        *distOut = out.dist;
    }

private:
    double jd_, jdEquinox_;
    double bigPi_ = 0, smallPi_ = 0, p_ = 0;
};

bool IsHelioBody(BodyNumber b) {
    // A numeric range check: every BodyNumber valued from Mercury to Pluto counts, plus the Earth
    // by name.
    return b == BodyNumber::Earth ||
           (int32_t(b) >= int32_t(BodyNumber::Mercury) && int32_t(b) <= int32_t(BodyNumber::Pluto));
}

// Writes the of-date geocentric triple, then only the referred longitude (wrapped by Mod2Pi) and
// latitude; the referred distance is dropped.
void SetGeo(PlanetPosition& record, const Referral& refer, double lon, double lat, double dist) {
    record.SetGeoLongitude(lon, true);
    record.SetGeoLatitude(lat, true);
    record.SetGeoDistance(dist);
    double l = 0, b = 0, r = 0;
    refer(lon, lat, dist, &l, &b, &r);
    record.SetGeoLongitude(Mod2Pi(l), false);
    record.SetGeoLatitude(b, false);
}

}  // namespace

bool ComputePositionList(double jd, double jdEquinox, const ephemeris::BodyFilter* filter) {
    ModuleState& state = State();
    // The list is left untouched when nothing is loaded, when either date is NaN or infinite, or
    // when the file has no finite reference epoch.
    if (!state.positions || !state.file.IsOpen()) return false;
    if (!std::isfinite(jd) || !std::isfinite(jdEquinox)) return false;
    const double epoch = ReferenceEpoch();
    if (!std::isfinite(epoch)) return false;
    std::vector<PlanetPosition>& list = *state.positions;
    // Built once per call from the reference epoch and jd, and applied to every state read below.
    const EclipticOfDate ofDate(epoch, jd);
    const Referral refer(jd, jdEquinox);
    // A null filter wants every body; otherwise a body is wanted when the filter contains its
    // name.
    const auto wanted = [&](int32_t i) { return filter == nullptr || filter->Contains(BodyName(i)); };
    std::string error;

    // Heliocentric pass: the planets and the Earth, of date with rates of date.
    bool haveEarth = false;
    EclipticState earth{};
    for (int32_t i = 0; i < kBodyCount; ++i) {
        PlanetPosition& record = list[std::size_t(i)];
        // Every record is reset before the filter test, so bodies left out come back as fresh
        // named records.
        record = ephemeris::FreshRecord(BodyName(i));
        const BodyNumber body = BodyNumberOfIndex(i);
        if (!IsHelioBody(body) || !wanted(i)) continue;
        jpl::JplState s{};
        // On failure, earlier records are already rewritten while later ones still hold the
        // previous call's values.
        if (!state.file.ComputeState(jd, body, BodyNumber::Sun, true, s, error)) return false;
        const EclipticState e = ofDate.Apply(s);
        record.SetHelioLongitude(e.lon, true);
        record.SetHelioLatitude(e.lat, true);
        record.SetHelioDistance(e.dist);
        record.SetHelioLongitudeRate(e.dLon, true);
        record.SetHelioLatitudeRate(e.dLat, true);
        record.SetHelioDistanceRate(e.dDist);
        double l = 0, b = 0, r = 0;
        refer(e.lon, e.lat, e.dist, &l, &b, &r);
        record.SetHelioLongitude(Mod2Pi(l), false);
        record.SetHelioLatitude(b, false);
        // The referred distance replaces the of-date distance set above; longitude and latitude
        // keep separate of-date and referred slots.
        record.SetHelioDistance(r);
        // The Earth's state is kept for the second pass; if the filter leaves the Earth out,
        // haveEarth stays false and neither the Sun nor the planets get geocentric values.
        if (body == BodyNumber::Earth) {
            earth = e;
            haveEarth = true;
        }
    }

    // Geocentric pass.
    for (int32_t j = 0; j < kBodyCount; ++j) {
        if (!wanted(j)) continue;
        PlanetPosition& record = list[std::size_t(j)];
        const BodyNumber body = BodyNumberOfIndex(j);
        switch (body) {
            case BodyNumber::Earth: break;
            case BodyNumber::Moon: {
                jpl::JplState s{};
                if (!state.file.ComputeState(jd, BodyNumber::Moon, BodyNumber::Earth, true, s, error))
                    return false;
                const EclipticState e = ofDate.Apply(s);
                SetGeo(record, refer, e.lon, e.lat, e.dist);
                break;
            }
            case BodyNumber::Sun:
                // The geocentric Sun is the Earth's heliocentric direction reversed: for example,
                // the Earth at 100° puts the Sun at 280°, with latitude negated and the same
                // distance.
                if (haveEarth) SetGeo(record, refer, Mod2Pi(earth.lon + kPi), -earth.lat, earth.dist);
                break;
            case BodyNumber::Rahu:
            case BodyNumber::Kethu: {
                bool retrograde = false;
                // The node is set as a direction on the ecliptic, with latitude 0 and distance 1;
                // Kethu is the node plus π and takes the same retrograde flag.
                double node = MeanLunarNode(jd, &retrograde);
                if (body == BodyNumber::Kethu) node = Mod2Pi(node + kPi);
                SetGeo(record, refer, node, 0.0, 1.0);
                record.SetRetrograde(retrograde ? 1 : 0);
                break;
            }
            default: {
                // Bodies that are neither handled above nor heliocentric get no geocentric values.
                if (!IsHelioBody(body) || !haveEarth) break;
                const double l = record.GetHelioLongitude(true).GetRadians();
                const double b = record.GetHelioLatitude(true).GetRadians();
                const double r = record.GetHelioDistance().GetValue();
                const double dl = record.GetHelioLongitudeRate(true).GetRadians();
                const double db = record.GetHelioLatitudeRate(true).GetRadians();
                const double dr = record.GetHelioDistanceRate().GetValue();
                // Skips records whose heliocentric fields are not all finite, so no geocentric
                // value is derived from undefined input.
                if (!std::isfinite(l) || !std::isfinite(b) || !std::isfinite(r) ||
                    !std::isfinite(dl) || !std::isfinite(db) || !std::isfinite(dr))
                    break;
                // The retrograde flag comes from both heliocentric states and their rates of date,
                // not from the geocentric result.
                const bool retrograde = IsRetrogradeMotion(
                    {l, dl, b, db, r, dr},
                    {earth.lon, earth.dLon, earth.lat, earth.dLat, earth.dist, earth.dDist});
                EclipticPosition geo;
                // If the conversion fails, the record keeps only its heliocentric values and no
                // retrograde flag is set.
                if (!HeliocentricToGeocentric({l, b, r}, {earth.lon, earth.lat, earth.dist}, &geo))
                    break;
                SetGeo(record, refer, geo.lon, geo.lat, geo.dist);
                record.SetRetrograde(retrograde ? 1 : 0);
                break;
            }
        }
    }
    return true;
}

}  // namespace kv::strelon
