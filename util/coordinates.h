#pragma once

// Ecliptic, equatorial and horizontal coordinates; heliocentric to geocentric.
// Angles in radians, distances in astronomical units, rates per day. Functions that
// test their inputs give plus infinity in their outputs for an undefined input.

namespace kv {

class AngleValue;

bool EclipticToEquatorial(double lon, double lat, double obliquity, double* ra, double* dec);
bool EquatorialToEcliptic(double ra, double dec, double obliquity, double* lon, double* lat);

// Equatorial rectangular position and velocity to ecliptic spherical coordinates and
// their rates. No guards: callers test for the undefined marker. The longitude rate is
// undefined only on the ecliptic pole, where the longitude itself is arbitrary.
bool Equator2Ecliptic(const double* obliquity, const double* x, const double* y,
                      const double* z, const double* vx, const double* vy, const double* vz,
                      double* lon, double* lat, double* dist, double* lonRate,
                      double* latRate, double* distRate);

// Geocentric ecliptic coordinates of a body from its and the Earth's heliocentric ones: the
// difference of the two full vectors, the Earth's latitude included (about 1" at most, but
// magnified by the distance ratio for a planet near the Earth).
bool HeliocentricToGeocentric(const double* l, const double* b, const double* r,
                              const double* earthL, const double* earthB,
                              const double* earthR, double* lon, double* lat, double* dist);

// True when the geocentric longitude decreases. No guards.
bool IsRetrogradeMotion(const double* l, const double* dl, const double* b, const double* db,
                        const double* r, const double* dr, const double* earthL,
                        const double* earthDl, const double* earthB, const double* earthDb,
                        const double* earthR, const double* earthDr);

// Azimuth (from north through east, in hours: south is 12 h) and altitude (degrees) for
// a place's latitude and local sidereal time. False for an undefined input or a body
// whose zenith distance cannot be computed.
bool EquatorialToHorizontal(const AngleValue& latitude, const AngleValue& siderealTime,
                            const AngleValue& ra, const AngleValue& dec, AngleValue* azimuth,
                            AngleValue* altitude);

}  // namespace kv
