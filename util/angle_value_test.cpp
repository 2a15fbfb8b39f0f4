/*
 * Unit tests for AngleValue: the default state, the raw 24-byte layout, unit conversions and what
 * the ...To getters store on failure, arithmetic across units, kind changes and NaN handling.
 */
#include "util/angle_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace kv {
namespace {

// Builds a degree value with the default language word.
AngleValue Deg(double v, AngleKind k = AngleKind::Plain) { return AngleValue(v, AngleUnit::Degrees, k); }

TEST(AngleValue, DefaultIsUndefinedFrench) {
    AngleValue a;
    EXPECT_TRUE(a.IsUndefined());
    EXPECT_FALSE(a.IsDefined());
    EXPECT_EQ(a.GetUnit(), AngleUnit::None);
    EXPECT_EQ(a.GetLanguage().GetValue(), 1);
}

TEST(AngleValue, StorageLayoutHasZeroPadding) {
    // Each field holds a distinct number so every offset can be checked: language 2 at 0, zero
    // padding at 4, value at 8, Hours (3) at 16, NorthSouth (2) at 20.
    AngleValue a(12.5, AngleUnit::Hours, AngleKind::NorthSouth, LanguageWord(2));
    unsigned char raw[24];
    std::memcpy(raw, &a, sizeof raw);
    int32_t i;
    double d;
    std::memcpy(&i, raw, 4);
    EXPECT_EQ(i, 2);
    std::memcpy(&i, raw + 4, 4);
    EXPECT_EQ(i, 0);
    std::memcpy(&d, raw + 8, 8);
    EXPECT_EQ(d, 12.5);
    std::memcpy(&i, raw + 16, 4);
    EXPECT_EQ(i, 3);
    std::memcpy(&i, raw + 20, 4);
    EXPECT_EQ(i, 2);
}

TEST(AngleValue, Conversions) {
    EXPECT_DOUBLE_EQ(AngleValue(1.0, AngleUnit::Radians).GetDegrees(), 57.29577951308232);
    EXPECT_DOUBLE_EQ(AngleValue(2.0, AngleUnit::Hours).GetDegrees(), 30.0);
    EXPECT_DOUBLE_EQ(AngleValue(2.0, AngleUnit::Hours).GetRadians(), 30.0 * kDegToRad);
    EXPECT_DOUBLE_EQ(Deg(45).GetHours(), 3.0);
    // A unitless value converts to plus infinity.
    EXPECT_EQ(AngleValue(3.0, AngleUnit::None).GetDegrees(), kUndefined);

    AngleValue missing;
    missing.MakeMissing();
    // Overwrites the missing value from MakeMissing with a missing value that has unit degrees.
    missing = AngleValue(kMissing, AngleUnit::Degrees);
    EXPECT_EQ(missing.GetRadians(), kMissing);
    double out = 0;
    EXPECT_FALSE(missing.GetRadiansTo(&out));
    EXPECT_EQ(out, kMissing);
    // A unitless value fails and stores plus infinity.
    EXPECT_FALSE(AngleValue(1.0, AngleUnit::None).GetDegreesTo(&out));
    EXPECT_EQ(out, kUndefined);
    EXPECT_TRUE(Deg(30).GetHoursTo(&out));
    EXPECT_EQ(out, 2.0);

    AngleValue east(1.0, AngleUnit::Radians, AngleKind::EastWest);
    EXPECT_TRUE(east.ConvertToDegrees());
    EXPECT_EQ(east.GetUnit(), AngleUnit::Degrees);
    EXPECT_EQ(east.GetKind(), AngleKind::EastWest);
    // Converting a unitless value reports true but leaves it undefined.
    AngleValue plain(5.0, AngleUnit::None);
    EXPECT_TRUE(plain.ConvertToDegrees());
    EXPECT_TRUE(plain.IsUndefined());
    EXPECT_FALSE(missing.ConvertToHours());
    EXPECT_TRUE(missing.IsMissing());
}

TEST(AngleValue, ArithmeticAndComparison) {
    // 10 hours is 150 degrees, and adding 5 gives 155 with the left side's unit.
    AngleValue sum = Deg(5) + AngleValue(10, AngleUnit::Hours);
    EXPECT_EQ(sum.GetUnit(), AngleUnit::Degrees);
    EXPECT_DOUBLE_EQ(sum.GetValue(), 155.0);

    AngleValue d = Deg(5);
    // The undefined result keeps the left side's degree unit.
    d += AngleValue(1, AngleUnit::None);
    EXPECT_TRUE(d.IsUndefined());
    EXPECT_EQ(d.GetUnit(), AngleUnit::Degrees);
    // Both sides are unitless, so the raw values 2 and 3 add up to 5.
    EXPECT_EQ((AngleValue(2, AngleUnit::None) + AngleValue(3, AngleUnit::None)).GetValue(), 5.0);

    // 1 radian is about 57.2958 degrees.
    EXPECT_TRUE(Deg(57) < AngleValue(1, AngleUnit::Radians));
    EXPECT_FALSE(AngleValue(1, AngleUnit::Radians) < Deg(57));
    // No common unit makes the comparison false.
    EXPECT_FALSE(AngleValue(1, AngleUnit::None) < Deg(57));

    // Default values are equal because plus infinity equals itself.
    EXPECT_TRUE(AngleValue() == AngleValue());
    EXPECT_FALSE(Deg(1) == Deg(1, AngleKind::EastWest));
    EXPECT_FALSE(Deg(1) == AngleValue(1, AngleUnit::Degrees, AngleKind::Plain, LanguageWord(2)));

    // Missing minus missing, or zero times missing, is undefined rather than NaN.
    AngleValue m(kMissing, AngleUnit::Degrees);
    EXPECT_EQ((m - m).GetValue(), kUndefined);
    AngleValue z = m;
    z.Scale(0.0);
    EXPECT_EQ(z.GetValue(), kUndefined);
    z = m;
    z.Scale(2.0);
    EXPECT_TRUE(z.IsMissing());
}

TEST(AngleValue, KindsAndNaN) {
    AngleValue ns = Deg(10, AngleKind::NorthSouth);
    // A north/south value refuses east/west and keeps its kind.
    EXPECT_FALSE(ns.SetEastWest());
    EXPECT_EQ(ns.GetKind(), AngleKind::NorthSouth);
    EXPECT_TRUE(ns.SetNorthSouth());
    AngleValue p = Deg(-3);
    EXPECT_TRUE(p.SetEastWest());
    bool east = true, na = true;
    p.GetEastWestSide(&east, &na);
    EXPECT_FALSE(na);
    // Minus 3 degrees lies on the west side.
    EXPECT_FALSE(east);

    // NaN is treated exactly like the undefined marker.
    AngleValue nan(std::nan(""), AngleUnit::Degrees);
    EXPECT_TRUE(nan.IsUndefined());
    EXPECT_FALSE(nan.IsDefined());
    EXPECT_EQ(nan.GetRadians(), kUndefined);
}

}  // namespace
}  // namespace kv
