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

// Pluto at jd and ten days later, for the daily rates; each position referred to J2000 with
// its longitude in [0, 2pi), or not valid when Kepler's equation failed. False, with neither
// position valid, when jd lies outside the series' range.
struct PlutoEcliptic {
    double l, b, r;
    bool valid;
};
bool ComputePlutoPair(double jd, PlutoScratch& scratch, PlutoEcliptic& first, PlutoEcliptic& second);

}  // namespace kv
