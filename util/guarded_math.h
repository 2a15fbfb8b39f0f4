#pragma once

// Arithmetic that lets the undefined marker (plus infinity) flow through computations.
// Every function returns plus infinity when an argument is plus infinity. Not-a-number
// never comes out: a NaN argument counts as undefined, and minus infinity gives plus
// infinity wherever the plain operation would give NaN.

#include <cstdint>
#include <limits>

namespace kv {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kDegToRad = 0.017453292519943295;
inline constexpr double kRadToDeg = 57.29577951308232;

// An integer that cannot be computed.
inline constexpr int32_t kIntegerError = static_cast<int32_t>(0x80000002u);

inline constexpr double kUndefined = std::numeric_limits<double>::infinity();
inline constexpr double kMissing = -std::numeric_limits<double>::infinity();

double ArcsecondsToRadians(double x);
double DegreesToRadians(double x);
double RadiansToDegrees(double x);
// Fractional part of a count of turns as an angle in [0, 2 pi).
double TurnFractionToRadians(double x);

double SafeAcos(double x);  // outside [-1, 1]: plus infinity
double SafeAsin(double x);  // outside [-1, 1]: plus infinity
double SafeAtan2(double y, double x);  // in (-pi, pi]
double SafeAtan(double x);
double SafeSin(double x);
double SafeCos(double x);
double SafeTan(double x);
// Plus infinity gives plus infinity in both outputs, minus infinity minus infinity.
void SafeSinCos(double x, double* sinOut, double* cosOut);
double SafeSqrt(double x);  // negative: plus infinity
double SafePow(double base, double power);
// *result = base^n; stays plus infinity for a zero base with n <= 0.
void IntegerPower(const double* base, int n, double* result);
double SafeFabs(double x);
double SafeFloor(double x);
double SafeTrunc(double x);
// Nearest integer; an exact half goes down (2.5 -> 2, -2.5 -> -3).
double SafeRound(double x);
double SafeFmod(double x, double y);

// kIntegerError unless the floor fits strictly inside the int32 range.
int32_t FloorToInt(float x);
int32_t FloorToIntChecked(double x);
// floor(|x|) divided by 10 until below 2147483646, with the sign of x.
int32_t ScaledIntegerPart(double x);
uint8_t Mod12(int n);

double Mod2Pi(double x);  // [0, 2 pi)
double Mod360(double x);  // [0, 360)

// Splits degrees (or hours) into whole units, minutes and seconds, the seconds rounded
// to `decimals` places (an exact half going down, carrying into minutes and units).
// decimals < 0 leaves the seconds unrounded. Only meaningful while the whole seconds
// fit an int32 (|x| below about 596523); beyond that, and for undefined input, *whole
// is kIntegerError and the result false.
bool SplitDegrees(double x, bool* negative, int* whole, int* minutes, double* seconds,
                  int decimals);
// The same split computed in doubles, without the zero shortcut. Non-finite input
// gives kIntegerError and false.
bool SplitDegreesScaled(double x, bool* negative, int* whole, int* minutes,
                        double* seconds, int decimals);

}  // namespace kv
