#pragma once

#include <cstdint>
#include <memory>

#include "ephemeris/series/pluto_series.h"
#include "ephemeris/series/vsop87d.h"
#include "util/planet_position.h"

namespace kv {

// The state of the series module: the 13 position records in the common body order and the
// working values of the series. One instance lives while the module is loaded.
class SeriesEngine {
public:
    static constexpr int32_t kBodyCount = 13;

    // The planetary and lunar series the engine evaluates: the vector kernels of this module,
    // or, in the tests, another evaluation of the same theories.
    class Series {
    public:
        virtual ~Series() = default;
        // See EvaluateVsopPlanet (vsop87d.h) and ComputeMoonElp (elp82b.h).
        virtual VsopPosition Planet(VsopPlanet planet, double t) = 0;
        virtual bool Moon(double t, double& longitude, double& latitude, double& distance) = 0;
    };

    // Every record fresh (all values undefined, empty name). The series run on the given
    // kernels (tests choose them; the module takes the best for the processor).
    explicit SeriesEngine(const SeriesKernels& kernels = BestSeriesKernels());
    explicit SeriesEngine(std::unique_ptr<Series> series);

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

    std::unique_ptr<Series> series_;
    PlanetPosition records_[kBodyCount];
    PlanetPosition fresh_[kBodyCount];  // each body's record in its fresh state
    PlutoScratch plutoScratch_;
    // Precession from the equinox of jd to that of jdEquinox, computed once per computation.
    double jd_ = 0.0;
    double jdEquinox_ = 0.0;
    double bigPi_ = 0.0;
    double smallPi_ = 0.0;
    double p_ = 0.0;
};

}  // namespace kv
