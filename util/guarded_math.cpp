/*
 * Implements guarded versions of angle conversions, trigonometry, powers, rounding, integer
 * conversions and modular reduction over doubles. Most functions first send plus infinity and NaN
 * arguments to kUndefined through IsUndefinedArg. They then call <cmath> and pass any result that
 * could still be NaN through Guard. Sin, cos and tan subtract whole turns with ReduceTurns before
 * evaluating, while Mod2Pi and Mod360 use the fmod-based ReduceModulo. Integer conversions report
 * failure as kIntegerError, and the two degree splitters share SplitFailed to write one failure
 * state to whichever output pointers are non-null.
 */
#include "util/guarded_math.h"

#include <cmath>

namespace kv {

namespace {

// NaN arguments are treated as the undefined marker.
bool IsUndefinedArg(double x) { return x == kUndefined || std::isnan(x); }

// The last defence: whatever produced NaN, the caller sees "undefined".
double Guard(double r) { return std::isnan(r) ? kUndefined : r; }

// x - 2 pi floor(x / 2 pi); NaN for minus infinity, which Guard turns into undefined.
double ReduceTurns(double x) { return x - kTwoPi * std::floor(x / kTwoPi); }

}  // namespace

double ArcsecondsToRadians(double x) {
    if (IsUndefinedArg(x)) return kUndefined;
    return x / 3600.0 * kDegToRad;
}

double DegreesToRadians(double x) {
    if (IsUndefinedArg(x)) return kUndefined;
    return x * kDegToRad;
}

double RadiansToDegrees(double x) {
    if (IsUndefinedArg(x)) return kUndefined;
    return x * kRadToDeg;
}

double TurnFractionToRadians(double x) {
    if (IsUndefinedArg(x)) return kUndefined;
    // Keeps only the fractional turn: -0.25 - floor(-0.25) = 0.75, giving 0.75 * 2 pi. For minus
    // infinity the subtraction is NaN, which Guard maps to undefined.
    return Guard((x - std::floor(x)) * kTwoPi);
}

double SafeAcos(double x) {
    if (IsUndefinedArg(x)) return kUndefined;
    // The endpoints and zero return constants instead of going through atan2, so callers comparing
    // with kPi or kPi / 2 get exact equality.
    if (x == 1.0) return 0.0;
    if (x == -1.0) return kPi;
    if (x == 0.0) return kPi / 2.0;
    // This range check comes after the exact cases; minus infinity also lands here and becomes
    // undefined.
    if (x < -1.0 || x > 1.0) return kUndefined;
    // The first atan2 argument is never negative, so the result stays in [0, pi].
    return SafeAtan2(SafeSqrt(1.0 - x * x), x);
}

double SafeAsin(double x) {
    if (IsUndefinedArg(x)) return kUndefined;
    if (x == 1.0) return kPi / 2.0;
    if (x == -1.0) return -kPi / 2.0;
    if (x == 0.0) return 0.0;
    if (x < -1.0 || x > 1.0) return kUndefined;
    // The second atan2 argument is never negative, so the result stays in [-pi/2, pi/2].
    return SafeAtan2(x, SafeSqrt(1.0 - x * x));
}

double SafeAtan2(double y, double x) {
    if (IsUndefinedArg(y) || IsUndefinedArg(x)) return kUndefined;
    return Guard(std::atan2(y, x));
}

double SafeAtan(double x) {
    if (IsUndefinedArg(x)) return kUndefined;
    // atan2 with x = 1 needs no Guard: minus infinity gives -pi/2, not NaN.
    return std::atan2(x, 1.0);
}

double SafeSin(double x) {
    if (IsUndefinedArg(x)) return kUndefined;
    // Reducing by whole turns first keeps the argument small; minus infinity becomes NaN in
    // ReduceTurns and Guard turns it into undefined.
    return Guard(std::sin(ReduceTurns(x)));
}

double SafeCos(double x) {
    if (IsUndefinedArg(x)) return kUndefined;
    return Guard(std::cos(ReduceTurns(x)));
}

double SafeTan(double x) {
    if (IsUndefinedArg(x)) return kUndefined;
    return Guard(std::tan(ReduceTurns(x)));
}

void SafeSinCos(double x, double* sinOut, double* cosOut) {
    double s = kUndefined;
    double c = kUndefined;
    // Minus infinity, the missing marker, goes to both outputs unchanged, whereas SafeSin and
    // SafeCos would return undefined for it.
    if (x == kMissing) {
        s = c = kMissing;
    } else if (!IsUndefinedArg(x)) {
        const double r = ReduceTurns(x);
        s = SafeSin(r);
        c = SafeCos(r);
    }
    // Null output pointers are skipped, so a caller may ask for only one of the two values.
    if (sinOut) *sinOut = s;
    if (cosOut) *cosOut = c;
}

double SafeSqrt(double x) {
    // Negative numbers, including minus infinity, give undefined instead of NaN.
    if (IsUndefinedArg(x) || x < 0.0) return kUndefined;
    return std::sqrt(x);
}

double SafePow(double base, double power) {
    if (IsUndefinedArg(base) || IsUndefinedArg(power)) return kUndefined;
    return Guard(std::pow(base, power));
}

void IntegerPower(const double* base, int n, double* result) {
    // Without an output pointer there is nothing to report; otherwise *result starts as undefined
    // and only a successful path overwrites it.
    if (!result) return;
    *result = kUndefined;
    if (!base || IsUndefinedArg(*base)) return;
    const double b = *base;
    // Zero to a zero or negative power stays undefined, e.g. base 0 with n = 0 or n = -1.
    if (b == 0.0 && n <= 0) return;
    if (n == 0) {
        *result = 1.0;
        return;
    }
    // int64 so that -INT_MIN does not overflow.
    int64_t count = n < 0 ? -static_cast<int64_t>(n) : n;
    double r = 1.0;
    // Repeated multiplication: for base 2 and n = -2, r becomes 4 and the result is 1 / 4 = 0.25.
    // An overflowing r becomes infinity, whose reciprocal is zero.
    for (int64_t i = 0; i < count; ++i) r *= b;
    *result = Guard(n < 0 ? 1.0 / r : r);
}

double SafeFabs(double x) {
    if (IsUndefinedArg(x)) return kUndefined;
    return std::fabs(x);
}

double SafeFloor(double x) {
    if (IsUndefinedArg(x)) return kUndefined;
    return std::floor(x);
}

double SafeTrunc(double x) {
    if (IsUndefinedArg(x)) return kUndefined;
    // Truncates toward zero through floor of the magnitude: -2.7 gives -floor(2.7) = -2. Minus
    // infinity yields -floor(inf), so the missing marker passes through.
    return x >= 0.0 ? std::floor(x) : -std::floor(-x);
}

double SafeRound(double x) {
    if (IsUndefinedArg(x)) return kUndefined;
    // Minus infinity is returned unchanged here, because x - floor(x) would be NaN for it.
    if (std::isinf(x)) return x;
    // Only a fraction strictly above one half rounds up: 2.5 has f = 2 and gives 2; -2.5 has f =
    // -3, fraction 0.5, and gives -3.
    const double f = std::floor(x);
    // x - f is exact for every double, so the half test is exact too.
    return (x - f > 0.5) ? f + 1.0 : f;
}

double SafeFmod(double x, double y) {
    if (IsUndefinedArg(x) || IsUndefinedArg(y)) return kUndefined;
    // fmod with a zero divisor or an infinite dividend is NaN, which Guard maps to undefined.
    return Guard(std::fmod(x, y));
}

int32_t FloorToInt(float x) {
    const double f = std::floor(static_cast<double>(x));
    // The negated range test also rejects NaN, whose comparisons are all false; both int32 ends
    // are excluded.
    if (!(f > -2147483648.0 && f < 2147483648.0)) return kIntegerError;
    return static_cast<int32_t>(f);
}

int32_t FloorToIntChecked(double x) {
    const double f = std::floor(x);
    // The upper bound also excludes 2147483647, so 2147483647.0 gives kIntegerError.
    if (!(f > -2147483648.0 && f < 2147483647.0)) return kIntegerError;
    return static_cast<int32_t>(f);
}

int32_t ScaledIntegerPart(double x) {
    if (!std::isfinite(x)) return kIntegerError;
    // The magnitude is shrunk by tens until it fits: 1e12 becomes 1e9 after three divisions, so
    // -1e12 gives -1000000000. Infinite and NaN inputs are rejected above, so the loop ends.
    double f = std::floor(std::fabs(x));
    while (f >= 2147483646.0) f /= 10.0;
    const int32_t i = static_cast<int32_t>(f);
    return x < 0.0 ? -i : i;
}

uint8_t Mod12(int n) {
    // Widening to int64 lets -v hold 2147483648 for INT32_MIN: 2147483648 % 12 = 8, and 12 - 8 =
    // 4.
    const int64_t v = n;
    if (v >= 0) return static_cast<uint8_t>(v % 12);
    // The outer % 12 brings a zero remainder back from 12 to 0, as for -12.
    return static_cast<uint8_t>((12 - (-v % 12)) % 12);
}

namespace {

// x modulo period in [0, period) for every finite x: fmod is exact whatever the size of x,
// where x - period * floor(x / period) leaves the range above about 1e17.
double ReduceModulo(double x, double period) {
    double r = std::fmod(x, period);
    // fmod keeps the sign of x, so a negative remainder moves up one period: Mod360(-10) gives -10
    // + 360 = 350.
    if (r < 0.0) r += period;
    // A tiny negative remainder rounds up to exactly the period; keep the half-open range.
    return r >= period ? 0.0 : r;
}

}  // namespace

double Mod2Pi(double x) {
    // Both infinities and NaN give undefined before reduction, since fmod of an infinity is NaN.
    if (!std::isfinite(x)) return kUndefined;
    return ReduceModulo(x, kTwoPi);
}

double Mod360(double x) {
    if (!std::isfinite(x)) return kUndefined;
    return ReduceModulo(x, 360.0);
}

namespace {

// Failure state: sign cleared, whole set to kIntegerError, minutes 0, seconds undefined; null
// pointers are skipped.
void SplitFailed(bool* negative, int* whole, int* minutes, double* seconds) {
    if (negative) *negative = false;
    if (whole) *whole = kIntegerError;
    if (minutes) *minutes = 0;
    if (seconds) *seconds = kUndefined;
}

}  // namespace

bool SplitDegrees(double x, bool* negative, int* whole, int* minutes, double* seconds,
                  int decimals) {
    if (!std::isfinite(x)) {
        SplitFailed(negative, whole, minutes, seconds);
        return false;
    }
    // Zero, minus zero included, returns all-zero parts with a false sign and no rounding.
    if (x == 0.0) {
        if (negative) *negative = false;
        if (whole) *whole = 0;
        if (minutes) *minutes = 0;
        if (seconds) *seconds = 0.0;
        return true;
    }
    const bool neg = x < 0.0;
    // Works in seconds of the unit. 23.999999 at two decimals is 86399.9964 s; times 100 it rounds
    // to 8640000, so s = 86400 and the carry reaches 24 units and 0 minutes.
    double s = std::fabs(x) * 3600.0;
    if (decimals >= 0) {
        double p = 1.0;
        for (int i = 0; i < decimals; ++i) p *= 10.0;
        s = SafeRound(s * p) / p;
    }
    const double f = std::floor(s);
    // Rejects seconds beyond int32, e.g. 1e7 degrees is 3.6e10 seconds; the negated test also
    // catches NaN.
    if (!(f > -2147483648.0 && f < 2147483647.0)) {
        SplitFailed(negative, whole, minutes, seconds);
        return false;
    }
    const int w = static_cast<int>(f);
    if (negative) *negative = neg;
    if (whole) *whole = w / 3600;
    if (minutes) *minutes = (w % 3600) / 60;
    // Seconds are the fraction cut off by truncating s plus the whole seconds within the minute:
    // 12.5 gives s = 45000, whole 12, minutes 1800 / 60 = 30, seconds 0.
    if (seconds) *seconds = (s - w) + ((w % 3600) % 60);
    return true;
}

bool SplitDegreesScaled(double x, bool* negative, int* whole, int* minutes,
                        double* seconds, int decimals) {
    if (!std::isfinite(x)) {
        SplitFailed(negative, whole, minutes, seconds);
        return false;
    }
    double s = std::fabs(x) * 3600.0;
    // Positive decimals scale by ten step by step, round half down and scale back; negative
    // decimals leave s unrounded.
    if (decimals == 0) {
        s = SafeRound(s);
    } else if (decimals > 0) {
        for (int i = 0; i < decimals; ++i) s *= 10.0;
        s = SafeRound(s);
        for (int i = 0; i < decimals; ++i) s /= 10.0;
    }
    // Only the unit count is range-checked, and only from above, since s is never negative.
    const double w = std::floor(s / 3600.0);
    if (!(w < 2147483647.0)) {
        SplitFailed(negative, whole, minutes, seconds);
        return false;
    }
    const double m = std::floor((s - 3600.0 * w) / 60.0);
    if (negative) *negative = x < 0.0;
    if (whole) *whole = static_cast<int>(w);
    if (minutes) *minutes = static_cast<int>(m);
    // The remainder after whole units and minutes: for 12.5, s = 45000, w = 12, m = 30, seconds 0.
    if (seconds) *seconds = s - (3600.0 * w + 60.0 * m);
    return true;
}

}  // namespace kv
