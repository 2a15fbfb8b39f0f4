#pragma once

// The arcs of primary directions. Point A is the place reached, point B the point carried to it
// by the daily rotation; all inputs are in radians: ecliptic longitudes and latitudes of date,
// the right ascension of the midheaven (local sidereal time), the geographic latitude (north
// positive) and the obliquity of the ecliptic. Arcs come out in degrees of right ascension.

namespace kv {

// A point of the ecliptic: longitude and latitude of date.
struct EclipticPoint {
    double lon = 0.0;
    double lat = 0.0;
};

// Where the sky turns: the right ascension of the midheaven, the geographic latitude phi and
// the obliquity.
struct DirectionSphere {
    double ramc = 0.0;
    double phi = 0.0;
    double obliquity = 0.0;
};

// Placidus method (semi-arc proportions). With key > 0 (radians of the Sun's daily motion in
// right ascension) the arc is divided by the key in degrees, giving years. *arc is -1 on
// failure: an undefined point, A on the horizon's poles, or a point that never rises or never
// sets at latitude phi. Identical points give 0.
[[nodiscard]] bool PrimaryDirectionArc(double* arc, EclipticPoint a, EclipticPoint b,
                                       const DirectionSphere& sphere, double key);

// Campanus method (the pole of A's position). One degree of arc is one year: no key. Where an
// inverse function leaves its domain (at latitude 0, for example) the result is still true but
// the arc is not finite, which no range of ages holds.
[[nodiscard]] bool PrimaryDirectionArcCampanus(double* arc, EclipticPoint a, EclipticPoint b,
                                               const DirectionSphere& sphere);

// The point of the ecliptic at angular distance `aspect` from a body at (lon, lat), counted
// forward in longitude for a positive aspect. Without withLatitude the latitude is ignored and
// the point is lon + aspect. With it, an aspect of 0 gives the body's own place. False for a
// null output or a latitude outside (-pi/2, pi/2).
[[nodiscard]] bool ComputeAspectPoint(bool withLatitude, double* outLon, double lon, double lat,
                                      double aspect, double* outLat);

}  // namespace kv
