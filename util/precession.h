#pragma once

// Mean obliquity and precession after Lieske (1977), the IAU 1976 precession, written
// with time in Julian millennia. Julian days are in dynamical time (TT); angles in radians.

#include "util/coordinates.h"

namespace kv {

// The equatorial precession angles theta, zeta, z between two epochs.
struct EquatorialPrecession {
    double theta = 0.0;
    double zeta = 0.0;
    double z = 0.0;
};

// The ecliptic precession angles Pi, pi and p between two epochs.
struct EclipticPrecession {
    double bigPi = 0.0;
    double smallPi = 0.0;
    double p = 0.0;
};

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
// of jd1. The output starts as plus infinity; an undefined input gives false. Given angles
// are used as they are (a caller precessing many bodies between the same epochs computes
// them once).
bool changeEquatorialCoordinateReference(double jd0, double jd1, RectangularState in,
                                         RectangularState* out,
                                         const EquatorialPrecession* angles = nullptr);

// Ecliptic longitude, latitude and distance from the ecliptic and equinox of jd0 to
// those of jd1 (the distance is unchanged). The input is not tested for the undefined
// marker. Given angles are used as they are. Always true.
bool PrecessEclipticCoordinates(double jd0, double jd1, EclipticPosition in, EclipticPosition* out,
                                const EclipticPrecession* angles = nullptr);

}  // namespace kv
