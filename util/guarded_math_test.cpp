/*
 * GoogleTest checks for the guarded math functions: exact results at special arguments, half-down
 * rounding, reductions of very large values, range-checked integer conversions, passing of the
 * undefined and missing markers, and the sexagesimal splitters. Each split case runs through both
 * SplitDegrees and SplitDegreesScaled against one expected table. Failing inputs are checked for a
 * false result and kIntegerError.
 */
#include "util/guarded_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kv {
namespace {

// A NaN argument for the checks that NaN is treated as undefined.
const double kNaN = std::nan("");

// EXPECT_EQ is used for ±1 and 0 because those arguments hit the constant returns; other arguments
// go through atan2 and are compared within 1e-15.
TEST(GuardedMath, ExactSpecialValues) {
    EXPECT_EQ(SafeAcos(1.0), 0.0);
    EXPECT_EQ(SafeAcos(-1.0), kPi);
    EXPECT_EQ(SafeAcos(0.0), kPi / 2);
    EXPECT_EQ(SafeAsin(1.0), kPi / 2);
    EXPECT_EQ(SafeAsin(-1.0), -kPi / 2);
    EXPECT_EQ(SafeAsin(0.0), 0.0);
    // Just outside [-1, 1] gives undefined rather than NaN.
    EXPECT_EQ(SafeAsin(1.0000000001), kUndefined);
    EXPECT_EQ(SafeAcos(-1.0000000001), kUndefined);
    EXPECT_NEAR(SafeAsin(0.5), std::asin(0.5), 1e-15);
    EXPECT_NEAR(SafeAcos(-0.3), std::acos(-0.3), 1e-15);
    EXPECT_NEAR(SafeAtan2(-1.0, -1.0), -3 * kPi / 4, 1e-15);
    // The upper end of (-pi, pi] is reached exactly for y = 0 and negative x.
    EXPECT_EQ(SafeAtan2(0.0, -1.0), kPi);
}

TEST(GuardedMath, RoundingHalfGoesDown) {
    const std::vector<std::pair<double, double>> cases = {
        {0.5, 0}, {1.5, 1}, {1.6, 2}, {2.5, 2}, {-2.5, -3}, {-2.4, -2}, {-2.6, -3}, {7.0, 7}};
    for (auto [x, want] : cases) EXPECT_EQ(SafeRound(x), want) << x;
    EXPECT_EQ(SafeTrunc(-2.7), -2.0);
    EXPECT_EQ(SafeTrunc(2.7), 2.0);
    // Minus infinity passes through SafeTrunc as -floor(+inf), while SafeFabs turns it into plus
    // infinity, the undefined marker.
    EXPECT_EQ(SafeTrunc(kMissing), kMissing);
    EXPECT_EQ(SafeFabs(kMissing), kUndefined);
}

TEST(GuardedMath, Reductions) {
    EXPECT_EQ(Mod360(720.0), 0.0);
    // fmod gives -10, which is moved up by 360.
    EXPECT_EQ(Mod360(-10.0), 350.0);
    EXPECT_DOUBLE_EQ(Mod2Pi(-0.1), kTwoPi - 0.1);
    // A tiny negative angle must not round up to the excluded end of the range.
    EXPECT_LT(Mod2Pi(-1e-20), kTwoPi);
    EXPECT_LT(Mod360(-1e-15), 360.0);
    // Every finite angle, however large, reduces exactly into the range (remainders worked
    // out with Python's integers: int(x) % 360).
    const struct {
        // A huge input with its expected remainder modulo 360; Mod2Pi of the same input is only
        // checked to lie in [0, 2 pi).
        double x, mod360;
    } huge[] = {
        {0x1p70, 304.0}, {-0x1p70, 56.0}, {1e17, 280.0}, {-1e17, 80.0},
        {123456789012345678.0, 200.0}, {1e300, 0.0}, {DBL_MAX, 128.0}, {-DBL_MAX, 232.0},
    };
    for (const auto& c : huge) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Mod360(c.x), c.mod360);
        const double r = Mod2Pi(c.x);
        EXPECT_TRUE(r >= 0.0 && r < kTwoPi) << r;
    }
    EXPECT_EQ(Mod12(-1), 11);
    EXPECT_EQ(Mod12(-12), 0);
    EXPECT_EQ(Mod12(25), 1);
    EXPECT_EQ(Mod12(INT32_MIN), 4);  // -2147483648 = -178956971 * 12 + 4
    // -0.25 - floor(-0.25) = 0.75 of a turn.
    EXPECT_DOUBLE_EQ(TurnFractionToRadians(-0.25), 0.75 * kTwoPi);
    // 1e3 * pi is 500 whole turns, so ReduceTurns brings the argument back to about 0.5; the 1e-12
    // tolerance covers rounding in the large product.
    EXPECT_NEAR(SafeSin(1e3 * kPi + 0.5), std::sin(0.5), 1e-12);
}

TEST(GuardedMath, IntegerConversions) {
    double r = 0;
    const double two = 2.0, zero = 0.0;
    // Negative power: 2 * 2 = 4, then 1 / 4.
    IntegerPower(&two, -2, &r);
    EXPECT_EQ(r, 0.25);
    IntegerPower(&two, 10, &r);
    EXPECT_EQ(r, 1024.0);
    // A zero base with n <= 0 leaves the result undefined, while a positive power multiplies out
    // to 0.
    IntegerPower(&zero, 0, &r);
    EXPECT_EQ(r, kUndefined);
    IntegerPower(&zero, 3, &r);
    EXPECT_EQ(r, 0.0);
    // 1e12 is divided by ten three times to 1e9, then the sign is restored.
    EXPECT_EQ(ScaledIntegerPart(-1e12), -1000000000);
    EXPECT_EQ(ScaledIntegerPart(123.9), 123);
    EXPECT_EQ(ScaledIntegerPart(kMissing), kIntegerError);
    EXPECT_EQ(FloorToIntChecked(-3.5), -4);
    // Both ends of the int32 range are rejected by the strict bounds, as is plus infinity.
    EXPECT_EQ(FloorToIntChecked(2147483647.0), kIntegerError);
    EXPECT_EQ(FloorToIntChecked(-2147483648.0), kIntegerError);
    EXPECT_EQ(FloorToIntChecked(kUndefined), kIntegerError);
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    // 3e9 is above 2147483648, so the float overload fails too.
    EXPECT_EQ(FloorToInt(3e9f), kIntegerError);
}

// Minus infinity and NaN must never come out as NaN: they give undefined, except where
// minus infinity passes through as the missing marker.
TEST(GuardedMath, MarkersNeverBecomeNaN) {
    // Two-argument functions are wrapped with one argument fixed, so each argument position
    // receives the markers and NaN.
    const std::vector<std::pair<std::string, std::function<double(double)>>> unary = {
        {"ArcsecondsToRadians", ArcsecondsToRadians}, {"DegreesToRadians", DegreesToRadians},
        {"RadiansToDegrees", RadiansToDegrees}, {"TurnFractionToRadians", TurnFractionToRadians},
        {"SafeAcos", SafeAcos}, {"SafeAsin", SafeAsin}, {"SafeAtan", SafeAtan},
        {"SafeSin", SafeSin}, {"SafeCos", SafeCos}, {"SafeTan", SafeTan}, {"SafeSqrt", SafeSqrt},
        {"SafeFabs", SafeFabs}, {"SafeFloor", SafeFloor}, {"SafeTrunc", SafeTrunc},
        {"SafeRound", SafeRound}, {"Mod2Pi", Mod2Pi}, {"Mod360", Mod360},
        {"Pow", [](double x) { return SafePow(x, 0.5); }},
        {"PowBase", [](double x) { return SafePow(-8.0, x); }},
        {"Fmod", [](double x) { return SafeFmod(x, 3.0); }},
        {"FmodBy", [](double x) { return SafeFmod(3.0, x); }},
        {"Atan2", [](double x) { return SafeAtan2(x, 1.0); }}};
    for (const auto& [name, f] : unary) {
        EXPECT_EQ(f(kUndefined), kUndefined) << name;
        EXPECT_EQ(f(kNaN), kUndefined) << name;
        // Minus infinity is only required not to be NaN, since some functions pass it through as
        // missing and others turn it into undefined.
        EXPECT_FALSE(std::isnan(f(kMissing))) << name;
    }
    // These map minus infinity to undefined, because their reductions would otherwise produce NaN
    // from it.
    EXPECT_EQ(SafeSin(kMissing), kUndefined);
    EXPECT_EQ(Mod2Pi(kMissing), kUndefined);
    EXPECT_EQ(Mod360(kMissing), kUndefined);
    EXPECT_EQ(SafeSqrt(-1.0), kUndefined);
    EXPECT_EQ(SafeFmod(1.0, 0.0), kUndefined);
    // A negative base with a non-integer exponent makes pow return NaN, which Guard turns into
    // undefined.
    EXPECT_EQ(SafePow(-8.0, 1.0 / 3), kUndefined);

    double s = 0, c = 0;
    // SafeSinCos keeps the missing marker in both outputs.
    SafeSinCos(kMissing, &s, &c);
    EXPECT_EQ(s, kMissing);
    EXPECT_EQ(c, kMissing);
    SafeSinCos(kNaN, &s, &c);
    EXPECT_EQ(s, kUndefined);
    EXPECT_EQ(c, kUndefined);
    SafeSinCos(kPi / 6, &s, &c);
    EXPECT_NEAR(s, 0.5, 1e-15);
    EXPECT_NEAR(c, std::sqrt(3.0) / 2, 1e-15);

    double r = 0;
    const double nan = kNaN;
    IntegerPower(&nan, 2, &r);
    EXPECT_EQ(r, kUndefined);
}

// Expected split of one input at a given number of decimals.
struct SplitCase {
    double x;
    int decimals;
    bool negative;
    int whole, minutes;
    double seconds;
};

TEST(GuardedMath, SplitDegrees) {
    // -0.0001 is 0.36 seconds with the sign kept apart. 1 + 59.996/3600 is 3659.996 s, which
    // rounds at two decimals to 3660 and carries into one minute. -179.99999 at zero decimals
    // rounds 647999.964 s to 648000, i.e. 180 units.
    const std::vector<SplitCase> cases = {
        {12.5, 2, false, 12, 30, 0.0},
        {-0.0001, 2, true, 0, 0, 0.36},
        {23.999999, 2, false, 24, 0, 0.0},   // rounding carries into the hour
        {12.3456789, -1, false, 12, 20, 12.3456789 * 3600 - 44400},
        {0.0, 2, false, 0, 0, 0.0},
        {1.0 + 59.996 / 3600, 2, false, 1, 1, 0.0},
        {5.5, 0, false, 5, 30, 0.0},
        {-179.99999, 0, true, 180, 0, 0.0},
    };
    for (const auto& c : cases) {
        // Outputs start with values differing from the expected ones, so each check sees what the
        // call wrote.
        bool neg = !c.negative;
        int whole = -1, minutes = -1;
        double seconds = -1;
        ASSERT_TRUE(SplitDegrees(c.x, &neg, &whole, &minutes, &seconds, c.decimals)) << c.x;
        EXPECT_EQ(neg, c.negative) << c.x;
        EXPECT_EQ(whole, c.whole) << c.x;
        EXPECT_EQ(minutes, c.minutes) << c.x;
        EXPECT_NEAR(seconds, c.seconds, 1e-9) << c.x;
        ASSERT_TRUE(SplitDegreesScaled(c.x, &neg, &whole, &minutes, &seconds, c.decimals));
        EXPECT_EQ(whole, c.whole) << c.x;
        EXPECT_EQ(minutes, c.minutes) << c.x;
        EXPECT_NEAR(seconds, c.seconds, 1e-9) << c.x;
    }
    // An exact half of the last decimal goes down: 12.125 s at 2 decimals is 12.12 s.
    bool neg;
    int whole, minutes;
    double seconds;
    ASSERT_TRUE(SplitDegrees(12.125 / 3600 * 1.0, &neg, &whole, &minutes, &seconds, 2));
    EXPECT_NEAR(seconds, 12.12, 1e-9);

    // Non-finite inputs fail at the isfinite check, and 1e7 fails at the int32 check of 3.6e10
    // seconds; SplitFailed writes kIntegerError in both cases.
    for (double bad : {kUndefined, kMissing, kNaN, 1e7}) {
        EXPECT_FALSE(SplitDegrees(bad, &neg, &whole, &minutes, &seconds, 2)) << bad;
        EXPECT_EQ(whole, kIntegerError);
    }
    // Only the result is checked here; SplitDegreesScaled rejects minus infinity through isfinite.
    EXPECT_FALSE(SplitDegreesScaled(kMissing, &neg, &whole, &minutes, &seconds, 2));
}

}  // namespace
}  // namespace kv
