#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "chart/vargas.h"
#include "util/code_page.h"

namespace kv {
namespace {

// Short names for the tables below.
constexpr int Ar = kAries, Ta = kTaurus, Ge = kGemini, Cn = kCancer, Le = kLeo, Vi = kVirgo,
              Li = kLibra, Sc = kScorpio, Sg = kSagittarius, Cp = kCapricorn, Aq = kAquarius,
              Pi = kPisces;

// Worked by hand from the division rules, one row per kind: within a sign, the division
// bounds in degrees (the start of each division after the first) and the sign of each
// division, for an odd-numbered sign (Aries, Gemini, ...) and for an even-numbered one.
// Regular kinds list, for each of the twelve signs, the sign of its first division and
// the step from one division to the next.
struct Regular {
    VargaKind kind;
    int divisions;
    int first[12];
    int step;
};

const Regular kRegular[] = {
    {VargaKind::D1, 1, {Ar, Ta, Ge, Cn, Le, Vi, Li, Sc, Sg, Cp, Aq, Pi}, 0},
    {VargaKind::D3, 3, {Ar, Ta, Ge, Cn, Le, Vi, Li, Sc, Sg, Cp, Aq, Pi}, 4},
    // Even-numbered signs start from the seventh sign.
    {VargaKind::D7, 7, {Ar, Sc, Ge, Cp, Le, Pi, Li, Ta, Sg, Cn, Aq, Vi}, 1},
    // Fire signs from Aries, earth from Capricorn, air from Libra, water from Cancer.
    {VargaKind::D9, 9, {Ar, Cp, Li, Cn, Ar, Cp, Li, Cn, Ar, Cp, Li, Cn}, 1},
    {VargaKind::D12, 12, {Ar, Ta, Ge, Cn, Le, Vi, Li, Sc, Sg, Cp, Aq, Pi}, 1},
    {VargaKind::D4, 4, {Ar, Ta, Ge, Cn, Le, Vi, Li, Sc, Sg, Cp, Aq, Pi}, 3},
    // Even-numbered signs start from the tenth sign (s + 9).
    {VargaKind::D10, 10, {Ar, Aq, Ge, Ar, Le, Ge, Li, Le, Sg, Li, Aq, Sg}, 1},
    // Backwards from the sign before.
    {VargaKind::D11, 11, {Pi, Ar, Ta, Ge, Cn, Le, Vi, Li, Sc, Sg, Cp, Aq}, -1},
    // Odd-numbered signs from the next sign forwards, even-numbered from the sign itself
    // backwards.
    {VargaKind::D60, 60, {Ta, Ta, Cn, Cn, Vi, Vi, Sc, Sc, Cp, Cp, Pi, Pi}, 0},
};

struct Irregular {
    VargaKind kind;
    std::vector<double> oddBounds;
    std::vector<int> oddSigns;
    std::vector<double> evenBounds;
    std::vector<int> evenSigns;
};

std::vector<double> Equal(int n) {
    std::vector<double> b;
    for (int i = 1; i < n; ++i) b.push_back(30.0 * i / n);
    return b;
}

const std::vector<Irregular>& IrregularKinds() {
    static const std::vector<Irregular> kinds = {
        {VargaKind::D2, {15}, {Le, Cn}, {15}, {Cn, Le}},
        {VargaKind::D30, {5, 10, 18, 25}, {Ar, Aq, Sg, Ge, Ta}, {5, 12, 20, 25},
         {Ta, Ge, Sg, Aq, Ar}},
        {VargaKind::D5, Equal(5), {Ar, Cp, Sg, Ge, Ta}, Equal(5), {Ta, Ge, Sg, Cp, Ar}},
        {VargaKind::D16, Equal(16),
         {Ar, Ta, Ge, Cn, Le, Vi, Li, Sc, Sg, Cp, Aq, Pi, Cp, Ge, Ar, Le}, Equal(16),
         {Le, Ar, Ge, Cp, Pi, Aq, Cp, Sg, Sc, Li, Vi, Le, Cn, Ge, Ta, Ar}},
    };
    return kinds;
}

// Positions are counted in 1/128 degree, so that every division bound that falls on the
// grid is met exactly and compared in integers.
constexpr int kUnitsPerDegree = 128;
constexpr int kUnitsPerSign = 30 * kUnitsPerDegree;

int ExpectedRegular(const Regular& r, int sign, int unitsInSign) {
    // Division j starts at j * 30 / n degrees.
    const int j = unitsInSign * r.divisions / kUnitsPerSign;
    int step = r.step;
    if (r.kind == VargaKind::D60) step = sign % 2 == 0 ? 1 : -1;
    return ((r.first[sign] + step * j) % 12 + 12) % 12;
}

int ExpectedIrregular(const Irregular& k, int sign, int unitsInSign) {
    const bool oddNumbered = sign % 2 == 0;
    const auto& bounds = oddNumbered ? k.oddBounds : k.evenBounds;
    const auto& signs = oddNumbered ? k.oddSigns : k.evenSigns;
    size_t i = 0;
    // Every bound of these kinds falls on the grid: the comparison is exact.
    while (i < bounds.size() && unitsInSign >= bounds[i] * kUnitsPerDegree) ++i;
    return signs[i];
}

AngleValue Degrees(double d) { return AngleValue(d, AngleUnit::Degrees); }

TEST(Vargas, SweepAgainstWorkedTable) {
    VargaTable table;
    int checked = 0;
    for (int u = 0; u <= 360 * kUnitsPerDegree; ++u) {
        VargaSignsOfLongitude(table, 5, Degrees(static_cast<double>(u) / kUnitsPerDegree));
        const int reduced = u % (360 * kUnitsPerDegree);
        const int sign = reduced / kUnitsPerSign;
        const int within = reduced % kUnitsPerSign;
        for (const Regular& r : kRegular) {
            ASSERT_EQ(table.Get(static_cast<int>(r.kind), 5), ExpectedRegular(r, sign, within))
                << "kind " << static_cast<int>(r.kind) << " at " << u << "/128 deg";
            ++checked;
        }
        for (const Irregular& k : IrregularKinds()) {
            ASSERT_EQ(table.Get(static_cast<int>(k.kind), 5), ExpectedIrregular(k, sign, within))
                << "kind " << static_cast<int>(k.kind) << " at " << u << "/128 deg";
            ++checked;
        }
    }
    EXPECT_EQ(checked, (360 * kUnitsPerDegree + 1) * kVargaKindCount);
}

TEST(Vargas, EdgesOfTheRules) {
    VargaTable t;
    const auto at = [&t](double degrees, VargaKind kind) {
        VargaSignsOfLongitude(t, 0, Degrees(degrees));
        return static_cast<int>(t.Get(static_cast<int>(kind), 0));
    };
    EXPECT_EQ(at(360.0, VargaKind::D1), Ar);
    EXPECT_EQ(at(-30.0, VargaKind::D1), Pi);
    EXPECT_EQ(at(15.0, VargaKind::D2), Cn);
    EXPECT_EQ(at(14.999, VargaKind::D2), Le);
    EXPECT_EQ(at(45.0, VargaKind::D2), Le);
    EXPECT_EQ(at(359.99, VargaKind::D9), Pi);
    EXPECT_EQ(at(359.99, VargaKind::D60), Ar);
    EXPECT_EQ(at(std::nextafter(360.0, 0.0), VargaKind::D16), Ar);
    EXPECT_EQ(at(std::nextafter(360.0, 0.0), VargaKind::D11), Ar);
    // Just below a bound that is no binary fraction.
    EXPECT_EQ(at(30.0 / 7 - 1e-9, VargaKind::D7), Ar);
    EXPECT_EQ(at(30.0 / 7 + 1e-9, VargaKind::D7), Ta);
    EXPECT_EQ(at(10.0 / 3 - 1e-9, VargaKind::D9), Ar);
    EXPECT_EQ(at(10.0 / 3 + 1e-9, VargaKind::D9), Ta);
    // Radians are read as the same longitude.
    VargaSignsOfLongitude(t, 1, AngleValue(359.99 * 0.017453292519943295, AngleUnit::Radians));
    EXPECT_EQ(t.GetNavamsaSign(1), Pi);
}

TEST(Vargas, UndefinedRowsAndQueries) {
    VargaTable t;
    VargaSignsOfLongitude(t, 3, Degrees(100.0));
    ASSERT_EQ(t.GetRasiSign(3), Cn);
    AngleValue missing;
    missing.MakeMissing();
    for (const AngleValue& bad : {AngleValue(), missing, AngleValue(10.0, AngleUnit::None)}) {
        VargaSignsOfLongitude(t, 3, Degrees(100.0));
        VargaSignsOfLongitude(t, 3, bad);
        for (int k = 0; k < kVargaKindCount; ++k) EXPECT_EQ(t.Get(k, 3), kNoSign);
    }
    char16_t name[20];
    EXPECT_EQ(t.GetSignAndName(0, 3, name, 20), kNoSign);
    EXPECT_EQ(std::u16string(name), u"?");

    // Rows outside 0..17 are ignored, queries outside give 255.
    VargaTable before = t;
    VargaSignsOfLongitude(t, 18, Degrees(10.0));
    VargaSignsOfLongitude(t, -1, Degrees(10.0));
    EXPECT_EQ(std::memcmp(&before, &t, sizeof t), 0);
    EXPECT_EQ(t.GetRasiSign(18), kNoSign);
    EXPECT_EQ(t.GetNavamsaSign(-1), kNoSign);
    EXPECT_EQ(t.GetSignAndName(13, 0, nullptr, 0), kNoSign);

    VargaSignsOfLongitude(t, 2, Degrees(200.0));
    EXPECT_EQ(t.GetSignAndName(0, 2, name, 20), Li);
    EXPECT_EQ(std::u16string(name), u"Libra");
    EXPECT_EQ(t.GetSignAndName(4, 2, nullptr, 0), Ar);  // 60th navamsa
    t.GetSignAndName(0, 2, name, 4);
    EXPECT_EQ(std::u16string(name), u"Lib");
}

TEST(Vargas, ComputeFillsRowsByEntryBody) {
    BodyPositionTable sidereal;
    sidereal.Set(0, BodyPosition(0, Degrees(10.0), Degrees(0.0), Degrees(1.0), 0));
    // An entry filed under another body number fills that body's row.
    sidereal.Set(4, BodyPosition(7, Degrees(95.0), Degrees(0.0), Degrees(1.0), 0));
    VargaTable t;
    VargaSignsOfLongitude(t, 4, Degrees(200.0));
    EXPECT_TRUE(ComputeVargas(t, sidereal));
    EXPECT_EQ(t.GetRasiSign(0), Ar);
    EXPECT_EQ(t.GetRasiSign(7), Cn);
    EXPECT_EQ(t.GetRasiSign(4), kNoSign);
    for (int body : {1, 2, 3, 5, 17})
        for (int k = 0; k < kVargaKindCount; ++k) EXPECT_EQ(t.Get(k, body), kNoSign);
}

TEST(Vargas, LabelsAndSignOfAngle) {
    const char16_t* labels[] = {u"1/1", u"1/2", u"1/3",  u"1/7",  u"1/9",  u"1/12", u"1/30",
                                u"1/4", u"1/5", u"1/10", u"1/11", u"1/16", u"1/60"};
    char16_t text[8];
    for (int k = 0; k < kVargaKindCount; ++k) {
        VargaLabel(k, text, 8);
        EXPECT_EQ(std::u16string(text), labels[k]);
    }
    VargaLabel(13, text, 8);
    EXPECT_EQ(std::u16string(text), u"?");
    VargaLabel(-1, text, 8);
    EXPECT_EQ(std::u16string(text), u"?");
    VargaLabel(11, text, 3);
    EXPECT_EQ(std::u16string(text), u"1/");

    EXPECT_EQ(SignOfAngle(Degrees(0.0)), Ar);
    EXPECT_EQ(SignOfAngle(Degrees(29.999)), Ar);
    EXPECT_EQ(SignOfAngle(Degrees(30.0)), Ta);
    EXPECT_EQ(SignOfAngle(Degrees(std::nextafter(360.0, 0.0))), Pi);
    EXPECT_EQ(SignOfAngle(Degrees(360.0)), kNoSign);
    EXPECT_EQ(SignOfAngle(Degrees(-0.5)), kNoSign);
    EXPECT_EQ(SignOfAngle(AngleValue()), kNoSign);
    AngleValue missing;
    missing.MakeMissing();
    EXPECT_EQ(SignOfAngle(missing), kNoSign);
    EXPECT_EQ(SignOfAngle(AngleValue(3.0, AngleUnit::Radians)), Vi);  // 171.9 degrees
}

}  // namespace
}  // namespace kv
