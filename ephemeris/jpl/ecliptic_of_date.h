#pragma once

#include "ephemeris/jpl/jpl_file.h"

namespace kv::strelon {

// Ecliptic longitude, latitude (radians), distance and their daily rates.
struct EclipticState {
    double lon, lat, dist;
    double dLon, dLat, dDist;
};

// Carries states from the mean equator and equinox of a file's reference epoch to the mean
// ecliptic and equinox of `jd`. The rates are rates of date: the frame's own motion
// (precession and the change of obliquity) is included, so they are the derivatives of
// the longitude, latitude and distance of date.
class EclipticOfDate {
public:
    EclipticOfDate(double referenceEpoch, double jd);
    EclipticState Apply(const jpl::JplState& equatorial) const;

private:
    using Matrix = double[3][3];
    static void Frame(double referenceEpoch, double jd, Matrix& m);

    Matrix now_;
    Matrix rate_;  // derivative of the frame per day
};

// Spherical coordinates and rates of a rectangular state (no frame change).
EclipticState ToSpherical(const jpl::JplState& s);

// Mean ascending node of the Moon on the ecliptic of `jd` (TT), in [0, 2 pi); `retrograde`
// when the node moves backwards (always, in practice).
double MeanLunarNode(double jd, bool* retrograde);

}  // namespace kv::strelon
