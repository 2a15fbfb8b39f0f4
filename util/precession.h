#pragma once

// Mean obliquity and precession after Lieske (1977), the IAU 1976 precession, written
// with time in Julian millennia. Julian days are in dynamical time (TT); angles in radians.

namespace kv {

double MeanObliquity(double jd);
// The obliquity at jd1 from Lieske's two-epoch form starting at jd0.
double MeanObliquityBetween(double jd0, double jd1);

// Ecliptic quantities from the ecliptic of jd0 to that of jd1: longitude of the node
// Pi, inclination pi, general precession in longitude p. Always true.
bool EclipticPrecessionAngles(double jd0, double jd1, double* bigPi, double* smallPi,
                              double* p);
// Equatorial angles theta, zeta, z from the equator of jd0 to that of jd1. Always true.
bool GetChangeEquatorialReferenceCoeff(double jd0, double jd1, double* theta, double* zeta,
                                       double* z);

double PrecessionAngleBigPi(double jd0, double jd1);
double PrecessionAngleSmallPi(double jd0, double jd1);
double PrecessionAngleP(double jd0, double jd1);
double PrecessionAngleTheta(double jd0, double jd1);
double PrecessionAngleZeta(double jd0, double jd1);
double PrecessionAngleZ(double jd0, double jd1);

// Rotates equatorial rectangular position and velocity from the equinox of jd0 to that
// of jd1. The outputs start as plus infinity; an undefined input gives false. When all
// three of theta, zeta and z are given they are used as they are (a caller precessing
// many bodies between the same epochs computes them once).
bool changeEquatorialCoordinateReference(double jd0, double jd1, const double* x,
                                         const double* y, const double* z, const double* vx,
                                         const double* vy, const double* vz, double* xOut,
                                         double* yOut, double* zOut, double* vxOut,
                                         double* vyOut, double* vzOut,
                                         const double* theta = nullptr,
                                         const double* zeta = nullptr,
                                         const double* zAngle = nullptr);

// Ecliptic longitude, latitude and distance from the ecliptic and equinox of jd0 to
// those of jd1 (the distance is unchanged). The inputs are not tested for the undefined
// marker. The angles Pi, pi and p are used when all three are given. Always true.
bool PrecessEclipticCoordinates(double jd0, double jd1, const double* lon, const double* lat,
                                const double* dist, double* lonOut, double* latOut,
                                double* distOut, const double* bigPi = nullptr,
                                const double* smallPi = nullptr, const double* p = nullptr);

}  // namespace kv
