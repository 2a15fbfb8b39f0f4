#pragma once

// Ecliptic, equatorial and horizontal coordinates; heliocentric to geocentric.
// Angles in radians, distances in astronomical units, rates per day. Functions that
// test their inputs give plus infinity in their outputs for an undefined input.

namespace kv {

class AngleValue;

bool EclipticToEquatorial(double lon, double lat, double obliquity, double* ra, double* dec);
bool EquatorialToEcliptic(double ra, double dec, double obliquity, double* lon, double* lat);

// Ecliptic spherical coordinates: longitude and latitude in radians, distance in AU.
struct EclipticPosition {
    double lon = 0.0;
    double lat = 0.0;
    double dist = 0.0;
};

// Spherical coordinates with their daily rates, in the order L, dL, B, dB, R, dR.
struct SphericalMotion {
    double lon = 0.0;
    double lonRate = 0.0;
    double lat = 0.0;
    double latRate = 0.0;
    double dist = 0.0;
    double distRate = 0.0;
};

// Rectangular position and velocity.
struct RectangularState {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double vz = 0.0;
};

// Equatorial rectangular position and velocity to ecliptic spherical coordinates and
// their rates. No guards: callers test for the undefined marker. The longitude rate is
// undefined only on the ecliptic pole, where the longitude itself is arbitrary.
bool Equator2Ecliptic(double obliquity, RectangularState equatorial, SphericalMotion* ecliptic);

// Geocentric ecliptic coordinates of a body from its and the Earth's heliocentric ones: the
// difference of the two full vectors, the Earth's latitude included (about 1" at most, but
// magnified by the distance ratio for a planet near the Earth).
bool HeliocentricToGeocentric(EclipticPosition body, EclipticPosition earth,
                              EclipticPosition* geocentric);

// True when the geocentric longitude decreases, from heliocentric motions. No guards.
bool IsRetrogradeMotion(const SphericalMotion& body, const SphericalMotion& earth);

// Azimuth (from north through east, in hours: south is 12 h) and altitude (degrees) for
// a place's latitude and local sidereal time. False for an undefined input or a body
// whose zenith distance cannot be computed.
bool EquatorialToHorizontal(const AngleValue& latitude, const AngleValue& siderealTime,
                            const AngleValue& ra, const AngleValue& dec, AngleValue* azimuth,
                            AngleValue* altitude);

}  // namespace kv
