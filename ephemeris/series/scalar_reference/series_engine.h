#pragma once

// The scalar series module, term by term, that the vector kernels replaced: kept, with its
// one-record-per-term tables, as the tests' reference for every result of the module.

#include <cstdint>

#include "ephemeris/series/pluto_series.h"
#include "ephemeris/series/scalar_reference/vsop87d.h"
#include "util/planet_position.h"

namespace kv::scalar_reference {

// The state of the series module: the 13 position records in the common body order and the
// working values of the series. One instance lives while the module is loaded.
class SeriesEngine {
public:
    static constexpr int32_t kBodyCount = 13;

    // Every record fresh (all values undefined, empty name).
    SeriesEngine();

    // Computes the bodies marked in `wanted` (indexed in the common body order) at `jd` and
    // refers them to the ecliptic and equinox of `jdEquinox`; Julian days in dynamical time.
    // Every record is first made fresh with its body's name; a body that is not wanted, or
    // that its theory cannot compute at jd, keeps undefined values. The caller adds EARTH to
    // `wanted` when the Sun or a planet needs it. False only for a non-finite Julian day.
    // Allocates nothing.
    bool Compute(const bool (&wanted)[kBodyCount], double jd, double jdEquinox);

    const PlanetPosition& Record(int32_t index) const { return records_[index]; }

private:
    struct Heliocentric {
        double l, dl, b, db, r, dr;
        bool valid;
    };

    bool HeliocentricOfDate(int32_t body, double jd, Heliocentric& out);
    void SetHeliocentric(int32_t body, const Heliocentric& h);
    void SetGeocentric(int32_t body, double lon, double lat, double dist);
    void ComputeSun(const Heliocentric& earth);
    void ComputeMoon(double t);
    void ComputeNode(int32_t body, double t);
    void ComputePlanet(int32_t body, const Heliocentric& h, const Heliocentric& earth);
    void ReferToEquinox(double lon, double lat, double* lonOut, double* latOut) const;

    PlanetPosition records_[kBodyCount];
    VsopArgumentCache vsopCache_;
    PlutoScratch plutoScratch_;
    // Precession from the equinox of jd to that of jdEquinox, computed once per computation.
    double jd_ = 0.0;
    double jdEquinox_ = 0.0;
    double bigPi_ = 0.0;
    double smallPi_ = 0.0;
    double p_ = 0.0;
};

}  // namespace kv::scalar_reference
