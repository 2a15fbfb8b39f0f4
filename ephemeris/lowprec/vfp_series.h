#pragma once

// Evaluation of the Van Flandern & Pulkkinen (1979) series. Julian days are in dynamical
// time; positions are geometric, referred to the mean ecliptic and equinox of date.

#include <array>
#include <limits>

#include "ephemeris/lowprec/vfp_tables.h"

namespace kv::vfp {

inline constexpr double kFirstJd = 2086534.92;
inline constexpr double kLastJd = 2817034.92;
inline constexpr double kPlutoFirstJd = 2305684.92;
inline constexpr double kPlutoLastJd = 2597884.92;

bool InGlobalRange(double jd);
bool InPlutoRange(double jd);

// Heliocentric ecliptic longitude and latitude (radians), radius vector (au) and their
// daily rates, the rates taken as the change over the next day (longitude rate in
// (-pi, pi]).
struct HelioPosition {
    double lon, lat, r;
    double dLon, dLat, dR;
};

// Geocentric ecliptic longitude, latitude (radians) and distance (au).
struct GeoPosition {
    double lon, lat, r;
};

// The 34 fundamental arguments at one instant, recomputed only when the instant
// changes. One per module state: evaluations must not overlap.
class ArgumentCache {
public:
    // Angles in [0, 2 pi) at t days from J2000.0.
    const std::array<double, kSlotCount>& At(double t);

private:
    double t_ = std::numeric_limits<double>::quiet_NaN();  // equal to no instant
    std::array<double, kSlotCount> angles_{};
};

// A series at t: longitude (base slot plus the terms, not reduced), latitude (radians)
// and radius.
struct SeriesValue {
    double lon, lat, r;
};
SeriesValue EvaluateSeries(const VfpSeries& series, ArgumentCache& cache, double t);

HelioPosition VfpHelio(const VfpSeries& series, ArgumentCache& cache, double jd);
HelioPosition VfpEarth(ArgumentCache& cache, double jd);
GeoPosition VfpMoon(ArgumentCache& cache, double jd);

// Mean longitude of the Moon's ascending node (radians, [0, 2 pi)); *retrograde is set
// when the node moves backwards (its longitude polynomial has a negative derivative).
double MeanLunarNode(double jd, bool* retrograde);

}  // namespace kv::vfp
