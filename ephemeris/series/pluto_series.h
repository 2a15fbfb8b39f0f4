#pragma once

namespace kv {

// Validity of the Pluto series: Julian days (TDB) 369859.924 to 3401434.924.
constexpr double kPlutoFirstJd = 369859.924;
constexpr double kPlutoLastJd = 3401434.924;

// Working values of one evaluation: the five perturbation arguments (Jupiter, Saturn, Uranus,
// Neptune, Pluto) and sin(k x_j), cos(k x_j) for k = 1..7.
struct PlutoScratch {
    double arguments[5];
    double sines[5][7];
    double cosines[5][7];
};

// Heliocentric Pluto referred to the mean ecliptic and equinox of J2000.0: longitude (radians,
// not reduced), latitude (radians), distance (AU). jd in dynamical time; no range check. False,
// leaving the outputs untouched, when Kepler's equation does not converge within 100 steps.
bool ComputePlutoPosition(double jd, PlutoScratch& scratch, double& longitude, double& latitude,
                          double& distance);

// Pluto at jd and its daily rates (from a second position ten days later), all in the J2000
// frame. False, leaving the outputs plus infinity, outside the series' range. Within the range a
// position that could not be formed stays plus infinity and the result is still true.
struct PlutoJ2000 {
    double l, dl, b, db, r, dr;
};
bool ComputePlutoWithRates(double jd, PlutoScratch& scratch, PlutoJ2000& out);

}  // namespace kv
